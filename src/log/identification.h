#pragma once
// How a sighting was identified, as the log records it: the field-mark window of the last
// search and the marks chosen in it, e.g.
//   "Duck-Like Field Marks: Body Color: Brown; Head Color: Green; Speculum: Yes".
#include <string>

#include "core/state.h"

namespace featherly {

// The text for the state's current field-mark window and criteria; empty when there is no
// field-mark window or no mark is chosen.
std::string identificationText(const AppState& state);

}  // namespace featherly
