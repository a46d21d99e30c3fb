// DemoPic.dat: the picture and sound entry of every species.
//
// The pictures are those featherly-paint draws: both take the list from the plumage sources
// through planPictures, so every name written here is a file the painter writes (picture 1
// in the program directory, all of them in the species' folder). The recordings are named
// by media/songs.tsv (code, sound, ...); a species without a row gets a blank sound entry,
// which the program reads as "no recording".
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "core/text.h"
#include "datac/csv.h"
#include "datac/modules.h"
#include "paint/plumage.h"

namespace featherly::datac {

namespace {

// Sound codes by species code, from media/songs.tsv when it exists.
std::map<std::string, std::string> readSoundCodes(const BuildContext& ctx) {
    std::map<std::string, std::string> sounds;
    const std::string path = ctx.source("media/songs.tsv");
    if (!std::filesystem::exists(path)) return sounds;
    Table table;
    if (!readTable(path, '\t', true, table, ctx.errors)) return sounds;
    const int cCode = table.column("code"), cSound = table.column("sound");
    if (cCode < 0 || cSound < 0) {
        ctx.error(path + ": needs columns code and sound");
        return sounds;
    }
    std::set<std::string> used;
    for (const Row& row : table.rows) {
        if (row.fields.size() <= static_cast<size_t>(std::max(cCode, cSound))) {
            ctx.error(row.where() + ": too few fields");
            continue;
        }
        const std::string code = trimmedSpace(row.fields[static_cast<size_t>(cCode)]);
        const std::string sound = trimmedSpace(row.fields[static_cast<size_t>(cSound)]);
        if (!ctx.catalogue.find(code)) {
            ctx.error(row.where() + ": unknown species code " + code);
            continue;
        }
        // The program plays a recording only for an entry that starts with "W"; anything
        // else here would silently lose the recording.
        if (sound.empty() || sound.size() > PictureSoundRecord::NameWidth || sound[0] != 'W') {
            ctx.error(row.where() + ": sound \"" + sound +
                      "\" must be a base name of at most 5 characters starting with W");
            continue;
        }
        if (sounds.count(code)) {
            ctx.error(row.where() + ": " + code + " has a second sound");
            continue;
        }
        if (!used.insert(sound).second) {
            ctx.error(row.where() + ": sound " + sound + " names two species");
            continue;
        }
        sounds[code] = sound;
    }
    return sounds;
}

}  // namespace

void buildMedia(BuildContext& ctx) {
    std::vector<paint::SpeciesRef> refs;
    for (const auto& s : ctx.catalogue.species) refs.push_back({s.dataRecord, s.code});
    paint::Messages messages;
    const auto pictures = paint::planPictures(ctx.dataDir, refs, messages);
    for (const auto& e : messages.errors) ctx.error(e);
    for (const auto& w : messages.warnings) std::cerr << "warning: " << w << '\n';

    const auto sounds = readSoundCodes(ctx);
    std::vector<PictureSoundRecord> records(ctx.catalogue.species.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const paint::PictureSet& set = pictures[i];
        PictureSoundRecord& r = records[i];
        r.pictureCount = static_cast<int16_t>(set.bases.size());
        if (!set.bases.empty()) r.pictureFolder = set.folder;
        std::string* slots[] = {&r.picture1, &r.picture2, &r.picture3};
        for (size_t n = 0; n < set.bases.size() && n < 3; ++n) *slots[n] = set.bases[n];
        const auto sound = sounds.find(set.code);
        if (sound != sounds.end()) r.soundCode = sound->second;
    }
    writeOutput(ctx, ctx.out(files::PictureSound), encodeAll(records));
}

}  // namespace featherly::datac
