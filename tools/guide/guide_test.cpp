// The printable guide: size lines, the page numbers it hands to reference book 1 (read back
// from the PDF with pdftotext), and the shipped guide of the program directory.
#include "guide/guide.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/bytes.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "datac/catalogue.h"
#include "map/paint/mappainter.h"

namespace featherly::guide {
namespace {

namespace fs = std::filesystem;

// Runs sizeText, writeGuide and storePages on invented entries in temporary directories, then
// checks the finished guide and page.dat in the directory named by FEATHERLY_PROGRAM_DIR. Layout
// results are read back from the PDF through the poppler command-line tools, and a test that needs
// a tool which is not installed skips its remaining checks. Tests that lay out a guide call
// ensureApplication first, since Qt needs a QGuiApplication before text can be drawn; later calls
// find the existing instance and do nothing. Page numbers count from 1 throughout, while the
// vectors holding page texts count from 0, hence the recurring "- 1".
void ensureApplication() {
    // QGuiApplication takes argc by reference and keeps using argv, so both must live as long as
    // the application does; locals without static would dangle once this function returns.
    static int argc = 1;
    static char name[] = "guide_test";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// Owns a fresh directory for the length of a scope. Paths taken from it are dead once the object
// is destroyed, so whatever a test still needs must be in memory by then.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string rather than a literal.
        std::string pattern = (fs::temp_directory_path() / "featherly-guide-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code overload reports a failed removal instead of throwing; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    QString qpath() const { return QString::fromStdString(path_); }

private:
    std::string path_;
};

// The shell's own lookup exits with 0 when the program is on the PATH; its output is discarded to
// keep the test log readable.
bool havePdftotext() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

// The text of each page of the PDF (index 0 = page 1), blanks and line breaks collapsed.
std::vector<std::string> pdfPages(const std::string& pdf) {
    TempDir dir;
    const std::string txt = dir.path() + "/out.txt";
    // The quotes matter: the shipped guide's file name contains spaces. The fixed encoding makes
    // the text comparable with the UTF-8 strings of the tests.
    const std::string command = "pdftotext -enc UTF-8 '" + pdf + "' '" + txt + "'";
    // A failed conversion is recorded but does not stop here: the missing text file then yields an
    // empty page list, which the callers' page-count checks also catch.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(txt, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    // Starts with one open page because the form feed comes after a page, not before it: "A\fB\f"
    // gives "A", "B" and an empty third entry.
    std::vector<std::string> pages(1);
    bool blank = false;
    for (char c : all.str()) {
        if (c == '\f') {
            pages.emplace_back();
            blank = false;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            // A blank is only remembered here and written before the next visible character. So
            // "Grey \n Heron" becomes "Grey Heron", a name broken over two lines is still found,
            // and pages neither start nor end with a blank.
            blank = true;
        } else {
            if (blank && !pages.back().empty()) pages.back() += ' ';
            pages.back() += c;
            blank = false;
        }
    }
    if (pages.back().empty()) pages.pop_back();  // pdftotext ends the last page with \f
    return pages;
}

TEST(SizeText, InchesWithCentimetres) {
    struct Case {
        float min, max;
        const char* text;
    };
    // Covers a range, equal sizes merged into one number, fractions, and the empty result for
    // zero. Centimetres are whole numbers: 3.5 in is 8.89 cm and prints as 9, while 6.3 and 7.25
    // in are 16.002 and 18.415 cm and print as 16 and 18.
    const Case cases[] = {{20, 26, "Length 20\u201326 in (51\u201366 cm)"},
                          {3.5f, 3.5f, "Length 3.5 in (9 cm)"},
                          {6.3f, 7.25f, "Length 6.3\u20137.25 in (16\u201318 cm)"},
                          {0, 0, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(sizeText(c.min, c.max).toStdString(), c.text) << c.min << " " << c.max;
}

// Forty accounts of full length, every third with a picture, so that pages break between
// accounts of one family and at a family's start.
std::vector<GuideEntry> fixtureEntries(const TempDir& dir) {
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(QColor(120, 160, 90));
    const QString picturePath = dir.qpath() + QStringLiteral("/pic.bmp");
    EXPECT_TRUE(picture.save(picturePath, "BMP"));
    std::vector<GuideEntry> entries;
    for (int n = 1; n <= 40; ++n) {
        GuideEntry e;
        e.dataRecord = n;
        e.englishName = QStringLiteral("Testbird Number%1").arg(n);
        e.indexName = QStringLiteral("Number%1, Testbird").arg(n);
        e.scientificName = QStringLiteral("Avis numerus");
        // The family changes between entries 15 and 16, with the members of each family standing
        // together as in taxonomic order.
        e.familyName = n <= 15 ? QStringLiteral("First Family (Primidae)")
                               : QStringLiteral("Second Family (Secundidae)");
        e.sizeText = sizeText(8, 10);
        e.account = QString(QStringLiteral("Plain words of a field account. ")).repeated(20);
        e.account += QStringLiteral("\nA second paragraph.");
        if (n % 3 == 0) e.picturePath = picturePath;
        entries.push_back(e);
    }
    return entries;
}

TEST(WriteGuide, EveryPageHandedBackHoldsItsSpecies) {
    ensureApplication();
    TempDir dir;
    const auto entries = fixtureEntries(dir);
    const QString pdf = dir.qpath() + QStringLiteral("/guide.pdf");
    QString error;
    const std::vector<int> pages = writeGuide(entries, pdf, error);
    ASSERT_EQ(pages.size(), entries.size()) << error.toStdString();
    EXPECT_EQ(pages.front(), 2);  // page 1 is the title page
    // Equal neighbours are allowed, since several short accounts may share a page.
    EXPECT_TRUE(std::is_sorted(pages.begin(), pages.end()));
    EXPECT_GT(pages.back(), 5) << "forty long accounts cannot fit on a few pages";
    if (!havePdftotext()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const auto text = pdfPages(pdf.toStdString());
    // Strictly greater, so at least one page must come after the page of the last account.
    ASSERT_GT(text.size(), static_cast<size_t>(pages.back()));  // the index follows
    for (size_t i = 0; i < entries.size(); ++i) {
        // The trailing blank stops "Testbird Number1" from matching inside "Testbird Number12".
        // The page text gets a blank as well, so a name that ends its page is still found.
        const std::string name = entries[i].englishName.toStdString() + " ";
        const std::string& page = text[static_cast<size_t>(pages[i] - 1)];
        EXPECT_NE((page + " ").find(name), std::string::npos)
            << name << "is not on page " << pages[i];
    }
    // In plain character order "Number9" comes after "Number40", which makes this the final line
    // of the index.
    EXPECT_NE(text.back().find("Number9, Testbird"), std::string::npos);
}

TEST(StorePages, WritesBookOneAndKeepsTheUserBooks) {
    TempDir dir;
    std::vector<PageRecord> records(3);
    // The fields are padded with blanks to 15 characters: 5 + 10 here, 3 + 12 below. Index 1 is
    // field 2, a user's book that must survive; index 0 is field 1, which the guide overwrites.
    records[1].pages[1] = "p. 88" + std::string(10, ' ');
    records[2].pages[0] = "old" + std::string(12, ' ');
    const std::string path = dataPath(dir.path(), files::Pages);
    ASSERT_TRUE(writeFileAtomically(path, encodeAll(records), nullptr));
    // In taxonomic order: the species of record 3 stands first in the guide.
    std::vector<GuideEntry> entries(3);
    entries[0].dataRecord = 3;
    entries[1].dataRecord = 1;
    entries[2].dataRecord = 2;
    QString error;
    // Pages go by dataRecord, not by position: record 3 gets 2, record 1 gets 2 and record 2 gets
    // 17. Two species on one page are valid.
    ASSERT_TRUE(storePages(dir.qpath(), entries, {2, 2, 17}, error)) << error.toStdString();
    const auto after = readAllRecords<PageRecord>(path, nullptr);
    ASSERT_TRUE(after);
    ASSERT_EQ(after->records.size(), 3u);
    EXPECT_EQ(after->records[2].pages[0], "2" + std::string(14, ' '));
    EXPECT_EQ(after->records[0].pages[0], "2" + std::string(14, ' '));
    EXPECT_EQ(after->records[1].pages[0], "17" + std::string(13, ' '));
    EXPECT_EQ(trimmed(after->records[1].pages[1]), "p. 88");

    // A record named twice is refused.
    entries[2].dataRecord = 1;
    EXPECT_FALSE(storePages(dir.qpath(), entries, {2, 2, 17}, error));
    // Record 2 still holds the 17 of the successful call, so the refusal came without changing it.
    EXPECT_EQ(trimmed(readAllRecords<PageRecord>(path, nullptr)->records[1].pages[0]), "17");

    // A page file of another length is refused and left alone.
    entries.pop_back();
    // The entry removed above was the duplicate, leaving records 3 and 1. The two entries against
    // a file of three records are therefore what causes this refusal.
    EXPECT_FALSE(storePages(dir.qpath(), entries, {2, 2}, error));
    EXPECT_NE(error.toStdString().find("damaged"), std::string::npos);
    EXPECT_EQ(trimmed(readAllRecords<PageRecord>(path, nullptr)->records[1].pages[0]), "17");
}

// --- The shipped guide -----------------------------------------------------------------

TEST(ShippedGuide, EveryBookOnePageShowsItsSpecies) {
    const char* programDir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_NE(programDir, nullptr) << "FEATHERLY_PROGRAM_DIR is not set";
    const std::string pdf = dataPath(programDir, GuideFileName);
    ASSERT_TRUE(fs::exists(pdf)) << pdf;
    if (!havePdftotext()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";

    datac::Catalogue catalogue;
    std::vector<std::string> problems;
    ASSERT_TRUE(datac::loadCatalogue(FEATHERLY_SOURCE_DIR "/data", catalogue, problems));
    const auto pages = readAllRecords<PageRecord>(dataPath(programDir, files::Pages), nullptr);
    ASSERT_TRUE(pages);
    // Equal counts are needed before dataRecord - 1 is used as an index into the page records
    // below.
    ASSERT_EQ(pages->records.size(), catalogue.species.size());
    const auto text = pdfPages(pdf);
    for (const datac::Species& s : catalogue.species) {
        const std::string field =
            trimmed(pages->records[static_cast<size_t>(s.dataRecord - 1)].pages[0]);
        const int page = std::atoi(field.c_str());
        // atoi alone is too lenient: "17x" would read as 17. Comparing the field with the number
        // written out again rejects that, and an empty field reads as 0 and fails the lower bound
        // of 2, page 1 being the title page.
        ASSERT_TRUE(page >= 2 && static_cast<size_t>(page) <= text.size() &&
                    field == std::to_string(page))
            << s.englishName << ": page \"" << field << "\" is not a page of the guide";
        EXPECT_NE((text[static_cast<size_t>(page - 1)] + " ").find(s.englishName + " "),
                  std::string::npos)
            << s.englishName << " is not on page " << page;
    }
    // The book follows the taxonomic sequence, not the record numbers.
    int previous = 0;
    for (const datac::Species* s : catalogue.taxonomic()) {
        const int page = std::atoi(
            trimmed(pages->records[static_cast<size_t>(s->dataRecord - 1)].pages[0]).c_str());
        EXPECT_GE(page, previous) << s->englishName << " is out of taxonomic order";
        previous = page;
    }
}

}  // namespace
// The pictures are drawn ahead of the layout by several threads: each account still shows its
// own, in order, past the window the drawing may run ahead by. Each species has a picture of
// a colour of its own; the PDF's images, extracted in page order, show those colours in the
// entries' order, each on its species' page.
TEST(WriteGuide, EachAccountShowsItsOwnPicture) {
    if (std::system("command -v pdfimages >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
    ensureApplication();
    TempDir dir;
    std::vector<GuideEntry> entries = fixtureEntries(dir);
    std::vector<QColor> colours;
    for (size_t i = 0; i < entries.size(); ++i) {
        QImage picture(120, 100, QImage::Format_RGB32);
        // Steps of 37 degrees around the colour wheel, with alternating brightness, keep
        // neighbouring pictures far apart: entries 9, 10 and 11 get hues 333, 10 and 47. A picture
        // shifted by one account would therefore show.
        colours.push_back(QColor::fromHsv(static_cast<int>(i * 37 % 360), 255, i % 2 ? 255 : 150));
        picture.fill(colours.back());
        // Replaces the picture shared by every third fixture entry and gives the others one too,
        // so all forty accounts carry an image.
        entries[i].picturePath = dir.qpath() + QStringLiteral("/pic%1.bmp").arg(i);
        ASSERT_TRUE(picture.save(entries[i].picturePath, "BMP"));
    }
    const QString pdf = dir.qpath() + QStringLiteral("/guide.pdf");
    QString error;
    const std::vector<int> pages = writeGuide(entries, pdf, error);
    ASSERT_EQ(pages.size(), entries.size()) << error.toStdString();

    const std::string images = dir.path() + "/image";
    const std::string command = "pdfimages -png '" + pdf.toStdString() + "' '" + images + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<int> imagePages;
    FILE* list = popen(("pdfimages -list '" + pdf.toStdString() + "'").c_str(), "r");
    ASSERT_NE(list, nullptr);
    char line[512];
    while (std::fgets(line, sizeof line, list)) {
        int page = 0, number = 0;
        // The heading lines of the listing do not start with a number, so sscanf converts nothing
        // and they are passed over.
        if (std::sscanf(line, "%d %d", &page, &number) == 2) imagePages.push_back(page);
    }
    pclose(list);
    // No map is passed to writeGuide, so the species' pictures are the only images expected. The
    // equal counts also make it valid to index imagePages by entry below.
    ASSERT_EQ(imagePages.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        char name[32];
        // pdfimages numbers its output files from 000 in the order of the listing, so file i
        // belongs to entry i.
        std::snprintf(name, sizeof name, "-%03zu.png", i);
        const QImage shown(QString::fromStdString(images + name));
        ASSERT_FALSE(shown.isNull()) << name;
        // The centre pixel stays clear of edges that scaling may blend. The tolerance of 16 per
        // channel below leaves room for small colour shifts on the way through the PDF.
        const QColor c = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        const QColor& want = colours[i];
        EXPECT_TRUE(std::abs(c.red() - want.red()) < 16 &&
                    std::abs(c.green() - want.green()) < 16 &&
                    std::abs(c.blue() - want.blue()) < 16)
            << "picture " << i << " shows " << c.name().toStdString() << ", not "
            << want.name().toStdString();
        EXPECT_EQ(imagePages[i], pages[i]) << "picture " << i;
    }
}

}  // namespace featherly::guide

namespace featherly::guide {
namespace {

// Every account has its range map beside it: one image of the map's size per species.
TEST(ShippedGuide, EveryAccountHasItsRangeMap) {
    const char* programDir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_NE(programDir, nullptr) << "FEATHERLY_PROGRAM_DIR is not set";
    const std::string pdf = dataPath(programDir, GuideFileName);
    if (std::system("command -v pdfimages >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
    FileError error;
    const auto map = readMapFile(dataPath(programDir, MapFileName), &error);
    ASSERT_TRUE(map) << error.message();
    const MapPainter painter(*map);
    // The expected height comes from the painter and the same map file, so the test follows the
    // map's proportions instead of fixing a second number.
    const int height = static_cast<int>(painter.heightForWidth(480));
    const std::string command = "pdfimages -list '" + pdf + "'";
    FILE* list = popen(command.c_str(), "r");
    ASSERT_NE(list, nullptr);
    char line[512];
    int maps = 0;
    while (std::fgets(line, sizeof line, list)) {
        int page = 0, number = 0, width = 0, h = 0;
        char type[32];
        // All five leading columns must convert, which leaves out the headings; the type is read
        // merely to reach the sizes, and %31s leaves room for the terminator in its 32 characters.
        // The size comparison then separates the maps from species pictures of other dimensions.
        if (std::sscanf(line, "%d %d %31s %d %d", &page, &number, type, &width, &h) == 5 &&
            width == 480 && h == height)
            ++maps;
    }
    pclose(list);
    EXPECT_EQ(maps, SpeciesCount);
}

}  // namespace
}  // namespace featherly::guide
