#pragma once
// Opening, closing and raising the thirteen field-mark windows by search type number; fills
// the window registry's group functions.
namespace featherly {

void installGroupWindows();

}  // namespace featherly
