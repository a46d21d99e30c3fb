#pragma once
// Printing through the print module (core/ui/printmodule.h), loaded on the first Print.
#include "core/ui/printmodule.h"

namespace featherly {

// Printed, Cancelled by the user, or Failed: nothing could be painted, or the print module is
// missing or unusable (the reason on standard error); the window says it could not print.
printing::Outcome printWithDialog(QWidget* parent, const printing::Job& job,
                                  const printing::Paint& paint);

// The print module to load on the first Print, instead of the program's own (an empty path).
// For tests, which build and run away from the program.
void usePrintModule(const QString& path);

}  // namespace featherly
