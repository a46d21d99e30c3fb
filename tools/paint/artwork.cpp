#include "paint/artwork.h"

namespace featherly::paint {

std::vector<Artwork> programArtwork() { return {}; }

}  // namespace featherly::paint
