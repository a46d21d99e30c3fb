/*
 * Copies the temporary directory's path into the shared program state.
 */
#include "testsupport/programdirectory.h"

#include "core/state.h"

namespace featherly::testing {

void TemporaryProgramDirectory::use() const { appState().programDirectory = directory(); }

}  // namespace featherly::testing
