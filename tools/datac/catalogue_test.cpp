// The shipped catalogue: the 727 species, their index names, alphabetical ranges and
// family codes.
#include "datac/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "datac/csv.h"
#include "search/texts.h"

namespace featherly::datac {
namespace {

// Loads the real data once, on first use, and shares it between the tests. Load errors are
// therefore charged to whichever test calls this first, and later tests go on with the same,
// possibly partial, catalogue. Being static, it also keeps pointers from find valid for the whole
// run.
const Catalogue& shipped() {
    static Catalogue catalogue = [] {
        Catalogue c;
        std::vector<std::string> errors;
        loadCatalogue(FEATHERLY_SOURCE_DIR "/data", c, errors);
        // Turning each message into a failure makes the ignored result of loadCatalogue harmless.
        // ADD_FAILURE does not return, so it can be used in a lambda that returns a value, where
        // an ASSERT could not.
        for (const auto& e : errors) ADD_FAILURE() << e;
        return c;
    }();
    return catalogue;
}

// Covers the three shapes of name: two words, a hyphenated last word that must stay whole, and a
// single word without a comma. The four-part goose shows that the split is at the last space and
// not the first.
TEST(IndexName, LastWordFirst) {
    EXPECT_EQ(indexNameOf("Blue Jay"), "Jay, Blue");
    EXPECT_EQ(indexNameOf("Black-bellied Whistling-Duck"), "Whistling-Duck, Black-bellied");
    EXPECT_EQ(indexNameOf("Mallard"), "Mallard");
    EXPECT_EQ(indexNameOf("Greater White-fronted Goose"), "Goose, Greater White-fronted");
}

TEST(ShippedCatalogue, HoldsTheFourteenRangesExactly) {
    struct Range {
        const char* letters;
        int first, count;
    };
    // Each range starts where the one before it ends: 1 + 48 = 49, 49 + 38 = 87, and so on to 637
    // + 91 - 1 = 727. Adding, removing or renaming a bird so that its initial changes moves the
    // ranges after it, and this table must then be changed with the data.
    const Range ranges[] = {{"AB", 1, 48},    {"C", 49, 38},    {"DE", 87, 34},  {"F", 121, 30},
                            {"G", 151, 73},   {"HI", 224, 38},  {"JK", 262, 38}, {"LMN", 300, 44},
                            {"O", 344, 26},   {"P", 370, 47},   {"QR", 417, 25}, {"S", 442, 122},
                            {"TUV", 564, 73}, {"WXYZ", 637, 91}};
    const auto order = shipped().alphabetical();
    // Fatal on purpose: the loop below indexes up to slot 726 and must not run on a shorter list.
    ASSERT_EQ(order.size(), 727u);
    int covered = 0;
    for (const Range& r : ranges) {
        // n is a speciesNumber and counts from 1, while the vector counts from 0.
        for (int n = r.first; n < r.first + r.count; ++n) {
            const char initial = order[static_cast<size_t>(n - 1)]->indexName[0];
            EXPECT_NE(std::string(r.letters).find(initial), std::string::npos)
                << "record " << n << " " << order[static_cast<size_t>(n - 1)]->indexName
                << " is not in range " << r.letters;
            ++covered;
        }
    }
    // Guards the table above rather than the data: a mistyped count would leave birds unchecked or
    // check some twice, and the total would no longer be 727.
    EXPECT_EQ(covered, 727);
}

TEST(ShippedCatalogue, CodesNamesAndFamiliesAreSound) {
    // Codes 1 to 71 without a gap. The loader leaves a species without a family row at 0, which is
    // not in this set.
    const std::set<int> families = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                                    31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45,
                                    46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60,
                                    61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71};
    std::set<std::string> codes;
    for (const Species& s : shipped().species) {
        // insert reports false for a code already present, so a repeated code fails here and names
        // itself.
        EXPECT_TRUE(codes.insert(s.code).second) << s.code;
        EXPECT_LE(s.indexName.size(), 30u) << s.indexName;
        EXPECT_TRUE(families.count(s.familyCode)) << s.englishName << " " << s.familyCode;
        // Only family 67 is divided, so the subfamily is looked at for its species alone; 11 to 16
        // are the same limits the loader enforces.
        if (s.familyCode == 67) {
            EXPECT_GE(s.subfamilyCode, 11) << s.englishName;
            EXPECT_LE(s.subfamilyCode, 16) << s.englishName;
        }
        // The loader does not judge rarity, so this is where the shipped values are held to 1 to
        // 4, narrower than the 1 to 5 the header describes.
        EXPECT_GE(s.rarity, 1);
        EXPECT_LE(s.rarity, 4) << s.englishName << " is casual or extinct";
    }
    // Known birds followed through the whole load, from species row to index name and family code.
    // SCTA and NOCA have subfamilies 12 and 13, which the loader accepts only under family 67, so
    // they show that one family code can lead to different groups.
    EXPECT_EQ(shipped().find("BLJA")->indexName, "Jay, Blue");
    EXPECT_EQ(shipped().find("BLJA")->familyCode, 49);
    EXPECT_EQ(shipped().find("AMRO")->familyCode, 69);
    EXPECT_EQ(shipped().find("SCTA")->subfamilyCode, 12);
    EXPECT_EQ(shipped().find("NOCA")->subfamilyCode, 13);
    EXPECT_EQ(shipped().find("OSPR")->familyCode, 18);
}

// What a birder expects the window to call each scientific family of species.csv, written
// here without families.csv: the older family table's names where it has the family, the
// name of the group that holds it where it does not.
TEST(ShippedCatalogue, EveryFamilyTextNamesTheScientificFamily) {
    // Keyed by scientific family. Several families may share one text, as Stercorariidae and
    // Laridae do. A new family in species.csv needs an entry here as well as a row in
    // families.csv, or the assertion in the loop below stops the test.
    const std::map<std::string, std::string> expected = {
        {"Anatidae", "Swans, Geese, Ducks"},
        {"Cracidae", "Curassows, Guans"},
        {"Odontophoridae", "Partridge, Grouse, Quails"},
        {"Phasianidae", "Partridge, Grouse, Quails"},
        {"Phoenicopteridae", "Flamingos"},
        {"Podicipedidae", "Grebes"},
        {"Columbidae", "Pigeons, Doves"},
        {"Cuculidae", "Cuckoos, Roadrunners, Anis"},
        {"Caprimulgidae", "Goatsuckers"},
        {"Apodidae", "Swifts"},
        {"Trochilidae", "Hummingbirds"},
        {"Rallidae", "Rails, Gallinules, Coots"},
        {"Aramidae", "Limpkins"},
        {"Gruidae", "Cranes"},
        {"Recurvirostridae", "Stilts, Avocets"},
        {"Haematopodidae", "Oystercatchers"},
        {"Charadriidae", "Plovers"},
        {"Jacanidae", "Jacanas"},
        {"Scolopacidae", "Sandpipers, Phalaropes"},
        {"Stercorariidae", "Skuas, Terns, Gulls, Skimmers"},
        {"Alcidae", "Auks, Murres, Puffins"},
        {"Laridae", "Skuas, Terns, Gulls, Skimmers"},
        {"Phaethontidae", "Tropicbirds"},
        {"Gaviidae", "Loons"},
        {"Diomedeidae", "Albatrosses"},
        {"Oceanitidae", "Storm-Petrels"},
        {"Hydrobatidae", "Storm-Petrels"},
        {"Procellariidae", "Shearwaters, Petrels"},
        {"Ciconiidae", "Storks"},
        {"Fregatidae", "Frigatebirds"},
        {"Sulidae", "Boobies, Gannets"},
        {"Anhingidae", "Darters"},
        {"Phalacrocoracidae", "Cormorants"},
        {"Pelecanidae", "Pelicans"},
        {"Ardeidae", "Bitterns, Herons"},
        {"Threskiornithidae", "Ibises, Spoonbills"},
        {"Cathartidae", "Vultures"},
        {"Pandionidae", "Kites, Hawks, Eagles"},
        {"Accipitridae", "Kites, Hawks, Eagles"},
        {"Tytonidae", "Barn Owls"},
        {"Strigidae", "Owls"},
        {"Trogonidae", "Trogons"},
        {"Alcedinidae", "Kingfishers"},
        {"Picidae", "Woodpeckers"},
        {"Falconidae", "Caracaras, Falcons"},
        {"Psittaculidae", "Parrots, Macaws"},
        {"Psittacidae", "Parrots, Macaws"},
        {"Tityridae", "Tyrant Flycatchers"},
        {"Tyrannidae", "Tyrant Flycatchers"},
        {"Vireonidae", "Vireos"},
        {"Laniidae", "Shrikes"},
        {"Corvidae", "Jays, Magpies, Crows"},
        {"Paridae", "Titmice"},
        {"Remizidae", "Verdins"},
        {"Alaudidae", "Larks"},
        {"Hirundinidae", "Swallows"},
        {"Aegithalidae", "Bushtits"},
        {"Phylloscopidae", "Gnatcatchers, Kinglets"},
        {"Pycnonotidae", "Bulbuls"},
        {"Sylviidae", "Gnatcatchers, Kinglets"},
        {"Regulidae", "Gnatcatchers, Kinglets"},
        {"Bombycillidae", "Waxwings"},
        {"Ptiliogonatidae", "Silky-Flycatchers"},
        {"Sittidae", "Nuthatches"},
        {"Certhiidae", "Creepers"},
        {"Polioptilidae", "Gnatcatchers, Kinglets"},
        {"Troglodytidae", "Wrens"},
        {"Mimidae", "Mockingbirds, Thrashers"},
        {"Sturnidae", "Starlings"},
        {"Cinclidae", "Dippers"},
        {"Turdidae", "Thrushes"},
        {"Muscicapidae", "Old World Flycatchers"},
        {"Estrildidae", "Waxbills, Munias"},
        {"Passeridae", "Old World Sparrows"},
        {"Motacillidae", "Wagtails, Pipits"},
        {"Fringillidae", "Finches"},
        {"Calcariidae", "Towhees, Sparrows"},
        {"Emberizidae", "Towhees, Sparrows"},
        {"Passerellidae", "Towhees, Sparrows"},
        {"Peucedramidae", "Wood Warblers"},
        {"Icteriidae", "Wood Warblers"},
        {"Icteridae", "Blackbirds, Orioles"},
        {"Parulidae", "Wood Warblers"},
        {"Cardinalidae", "Grosbeaks, Buntings"},
        {"Thraupidae", "Towhees, Sparrows"},
    };
    // Genera whose family today is not the one the older table and a birder place them in.
    const std::map<std::string, std::string> byGenus = {
        {"Piranga", "Tanagers"},      // the red and western tanagers, now cardinals
        {"Coereba", "Wood Warblers"}  // Bananaquit
    };
    // The genus is tried before the family, just as the loader prefers a genus row to "*". A
    // Piranga species in Cardinalidae must therefore show "Tanagers" and not "Grosbeaks,
    // Buntings".
    for (const Species& s : shipped().species) {
        const std::string genus = s.scientificName.substr(0, s.scientificName.find(' '));
        const auto g = byGenus.find(genus);
        const auto f = expected.find(s.family);
        // Has to be fatal: when neither map knows the species, f is the end iterator and the
        // comparison below would read through it.
        ASSERT_TRUE(g != byGenus.end() || f != expected.end())
            << s.englishName << ": no family text is expected for " << s.family;
        // Both codes are passed because family 67 alone does not settle the text; its subfamily
        // picks the group.
        EXPECT_EQ(familyName(s.familyCode, s.subfamilyCode),
                  g != byGenus.end() ? g->second : f->second)
            << s.englishName << " (" << s.scientificName << ", " << s.family << ")";
    }
}

// families.csv and species.csv agree: each row of the family table maps a family (or a genus
// of one) that the catalogue holds, once; every species of a scientific family carries the
// same checklist family text.
TEST(ShippedCatalogue, FamilyRowsAreUsedOnceAndFamilyTextsAgree) {
    // Reads the table afresh, because the catalogue keeps the codes given to each species but not
    // the rows they came from.
    Table families;
    std::vector<std::string> errors;
    ASSERT_TRUE(readTable(FEATHERLY_SOURCE_DIR "/data/families.csv", ',', true, families, errors));
    const int fFamily = families.column("family"), fGenus = families.column("genus");
    std::set<std::pair<std::string, std::string>> rows;
    for (const Row& row : families.rows) {
        const std::string family = trim(row.fields[static_cast<size_t>(fFamily)]);
        const std::string genus = trim(row.fields[static_cast<size_t>(fGenus)]);
        // The loader lets a later row silently replace an earlier one with the same family and
        // genus, so a repeated row is caught only here.
        EXPECT_TRUE(rows.insert({family, genus}).second) << row.where() << " repeats a row";
        const bool used =
            std::any_of(shipped().species.begin(), shipped().species.end(), [&](const Species& s) {
                // The blank added to the genus makes the match end at a whole word, so a genus
                // that merely begins with the same letters does not count. rfind with position 0
                // looks at the start of the name only.
                return s.family == family &&
                       (genus == "*" || s.scientificName.rfind(genus + " ", 0) == 0);
            });
        EXPECT_TRUE(used) << row.where() << ": no species of " << family << " " << genus;
    }
    // The first species of a family sets the text and the later ones are compared with it. emplace
    // leaves an existing entry alone, so `it` leads to that first text.
    std::map<std::string, std::string> text;
    for (const Species& s : shipped().species) {
        const auto [it, fresh] = text.emplace(s.family, s.checklistFamily);
        EXPECT_EQ(it->second, s.checklistFamily) << s.englishName;
    }
}

TEST(ShippedCatalogue, FamilyCodesOutsideTheTableAreRefused) {
    const auto dir = std::filesystem::temp_directory_path() / "featherly-family-codes-test";
    // Clears what an interrupted earlier run may have left, so the test starts with its own files
    // only.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "families.csv") << "family,genus,family_code,subfamily_code,note\n"
                                           "Turdidae,*,72,0,\n"
                                           "Corvidae,*,0,0,\n"
                                           "Parulidae,*,67,17,\n"
                                           "Laniidae,*,64,12,\n"
                                           "Estrildidae,*,71,0,\n";
    // A single species must have sequence 1, and the empty index_name leaves its name to be
    // derived. The row is otherwise valid, so it adds no family error of its own.
    std::ofstream(dir / "species.csv")
        << "code,english_name,scientific_name,checklist_family,rarity,index_name,sequence\n"
           "SBMU,Scaly-breasted Munia,Lonchura punctulata,Waxbills (Estrildidae),2,,1\n";
    Catalogue c;
    std::vector<std::string> errors;
    // The result is not looked at, since the four bad rows make it false whatever else happens.
    loadCatalogue(dir.string(), c, errors);
    std::string all;
    // Joined into one text so that the checks find their message regardless of its position or of
    // other messages beside it.
    for (const auto& e : errors) all += e + "\n";
    const std::string file = (dir / "families.csv").string();
    for (const std::string& expected :
         {file + ":2: family_code 72 is outside 1..71", file + ":3: family_code 0 is outside",
          file + ":4: subfamily_code 17 is outside 11..16",
          file + ":5: subfamily_code 12 must be 0"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin\n" << all;
    EXPECT_EQ(all.find(":6:"), std::string::npos) << all;
    ASSERT_NE(c.find("SBMU"), nullptr);
    // Shows that the bad rows did not stop the reading: the valid row after them still reached the
    // species.
    EXPECT_EQ(c.find("SBMU")->familyCode, 71);
    std::filesystem::remove_all(dir);
}

TEST(ShippedCatalogue, NoSpeciesOnlyFoundInHawaii) {
    // find gives null for a code the catalogue does not hold, so a row under one of these codes
    // anywhere in species.csv fails the test.
    for (const char* code : {"HAGO", "IIWI", "APAP", "NESH", "HAWH", "ZEBD", "JAWE", "RBLE"})
        EXPECT_EQ(shipped().find(code), nullptr) << code;
}

TEST(ShippedCatalogue, NewSpeciesTookFreedRecordsAndTheSequenceIsTaxonomic) {
    // Records that changed species in the second edition (README, "Record numbers").
    EXPECT_EQ(shipped().find("GRSK")->dataRecord, 15);
    // Record numbers are row positions in species.csv, so a row inserted or deleted higher up
    // would shift the birds below it. These fixed numbers catch that: FTFL must stay the 447th
    // species row and WEFL the one just before it.
    EXPECT_EQ(shipped().find("FTFL")->dataRecord, 447);
    EXPECT_EQ(shipped().find("RBRO")->dataRecord, 581);
    EXPECT_EQ(shipped().find("WEFL")->dataRecord, 446);  // Pacific-slope Flycatcher's
    EXPECT_EQ(shipped().find("AGOS")->dataRecord, 340);  // Northern Goshawk's
    // The third edition's returning birds of the lower Rio Grande valley, each at its
    // first-edition record.
    EXPECT_EQ(shipped().find("GREP")->dataRecord, 411);
    EXPECT_EQ(shipped().find("RBPI")->dataRecord, 89);
    EXPECT_EQ(shipped().find("RCPA")->dataRecord, 415);
    // These codes must be gone altogether and not merely moved to another record.
    for (const char* gone : {"COPE", "CRPL", "RTPI"}) EXPECT_EQ(shipped().find(gone), nullptr);
    // The sequence puts them where they belong, whatever their record.
    const auto order = shipped().taxonomic();
    // Fatal, so that front() below is never called on an empty list.
    ASSERT_EQ(order.size(), 727u);
    EXPECT_EQ(order.front()->code, "BBWD");
    // Compares places in the taxonomic sequence, not records. A bird that took over a freed record
    // sits among unrelated rows in the file, and its sequence alone says where it belongs.
    auto before = [&](const char* a, const char* b) {
        return shipped().find(a)->sequence < shipped().find(b)->sequence;
    };
    EXPECT_TRUE(before("GRSK", "SPSK") && before("SPSK", "POJA"));  // skuas, then jaegers
    EXPECT_TRUE(before("EAME", "CHME") && before("CHME", "WEME"));
    EXPECT_TRUE(before("WTTR", "RTLO"));  // tropicbirds just before the loons
    EXPECT_TRUE(before("WCPI", "RBPI") && before("RBPI", "BTPI"));
    // GREP and RCPA have records 411 and 415, yet must come between NAPA and RFLO in the sequence.
    EXPECT_TRUE(before("NAPA", "GREP") && before("GREP", "RCPA") && before("RCPA", "RFLO"));
    EXPECT_EQ(shipped().find("RBTR")->familyCode, 6);
}

TEST(ShippedCatalogue, TheHelpListsEveryFormerName) {
    // A help file that cannot be opened gives an empty text, so the searches below fail instead of
    // passing unnoticed.
    std::ifstream in(FEATHERLY_SOURCE_DIR "/data/help/index.html");
    std::stringstream help;
    help << in.rdbuf();
    // Without this an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(shipped().formerNames.empty());
    for (const FormerName& f : shipped().formerNames) {
        for (const std::string& name : {f.englishName, f.scientificName})
            if (!name.empty()) {
                // Searches the raw HTML with letter case intact. A name broken by a tag, an entity
                // or a line end in the page is not found, so the help must spell it exactly as
                // former-names.csv does.
                EXPECT_NE(help.str().find(name), std::string::npos) << name;
            }
        // find cannot give null here, since the loader drops rows whose code it does not know. The
        // current name has to be in the help too, so that a reader can get from the old name to
        // the new one.
        EXPECT_NE(help.str().find(shipped().find(f.code)->englishName), std::string::npos)
            << f.code;
    }
}

TEST(FormerNames, AreCheckedAgainstTheCatalogue) {
    const auto dir = std::filesystem::temp_directory_path() / "featherly-former-names-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // One "*" row serves both test species, whose genera differ, and 49 with subfamily 0 is valid.
    // The errors expected below thus come from the former names alone.
    std::ofstream(dir / "families.csv") << "family,genus,family_code,subfamily_code,note\n"
                                           "Corvidae,*,49,0,\n";
    std::ofstream(dir / "species.csv")
        << "code,english_name,scientific_name,checklist_family,rarity,index_name,sequence\n"
           "CAJA,Canada Jay,Perisoreus canadensis,Jays (Corvidae),1,,1\n"
           "BLJA,Blue Jay,Cyanocitta cristata,Jays (Corvidae),1,,2\n";
    std::ofstream(dir / "former-names.csv")
        << "code,former_english_name,former_scientific_name,change\n"
           "CAJA,Gray Jay,,renamed\n"
           "XXXX,Old Jay,,renamed\n"
           "CAJA,Blue Jay,,a slip\n"
           "BLJA,gray jay,,a slip\n"
           "BLJA,,,nothing\n";
    Catalogue c;
    std::vector<std::string> errors;
    EXPECT_FALSE(loadCatalogue(dir.string(), c, errors));
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    const std::string file = (dir / "former-names.csv").string();
    // The messages carry the file and line, and the one for the repeated name also gives the line
    // of its first use. Searching for fragments leaves the rest of the wording free to change.
    for (const std::string& expected :
         {file + ":3: no species with the code XXXX",
          file + ":4: \"Blue Jay\" is the current name of BLJA",
          file + ":5: \"gray jay\" is given before, at " + file + ":2",
          file + ":6: gives no former name"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin\n" << all;
    // Five rows less the one with the unknown code XXXX. The other faulty rows are reported but
    // still kept, in file order, so "Gray Jay" comes first. Fatal because the next line reads
    // element 0.
    ASSERT_EQ(c.formerNames.size(), 4u);
    EXPECT_EQ(c.formerNames[0].englishName, "Gray Jay");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace featherly::datac
