#pragma once
// taxa.txt, the species' codes and names (format: src/log/README.md), read by one checked
// reader for every part that needs it: the log's taxonomy, the former names of the search and
// Find's look-up by code. A file that is not a regular file, is larger than any taxa.txt, is
// cut short while it is read or holds a malformed line is refused as damaged, whole.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordfile.h"

namespace featherly {

struct TaxaSpecies {
    std::string code;  // four letters, e.g. "AMRO", unique whatever its letter case
    std::string scientificName;
    std::string englishName;
    int dataRecord = 0;  // 1..SpeciesCount
    int taxonOrder = 0;  // sorts the species in taxonomic order
};

struct TaxaFormerName {
    std::string name;    // English or scientific, as taxa.txt writes it
    std::string code;    // the species it now stands for
    int dataRecord = 0;  // that species' data record
};

struct TaxaList {
    std::vector<TaxaSpecies> species;         // in the order of the file
    std::vector<TaxaFormerName> formerNames;  // in the order of the file
};

// No taxa.txt comes near this: the shipped one is some 60 KB.
inline constexpr uint64_t MaxTaxaFileBytes = uint64_t{4} << 20;

// Parses the text of taxa.txt. Returns nullopt with `error` ("NAME: line N: ...") for a
// malformed line, a data record out of 1..SpeciesCount, a repeated code, a former name of a
// code no S line gives, or a file without species.
std::optional<TaxaList> parseTaxa(std::string_view text, const std::string& name,
                                  std::string* error);

// Reads and parses the taxa.txt at `path`; on failure `error` names the file and the fault.
std::optional<TaxaList> readTaxa(const std::string& path, FileError* error);

}  // namespace featherly
