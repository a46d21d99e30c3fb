#pragma once
// The thirteen bird groups of the field-mark search, described once for every caller: the
// search-type chooser, the Search and Display window's Marks button, the field-mark windows
// and the command-line tools all read this table instead of keeping their own copies.
#include <string>
#include <string_view>
#include <vector>

namespace featherly {

// Which record layout a group file holds: 20-byte FieldMarkRecord or 70-byte SongbirdMarkRecord.
enum class RecordKind { Group, Songbird };

// What unloading a group window does to currentSearchType. ResetsSearchType: -1 on any
// unload, then the window's own number after its Close button, so Marks can bring it back.
enum class Closing { KeepsSearchType, ResetsSearchType };

struct GroupInfo {
    int searchType;          // 2..14, the position in the search-type list
    const char* listText;    // "Duck-Like Birds", as listed by the chooser
    const char* windowName;  // "frmDuck"
    const char* title;       // "Duck-Like Field Marks"
    const char* file;        // "ducks.dat", letter case as shipped
    RecordKind kind;
    int familyRecord;             // record of family.dat shown by the window; 0 = none
    int heightTwips, widthTwips;  // outer size set when the window opens
    const char* clearButton;      // "cmdReset", "cmdClear" or "cmbreset"
    const char* familyPanel;      // "txtFam", "txtGoose", or "" when there is no family text
    bool familyScrollBar;
    Closing closing;
};

// The thirteen groups in search-type order (2 first, 14 last).
const std::vector<GroupInfo>& groups();

// The group of search type t, or nullptr when t is not 2..14.
const GroupInfo* groupBySearchType(int t);

// The group whose list text equals `text` ignoring letter case, or nullptr.
const GroupInfo* groupByListText(std::string_view text);

// The sixteen entries of the search-type list in order; an entry's index is its number.
const std::vector<std::string>& searchTypeTexts();

inline constexpr int AlphabeticalSearchType = 0;
inline constexpr int SongSearchType = 1;
inline constexpr int PicturesSearchType = 15;

}  // namespace featherly
