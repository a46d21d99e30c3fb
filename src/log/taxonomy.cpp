/*
 * Turns the tab-separated species list into a vector of taxa with lookup maps, and answers
 * searches by code, name, former name or data record. Parsing feeds add() and addFormerName(),
 * which file a species under normalised keys; the lookups normalise their argument the same way
 * before searching. The maps hold positions in the vector rather than pointers, so they stay right
 * while it grows. The pointers handed out do point into the vector and are good only until the
 * next add() or the end of the Taxonomy.
 */
#include "log/taxonomy.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "core/text.h"

namespace featherly {

namespace {

// Keeps empty fields, so two tabs in a row or a tab at the end still count towards the field
// total. A line without tabs gives one field, which is why the caller can read f[0] unchecked.
std::vector<std::string> splitTabs(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

// Accepts digits only, with no sign or blank. The limit of six digits caps the value at 999999, so
// std::stoi cannot overflow and throw.
bool parseNumber(const std::string& s, int& out) {
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = std::stoi(s);
    return true;
}

std::string upperCode(std::string_view code) {
    std::string s;
    // The cast to unsigned char matters: std::toupper is undefined for the negative values that a
    // plain char may hold for non-ASCII bytes.
    for (char c : code) s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// "Black-capped Chickadee" becomes "blackcappedchickadee". Text made only of blanks and
// punctuation gives an empty key, which lookup() treats as no match.
std::string Taxonomy::nameKey(std::string_view name) {
    std::string key;
    for (unsigned char c : name)
        if (std::isalnum(c))
            key += static_cast<char>(std::tolower(c));
        else if (c >= 0x80)
            key += static_cast<char>(c);  // keep UTF-8 letters as they are
    return key;
}

// emplace() leaves an existing key alone, so when two taxa share a name the one added first
// answers for it. The keys are built before the taxon is moved into the vector, since its strings
// may be empty afterwards.
void Taxonomy::add(Taxon taxon) {
    const size_t i = taxa_.size();
    code_.emplace(upperCode(taxon.code), i);
    scientific_.emplace(nameKey(taxon.scientificName), i);
    english_.emplace(nameKey(taxon.englishName), i);
    record_.emplace(std::to_string(taxon.dataRecord), i);
    taxa_.push_back(std::move(taxon));
}

// An unknown code is ignored without a report; parse() checks for it first. If two species share a
// former name, the map answers with the first, while formerList_ keeps both for complete().
void Taxonomy::addFormerName(const std::string& formerName, const std::string& code) {
    const auto it = code_.find(upperCode(code));
    if (it == code_.end()) return;
    former_.emplace(nameKey(formerName), it->second);
    formerList_.emplace_back(formerName, it->second);
}

std::optional<Taxonomy> Taxonomy::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read (the species names of the log)";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), path, error);
}

std::optional<Taxonomy> Taxonomy::parse(std::string_view text, const std::string& name,
                                        std::string* error) {
    Taxonomy t;
    std::set<std::string> codes;
    // `error` may be null. The returned nullopt converts to the empty result of parse(), so a
    // caller can report and leave in one statement.
    auto fail = [&](int line, const std::string& why) {
        if (error) *error = name + ": line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // When the last line has no newline, `end` is the text's size, so `start` passes it and
        // the loop ends.
        start = end + 1;
        // Counted before comments and blank lines are skipped, so the number in an error matches
        // the one an editor shows.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        const auto f = splitTabs(line);
        if (f[0] == "S") {
            Taxon taxon;
            if (f.size() != 6) return fail(lineNumber, "a species line has 6 fields");
            taxon.code = f[1];
            taxon.scientificName = f[2];
            taxon.englishName = f[3];
            if (taxon.code.size() != 4 || taxon.scientificName.empty() || taxon.englishName.empty())
                return fail(lineNumber, "needs a four-letter code and both names");
            if (!parseNumber(f[4], taxon.dataRecord) || !parseNumber(f[5], taxon.taxonOrder))
                return fail(lineNumber, "data record and taxonomic order are numbers");
            // Compared in upper case, so "amro" and "AMRO" are a repeat. add() would quietly keep
            // the first, hence the check here.
            if (!codes.insert(upperCode(taxon.code)).second)
                return fail(lineNumber, "code " + taxon.code + " appears twice");
            t.add(std::move(taxon));
        } else if (f[0] == "F") {
            if (f.size() != 3 || f[2].empty())
                return fail(lineNumber, "a former-name line has 3 fields");
            // Only codes read so far are known, so a species line must come before the lines with
            // its former names.
            if (!codes.count(upperCode(f[1])))
                return fail(lineNumber, "former name of an unknown code " + f[1]);
            t.addFormerName(f[2], f[1]);
        } else {
            return fail(lineNumber, "a line starts with S (species) or F (former name)");
        }
    }
    // Text with nothing but comments or blank lines is an error too, so a successful parse holds
    // at least one species.
    if (t.taxa_.empty()) {
        if (error) *error = name + ": holds no species";
        return std::nullopt;
    }
    return t;
}

namespace {
template <class M>
const Taxon* lookup(const std::vector<Taxon>& taxa, const M& map, const std::string& key) {
    // A blank name must not match a taxon whose own name reduced to an empty key.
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
    // Four letters may also be a whole name, such as "Sora", so a miss among the codes falls
    // through to the names.
    if (trimmed.size() == 4)
        if (const Taxon* t = byCode(trimmed)) return t;
    if (const Taxon* t = byEnglishName(trimmed)) return t;
    // "Jay, Blue": the index form of the catalogue.
    if (const size_t comma = trimmed.find(','); comma != std::string_view::npos) {
        // "Jay, Blue" is rebuilt as " Blue Jay"; the extra blank does no harm because nameKey()
        // drops it.
        const std::string natural =
            std::string(trimmed.substr(comma + 1)) + " " + std::string(trimmed.substr(0, comma));
        if (const Taxon* t = byEnglishName(natural)) return t;
    }
    if (const Taxon* t = byScientificName(trimmed)) return t;
    // Former names come last, so a name now in use leads to the species that bears it today.
    return byFormerName(trimmed);
}

const Taxon* Taxonomy::current(std::string_view code, std::string_view scientificName,
                               std::string_view englishName) const {
    if (const Taxon* t = byCode(code)) return t;
    if (const Taxon* t = byScientificName(scientificName)) return t;
    if (const Taxon* t = byFormerName(scientificName)) return t;
    // Unlike find(), this tries former names before the current English name. If a stored English
    // name once meant one species and now belongs to another, the record stays with the first.
    if (const Taxon* t = byFormerName(englishName)) return t;
    return byEnglishName(englishName);
}

std::vector<const Taxon*> Taxonomy::complete(std::string_view prefix, size_t limit) const {
    const std::string key = nameKey(prefix);
    std::vector<const Taxon*> out;
    // An empty key is a prefix of any name and would return the whole list.
    if (key.empty()) return out;
    std::vector<bool> taken(taxa_.size());
    auto take = [&](size_t i) {
        if (!taken[i]) {
            taken[i] = true;
            out.push_back(&taxa_[i]);
        }
    };
    for (size_t i = 0; i < taxa_.size(); ++i) {
        const Taxon& t = taxa_[i];
        // A code counts only when typed in full, a name by its beginning. rfind(key, 0) looks at
        // position 0 alone, which makes it a starts-with test.
        if (nameKey(t.code) == key || nameKey(t.englishName).rfind(key, 0) == 0) take(i);
    }
    // A word of the name: "warbler" finds Yellow Warbler as well.
    for (size_t i = 0; i < taxa_.size(); ++i) {
        const std::string& english = taxa_[i].englishName;
        // Tries the rest of the name after each blank or hyphen: for "Black-capped Chickadee" that
        // is "capped Chickadee", then "Chickadee". Typing "capped ch" therefore finds it.
        for (size_t p = english.find_first_of(" -"); p != std::string::npos;
             p = english.find_first_of(" -", p + 1))
            if (nameKey(english.substr(p + 1)).rfind(key, 0) == 0) take(i);
    }
    for (const auto& [former, i] : formerList_)
        if (nameKey(former).rfind(key, 0) == 0) take(i);
    // Matches at the start of the English name or on the full code come first, then those by a
    // later word or a former name, each group in taxonomic order. For "blue", Blue Jay stands
    // before Great Blue Heron whatever their order numbers.
    std::stable_sort(out.begin(), out.end(), [&](const Taxon* a, const Taxon* b) {
        const bool aStarts = nameKey(a->englishName).rfind(key, 0) == 0 || nameKey(a->code) == key;
        const bool bStarts = nameKey(b->englishName).rfind(key, 0) == 0 || nameKey(b->code) == key;
        if (aStarts != bStarts) return aStarts;
        return a->taxonOrder < b->taxonOrder;
    });
    // Cut only after sorting; stopping at the limit while collecting could drop better matches
    // found later.
    if (out.size() > limit) out.resize(limit);
    return out;
}

}  // namespace featherly
