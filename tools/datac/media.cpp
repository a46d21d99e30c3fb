// Placeholder: no pictures and no recordings until the media sources land.
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "datac/modules.h"

namespace featherly::datac {

void buildMedia(BuildContext& ctx) {
    writeOutput(ctx, ctx.out(files::PictureSound),
                encodeAll(std::vector<PictureSoundRecord>(SpeciesCount)));
}

}  // namespace featherly::datac
