// plumages.txt: the picture that shows the plumage each field-mark record describes.
//
// The plumage of a record is named where its source describes it: the songbird records by
// the label list above them, the other groups by the prose above theirs (tools/paint reads
// both). The picture of a plumage is found as the painter finds the records a picture is
// drawn from (recordsOfPicture), so a record leads to the picture drawn from it. Every record
// has a line: 0 where its plumage is not named or has no picture (an immature, say), and the
// species is shown as any other way in shows it.
#include <fstream>
#include <map>
#include <sstream>

#include "core/paths.h"
#include "datac/fieldmarks_source.h"
#include "datac/modules.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"
#include "paint/plumage.h"

namespace featherly::datac {

std::vector<RecordPicture> recordPictures(int searchType, const std::vector<CompiledMarks>& records,
                                          std::string_view sourceText, const std::string& fileName,
                                          const std::vector<paint::PictureSet>& pictures) {
    std::map<std::string, std::vector<paint::SongRecord>> labelled;
    if (searchType == searchtype::Songbird) {
        paint::Messages ignored;  // the picture build reports them
        paint::parseSongText(sourceText, fileName, labelled, ignored);
    } else {
        paint::parseGroupLabels(sourceText, fileName, labelled);
    }
    std::map<std::string, const paint::PictureSet*> byCode;
    for (const auto& set : pictures) byCode[set.code] = &set;

    // The picture of each source line.
    std::map<std::string, int> pictureOfLine;
    for (const auto& [code, list] : labelled) {
        const auto set = byCode.find(code);
        if (set == byCode.end()) continue;
        const auto& plumages = set->second->plumage.plumages;
        for (size_t n = 0; n < plumages.size(); ++n)
            for (const paint::SongRecord* r : paint::recordsOfPicture(list, plumages[n].code))
                pictureOfLine.emplace(r->where, static_cast<int>(n) + 1);
    }
    std::vector<RecordPicture> out;
    for (size_t i = 0; i < records.size(); ++i) {
        const auto it = pictureOfLine.find(fileName + ":" + std::to_string(records[i].line));
        out.push_back(
            {searchType, static_cast<int>(i) + 1, it == pictureOfLine.end() ? 0 : it->second});
    }
    return out;
}

void buildPlumages(BuildContext& ctx) {
    std::vector<paint::SpeciesRef> refs;
    for (const auto& s : ctx.catalogue.species) refs.push_back({s.dataRecord, s.code});
    paint::Messages messages;  // reported by buildMedia
    const auto pictures = paint::planPictures(ctx.dataDir, refs, messages);

    std::string text =
        "# The picture of its species that shows the plumage each field-mark record describes,\n"
        "# made by featherly-datac; see src/search/README.md.\n"
        "# search-type record picture\n";
    for (const GroupInfo& g : groups()) {
        const std::string name = fieldMarkSourceName(g.searchType);
        std::ifstream in(ctx.source("fieldmarks/" + name), std::ios::binary);
        if (!in) continue;  // reported with the group files
        std::stringstream source;
        source << in.rdbuf();
        std::vector<std::string> compileErrors;  // reported with the group files
        const auto records = compileFieldMarkSource(ctx.catalogue, g.searchType, source.str(),
                                                    "fieldmarks/" + name, compileErrors);
        for (const RecordPicture& r :
             recordPictures(g.searchType, records, source.str(), "fieldmarks/" + name, pictures))
            text += std::to_string(r.searchType) + " " + std::to_string(r.record) + " " +
                    std::to_string(r.picture) + "\n";
    }
    writeOutput(ctx, ctx.out(files::PlumagePictures),
                std::vector<unsigned char>(text.begin(), text.end()));
}

}  // namespace featherly::datac
