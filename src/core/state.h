#pragma once
// The state that Featherly's windows share for the whole run. Model functions take an
// AppState& so that tests and the command-line tool can use a state of their own; the
// windows use the program's one instance, appState().
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/records.h"
#include "core/species.h"

namespace featherly {

// The region a fresh installation starts in, and the code that stands for a custom list (the
// other codes are the region table's).
inline constexpr int NorthAmericaCode = 62;
inline constexpr const char* NorthAmericaName = "North America";
inline constexpr int CustomRegionCode = 100;

// How sizes are shown. settings.cfg stores 1 for inches and 0 for centimetres; any other
// stored number is Other, which leaves the size label alone.
enum class SizeUnit { Centimetres, Inches, Other };

struct AppState {
    // Directory of the program and its data files, without a trailing separator.
    std::string programDirectory;

    // Copy of alpha1.dat; element n - 1 is record n (the species' speciesNumber).
    std::vector<SpeciesIndexRecord> speciesIndex;
    // Names the species were known by, each with the dataRecord it now stands for (taxa.txt).
    std::vector<std::pair<std::string, int>> formerNames;
    // Each species' whole English name by dataRecord (taxa.txt), where the index's 30
    // characters may have shortened it ("Woodpecker, Am. Three-toed"); empty where unknown.
    std::vector<std::string> englishNames;
    // Each species' four-letter code by dataRecord (taxa.txt), as the file writes it; empty
    // where unknown, and wholly empty when taxa.txt was not read.
    std::vector<std::string> speciesCodes;

    // Current region (codes 0..64, 100 for a custom list) and its statuses by dataRecord.
    int regionCode = NorthAmericaCode;
    std::string regionName = NorthAmericaName;
    std::string customListPath;
    std::string customListTitle;
    std::vector<std::string> regionStatus = std::vector<std::string>(SpeciesCount + 1);

    // Search options.
    bool includeSummer = true;
    bool includeMigrating = true;
    bool includeWinter = true;
    bool includeVagrants = false;
    bool includeVeryRare = false;
    SizeUnit useInches = SizeUnit::Inches;
    // The current reference book, 1..5; another number (from an edited file) names none.
    int referenceBook = 1;

    // The search type of the open field-mark window, -1 when there is none.
    int currentSearchType = -1;
    int alphaRange = 0;

    // The loaded field-mark file and the wanted codes ([1..9] and [1..34]; [0] unused).
    std::vector<FieldMarkRecord> groupRecords;
    std::vector<SongbirdMarkRecord> songbirdRecords;
    int recordCount = 0;
    int criteriaCount = 0;
    std::array<int, FieldMarkRecord::MarkCount + 1> groupCriteria{};
    std::array<int, SongbirdMarkRecord::MarkCount + 1> songbirdCriteria{};

    // settings.cfg as read at start-up; a save writes back every field it does not set.
    SettingsRecord settings;

    AppState() {
        groupCriteria.fill(AnyMark);
        songbirdCriteria.fill(AnyMark);
    }

    // The species' status string in the current region, blank-padded as stored; an empty
    // one stands for none (no species, or one the table does not reach).
    const std::string& statusOf(SpeciesId species) const;
};

AppState& appState();

}  // namespace featherly
