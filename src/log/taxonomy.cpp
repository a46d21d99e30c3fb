/*
 * Holds the species in one vector and finds them through maps from a normalised key to an index in
 * it. Loading parses a list, adds each species and then attaches former names to species already
 * present. The single-key lookups share one helper; find() and current() chain them in different
 * orders, and complete() scans the whole vector for type-ahead. The pointers handed out point into
 * the vector, so adding another species can invalidate them.
 */
#include "log/taxonomy.h"

#include <algorithm>
#include <cctype>

#include "core/text.h"

namespace featherly {

namespace {

std::string upperCode(std::string_view code) {
    std::string s;
    for (char c : code) s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string Taxonomy::nameKey(std::string_view name) {
    std::string key;
    // Reading the bytes as unsigned char keeps isalnum and tolower defined for UTF-8 bytes.
    // "Black-capped Chickadee" becomes "blackcappedchickadee".
    for (unsigned char c : name)
        if (std::isalnum(c))
            key += static_cast<char>(std::tolower(c));
        else if (c >= 0x80)
            key += static_cast<char>(c);  // keep UTF-8 letters as they are
    return key;
}

void Taxonomy::add(Taxon taxon) {
    // The index the new species will have once it is pushed. emplace leaves an existing key alone,
    // so where two species share a key the first one added answers for it.
    const size_t i = taxa_.size();
    code_.emplace(upperCode(taxon.code), i);
    scientific_.emplace(nameKey(taxon.scientificName), i);
    english_.emplace(nameKey(taxon.englishName), i);
    record_.emplace(std::to_string(taxon.dataRecord), i);
    // The move comes last because the keys above are made from the taxon's strings.
    taxa_.push_back(std::move(taxon));
}

void Taxonomy::addFormerName(const std::string& formerName, const std::string& code) {
    // The species must have been added before; a former name for an unknown code is dropped here
    // without a report.
    const auto it = code_.find(upperCode(code));
    if (it == code_.end()) return;
    former_.emplace(nameKey(formerName), it->second);
    // Keeps the name as written, with its word breaks, for complete(). A former name given to two
    // species is listed twice here, while former_ answers with the first.
    formerList_.emplace_back(formerName, it->second);
}

std::optional<Taxonomy> Taxonomy::load(const std::string& path, FileError* error) {
    const auto list = readTaxa(path, error);
    if (!list) return std::nullopt;
    return fromList(*list);
}

std::optional<Taxonomy> Taxonomy::parse(std::string_view text, const std::string& name,
                                        std::string* error) {
    const auto list = parseTaxa(text, name, error);
    if (!list) return std::nullopt;
    return fromList(*list);
}

Taxonomy Taxonomy::fromList(const TaxaList& list) {
    Taxonomy t;
    for (const TaxaSpecies& s : list.species)
        t.add(Taxon{s.code, s.scientificName, s.englishName, s.dataRecord, s.taxonOrder});
    for (const TaxaFormerName& f : list.formerNames) t.addFormerName(f.name, f.code);
    return t;
}

namespace {
template <class M>
const Taxon* lookup(const std::vector<Taxon>& taxa, const M& map, const std::string& key) {
    // A species with an empty field is filed under the empty key; this keeps blank or
    // punctuation-only input from finding it.
    if (key.empty()) return nullptr;
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &taxa[it->second];
}
}  // namespace

const Taxon* Taxonomy::byCode(std::string_view code) const {
    return lookup(taxa_, code_, upperCode(code));
}
const Taxon* Taxonomy::byScientificName(std::string_view n) const {
    return lookup(taxa_, scientific_, nameKey(n));
}
const Taxon* Taxonomy::byEnglishName(std::string_view n) const {
    return lookup(taxa_, english_, nameKey(n));
}
const Taxon* Taxonomy::byFormerName(std::string_view n) const {
    return lookup(taxa_, former_, nameKey(n));
}
const Taxon* Taxonomy::byDataRecord(int r) const {
    return lookup(taxa_, record_, std::to_string(r));
}

const Taxon* Taxonomy::find(std::string_view name) const {
    const std::string_view trimmed = trimmedSpaceView(name);
    // A four-character entry that is no code goes on to be tried as a name.
    if (trimmed.size() == 4)
        if (const Taxon* t = byCode(trimmed)) return t;
    if (const Taxon* t = byEnglishName(trimmed)) return t;
    // "Jay, Blue": the index form of the catalogue.
    if (const size_t comma = trimmed.find(','); comma != std::string_view::npos) {
        // "Jay, Blue" gives " Blue Jay" with a double blank in front; nameKey drops the blanks,
        // leaving "bluejay".
        const std::string natural =
            std::string(trimmed.substr(comma + 1)) + " " + std::string(trimmed.substr(0, comma));
        if (const Taxon* t = byEnglishName(natural)) return t;
    }
    if (const Taxon* t = byScientificName(trimmed)) return t;
    return byFormerName(trimmed);
}

const Taxon* Taxonomy::current(std::string_view code, std::string_view scientificName,
                               std::string_view englishName) const {
    if (const Taxon* t = byCode(code)) return t;
    if (const Taxon* t = byScientificName(scientificName)) return t;
    // Former names are tried before the present English name, so a name that has passed from one
    // species to another means its earlier holder for an old record. find() has the opposite
    // order, for names typed now.
    if (const Taxon* t = byFormerName(scientificName)) return t;
    if (const Taxon* t = byFormerName(englishName)) return t;
    return byEnglishName(englishName);
}

std::vector<const Taxon*> Taxonomy::complete(
    std::string_view prefix, size_t limit,
    const std::function<int(const Taxon&)>& commonness) const {
    const std::string key = nameKey(prefix);
    std::vector<const Taxon*> out;
    if (key.empty()) return out;
    // One flag per species, since the three passes below can reach the same one several times.
    std::vector<bool> taken(taxa_.size());
    auto take = [&](size_t i) {
        if (!taken[i]) {
            taken[i] = true;
            out.push_back(&taxa_[i]);
        }
    };
    for (size_t i = 0; i < taxa_.size(); ++i) {
        const Taxon& t = taxa_[i];
        // A code has to match whole, an English name only from its start: "amro" finds a species
        // by code, "amr" does not.
        if (nameKey(t.code) == key || nameKey(t.englishName).rfind(key, 0) == 0) take(i);
    }
    // A word of the name: "warbler" finds Yellow Warbler as well.
    for (size_t i = 0; i < taxa_.size(); ++i) {
        // The rest of the name after each blank or hyphen is keyed as a whole, so a prefix may run
        // over several words: "rumped w" becomes "rumpedw" and finds Yellow-rumped Warbler.
        const std::string& english = taxa_[i].englishName;
        for (size_t p = english.find_first_of(" -"); p != std::string::npos;
             p = english.find_first_of(" -", p + 1))
            if (nameKey(english.substr(p + 1)).rfind(key, 0) == 0) take(i);
    }
    for (const auto& [former, i] : formerList_)
        if (nameKey(former).rfind(key, 0) == 0) take(i);
    std::stable_sort(out.begin(), out.end(), [&](const Taxon* a, const Taxon* b) {
        // Species reached through an inner word or a former name fail this test and form the
        // second group.
        const bool aStarts = nameKey(a->englishName).rfind(key, 0) == 0 || nameKey(a->code) == key;
        const bool bStarts = nameKey(b->englishName).rfind(key, 0) == 0 || nameKey(b->code) == key;
        if (aStarts != bStarts) return aStarts;
        // An empty function object tests false, leaving taxonomic order to decide. A given one
        // must return the same number for a taxon throughout the sort, or the ordering is
        // inconsistent.
        if (commonness) {
            const int ca = commonness(*a), cb = commonness(*b);
            if (ca != cb) return ca > cb;
        }
        return a->taxonOrder < b->taxonOrder;
    });
    // Cut after sorting, so the limit drops the lowest-ranked matches rather than the last ones
    // found.
    if (out.size() > limit) out.resize(limit);
    return out;
}

}  // namespace featherly
