/*
 * Points the process's XDG directories at a private folder and supplies fixed input for the
 * taxonomy parser and the eBird importer. A TemporaryHome has to exist before the code under test
 * looks up its directories, because the redirection works through environment variables. The
 * taxonomy and download texts don't depend on it and need no files.
 */
#pragma once
// Test support of the log's tests: a temporary home with XDG_DATA_HOME and XDG_CONFIG_HOME
// inside it, and a small taxonomy.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "log/taxonomy.h"

namespace featherly::testing {

// Owns its folder: destruction deletes it with everything inside, while both environment variables
// stay set for the rest of the process.
class TemporaryHome {
public:
    explicit TemporaryHome(const std::string& name) {
        // The name "log" in process 4711 gives featherly-log-4711. Two live homes of one process
        // need different names, since the second would empty the folder of the first.
        dir_ = std::filesystem::temp_directory_path() /
               ("featherly-" + name + "-" + std::to_string(::getpid()));
        // Process ids are reused, so a folder left by a run that ended early may already be here.
        std::filesystem::remove_all(dir_);
        // Creates dir_ too, as the parent. The data and config folders are left for the code under
        // test to make.
        std::filesystem::create_directories(dir_ / "program");
        setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    }
    ~TemporaryHome() { std::filesystem::remove_all(dir_); }
    std::filesystem::path path() const { return dir_; }
    std::string programDirectory() const { return (dir_ / "program").string(); }
    std::string dataDirectory() const { return (dir_ / "data" / "featherly").string(); }

private:
    std::filesystem::path dir_;
};

// Eight species in taxonomic order, and two former names, as taxa.txt holds them.
inline const char* smallTaxaText() {
    // Fields are separated by tabs. An F line ties a former name to the code of an S line, and
    // that name may be English (Gray Jay) or scientific (Ammodramus leconteii).
    return "# test species\n"
           "S\tCANG\tBranta canadensis\tCanada Goose\t10\t10\n"
           "S\tMALL\tAnas platyrhynchos\tMallard\t20\t20\n"
           "S\tBLJA\tCyanocitta cristata\tBlue Jay\t30\t30\n"
           "S\tCAJA\tPerisoreus canadensis\tCanada Jay\t31\t31\n"
           "S\tAMRO\tTurdus migratorius\tAmerican Robin\t40\t40\n"
           "S\tYRWA\tSetophaga coronata\tYellow-rumped Warbler\t50\t50\n"
           "S\tLCSP\tAmmospiza leconteii\tLeConte's Sparrow\t55\t55\n"
           "S\tDEJU\tJunco hyemalis\tDark-eyed Junco\t60\t60\n"
           "F\tCAJA\tGray Jay\n"
           "F\tLCSP\tAmmodramus leconteii\n";
}

// The parse result is unwrapped without a check, so smallTaxaText has to stay a text the parser
// accepts.
inline Taxonomy smallTaxonomy() {
    std::string error;
    auto t = Taxonomy::parse(smallTaxaText(), "test taxa", &error);
    return std::move(*t);
}

// A "My eBird Data" download with the lines that go wrong in real files.
inline constexpr const char* MyEbirdData =
    "Submission ID,Common Name,Scientific Name,Taxonomic Order,Count,State/Province,County,"
    "Location ID,Location,Latitude,Longitude,Date,Time,Protocol,Duration (Min),"
    "All Obs Reported,Distance Traveled (km),Area Covered (ha),Number of Observers,"
    "Breeding Code,Observation Details,Checklist Comments,ML Catalog Numbers\r\n"
    "S100,American Robin,Turdus migratorius,1,4,US-NY,New York,L1,\"Central Park, The Ramble\","
    "40.77,-73.97,2024-05-01,07:30 AM,eBird - Traveling Count,90,1,2.1,,1,,\"sang "
    "\"\"cheerily\"\"\",,\r\n"
    "S100,Dark-eyed Junco (Slate-colored),Junco hyemalis hyemalis/carolinensis,2,X,US-NY,New York,"
    "L1,\"Central Park, The Ramble\",40.77,-73.97,2024-05-01,07:30 AM,eBird - Traveling Count,90,"
    "1,2.1,,1,,,,\r\n"
    "S100,Apapane,Himatione sanguinea,3,1,US-NY,New York,L1,Central Park,,,2024-05-01,07:30 AM,,"
    ",,,,,,,,\r\n"
    "S100,duck sp.,Anatinae sp.,4,2,US-NY,New York,L1,Central Park,,,2024-05-01,07:30 "
    "AM,,,,,,,,,,\r\n"
    "S101,Blue Jay,Cyanocitta cristata,5,2,CA-ON,,L2,High Park,,,2024-13-40,,,,,,,,,,,\r\n"
    "S101,Gray Jay,Perisoreus canadensis,6,1,CA-ON,,L2,Algonquin,,,2024-06-02,,,,,,,,,,,\r\n"
    "S101,Mallard,Anas platyrhynchos,7,many,CA-ON,,L2,Algonquin,,,2024-06-02,,,,,,,,,,,\r\n";

}  // namespace featherly::testing
