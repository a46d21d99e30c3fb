#pragma once
// The help topics that F1 and the Help menu open: each number is an anchor of the help file
// (data/help/index.html), given to a window, control, menu or menu entry as its "helpContext"
// property. Every number lives here, in one table.
#include <array>

namespace featherly::help {

inline constexpr int Contents = 0;
inline constexpr int SpeciesList = 200;       // the list of species
inline constexpr int SearchType = 205;        // the search-type chooser
inline constexpr int Alphabetical = 210;      // the alphabetical dialog
inline constexpr int BySong = 212;            // the "By Song" list
inline constexpr int ShowAllPictures = 214;   // the "Show all Pictures" list
inline constexpr int SearchAndDisplay = 220;  // the Search and Display window
inline constexpr int FieldMarks = 225;        // the field-mark windows of the twelve groups
inline constexpr int Songbirds = 230;         // the songbird window
inline constexpr int SongbirdColours = 235;   // its colour lists
inline constexpr int SongbirdDetails = 240;   // its size, family and yes/no marks
inline constexpr int SearchOptions = 250;     // the General Options dialog
inline constexpr int FileMenu = 260;
inline constexpr int RegionMenu = 265;
inline constexpr int Log = 270;             // the sightings log: its menu, window and dialogs
inline constexpr int Targets = 272;         // the Targets window and the printed checklist
inline constexpr int Quiz = 273;            // the Learn menu's quiz
inline constexpr int Ebird = 275;           // moving records to and from eBird
inline constexpr int RangeMap = 280;        // the range map
inline constexpr int Compare = 295;         // the Compare window
inline constexpr int ReferenceBooks = 285;  // the Reference menu and its book dialogs
inline constexpr int WindowMenu = 290;

// Every topic above but the contents, each of which the shipped help must have.
inline constexpr std::array Topics = {SpeciesList,     SearchType,
                                      Alphabetical,    BySong,
                                      ShowAllPictures, SearchAndDisplay,
                                      FieldMarks,      Songbirds,
                                      SongbirdColours, SongbirdDetails,
                                      SearchOptions,   FileMenu,
                                      RegionMenu,      Log,
                                      Targets,         Quiz,
                                      Ebird,           RangeMap,
                                      Compare,         ReferenceBooks,
                                      WindowMenu};

}  // namespace featherly::help
