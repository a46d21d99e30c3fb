#pragma once
// The species catalogue as the data compiler sees it: data/species.csv (one row per
// species in dataRecord order, each with its place in taxonomic order) and
// data/families.csv (how each checklist family maps to Featherly's family table).
#include <map>
#include <string>
#include <vector>

namespace featherly::datac {

struct Species {
    int dataRecord = 0;     // 1..727, row order of species.csv; never reused for another bird
    int sequence = 0;       // 1..727, taxonomic order (column sequence)
    int speciesNumber = 0;  // 1..727, alphabetical position of indexName
    std::string code;       // four-letter code, the key of every data source
    std::string englishName;
    std::string scientificName;
    std::string checklistFamily;  // e.g. "Wood-Warblers (Parulidae)"
    std::string family;           // scientific family name, e.g. "Parulidae"
    int rarity = 0;               // 1-2 regular, 3 rare, 4-5 casual or accidental
    std::string indexName;        // "Jay, Blue"
    int familyCode = 0;
    int subfamilyCode = 0;
};

// A name a species was known by (former-names.csv); either name may be empty.
struct FormerName {
    std::string code;
    std::string englishName, scientificName;
    std::string change;  // what happened, in a few words ("lumped with ...")
};

struct Catalogue {
    std::vector<Species> species;         // by dataRecord - 1
    std::vector<FormerName> formerNames;  // in the order of former-names.csv
    std::map<std::string, int> byCode;    // code -> dataRecord

    const Species* find(const std::string& code) const;
    // Species by speciesNumber order.
    std::vector<const Species*> alphabetical() const;
    // Species in taxonomic order (by sequence).
    std::vector<const Species*> taxonomic() const;
};

// "Blue Jay" -> "Jay, Blue"; a one-word name stays as it is.
std::string indexNameOf(const std::string& englishName);

// Reads species.csv, families.csv and former-names.csv from `dataDir`. Appends a message
// per problem.
bool loadCatalogue(const std::string& dataDir, Catalogue& catalogue,
                   std::vector<std::string>& errors);

}  // namespace featherly::datac
