/*
 * Holds the one table of bird groups and answers lookups in it by search-type number or by list
 * text. The list of search types is derived from the same rows, with two fixed entries before them
 * and one after, so the texts and the numbers stay in step as long as the rows keep their order.
 * Both tables are built on first use and never change afterwards, so the pointers handed out stay
 * valid until the program ends.
 */
#include "fieldmarks/groups.h"

#include <cctype>

#include "core/text.h"

namespace featherly {

// The rows must run from search type 2 upwards without a gap, because searchTypeTexts gives each
// row its list index by position alone.
const std::vector<GroupInfo>& groups() {
    using K = RecordKind;
    using C = Closing;
    // Rows are filled by position. The three numbers after the kind are family record, height and
    // width, so the duck row shows record 2 in a window 4410 high and 9300 wide. Swapping two of
    // them would still compile.
    static const std::vector<GroupInfo> table = {
        {2, "Birds of Prey", "frmPrey", "Birds of Prey Field Marks", "prey.dat", K::Group, 8, 4400,
         9000, "cmdClear", "txtFam", true, C::ResetsSearchType},
        {3, "Duck-Like Birds", "frmDuck", "Duck-Like Field Marks", "ducks.dat", K::Group, 2, 4410,
         9300, "cmdReset", "txtFam", true, C::KeepsSearchType},
        {4, "Geese, Swans", "frmGoose", "Goose and Swan Field Marks", "goose.dat", K::Group, 1,
         4515, 8500, "cmdReset", "txtGoose", false, C::KeepsSearchType},
        {5, "Ground Birds", "frmGnd", "Ground Birds Field Marks", "ground.dat", K::Group, 7, 4275,
         9090, "cmdReset", "txtFam", true, C::KeepsSearchType},
        {6, "Gull-Like Birds", "frmGull", "Gull and Ocean Birds Field Marks", "gull.dat", K::Group,
         3, 4635, 9270, "cmdClear", "txtFam", true, C::ResetsSearchType},
        {7, "Hummingbirds", "frmHumm", "Hummingbird Field Marks", "Hummer.dat", K::Group, 11, 4530,
         7860, "cmdClear", "txtFam", false, C::ResetsSearchType},
        {8, "Other Birds", "frmOther", "Other Species Search Screen", "other.dat", K::Group, 0,
         4650, 8200, "cmdReset", "", false, C::KeepsSearchType},
        {9, "Owls", "frmOwl", "Owl Field Marks", "Owl.dat", K::Group, 9, 4440, 8200, "cmdClear",
         "txtFam", false, C::ResetsSearchType},
        {10, "Perching Water Birds", "frmPerch", "Perching Water Birds Field Marks", "perch.dat",
         K::Group, 5, 4410, 9300, "cmdReset", "txtFam", true, C::KeepsSearchType},
        {11, "Shorebirds", "frmShore", "Shorebirds Field Marks", "shore.dat", K::Group, 0, 5685,
         9060, "cmdReset", "", false, C::KeepsSearchType},
        {12, "Songbirds", "frmSong", "Songbird Field Marks", "Song.dat", K::Songbird, 0, 6100, 9045,
         "cmbreset", "", false, C::ResetsSearchType},
        {13, "Tree-Clinging Birds", "frmTree", "Tree Clinging Birds Field marks", "wood.dat",
         K::Group, 10, 4245, 9270, "cmdClear", "txtFam", true, C::ResetsSearchType},
        {14, "Wading Birds", "frmWader", "Waders and Marsh Bird Field Marks", "waders.dat",
         K::Group, 4, 4410, 9300, "cmdReset", "txtFam", true, C::KeepsSearchType},
    };
    return table;
}

// Compares the stored numbers instead of indexing, so -1, 0, 1 and 15 simply find no row and give
// nullptr.
const GroupInfo* groupBySearchType(int t) {
    for (const GroupInfo& g : groups())
        if (g.searchType == t) return &g;
    return nullptr;
}

namespace {}  // namespace

// The whole text has to match apart from letter case: "GEESE, SWANS" finds its row, "Geese" does
// not. The fixed list entries such as "By Song" are not groups and give nullptr.
const GroupInfo* groupByListText(std::string_view text) {
    for (const GroupInfo& g : groups())
        if (sameIgnoringCase(g.listText, text)) return &g;
    return nullptr;
}

const std::vector<std::string>& searchTypeTexts() {
    static const std::vector<std::string> texts = [] {
        // These two entries take indexes 0 and 1, which puts the first group at 2, its own search
        // type. With thirteen groups the last entry lands on 2 + 13 = 15, the value of
        // PicturesSearchType.
        std::vector<std::string> t = {"Alphabetical", "By Song"};
        for (const GroupInfo& g : groups()) t.emplace_back(g.listText);
        t.emplace_back("Show all Pictures");
        return t;
    }();
    return texts;
}

}  // namespace featherly
