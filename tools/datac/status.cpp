// Placeholder: every species blank in every region until the status sources land.
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "datac/modules.h"

namespace featherly::datac {

void buildStatus(BuildContext& ctx) {
    writeOutput(ctx, ctx.out(files::RegionStatus),
                encodeAll(std::vector<RegionStatusRecord>(SpeciesCount)));
}

}  // namespace featherly::datac
