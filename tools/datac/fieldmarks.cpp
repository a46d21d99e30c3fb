// The thirteen field-mark files, compiled from data/fieldmarks/*.txt (format in
// fieldmarks_source.h) with the window vocabularies, so that a source word and the entry a
// window shows can never drift apart.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "core/recordfile.h"
#include "core/records.h"
#include "core/text.h"
#include "datac/fieldmarks_source.h"
#include "datac/modules.h"
#include "datac/sourcelines.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/markchoice.h"
#include "fieldmarks/vocabulary.h"

namespace featherly::datac {

namespace {

// Returns trimmed views into s, which must outlive them. Empty parts are kept, so "a||b" gives
// three parts and an empty text gives one; callers can rely on a first element.
std::vector<std::string_view> splitOn(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(separator, start);
        parts.push_back(
            trimmedSpaceView(s.substr(start, at == std::string_view::npos ? at : at - start)));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

bool isSongbirdFamily(int code) {
    // Both look-ups are dereferenced unchecked: the songbird vocabulary has to exist and hold a
    // mark called "Family".
    for (const MarkEntry& e : findMark(*vocabulary(searchtype::Songbird), "Family")->entries)
        if (e.code == code) return true;
    return false;
}

// Why a label names no single mark: unknown, or shared by several marks of the window.
// A line's alternatives multiply; more than this many records from one line is a slip.
constexpr size_t MaxCombinations = 32;

int markCount(int searchType) {
    return searchType == searchtype::Songbird ? static_cast<int>(SongbirdMarkRecord::MarkCount)
                                              : static_cast<int>(FieldMarkRecord::MarkCount);
}

}  // namespace

// Family 67 is replaced by its subfamily, so a species with codes 67 and 12 is tried as 12. A code
// that the songbird window's Family list does not hold gives 0, meaning none.
int16_t songbirdFamilyCode(const Species& species) {
    const int code = species.familyCode == 67 ? species.subfamilyCode : species.familyCode;
    return isSongbirdFamily(code) ? static_cast<int16_t>(code) : int16_t{0};
}

std::string fieldMarkSourceName(int searchType) {
    const GroupInfo* g = groupBySearchType(searchType);
    if (!g) return {};
    std::string name = g->file;
    // Swaps the extension of the group's output file for ".txt", so the source and the compiled
    // file always share a base name.
    return name.substr(0, name.rfind('.')) + ".txt";
}

// Compiles one group's text, each line giving one record or, with alternatives, several. A faulty
// line adds messages and no record, but its remaining items are still checked so that one run
// shows as many faults as possible. The good lines are returned even when others failed, so
// callers must look at errors as well.
std::vector<CompiledMarks> compileFieldMarkSource(const Catalogue& catalogue, int searchType,
                                                  std::string_view text,
                                                  const std::string& fileName,
                                                  std::vector<std::string>& errors) {
    std::vector<CompiledMarks> out;
    const GroupVocabulary* group = vocabulary(searchType);
    if (!group) {
        errors.push_back(fileName + ": no bird group has search type " +
                         std::to_string(searchType));
        return out;
    }
    const int count = markCount(searchType);
    // The line where each species' block of records began.
    std::map<std::string, int> firstLine;
    std::string previousCode;

    for (const SourceLine& source : sourceLines(text, fileName, Comments::Anywhere)) {
        const int lineNumber = source.number;
        const std::string_view line = source.text;
        const std::string where = source.where();
        const std::vector<std::string_view> items = splitOn(line, '|');
        CompiledMarks record;
        record.code = std::string(items[0]);
        record.line = lineNumber;
        // Marks are indexed by criterion, and the extra slot makes the index count itself valid. A
        // mark the line does not mention stays 0.
        record.marks.assign(static_cast<size_t>(count) + 1, 0);
        bool good = true;
        const Species* species = catalogue.find(record.code);
        if (!species) {
            errors.push_back(where + "no species with the code \"" + record.code + "\"");
            // An unknown code also ends the block before it: in the order BLJA, unknown, BLJA the
            // third line is reported as standing apart.
            previousCode = record.code;
            continue;
        }
        record.speciesNumber = species->speciesNumber;

        // A change of code starts a new block. If that code already had a block, the species'
        // records are scattered and this line is refused.
        if (record.code != previousCode) {
            if (auto it = firstLine.find(record.code); it != firstLine.end()) {
                errors.push_back(where + "the records of " + record.code +
                                 " must stand together; the first is at line " +
                                 std::to_string(it->second));
                good = false;
            } else {
                firstLine[record.code] = lineNumber;
            }
        }
        previousCode = record.code;

        // Each item names one criterion and the code, or the alternative codes, it may hold.
        struct Choice {
            int criterion;
            std::vector<int16_t> codes;
        };
        std::vector<Choice> choices;
        std::set<int> given;  // criteria already written in this record
        for (size_t i = 1; i < items.size(); ++i) {
            const std::string_view item = items[i];
            const auto parts = splitMarkChoice(item);
            if (!parts) {
                // The item could not be split into label and entry; readMarkChoice is called here
                // only for its message.
                errors.push_back(where + readMarkChoice(*group, item).error);
                good = false;
                continue;
            }
            const std::string& label = parts->label;
            const std::string& words = parts->entry;
            std::string problem;
            const Mark* mark = readMark(*group, label, &problem);
            if (!mark) {
                errors.push_back(where + problem);
                good = false;
                continue;
            }
            const std::vector<std::string_view> alternatives = splitOn(words, ';');
            // For this kind of mark the chosen word decides the criterion, while a Choice has room
            // for just one criterion, so each habitat needs an item of its own.
            if (alternatives.size() > 1 && mark->kind == MarkKind::OneOfFlags) {
                errors.push_back(where + "write one \"" + mark->label +
                                 "\" item for each habitat, not alternatives");
                good = false;
                continue;
            }
            Choice choice{mark->criterion, {}};
            for (const std::string_view word : alternatives) {
                // Every alternative is read even after a bad one, so each wrong word gets its own
                // message.
                const MarkChoice value = readMarkValue(*mark, word, EntryCodes::Refused);
                if (!value.ok()) {
                    errors.push_back(where + value.error);
                    good = false;
                    continue;
                }
                choice.codes.push_back(value.code);
                // Takes the criterion from the value, since it may differ from the one the mark
                // itself carries.
                choice.criterion = value.criterion;
            }
            // No alternative could be read and each has its message already. Leaving the choice
            // out also keeps an empty list from turning the product below into 0.
            if (choice.codes.empty()) continue;
            // Repeats are found by criterion and not by label, so the same label may come twice on
            // a line as long as its words lead to different criteria.
            if (!given.insert(choice.criterion).second) {
                errors.push_back(where + "\"" + std::string(label) + "\" is given twice" +
                                 (mark->kind == MarkKind::OneOfFlags
                                      ? " with \"" + std::string(words) + "\""
                                      : std::string()));
                good = false;
                continue;
            }
            choices.push_back(std::move(choice));
        }

        int16_t family = 0;
        if (searchType == searchtype::Songbird) {
            // The family comes from the catalogue, so a line need not write it. One that does must
            // agree in every alternative it gives, and for a species whose code is 0 any other
            // code is refused.
            family = songbirdFamilyCode(*species);
            for (const Choice& c : choices)
                if (c.criterion == songbirdcriterion::Family &&
                    std::any_of(c.codes.begin(), c.codes.end(),
                                [&](int16_t code) { return code != family; })) {
                    errors.push_back(where + "Family does not agree with the catalogue: " +
                                     species->englishName + " has " +
                                     (family ? "family code " + std::to_string(family)
                                             : std::string("none of the listed families")));
                    good = false;
                }
        }

        // The product of the list sizes, starting at 1 so that a line without items still makes
        // one record. Lists of 2, 3 and 4 make 24 records and pass; 3, 3 and 4 make 36 and are
        // refused.
        size_t combinations = 1;
        for (const Choice& c : choices) combinations *= c.codes.size();
        if (combinations > MaxCombinations) {
            errors.push_back(where + "the alternatives make " + std::to_string(combinations) +
                             " records; at most " + std::to_string(MaxCombinations) +
                             " are allowed on one line");
            good = false;
        }
        // Past this point the line makes records, so every check that can refuse it has to come
        // before.
        if (!good) continue;

        // One record per combination of alternatives, the first alternative varying slowest.
        std::vector<size_t> pick(choices.size(), 0);
        // pick counts like an odometer with one wheel per choice. For lists of 2 and 3 it runs
        // through 0 0, 0 1, 0 2, 1 0, 1 1, 1 2, which makes six records.
        for (size_t n = 0; n < combinations; ++n) {
            CompiledMarks one = record;
            for (size_t c = 0; c < choices.size(); ++c)
                one.marks[static_cast<size_t>(choices[c].criterion)] = choices[c].codes[pick[c]];
            // Set for every songbird record, whether or not the line named a family.
            if (searchType == searchtype::Songbird) one.marks[songbirdcriterion::Family] = family;
            // Moves on the last wheel; one that runs past its list returns to 0 and carries into
            // the wheel before it.
            for (size_t c = choices.size(); c-- > 0;) {
                if (++pick[c] < choices[c].codes.size()) break;
                pick[c] = 0;
            }

            // Two records are the same when code and marks agree; the line number is left out of
            // the comparison. The search covers everything compiled so far, including earlier
            // combinations of this very line.
            const auto earlier = std::find_if(out.begin(), out.end(), [&](const CompiledMarks& e) {
                return e.code == one.code && e.marks == one.marks;
            });
            if (earlier == out.end()) {
                out.push_back(std::move(one));
            } else if (combinations == 1) {
                // A combination may meet a record written elsewhere; a plain line may not.
                errors.push_back(where + "repeats the record of " + record.code + " at line " +
                                 std::to_string(earlier->line));
            }
        }
    }
    return out;
}

// Songbirds have a record type of their own, hence the two branches, which otherwise work alike.
// Each record carries MarkCount + 1 marks as compileFieldMarkSource made them, and the array it is
// copied into must have room for that many. The order of the records is kept.
std::vector<uint8_t> encodeGroupFile(int searchType, const std::vector<CompiledMarks>& records) {
    if (searchType == searchtype::Songbird) {
        std::vector<SongbirdMarkRecord> out(records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            out[i].speciesNumber = static_cast<int16_t>(records[i].speciesNumber);
            std::copy(records[i].marks.begin(), records[i].marks.end(), out[i].marks.begin());
        }
        return encodeAll(out);
    }
    std::vector<FieldMarkRecord> out(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        out[i].speciesNumber = static_cast<int16_t>(records[i].speciesNumber);
        std::copy(records[i].marks.begin(), records[i].marks.end(), out[i].marks.begin());
    }
    return encodeAll(out);
}

// Compiles every group and writes its file, then looks for species that no group holds. The
// coverage check has to wait until the loop is done, since a species may stand in any of the
// groups.
void buildFieldMarks(BuildContext& ctx) {
    std::set<int> covered;  // speciesNumbers found in some group
    std::vector<std::string> missingSources;
    for (const GroupInfo& g : groups()) {
        const std::string name = fieldMarkSourceName(g.searchType);
        const std::string path = ctx.source("fieldmarks/" + name);
        std::vector<CompiledMarks> records;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            // A missing source is only noted here. The group's file is still written, with no
            // records in it.
            missingSources.push_back(name);
        } else {
            std::stringstream text;
            text << in.rdbuf();
            records = compileFieldMarkSource(ctx.catalogue, g.searchType, text.str(),
                                             "fieldmarks/" + name, ctx.errors);
        }
        // Only compiled records count, so a species whose lines were all refused is listed as
        // uncovered too.
        for (const CompiledMarks& r : records) covered.insert(r.speciesNumber);
        writeOutput(ctx, ctx.out(g.file), encodeGroupFile(g.searchType, records));
    }

    std::vector<std::string> uncovered;
    for (const Species* s : ctx.catalogue.alphabetical())
        if (!covered.count(s->speciesNumber)) uncovered.push_back(s->code + " " + s->englishName);
    if (uncovered.empty()) return;
    // Most species are songbirds: until their source exists, birds without a group are
    // expected, not a fault.
    const bool songbirdsWritten =
        std::find(missingSources.begin(), missingSources.end(),
                  fieldMarkSourceName(searchtype::Songbird)) == missingSources.end();
    // The songbird source decides how gaps are treated: once it exists, any uncovered species is
    // an error, even if another group's source is still missing. Before that it is a warning with
    // the number of species and the sources still to come.
    if (songbirdsWritten) {
        std::string list;
        for (const std::string& u : uncovered) list += "\n  " + u;
        ctx.error("fieldmarks: " + std::to_string(uncovered.size()) +
                  " species stand in no bird group, so no field-mark search can find them:" + list);
    } else {
        std::string sources;
        for (const std::string& m : missingSources) sources += " " + m;
        std::cerr << "warning: fieldmarks: no source yet for" << sources << "; " << uncovered.size()
                  << " species stand in no bird group so far\n";
    }
}

}  // namespace featherly::datac
