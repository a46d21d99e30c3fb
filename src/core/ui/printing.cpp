/*
 * Hands a print job to a module loaded on first use; when its table cannot be had, the outcome is
 * Failed and no dialog appears.
 */
#include "core/ui/printing.h"

#include "core/ui/modules.h"

namespace featherly {

namespace {

ModuleLoader& printModule() {
    // Built at the first call and then shared, so a path set by usePrintModule reaches the later
    // print.
    static ModuleLoader loader(printing::ModuleFileName, printing::EntryPoint,
                               printing::InterfaceVersion, "nothing can be printed");
    return loader;
}

}  // namespace

printing::Outcome printWithDialog(QWidget* parent, const printing::Job& job,
                                  const printing::Paint& paint) {
    const auto* module = static_cast<const printing::Module*>(printModule().table());
    return module ? module->print(parent, job, paint) : printing::Outcome::Failed;
}

void usePrintModule(const QString& path) { printModule().use(path); }

}  // namespace featherly
