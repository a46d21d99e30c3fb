/*
 * Reads the catalogue tables into one Catalogue and checks them against one another. loadCatalogue
 * takes families.csv first, because species rows get their family codes from it, then species.csv,
 * and last former-names.csv, which is checked against the finished species. Problems go into a
 * shared error list and reading continues with the next row, so one run can report many mistakes;
 * a table that cannot be read or lacks a needed column ends the load there. The look-up methods
 * rely on the numbers set during loading, so call them afterwards.
 */
#include "datac/catalogue.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/records.h"
#include "core/text.h"
#include "datac/csv.h"

namespace featherly::datac {

namespace {

// "Wood-Warblers (Parulidae)" -> "Parulidae"
std::string scientificFamily(const std::string& checklistFamily) {
    // The last pair of parentheses counts, so earlier ones in the text do no harm. Text without a
    // pair in the right order gives an empty name, which then has to find its own row in the
    // family mapping.
    const auto open = checklistFamily.rfind('(');
    const auto close = checklistFamily.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    return checklistFamily.substr(open + 1, close - open - 1);
}

}  // namespace

// byCode holds record numbers from 1, hence the minus 1. The pointer leads into the species vector
// and stays valid only until that vector grows or the catalogue goes away.
const Species* Catalogue::find(const std::string& code) const {
    const auto it = byCode.find(code);
    return it == byCode.end() ? nullptr : &species[static_cast<size_t>(it->second - 1)];
}

// Places species by number instead of sorting: speciesNumber 1 goes to slot 0. This needs the
// numbers to run from 1 to the species count without gaps or repeats, as loadCatalogue hands them
// out.
std::vector<const Species*> Catalogue::alphabetical() const {
    std::vector<const Species*> out(species.size());
    for (const auto& s : species) out[static_cast<size_t>(s.speciesNumber - 1)] = &s;
    return out;
}

std::vector<const Species*> Catalogue::taxonomic() const {
    std::vector<const Species*> out;
    for (const auto& s : species) out.push_back(&s);
    // If a faulty table gives two species the same sequence, the stable sort leaves them in record
    // order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Species* a, const Species* b) { return a->sequence < b->sequence; });
    return out;
}

// Splits at the last space, so a hyphenated last word stays whole: "Black-bellied Whistling-Duck"
// becomes "Whistling-Duck, Black-bellied".
std::string indexNameOf(const std::string& englishName) {
    const auto space = englishName.rfind(' ');
    if (space == std::string::npos) return englishName;
    return englishName.substr(space + 1) + ", " + englishName.substr(0, space);
}

namespace {

// former-names.csv: a former name may stand for one species only, and never be the current
// name of another, or a look-up by it would be ambiguous.
void loadFormerNames(const std::string& dataDir, Catalogue& catalogue,
                     std::vector<std::string>& errors) {
    Table table;
    if (!readTable(dataDir + "/former-names.csv", ',', true, table, errors)) return;
    const int cCode = table.column("code"), cEnglish = table.column("former_english_name"),
              cScientific = table.column("former_scientific_name"),
              cChange = table.column("change");
    if (cCode < 0 || cEnglish < 0 || cScientific < 0 || cChange < 0) {
        errors.push_back(dataDir +
                         "/former-names.csv: needs columns code, former_english_name, "
                         "former_scientific_name, change");
        return;
    }
    // English and scientific names share one map, so a former name of either kind is compared with
    // current names of both kinds. Lower case makes "gray jay" and "Gray Jay" the same name.
    std::map<std::string, std::string> current;  // lower-case current name -> code
    for (const auto& s : catalogue.species) {
        current[lowerCase(s.englishName)] = s.code;
        current[lowerCase(s.scientificName)] = s.code;
    }
    std::map<std::string, std::string> seen;  // lower-case former name -> where
    for (const Row& row : table.rows) {
        if (row.fields.size() != table.header.size()) {
            errors.push_back(row.where() + ": expected " + std::to_string(table.header.size()) +
                             " fields");
            continue;
        }
        FormerName f{trim(row.fields[cCode]), trim(row.fields[cEnglish]),
                     trim(row.fields[cScientific]), trim(row.fields[cChange])};
        // The look-up works because the species are already loaded. A row with an unknown code is
        // dropped here, and its names are not entered in `seen`.
        if (!catalogue.find(f.code)) {
            errors.push_back(row.where() + ": no species with the code " + f.code);
            continue;
        }
        // Reported without skipping the row: the loop below passes over both empty names and the
        // entry is still stored.
        if (f.englishName.empty() && f.scientificName.empty())
            errors.push_back(row.where() + ": gives no former name");
        // The braces make copies of the two names, so f is still intact when it is moved into the
        // catalogue after the loop.
        for (const std::string& name : {f.englishName, f.scientificName}) {
            if (name.empty()) continue;
            if (name.find_first_of("\t\r\n") != std::string::npos)
                errors.push_back(row.where() + ": a name holds a tab or line break");
            // taxa.txt is UTF-8 and the program's other files Latin-1: plain ASCII is both.
            for (const char c : name)
                if (static_cast<unsigned char>(c) >= 0x80) {
                    errors.push_back(row.where() + ": \"" + name +
                                     "\" holds a letter outside ASCII");
                    // One message per name is enough, however many such letters it holds.
                    break;
                }
            if (const auto it = current.find(lowerCase(name)); it != current.end())
                errors.push_back(row.where() + ": \"" + name + "\" is the current name of " +
                                 it->second);
            // emplace keeps the first place a name was seen, so a third use also points back to
            // the first. A row that gives the same text in both name columns is reported against
            // itself.
            if (const auto [it, fresh] = seen.emplace(lowerCase(name), row.where()); !fresh)
                errors.push_back(row.where() + ": \"" + name + "\" is given before, at " +
                                 it->second);
        }
        catalogue.formerNames.push_back(std::move(f));
    }
}

}  // namespace

bool loadCatalogue(const std::string& dataDir, Catalogue& catalogue,
                   std::vector<std::string>& errors) {
    // The caller's list may already hold messages, so success means that this load added none. On
    // failure the catalogue keeps what was read. Records are numbered on from the species already
    // present, so pass an empty catalogue to start at 1.
    const size_t errorsBefore = errors.size();
    Table families;
    if (!readTable(dataDir + "/families.csv", ',', true, families, errors)) return false;
    struct Mapping {
        int familyCode, subfamilyCode;
    };
    // Keyed by scientific family and genus; the genus "*" stands for the rest of the family.
    std::map<std::pair<std::string, std::string>, Mapping> mapping;
    const int fFamily = families.column("family"), fGenus = families.column("genus"),
              fCode = families.column("family_code"), fSub = families.column("subfamily_code");
    if (fFamily < 0 || fGenus < 0 || fCode < 0 || fSub < 0) {
        errors.push_back(dataDir +
                         "/families.csv: needs columns family, genus, family_code, "
                         "subfamily_code");
        return false;
    }
    for (const Row& row : families.rows) {
        if (row.fields.size() < families.header.size() - 1) {
            errors.push_back(row.where() + ": too few fields");
            continue;
        }
        Mapping m{};
        try {
            m = Mapping{std::stoi(row.fields[fCode]), std::stoi(row.fields[fSub])};
        } catch (const std::exception&) {
            errors.push_back(row.where() + ": family codes must be numbers");
            continue;
        }
        // The program names a family only by these codes; any other shows an empty family.
        if (m.familyCode < 1 || m.familyCode > LastFamilyCode) {
            errors.push_back(row.where() + ": family_code " + std::to_string(m.familyCode) +
                             " is outside 1.." + std::to_string(LastFamilyCode));
            continue;
        }
        // Family 67 must name one of the subfamilies 11 to 16, and other families must give 0. So
        // 67 with 17 is refused, and so is 64 with 12.
        if (m.familyCode == 67 ? m.subfamilyCode < 11 || m.subfamilyCode > 16
                               : m.subfamilyCode != 0) {
            errors.push_back(row.where() + ": subfamily_code " + std::to_string(m.subfamilyCode) +
                             (m.familyCode == 67 ? " is outside 11..16" : " must be 0 here"));
            continue;
        }
        mapping[{trimmedSpace(row.fields[fFamily]), trimmedSpace(row.fields[fGenus])}] = m;
    }

    Table table;
    if (!readTable(dataDir + "/species.csv", ',', true, table, errors)) return false;
    const int cCode = table.column("code"), cName = table.column("english_name"),
              cSci = table.column("scientific_name"), cFam = table.column("checklist_family"),
              cRar = table.column("rarity"), cIndex = table.column("index_name"),
              cSeq = table.column("sequence");
    // index_name is left out of this check because it is optional; without it the names are
    // derived from the English ones.
    if (cCode < 0 || cName < 0 || cSci < 0 || cFam < 0 || cRar < 0 || cSeq < 0) {
        errors.push_back(dataDir +
                         "/species.csv: needs columns code, english_name, "
                         "scientific_name, checklist_family, rarity, sequence");
        return false;
    }
    for (const Row& row : table.rows) {
        if (row.fields.size() != table.header.size()) {
            errors.push_back(row.where() + ": expected " + std::to_string(table.header.size()) +
                             " fields");
            continue;
        }
        Species s;
        // Numbered by rows accepted so far. A skipped row would move later species down by one,
        // but its error already makes the load fail.
        s.dataRecord = static_cast<int>(catalogue.species.size()) + 1;
        s.code = trimmedSpace(row.fields[cCode]);
        s.englishName = trimmedSpace(row.fields[cName]);
        s.scientificName = trimmedSpace(row.fields[cSci]);
        s.checklistFamily = trimmedSpace(row.fields[cFam]);
        s.family = scientificFamily(s.checklistFamily);
        s.rarity = std::atoi(row.fields[cRar].c_str());
        // Text that is not a number reads as 0, which the range check on sequences below refuses.
        s.sequence = std::atoi(row.fields[cSeq].c_str());
        s.indexName = indexNameOf(s.englishName);
        // A filled index_name cell overrides the derived name, for birds whose index entry does
        // not follow the last-word rule.
        if (cIndex >= 0 && !trimmedSpace(row.fields[cIndex]).empty())
            s.indexName = trimmedSpace(row.fields[cIndex]);
        if (s.code.size() != 4) errors.push_back(row.where() + ": code must have four letters");
        if (s.indexName.size() > 30)
            errors.push_back(row.where() + ": index name \"" + s.indexName +
                             "\" is longer than 30 characters");
        const std::string genus = s.scientificName.substr(0, s.scientificName.find(' '));
        // A row for the genus itself wins over the family's "*" row, so one genus can be shown
        // under another family than its relatives. With no match both codes stay 0.
        auto it = mapping.find({s.family, genus});
        if (it == mapping.end()) it = mapping.find({s.family, "*"});
        if (it == mapping.end()) {
            errors.push_back(row.where() + ": family " + s.family + " has no row in families.csv");
        } else {
            s.familyCode = it->second.familyCode;
            s.subfamilyCode = it->second.subfamilyCode;
        }
        // Must come before the assignment below, which would create the entry. With a repeated
        // code both species stay in the list and the code leads to the later one.
        if (catalogue.byCode.count(s.code))
            errors.push_back(row.where() + ": code " + s.code + " appears twice");
        catalogue.byCode[s.code] = s.dataRecord;
        catalogue.species.push_back(std::move(s));
    }

    // Pointers are taken only now that the vector has stopped growing; adding a species afterwards
    // could leave them dangling.
    std::vector<Species*> order;
    for (auto& s : catalogue.species) order.push_back(&s);
    // Compared in lower case, as capitals would otherwise sort before small letters. Equal names
    // keep record order.
    std::stable_sort(order.begin(), order.end(), [](const Species* a, const Species* b) {
        return lowerCase(a->indexName) < lowerCase(b->indexName);
    });
    for (size_t i = 0; i < order.size(); ++i) order[i]->speciesNumber = static_cast<int>(i) + 1;
    // The taxonomic sequence must place every species exactly once.
    std::map<int, const Species*> bySequence;
    // Range and repeats are enough to prove the order complete: n different values within 1..n
    // leave no gap. With three species numbered 1, 2, 2 the repeat is reported, and the missing 3
    // needs no message of its own.
    for (const auto& s : catalogue.species) {
        if (s.sequence < 1 || s.sequence > static_cast<int>(catalogue.species.size()))
            errors.push_back("species.csv: " + s.code + " has sequence " +
                             std::to_string(s.sequence) + "; it must be 1 to " +
                             std::to_string(catalogue.species.size()));
        else if (const auto [it, fresh] = bySequence.emplace(s.sequence, &s); !fresh)
            errors.push_back("species.csv: " + s.code + " and " + it->second->code +
                             " share the sequence " + std::to_string(s.sequence));
    }
    std::set<std::string> names;
    for (const auto& s : catalogue.species)
        if (!names.insert(s.indexName).second)
            errors.push_back("species.csv: index name \"" + s.indexName + "\" appears twice");
    // Runs last because it needs both the species and byCode. It returns nothing; its problems
    // reach the result through the error count.
    loadFormerNames(dataDir, catalogue, errors);
    return errors.size() == errorsBefore;
}

}  // namespace featherly::datac
