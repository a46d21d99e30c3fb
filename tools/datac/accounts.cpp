// Placeholder: writes valid empty records until the account sources land.
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "datac/modules.h"

namespace featherly::datac {

void buildAccounts(BuildContext& ctx) {
    writeOutput(ctx, ctx.out(files::SpeciesInfo),
                encodeAll(std::vector<SpeciesInfoRecord>(SpeciesCount)));
    writeOutput(ctx, ctx.out(files::FamilyText), encodeAll(std::vector<FamilyTextRecord>(11)));
    writeOutput(ctx, ctx.out(files::BookTitles), encodeAll(std::vector<BookTitleRecord>(5)));
    writeOutput(ctx, ctx.out(files::Pages), encodeAll(std::vector<PageRecord>(SpeciesCount)));
}

}  // namespace featherly::datac
