// featherly-books: fills one of the reference-book slots 2 to 5 with the pages of the
// user's own printed field guide, typed into a CSV file (format in pagelist.h). It rewrites
// book.dat and page.dat in the directory it lies in, the program directory.
//   featherly-books SLOT "TITLE" FILE.csv
#include <iostream>

#include "books/pagelist.h"
#include "core/paths.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: featherly-books SLOT \"TITLE\" FILE.csv\n"
                     "  SLOT      2 to 5 (book 1 is the Featherly Field Guide)\n"
                     "  TITLE     the book's title as the Reference menu shows it (50 "
                     "characters at most)\n"
                     "  FILE.csv  one species a line: its name, a comma and its page, e.g.\n"
                     "              Blue Jay,312\n"
                     "              \"Jay, Steller's\",313\n";
        return 2;
    }
    return featherly::books::fillSlot(featherly::executableDirectory(), argv[1], argv[2], argv[3],
                                      std::cout, std::cerr);
}
