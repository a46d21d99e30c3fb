// featherly-books: fills one of the reference-book slots 2 to 5 with the pages of the
// user's own printed field guide, typed into a CSV file (format in pagelist.h). It rewrites
// book.dat and page.dat: beside itself in a portable copy, else in the user's configuration
// directory, where the program then reads them first.
//   featherly-books SLOT "TITLE" FILE.csv
#include <iostream>
#include <string_view>

#include "books/pagelist.h"
#include "core/paths.h"

namespace {

const char* UsageText =
    "Usage: featherly-books SLOT \"TITLE\" FILE.csv\n"
    "Fills one of the reference-book slots 2 to 5 with the pages of your own printed field\n"
    "guide, so that Featherly's Reference menu shows them.\n"
    "\n"
    "  SLOT      2 to 5 (book 1 is the Featherly Field Guide)\n"
    "  TITLE     the book's title as the Reference menu shows it (50 characters at most)\n"
    "  FILE.csv  one species a line: its name, a comma and its page\n"
    "\n"
    "Options:\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "An installed copy writes book.dat and page.dat into $XDG_CONFIG_HOME/featherly\n"
    "(~/.config/featherly); a copy in a folder you can write changes its own files.\n"
    "\n"
    "Examples:\n"
    "  featherly-books 2 \"My Guide\" pages.csv   fill slot 2 from pages.csv\n"
    "\n"
    "Lines of FILE.csv:\n"
    "  Blue Jay,312                 a species' name and its page\n"
    "  \"Jay, Steller's\",313         a name with a comma, in quotes\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::cout << UsageText;
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "featherly-books " << FEATHERLY_VERSION << '\n';
        return 0;
    }
    if (argc != 4) {
        std::cerr << UsageText;
        return 2;
    }
    return featherly::books::fillSlot(featherly::programDirectory(), argv[1], argv[2], argv[3],
                                      std::cout, std::cerr);
}
