// DemoPic.dat as the data compiler writes it: picture names and folders from the plumage
// sources, sound codes from media/songs.tsv.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/recordfile.h"
#include "core/records.h"
#include "datac/modules.h"

namespace featherly::datac {
namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    // mkdtemp replaces the XXXXXX in place, which is why the pattern is a writable string and not
    // a literal.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "featherly-media-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    // The error-code overload keeps a failed removal from throwing out of the destructor.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    // Creates the parent folders first, so a test can name "media/songs.tsv" directly. The
    // temporary stream closes at the end of its statement, so the text is in the file before the
    // build reads it.
    void write(const std::string& relative, const std::string& text) const {
        const fs::path p = fs::path(path_) / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

private:
    std::string path_;
};

// Fills the catalogue by hand instead of loading it. Data records run from 1 in list order, so
// MALL is record 1 and is found at records[0] of the output, NOCA at records[1] and KILL at
// records[2].
Catalogue threeSpecies() {
    Catalogue c;
    const char* codes[] = {"MALL", "NOCA", "KILL"};
    for (int i = 0; i < 3; ++i) {
        Species s;
        s.dataRecord = i + 1;
        s.speciesNumber = i + 1;
        s.code = codes[i];
        c.byCode[s.code] = s.dataRecord;
        c.species.push_back(s);
    }
    return c;
}

struct Built {
    std::vector<PictureSoundRecord> records;
    std::vector<std::string> errors;
};

// Runs buildMedia into a directory of its own and reads the result back before that directory is
// removed on return. Messages go straight into b.errors through the context. If the file cannot be
// read, records stays empty.
Built build(const TempDir& data) {
    const Catalogue catalogue = threeSpecies();
    TempDir out;
    Built b;
    BuildContext ctx{catalogue, data.path(), out.path(), b.errors};
    buildMedia(ctx);
    if (auto set = readAllRecords<PictureSoundRecord>(out.path() + "/DemoPic.dat", nullptr))
        b.records = set->records;
    return b;
}

// Gives MALL two plumages, KILL one and NOCA none, so one source covers several pictures, a single
// picture and no picture.
const char* Plumages =
    "MALL AM head=darkgreen\n"
    "MALL AF body=tan\n"
    "KILL AA upper=brown\n";

TEST(DemoPic, NamesThePicturesOfEachPlumageInOrder) {
    TempDir data;
    data.write("media/plumage.txt", Plumages);
    const Built b = build(data);
    ASSERT_TRUE(b.errors.empty()) << b.errors.front();
    ASSERT_EQ(b.records.size(), 3u);

    // The expected names derive from the data record: record 1 gives the folder P0001, and its
    // plumages AM and AF give 001AM and 001AF, in the order of the source lines. A slot left unset
    // reads back as five blanks, not as an empty string.
    EXPECT_EQ(b.records[0].pictureCount, 2);
    EXPECT_EQ(b.records[0].pictureFolder, "P0001");
    EXPECT_EQ(b.records[0].picture1, "001AM");
    EXPECT_EQ(b.records[0].picture2, "001AF");
    EXPECT_EQ(b.records[0].picture3, "     ");

    // No description at all: no picture, so the program shows its placeholder.
    EXPECT_EQ(b.records[1].pictureCount, 0);
    EXPECT_EQ(b.records[1].pictureFolder, "     ");
    EXPECT_EQ(b.records[1].picture1, "     ");

    EXPECT_EQ(b.records[2].pictureCount, 1);
    EXPECT_EQ(b.records[2].picture1, "003AA");
    EXPECT_EQ(b.records[2].pictureFolder, "P0003");
}

// NOCA has no line in the plumage file, so its pictures come from its field-mark rows. The three
// rows give only two pictures, male and female; the row headed as another description of the
// female adds none.
TEST(DemoPic, SongbirdPicturesFollowTheFieldMarkRecords) {
    TempDir data;
    data.write("media/plumage.txt", Plumages);
    data.write("fieldmarks/Song.txt",
               "# Northern Cardinal: male; female; female (other description)\n"
               "NOCA | Upperpart Colours/Dominant=Red | Crest=Y\n"
               "NOCA | Upperpart Colours/Dominant=Brown | Crest=Y\n"
               "NOCA | Upperpart Colours/Dominant=Buff | Crest=Y\n");
    const Built b = build(data);
    ASSERT_TRUE(b.errors.empty()) << b.errors.front();
    EXPECT_EQ(b.records[1].pictureCount, 2);
    EXPECT_EQ(b.records[1].picture1, "002AM");
    EXPECT_EQ(b.records[1].picture2, "002AF");
}

// The rows stand in a different order from the catalogue, and KILL comes before MALL, because
// sounds are looked up by species code and not by position. NOCA has no row and keeps the blank
// entry.
TEST(DemoPic, SoundCodesComeFromTheSongTable) {
    TempDir data;
    data.write("media/plumage.txt", Plumages);
    data.write("media/songs.tsv",
               "# sketches\n"
               "code\tsound\tpattern\n"
               "KILL\tWKILL\tnotes\n"
               "MALL\tW0001\tnotes\n");
    const Built b = build(data);
    ASSERT_TRUE(b.errors.empty()) << b.errors.front();
    EXPECT_EQ(b.records[0].soundCode, "W0001");
    EXPECT_TRUE(b.records[0].hasRecording());
    EXPECT_EQ(b.records[1].soundCode, "     ");
    EXPECT_FALSE(b.records[1].hasRecording());
    EXPECT_EQ(b.records[2].soundCode, "WKILL");
}

TEST(DemoPic, WithoutASongTableNoSpeciesHasARecording) {
    TempDir data;
    data.write("media/plumage.txt", Plumages);
    const Built b = build(data);
    ASSERT_TRUE(b.errors.empty());
    for (const auto& r : b.records) EXPECT_FALSE(r.hasRecording());
}

// Each case breaks one rule and must give exactly one message, since a rejected row is skipped at
// its first failed check. KILL1 has five characters and fails only for its first letter; WKILLD
// starts correctly but has six. In the last two cases the first row is accepted and the second one
// clashes with it.
TEST(DemoPic, BadSongRowsAreReported) {
    struct Case {
        const char* name;
        const char* row;
        const char* message;
    };
    const Case cases[] = {
        {"unknown species", "XXXX\tWXXXX\tp", "unknown species code XXXX"},
        {"no W", "KILL\tKILL1\tp", "must be a base name"},
        {"too long", "KILL\tWKILLD\tp", "must be a base name"},
        {"lower-case w", "KILL\twkill\tp", "must be a base name"},
        {"second sound", "MALL\tW0001\tp\nMALL\tW0002\tp", "has a second sound"},
        {"shared sound", "MALL\tW0001\tp\nKILL\tW0001\tp", "names two species"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, as all cases share the same assertions.
        SCOPED_TRACE(c.name);
        TempDir data;
        data.write("media/plumage.txt", Plumages);
        data.write("media/songs.tsv", std::string("code\tsound\tpattern\n") + c.row + "\n");
        const Built b = build(data);
        ASSERT_EQ(b.errors.size(), 1u);
        EXPECT_NE(b.errors[0].find(c.message), std::string::npos) << b.errors[0];
    }
}

TEST(DemoPic, AMissingPlumageFileIsAnError) {
    TempDir data;
    const Built b = build(data);
    ASSERT_FALSE(b.errors.empty());
    // Picture problems are copied to the errors before the song table is read, so the missing file
    // is reported first.
    EXPECT_NE(b.errors[0].find("plumage.txt"), std::string::npos);
}

}  // namespace
}  // namespace featherly::datac
