// alpha1.dat and the shipped settings.cfg.
#include <filesystem>
#include <fstream>

#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "datac/modules.h"

namespace featherly::datac {

bool writeOutput(const BuildContext& ctx, const std::string& path,
                 const std::vector<unsigned char>& bytes) {
    // A file that already holds these bytes keeps its time, so that the build steps reading
    // it (the printable guide) run again only when it changed.
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) == bytes.size() && !ec) {
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> held(bytes.size());
        if (in.read(reinterpret_cast<char*>(held.data()),
                    static_cast<std::streamsize>(held.size())) &&
            held == bytes)
            return true;
    }
    FileError error;
    if (!writeFileAtomically(path, bytes, &error)) {
        ctx.error(error.message());
        return false;
    }
    return true;
}

void buildIndex(BuildContext& ctx) {
    if (ctx.catalogue.species.size() != static_cast<size_t>(SpeciesCount)) {
        ctx.error("species.csv: holds " + std::to_string(ctx.catalogue.species.size()) +
                  " species; the catalogue must hold exactly " + std::to_string(SpeciesCount));
        return;
    }
    std::vector<SpeciesIndexRecord> records;
    for (const Species* s : ctx.catalogue.alphabetical()) {
        SpeciesIndexRecord r;
        r.indexName = s->indexName;
        r.dataRecord = static_cast<int16_t>(s->dataRecord);
        r.familyCode = static_cast<int16_t>(s->familyCode);
        r.subfamilyCode = static_cast<int16_t>(s->subfamilyCode);
        records.push_back(r);
    }
    writeOutput(ctx, ctx.out(files::SpeciesIndex), encodeAll(records));
}

void buildSettings(BuildContext& ctx) {
    // A user's saved settings in a build tree outlive a rebuild.
    const std::string path = ctx.out(files::Settings);
    if (std::filesystem::exists(path)) return;
    SettingsRecord s;
    s.setIntegerAt(0, 1);   // summer
    s.setIntegerAt(2, 1);   // migrating
    s.setIntegerAt(4, 1);   // winter
    s.setIntegerAt(6, 0);   // vagrants
    s.setIntegerAt(8, 0);   // very rare
    s.setIntegerAt(10, 1);  // inches
    s.setIntegerAt(12, 1);  // reference book 1
    s.setIntegerAt(14, 62);
    s.setTextAt(SettingsRecord::CustomPathOffset, SettingsRecord::CustomPathWidth, "");
    s.setTextAt(SettingsRecord::RegionNameOffset, SettingsRecord::RegionNameWidth, "North America");
    s.setTextAt(320, 100, "");
    writeOutput(ctx, path, std::vector<unsigned char>(s.bytes.begin(), s.bytes.end()));
}

}  // namespace featherly::datac
