// The regional status compiler: entry syntax, region groups, clauses, the rule that derives
// the three large areas, and the errors a birder editing the sources would meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "core/bytes.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "datac/status_checks.h"
#include "datac/status_source.h"

namespace featherly::datac {
namespace {

namespace fs = std::filesystem;

// The first three fields of a record hold the large areas, so a region's place in the file is its
// index plus FirstRegionField. AK has index 0 and lands in field 3; ON has index 7 and lands in
// field 10.
int field(std::string_view code) { return FirstRegionField + regionIndex(code); }

// Parses text that a test takes to be valid. A failed parse is recorded without stopping the test,
// since gtest's ASSERT macros cannot be used in a function that returns a value; the caller then
// goes on with whatever the parser left in the list.
StatusEntries entries(std::string_view text) {
    StatusEntries out;
    std::string problem;
    EXPECT_TRUE(parseEntries(text, out, problem)) << text << ": " << problem;
    return out;
}

// A three-species catalogue in a temporary data directory.
class StatusFixture : public ::testing::Test {
protected:
    // The directory name carries the running test's own name, so tests of this fixture that run
    // side by side in separate processes do not write into each other's sources.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("featherly-status-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same name can come up again in a later run. Clearing it first removes what a run
        // that ended before TearDown left behind, which would otherwise be compiled along with the
        // new sources.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const char* codes[] = {"AAAA", "BBBB", "CCCC"};
        // Record number, sequence and species number all start out equal, so the taxonomic order
        // and the record order agree until a test changes them.
        for (int i = 0; i < 3; ++i) {
            Species s;
            s.dataRecord = i + 1;
            s.sequence = i + 1;
            s.speciesNumber = i + 1;
            s.code = codes[i];
            s.englishName = std::string("Bird ") + codes[i];
            catalogue.species.push_back(s);
            // The code maps to the one-based record number, while the species itself sits at index
            // i of the vector.
            catalogue.byCode[s.code] = i + 1;
        }
        // EASTCOAST leaves out DC, so a test can give DC a status of its own. NORTH uses a group
        // defined above it and takes one region away: twelve Canadian regions plus AK, less BC,
        // leave twelve.
        write("regions.txt",
              "# groups\n"
              "CAN = YT NT BC AB SK MB ON QC NL NB PE NS\n"
              "EASTCOAST = ME NH MA RI CT NY NJ DE MD VA NC SC GA FL\n"
              "NORTH = CAN AK -BC\n");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces the file if it exists, which lets one test compile several versions of the same
    // source. Parent directories are made on the way for names such as lists/park.txt. The stream
    // is a temporary, so it is flushed and closed before the compiler reads the file.
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // Empties the errors of the previous run first, so a test that compiles twice cannot pass on a
    // message left from the first time. It asks for no warnings; tests that want them call
    // compileStatusSources themselves.
    std::optional<std::vector<RegionStatusRecord>> compile() {
        errors.clear();
        return compileStatusSources(catalogue, dir.string(), errors);
    }
    // Looks for the text anywhere in a message, so a test can state just the part of the wording
    // it cares about.
    bool anyErrorContains(const std::string& text) const {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
    std::string allErrors() const {
        std::string s;
        for (const auto& e : errors) s += e + "\n";
        return s;
    }

    fs::path dir;
    Catalogue catalogue;
    // Filled by the compiler calls and emptied by compile(). A test that calls the compiler
    // directly a second time has to clear it on its own.
    std::vector<std::string> errors;
};

TEST(StatusEntry, AcceptsOnlyTheDefinedLetters) {
    struct Case {
        const char* token;
        bool valid;
        StatusEntry entry;
    };
    // A token is an abundance letter, a status letter and, if wanted, L or I. Case matters: fS
    // fails while Xp and Cw pass. RR passes because R is both an abundance and a status. The dash
    // is the compiler's own filler for a missing qualifier, so FS- is refused in a source although
    // FS is stored that way.
    const Case cases[] = {
        {"FS", true, {'F', 'S', '-'}},
        {"USL", true, {'U', 'S', 'L'}},
        {"RVI", true, {'R', 'V', 'I'}},
        {"Xp", true, {'X', 'p', '-'}},
        {"Cw", true, {'C', 'w', '-'}},
        {"RR", true, {'R', 'R', '-'}},
        {"QS", false, {}},
        {"FZ", false, {}},
        {"fS", false, {}},
        {"FSX", false, {}},
        {"FS-", false, {}},
        {"F", false, {}},
        {"FSLI", false, {}},
        {"SF", false, {}},
    };
    for (const Case& c : cases) {
        StatusEntry e;
        EXPECT_EQ(parseEntry(c.token, e), c.valid) << c.token;
        // The content of the entry is compared only for accepted tokens; nothing is asked of it
        // after a refusal.
        if (c.valid) {
            EXPECT_EQ(e, c.entry) << c.token;
        }
    }
}

TEST(StatusEntry, ListsOfEntriesAreOneToThreeWithoutARepeatedStatus) {
    StatusEntries out;
    std::string problem;
    // Spaces before, between and after the entries carry no meaning.
    EXPECT_TRUE(parseEntries("  FS   UW  RT ", out, problem));
    EXPECT_EQ(out.size(), 3u);
    EXPECT_FALSE(parseEntries("FS UW RT XV", out, problem));
    EXPECT_NE(problem.find("more than three"), std::string::npos) << problem;
    // An empty list is a fault in a source. A region stays blank by not being named in a clause,
    // not by being given nothing.
    EXPECT_FALSE(parseEntries("", out, problem));
    // FS and US differ in abundance but share the status S. The repeat is judged by the status
    // letter alone, so these two count as the same status given twice.
    EXPECT_FALSE(parseEntries("FS US", out, problem));
    EXPECT_NE(problem.find("twice"), std::string::npos) << problem;
    EXPECT_FALSE(parseEntries("FS QQ", out, problem));
    EXPECT_NE(problem.find("QQ"), std::string::npos) << problem;
}

TEST(StatusEntry, EveryEncodedStringTrimsToAWholeNumberOfEntries) {
    // Without the filler an entry with no qualifier at the end would trim to 2, 5 or 8
    // characters, which the status lines read as "does not occur".
    EXPECT_EQ(encodeStatus(entries("FS")), "FS-      ");
    // Each entry takes three characters and the field is padded with spaces to nine: FSL fills its
    // three, UW becomes UW- and three spaces follow.
    EXPECT_EQ(encodeStatus(entries("FSL UW")), "FSLUW-   ");
    EXPECT_EQ(encodeStatus(entries("CP UWI RT")), "CP-UWIRT-");
    // No entries give nine spaces, which is how a region without the species is stored.
    EXPECT_EQ(encodeStatus({}), "         ");
    // These cover one, two and three entries with and without a qualifier. FS trims to 3
    // characters, FS UW to 6 and the last two to 9; a missing filler would leave a remainder.
    for (const char* t : {"FS", "FS UW", "FS UW RT", "FSL UWI RTL"})
        EXPECT_EQ(trimmed(encodeStatus(entries(t))).size() % 3, 0u) << t;
}

TEST(RegionGroupsTest, MembersNestAndRemoveLeftToRight) {
    RegionGroups g;
    std::vector<std::string> errors;
    // The definitions also show that a name may hold an underscore, that a group may use groups
    // defined above it, and that an indented comment line is skipped.
    ASSERT_TRUE(
        g.parse("A_B = ON QC\nBIG = A_B NY -QC\n  # note\nALLX = BIG -BIG FL\n", "r.txt", errors));
    std::string problem;
    const auto big = g.resolve("BIG", problem);
    ASSERT_TRUE(big);
    // A_B brings ON and QC, NY is added and -QC takes one away, which leaves ON and NY.
    EXPECT_EQ(big->count(), 2u);
    EXPECT_TRUE(big->test(static_cast<size_t>(regionIndex("ON"))));
    EXPECT_TRUE(big->test(static_cast<size_t>(regionIndex("NY"))));
    const auto allx = g.resolve("ALLX", problem);
    ASSERT_TRUE(allx);
    // BIG is added and removed again before FL is read, so FL alone remains.
    EXPECT_EQ(allx->count(), 1u);
    // A selection that ends up with no region is a failure rather than an empty set, so a clause
    // cannot silently apply to nothing.
    EXPECT_FALSE(g.resolve("BIG -ON -NY", problem));
    EXPECT_FALSE(g.resolve("ZZ", problem));
    EXPECT_NE(problem.find("ZZ"), std::string::npos);
}

TEST(RegionGroupsTest, ReportsEveryBadDefinitionWithItsLine) {
    RegionGroups g;
    std::vector<std::string> errors;
    // Four of the five lines are wrong, each in its own way: a region code used as a group name, a
    // group that is not defined, a name defined twice and a line without an equals sign. The
    // parser carries on after a bad line, so one run shows them all.
    EXPECT_FALSE(
        g.parse("GOOD = ON\nON = QC\nLATER = EARLY\nGOOD = NY\nnoequals\n", "r.txt", errors));
    ASSERT_EQ(errors.size(), 4u);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the file name and line number.
    EXPECT_EQ(errors[0].rfind("r.txt:2:", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("r.txt:3:", 0), 0u) << errors[1];
    EXPECT_NE(errors[1].find("EARLY"), std::string::npos);
    EXPECT_EQ(errors[2].rfind("r.txt:4:", 0), 0u) << errors[2];
    EXPECT_EQ(errors[3].rfind("r.txt:5:", 0), 0u) << errors[3];
}

TEST(Clauses, ALaterClauseReplacesTheWholeStringOfItsRegions) {
    RegionGroups g;
    std::vector<std::string> errors;
    ASSERT_TRUE(g.parse("EASTCOAST = ME NY NJ FL\n", "r.txt", errors));
    RegionStatuses r;
    std::string problem;
    // The first clause sets the four coast states and ON. The second replaces FL. The third
    // selects NY alone, since -NJ only takes NJ out of that clause's selection, so NJ keeps FP UW
    // from the first. The semicolon at the end does not open an empty clause.
    ASSERT_TRUE(parseClauses(" EASTCOAST ON: FP UW ; FL: CW ; NY -NJ: RS ;", g, r, problem))
        << problem;
    EXPECT_EQ(r[static_cast<size_t>(regionIndex("ME"))], entries("FP UW"));
    EXPECT_EQ(r[static_cast<size_t>(regionIndex("ON"))], entries("FP UW"));
    EXPECT_EQ(r[static_cast<size_t>(regionIndex("FL"))], entries("CW"));
    EXPECT_EQ(r[static_cast<size_t>(regionIndex("NY"))], entries("RS"));
    EXPECT_EQ(r[static_cast<size_t>(regionIndex("NJ"))], entries("FP UW"));
    // A region that no clause names keeps an empty list.
    EXPECT_TRUE(r[static_cast<size_t>(regionIndex("CA"))].empty());

    // Pairs a faulty text with a piece of the message it must cause, so that a refusal for the
    // wrong reason does not pass.
    struct Bad {
        const char* text;
        const char* says;
    };
    // The last text has a good first clause and an unknown region in the second; one bad clause
    // makes the whole text fail.
    const Bad bad[] = {{"ON FP", "regions:"},
                       {"XX: FP", "XX"},
                       {"ON: FP UW RT XV", "three"},
                       {"ON: FQ", "FQ"},
                       {"ON: ", "no status entry"},
                       {"ON -ON: FP", "no region"},
                       {"", "no clause"},
                       {"ON: FP; NOWHERE: UW", "NOWHERE"}};
    for (const Bad& b : bad) {
        RegionStatuses out;
        // Without this, the message of the previous case could satisfy the search below.
        problem.clear();
        EXPECT_FALSE(parseClauses(b.text, g, out, problem)) << b.text;
        EXPECT_NE(problem.find(b.says), std::string::npos) << b.text << " -> " << problem;
    }
}

// P stands for breeding and wintering at once, S for breeding, W and w for wintering. A clause
// that replaces a region's string is reported when one of these presences was there before and is
// gone after. Losing a transient or vagrant entry is not reported.
TEST(Clauses, ATakenAwayBreedingOrWinteringPresenceIsReportedUnlessMarked) {
    RegionGroups g;
    std::vector<std::string> errors;
    ASSERT_TRUE(g.parse("GULF = TX LA FL\nLOW48 = TX LA FL NY OH\n", "r.txt", errors));
    struct Case {
        const char* text;
        std::vector<std::string> overrides;  // each "REGION: clause N ... removes ENTRIES"
    };
    // In the first case UP means both presences. FT UW keeps the wintering but drops the breeding,
    // so UP is listed for each of the three Gulf regions, while NY and OH, which the second clause
    // does not touch, are not. In CP followed by FS it is the wintering that is lost.
    const Case cases[] = {
        // The slip behind Peregrine Falcon in Texas: a broad rule after the narrow one.
        {"LOW48: UP ; GULF: FT UW",
         {"TX: clause 2 \"GULF: FT UW\" removes UP", "LA: clause 2 \"GULF: FT UW\" removes UP",
          "FL: clause 2 \"GULF: FT UW\" removes UP"}},
        {"NY OH: FS ; OH: UT", {"OH: clause 2 \"OH: UT\" removes FS"}},
        {"NY: FS UWI ; NY: RS", {"NY: clause 2 \"NY: RS\" removes UWI"}},
        {"NY: Fw ; NY: XV", {"NY: clause 2 \"NY: XV\" removes Fw"}},
        {"NY: CP ; NY: FS", {"NY: clause 2 \"NY: FS\" removes CP"}},
        // What the later clause keeps, in any letter of the same kind, is no loss.
        {"NY: CP ; NY: FS UW", {}},
        {"NY: FS UW ; NY: UP", {}},
        {"NY: FS ; NY: RSL UT", {}},
        {"NY: UT RV ; NY: FS", {}},
        {"NY: FW ; NY: Uw", {}},
        // Marked as meant.
        {"LOW48: UP ; !GULF: FT UW", {}},
        {"LOW48: UP ; ! GULF: FT UW ; OH: RV", {"OH: clause 3 \"OH: RV\" removes UP"}},
    };
    for (const Case& c : cases) {
        RegionStatuses r;
        std::string problem;
        // A fresh list for each case, so the comparison sees the reports of one text and no
        // others.
        std::vector<std::string> overrides;
        // The list of overrides is an optional last argument; the calls further down leave it out.
        ASSERT_TRUE(parseClauses(c.text, g, r, problem, &overrides)) << c.text << ": " << problem;
        EXPECT_EQ(overrides, c.overrides) << c.text;
    }
    // The mark changes nothing in what the clause writes.
    RegionStatuses marked, plain;
    std::string problem;
    ASSERT_TRUE(parseClauses("LOW48: UP ; !GULF: FT UW", g, marked, problem));
    ASSERT_TRUE(parseClauses("LOW48: UP ; GULF: FT UW", g, plain, problem));
    EXPECT_EQ(marked, plain);
    // A mark with no clause behind it is an error, not an empty clause.
    EXPECT_FALSE(parseClauses("ON: FS ; !", g, marked, problem));
}

TEST(AreaRule, DerivesEachAreaFromItsParts) {
    // The parts are regions with their entries. The three texts are the trimmed strings expected
    // for North America, Canada and the lower 48 states, in the order of the first three fields.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> parts;  // region, entries
        const char* northAmerica;
        const char* canada;
        const char* lower48;
    };
    // In the second case S is found in three of four occupied regions and its best abundance is F,
    // so North America gets FS-. T is in two of four, which is not under half, and gets CT-. In
    // the third case S is in one of four and becomes FSL. Regions without any entry are left out
    // of these counts.
    const Case cases[] = {
        {"absent everywhere", {}, "", "", ""},
        {"highest abundance per status",
         {{"ON", "US"}, {"QC", "FS"}, {"NY", "RS UT"}, {"PA", "CT"}},
         "FS-CT-",
         "FS-",
         "RS-CT-"},
        {"status in under half the occupied parts is limited",
         {{"ON", "FS UT"}, {"NY", "UT"}, {"PA", "UT"}, {"OH", "UT"}},
         "FSLUT-",
         "FS-UT-",
         "UT-"},
        {"exactly half is not limited", {{"ON", "FS"}, {"NY", "UT"}}, "FS-UT-", "FS-", "UT-"},
        {"irregular only where every part is irregular",
         {{"MN", "UWI"}, {"WI", "RWI"}, {"MI", "FW"}, {"IA", "RWI XV"}},
         "FW-XVL",
         "",
         "FW-XVL"},
        {"all irregular", {{"MN", "UWI"}, {"WI", "RWI"}}, "UWI", "", "UWI"},
        {"fixed order keeps three",
         {{"AK", "FS"}, {"TX", "UW"}, {"FL", "RV"}, {"CA", "Xp"}, {"NV", "RT"}, {"OR", "FP"}},
         "FPLFSLUWL",
         "",
         "FPLUWLRTL"},
        {"Alaska counts for North America only", {{"AK", "CP"}}, "CP-", "", ""},
    };
    for (const Case& c : cases) {
        // Regions that the case does not name stay empty and so do not count as occupied.
        RegionStatuses r;
        for (auto [code, text] : c.parts) r[static_cast<size_t>(regionIndex(code))] = entries(text);
        const RegionStatusRecord rec = statusRecord(r);
        EXPECT_EQ(trimmed(rec.fields[0]), c.northAmerica) << c.name;
        EXPECT_EQ(trimmed(rec.fields[1]), c.canada) << c.name;
        EXPECT_EQ(trimmed(rec.fields[2]), c.lower48) << c.name;
    }
}

TEST_F(StatusFixture, WritesEachRegionInItsGeographicField) {
    // ON gets its own clause after CAN, so its string is replaced while the other eleven Canadian
    // regions keep FS. Text after the number sign is ignored.
    write("a.txt", "AAAA  CAN: FS ; ON: CS UT  # a comment\nBBBB EASTCOAST: UP ; DC: RV\n");
    // NORTH lacks BC by its definition and -AK takes AK out of this clause, so AK keeps FSL, BC
    // stays blank and NT gets Xw. The species carry on from a.txt into b.txt in one taxonomic
    // order.
    write("b.txt", "\n# second file\nCCCC AK: FSL ; NORTH -AK: Xw\n");
    // A file of another kind in the same directory must not be read as a status source; its text
    // would fail as an unknown species.
    write("README.md", "not a source\n");
    const auto records = compile();
    ASSERT_TRUE(records) << allErrors();
    ASSERT_EQ(records->size(), 3u);
    const auto& a = (*records)[0].fields;
    EXPECT_EQ(a[static_cast<size_t>(field("ON"))], "CS-UT-   ");
    // The plain numbers pin the layout of the file. The helper alone would follow a changed region
    // order without any test noticing.
    EXPECT_EQ(field("ON"), 10);
    EXPECT_EQ(a[static_cast<size_t>(field("NS"))], "FS-      ");
    EXPECT_EQ(a[static_cast<size_t>(field("NY"))], "         ");
    // S occurs in all twelve Canadian regions with C as its best abundance, giving CS-. T occurs
    // in ON alone, one of twelve, giving UTL.
    EXPECT_EQ(trimmed(a[1]), "CS-UTL");
    const auto& b = (*records)[1].fields;
    EXPECT_EQ(field("DC"), 59);
    EXPECT_EQ(field("FL"), 64);
    EXPECT_EQ(b[59], "RV-      ");
    EXPECT_EQ(b[64], "UP-      ");
    // None of this bird's regions is Canadian, so the area field is blank too.
    EXPECT_EQ(trimmed(b[1]), "");
    const auto& c = (*records)[2].fields;
    EXPECT_EQ(field("AK"), 3);
    EXPECT_EQ(c[3], "FSL      ");
    EXPECT_EQ(c[static_cast<size_t>(field("BC"))], "         ");
    EXPECT_EQ(c[static_cast<size_t>(field("NT"))], "Xw-      ");
}

TEST_F(StatusFixture, FailsWithFileAndLineOnEveryFault) {
    // Each bad line holds a different fault, and one compile must report all four. The line of
    // CCCC fails on its entries but still counts for the order, which is why BBBB after it is out
    // of place.
    write("a.txt",
          "AAAA CAN: FS\n"
          "ZZZZ CAN: FS\n"          // unknown species
          "CCCC ON: FS UW RT XV\n"  // too many entries
          "AAAA QC: FS\n"           // twice
          "BBBB ON: FS\n");         // out of order after CCCC
    ASSERT_FALSE(compile());
    // Messages name the file by its full path, so the expected texts are built from the same path.
    const std::string a = (dir / "a.txt").string();
    EXPECT_TRUE(anyErrorContains(a + ":2: unknown species code ZZZZ")) << allErrors();
    EXPECT_TRUE(anyErrorContains(a + ":3: CCCC: more than three")) << allErrors();
    EXPECT_TRUE(anyErrorContains(a + ":4: AAAA again (first at " + a + ":1)")) << allErrors();
    EXPECT_TRUE(anyErrorContains(a + ":5: BBBB out of taxonomic order")) << allErrors();

    // A second round, since these faults come from inside the clauses: a group that regions.txt
    // does not define and an entry whose status letter does not exist. The message gives the line,
    // the species and the offending word.
    write("a.txt", "AAAA CAN: FS\nBBBB ON: FS ; GULF: UW\nCCCC TX: Fq\n");
    ASSERT_FALSE(compile());
    EXPECT_TRUE(anyErrorContains(a + ":2: BBBB: unknown region code or group \"GULF\""))
        << allErrors();
    EXPECT_TRUE(anyErrorContains(a + ":3: CCCC: bad status entry \"Fq\"")) << allErrors();

    // Every species of the catalogue needs a line. Leaving one out is an error even when all the
    // lines present are correct.
    write("a.txt", "AAAA CAN: FS\nBBBB ON: FS\n");
    ASSERT_FALSE(compile());
    EXPECT_TRUE(anyErrorContains("no status line for CCCC (Bird CCCC)")) << allErrors();
}

// A species that took over the record of one that left the catalogue keeps its record
// number but stands at its taxonomic place in the sources.
TEST_F(StatusFixture, LinesFollowTheTaxonomicSequenceNotTheRecord) {
    // The sequences become 3, 2, 1, so the sources have to run CCCC, BBBB, AAAA. The record
    // numbers stay as they were.
    catalogue.species[0].sequence = 3;  // AAAA
    catalogue.species[2].sequence = 1;  // CCCC
    write("a.txt", "CCCC ON: FS\nBBBB ON: UW\nAAAA ON: RV\n");
    const auto records = compile();
    ASSERT_TRUE(records) << allErrors();
    const size_t on = static_cast<size_t>(field("ON"));
    // Records come out by record number: AAAA is written last in the source but still fills the
    // first record.
    EXPECT_EQ((*records)[0].fields[on], "RV-      ");
    EXPECT_EQ((*records)[2].fields[on], "FS-      ");

    write("a.txt", "AAAA ON: RV\nBBBB ON: UW\nCCCC ON: FS\n");
    EXPECT_FALSE(compile());
    EXPECT_TRUE(anyErrorContains("a.txt:2: BBBB out of taxonomic order")) << allErrors();
}

TEST_F(StatusFixture, OverridesAreWarnedWithFileAndLineButBuild) {
    // On the first line the coast states had nothing to lose, ON loses its breeding and is
    // reported, and NS is marked. On the second the replacement in FL is marked. On the third US
    // keeps the breeding half of CP in AK but not the wintering half.
    write("a.txt",
          "AAAA  CAN: FS ; EASTCOAST ON: UW ; !NS: RV\n"
          "BBBB  EASTCOAST: UP ; !FL: UW\n"
          "CCCC  NORTH: CP ; AK: US\n");
    std::vector<std::string> warnings;
    errors.clear();
    // Warnings are collected apart from errors, and a result is still returned when there are
    // some.
    const auto records = compileStatusSources(catalogue, dir.string(), errors, &warnings);
    ASSERT_TRUE(records) << allErrors();
    const std::string a = (dir / "a.txt").string();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].rfind(a + ":1: AAAA: ON: clause 2 \"EASTCOAST ON: UW\" removes FS", 0),
              0u)
        << warnings[0];
    EXPECT_EQ(warnings[1].rfind(a + ":3: CCCC: AK: clause 2 \"AK: US\" removes CP", 0), 0u)
        << warnings[1];
    // The reported clause has taken effect all the same: a warning never changes what is written.
    EXPECT_EQ((*records)[0].fields[static_cast<size_t>(field("ON"))], "UW-      ");
    EXPECT_EQ((*records)[0].fields[static_cast<size_t>(field("NS"))], "RV-      ");
}

// Every region of the fixture's little map: Vermont between four, the coast states around it.
Neighbours fixtureNeighbours() {
    // The braces clear every set, so regions that are not joined below have no neighbours.
    Neighbours n{};
    // Sets the link in both directions, because a region's neighbours are looked up from its own
    // row alone.
    auto join = [&](std::string_view a, std::string_view b) {
        n[static_cast<size_t>(regionIndex(a))].set(static_cast<size_t>(regionIndex(b)));
        n[static_cast<size_t>(regionIndex(b))].set(static_cast<size_t>(regionIndex(a)));
    };
    for (const char* other : {"NY", "MA", "NH", "QC"}) join("VT", other);
    join("DC", "MD");
    join("DC", "VA");
    return n;
}

TEST_F(StatusFixture, ChecksReportBlanketsAndHolesWithFileAndLineUnlessMarked) {
    // Replaces the fixture's groups, as the blanket needs one that spans the whole map: AK, twelve
    // Canadian regions and 49 for the lower states with DC make 62.
    write("regions.txt",
          "CAN = YT NT BC AB SK MB ON QC NL NB PE NS\n"
          "L48 = WA OR CA NV ID MT WY UT CO AZ NM ND SD NE KS OK TX MN IA MO AR LA WI MI IL IN OH "
          "WV KY TN MS AL ME NH VT MA RI CT NY PA NJ DE MD DC VA NC SC GA FL\n"
          "ALL = AK CAN L48\n"
          "COASTAL = MD VA\n");
    // The first clause reaches 62 regions and AK is then replaced, which leaves 61. BBBB is in all
    // four neighbours of VT but not in VT itself. CCCC is in VT through UW, so only the breeding
    // is missing there.
    write("a.txt",
          "AAAA  ALL: CS ; AK: FS\n"            // abundant in 61 regions; the clause in 61
          "BBBB  NY MA NH QC: FS ; DC: US\n"    // Vermont lacks it; DC has too few neighbours
          "CCCC  NY MA NH QC: FP ; VT: UW\n");  // Vermont has it, but without breeding
    const std::string a = (dir / "a.txt").string();
    const Neighbours neighbours = fixtureNeighbours();
    std::vector<std::string> warnings;
    // Compiles with warnings and neighbours switched on and clears both lists first, so each stage
    // of the test sees its own findings. It returns true even when there are warnings, since only
    // errors withhold the result.
    auto run = [&] {
        warnings.clear();
        errors.clear();
        return compileStatusSources(catalogue, dir.string(), errors, &warnings, &neighbours)
            .has_value();
    };
    auto warned = [&](const std::string& text) {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& w) { return w.find(text) != std::string::npos; });
    };
    // Joins warnings and errors for the failure messages, because a missing warning is often
    // explained by an unexpected error.
    auto all = [&] {
        std::string s;
        for (const auto& w : warnings) s += w + "\n";
        return s + allErrors();
    };
    ASSERT_TRUE(run()) << all();
    EXPECT_TRUE(warned(a + ":1: AAAA: abundant in 61 regions (more than 40)")) << all();
    EXPECT_TRUE(warned(a + ":1: AAAA: clause \"ALL: CS\" gives its status to 61 regions")) << all();
    // The warning spells out the line to put into meant.txt if the finding is intended.
    EXPECT_TRUE(warned("as \"AAAA broad ALL\" if it is meant")) << all();
    // The quoted text in brackets is the status VT has now, which is empty here and UW in the next
    // case.
    EXPECT_TRUE(warned(a + ":2: BBBB: it does not occur regularly in VT (\"\") but occurs"))
        << all();
    EXPECT_TRUE(warned(a + ":3: CCCC: it does not breed in VT (\"UW\") but breeds")) << all();
    EXPECT_TRUE(warned("in every neighbour (QC NH MA NY)")) << all();
    // VT does have CCCC, so it gets the breeding finding and not a second one for presence.
    EXPECT_FALSE(warned("CCCC hole VT present")) << all();
    EXPECT_FALSE(warned(": BBBB: it does not occur regularly in DC")) << all();
    // Two for AAAA, one each for BBBB and CCCC. The count catches findings that the searches above
    // do not name.
    EXPECT_EQ(warnings.size(), 4u) << all();

    // A bird of the coast alone is not missed inland; a rare neighbour does not count.
    write("regions.txt",
          "CAN = YT NT BC AB SK MB ON QC NL NB PE NS\n"
          "COASTAL = NY MA NH QC MD VA\n");
    // AAAA is in every neighbour of VT, but all its regions belong to COASTAL, so nothing is
    // reported. CCCC also occurs in ON, outside that group, and a vagrant entry such as XV does
    // not fill the hole.
    write("a.txt",
          "AAAA  NY MA NH QC MD VA: CS\n"
          "BBBB  NY MA NH: FS ; QC: RS\n"
          "CCCC  NY MA NH QC: FS ; VT: XV ; ON: FS\n");
    ASSERT_TRUE(run()) << all();
    EXPECT_EQ(warnings.size(), 1u) << all();
    EXPECT_TRUE(warned(": CCCC: it does not occur regularly in VT (\"XV\")")) << all();

    // Marked findings are quiet; a mark that finds nothing is reported; a bad mark fails.
    write("regions.txt",
          "CAN = YT NT BC AB SK MB ON QC NL NB PE NS\n"
          "L48 = WA OR CA NV ID MT WY UT CO AZ NM ND SD NE KS OK TX MN IA MO AR LA WI MI IL IN OH "
          "WV KY TN MS AL ME NH VT MA RI CT NY PA NJ DE MD DC VA NC SC GA FL\n"
          "ALL = AK CAN L48\n"
          "COASTAL = MD VA\n");
    write("a.txt",
          "AAAA  ALL: CS ; AK: FS\n"
          "BBBB  NY MA NH QC: FS ; DC: US\n"
          "CCCC  NY MA NH QC: FP ; VT: UW\n");
    // The first four marks answer the four findings of the first stage, one each. The fifth has
    // nothing to silence, because VT already has CCCC in winter through UW.
    write("meant.txt",
          "AAAA abundant   # why\n"
          "AAAA broad ALL\n"
          "BBBB hole VT present\n"
          "CCCC hole VT breeding\n"
          "CCCC hole VT wintering\n");
    ASSERT_TRUE(run()) << all();
    const std::string m = (dir / "meant.txt").string();
    // A mark without a finding is a warning, so the run above still succeeds.
    ASSERT_EQ(warnings.size(), 1u) << all();
    EXPECT_TRUE(warned(m + ":5: \"CCCC hole VT wintering\" marks nothing")) << all();

    // The status source is unchanged from the stage before, so the failure can come only from the
    // marks. The fourth line is valid, which makes the fifth the repeat.
    write("meant.txt",
          "ZZZZ abundant\nAAAA wide ALL\nBBBB hole XX present\nAAAA abundant\nAAAA abundant\n");
    EXPECT_FALSE(run());
    EXPECT_TRUE(anyErrorContains(m + ":1: unknown species code ZZZZ")) << all();
    EXPECT_TRUE(anyErrorContains(m + ":2: unknown check \"wide\"")) << all();
    EXPECT_TRUE(anyErrorContains(m + ":3: \"hole\" needs a region code")) << all();
    // The space before the closing quote belongs to the message and has to be matched.
    EXPECT_TRUE(anyErrorContains(m + ":5: \"AAAA abundant \" is marked twice")) << all();
}

// The shipped map's neighbours, as the data build reads them.
std::optional<Neighbours> shippedNeighbours() {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    // The variable may be unset or empty, and both are reported the same way. The failure is
    // recorded and an empty result returned, so the caller's own assertion ends the test.
    if (!dir || !*dir) {
        ADD_FAILURE() << "FEATHERLY_PROGRAM_DIR is not set";
        return std::nullopt;
    }
    FileError error;
    auto n = statusNeighbours(dataPath(dir, "regions.map"), &error);
    if (!n) ADD_FAILURE() << error.message();
    return n;
}

// The shipped sources: every override of a breeding or wintering presence, every blanket
// and every hole among neighbours is either mended or marked as meant, so a new one stands
// out in the build.
TEST(ShippedSources, HaveNoUnmarkedWarning) {
    // This test compiles the text sources again instead of reading the built file, because the
    // warnings exist only while compiling.
    Catalogue catalogue;
    std::vector<std::string> errors, warnings;
    // FEATHERLY_SOURCE_DIR is a string literal given by the build; it joins with the literal after
    // it into one path.
    ASSERT_TRUE(loadCatalogue(FEATHERLY_SOURCE_DIR "/data", catalogue, errors));
    const auto neighbours = shippedNeighbours();
    ASSERT_TRUE(neighbours);
    ASSERT_TRUE(compileStatusSources(catalogue, FEATHERLY_SOURCE_DIR "/data/status", errors,
                                     &warnings, &*neighbours));
    // Collects every warning into the failure message, so one run shows all that has to be mended
    // or marked.
    std::string all;
    for (const auto& w : warnings) all += w + "\n";
    EXPECT_TRUE(warnings.empty()) << all;
}

TEST_F(StatusFixture, ABadGroupFileFailsTheBuild) {
    write("regions.txt", "CAN = YT NT XX\n");
    // The species lines are valid on purpose; the group file is the one thing wrong.
    write("a.txt", "AAAA ON: FS\nBBBB ON: FS\nCCCC ON: FS\n");
    ASSERT_FALSE(compile());
    EXPECT_TRUE(anyErrorContains("regions.txt:1: unknown region code or group \"XX\""))
        << allErrors();
}

TEST_F(StatusFixture, CustomListsLeaveUnlistedSpeciesBlank) {
    // A list may name its species in any order and leave some out, unlike the regional sources.
    // The results still stand in record order, so BBBB gets a blank in the second place.
    write("lists/park.txt", "# a park\nCCCC  FS UTI\nAAAA CP\n");
    const auto list = compileListSource(catalogue, (dir / "lists/park.txt").string(), errors);
    ASSERT_TRUE(list) << allErrors();
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].status, "CP-      ");
    EXPECT_EQ((*list)[1].status, "         ");
    EXPECT_EQ((*list)[2].status, "FS-UTI   ");

    // The first line is good and each of the next four has one fault. The last uses four different
    // statuses, so it fails for their number and not for a repeat.
    write("lists/bad.txt", "AAAA CP\nAAAA FS\nQQQQ FS\nBBBB\nCCCC FS FW FT FV\n");
    // compileListSource is called directly here, so the list must be emptied by hand before the
    // errors are counted.
    errors.clear();
    EXPECT_FALSE(compileListSource(catalogue, (dir / "lists/bad.txt").string(), errors));
    EXPECT_EQ(errors.size(), 4u) << allErrors();
    EXPECT_TRUE(anyErrorContains("bad.txt:2: AAAA again")) << allErrors();
    EXPECT_TRUE(anyErrorContains("bad.txt:3: unknown species code QQQQ")) << allErrors();
    EXPECT_TRUE(anyErrorContains("bad.txt:4: BBBB: no status entry")) << allErrors();
    EXPECT_TRUE(anyErrorContains("bad.txt:5: CCCC: more than three")) << allErrors();
}

// ---- The shipped data set ---------------------------------------------------------------

constexpr std::string_view AreaOrder = "PSWTpswRV";
constexpr std::string_view AbundanceOrder = "XRUFC";  // least to most

// Turns an unset variable into an empty string, since a std::string must not be built from a null
// pointer. The fixture's SetUp refuses the empty value before any test body runs.
std::string programDir() {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    return dir ? dir : "";
}

// Loaded on first use and kept for the whole run, so all tests share one copy and the references
// they take stay valid. Load errors are recorded once, in the test that happens to call first.
const Catalogue& shippedCatalogue() {
    static Catalogue catalogue = [] {
        Catalogue c;
        std::vector<std::string> errors;
        loadCatalogue(FEATHERLY_SOURCE_DIR "/data", c, errors);
        for (const auto& e : errors) ADD_FAILURE() << e;
        return c;
    }();
    return catalogue;
}

// Read once, like the catalogue. A failed read leaves an empty list, which makes the size check in
// SetUp stop every later test as well, although the read error itself is reported only the first
// time.
const std::vector<RegionStatusRecord>& shippedStatus() {
    static std::vector<RegionStatusRecord> records = [] {
        FileError error;
        auto set =
            readAllRecords<RegionStatusRecord>(dataPath(programDir(), files::RegionStatus), &error);
        if (!set) ADD_FAILURE() << error.message();
        return set ? set->records : std::vector<RegionStatusRecord>{};
    }();
    return records;
}

// The entries of a stored 9-character string, each as its three characters.
std::vector<std::string> storedEntries(const std::string& field) {
    std::vector<std::string> out;
    const std::string t = trimmed(field);
    // Steps through whole groups of three, so a shorter rest at the end is dropped rather than
    // read past. FS-UWIRT- gives FS-, UWI and RT-; a blank field gives no entries.
    for (size_t i = 0; i + 3 <= t.size(); i += 3) out.push_back(t.substr(i, 3));
    return out;
}

// Gives the stored string of a species in a region. An unknown code yields an empty string, which
// looks just like a species that is absent, so tests that name a code first assert that the
// catalogue has it.
const std::string& statusOf(const std::string& code, std::string_view region) {
    static const std::string none;
    const Species* s = shippedCatalogue().find(code);
    if (!s || shippedStatus().size() < static_cast<size_t>(s->dataRecord)) return none;
    // Record numbers start at one, the list at zero.
    return shippedStatus()[static_cast<size_t>(s->dataRecord - 1)]
        .fields[static_cast<size_t>(field(region))];
}

class ShippedStatus : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running. The equal sizes matter because the
    // tests below use one index n for both a species and its record.
    void SetUp() override {
        ASSERT_FALSE(programDir().empty()) << "FEATHERLY_PROGRAM_DIR is not set";
        ASSERT_EQ(shippedStatus().size(), static_cast<size_t>(SpeciesCount));
        ASSERT_EQ(shippedCatalogue().species.size(), static_cast<size_t>(SpeciesCount));
    }
};

TEST_F(ShippedStatus, FileHoldsOneWholeRecordPerSpecies) {
    FileError error;
    // Compares the raw length of the file, so bytes left over after the last whole record would
    // show.
    const auto bytes = readWholeFile(dataPath(programDir(), files::RegionStatus), &error);
    ASSERT_TRUE(bytes) << error.message();
    EXPECT_EQ(bytes->size(), static_cast<size_t>(SpeciesCount) * RegionStatusRecord::Size);
}

TEST_F(ShippedStatus, EveryStringIsWholeEntriesOfKnownLetters) {
    for (size_t n = 0; n < shippedStatus().size(); ++n) {
        const auto& code = shippedCatalogue().species[n].code;
        // Starts at field 0, so the derived areas have to meet the same rules as the regions.
        for (size_t k = 0; k < RegionStatusRecord::FieldCount; ++k) {
            const std::string& f = shippedStatus()[n].fields[k];
            const std::string t = trimmed(f);
            // Lengths such as 2 or 5 would mean an entry without its filler; such a rest would go
            // unseen below, because storedEntries drops it.
            ASSERT_TRUE(t.size() == 0 || t.size() == 3 || t.size() == 6 || t.size() == 9)
                << code << " field " << k << " \"" << f << "\"";
            EXPECT_EQ(f.substr(0, t.size()), t) << code << " field " << k << " is not left-aligned";
            // Holds the status letters met in this field. Inserting one a second time fails, so a
            // status may occur once per field whatever its abundance.
            std::set<char> statuses;
            for (const auto& e : storedEntries(f)) {
                EXPECT_NE(std::string_view("CFURX").find(e[0]), std::string_view::npos)
                    << code << " field " << k << " " << e;
                EXPECT_NE(std::string_view("PpSsWwTVR").find(e[1]), std::string_view::npos)
                    << code << " field " << k << " " << e;
                EXPECT_NE(std::string_view("LI-").find(e[2]), std::string_view::npos)
                    << code << " field " << k << " " << e;
                EXPECT_TRUE(statuses.insert(e[1]).second) << code << " field " << k << " " << f;
            }
        }
    }
}

TEST_F(ShippedStatus, EverySpeciesOccursInNorthAmericaAndInSomeRegion) {
    for (size_t n = 0; n < shippedStatus().size(); ++n) {
        const auto& rec = shippedStatus()[n];
        EXPECT_FALSE(trimmed(rec.fields[0]).empty()) << shippedCatalogue().species[n].code;
        // Looks through the region fields on their own, so a filled area field cannot stand in for
        // a missing region.
        bool somewhere = false;
        for (int k = FirstRegionField; k < FirstRegionField + RegionCount; ++k)
            somewhere |= !trimmed(rec.fields[static_cast<size_t>(k)]).empty();
        EXPECT_TRUE(somewhere) << shippedCatalogue().species[n].code;
    }
}

// Checks the stored areas against their parts entry by entry, without the compiler's code.
TEST_F(ShippedStatus, TheLargeAreasAgreeWithTheirParts) {
    struct Area {
        size_t field;
        int firstPart, lastPart;  // field numbers
    };
    // North America takes every region field. Canada takes the twelve from 4 to 15, and the lower
    // states with DC take 16 to 64. AK, in field 3, is a part of the first alone.
    const Area areas[] = {{0, 3, 64}, {1, 4, 15}, {2, 16, 64}};
    for (size_t n = 0; n < shippedStatus().size(); ++n) {
        const auto& rec = shippedStatus()[n];
        const auto& code = shippedCatalogue().species[n].code;
        for (const Area& a : areas) {
            // All three maps are keyed by the status letter and begin at zero for a letter not met
            // before. The best abundance is kept as a position in AbundanceOrder, where X is 0 and
            // C is 4, so the larger number is the more abundant.
            std::map<char, int> count;
            std::map<char, size_t> best;
            std::map<char, int> irregular;
            int occupied = 0;
            for (int k = a.firstPart; k <= a.lastPart; ++k) {
                const auto entries = storedEntries(rec.fields[static_cast<size_t>(k)]);
                // Counts regions with any entry at all. This is the figure each status is measured
                // against below.
                if (!entries.empty()) ++occupied;
                for (const auto& e : entries) {
                    ++count[e[1]];
                    best[e[1]] = std::max(best[e[1]], AbundanceOrder.find(e[0]));
                    if (e[2] == 'I') ++irregular[e[1]];
                }
            }
            std::string expected;
            // Builds the string in the fixed order of the statuses, not by abundance or by how
            // many regions have them.
            for (char status : AreaOrder) {
                // Nine characters are three entries; later statuses in the order are dropped.
                if (!count.count(status) || expected.size() == 9) continue;
                expected += AbundanceOrder[best[status]];
                expected += status;
                // Doubling the count avoids a fraction: one of two regions gives 2 < 2 and is not
                // limited, one of three gives 2 < 3 and is. The limit is tested first, so a status
                // that is both scarce and irregular in all its regions gets L.
                expected += 2 * count[status] < occupied         ? 'L'
                            : irregular[status] == count[status] ? 'I'
                                                                 : '-';
            }
            EXPECT_EQ(trimmed(rec.fields[a.field]), expected) << code << " area field " << a.field;
        }
    }
}

TEST_F(ShippedStatus, RarityAgreesWithTheChecklist) {
    for (size_t n = 0; n < shippedStatus().size(); ++n) {
        const Species& s = shippedCatalogue().species[n];
        // One fitting entry in any region makes a species regular, and one entry above rare
        // anywhere ends onlyRare. A species without entries would stay not regular and only rare.
        bool regular = false, onlyRare = true;
        for (int k = FirstRegionField; k < FirstRegionField + RegionCount; ++k) {
            for (const auto& e : storedEntries(shippedStatus()[n].fields[static_cast<size_t>(k)])) {
                // Vagrant and very rare entries never count. For rarity 1 a rare entry does not
                // count either, so RS- is enough for a species of code 2 but not for one of code
                // 1.
                if (e[1] != 'V' && e[0] != 'X' && (s.rarity >= 2 || e[0] != 'R')) regular = true;
                if (e[0] != 'R' && e[0] != 'X') onlyRare = false;
            }
        }
        // A regular species is somewhere more than a stray (for code 1: more than rare).
        if (s.rarity <= 2) {
            EXPECT_TRUE(regular) << s.code << " " << s.englishName;
        }
        // A rare or casual one is nowhere more than rare.
        if (s.rarity >= 3) {
            EXPECT_TRUE(onlyRare) << s.code << " " << s.englishName;
        }
    }
}

// Stray: at most very rare entries and vagrant records. Breeds: a breeding entry of any
// abundance, very rare included; NoBreeding: none at all. RareInWinter: present in winter,
// but only rarely. Present: any entry that is neither very rare nor a vagrant record.
// RareBreeder: breeds, but only rarely. NeverAbundant: no entry says abundant.
// UncommonOrMore: an entry uncommon, common or abundant.
enum class Fact {
    RareBreeder,
    NeverAbundant,
    UncommonOrMore,
    // Asks for the status P itself. Breeding and wintering entries side by side do not satisfy it.
    Permanent,
    // Asks for S; a permanent resident does not pass, unlike with Breeds.
    SummerBreeder,
    // Asks for W or w. A P entry does not pass, although RareInWinter does treat P as wintering.
    Winters,
    Transient,
    // No entry of any kind, so even a very rare vagrant record breaks it.
    Absent,
    Stray,
    Breeds,
    NoBreeding,
    RareInWinter,
    Present
};

// True when the region's string holds an entry, not very rare, with a status of the fact.
bool holds(const std::string& field, Fact fact) {
    const auto entries = storedEntries(field);
    if (fact == Fact::Absent) return entries.empty();
    // An empty string passes as well, so a bird that is not listed at all also counts as a stray.
    // The answer is the exact opposite of Present.
    if (fact == Fact::Stray) {
        for (const auto& e : entries)
            if (e[0] != 'X' && e[1] != 'V') return false;
        return true;
    }
    auto any = [&](auto test) { return std::any_of(entries.begin(), entries.end(), test); };
    // Only the capital letters P and S count as breeding here; p and s do not.
    const auto breeding = [](const std::string& e) { return e[1] == 'P' || e[1] == 'S'; };
    const auto wintering = [](const std::string& e) {
        return e[1] == 'P' || e[1] == 'W' || e[1] == 'w';
    };
    const auto rare = [](const std::string& e) { return e[0] == 'R' || e[0] == 'X'; };
    // Needs a breeding entry and none of them above rare. RS-CW- passes, since the common entry is
    // for winter; FS- does not.
    if (fact == Fact::RareBreeder)
        return any(breeding) && !any([&](const std::string& e) { return breeding(e) && !rare(e); });
    // Also true for an empty string, as is NoBreeding.
    if (fact == Fact::NeverAbundant) return !any([](const std::string& e) { return e[0] == 'C'; });
    // Takes any entry above rare, whatever its status.
    if (fact == Fact::UncommonOrMore) return any([&](const std::string& e) { return !rare(e); });
    if (fact == Fact::Breeds) return any(breeding);
    if (fact == Fact::NoBreeding) return !any(breeding);
    if (fact == Fact::RareInWinter)
        return any(wintering) && !any([&](const std::string& e) {
                   return wintering(e) && e[0] != 'R' && e[0] != 'X';
               });
    if (fact == Fact::Present)
        return any([](const std::string& e) { return e[0] != 'X' && e[1] != 'V'; });
    // Only the four facts tied to a status letter get this far. A new fact without a branch of its
    // own above would be treated as Transient.
    const std::string_view letters = fact == Fact::Permanent       ? "P"
                                     : fact == Fact::SummerBreeder ? "S"
                                     : fact == Fact::Winters       ? "Ww"
                                                                   : "T";
    for (const auto& e : entries)
        if (e[0] != 'X' && letters.find(e[1]) != std::string_view::npos) return true;
    return false;
}

// Each row is a single claim about one region of the built file. A species may have several rows
// for the same region, as LTDU in MN does, and its string must then satisfy all of them.
TEST_F(ShippedStatus, AgreesWithWhatEveryBirderKnows) {
    struct Case {
        const char* code;
        const char* region;
        Fact fact;
    };
    const Case cases[] = {
        {"NOCA", "OH", Fact::Permanent},
        {"NOCA", "BC", Fact::Absent},
        {"SNBU", "MN", Fact::Winters},
        {"SNBU", "YT", Fact::SummerBreeder},
        {"SNBU", "NT", Fact::SummerBreeder},
        {"RTHU", "QC", Fact::SummerBreeder},
        {"RTHU", "CA", Fact::Absent},
        {"ANHU", "CA", Fact::Permanent},
        {"BCCH", "FL", Fact::Absent},
        {"BCCH", "ON", Fact::Permanent},
        {"BCCH", "AK", Fact::Permanent},
        {"CACH", "MN", Fact::Absent},
        {"CACH", "GA", Fact::Permanent},
        {"BLJA", "ON", Fact::Permanent},
        {"STJA", "CO", Fact::Permanent},
        {"STJA", "OH", Fact::Absent},
        {"CAQU", "CA", Fact::Permanent},
        {"CAQU", "NY", Fact::Absent},
        {"GAQU", "AZ", Fact::Permanent},
        {"FLSJ", "FL", Fact::Permanent},
        {"FLSJ", "GA", Fact::Absent},
        {"CACW", "AZ", Fact::Permanent},
        {"GRRO", "NM", Fact::Permanent},
        {"AMRO", "OH", Fact::Permanent},
        {"COLO", "MN", Fact::SummerBreeder},
        {"COLO", "FL", Fact::Winters},
        {"BAEA", "AK", Fact::Permanent},
        {"WOTH", "PA", Fact::SummerBreeder},
        {"WOTH", "CA", Fact::Stray},
        {"BLPW", "QC", Fact::SummerBreeder},
        {"BLPW", "NJ", Fact::Transient},
        {"KIWA", "MI", Fact::SummerBreeder},
        {"GCWA", "TX", Fact::SummerBreeder},
        {"GCWA", "CA", Fact::Absent},
        {"HASP", "NT", Fact::SummerBreeder},
        {"HASP", "KS", Fact::Winters},
        {"ATPU", "NL", Fact::SummerBreeder},
        {"TUPU", "AK", Fact::SummerBreeder},
        {"EMGO", "FL", Fact::Absent},
        {"WHCR", "TX", Fact::Winters},
        {"BRPE", "FL", Fact::Permanent},
        {"BOCH", "QC", Fact::Permanent},
        {"BOCH", "TX", Fact::Absent},
        {"RCKI", "TX", Fact::Winters},
        {"WTSP", "NC", Fact::Winters},
        {"SCTA", "VA", Fact::SummerBreeder},
        {"SACR", "NE", Fact::Transient},
        {"SNGO", "CA", Fact::Winters},
        {"ROGO", "NT", Fact::SummerBreeder},
        {"SPGR", "ON", Fact::Permanent},
        {"CAJA", "NB", Fact::Permanent},
        {"LIMP", "FL", Fact::Permanent},
        {"CANW", "AZ", Fact::Permanent},
        {"TRES", "FL", Fact::Winters},
        {"YRWA", "GA", Fact::Winters},
        {"PIWA", "GA", Fact::Permanent},
        {"BARS", "KS", Fact::SummerBreeder},
        {"EAPH", "ME", Fact::SummerBreeder},
        {"LAZB", "UT", Fact::SummerBreeder},
        {"LAZB", "ME", Fact::Stray},
        // Corrections of the second edition: a late-fall migrant and rare winterer, not a
        // common winter resident.
        {"LTDU", "MN", Fact::Transient},
        {"LTDU", "MN", Fact::RareInWinter},
        {"REDH", "MN", Fact::SummerBreeder},  // the prairie potholes of the west
        {"NOMO", "CO", Fact::SummerBreeder},
        {"NOMO", "CO", Fact::RareInWinter},
        // Inland birds of Maryland and Virginia that Washington's birders see every year.
        {"SNEG", "DC", Fact::Present},
        {"LBHE", "DC", Fact::Present},
        {"CAEG", "DC", Fact::Transient},
        {"PRAW", "DC", Fact::Transient},
        {"WEWA", "DC", Fact::Transient},
        {"CERW", "DC", Fact::Transient},
        // The Siberian birds of the western Aleutians and Bering Sea islands.
        {"COTE", "AK", Fact::Transient},
        {"COTE", "AK", Fact::NoBreeding},
        // Lost to a later Gulf Coast clause; the cities of the north-east likewise.
        {"PEFA", "TX", Fact::Permanent},
        {"PEFA", "NY", Fact::Permanent},
        {"PEFA", "LA", Fact::NoBreeding},
        {"MOPL", "AB", Fact::Breeds},
        {"MOPL", "SK", Fact::Breeds},
        {"INBU", "FL", Fact::SummerBreeder},
        {"LOWA", "FL", Fact::SummerBreeder},
        // Regular birds that were missing from their regions.
        {"SEPL", "AB", Fact::Transient},
        {"SEPL", "SK", Fact::Transient},
        {"YBSA", "RI", Fact::Transient},
        {"CATE", "PE", Fact::Transient},
        {"CATE", "AK", Fact::SummerBreeder},
        {"PUFI", "YT", Fact::SummerBreeder},
        {"DOVE", "NT", Fact::Present},
        {"GBBG", "NT", Fact::Present},
        {"ABDU", "NT", Fact::SummerBreeder},
        // Breeding or wintering once taken away by a later clause.
        {"AMRE", "LA", Fact::SummerBreeder},
        {"BAOR", "MO", Fact::SummerBreeder},
        {"BAWW", "LA", Fact::SummerBreeder},
        {"BEKI", "GA", Fact::Permanent},
        {"BWHA", "LA", Fact::SummerBreeder},
        {"BWHA", "FL", Fact::SummerBreeder},
        {"DCCO", "NC", Fact::SummerBreeder},
        {"EATO", "OK", Fact::SummerBreeder},
        {"HOWR", "TN", Fact::SummerBreeder},
        {"SSHA", "AZ", Fact::Permanent},
        {"SOSP", "VA", Fact::Permanent},
        {"CEDW", "NC", Fact::SummerBreeder},
        {"AMGO", "NC", Fact::Permanent},
        {"GRSP", "GA", Fact::SummerBreeder},
        {"PIWA", "OK", Fact::Permanent},
        {"EAPH", "GA", Fact::Permanent},
        {"HOME", "LA", Fact::Permanent},
        {"AMCO", "NY", Fact::Breeds},
        {"SNOW", "DC", Fact::Winters},
        {"BLSC", "VT", Fact::Stray},
        {"BLKI", "VT", Fact::Stray},
        // Breeding that the north-eastern states' group once gave Washington.
        {"BOBO", "DC", Fact::NoBreeding},
        {"RBGR", "DC", Fact::NoBreeding},
        {"LEOW", "DC", Fact::NoBreeding},
        {"SORA", "DC", Fact::NoBreeding},
        {"SEOW", "DC", Fact::NoBreeding},
        {"UPSA", "DC", Fact::NoBreeding},
        {"AMCO", "DC", Fact::NoBreeding},
        // Found by a search for migrating birds in Utah, where it also breeds and winters.
        {"NOPI", "UT", Fact::Transient},
        {"RHWO", "DC", Fact::Present},
        // Third edition: errors a state's birders would catch at once.
        {"PUMA", "VT", Fact::RareBreeder},
        {"PUMA", "NH", Fact::RareBreeder},
        {"PUMA", "ME", Fact::RareBreeder},
        {"PUMA", "ME", Fact::NeverAbundant},
        {"LTDU", "TX", Fact::RareInWinter},
        {"LTDU", "LA", Fact::RareInWinter},
        {"LTDU", "MS", Fact::RareInWinter},
        {"LTDU", "AL", Fact::RareInWinter},
        {"BLSW", "AB", Fact::Breeds},  // the canyons of the mountain parks
        {"BLGR", "WV", Fact::SummerBreeder},
        {"MERL", "WY", Fact::Breeds},
        {"MERL", "SD", Fact::Breeds},
        {"HASP", "FL", Fact::Stray},
        {"HASP", "ME", Fact::Stray},
        {"HASP", "CA", Fact::Stray},
        {"SBIG", "AZ", Fact::Stray},
        {"COGO", "AB", Fact::SummerBreeder},
        {"COGO", "AB", Fact::Winters},  // on the open rivers
        {"TUTI", "ON", Fact::RareBreeder},
        {"GBHE", "AZ", Fact::NeverAbundant},
        {"GBHE", "AZ", Fact::Permanent},
        {"BTGR", "NY", Fact::Permanent},
        {"BTGR", "NY", Fact::UncommonOrMore},  // the coast of Long Island and the city
        // Holes among neighbours: blank or without breeding where every side has it.
        {"WWCR", "ME", Fact::Breeds},
        {"WWCR", "NH", Fact::Breeds},
        {"WWCR", "NY", Fact::Breeds},
        {"WWCR", "MN", Fact::Breeds},
        {"PIGR", "ME", Fact::Breeds},
        {"PIGR", "MN", Fact::Breeds},
        {"NESP", "NH", Fact::SummerBreeder},
        {"LOWA", "QC", Fact::Breeds},
        {"NOPA", "MB", Fact::SummerBreeder},
        {"GRHE", "MB", Fact::Breeds},
        {"SAGU", "TX", Fact::Transient},
        {"GBBG", "DC", Fact::Winters},
        {"LAGU", "DC", Fact::Present},
        {"LIMP", "LA", Fact::Permanent},
        {"PAGP", "CA", Fact::Winters},
        // Blankets the checks found: abundant everywhere by one broad clause.
        {"KILL", "OH", Fact::NeverAbundant},
        {"LEYE", "ME", Fact::NeverAbundant},
        {"SESA", "VT", Fact::NeverAbundant},
        {"SEPL", "VT", Fact::NeverAbundant},
        {"ATSP", "NV", Fact::RareInWinter},
        // Holes the checks found, each a regular bird of every neighbour.
        {"GADW", "WV", Fact::Winters},
        {"COGA", "WV", Fact::Transient},
        {"WEWA", "DE", Fact::Transient},
        {"NESP", "VT", Fact::Transient},
        {"SUSC", "VT", Fact::Transient},
        {"WWSC", "VT", Fact::Transient},
        {"BRAN", "VT", Fact::Transient},
        {"SATH", "AZ", Fact::Breeds},
        {"BRSP", "AZ", Fact::Breeds},
        {"SABS", "AZ", Fact::Breeds},
        {"OCWA", "AZ", Fact::Breeds},
    };
    for (const Case& c : cases) {
        // Without this a mistyped code would give an empty string and pass wherever the fact is
        // Absent, Stray, NoBreeding or NeverAbundant.
        ASSERT_NE(shippedCatalogue().find(c.code), nullptr) << c.code;
        EXPECT_TRUE(holds(statusOf(c.code, c.region), c.fact))
            << c.code << " in " << c.region << ": \"" << statusOf(c.code, c.region) << "\"";
    }
}

// The classes of error behind the corrections above, each held for every species it covers.

// Washington lies between Maryland and Virginia: a bird regular in both is regular there too,
// unless it is a bird of the sea, the shore, the Bay's marshes, the mountains or the open
// farmland that the city does not have.
TEST_F(ShippedStatus, WashingtonHasTheInlandBirdsOfMarylandAndVirginia) {
    // Species on this list are skipped whatever DC says about them. A bird regular in both states
    // that is blank in DC needs either a status there or a place here.
    const std::set<std::string> notInTheCity = {
        // the sea and the outer shore
        "COEI", "DOVE", "RAZO", "NOFU", "CORS", "SOSH", "GRSH", "MASH", "AUSH", "WISP", "LESP",
        "NOGA", "GRCO", "BRPE", "AMOY", "PIPL", "MAGO", "CUSA", "PUSA", "WILL", "SPSK", "GRSK",
        "LIGU", "GLGU", "BRTE", "LETE", "GBTE", "ROST", "ARTE", "ROYT", "SATE", "BLSK", "WHIB",
        // the salt marshes of the Bay and the coast
        "CLRA", "BLRA", "KIRA", "TRHE", "YCNH", "SESP", "NESP", "SALS", "BTGR", "MUSW",
        // the mountains of the west of both states
        "RUGR", "BCCH", "BITH",
        // the coastal plain's pines and the open farmland
        "CWWI", "BHNU", "NOBO", "HESP", "SEWR", "SNBU", "SACR", "COGA"};
    // A bird is regular with at least one entry that is neither very rare nor a vagrant record.
    auto regular = [](const std::string& field) {
        for (const auto& e : storedEntries(field))
            if (e[0] != 'X' && e[1] != 'V') return true;
        return false;
    };
    for (const Species& s : shippedCatalogue().species) {
        if (notInTheCity.count(s.code)) continue;
        if (regular(statusOf(s.code, "MD")) && regular(statusOf(s.code, "VA"))) {
            // DC only has to hold some entry, and even a vagrant one is enough; how common the
            // bird is there is not compared.
            EXPECT_FALSE(trimmed(statusOf(s.code, "DC")).empty())
                << s.code << " " << s.englishName << " is regular in MD \""
                << statusOf(s.code, "MD") << "\" and VA \"" << statusOf(s.code, "VA")
                << "\" but absent from DC";
        }
    }
}

// Birds that breed and winter in a region are also seen passing through it in numbers, and a
// search for migrating birds must find them there: the ducks, wherever they breed (summer or
// all year) and winter; the migrant landbirds, cormorant and gull where their summer
// breeders leave and others winter.
TEST_F(ShippedStatus, MigrantsThatBreedAndWinterAreTransientsToo) {
    // The fact says which breeding counts for the group: Breeds takes S or P, SummerBreeder takes
    // S alone.
    struct Group {
        std::vector<const char*> codes;
        Fact breeding;
    };
    const Group groups[] = {
        {{"NOPI", "NSHO", "GWTE", "AMWI", "GADW", "RUDU", "COME", "COGO", "WODU"}, Fact::Breeds},
        {{"RBGU", "DCCO", "RTHA", "NOHA", "RCKI", "HETH", "AMRO", "SWSP", "SOSP", "WCSP", "ATSP",
          "DEJU", "RWBL", "COGR", "BHCO"},
         Fact::SummerBreeder},
    };
    for (const Group& g : groups) {
        for (const char* code : g.codes) {
            ASSERT_NE(shippedCatalogue().find(code), nullptr) << code;
            for (std::string_view region : regionCodes()) {
                const std::string& f = statusOf(code, region);
                bool breeds = false;
                // S counts for both groups, P only for the first. A string FP-UW- therefore calls
                // for a transient entry from a duck but not from the landbirds.
                for (const auto& e : storedEntries(f))
                    if (e[0] != 'X' && (e[1] == 'S' || (g.breeding == Fact::Breeds && e[1] == 'P')))
                        breeds = true;
                // Winters means a W or w entry, so a bird that has nothing but P is not asked for
                // a transient entry.
                if (breeds && holds(f, Fact::Winters)) {
                    // The transient entry has to be more than very rare; XT- would not be enough.
                    EXPECT_TRUE(holds(f, Fact::Transient))
                        << code << " in " << region << " \"" << f << "\"";
                }
            }
        }
    }
}

// Birds of the tundra and the treeline breed only in the far north of the provinces (or, for
// some, in their mountains): the breeding entry there says "limited range".
TEST_F(ShippedStatus, FarNorthernBreedersHaveALimitedRangeInTheProvinces) {
    struct Case {
        const char* code;
        std::vector<const char*> provinces;
    };
    const Case cases[] = {
        {"REDP", {"BC", "AB", "SK", "MB", "ON", "QC", "NL"}},
        {"ATSP", {"MB", "ON", "QC", "NL"}},
        {"SESA", {"MB", "ON", "QC", "NL"}},
        {"LESA", {"ON", "QC"}},
        {"GRYE", {"ON", "QC"}},
        {"SNBU", {"MB", "QC", "NL"}},
        {"LALO", {"MB", "ON", "QC", "NL"}},
        {"WCSP", {"AB", "ON", "QC", "NL"}},
        {"AMPI", {"AB", "ON", "QC", "NL"}},
        {"BOWA", {"BC", "AB"}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(shippedCatalogue().find(c.code), nullptr) << c.code;
        for (const char* province : c.provinces) {
            const std::string& f = statusOf(c.code, province);
            // Remembers that a breeding entry was seen. Without it a blank string would pass, as
            // the loop would find nothing to check.
            bool breeding = false;
            for (const auto& e : storedEntries(f)) {
                // The limit is asked of the breeding entries alone: FSLUW- passes, with the winter
                // entry free to have any qualifier.
                if (e[1] != 'S' && e[1] != 'P') continue;
                breeding = true;
                EXPECT_EQ(e[2], 'L') << c.code << " in " << province << " \"" << f << "\"";
            }
            EXPECT_TRUE(breeding) << c.code << " in " << province << " \"" << f << "\"";
        }
    }
}

// Winter finches come south in some winters and not in others: wherever they winter without
// breeding, their winter entry says "irregular".
TEST_F(ShippedStatus, IrruptiveWinterFinchesAreIrregularWhereTheyDoNotBreed) {
    for (const char* code : {"EVGR", "PIGR", "PISI", "REDP", "RECR", "WWCR", "BOWA", "PUFI"}) {
        ASSERT_NE(shippedCatalogue().find(code), nullptr) << code;
        for (std::string_view region : regionCodes()) {
            const std::string& f = statusOf(code, region);
            // Any breeding entry exempts the region, even a very rare one.
            if (holds(f, Fact::Breeds)) continue;
            for (const auto& e : storedEntries(f))
                if (e[1] == 'W' || e[1] == 'w') {
                    EXPECT_EQ(e[2], 'I') << code << " in " << region << " \"" << f << "\"";
                }
        }
    }
}

TEST_F(ShippedStatus, ExampleListsAreWholeAndTellTheirPlaces) {
    struct List {
        const char* file;
        // The same facts as for the regions can be used, because a list stores its status in the
        // same nine-character form.
        std::vector<std::pair<const char*, Fact>> facts;
    };
    const List lists[] = {
        {"Yellowstone National Park.lst",
         {{"TRUS", Fact::Permanent},
          {"BAGO", Fact::Permanent},
          {"CLNU", Fact::Permanent},
          {"MOBL", Fact::SummerBreeder},
          {"BRPE", Fact::Absent},
          {"NOCA", Fact::Absent}}},
        {"Bosque del Apache.lst",
         {{"SACR", Fact::Winters},
          {"SNGO", Fact::Winters},
          {"GAQU", Fact::Permanent},
          {"BCHU", Fact::SummerBreeder},
          {"ATPU", Fact::Absent},
          {"BCCH", Fact::Absent}}},
    };
    for (const List& l : lists) {
        FileError error;
        const std::string path =
            dataPath(programDir(), std::string(files::ExampleLists) + "/" + l.file);
        const auto bytes = readWholeFile(path, &error);
        ASSERT_TRUE(bytes) << error.message();
        // A list has a record for every species, with blanks for those not in the place, so its
        // length is fixed. This also makes the lookup by record number further down stay within
        // the set.
        ASSERT_EQ(bytes->size(), static_cast<size_t>(SpeciesCount) * CustomListRecord::Size);
        const auto set = readAllRecords<CustomListRecord>(path, &error);
        ASSERT_TRUE(set);
        int listed = 0;
        for (const auto& r : set->records) {
            const std::string t = trimmed(r.status);
            EXPECT_TRUE(t.empty() || t.size() == 3 || t.size() == 6 || t.size() == 9) << r.status;
            // Adds one for each species with a status; blank records add nothing.
            listed += !t.empty();
        }
        // A list of the right length could still be almost all blanks, and the few facts below
        // would not show that.
        EXPECT_GT(listed, 100) << l.file;
        for (auto [code, fact] : l.facts) {
            const Species* s = shippedCatalogue().find(code);
            ASSERT_NE(s, nullptr);
            // The list is in record order, so the species is found by its one-based record number.
            const auto& status = set->records[static_cast<size_t>(s->dataRecord - 1)].status;
            EXPECT_TRUE(holds(status, fact)) << l.file << " " << code << " \"" << status << "\"";
        }
    }
}

}  // namespace
}  // namespace featherly::datac
