/*
 * Holds the field-mark tables of the bird groups and looks up groups, marks and entries in them by
 * number or by words. The tables are built once, on first use, and stay unchanged afterwards, so
 * the pointers that vocabulary() hands out remain good until the program shuts down. A caller goes
 * from search type to group with vocabulary(), from words to a mark with findMark(), and from
 * there to an entry or its code with findEntry() or entryCode(). Word comparisons go through one
 * helper, so labels, frames, entries and captions match by the same rule.
 */
#include "fieldmarks/vocabulary.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/text.h"

namespace featherly {

namespace {

// Trims the ends only, so blanks between words still count: "head" finds the label "Head ", but
// "Eyering" does not find "Eye Ring".
bool sameWords(std::string_view a, std::string_view b) {
    return sameIgnoringCase(trimmed(a), trimmed(b));
}

// A drop-down list whose codes are the entries' positions 1, 2, ...
Mark list(int criterion, std::string control, std::string label, std::string frame, int column,
          std::initializer_list<const char*> entries) {
    // Filled by position, so the order of Mark's members matters here. sizeClass is left out and
    // stays false until sizes() sets it.
    Mark m{criterion, MarkKind::List, std::move(control), std::move(label), std::move(frame),
           {},        column};
    // Codes start at 1, which leaves 0 free for the N of a yes/no mark. In the size list for birds
    // of prey, Small gets 1, Medium 2 and Large 3. An entry put in the middle would shift the code
    // of each one after it, while one added at the end leaves the existing codes alone.
    int code = 1;
    for (const char* e : entries) m.entries.push_back(MarkEntry{e, code++});
    return m;
}

// A list of size classes, smallest first.
Mark sizes(Mark m) {
    // Works on its own copy and returns it, so it can wrap a list() call in the tables. It does
    // not check the order of the entries: the list passed in must already run from smallest to
    // largest, because neighbouring codes are taken as neighbouring sizes.
    m.sizeClass = true;
    return m;
}

// Shared by the fifteen songbird colour lists, so a change here alters the codes of each of them
// at once: Black is 1, Gray 5 and Yellow 13. An initializer_list does not own its elements, but
// the array behind one declared at namespace scope lives as long as the list itself, so passing it
// to list() by value is sound.
const std::initializer_list<const char*> songbirdColours = {
    "Black",  "Blue",   "Brown", "Buff",  "Gray",  "Green", "Olive",
    "Orange", "Purple", "Red",   "Rusty", "White", "Yellow"};

// Within a group the marks stand in window order, not in order of criterion; the number given to
// each mark is what ties it to its place in the record. The duck group, for example, runs 1, 3, 4,
// 5, 2, 6, 7. Moving a mark therefore changes layout and focus but not the stored data, while
// changing its number changes the data.
std::vector<GroupVocabulary> buildAll() {
    std::vector<GroupVocabulary> all;
    const std::string fm = "Field Marks";

    // Birds of prey: left column Size, Upper Parts, Under Parts, Head; right Tail, Special, Family.
    all.push_back(
        {searchtype::Prey,
         {sizes(list(1, "cmbSize", "Size", fm, 0,
                     {"Small ( < 14 in)", "Medium (15-30 in)", "Large ( > 30 in)"})),
          list(2, "cmbUpper", "Upper Parts", fm, 0, {"Dark", "Brown", "Grey", "Rusty", "White"}),
          list(3, "cmbUnder", "Under Parts", fm, 0,
               {"Dark", "Brown", "Light", "Rusty", "Breast Band"}),
          list(4, "cmbHead", "Head", fm, 0,
               {"Whitish", "Red", "Black Crown", "Eye Stripe", "White Eyebrow",
                "Black Face Stripes"}),
          list(5, "cmbTail", "Tail", fm, 1, {"Dark", "White", "Rusty", "Forked", "Banded"}),
          list(6, "cmbSpecial", "Special", fm, 1,
               {"White Rump", "Rusty Shoulders", "Black Wing Patch", "Dives in Water"}),
          list(7, "cmbFam", "Family", fm, 1,
               {"Hawks, Eagles", "Osprey", "Falcons, Caracaras", "Vultures"})}});

    // Duck-like birds: the left column holds criteria 1, 3, 4, 5; the right 2, 6, 7.
    all.push_back(
        {searchtype::Duck,
         {list(1, "cmbBody", "Body Color", fm, 0,
               {"Dark", "Dark Back, Whitish Sides", "Dark Back, Gray Sides",
                "Dark Back, Rusty sides", "Dark Breast, Whitish Sides", "Dark Breast, Gray Sides",
                "Checkered Back", "White Back, Dark Sides", "White Breast, Dark Sides",
                "White Breast, Rusty Sides", "Gray with Black Rump", "Rusty Body", "Rusty Breast",
                "Tawny Under Parts", "Tawny Breast, Black Belly", "White", "Brownish"}),
          list(3, "cmbHeadCol", "Head marks", fm, 0,
               {"Large White Patch", "White Spot Below Eye", "White Crescent Below Eye",
                "Curved White EyeBrow", "White Face", "White Crown Patch", "Multiple White Patches",
                "Black Crown", "Black Face, Brown Nape", "Black Eye Patch", "Large Green Patch",
                "White Eye Patch", "White Throat", "Rusty Throat", "Black Throat"}),
          list(4, "cmbBill", "Bill Color", fm, 0,
               {"Yellow", "Blue", "White with Dark Band", "Gray Center Band", "White Center Band",
                "Red Spot Near Base", "Orange Knob at Base", "Spoon-Shaped", "Red with Yellow Tip",
                "Red"}),
          list(5, "cmbMisc", "Other Marks", fm, 0,
               {"White Wing Patch", "Blue Wing Patch", "Green Wing Patch", "Tail Cocked Vertical",
                "Long Pointed Tail", "Vertical White Side Stripe", "Dark Stripe on Hindneck",
                "White Collar", "Head Plumes, Crest", "Ear Tufts"}),
          list(2, "cmbHead", "Head Color", fm, 1,
               {"Green", "Brown", "Rusty", "Purple", "Gray", "White", "Black"}),
          list(6, "cmbType", "Duck Types", fm, 1,
               {"Whistling-Ducks", "Perching Ducks", "Surface Feeders", "Freshwater Divers",
                "Sea Ducks & Mergansers", "Stiff-Tailed Ducks"}),
          list(7, "cmbFam", "Family", fm, 1, {"Ducks", "Grebes", "Loons", "Coots, Gallinules"})}});

    // Geese and swans: one column.
    all.push_back({searchtype::Goose,
                   {list(1, "cmbBody", "Body", fm, 0,
                         {"White", "White with Black Wing Tips", "Dark with a White Head",
                          "Under Parts Black Barred", "Orange feet"}),
                    list(2, "cmbBill", "Bill Color", fm, 0,
                         {"Black", "Black, Yellow Spot Near Base", "Black, Large Yellow Patch",
                          "Black with Yellow Band", "Black Knob at Base", "White Band at Base",
                          "Orange with Black Patch"}),
                    list(3, "cmbHead", "Head Marks", fm, 0,
                         {"White Chin Patch", "White Neck Marks", "White Face",
                          "White Head, Black Neck/Chin"}),
                    list(4, "cmbFam", "Family", fm, 0, {"Geese", "Swans"})}});

    // Ground birds: left Body, Head, Breast, Belly; right Flanks, Tail, Special, Family.
    all.push_back(
        {searchtype::Ground,
         {list(1, "cmbBody", "Body", fm, 0, {"Brown Mottled", "Brown with White Wings", "White"}),
          list(2, "cmbHead", "Head", fm, 0,
               {"Bushy crest", "Black and White Face", "Rusty face", "White Neck Collar",
                "White Throat", "Black Throat", "Rusty Throat", "Buff Throat"}),
          list(3, "cmbBreast", "Breast", fm, 0,
               {"White", "Black", "Grey", "Scaled Look", "Barred"}),
          list(4, "cmbBelly", "Belly", fm, 0, {"Black", "Rusty", "Buff", "Barred"}),
          list(5, "cmbFlanks", "Flanks", fm, 1,
               {"Black Barred", "Rusty Barred", "Rusty with White Streaks", "Gray Spotted"}),
          list(6, "cmbTail", "Tail", fm, 1,
               {"Black", "Black Outer Band", "Gray Outer Band", "White Tail band",
                "Chestnut Tail band", "Long and Pointed", "Pointed, White Edges",
                "Green, White-tipped"}),
          list(7, "CmbSpecial", "Special", fm, 1,
               {"Head Plumes", "Gold Neck Sac", "Red Neck Sac", "White Wing Patch",
                "Red Bill & Legs", "Loud Drumming Sound"}),
          list(8, "cmbFamily", "Family", fm, 1,
               {"Grouse, Ptarmigan", "Partridge, Pheasants", "Quail", "NightJars", "Others"})}});

    // Gull-like birds: left Size, Body Colour, Head, Foot Colour; right Wing Colour, Tail,
    // Bill Colour, Family. The head label carries a trailing blank on screen.
    all.push_back(
        {searchtype::Gull,
         {sizes(list(1, "cmbSize", "Size", fm, 0,
                     {"Small ( < 14 in)", "Medium (15-30 in)", "Large ( > 30 in)"})),
          list(2, "cmbBody", "Body Colour", fm, 0,
               {"Mainly Dark", "Mainly Gray", "Mainly White", "Dark Above, Light Below",
                "Brown with White Rump", "White with Gray Mantle", "White with Dark Mantle"}),
          list(3, "cmbHead", "Head ", fm, 0,
               {"White", "Black", "Black Cap", "Black Collar", "Red Throat Pouch",
                "Black Facial Skin", "Golden Crown", "Streaked head", "Pale Crown"}),
          list(7, "cmbFeet", "Foot Colour", fm, 0,
               {"Dark", "Yellowish", "Reddish", "Pink/Flesh", "Bluish"}),
          list(5, "cmbWings", "Wing Colour", fm, 1,
               {"White or white-tipped", "White Under-Black edge", "White Wing Patch",
                "Black Wing Tips"}),
          list(6, "cmbTail", "Tail", fm, 1,
               {"Black", "Black with White Band", "Long Trailing Streamer", "Short Tail Streamer",
                "Twisted Tail Streamer", "Forked"}),
          list(4, "cmbBill", "Bill Colour", fm, 1,
               {"Dark", "Orange-red", "Pink/Flesh", "Yellowish", "Yellow with Black Ring",
                "Yellow with Red Spot", "Red with Black Tip", "Dark with Yellow Tip", "Pale/Grey"}),
          list(8, "cmbFam", "Family", fm, 1,
               {"Gulls", "Terns", "Shearwaters, Petrels", "Storm-Petrels", "Albatrosses",
                "Gannets, Boobies", "Others"})}});

    // Hummingbirds: one column.
    all.push_back(
        {searchtype::Hummingbird,
         {list(1, "lstThroat", "Throat", fm, 0,
               {"Red or Orange", "Purple", "Green", "Blue", "Black & Violet"}),
          list(2, "lstUpper", "Upper parts", fm, 0, {"Greenish", "Rusty", "Green & Rusty"}),
          list(3, "lstUnder", "Under Parts", fm, 0,
               {"Greenish", "Rusty", "Whitish", "Buffy Belly", "Black Breast"}),
          list(4, "lstSpecial", "Special", fm, 0,
               {"Blue Face or Breast", "Brown Wings & Tail", "Downcurved Bill", "Solid red Head",
                "White Eye Stripe", "Purplish Head", "Purple Crown"})}});

    // Other birds: three family options, each with its description.
    {
        // One mark for the three buttons, since they share criterion 1 and at most one family can
        // be stored.
        Mark families{1, MarkKind::Option, "optFam", "Families", "Families", {}, 0};
        // The values follow MarkEntry's member order: text, code, criterion, row, caption,
        // description. Criterion stays 0 because an Option entry uses the criterion of its mark.
        // The third entry has a caption of its own, so findEntry() accepts "Pigeons," as well as
        // "Pigeons, Doves", and both lead to code 3.
        families.entries = {
            {"Swallows", 1, 0, 1, "",
             "Birds with long pointed wings, a more or less forked tail, and a slender body. "
             "They have a short neck, flattish head, a small flat bill and weak feet. Their food "
             "is insects taken on the wing."},
            {"Swifts", 2, 0, 2, "",
             "Swifts are small, long-winged, mostly dull coloured birds with a very small bill "
             "and a very large mouth. They resemble swallows but the wing action is different. "
             "All eat insects taken on the wing."},
            {"Pigeons, Doves", 3, 0, 3, "Pigeons,",
             "All generally resemble the common pigeon or Rock Dove. The head is small in "
             "proportion to the body size. Has short legs and a soft and fleshy basal area on "
             "the bill."}};
        all.push_back({searchtype::Other, {families}});
    }

    // Owls: three lists in the frame, then the two tick boxes side by side at its lower edge.
    {
        // Spelled with a small m, unlike fm. The spelling matters for what is shown, not for
        // "Frame/Label" lookups, which ignore case.
        const std::string frame = "Field marks";
        // The single entry means there is no code for "no": entryCode() gives 1 for "Y" and
        // nullopt for "N". Compare the yes/no marks of the songbirds, which have an entry for each
        // answer.
        Mark ears{3, MarkKind::Flag, "chkEars", "Ear Tufts", frame, {{"Y", 1}}, 0};
        // Column 1 puts this box beside the ear tufts in column 0. Both come after the lists,
        // although the special list has the higher criterion 5, because the order here is that of
        // the focus.
        Mark eyes{4, MarkKind::Flag, "chkEyes", "Yellow Eyes", frame, {{"Y", 1}}, 1};
        all.push_back(
            {searchtype::Owl,
             {sizes(list(1, "lstSize", "Size", frame, 0, {"Small", "Medium", "Large"})),
              list(2, "lstColour", "Colour", frame, 0, {"White", "Brown", "Grey", "Rusty"}),
              list(5, "lstSpecial", "Special", frame, 0,
                   {"White Heart-shaped Face", "Black framed Facial Disc", "White Chin Stripe",
                    "Ringed facial Discs", "Rusty Facial Disc", "Black patch on Underwing",
                    "Reddish Barred tail", "Black Nape Spot"}),
              ears, eyes}});
    }

    // Perching water birds: left Body Colour (outside the frame), Other Marks, Bill Type;
    // right Head Features, Size, Family.
    all.push_back(
        {searchtype::Perching,
         {list(1, "cmbBody", "Body Colour", "", 0, {"Mainly Dark", "Dark Upper, White Lower"}),
          list(4, "cmbMisc", "Other Marks", fm, 0,
               {"White Wing Patch", "Head Plumes", "Perches, Outstretched Wings"}),
          list(3, "cmbBill", "Bill Type", fm, 0,
               {"Thick, Dark with White Band", "Thick, Orange-Red", "Thick Yellowish",
                "Triangular Orange & Yellow", "Long and Pointed", "Long and Hooked",
                "Short and Stubby"}),
          list(2, "cmbHead", "Head Features", fm, 1,
               {"White Face", "Red face", "White Throat", "Orangish Throat", "Blue Throat",
                "Long Thin Neck"}),
          sizes(list(5, "cmbSize", "Size", fm, 1, {"Small ( < 14 in.)", "Large ( > 14 in.)"})),
          list(6, "cmbFam", "Family", fm, 1, {"Auks, Puffins", "Cormorants", "Anhingas"})}});

    // Shorebirds: the kind of bird (criterion 1) and the habitats (criteria 2 to 9, one each).
    {
        // Starts without entries; the loop below adds them, so that code and row come from the
        // position of each text.
        Mark kinds{1,
                   MarkKind::Option,
                   "optMark",
                   "Shorebird Characteristics",
                   "Shorebird Characteristics",
                   {},
                   0};
        // These sentences are also the words findEntry() compares with. No caption is set for
        // them, so a source has to give the complete sentence, though outer blanks and case are
        // ignored. The blank that ends the last text therefore does not hinder a match.
        const std::array<const char*, 7> kindTexts = {
            "Oystercatchers. Stocky birds with a flattened red bill.",
            "Plovers. Body shape distinctive. Short necks and thick rounded bills. Legs equal "
            "body height.",
            "Long upcurved or downcurved bills.",
            "Phalaropes. Swimming shorebirds. Slender necks and needle-like bills. Females "
            "brightly colored.",
            "The Peeps. Smallest of the shorebirds and very similar in appearance. Difficult to "
            "identify.",
            "Birds with longer legs and straight long bills. Body length greater than body "
            "height.",
            "Stocky and short-necked. Shorter legs, body length similar to body height. Bills "
            "short or curved. "};
        // Code and row are both the position plus one: the Peeps, at index 4, store 5 and show in
        // row 5. The 0 between them is the criterion, which an Option mark carries itself.
        for (size_t i = 0; i < kindTexts.size(); ++i)
            kinds.entries.push_back(
                {kindTexts[i], static_cast<int>(i + 1), 0, static_cast<int>(i + 1)});

        // The 2 is the first of the eight criteria this mark covers. Which one a habitat sets is
        // held in its entry, so code that reads the criterion of the mark alone would see the
        // first habitat and miss the other seven.
        Mark habitats{
            2, MarkKind::OneOfFlags, "optHab", "Shorebird Habitat", "Shorebird Habitat", {}, 1};
        // The row is written out because the window's order differs from that of the criteria,
        // which follows the position in the array.
        struct Habitat {
            const char* caption;
            int row;
        };
        // The array length must equal the number of habitats listed. With a larger length the
        // spare element would have a null caption, and building a std::string from null is
        // undefined behaviour. The rows are the numbers 1 to 8, each used once, so no two buttons
        // share a place.
        const std::array<Habitat, 8> habitatList = {{{"Coastal Marshes, Mudflats", 3},
                                                     {"Sandy Beaches", 1},
                                                     {"Rocky Shores", 2},
                                                     {"Freshwater Marshes, Wet Fields", 4},
                                                     {"Shores of Rivers, Lakes, Ponds", 5},
                                                     {"Grasslands, Fields, Open Areas", 6},
                                                     {"Moist Woodlands", 7},
                                                     {"Open Ocean, Large Lakes", 8}}};
        // The code is 1 for each habitat, because the criterion tells them apart. "Coastal
        // Marshes, Mudflats" at index 0 sets criterion 2 and shows in row 3; "Sandy Beaches" at
        // index 1 sets criterion 3 and shows in row 1.
        for (size_t i = 0; i < habitatList.size(); ++i)
            habitats.entries.push_back(
                {habitatList[i].caption, 1, static_cast<int>(i + 2), habitatList[i].row});
        all.push_back({searchtype::Shorebird, {kinds, habitats}});
    }

    // Songbirds: fifteen colour lists in three frames, fifteen yes/no pairs in three columns,
    // then the family list above the size list.
    {
        // Begins with no marks, as they are appended in three steps: colours, yes/no pairs, then
        // family and size.
        GroupVocabulary song{searchtype::Songbird, {}};
        struct ColourList {
            const char* label;
            const char* frame;
            int column;
        };
        // The position in this array decides the criterion, so a new row in the middle would
        // renumber the lists after it. "Dominant" appears twice and cannot be found by label
        // alone: "Upperpart Colours/Dominant" leads to criterion 1 and "Underpart
        // Colours/Dominant" to criterion 7. The length also has to agree with
        // SongbirdWindow::ColourListCount, by which the window tells colour lists from the rest.
        const std::array<ColourList, 15> colourLists = {{{"Dominant", "Upperpart Colours", 0},
                                                         {"Head", "Upperpart Colours", 0},
                                                         {"Back", "Upperpart Colours", 0},
                                                         {"Rump", "Upperpart Colours", 0},
                                                         {"Wings", "Upperpart Colours", 0},
                                                         {"Tail", "Upperpart Colours", 0},
                                                         {"Dominant", "Underpart Colours", 1},
                                                         {"Breast", "Underpart Colours", 1},
                                                         {"Belly", "Underpart Colours", 1},
                                                         {"Flanks", "Underpart Colours", 1},
                                                         {"Coverts", "Underpart Colours", 1},
                                                         {"Crown", "Head Colours", 2},
                                                         {"Nape", "Head Colours", 2},
                                                         {"Cheeks", "Head Colours", 2},
                                                         {"Throat", "Head Colours", 2}}};
        // Control names count from 0 and criteria from 1, so "cmbMark(6)" is criterion 7, the
        // dominant underpart colour.
        for (size_t i = 0; i < colourLists.size(); ++i)
            song.marks.push_back(list(static_cast<int>(i + 1), "cmbMark(" + std::to_string(i) + ")",
                                      colourLists[i].label, colourLists[i].frame,
                                      colourLists[i].column, songbirdColours));
        // The order fixes both criterion and place in the grid. The number of names must not
        // exceed SongbirdWindow::YesNoCount, the size of the window's arrays of boxes.
        const std::array<const char*, 15> yesNo = {
            "Headstripes", "Eyebrow",   "Eyestripe",   "Eye Ring",       "Eye Patch",
            "Crest",       "Mask",      "Spectacles",  "Necklace",       "Chest Spot",
            "Wing Patch",  "Wing Bars", "Tail Edging", "Streaked Upper", "Streaked Lower"};
        // Follows on from the colour lists, so the offset of 16 has to move if their number
        // changes. "Spectacles" at index 7 gets criterion 23 and column 1. Y must stay before N,
        // since the window shows the count of entry 0 at the Y box and that of entry 1 at the N
        // box.
        for (size_t i = 0; i < yesNo.size(); ++i)
            song.marks.push_back(Mark{static_cast<int>(i + 16),
                                      MarkKind::YesNo,
                                      "chkYesMark(" + std::to_string(i) + ")",
                                      yesNo[i],
                                      "Field Marks",
                                      {{"Y", 1}, {"N", 0}},
                                      static_cast<int>(i / 5)});
        // Built by hand instead of with list(), because its codes are not positions.
        Mark family{
            songbirdcriterion::Family, MarkKind::List, "cmbFam", "Family", "Other Detail", {}, 2};
        // Each family brings its own code, so the entries may be reordered without touching stored
        // data, but a new one needs a code that no other entry has. "Finches" comes first and
        // stores 16; "Wrens" comes last and stores 56.
        family.entries = {{"Finches", 16}, {"Flycatchers", 46}, {"Sparrows", 14}, {"Thrashers", 59},
                          {"Vireos", 66},  {"Warblers", 11},    {"Wrens", 56}};
        // Family goes in before size although its criterion is the higher one, 34 against 33,
        // because it stands above size in the window.
        song.marks.push_back(family);
        song.marks.push_back(sizes(
            list(songbirdcriterion::Size, "cmbSize", "Size", "Other Detail", 2,
                 {"Tiny", "Sparrow-sized", "Robin-sized", "Pigeon-sized", "Crow-sized", "Large"})));
        all.push_back(std::move(song));
    }

    // Tree-clinging birds: left Size, Back, Family; right Head, Underparts, Special.
    all.push_back({searchtype::Tree,
                   {sizes(list(1, "lstSize", "Size", fm, 0, {"Small", "Medium", "Large"})),
                    list(3, "lstBack", "Back", fm, 0,
                         {"Black & White Barred", "Brown Barred with Black",
                          "Black with White Rump", "Solid Dark Back", "White Back", "Grey Back"}),
                    list(6, "lstFam", "Family", fm, 0, {"Creepers", "Nuthatches", "Woodpeckers"}),
                    list(2, "lsthead", "Head", fm, 1,
                         {"Solid Red Head", "Red on Crown or Throat", "Yellow on Crown",
                          "Dark Crown & white Eyebrow", "Head mainly white", "Dark Head & Red Face",
                          "Dark Crown & White Face", "Brown Crown & white Face"}),
                    list(4, "lstUnder", "Underparts", fm, 1,
                         {"Light Unstreaked", "White", "Black", "Black Spotted",
                          "Black & White Barred", "Black Breast & Yellow Belly",
                          "Red Breast & Yellow Belly", "Whitish Breast & Red Belly", "Rusty"}),
                    list(5, "lstSpecial", "Special", fm, 1,
                         {"White Wing Patch(Perched)", "Black Chest Patch"})}});

    // Waders: left Body Type, Body Color, Head Color, Other Marks; right Bill Shape,
    // Bill Color, Leg Color, Family.
    all.push_back(
        {searchtype::Wader,
         {list(1, "cmbType", "Body Type", fm, 0,
               {"Long Neck & Legs", "Stocky Build", "Chicken-Like", "Sparrow-sized", "Duck-Like"}),
          list(2, "cmbBodyCol", "Body Color", fm, 0,
               {"Dark", "Brownish", "Gray", "Slaty-Blue", "White", "Pink",
                "Dark Upper, Light Lower", "Rusty Underparts", "White mixed with Buff"}),
          list(3, "cmbHeadCol", "Head Color", fm, 0,
               {"White", "Rusty", "Gray", "Purplish", "Red Crown", "Black Crown", "Black Face",
                "White Face", "Red Face", "Black Throat", "Gray Cheeks"}),
          list(7, "cmbMisc", "Other Marks", fm, 0,
               {"White Wing Patch", "Buffy Wing Patch", "Head Plumes", "Yellow Flight Feathers",
                "Black Flight Feathers"}),
          list(4, "cmbBill", "Bill Shape", fm, 1,
               {"Long & Upcurved", "Long & Downcurved", "Long & Straight", "Short", "Flattened"}),
          list(5, "cmbBillCol", "Bill Color", fm, 1,
               {"Dark", "Yellowish", "Pink with Black Tip", "Reddish", "White with Dark Band"}),
          list(6, "cmbLeg", "Leg Color", fm, 1,
               {"Dark", "Yellowish", "Pink", "Dark Legs, Yellow Feet", "Reddish/Orange"}),
          list(8, "cmbFam", "Family", fm, 1,
               {"Herons", "Rails, Coots", "Stilts, Avocets", "Ibeses, SpoonBills", "Cranes",
                "Other Waders"})}});

    // The blocks above already run from search type 2 to 14; sorting keeps that order when a block
    // is added or moved elsewhere. The search types must differ, both because std::sort does not
    // keep equal elements in order and because vocabulary() returns the first match.
    std::sort(all.begin(), all.end(), [](const GroupVocabulary& a, const GroupVocabulary& b) {
        return a.searchType < b.searchType;
    });
    return all;
}

const std::vector<GroupVocabulary>& allVocabularies() {
    // A local static is built on the first call, and C++ guarantees that this happens once even if
    // several threads arrive together. Being const, the vector is not resized later, so addresses
    // of its groups, marks and entries stay valid.
    static const std::vector<GroupVocabulary> all = buildAll();
    return all;
}

}  // namespace

// Gives the criteria in ascending order without repeats, as a new vector on each call. A
// OneOfFlags mark has to be opened up into its entries, since its own number names just the first
// of them: for shorebirds the result is 1 from the kinds and 2 to 9 from the habitats.
std::vector<int> GroupVocabulary::usedCriteria() const {
    std::vector<int> used;
    for (const Mark& m : marks) {
        if (m.kind == MarkKind::OneOfFlags)
            for (const MarkEntry& e : m.entries) used.push_back(e.criterion);
        else
            used.push_back(m.criterion);
    }
    // Marks come in window order, and std::unique removes equal neighbours only, so sorting has to
    // come first.
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    return used;
}

// A plain scan, which does not depend on the order of the groups. Callers must be ready for
// nullptr, which is what a search type without a table gets.
const GroupVocabulary* vocabulary(int searchType) {
    for (const GroupVocabulary& g : allVocabularies())
        if (g.searchType == searchType) return &g;
    return nullptr;
}

// Tries the whole name as a label first, then as frame and label. Counting the matches, instead of
// stopping at the first, is what lets an ambiguous name fail rather than pick a mark silently. The
// result points into group and is valid no longer than group is.
const Mark* findMark(const GroupVocabulary& group, std::string_view name) {
    const Mark* found = nullptr;
    int matches = 0;
    for (const Mark& m : group.marks)
        if (sameWords(m.label, name)) {
            found = &m;
            ++matches;
        }
    // Skipped when the label matched more than once, so plain "Dominant" for songbirds ends with
    // two matches and nullptr.
    if (matches == 0) {
        const auto slash = name.find('/');
        if (slash == std::string_view::npos) return nullptr;
        // Splits at the first slash, so a frame caption containing one could not be named this
        // way. Both parts are views into name and copy nothing; blanks around the slash are
        // dropped by sameWords().
        const std::string_view frame = name.substr(0, slash), label = name.substr(slash + 1);
        // A mark outside any frame is passed over, otherwise a name such as "/Body Colour" would
        // match the perching birds' body list through its empty frame.
        for (const Mark& m : group.marks)
            if (!m.frame.empty() && sameWords(m.frame, frame) && sameWords(m.label, label)) {
                found = &m;
                ++matches;
            }
    }
    return matches == 1 ? found : nullptr;
}

// Returns the first entry that fits, so two entries of one mark should not share a text or
// caption. The test for an empty caption matters: without it, blank words would match the first
// entry that has no caption.
const MarkEntry* findEntry(const Mark& mark, std::string_view entryText) {
    for (const MarkEntry& e : mark.entries)
        if (sameWords(e.text, entryText) || (!e.caption.empty() && sameWords(e.caption, entryText)))
            return &e;
    return nullptr;
}

// An unknown entry gives nullopt and not 0, because 0 is a real code: "N" of a yes/no mark. Test
// for a value before using the number. For a habitat the code is 1 whichever one is named, so a
// caller who needs to know which criterion to set has to use findEntry().
std::optional<int> entryCode(const Mark& mark, std::string_view entryText) {
    const MarkEntry* e = findEntry(mark, entryText);
    if (!e) return std::nullopt;
    return e->code;
}

}  // namespace featherly
