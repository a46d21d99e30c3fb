#pragma once
// The names of the catalogue's species as the log needs them: four-letter code, scientific
// name, English name, data record and taxonomic position, plus the former names a species
// was known by. Read from "taxa.txt" in the program directory (format in src/log/README.md).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/paths.h"
#include "core/taxa.h"

namespace featherly {

inline constexpr const char* TaxaFile = files::Taxa;

struct Taxon {
    std::string code;  // four-letter code, e.g. "AMRO"
    std::string scientificName;
    std::string englishName;
    int dataRecord = 0;
    int taxonOrder = 0;  // sorts the species in taxonomic order
};

class Taxonomy {
public:
    // Reads taxa.txt at `path` (readTaxa). Returns nullopt with `error` (its message "PATH:
    // line N: ...") for a missing or damaged file, a malformed line, a repeated code or a
    // former name of an unknown code.
    static std::optional<Taxonomy> load(const std::string& path, FileError* error);
    // The same from text already in memory; `name` is what errors call it.
    static std::optional<Taxonomy> parse(std::string_view text, const std::string& name,
                                         std::string* error);

    static Taxonomy fromList(const TaxaList& list);

    void add(Taxon taxon);
    // `formerName` (English or scientific) now stands for the species `code`.
    void addFormerName(const std::string& formerName, const std::string& code);

    const std::vector<Taxon>& taxa() const { return taxa_; }
    const Taxon* byCode(std::string_view code) const;
    const Taxon* byScientificName(std::string_view name) const;
    const Taxon* byEnglishName(std::string_view name) const;
    const Taxon* byFormerName(std::string_view name) const;
    const Taxon* byDataRecord(int dataRecord) const;
    // A name as a birder types it: code, English name, "Last, First" index name,
    // scientific name or former name, ignoring case, blanks and punctuation.
    const Taxon* find(std::string_view name) const;

    // The species a stored record means today: its code, else its scientific name, its
    // former names or its English name (a record logged before a rename or a lump keeps all
    // three, so it still finds its species). nullptr when none answers.
    const Taxon* current(std::string_view code, std::string_view scientificName,
                         std::string_view englishName) const;

    // Names that begin with `prefix` (English, code or former name), or one of whose words
    // does, at most `limit`, for type-ahead; each taxon once. Those whose name or code begins
    // with it come first; within each part the commoner first where `commonness` says how
    // common a taxon is (higher is commoner: where and when the birder is), then taxonomic
    // order.
    std::vector<const Taxon*> complete(
        std::string_view prefix, size_t limit,
        const std::function<int(const Taxon&)>& commonness = {}) const;

    // The key names are compared by: lower-case letters and digits only, so "Le Conte's
    // Sparrow", "LeConte's Sparrow" and "leconte's sparrow" are one name.
    static std::string nameKey(std::string_view name);

private:
    std::vector<Taxon> taxa_;
    std::map<std::string, size_t> code_, scientific_, english_, former_, record_;
    std::vector<std::pair<std::string, size_t>> formerList_;
};

}  // namespace featherly
