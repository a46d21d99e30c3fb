// featherly-query run in-process on a small program directory.
#include "query/query.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/json.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "regions/regiontable.h"

namespace featherly {
namespace {

// Species n is "Duck, Number NNN" with dataRecord 728 - n; three of them are in ducks.dat.
class QueryTest : public ::testing::Test {
protected:
    // Builds a whole program directory once per test suite, so the tests of a suite share its
    // files and must put back what they change. DamagedQueryTest inherits this static function,
    // and googletest calls it again for that suite, after the first suite's directory has been
    // removed. Every record type is filled in memory first and written at the end.
    static void SetUpTestSuite() {
        // One directory per run: test runs of other build trees may be going on at once.
        dir_ = (std::filesystem::temp_directory_path() /
                ("featherly-query-test-" + std::to_string(::getpid())))
                   .string();
        // Process ids come round again, so a directory left by a run that was cut short could
        // carry the same name. Its old files must not mix with this run's.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // The index is in name order, while the other tables are in data record order. Species n
        // stands at index[n - 1], and its status, picture and account stand at [dataRecord - 1],
        // which is [SpeciesCount - n]. Species 1 has data record 727 and so uses element 726. The
        // two orders run in opposite directions, so code that mixed them up would pick the wrong
        // species and fail a test.
        std::vector<SpeciesIndexRecord> index(SpeciesCount);
        std::vector<RegionStatusRecord> status(SpeciesCount);
        std::vector<PictureSoundRecord> pictures(SpeciesCount);
        std::vector<SpeciesInfoRecord> info(SpeciesCount);
        // The number is padded to three digits so that name order and number order agree: "Duck,
        // Number 002" sorts before "Duck, Number 010". The family code and the size come back in
        // JsonOutputParses as "Swans, Geese, Ducks" and "Averages 51 Centimetres".
        for (int n = 1; n <= SpeciesCount; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "Duck, Number %03d", n);
            index[n - 1].indexName = name;
            index[n - 1].dataRecord = static_cast<int16_t>(SpeciesCount + 1 - n);
            index[n - 1].familyCode = 16;
            info[n - 1].infoText = "A duck.\r\nSecond line.";
            info[n - 1].minSize = info[n - 1].maxSize = 20;
        }
        // Species 1 is summer in Ontario (code 6, field 10), species 2 winters there.
        status[SpeciesCount - 1].fields[10] = "CS-";
        // The first letter grades how common the bird is and the second gives the season. In the
        // tests "CS-" reads as "Abundant Summer Breeder " and "FS-" as "Common Summer Breeder".
        // Species 4 and up keep default records, so Ontario has exactly these three species.
        status[SpeciesCount - 2].fields[10] = "UW-";
        status[SpeciesCount - 3].fields[10] = "FS-";
        pictures[SpeciesCount - 1] = PictureSoundRecord{};
        // Species 1 is the one species with a picture and a sound code, so "list pictures" and
        // "list song" must each print a single name. The code "727AM" is shown as "Adult Male",
        // and "W0727" becomes the file name W0727.wav.
        pictures[SpeciesCount - 1].pictureCount = 1;
        pictures[SpeciesCount - 1].picture1 = "727AM";
        pictures[SpeciesCount - 1].soundCode = "W0727";
        // speciesNumber counts in index order, not in data record order. Ducks 1 and 2 have body
        // colour entry 1 (Dark) and duck 3 has entry 7 (Checkered Back), while all three share the
        // black head. A search by head therefore finds three ducks, and a search by body splits
        // them two to one.
        std::vector<FieldMarkRecord> ducks(3);
        for (int i = 0; i < 3; ++i) {
            ducks[i].speciesNumber = static_cast<int16_t>(i + 1);
            ducks[i].marks[1] = static_cast<int16_t>(i == 2 ? 7 : 1);  // Body Color
            ducks[i].marks[2] = 7;                                     // Head Color: Black
        }
        // ASSERT_TRUE returns from the function it stands in, so a failed write leaves this
        // lambda, is recorded as a fatal failure, and the writes after it are still tried.
        auto write = [](const char* file, const std::vector<uint8_t>& bytes) {
            ASSERT_TRUE(writeFileAtomically(dataPath(dir_, file), bytes, nullptr));
        };
        write(files::SpeciesIndex, encodeAll(index));
        write(files::RegionStatus, encodeAll(status));
        write(files::PictureSound, encodeAll(pictures));
        write(files::SpeciesInfo, encodeAll(info));
        write(files::Pages, encodeAll(std::vector<PageRecord>(SpeciesCount)));
        write("ducks.dat", encodeAll(ducks));
        // Best matches: a checkered back is near a dark body; every region in one band, summer
        // in July and winter in January.
        const std::string near = "[Duck-Like Birds]\nBody Color: Dark ~ Checkered Back 40\n";
        write(files::NearEntries, std::vector<uint8_t>(near.begin(), near.end()));
        // Puts every region code into one band called "all" and gives it twelve month entries from
        // January on. The first is W and the seventh is S, so a date in January means winter and
        // one in July means summer wherever the tests look. The four area names are then tied to
        // the same band.
        std::string seasons = "band all:";
        for (std::string_view code : RegionAbbreviations) seasons += " " + std::string(code);
        seasons += "\nmonths all: W W WM M MS S S SM M M MW W\n";
        for (const char* area : {"North America", "Canada", "Lower 48 States", "custom lists"})
            seasons += std::string("area ") + area + ": all\n";
        write(files::SeasonDates, std::vector<uint8_t>(seasons.begin(), seasons.end()));
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

    // What one command left behind: its exit status and the full text of both streams, kept apart
    // so that a test can tell results from messages.
    struct Run {
        int status;
        std::string out, err;
    };
    // Calls runQuery in this process with string streams in place of the terminal. The default
    // argument is read at each call, so it sees the value SetUpTestSuite gave dir_. That works
    // because dir_ is static: a default argument cannot use an ordinary member.
    static Run run(std::vector<std::string> args, const std::string& dir = dir_) {
        std::ostringstream out, err;
        const int status = runQuery(args, dir, out, err);
        return {status, out.str(), err.str()};
    }
    // Shared by every test of the suite. DamagedQueryTest reads it as the whole original to copy
    // from and to restore single files from.
    static inline std::string dir_;
};

// Targets over the fixture's Ontario (species 1 common and 3 fairly common in summer, species 2
// an uncommon winter visitor) and a log of two sightings.
TEST_F(QueryTest, TargetsByListSeasonsAndDate) {
    // XDG_DATA_HOME is the base directory for a user's own data. Pointing it into the fixture
    // keeps the sightings logged below away from the log of whoever runs the tests, and makes the
    // first query start with no log at all.
    const std::string data = dataPath(dir_, "targets-home");
    const char* before = std::getenv("XDG_DATA_HOME");
    // The text is copied before setenv runs, because setenv may overwrite or free what getenv's
    // pointer refers to. Afterwards the pointer serves just to tell "was unset" from "was set",
    // which decides between setenv and unsetenv at the end.
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // Returns the data records of a JSON answer in the order printed, so the comparisons below
    // check order as well as content. It also checks on each call that "count" agrees with the
    // length of the list.
    const auto records = [](const Run& r) {
        std::vector<int> out;
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
        for (const auto& t : o[QStringLiteral("targets")].toArray())
            out.push_back(t.toObject()[QStringLiteral("data_record")].toInt());
        EXPECT_EQ(o[QStringLiteral("count")].toInt(), static_cast<int>(out.size())) << r.out;
        return out;
    };
    const std::vector<std::string> summer = {"targets",   "--region", "Ontario",
                                             "--seasons", "summer",   "--json"};
    const Run none = run(summer);  // no log yet: every species is a target
    ASSERT_EQ(none.status, QueryOk) << none.err;
    // Species 1 and 3 are the summer birds, and 728 - n gives their data records 727 and 725.
    // Species 2, record 726, winters in Ontario and is left for the January query further down.
    EXPECT_EQ(records(none), (std::vector<int>{727, 725}));
    const QJsonObject first = QJsonDocument::fromJson(QByteArray::fromStdString(none.out))
                                  .object()[QStringLiteral("targets")]
                                  .toArray()[0]
                                  .toObject();
    // There is no taxa file at this point, so the English name comes from the index name turned
    // round at its comma: "Duck, Number 001" becomes "Number 001 Duck".
    EXPECT_EQ(first[QStringLiteral("english_name")].toString(), QStringLiteral("Number 001 Duck"));
    EXPECT_EQ(first[QStringLiteral("likelihood")].toString(), QStringLiteral("common"));
    EXPECT_EQ(first[QStringLiteral("status")].toArray().size(), 1);
    // January is winter in the fixture's table.
    EXPECT_EQ(records(run({"targets", "--region", "Ontario", "--date", "2025-01-15", "--json"})),
              std::vector<int>{726});

    const std::string taxa = dataPath(dir_, files::Taxa);
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a command reads the file. Each line ties a code such as DUAA to a data record,
        // here 727, which lets "log add" take the code as the species.
        std::ofstream(taxa) << "S\tDUAA\tAnas prima\tNumber 001 Duck\t727\t1\n"
                               "S\tDUAB\tAnas secunda\tNumber 002 Duck\t726\t2\n"
                               "S\tDUAC\tAnas tertia\tNumber 003 Duck\t725\t3\n";
    }
    // The two sightings differ in both region and year: species 1 in Ontario in 2024, species 3 in
    // New York in 2025. Each kind of list below therefore strikes out a different set of targets.
    ASSERT_EQ(run({"log", "add", "DUAA", "--date", "2024-06-01", "--place", "Long Point",
                   "--region", "ON"})
                  .status,
              QueryOk);
    ASSERT_EQ(run({"log", "add", "DUAC", "--date", "2025-06-01", "--place", "Central Park",
                   "--region", "NY"})
                  .status,
              QueryOk);
    // Takes the arguments by value, so adding to them leaves `summer` as it was for the next call.
    auto with = [&](std::vector<std::string> args, std::initializer_list<const char*> more) {
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    };
    // With no --list, both sightings count and no summer target is left. The region list holds
    // just the Ontario sighting, so species 3 (725) remains a target although it was seen in New
    // York.
    EXPECT_EQ(records(with(summer, {})), std::vector<int>{});
    EXPECT_EQ(records(with(summer, {"--list", "region"})), std::vector<int>{725});
    // The year list takes its year from --date and counts sightings from any region. In 2025 that
    // is species 3, seen in New York, so 727 is left. With a 2024 date it is species 1, so 725 is
    // left.
    EXPECT_EQ(records(run({"targets", "--region", "Ontario", "--date", "2025-07-01", "--list",
                           "year", "--json"})),
              std::vector<int>{727});
    EXPECT_EQ(records(run({"targets", "--region", "Ontario", "--date", "2024-07-01", "--list",
                           "year", "--json"})),
              std::vector<int>{725});
    // Asking for both seasons brings in the winter bird. Species 1 is on the region list, which
    // leaves species 3 in the first row and species 2 after it, hence "2 species". The heading
    // repeats the seasons as they were typed.
    const Run text =
        run({"targets", "--region", "Ontario", "--seasons", "summer,winter", "--list", "region"});
    ASSERT_EQ(text.status, QueryOk) << text.err;
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
              "Targets in Ontario (summer,winter) not on the region list:");
    EXPECT_NE(text.out.find("1\tNumber 003 Duck\tCommon Summer"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("2 species\n"), std::string::npos) << text.out;

    // Four kinds of bad input: a list that does not exist, a day February does not have, a date
    // together with seasons, and --list given to the search command, which does not take it.
    EXPECT_EQ(run({"targets", "--list", "month"}).status, QueryUsageError);
    EXPECT_EQ(run({"targets", "--date", "2025-02-30"}).status, QueryUsageError);
    EXPECT_EQ(run({"targets", "--date", "2025-02-03", "--seasons", "summer"}).status,
              QueryUsageError);
    EXPECT_EQ(run({"search", "3", "--list", "life"}).status, QueryUsageError);
    // Later tests of the suite use the same directory and expect names to come from the index
    // alone, so the taxa file has to go. A variable that was unset before is unset again, not left
    // as an empty string.
    std::filesystem::remove(taxa);
    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// Writes the three Ontario species to a PDF and checks the message, the file's first bytes and the
// failures.
TEST_F(QueryTest, ChecklistWritesAPdf) {
    const std::string pdf = dataPath(dir_, "ontario.pdf");
    const Run r = run({"checklist", "--region", "Ontario", "--output", pdf});
    ASSERT_EQ(r.status, QueryOk) << r.err;
    EXPECT_EQ(r.out, "wrote 3 species of Ontario on 1 page to " + pdf + "\n");
    std::ifstream in(pdf, std::ios::binary);
    // The string is made four characters long beforehand because read fills existing storage and
    // does not grow it. If the file were missing, the zero characters would stay and the
    // comparison would fail.
    std::string start(4, '\0');
    in.read(start.data(), 4);
    EXPECT_EQ(start, "%PDF");
    // Under a device, not a folder: no file can be made there, even by root.
    const Run unwritable = run({"checklist", "--region", "Ontario", "--output", "/dev/null/o.pdf"});
    // The arguments are well formed and the write is what fails, so the status is 1. Leaving out
    // --output, as in the check further down, is bad input and gives 2.
    EXPECT_EQ(unwritable.status, QueryDataError);
    EXPECT_NE(unwritable.err.find("/dev/null/o.pdf: cannot be written"), std::string::npos)
        << unwritable.err;
    EXPECT_EQ(run({"checklist", "--region", "Ontario"}).status, QueryUsageError);
    EXPECT_EQ(run({"checklist", "--output", pdf, "--group", "3"}).status, QueryUsageError);
}

TEST_F(QueryTest, MapWritesAPngOfTheWidthAsked) {
    // The fixture makes no map of its own. This test borrows regions.map from the built program
    // directory and therefore needs the environment variable.
    const char* shipped = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_NE(shipped, nullptr);
    std::filesystem::copy_file(dataPath(shipped, "regions.map"), dataPath(dir_, "regions.map"),
                               std::filesystem::copy_options::overwrite_existing);
    const std::string png = dataPath(dir_, "duck.png");
    const Run r = run({"map", "Duck, Number 001", "--output", png, "--width", "321"});
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    // The width must be exactly the one asked for. The height is given just a lower bound, since
    // it follows from the map and not from an argument.
    EXPECT_EQ(image.width(), 321);
    EXPECT_GT(image.height(), 200);

    // A full disk (a file size limit here) fails the write part way: the old map is kept
    // whole, where before the mend it was left cut short.
    {
        // The limit applies to the whole process, so the old limit and the old signal handler are
        // both saved to be put back.
        struct rlimit before {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        // By default SIGXFSZ ends the process when a write passes the limit. With the signal
        // ignored the write returns an error instead, which is the failure the command has to
        // report.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = before;
        // Lowers the soft limit alone. The hard limit stays where it was, so the process may raise
        // the soft limit again without special rights.
        small.rlim_cur = 2000;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // Asks for width 500 over a file that is 321 wide, so the width read back afterwards tells
        // which picture is on disk. The limit is lifted straight after this call, before the
        // checks, because it would also hold for test output that goes to a file.
        const Run full = run({"map", "Duck, Number 001", "--output", png, "--width", "500"});
        ::setrlimit(RLIMIT_FSIZE, &before);
        // Put back after the limit is lifted, so that at no moment are the low limit and the old
        // signal action in force together.
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(full.status, QueryDataError);
        EXPECT_NE(full.err.find(png + ": cannot be written"), std::string::npos) << full.err;
        EXPECT_EQ(QImage(QString::fromStdString(png)).width(), 321);
    }

    EXPECT_EQ(run({"map", "Duck, Number 001"}).status, QueryUsageError);  // no --output
    EXPECT_EQ(run({"map", "Duck, Number 001", "--output", png, "--width", "12"}).status,
              QueryUsageError);
    EXPECT_EQ(run({"map", "No Such Bird", "--output", png}).status, QueryUsageError);
    // Under a device, not a folder: no file can be made there, even by root.
    const Run unwritable = run({"map", "Duck, Number 001", "--output", "/dev/null/d.png"});
    EXPECT_EQ(unwritable.status, QueryDataError);
    EXPECT_NE(unwritable.err.find("/dev/null/d.png"), std::string::npos);

    // An unknown bird is bad input and gives 2, but a missing map file is a data error and gives 1
    // with the file named. The removal also leaves the shared directory without a map, as the
    // fixture made it.
    std::filesystem::remove(dataPath(dir_, "regions.map"));
    const Run missing = run({"map", "Duck, Number 001", "--output", png});
    EXPECT_EQ(missing.status, QueryDataError);
    EXPECT_NE(missing.err.find("regions.map"), std::string::npos);
}

// Without --region the JSON answer carries a "ranges" object keyed by region name. It holds the 62
// single regions and leaves out wider areas such as North America.
TEST_F(QueryTest, ShowJsonGivesTheStatusInEveryProvinceAndState) {
    const Run r = run({"show", "Duck, Number 001", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject ranges = QJsonDocument::fromJson(QByteArray::fromStdString(r.out))
                                   .object()[QStringLiteral("ranges")]
                                   .toObject();
    EXPECT_EQ(ranges.size(), 62);
    // The space at the end belongs to the expected text, as the comparison is exact. The ranked
    // search gives its status without one: "Common Summer Breeder".
    EXPECT_EQ(ranges[QStringLiteral("Ontario")].toArray()[0].toString(),
              QStringLiteral("Abundant Summer Breeder "));
    EXPECT_EQ(ranges[QStringLiteral("Dist. of Columbia")].toArray()[0].toString(),
              QStringLiteral("Does not occur in this region"));
    EXPECT_TRUE(ranges.contains(QStringLiteral("Northwest Territories")));
    EXPECT_FALSE(ranges.contains(QStringLiteral("North America")));
}

// Runs the same group through the different ways of writing a search: by name or number, with a
// region name or code, and with a mark's entry as text or number. All three ducks have black
// heads, so the first search lists them all in index order.
TEST_F(QueryTest, SearchListsMatchesInSearchOrderAndNothingElse) {
    const Run r =
        run({"search", "Duck-Like Birds", "--region", "ontario", "--mark", "Head Color=Black"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Duck, Number 001\nDuck, Number 002\nDuck, Number 003\n");
    // The same kinds of argument in other spellings: group 3 is Duck-Like Birds, region code 6 is
    // Ontario, the option may be joined to its value by "=", and the mark may be in lower case
    // with spaces round its own "=". Entry 7 of Body Color is on duck 3 alone.
    const Run body = run({"search", "3", "--region=6", "--mark", "body color = checkered back"});
    EXPECT_EQ(body.out, "Duck, Number 003\n");
    const Run summer =
        run({"search", "duck-like birds", "--region", "Ontario", "--seasons", "summer"});
    EXPECT_EQ(summer.out, "Duck, Number 001\nDuck, Number 003\n");
    // An entry may be given by its number: 1 stands for Dark, which ducks 1 and 2 have.
    const Run code = run({"search", "3", "--region", "Ontario", "--mark", "Body Color=1"});
    EXPECT_EQ(code.out, "Duck, Number 001\nDuck, Number 002\n");
    // Finding nothing is a valid answer. The status is 0 and the output is empty, so a script can
    // tell it from bad input, which gives 2.
    const Run elsewhere = run({"search", "3", "--region", "Alberta"});
    EXPECT_EQ(elsewhere.status, 0);
    EXPECT_EQ(elsewhere.out, "");
}

TEST_F(QueryTest, ClosestAddsTheCloseMatchesAfterTheExactOnes) {
    // Duck 1 fits both criteria. Duck 2 is dark but winters in Ontario, and duck 3 is there in
    // summer but has a checkered back. Each of the two misses by one thing, which makes one close
    // match by season and one by mark.
    const std::vector<std::string> args = {"search",    "3",      "--region", "Ontario",
                                           "--seasons", "summer", "--mark",   "Body Color=Dark",
                                           "--closest"};
    const Run text = run(args);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
              "Duck, Number 001\n"
              "Also consider:\n"
              "Duck, Number 002\tin winter\n"
              "Duck, Number 003\tBody Color: Checkered Back\n");

    std::vector<std::string> json = args;
    json.push_back("--json");
    const Run r = run(json);
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    // The count covers the exact matches alone: it is 1 here although "close" holds two more
    // species.
    EXPECT_EQ(o[QStringLiteral("count")].toInt(), 1);
    EXPECT_EQ(o[QStringLiteral("species")].toArray(),
              QJsonArray{QStringLiteral("Duck, Number 001")});
    const QJsonArray close = o[QStringLiteral("close")].toArray();
    ASSERT_EQ(close.size(), 2);
    const QJsonObject season = close[0].toObject();
    EXPECT_EQ(season[QStringLiteral("name")].toString(), QStringLiteral("Duck, Number 002"));
    EXPECT_EQ(season[QStringLiteral("reason")].toString(), QStringLiteral("season"));
    // A difference of season takes the same form as a difference of mark, with label, chosen and
    // record, so one reader can handle both. "reason" tells them apart.
    const QJsonObject seasons = season[QStringLiteral("differs")].toArray()[0].toObject();
    EXPECT_EQ(seasons[QStringLiteral("label")].toString(), QStringLiteral("Seasons"));
    EXPECT_EQ(seasons[QStringLiteral("chosen")].toString(), QStringLiteral("summer"));
    EXPECT_EQ(seasons[QStringLiteral("record")].toString(), QStringLiteral("winter"));
    const QJsonObject mark = close[1].toObject();
    EXPECT_EQ(mark[QStringLiteral("reason")].toString(), QStringLiteral("mark"));
    const QJsonArray differs = mark[QStringLiteral("differs")].toArray();
    ASSERT_EQ(differs.size(), 1);
    EXPECT_EQ(differs[0].toObject()[QStringLiteral("label")].toString(),
              QStringLiteral("Body Color"));
    EXPECT_EQ(differs[0].toObject()[QStringLiteral("chosen")].toString(), QStringLiteral("Dark"));
    EXPECT_EQ(differs[0].toObject()[QStringLiteral("record")].toString(),
              QStringLiteral("Checkered Back"));

    // Every species listed exactly: nothing close to add, and an empty array in JSON.
    const Run all = run({"search", "3", "--region", "Ontario", "--closest"});
    // With no season and no mark chosen, all three Ontario ducks match exactly. The text then has
    // no "Also consider:" heading, while the JSON still has "close" as an empty array.
    EXPECT_EQ(all.out, "Duck, Number 001\nDuck, Number 002\nDuck, Number 003\n");
    const Run allJson = run({"search", "3", "--region", "Ontario", "--closest", "--json"});
    const QJsonObject a = QJsonDocument::fromJson(QByteArray::fromStdString(allJson.out)).object();
    EXPECT_TRUE(a[QStringLiteral("close")].isArray());
    EXPECT_TRUE(a[QStringLiteral("close")].toArray().isEmpty());
    // Without --closest the output has no "close" member at all.
    const Run plain = run({"search", "3", "--region", "Ontario", "--json"});
    EXPECT_FALSE(QJsonDocument::fromJson(QByteArray::fromStdString(plain.out))
                     .object()
                     .contains(QStringLiteral("close")));
}

TEST_F(QueryTest, RankedGivesTheBestMatchesBesideTheExactList) {
    const std::vector<std::string> args = {"search",  "3",          "--region", "Ontario",
                                           "--date",  "2027-07-10", "--mark",   "Body Color=Dark",
                                           "--ranked"};
    // The columns are rank, name, score and the marks that do not fully agree. Duck 3 earns its
    // 17% because the fixture's near entries tie Dark to Checkered Back. Duck 2 is dark, so its
    // last column is empty, and its low score comes from the season. The rounded scores need not
    // add up to 100: here they make 101.
    const Run text = run(args);
    ASSERT_EQ(text.status, 0) << text.err;
    // July is summer: the winter duck is out of season, ranked last but ranked.
    EXPECT_EQ(text.out,
              "1\tDuck, Number 001\t83%\t\n"
              "2\tDuck, Number 003\t17%\tBody Color: Dark (near: Checkered Back)\n"
              "3\tDuck, Number 002\t1%\t\n");

    std::vector<std::string> json = args;
    json.push_back("--json");
    const Run r = run(json);
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    // The exact list is the search's, for the date's seasons.
    EXPECT_EQ(o[QStringLiteral("species")].toArray(),
              QJsonArray{QStringLiteral("Duck, Number 001")});
    const QJsonArray ranked = o[QStringLiteral("ranked")].toArray();
    ASSERT_EQ(ranked.size(), 3);
    const QJsonObject second = ranked[1].toObject();
    // QJsonObject returns its keys sorted, so the expected list is alphabetical whatever order the
    // members were written in. Comparing the whole list also catches a member too many.
    EXPECT_EQ(second.keys(), (QStringList{QStringLiteral("marks"), QStringLiteral("name"),
                                          QStringLiteral("score"), QStringLiteral("status")}));
    EXPECT_EQ(second[QStringLiteral("name")].toString(), QStringLiteral("Duck, Number 003"));
    EXPECT_EQ(second[QStringLiteral("score")].toInt(), 17);
    // Makes sure the score is a JSON number and not text such as "17%".
    EXPECT_TRUE(second[QStringLiteral("score")].isDouble());
    EXPECT_EQ(second[QStringLiteral("status")].toString(), QStringLiteral("Common Summer Breeder"));
    const QJsonArray marks = second[QStringLiteral("marks")].toArray();
    ASSERT_EQ(marks.size(), 1);
    const QJsonObject mark = marks[0].toObject();
    EXPECT_EQ(mark[QStringLiteral("label")].toString(), QStringLiteral("Body Color"));
    EXPECT_EQ(mark[QStringLiteral("chosen")].toString(), QStringLiteral("Dark"));
    EXPECT_EQ(mark[QStringLiteral("agreement")].toString(), QStringLiteral("near"));
    EXPECT_EQ(mark[QStringLiteral("record")].toString(), QStringLiteral("Checkered Back"));
    // The JSON lists marks that agree as well, here with "yes". The text form leaves its last
    // column empty for the same species.
    EXPECT_EQ(ranked[0]
                  .toObject()[QStringLiteral("marks")]
                  .toArray()[0]
                  .toObject()[QStringLiteral("agreement")]
                  .toString(),
              QStringLiteral("yes"));

    // --top keeps the first N; January is winter, which turns the exact list and the ranking.
    const Run top = run({"search", "3", "--region", "Ontario", "--date", "2027-01-15", "--mark",
                         "Body Color=Dark", "--ranked", "--top", "1"});
    // In January the winter bird leads: duck 2 is dark and in season, and rises from 1% in July to
    // 93%. With --top 1 it is the sole line.
    EXPECT_EQ(top.out, "1\tDuck, Number 002\t" + std::string("93%\t\n")) << top.err;
    const Run winter = run({"search", "3", "--region", "Ontario", "--date", "2027-01-15"});
    EXPECT_EQ(winter.out, "Duck, Number 002\n");
    // Without --ranked the answer has no "ranked" member.
    const Run plain = run({"search", "3", "--region", "Ontario", "--json"});
    EXPECT_FALSE(QJsonDocument::fromJson(QByteArray::fromStdString(plain.out))
                     .object()
                     .contains(QStringLiteral("ranked")));
}

// Takes away one of the two ranking tables at a time, so each must be reported by its own name.
TEST_F(QueryTest, RankedWithoutItsTablesNamesTheMissingFile) {
    for (const char* file : {files::NearEntries, files::SeasonDates}) {
        const std::string path = dataPath(dir_, file);
        std::filesystem::rename(path, path + ".away");
        const Run r =
            run({"search", "3", "--region", "Ontario", "--date", "2027-07-10", "--ranked"});
        // The file goes back before the checks, since the next round and the tests that follow
        // read the same directory.
        std::filesystem::rename(path + ".away", path);
        EXPECT_EQ(r.status, 1) << file;
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    }
}

// Checks a table of wrong command lines, each with a piece of text its message must contain. Often
// that is one of the valid choices, such as a group name or "W-Z", so the user can correct the
// command from the message alone.
TEST_F(QueryTest, BadInputListsTheChoicesAndExitsTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Some cases turn on small differences. 2027 is not a leap year, so 29 February is refused. A
    // season list of blanks and a comma counts as empty. Ear Tufts is a yes/no mark in group 9 but
    // a tick box for Owls, so N is refused there. The upper limit of --top is 727, the number of
    // species.
    const Case cases[] = {
        {{"search", "Penguins"}, "Duck-Like Birds"},
        {{"search", "3", "--mark", "Bill Shape=Long"}, "Bill Color"},
        {{"search", "3", "--mark", "Bill Color=Purple"}, "Spoon-Shaped"},
        {{"search", "3", "--mark", "Bill Color"}, "LABEL=ENTRY"},
        {{"search", "3", "--region", "Hawaii"}, "Dist. of Columbia"},
        {{"search", "3", "--seasons", "spring"}, "migrating"},
        {{"search", "9", "--mark", "Ear Tufts=maybe"}, "Y or N"},
        {{"search", "Owls", "--mark", "Ear Tufts=N"},
         "\"Ear Tufts\" is a tick box and takes Y only"},
        {{"search", "Owls", "--mark", "Yellow Eyes=N"}, "\"Yellow Eyes\" is a tick box"},
        {{"list", "alphabetical", "Z"}, "W-Z"},
        {{"show", "Dodo"}, "English name"},
        {{"show", "Duck, Number 001", "--book", "9"}, "1..5"},
        {{"frobnicate"}, "Usage: featherly-query COMMAND"},
        {{"search", "3", "--colour", "red"}, "unknown option"},
        {{"list", "song", "--closest"}, "search"},
        {{}, "Usage: featherly-query COMMAND"},
        {{"groups", "extra"}, "usage: featherly-query groups"},
        {{"search", "3", "--seasons", ""}, "at least one season"},
        {{"search", "3", "--seasons", " , "}, "at least one season"},
        {{"search", "3", "--region", "Ontario", "--custom", "x.lst"}, "not both"},
        {{"search", "3", "--date", "2027-02-29"}, "YYYY-MM-DD"},
        {{"search", "3", "--date", "July"}, "YYYY-MM-DD"},
        {{"search", "3", "--date", "2027-07-01", "--seasons", "summer"}, "not both"},
        {{"search", "3", "--top", "3"}, "--top belongs to --ranked"},
        {{"search", "3", "--ranked", "--top", "0"}, "from 1 to 727"},
        {{"list", "song", "--ranked"}, "belong to the search command"},
    };
    for (const Case& c : cases) {
        const Run r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.mentions;
        // Nothing may have been printed before the error was found, so a script reading the output
        // gets no half answer.
        EXPECT_EQ(r.out, "") << c.mentions;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
}

TEST_F(QueryTest, MissingOrDamagedDataExitsOneNamingTheFile) {
    // "Geese, Swans" is a valid group, so the fault lies with the data and the status is 1, where
    // an unknown group such as "Penguins" gives 2.
    const Run group = run({"search", "Geese, Swans"});  // goose.dat is not there
    EXPECT_EQ(group.status, 1);
    EXPECT_NE(group.err.find("goose.dat"), std::string::npos) << group.err;
    const std::string empty = (std::filesystem::temp_directory_path() /
                               ("featherly-query-empty-" + std::to_string(getpid())))
                                  .string();
    std::filesystem::create_directories(empty);
    const Run index = run({"list", "pictures"}, empty);
    EXPECT_EQ(index.status, 1);
    EXPECT_NE(index.err.find("alpha1.dat"), std::string::npos) << index.err;
    // The list's path comes from the command line, yet a file that cannot be read counts as a data
    // error and not as bad input.
    const Run custom = run({"search", "3", "--custom", empty + "/none.lst"});
    EXPECT_EQ(custom.status, 1);
    EXPECT_NE(custom.err.find("none.lst"), std::string::npos);
    std::filesystem::remove_all(empty);
}

TEST_F(QueryTest, JsonOutputParses) {
    // Covers a search, two kinds of list and a species account. The last one also finds its
    // species by the name turned round, "Number 001 Duck", where the index has "Duck, Number 001".
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"search", "3", "--region", "Ontario", "--json"},
          std::vector<std::string>{"list", "pictures", "--json"},
          std::vector<std::string>{"list", "alphabetical", "A-B", "--json"},
          std::vector<std::string>{"show", "Number 001 Duck", "--region", "Ontario", "--json"}}) {
        const Run r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out;
        EXPECT_TRUE(doc.isObject());
    }
    const Run show = run(
        {"show", "Duck, Number 001", "--region", "Ontario", "--units", "centimetres", "--json"});
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(show.out)).object();
    // These values follow from the fixture's records. The size of 20 is in inches, and 20 x 2.54 =
    // 50.8, which rounds to 51 centimetres. Further down, the account's CR LF line break arrives
    // in the JSON as a plain \n.
    EXPECT_EQ(o[QStringLiteral("name")].toString(), QStringLiteral("Number 001 Duck"));
    EXPECT_EQ(o[QStringLiteral("family")].toString(), QStringLiteral("Swans, Geese, Ducks"));
    EXPECT_EQ(o[QStringLiteral("size")].toString(), QStringLiteral("Averages 51 Centimetres"));
    EXPECT_EQ(o[QStringLiteral("status")].toArray()[0].toString(),
              QStringLiteral("Abundant Summer Breeder "));
    EXPECT_EQ(o[QStringLiteral("pictures")].toArray()[0].toString(), QStringLiteral("Adult Male"));
    EXPECT_TRUE(o[QStringLiteral("recording")].toBool());
    EXPECT_EQ(o[QStringLiteral("account")].toString(), QStringLiteral("A duck.\nSecond line."));
}

TEST_F(QueryTest, ShowSaysTheSongIsASketchNotARecording) {
    // Species 1 has the only sound code; species 2 has none and offers no song.
    const Run with = run({"show", "Duck, Number 001"});
    ASSERT_EQ(with.status, 0) << with.err;
    EXPECT_NE(with.out.find("Song: W0727.wav (a synthesised sketch of the song's pattern, not a "
                            "recording)\n"),
              std::string::npos)
        << with.out;
    const Run json = run({"show", "Duck, Number 001", "--json"});
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_TRUE(o[QStringLiteral("recording")].toBool());
    EXPECT_NE(o[QStringLiteral("recordingNote")].toString().indexOf(QStringLiteral("sketch")), -1)
        << json.out;

    const Run without = run({"show", "Duck, Number 002"});
    ASSERT_EQ(without.status, 0) << without.err;
    EXPECT_EQ(without.out.find("Song:"), std::string::npos) << without.out;
    const Run jsonWithout = run({"show", "Duck, Number 002", "--json"});
    // Searches the raw text, so the member must be absent altogether and not just empty.
    EXPECT_EQ(jsonWithout.out.find("recordingNote"), std::string::npos) << jsonWithout.out;
}

TEST_F(QueryTest, ShowFindsASpeciesByAFormerName) {
    // Species 1 ("Duck, Number 001") has data record 727.
    const std::string taxa = dataPath(dir_, files::Taxa);
    // The F line gives a former name and points by its code, DNOO, to the S line above it. That
    // line leads by data record 727 to species 1. The lookup ignores case, as "old duck" finds
    // "Old Duck".
    const std::string text = "S\tDNOO\tAnas prima\tNumber 001 Duck\t727\t1\nF\tDNOO\tOld Duck\n";
    ASSERT_TRUE(writeFileAtomically(taxa, std::vector<uint8_t>(text.begin(), text.end()), nullptr));
    const Run old = run({"show", "old duck", "--region", "Ontario"});
    EXPECT_EQ(old.status, 0) << old.err;
    // rfind with position 0 can match at the very start and nowhere else, so comparing it with 0
    // tests that the text begins with these two lines.
    EXPECT_EQ(old.out.rfind("Number 001 Duck\nFormerly: Old Duck\n", 0), 0u) << old.out;
    const Run json = run({"show", "Old Duck", "--json"});
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(o[QStringLiteral("formerNames")].toArray()[0].toString(), QStringLiteral("Old Duck"))
        << json.out;

    // Here the F line names a code that no S line has given. The command stops with status 1 and
    // the line number, where a name that is merely unknown would give 2.
    const std::string damaged = "F\tXXXX\tOld Duck\n";
    ASSERT_TRUE(
        writeFileAtomically(taxa, std::vector<uint8_t>(damaged.begin(), damaged.end()), nullptr));
    const Run bad = run({"show", "Old Duck"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("taxa.txt: line 1"), std::string::npos) << bad.err;
    std::filesystem::remove(taxa);
}

TEST_F(QueryTest, ListsAndGroups) {
    const Run pictures = run({"list", "pictures"});
    EXPECT_EQ(pictures.out, "Duck, Number 001\n");
    const Run song = run({"list", "song"});
    EXPECT_EQ(song.out, "Duck, Number 001\n");
    const Run range = run({"list", "alphabetical", "w-z"});
    // Every name in the fixture begins with D, so the 91 names listed under W-Z show that the
    // range is not picked by a name's first letter. The range is also accepted in lower case.
    EXPECT_EQ(std::count(range.out.begin(), range.out.end(), '\n'), 91);
    const Run groups = run({"groups"});
    EXPECT_NE(groups.out.find("12\tSongbirds\n"), std::string::npos);
    const Run marks = run({"marks", "Songbirds"});
    EXPECT_NE(marks.out.find("Upperpart Colours/Dominant"), std::string::npos);
    // The same listing tells a yes/no mark from a tick box, which takes Y alone. It shows the user
    // which values --mark accepts before a search is tried.
    EXPECT_NE(marks.out.find("Crest (criterion 21, yes/no"), std::string::npos);
    const Run owls = run({"marks", "Owls"});
    EXPECT_NE(owls.out.find("Ear Tufts (criterion 3, tick box: Y)\n"), std::string::npos)
        << owls.out;
    EXPECT_NE(owls.out.find("Yellow Eyes (criterion 4, tick box: Y)\n"), std::string::npos);
    // Asking for help succeeds with 0. Running with no arguments prints the usage too, but as an
    // error with status 2.
    EXPECT_EQ(run({"--help"}).status, 0);
}

// A copy of the fixture's program directory that a test may damage.
class DamagedQueryTest : public QueryTest {
protected:
    // Runs before each test, so damage done by one test does not reach the next. The old copy is
    // removed first because copying into an existing directory would leave files there that the
    // original lacks. Without the recursive option, copy takes the files directly in dir_ and not
    // those in its subdirectories.
    void SetUp() override {
        copy_ = (std::filesystem::temp_directory_path() /
                 ("featherly-query-damaged-" + std::to_string(getpid())))
                    .string();
        std::filesystem::remove_all(copy_);
        std::filesystem::copy(dir_, copy_);
    }
    void TearDown() override { std::filesystem::remove_all(copy_); }
    // Decodes the copy's index, lets the test change records and encodes it again. The file keeps
    // its proper length and layout, so a test meets the changed field and not a malformed file.
    void rewriteIndex(const std::function<void(std::vector<SpeciesIndexRecord>&)>& change) {
        const std::string path = dataPath(copy_, files::SpeciesIndex);
        auto index = readAllRecords<SpeciesIndexRecord>(path, nullptr)->records;
        change(index);
        ASSERT_TRUE(writeFileAtomically(path, encodeAll(index), nullptr));
    }
    std::string copy_;
};

// Before the mend `show` indexed the statuses with an unchecked dataRecord of 728.
TEST_F(DamagedQueryTest, AnIndexEntryOutsideTheTablesExitsOneNamingAlpha1) {
    rewriteIndex([](auto& index) { index[0].dataRecord = 728; });
    // Data records run from 1 to 727, so 728 is one past the end. Showing species 2 fails as well
    // although its own entry is sound: one bad entry stops the command whichever species is asked
    // for. The message counts records from 1, so index[0] is "record 1".
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"show", "Duck, Number 001"},
          std::vector<std::string>{"show", "Duck, Number 002"},
          std::vector<std::string>{"search", "3"}}) {
        const Run r = run(args, copy_);
        EXPECT_EQ(r.status, 1) << args[1];
        EXPECT_NE(r.err.find("alpha1.dat: record 1 names data record 728"), std::string::npos)
            << r.err;
        // The command ends, so the message promises nothing of going on without the entry.
        EXPECT_EQ(r.err.find("left out"), std::string::npos) << r.err;
    }
}

TEST_F(DamagedQueryTest, GarbageOrShortFilesExitOneNotTwo) {
    // The garbage has exactly the length of a real index, so its size gives nothing away and the
    // contents have to be found wrong.
    std::vector<uint8_t> garbage(SpeciesCount * SpeciesIndexRecord::Size);
    uint32_t x = 12345;
    // A linear congruential generator with a fixed start, so each run writes the same bytes. The
    // unsigned arithmetic wraps round by definition. The top byte is taken because the low bits of
    // such a generator repeat after short periods.
    for (auto& b : garbage) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    ASSERT_TRUE(writeFileAtomically(dataPath(copy_, files::SpeciesIndex), garbage, nullptr));
    Run r = run({"show", "Duck, Number 001"}, copy_);
    // The status must be 1. If the garbage were taken for a real index, the name would just not be
    // found, and the answer would be 2 as for any unknown species.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("alpha1.dat"), std::string::npos) << r.err;

    // winstat.dat one record short: before the mend the last species silently did not occur.
    std::filesystem::copy_file(dataPath(dir_, files::SpeciesIndex),
                               dataPath(copy_, files::SpeciesIndex),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(dataPath(copy_, files::RegionStatus),
                                 (SpeciesCount - 1) * RegionStatusRecord::Size);
    r = run({"search", "3", "--region", "Ontario"}, copy_);
    EXPECT_EQ(r.status, 1);
    // One record short leaves 726 records of 585 bytes, which is 424,710 bytes. The message gives
    // that length with a thousands separator.
    EXPECT_NE(r.err.find("winstat.dat: the file is 424,710 bytes long"), std::string::npos)
        << r.err;
    std::filesystem::resize_file(dataPath(copy_, files::RegionStatus), 0);
    r = run({"show", "Duck, Number 001"}, copy_);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("winstat.dat: the file is empty"), std::string::npos) << r.err;
}

TEST_F(DamagedQueryTest, ADamagedSettingsFileIsToldAndAnUnknownRegionFallsBack) {
    // The region code is stored in bytes 14 and 15, low byte first: 0x0F and 0x27 make 0x270F,
    // which is 9999. The command warns, uses North America instead and still succeeds.
    std::vector<uint8_t> settings(420, ' ');
    settings[14] = 0x0f;  // region code 9999
    settings[15] = 0x27;
    ASSERT_TRUE(writeFileAtomically(dataPath(copy_, files::Settings), settings, nullptr));
    Run r = run({"show", "Duck, Number 001"}, copy_);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("settings.cfg: the saved region code 9999"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("(North America)"), std::string::npos) << r.out;

    // A settings file cut to 100 bytes is reported too, but the search goes on and ends with 0.
    settings.resize(100);
    ASSERT_TRUE(writeFileAtomically(dataPath(copy_, files::Settings), settings, nullptr));
    r = run({"search", "3"}, copy_);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("settings.cfg"), std::string::npos) << r.err;

    // A custom list saved without a name is named as settings.cfg's fault, not "Error 53".
    settings.assign(420, ' ');
    // Code 100 stands for a custom region list, and the rest of the file is blank, so no list is
    // named. Unlike the unknown code above, this ends the command with status 1 instead of falling
    // back to North America.
    settings[14] = 100;
    settings[15] = 0;
    ASSERT_TRUE(writeFileAtomically(dataPath(copy_, files::Settings), settings, nullptr));
    r = run({"search", "3"}, copy_);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("settings.cfg: the saved region is a custom region list"),
              std::string::npos)
        << r.err;
}

// Before the mend an escape sequence in a data file or an argument reached the terminal.
TEST_F(DamagedQueryTest, ControlCharactersNeverReachTheTerminal) {
    // Plants an escape sequence, a bell and the single byte 0x9B in the name of species 1. Turned
    // round at the comma the name becomes those bytes followed by " Duck", which is what the show
    // commands below pass as their argument.
    rewriteIndex([](auto& index) { index[0].indexName = "Duck, \x1b]0;pwned\x07\x9b"; });
    const Run text = run({"show", "\x1b]0;pwned\x07\x9b Duck"}, copy_);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.find('\x1b'), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find('\x07'), std::string::npos) << text.out;
    // In UTF-8 the control character 0x9B is the two bytes C2 9B, so that pair is what the output
    // is searched for. The escaped form names the character itself, \x9B.
    EXPECT_EQ(text.out.find("\xc2\x9b"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\\x1B]0;pwned\\x07\\x9B"), std::string::npos) << text.out;
    // Species 1 is the one with a picture, so this list prints the altered name and tests a second
    // path from the data file to the output.
    const Run list = run({"list", "pictures"}, copy_);
    EXPECT_EQ(list.out.find('\x1b'), std::string::npos) << list.out;
    // Arguments echoed in a message are escaped too.
    const Run bad = run({"show", "\x1b[2JDodo"}, copy_);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err.find('\x1b'), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("\\x1B[2JDodo"), std::string::npos) << bad.err;
    // An account with control characters is a damaged Info.dat record: never shown.
    std::vector<SpeciesInfoRecord> info(SpeciesCount);
    // Element 726 is data record 727, the account of species 1. The CR LF in it is ordinary, as
    // the fixture's accounts have one too. The escape characters are what make the record count as
    // damaged.
    info[SpeciesCount - 1].infoText = "Line one.\r\nLine \x1b[31mtwo\x1b[0m.";
    ASSERT_TRUE(writeFileAtomically(dataPath(copy_, files::SpeciesInfo), encodeAll(info), nullptr));
    const Run account = run({"show", "\x1b]0;pwned\x07\x9b Duck"}, copy_);
    EXPECT_EQ(account.status, 1);
    EXPECT_NE(account.err.find("Info.dat: record 727 is damaged"), std::string::npos)
        << account.err;
    EXPECT_EQ(account.out.find('\x1b'), std::string::npos) << account.out;
    // JSON escapes for itself and is left as it is.
    std::filesystem::copy_file(dataPath(dir_, files::SpeciesInfo),
                               dataPath(copy_, files::SpeciesInfo),
                               std::filesystem::copy_options::overwrite_existing);
    // Needs the whole Info.dat put back just above. With the damaged record still in place, the
    // plain show command ended with status 1.
    const Run json = run({"show", "\x1b]0;pwned\x07\x9b Duck", "--json"}, copy_);
    EXPECT_NE(json.out.find("\\u001b"), std::string::npos) << json.out;
    // The Latin-1 0x9B (CSI) of the data file is a C1 control: escaped, never passed on as
    // UTF-8 (before the mend it went out as the bytes C2 9B).
    EXPECT_NE(json.out.find("\\u0007\\u009b"), std::string::npos) << json.out;
    EXPECT_EQ(json.out.find("\xc2\x9b"), std::string::npos) << json.out;
}

// The é passes although its second byte is A9, because terminalText looks at whole UTF-8
// characters: C2 9B is a control character and C3 A9 is a letter. A lone carriage return is
// escaped, while line feeds and tabs are kept.
TEST(TerminalText, KeepsLineBreaksTabsAndLettersEscapesTheRest) {
    EXPECT_EQ(terminalText("a\tb\nc"), "a\tb\nc");
    EXPECT_EQ(terminalText("caf\xc3\xa9"), "caf\xc3\xa9");
    EXPECT_EQ(terminalText("\x1b[0m\r\x7f"), "\\x1B[0m\\x0D\\x7F");
    EXPECT_EQ(terminalText("\xc2\x9b"), "\\x9B");
}

TEST(JsonString, EscapesAndConvertsLatin1) {
    EXPECT_EQ(jsonStringLatin1("a\"b\\c\n"), "\"a\\\"b\\\\c\\n\"");
    EXPECT_EQ(jsonStringLatin1(std::string("caf\xe9")), "\"caf\xc3\xa9\"");
    EXPECT_EQ(jsonStringLatin1(std::string(1, '\x01')), "\"\\u0001\"");
}

// compare on the shipped data set: the marks that differ come before those that are shared.
TEST(QueryCompare, PrintsWhatDiffersBeforeWhatIsShared) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
    std::ostringstream out, err;
    ASSERT_EQ(runQuery({"compare", "Sharp-shinned Hawk", "Cooper's Hawk", "--region", "Ontario"},
                       dir, out, err),
              QueryOk)
        << err.str();
    const std::string text = out.str();
    // Gives the position of a string in the first comparison's text. A string that is not there
    // gives npos, the largest value, which would count as coming after everything, so "Differs:"
    // is asserted to be present before positions are compared.
    const auto at = [&](const std::string& s) { return text.find(s); };
    ASSERT_NE(at("Compared in Ontario: Sharp-shinned Hawk | Cooper's Hawk"), std::string::npos);
    // Their lengths overlap in the field: nothing tells them apart, as the foot then says.
    ASSERT_NE(at("Differs:\n  Length: 9 To 13 Inches | 14 To 20 Inches"), std::string::npos)
        << text;
    EXPECT_EQ(at("Tells them apart:"), std::string::npos) << text;
    // A mark recorded for one species and not for the other is listed as a difference, with "none
    // given" on the empty side. It does not count as telling the two apart.
    EXPECT_NE(at("  Head: none given | Black Crown"), std::string::npos) << text;
    EXPECT_LT(at("Differs:"), at("Same in all:"));
    std::ostringstream legs, legsErr;
    ASSERT_EQ(runQuery({"compare", "Greater Yellowlegs", "Lesser Yellowlegs"}, dir, legs, legsErr),
              QueryOk);
    // For this pair the length does separate the species, so it comes under "Tells them apart:"
    // and the closing remark that no mark does so is left out.
    EXPECT_NE(legs.str().find("Tells them apart:\n  Length: "), std::string::npos) << legs.str();
    EXPECT_EQ(legs.str().find("No field mark tells"), std::string::npos) << legs.str();
    // `at` still searches the hawks' text here, not the yellowlegs' just above. Their banded tail
    // is shared, so it must come after the "Same in all:" heading.
    EXPECT_GT(at("  Tail: Banded"), at("Same in all:"));
    EXPECT_NE(at("No field mark tells these species apart"), std::string::npos);

    std::ostringstream json, jsonErr;
    ASSERT_EQ(
        runQuery({"compare", "Common Tern", "Downy Woodpecker", "--json"}, dir, json, jsonErr),
        QueryOk);
    QJsonParseError error;
    const QJsonObject o =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.str()), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.str();
    const QJsonArray rows = o[QStringLiteral("rows")].toArray();
    ASSERT_FALSE(rows.isEmpty());
    // A tern and a woodpecker belong to different groups, so the group is the first row and
    // already tells them apart. That is why noMarkTellsApart is false.
    EXPECT_EQ(rows[0].toObject()[QStringLiteral("label")].toString(), QStringLiteral("Group"));
    EXPECT_EQ(rows[0].toObject()[QStringLiteral("kind")].toString(), QStringLiteral("tells apart"));
    EXPECT_FALSE(o[QStringLiteral("noMarkTellsApart")].toBool());

    // One name is too few and seven are too many. The letters A to G name no species, yet the
    // message is about the number of names, so the count is reported ahead of unknown names. Case
    // is ignored when looking for the same species twice.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {{{"compare", "Common Tern"}, "two to six"},
               {{"compare", "Common Tern", "common tern"}, "already compared"},
               {{"compare", "Common Tern", "No Such Bird"}, "no species is named"},
               {{"compare", "A", "B", "C", "D", "E", "F", "G"}, "two to six"}};
    for (const auto& b : bad) {
        std::ostringstream o2, e2;
        EXPECT_EQ(runQuery(b.args, dir, o2, e2), QueryUsageError);
        EXPECT_NE(e2.str().find(b.message), std::string::npos) << e2.str();
    }
}

// A name the index's 30 characters shorten ("Woodpecker, Am. Three-toed") is shown and found
// by its whole English name, as the log has always found it.
TEST(QueryShow, AShortenedIndexNameShowsAndFindsTheWholeName) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
    // The whole English name and the shortened index name must both lead to the same species, and
    // the account must begin with the whole name whichever was typed.
    for (const char* name : {"American Three-toed Woodpecker", "Woodpecker, Am. Three-toed"}) {
        std::ostringstream out, err;
        ASSERT_EQ(runQuery({"show", name}, dir, out, err), QueryOk) << name << ": " << err.str();
        EXPECT_EQ(out.str().rfind("American Three-toed Woodpecker\n", 0), 0u) << out.str();
    }
    std::ostringstream json, jsonErr;
    ASSERT_EQ(runQuery({"show", "american three-toed woodpecker", "--json"}, dir, json, jsonErr),
              QueryOk)
        << jsonErr.str();
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(json.str())).object();
    EXPECT_EQ(o[QStringLiteral("name")].toString(),
              QStringLiteral("American Three-toed Woodpecker"));
    // The JSON gives both forms, so a reader can still match the answer against the index, which
    // holds the shortened one.
    EXPECT_EQ(o[QStringLiteral("indexName")].toString(),
              QStringLiteral("Woodpecker, Am. Three-toed"));
    std::ostringstream compared, comparedErr;
    // The comparison's heading uses the whole name as well. No region is given here, and the
    // heading then says North America.
    ASSERT_EQ(runQuery({"compare", "American Three-toed Woodpecker", "Black-backed Woodpecker"},
                       dir, compared, comparedErr),
              QueryOk)
        << comparedErr.str();
    EXPECT_NE(compared.str().find(
                  "Compared in North America: American Three-toed Woodpecker | Black-backed "
                  "Woodpecker"),
              std::string::npos)
        << compared.str();
}

}  // namespace
}  // namespace featherly
