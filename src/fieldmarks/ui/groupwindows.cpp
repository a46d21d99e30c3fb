#include "fieldmarks/ui/groupwindows.h"

#include "core/ui/windows.h"

namespace featherly {

// The field-mark windows register here once they exist; until then the Marks and group
// entries of the chooser open nothing.
void installGroupWindows() {}

}  // namespace featherly
