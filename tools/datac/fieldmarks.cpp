// Placeholder: empty group files until the field-mark sources land.
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "datac/modules.h"

namespace featherly::datac {

void buildFieldMarks(BuildContext& ctx) {
    for (const char* name : {"prey.dat", "ducks.dat", "goose.dat", "ground.dat", "gull.dat",
                             "Hummer.dat", "other.dat", "Owl.dat", "perch.dat", "shore.dat",
                             "Song.dat", "wood.dat", "waders.dat"})
        writeOutput(ctx, ctx.out(name), {});
}

}  // namespace featherly::datac
