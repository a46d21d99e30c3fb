// The plumage sources and the picture list derived from them.
#include "paint/plumage.h"

#include <gtest/gtest.h>

namespace featherly::paint {
namespace {

// planPictures returns one set per entry, in this order, so the tests index sets[0] as MALL,
// sets[1] as NOCA and sets[3] as BRCR. Picture names use the record number, not the position: BRCR
// at index 3 gets 521AA.
const std::vector<SpeciesRef> Catalogue = {{1, "MALL"}, {2, "NOCA"}, {37, "KILL"}, {521, "BRCR"}};

std::vector<PictureSet> plan(const std::string& plumage, const std::string& song, Messages& m) {
    return planPictures(plumage, song, Catalogue, m);
}

bool mentions(const std::vector<std::string>& messages, const std::string& text) {
    for (const auto& m : messages)
        if (m.find(text) != std::string::npos) return true;
    return false;
}

TEST(PlumageText, KeysApplyLeftToRightAndGroupsSetSeveralParts) {
    std::map<std::string, SpeciesPlumage> out;
    Messages m;
    parsePlumageText("MALL AM body=gray head=darkgreen throat=white collar wingpatch=blue  # x\n",
                     "p.txt", out, m);
    ASSERT_TRUE(m.errors.empty()) << m.errors.front();
    const Plumage& p = out.at("MALL").plumages.at(0);
    EXPECT_EQ(p.code, "AM");
    EXPECT_EQ(p.part(Part::Belly), "gray");
    EXPECT_EQ(p.part(Part::Crown), "darkgreen");
    EXPECT_EQ(p.part(Part::Throat), "white");  // after head, so it wins
    EXPECT_EQ(p.mark("collar"), "white");      // a bare mark takes its usual colour
    EXPECT_EQ(p.mark("wingpatch"), "blue");
    EXPECT_EQ(p.mark("eyering"), "");
    EXPECT_EQ(p.where, "p.txt:1");
}

// A group key colours several parts, so a colour given earlier on the line can vanish under it.
// Order and colour both matter: head=black body=white loses the hood and warns, the reverse order
// does not, and throat=white under=white loses nothing. Underparts may follow a head colour
// without a warning; upperparts may not.
TEST(PlumageText, WarnsWhenAGroupPaintsOverAPartNamedBeforeIt) {
    struct Case {
        const char* name;
        const char* text;
        bool warned;
    };
    const Case cases[] = {
        {"hood lost under body", "MALL AM head=black body=white\n", true},
        {"gorget lost under underparts", "MALL AM throat=red under=gray\n", true},
        {"group first, then the part", "MALL AM body=white head=black throat=red\n", false},
        {"group of the same colour", "MALL AM throat=white under=white\n", false},
        {"underparts from the chin", "MALL AM head=gray under=white\n", false},
        {"upperparts over the head", "MALL AM head=gray upper=brown\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, SpeciesPlumage> out;
        Messages m;
        parsePlumageText(c.text, "p.txt", out, m);
        EXPECT_TRUE(m.errors.empty());
        // The first check accepts a warning of whatever kind at this line, so the unwarned cases
        // must draw none there; the second ties the warned cases to this particular warning.
        EXPECT_EQ(mentions(m.warnings, "p.txt:1: "), c.warned);
        EXPECT_EQ(mentions(m.warnings, "named before it"), c.warned);
    }
}

// The two-shapes case spans the AM and AF lines, because a shape belongs to the species and not to
// one plumage. A repeated plumage or * line is an error and not an override.
TEST(PlumageText, ReportsEachFaultWithItsLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"no plumage code", "MALL\n", "needs a species code and a plumage code"},
        {"plumage code without caption", "MALL XX body=gray\n", "not a plumage code"},
        {"unknown colour", "MALL AM body=mauve\n", "\"mauve\" is not a colour"},
        {"unknown key", "MALL AM beak=red\n", "unknown key \"beak\""},
        {"part without colour", "MALL AM head\n", "head needs a colour"},
        {"plumage twice", "MALL AM body=gray\nMALL AM body=tan\n", "has plumage AM twice"},
        {"two shapes", "MALL AM shape=duck\nMALL AF shape=goose\n", "has two shapes"},
        {"two common lines", "MALL * bill=red\nMALL * bill=red\n", "two * lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, SpeciesPlumage> out;
        Messages m;
        parsePlumageText(c.text, "p.txt", out, m);
        // Stops here if nothing was reported, because the failure text of the checks below calls
        // errors.front(), which is undefined on an empty vector.
        ASSERT_FALSE(m.errors.empty());
        EXPECT_TRUE(mentions(m.errors, c.message)) << m.errors.front();
        EXPECT_TRUE(mentions(m.errors, "p.txt:")) << m.errors.front();
    }
}

// A base name is the record number padded to three digits plus the plumage code, in the order of
// the lines: record 1 with AM then AF gives 001AM and 001AF. The folder pads the same number to
// four digits after a P.
TEST(PictureList, OnePicturePerPlumageLineNamedByRecordAndPlumage) {
    Messages m;
    const auto sets = plan("MALL AM body=gray\nMALL AF body=tan\nBRCR AA upper=brown\n", "", m);
    ASSERT_TRUE(m.errors.empty()) << m.errors.front();
    ASSERT_EQ(sets.size(), Catalogue.size());
    EXPECT_EQ(sets[0].folder, "P0001");
    EXPECT_EQ(sets[0].bases, (std::vector<std::string>{"001AM", "001AF"}));
    EXPECT_TRUE(sets[1].bases.empty());
    EXPECT_EQ(sets[1].folder, "");
    EXPECT_TRUE(mentions(m.warnings, "NOCA has no plumage description"));
    EXPECT_EQ(sets[3].bases, (std::vector<std::string>{"521AA"}));
    for (const auto& set : sets) {
        EXPECT_LE(set.folder.size(), NameWidth);
        for (const auto& b : set.bases) EXPECT_LE(b.size(), NameWidth);
    }
}

// Both faults come back from one call, so the first does not end the planning. Four MALL lines go
// in, and the set still holds no more than MaxPictures bases.
TEST(PictureList, RejectsAFourthPictureAndUnknownSpecies) {
    Messages m;
    const auto sets = plan(
        "MALL AM body=gray\nMALL AF body=tan\nMALL WM body=gray\n"
        "MALL II body=tan\nXXXX AA body=gray\n",
        "", m);
    EXPECT_TRUE(mentions(m.errors, "MALL has more than three pictures"));
    EXPECT_TRUE(mentions(m.errors, "unknown species code XXXX"));
    EXPECT_EQ(sets[0].bases.size(), MaxPictures);
}

// The * line makes no picture of its own, so three lines give two plumages. MALL AF has no keys
// but is still a plumage, drawn from the common ones.
TEST(PictureList, CommonKeysGoUnderEveryPlumage) {
    Messages m;
    const auto sets = plan("MALL * legs=orange bill=black\nMALL AM bill=yellow\nMALL AF\n", "", m);
    ASSERT_TRUE(m.errors.empty()) << m.errors.front();
    const auto& p = sets[0].plumage.plumages;
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].part(Part::Bill), "yellow");  // its own line wins
    EXPECT_EQ(p[0].part(Part::Legs), "orange");
    EXPECT_EQ(p[1].part(Part::Bill), "black");
}

// A label can hold several telling words, and these cases fix which decides. Breeding joins male
// as BM, but winter gives way to female; slate-colored and Oregon outrank the sex, yet eastern
// does not. Nonbreeding must not be taken for the breeding inside it, and a label that matches
// nothing gives an empty code.
TEST(SongRecordLabels, NameThePlumageCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"adult", "AA"},
        {"male", "AM"},
        {"female", "AF"},
        {"breeding male", "BM"},
        {"breeding", "BA"},
        {"winter", "WA"},
        {"nonbreeding", "WA"},
        {"young", "II"},
        {"winter and female", "AF"},
        {"slate-colored male", "SJ"},
        {"Oregon female", "OJ"},
        {"gray-headed", "GJ"},
        {"eastern", "EA"},
        {"green-backed male", "AM"},
        {"male and eastern female", "AM"},
        {"western female", "AF"},
        {"interior", ""},
    };
    for (const auto& [label, code] : cases) EXPECT_EQ(plumageCodeForLabel(label), code) << label;
}

const char* CardinalRecords =
    "# Northern Cardinal: male (also Sparrow-sized/Robin-sized); male (other description) "
    "(also Sparrow-sized/Robin-sized); female\n"
    "NOCA | Upperpart Colours/Dominant=Red | Back=Red | Crest=Y | Mask=Y | Size=Sparrow-sized\n"
    "NOCA | Upperpart Colours/Dominant=Red | Back=Red | Crest=Y | Mask=Y | Size=Robin-sized\n"
    "NOCA | Upperpart Colours/Dominant=Brown | Back=Brown | Crest=Y | Size=Sparrow-sized\n"
    "NOCA | Upperpart Colours/Dominant=Brown | Back=Brown | Crest=Y | Size=Robin-sized\n"
    "NOCA | Upperpart Colours/Dominant=Buff | Back=Brown | Tail=Red | Crest=Y\n";

TEST(SongRecords, CommentLabelsCountSizeCopiesAndMarkAlternatives) {
    std::map<std::string, std::vector<SongRecord>> out;
    Messages m;
    parseSongText(CardinalRecords, "Song.txt", out, m);
    const auto& r = out.at("NOCA");
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[1].label, "male");
    EXPECT_FALSE(r[1].alternate);
    EXPECT_EQ(r[2].label, "male");
    EXPECT_TRUE(r[2].alternate);
    EXPECT_EQ(r[4].label, "female");
    EXPECT_EQ(r[4].plumageCode, "AF");
    EXPECT_EQ(r[0].colours.at("Back"), "Red");
    EXPECT_TRUE(r[0].marks.at("Crest"));
    EXPECT_EQ(r[4].where, "Song.txt:6");
}

// Five records shrink to two pictures, since the size copies and the other description share the
// code AM. The brown back of that other description must not replace the red one.
TEST(SongRecords, GiveOnePicturePerPlumageFromTheMainRecords) {
    Messages m;
    const auto sets = plan("", CardinalRecords, m);
    ASSERT_TRUE(m.errors.empty());
    const auto& p = sets[1].plumage.plumages;
    ASSERT_EQ(sets[1].bases, (std::vector<std::string>{"002AM", "002AF"}));
    EXPECT_EQ(p[0].part(Part::Back), "red");
    EXPECT_TRUE(p[0].has("crest"));
    EXPECT_TRUE(p[0].has("mask"));
    EXPECT_EQ(p[1].part(Part::Tail), "red");
    EXPECT_FALSE(p[1].has("mask"));  // the female's record has none
}

// Where a line and the records describe the same plumage, the records decide what they cover. A
// colour they leave out says nothing, so the line's colour stays; a mark they have a word for but
// leave out counts as absent. Conflicts are warnings, not errors.
TEST(SongRecords, WinOverPlumageTextButKeepAgreeingShadesAndDetails) {
    Messages m;
    const auto sets = plan(
        "NOCA AM back=darkred wings=gray bill=red malar=black mask\n"
        "NOCA AF back=olive crest=brown eyering\n",
        CardinalRecords, m);
    ASSERT_TRUE(m.errors.empty());
    const auto& p = sets[1].plumage.plumages;
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].part(Part::Back), "darkred");  // a shade of the record's "Red"
    EXPECT_EQ(p[0].part(Part::Wings), "gray");    // the record says nothing of the wings
    EXPECT_EQ(p[0].part(Part::Bill), "red");
    EXPECT_TRUE(p[0].has("malar"));             // no yes/no word for it
    EXPECT_EQ(p[1].part(Part::Back), "brown");  // olive contradicts the record
    EXPECT_TRUE(mentions(m.warnings, "back is olive but Song.txt:6 says brown"));
    EXPECT_EQ(p[1].mark("crest"), "brown");  // the record's mark in this line's colour
    EXPECT_FALSE(p[1].has("eyering"));       // the record has no eye ring
    EXPECT_TRUE(mentions(m.warnings, "has no Eye Ring"));
}

TEST(SongRecords, NamedFormsKeepTheirCaptionsToTheirOwnSpecies) {
    // A Fox Sparrow's slate-colored form is no Slate-Colored Junco.
    Messages m;
    // Slate-colored would otherwise count as a named form, as slate-colored male gives SJ above.
    // Under this caption both records end up in the single picture AA.
    const auto sets =
        plan("", "# Fox Sparrow: red; slate-colored\nNOCA | Back=Rusty\nNOCA | Back=Gray\n", m);
    EXPECT_EQ(sets[1].bases, (std::vector<std::string>{"002AA"}));
}

// Tail tip stands for the recorded tail edging, and shoulder for the wing patch. The line's choice
// satisfies the record's Y, so the recorded mark is not added beside it and no warning is due.
TEST(SongRecords, APreciserDrawingStandsForTheirMarkAndGoesWithIt) {
    const char* song = "# Cedar Waxwing: adult\nNOCA | Back=Brown | Tail Edging=Y | Wing Patch=Y\n";
    Messages m;
    const auto sets = plan("NOCA AA tailtip=yellow shoulder=red\n", song, m);
    const Plumage& p = sets[1].plumage.plumages.at(0);
    EXPECT_TRUE(p.has("tailtip"));
    EXPECT_FALSE(p.has("tailedge"));  // the yellow tip is the edging
    EXPECT_TRUE(p.has("shoulder"));
    EXPECT_FALSE(p.has("wingpatch"));
    EXPECT_FALSE(mentions(m.warnings, "NOCA"));

    // A tail tip is a tail edging: where the records deny one, the tip goes too.
    Messages denied;
    const auto without = plan("NOCA AA tailtip=yellow\n", "NOCA | Back=Brown\n", denied);
    EXPECT_FALSE(without[1].plumage.plumages.at(0).has("tailtip"));
    EXPECT_TRUE(mentions(denied.warnings, "has no Tail Edging"));
}

TEST(SongRecords, APictureIsDrawnFromEveryRecordOfItsPlumage) {
    // The red face of the second description and its black ear patch stay in the picture,
    // though the first description calls the cheeks black and has no eye patch; the
    // female's marks are no part of the male's picture.
    const char* song =
        "# Red-faced Warbler: adult; adult (other description); female\n"
        "NOCA | Back=Gray | Cheeks=Black | Throat=Red | Wing Bars=Y\n"
        "NOCA | Back=Gray | Cheeks=Red | Throat=Red | Eye Patch=Y | Wing Bars=Y\n"
        "NOCA | Back=Brown | Cheeks=Brown | Eye Ring=Y\n";
    Messages m;
    const auto sets = plan("NOCA AA face=red earpatch=black\nNOCA AF eyering\n", song, m);
    ASSERT_TRUE(m.errors.empty());
    const auto& p = sets[1].plumage.plumages;
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].part(Part::Face), "red");
    EXPECT_TRUE(p[0].has("earpatch"));
    EXPECT_FALSE(p[0].has("eyering"));
    EXPECT_TRUE(p[0].has("wingbars"));
    EXPECT_FALSE(mentions(m.warnings, "NOCA AA"));
    EXPECT_TRUE(p[1].has("eyering"));
    EXPECT_FALSE(p[1].has("wingbars"));

    // Without a plumage.txt line the main description alone is drawn.
    Messages plain;
    const auto fromRecords = plan("", song, plain);
    const Plumage& q = fromRecords[1].plumage.plumages.at(0);
    EXPECT_EQ(q.part(Part::Face), "black");
    EXPECT_FALSE(q.has("eyepatch"));

    // A shade no description gives is still refused.
    Messages refused;
    plan("NOCA AA face=yellow\n", song, refused);
    EXPECT_TRUE(mentions(refused.warnings, "face is yellow but Song.txt:2 says black"));
}

// Chestnut passes for Rusty, but olive does not pass for Brown, which is why the olive back lost
// to the record above. Upper and lower case are treated alike.
TEST(Palette, ShadesStandForTheirSongbirdWords) {
    EXPECT_TRUE(shadeMatchesWord(*findColour("chestnut"), "Rusty"));
    EXPECT_TRUE(shadeMatchesWord(*findColour("rusty"), "rusty"));
    EXPECT_FALSE(shadeMatchesWord(*findColour("olive"), "Brown"));
    EXPECT_NE(findColour("Gray"), nullptr);
    // Compares pointers, so both spellings must lead to the same palette entry and not to two
    // equal ones.
    EXPECT_EQ(findColour("grey"), findColour("gray"));
    EXPECT_EQ(findColour("mauve"), nullptr);
    // Every songbird colour word is a colour of its own.
    for (const char* word : {"Black", "Blue", "Brown", "Buff", "Gray", "Green", "Olive", "Orange",
                             "Purple", "Red", "Rusty", "White", "Yellow"}) {
        const PaletteColour* c = findColour(word);
        ASSERT_NE(c, nullptr) << word;
        EXPECT_TRUE(shadeMatchesWord(*c, word)) << word;
    }
}

}  // namespace
}  // namespace featherly::paint
