#pragma once
// Where Featherly's files lie: every data file is in the program's own directory, named
// with the exact letter case below; the working directory is never used.
#include <string>
#include <string_view>

namespace featherly {

namespace files {
inline constexpr const char* Settings = "settings.cfg";
inline constexpr const char* RegionStatus = "winstat.dat";
inline constexpr const char* SpeciesIndex = "alpha1.dat";
inline constexpr const char* PictureSound = "DemoPic.dat";
inline constexpr const char* SpeciesInfo = "Info.dat";
inline constexpr const char* FamilyText = "family.dat";
inline constexpr const char* BookTitles = "book.dat";
inline constexpr const char* Pages = "page.dat";
inline constexpr const char* SplashPicture = "521AM.BMP";
inline constexpr const char* NoPicture = "note1.bmp";
inline constexpr const char* Help = "help/index.html";
inline constexpr const char* PrintedGuide = "Featherly Field Guide.pdf";
// The example custom region lists, in a folder of their own beside the picture folders.
inline constexpr const char* ExampleLists = "lists";
inline constexpr const char* Taxa = "taxa.txt";                 // species names for the log
inline constexpr const char* NearEntries = "near.txt";          // entries birders take for others
inline constexpr const char* SeasonDates = "seasons.txt";       // the seasons of each month
inline constexpr const char* PlumagePictures = "plumages.txt";  // the picture of each record
inline constexpr const char* Sightings = "sightings.db";  // the log, in the user's data folder
// The installed data set's folder, relative to the folder of the installed programs.
inline constexpr const char* InstalledDataSet = "../share/featherly";
// The folder of the modules the programs load when they need them (the drawing of
// featherly-query, the windows' sound), relative to the programs' folder, installed or built.
inline constexpr const char* InstalledModules = "../lib/featherly";
}  // namespace files

// The directory of the running executable, without a trailing separator.
std::string executableDirectory();

// The program directory, where the data set lies: the executable's own directory when the
// species index is there (a build tree, an unpacked or portable copy); otherwise, when the
// programs are installed in PREFIX/bin, PREFIX/share/featherly if that folder exists; else the
// executable's directory, so that the missing-file message names where the data was looked for.
std::string programDirectoryFor(std::string_view executableDir);
std::string programDirectory();

// Whether `name`, read from a data file, is a plain file name that stays inside the folder it
// is joined to: not empty, not "." or "..", without a separator ('/' or '\\'), a drive
// ("C:") or a control character. A name that fails is treated as naming no file.
bool isPlainFileName(std::string_view name);

// Whether the file at `path`, every link on the way resolved, lies inside `directory` (itself
// resolved): a picture folder or a file that is a link to elsewhere is not a file of the
// program directory, whatever its name. A path that cannot be resolved (a missing file, a
// dangling link) is left to the reader to report and counts as inside.
bool liesWithin(std::string_view directory, const std::string& path);

// The name a file of the program directory has in the data set in web form (made by
// tools/webdata; the web engine names the files from it): a bitmap ".bmp" (any letter case)
// is a PNG ".png" there, a song sketch ".wav" an Ogg Opus ".opus"; any other keeps its name.
std::string webFileName(std::string_view name);

// `directory`, the platform's separator and `fileName`.
std::string dataPath(std::string_view directory, std::string_view fileName);

}  // namespace featherly
