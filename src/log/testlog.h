#pragma once
// Test support of the log's tests: a temporary home with XDG_DATA_HOME and XDG_CONFIG_HOME
// inside it, and a small taxonomy.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "log/taxonomy.h"

namespace featherly::testing {

class TemporaryHome {
public:
    explicit TemporaryHome(const std::string& name) {
        dir_ = std::filesystem::temp_directory_path() /
               ("featherly-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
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

// Eight species in taxonomic order, and two former names.
inline Taxonomy smallTaxonomy() {
    std::string error;
    auto t = Taxonomy::parse(
        "# test species\n"
        "S\tCANG\tBranta canadensis\tCanada Goose\t10\t10\n"
        "S\tMALL\tAnas platyrhynchos\tMallard\t20\t20\n"
        "S\tBLJA\tCyanocitta cristata\tBlue Jay\t30\t30\n"
        "S\tCAJA\tPerisoreus canadensis\tCanada Jay\t31\t31\n"
        "S\tAMRO\tTurdus migratorius\tAmerican Robin\t40\t40\n"
        "S\tYRWA\tSetophaga coronata\tYellow-rumped Warbler\t50\t50\n"
        "S\tLCSP\tAmmospiza leconteii\tLeConte's Sparrow\t55\t55\n"
        "S\tDEJU\tJunco hyemalis\tDark-eyed Junco\t60\t60\n"
        "F\tCAJA\tGray Jay\n"
        "F\tLCSP\tAmmodramus leconteii\n",
        "test taxa", &error);
    return std::move(*t);
}

}  // namespace featherly::testing
