// The regional status compiler: entry syntax, region groups, clauses, the rule that derives
// the three large areas, and the errors a birder editing the sources would meet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/bytes.h"
#include "datac/status_source.h"

namespace featherly::datac {
namespace {

namespace fs = std::filesystem;

int field(std::string_view code) { return FirstRegionField + regionIndex(code); }

StatusEntries entries(std::string_view text) {
    StatusEntries out;
    std::string problem;
    EXPECT_TRUE(parseEntries(text, out, problem)) << text << ": " << problem;
    return out;
}

// A three-species catalogue in a temporary data directory.
class StatusFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("featherly-status-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        const char* codes[] = {"AAAA", "BBBB", "CCCC"};
        for (int i = 0; i < 3; ++i) {
            Species s;
            s.dataRecord = i + 1;
            s.speciesNumber = i + 1;
            s.code = codes[i];
            s.englishName = std::string("Bird ") + codes[i];
            catalogue.species.push_back(s);
            catalogue.byCode[s.code] = i + 1;
        }
        write("regions.txt",
              "# groups\n"
              "CAN = YT NT BC AB SK MB ON QC NL NB PE NS\n"
              "EASTCOAST = ME NH MA RI CT NY NJ DE MD VA NC SC GA FL\n"
              "NORTH = CAN AK -BC\n");
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& name, const std::string& text) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::optional<std::vector<RegionStatusRecord>> compile() {
        errors.clear();
        return compileStatusSources(catalogue, dir.string(), errors);
    }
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
    std::vector<std::string> errors;
};

TEST(StatusEntry, AcceptsOnlyTheDefinedLetters) {
    struct Case {
        const char* token;
        bool valid;
        StatusEntry entry;
    };
    const Case cases[] = {
        {"FS", true, {'F', 'S', '-'}},  {"USL", true, {'U', 'S', 'L'}},
        {"RVI", true, {'R', 'V', 'I'}}, {"Xp", true, {'X', 'p', '-'}},
        {"Cw", true, {'C', 'w', '-'}},  {"RR", true, {'R', 'R', '-'}},
        {"QS", false, {}},              {"FZ", false, {}},
        {"fS", false, {}},              {"FSX", false, {}},
        {"FS-", false, {}},             {"F", false, {}},
        {"FSLI", false, {}},            {"SF", false, {}},
    };
    for (const Case& c : cases) {
        StatusEntry e;
        EXPECT_EQ(parseEntry(c.token, e), c.valid) << c.token;
        if (c.valid) {
            EXPECT_EQ(e, c.entry) << c.token;
        }
    }
}

TEST(StatusEntry, ListsOfEntriesAreOneToThreeWithoutARepeatedStatus) {
    StatusEntries out;
    std::string problem;
    EXPECT_TRUE(parseEntries("  FS   UW  RT ", out, problem));
    EXPECT_EQ(out.size(), 3u);
    EXPECT_FALSE(parseEntries("FS UW RT XV", out, problem));
    EXPECT_NE(problem.find("more than three"), std::string::npos) << problem;
    EXPECT_FALSE(parseEntries("", out, problem));
    EXPECT_FALSE(parseEntries("FS US", out, problem));
    EXPECT_NE(problem.find("twice"), std::string::npos) << problem;
    EXPECT_FALSE(parseEntries("FS QQ", out, problem));
    EXPECT_NE(problem.find("QQ"), std::string::npos) << problem;
}

TEST(StatusEntry, EveryEncodedStringTrimsToAWholeNumberOfEntries) {
    // Without the filler an entry with no qualifier at the end would trim to 2, 5 or 8
    // characters, which the status lines read as "does not occur".
    EXPECT_EQ(encodeStatus(entries("FS")), "FS-      ");
    EXPECT_EQ(encodeStatus(entries("FSL UW")), "FSLUW-   ");
    EXPECT_EQ(encodeStatus(entries("CP UWI RT")), "CP-UWIRT-");
    EXPECT_EQ(encodeStatus({}), "         ");
    for (const char* t : {"FS", "FS UW", "FS UW RT", "FSL UWI RTL"})
        EXPECT_EQ(trimmed(encodeStatus(entries(t))).size() % 3, 0u) << t;
}

TEST(RegionGroupsTest, MembersNestAndRemoveLeftToRight) {
    RegionGroups g;
    std::vector<std::string> errors;
    ASSERT_TRUE(g.parse("A_B = ON QC\nBIG = A_B NY -QC\n  # note\nALLX = BIG -BIG FL\n", "r.txt",
                        errors));
    std::string problem;
    const auto big = g.resolve("BIG", problem);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->count(), 2u);
    EXPECT_TRUE(big->test(static_cast<size_t>(regionIndex("ON"))));
    EXPECT_TRUE(big->test(static_cast<size_t>(regionIndex("NY"))));
    const auto allx = g.resolve("ALLX", problem);
    ASSERT_TRUE(allx);
    EXPECT_EQ(allx->count(), 1u);
    EXPECT_FALSE(g.resolve("BIG -ON -NY", problem));
    EXPECT_FALSE(g.resolve("ZZ", problem));
    EXPECT_NE(problem.find("ZZ"), std::string::npos);
}

TEST(RegionGroupsTest, ReportsEveryBadDefinitionWithItsLine) {
    RegionGroups g;
    std::vector<std::string> errors;
    EXPECT_FALSE(g.parse("GOOD = ON\nON = QC\nLATER = EARLY\nGOOD = NY\nnoequals\n", "r.txt",
                         errors));
    ASSERT_EQ(errors.size(), 4u);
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
    ASSERT_TRUE(parseClauses(" EASTCOAST ON: FP UW ; FL: CW ; NY -NJ: RS ;", g, r, problem))
        << problem;
    EXPECT_EQ(r[static_cast<size_t>(regionIndex("ME"))], entries("FP UW"));
    EXPECT_EQ(r[static_cast<size_t>(regionIndex("ON"))], entries("FP UW"));
    EXPECT_EQ(r[static_cast<size_t>(regionIndex("FL"))], entries("CW"));
    EXPECT_EQ(r[static_cast<size_t>(regionIndex("NY"))], entries("RS"));
    EXPECT_EQ(r[static_cast<size_t>(regionIndex("NJ"))], entries("FP UW"));
    EXPECT_TRUE(r[static_cast<size_t>(regionIndex("CA"))].empty());

    struct Bad {
        const char* text;
        const char* says;
    };
    const Bad bad[] = {{"ON FP", "regions:"},          {"XX: FP", "XX"},
                       {"ON: FP UW RT XV", "three"},   {"ON: FQ", "FQ"},
                       {"ON: ", "no status entry"},    {"ON -ON: FP", "no region"},
                       {"", "no clause"},              {"ON: FP; NOWHERE: UW", "NOWHERE"}};
    for (const Bad& b : bad) {
        RegionStatuses out;
        problem.clear();
        EXPECT_FALSE(parseClauses(b.text, g, out, problem)) << b.text;
        EXPECT_NE(problem.find(b.says), std::string::npos) << b.text << " -> " << problem;
    }
}

TEST(AreaRule, DerivesEachAreaFromItsParts) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> parts;  // region, entries
        const char* northAmerica;
        const char* canada;
        const char* lower48;
    };
    const Case cases[] = {
        {"absent everywhere", {}, "", "", ""},
        {"highest abundance per status",
         {{"ON", "US"}, {"QC", "FS"}, {"NY", "RS UT"}, {"PA", "CT"}},
         "FS-CT-", "FS-", "RS-CT-"},
        {"status in under half the occupied parts is limited",
         {{"ON", "FS UT"}, {"NY", "UT"}, {"PA", "UT"}, {"OH", "UT"}},
         "FSLUT-", "FS-UT-", "UT-"},
        {"exactly half is not limited", {{"ON", "FS"}, {"NY", "UT"}}, "FS-UT-", "FS-", "UT-"},
        {"irregular only where every part is irregular",
         {{"MN", "UWI"}, {"WI", "RWI"}, {"MI", "FW"}, {"IA", "RWI XV"}},
         "FW-XVL", "", "FW-XVL"},
        {"all irregular", {{"MN", "UWI"}, {"WI", "RWI"}}, "UWI", "", "UWI"},
        {"fixed order keeps three",
         {{"AK", "FS"}, {"TX", "UW"}, {"FL", "RV"}, {"CA", "Xp"}, {"NV", "RT"}, {"OR", "FP"}},
         "FPLFSLUWL", "", "FPLUWLRTL"},
        {"Alaska counts for North America only", {{"AK", "CP"}}, "CP-", "", ""},
    };
    for (const Case& c : cases) {
        RegionStatuses r;
        for (auto [code, text] : c.parts) r[static_cast<size_t>(regionIndex(code))] = entries(text);
        const RegionStatusRecord rec = statusRecord(r);
        EXPECT_EQ(trimmed(rec.fields[0]), c.northAmerica) << c.name;
        EXPECT_EQ(trimmed(rec.fields[1]), c.canada) << c.name;
        EXPECT_EQ(trimmed(rec.fields[2]), c.lower48) << c.name;
    }
}

TEST_F(StatusFixture, WritesEachRegionInItsGeographicField) {
    write("a.txt", "AAAA  CAN: FS ; ON: CS UT  # a comment\nBBBB EASTCOAST: UP ; DC: RV\n");
    write("b.txt", "\n# second file\nCCCC AK: FSL ; NORTH -AK: Xw\n");
    write("README.md", "not a source\n");
    const auto records = compile();
    ASSERT_TRUE(records) << allErrors();
    ASSERT_EQ(records->size(), 3u);
    const auto& a = (*records)[0].fields;
    EXPECT_EQ(a[static_cast<size_t>(field("ON"))], "CS-UT-   ");
    EXPECT_EQ(field("ON"), 10);
    EXPECT_EQ(a[static_cast<size_t>(field("NS"))], "FS-      ");
    EXPECT_EQ(a[static_cast<size_t>(field("NY"))], "         ");
    EXPECT_EQ(trimmed(a[1]), "CS-UTL");
    const auto& b = (*records)[1].fields;
    EXPECT_EQ(field("DC"), 59);
    EXPECT_EQ(field("FL"), 64);
    EXPECT_EQ(b[59], "RV-      ");
    EXPECT_EQ(b[64], "UP-      ");
    EXPECT_EQ(trimmed(b[1]), "");
    const auto& c = (*records)[2].fields;
    EXPECT_EQ(field("AK"), 3);
    EXPECT_EQ(c[3], "FSL      ");
    EXPECT_EQ(c[static_cast<size_t>(field("BC"))], "         ");
    EXPECT_EQ(c[static_cast<size_t>(field("NT"))], "Xw-      ");
}

TEST_F(StatusFixture, FailsWithFileAndLineOnEveryFault) {
    write("a.txt",
          "AAAA CAN: FS\n"
          "ZZZZ CAN: FS\n"          // unknown species
          "CCCC ON: FS UW RT XV\n"  // too many entries
          "AAAA QC: FS\n"           // twice
          "BBBB ON: FS\n");         // out of order after CCCC
    ASSERT_FALSE(compile());
    const std::string a = (dir / "a.txt").string();
    EXPECT_TRUE(anyErrorContains(a + ":2: unknown species code ZZZZ")) << allErrors();
    EXPECT_TRUE(anyErrorContains(a + ":3: CCCC: more than three")) << allErrors();
    EXPECT_TRUE(anyErrorContains(a + ":4: AAAA again (first at " + a + ":1)")) << allErrors();
    EXPECT_TRUE(anyErrorContains(a + ":5: BBBB out of catalogue order")) << allErrors();

    write("a.txt", "AAAA CAN: FS\nBBBB ON: FS ; GULF: UW\nCCCC TX: Fq\n");
    ASSERT_FALSE(compile());
    EXPECT_TRUE(anyErrorContains(a + ":2: BBBB: unknown region code or group \"GULF\""))
        << allErrors();
    EXPECT_TRUE(anyErrorContains(a + ":3: CCCC: bad status entry \"Fq\"")) << allErrors();

    write("a.txt", "AAAA CAN: FS\nBBBB ON: FS\n");
    ASSERT_FALSE(compile());
    EXPECT_TRUE(anyErrorContains("no status line for CCCC (Bird CCCC)")) << allErrors();
}

TEST_F(StatusFixture, ABadGroupFileFailsTheBuild) {
    write("regions.txt", "CAN = YT NT XX\n");
    write("a.txt", "AAAA ON: FS\nBBBB ON: FS\nCCCC ON: FS\n");
    ASSERT_FALSE(compile());
    EXPECT_TRUE(anyErrorContains("regions.txt:1: unknown region code or group \"XX\""))
        << allErrors();
}

TEST_F(StatusFixture, CustomListsLeaveUnlistedSpeciesBlank) {
    write("lists/park.txt", "# a park\nCCCC  FS UTI\nAAAA CP\n");
    const auto list = compileListSource(catalogue, (dir / "lists/park.txt").string(), errors);
    ASSERT_TRUE(list) << allErrors();
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].status, "CP-      ");
    EXPECT_EQ((*list)[1].status, "         ");
    EXPECT_EQ((*list)[2].status, "FS-UTI   ");

    write("lists/bad.txt", "AAAA CP\nAAAA FS\nQQQQ FS\nBBBB\nCCCC FS FW FT FV\n");
    errors.clear();
    EXPECT_FALSE(compileListSource(catalogue, (dir / "lists/bad.txt").string(), errors));
    EXPECT_EQ(errors.size(), 4u) << allErrors();
    EXPECT_TRUE(anyErrorContains("bad.txt:2: AAAA again")) << allErrors();
    EXPECT_TRUE(anyErrorContains("bad.txt:3: unknown species code QQQQ")) << allErrors();
    EXPECT_TRUE(anyErrorContains("bad.txt:4: BBBB: no status entry")) << allErrors();
    EXPECT_TRUE(anyErrorContains("bad.txt:5: CCCC: more than three")) << allErrors();
}

}  // namespace
}  // namespace featherly::datac
