// Real songbird sightings, described the way birders report them, run through the search
// against the compiled data set: the bird seen must be listed, and the list must be short
// enough to be of use. A sighting that fails here is a fault in the songbird field-mark
// records (a colour or mark written otherwise than birders see it, a missing plumage, a size
// band) or in the regional statuses (a season or region the bird is missing from).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/state.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"
#include "regions/regionstatus.h"
#include "regions/regiontable.h"
#include "search/catalogue.h"
#include "search/engine.h"
#include "search/sightings.h"

namespace featherly {
namespace {

// One row of the table below, filled by position, so the order of the fields must stay that of the
// rows. The parameterised test takes a row by its index, gives region, seasons and marks to the
// search, and checks the returned names against species and bound. The pointers refer to string
// literals, which live as long as the program, so nothing is copied or freed.
struct Sighting {
    // Compared character for character with the trimmed names the search returns, so case, comma
    // and hyphens all count: "warbler, yellow" would not match "Warbler, Yellow". Its letters and
    // digits also make up the name of the test case.
    const char* species;  // index name, as the result list shows it
    // Looked up with findRegionByName. A name it does not know adds a failure of its own and gives
    // an empty list, so such a row is also reported as not found.
    const char* region;   // a province or state, as the region dialogs name it
    // Comma-separated and trimmed, then compared with exactly "summer", "migrating" and "winter".
    // Each word present turns its season on and each one absent turns it off, so "winter" alone
    // leaves summer and migrating birds out. Another word, or a capital letter, is passed over
    // without a failure.
    const char* seasons;  // the seasons a birder would tick for the date of the sighting
    // Split at semicolons and trimmed, so the blank after a semicolon is only for reading. A part
    // the vocabulary does not accept adds a failure, and the search goes on with the remaining
    // marks. Where a long row is broken into two literals the compiler joins them as they stand,
    // so a blank that belongs inside a label, as in "Underpart Colours", has to be kept at the
    // break.
    const char* marks;    // "LABEL=ENTRY; ..." in the songbird window's words
    // An exclusive limit: with 15, a list of 14 names passes and one of 15 fails. The test casts
    // it to size_t for the comparison, so it must not be negative, since a negative number would
    // turn into a huge limit that no list could reach.
    int bound;            // the list must be shorter than this to be useful
};

// Two to four marks each, in a region and season where the bird really is. Where a row gives
// a colour other than the one a field guide would print (a robin's breast called red, a
// female cowbird's gray left unstreaked), it is there because birders say it that way.
const Sighting sightings[] = {
    // Warblers
    {"Warbler, Yellow", "Alberta", "summer",
     "Underpart Colours/Dominant=Yellow; Streaked Lower=Y; Family=Warblers", 15},
    {"Yellowthroat, Common", "Ohio", "summer",
     "Mask=Y; Throat=Yellow; Upperpart Colours/Dominant=Olive", 15},
    {"Warbler, Yellow-rumped", "Georgia", "winter", "Rump=Yellow; Wing Bars=Y; Streaked Lower=Y",
     15},
    {"Warbler, Black-and-white", "Virginia", "summer",
     "Streaked Upper=Y; Streaked Lower=Y; Headstripes=Y", 15},
    {"Redstart, American", "New York", "summer",
     "Upperpart Colours/Dominant=Black; Flanks=Orange; Tail Edging=Y", 15},
    {"Warbler, Magnolia", "Ontario", "migrating",
     "Underpart Colours/Dominant=Yellow; Rump=Yellow; Streaked Lower=Y", 15},
    {"Warbler, Black-throated Green", "Maine", "summer", "Cheeks=Yellow; Throat=Black; Wing Bars=Y",
     15},
    {"Ovenbird", "Wisconsin", "summer", "Headstripes=Y; Eye Ring=Y; Streaked Lower=Y", 15},
    {"Parula, Northern", "Texas", "summer",
     "Upperpart Colours/Dominant=Blue; Throat=Yellow; Wing Bars=Y", 15},
    {"Warbler, Wilson's", "California", "migrating",
     "Crown=Black; Underpart Colours/Dominant=Yellow; Wing Bars=N", 15},
    {"Warbler, Palm", "Florida", "winter", "Coverts=Yellow; Eyebrow=Y; Streaked Lower=Y", 15},
    {"Warbler, Pine", "South Carolina", "winter",
     "Upperpart Colours/Dominant=Olive; Underpart Colours/Dominant=Yellow; Wing Bars=Y", 15},
    {"Warbler, Townsend's", "Oregon", "winter",
     "Cheeks=Black; Underpart Colours/Dominant=Yellow; Wing Bars=Y", 15},
    {"Warbler, Orange-crowned", "California", "winter",
     "Upperpart Colours/Dominant=Olive; Wing Bars=N; Eyestripe=Y", 15},
    {"Warbler, Prothonotary", "Louisiana", "summer", "Head=Yellow; Wings=Gray; Wing Bars=N", 15},
    {"Warbler, Chestnut-sided", "Michigan", "summer",
     "Flanks=Rusty; Crown=Yellow; Underpart Colours/Dominant=White", 15},
    {"Warbler, Blackburnian", "Quebec", "summer", "Throat=Orange; Upperpart Colours/Dominant=Black",
     15},
    {"Chat, Yellow-breasted", "Kentucky", "summer", "Spectacles=Y; Throat=Yellow; Size=Robin-sized",
     15},
    // Sparrows, juncos, towhees
    {"Sparrow, Song", "Ohio", "winter",
     "Streaked Lower=Y; Chest Spot=Y; Upperpart Colours/Dominant=Brown", 15},
    {"Sparrow, White-throated", "North Carolina", "winter",
     "Throat=White; Headstripes=Y; Eyebrow=Y", 15},
    {"Sparrow, White-crowned", "California", "winter",
     "Headstripes=Y; Underpart Colours/Dominant=Gray; Family=Sparrows", 15},
    {"Junco, Dark-eyed", "Georgia", "winter",
     "Upperpart Colours/Dominant=Gray; Belly=White; Tail Edging=Y", 15},
    {"Sparrow, Chipping", "Pennsylvania", "summer",
     "Crown=Rusty; Eyestripe=Y; Underpart Colours/Dominant=Gray", 15},
    {"Sparrow, American Tree", "Iowa", "winter", "Crown=Rusty; Chest Spot=Y; Wing Bars=Y", 15},
    {"Towhee, Eastern", "Tennessee", "summer", "Head=Black; Flanks=Rusty; Belly=White", 15},
    {"Towhee, Spotted", "Oregon", "winter", "Head=Black; Flanks=Rusty; Wing Bars=Y", 15},
    {"Sparrow, Savannah", "Saskatchewan", "summer", "Streaked Lower=Y; Eyebrow=Y; Family=Sparrows",
     15},
    {"Sparrow, Lark", "Kansas", "summer", "Chest Spot=Y; Headstripes=Y; Tail Edging=Y", 15},
    {"Sparrow, Fox", "Virginia", "winter",
     "Upperpart Colours/Dominant=Rusty; Streaked Lower=Y; Tail=Rusty", 15},
    {"Sparrow, Black-throated", "Arizona", "winter",
     "Throat=Black; Eyebrow=Y; Upperpart Colours/Dominant=Gray", 15},
    {"Sparrow, Harris's", "Kansas", "winter", "Crown=Black; Throat=Black; Family=Sparrows", 15},
    {"Sparrow, Field", "Missouri", "summer", "Eye Ring=Y; Crown=Rusty; Streaked Lower=N", 15},
    {"Bunting, Snow", "North Dakota", "winter", "Underpart Colours/Dominant=White; Wing Patch=Y",
     15},
    // Birds new to the second edition of the catalogue
    {"Parula, Tropical", "Texas", "summer", "Throat=Yellow; Mask=Y; Wing Bars=Y", 15},
    {"Parrot, Red-crowned", "Texas", "winter", "Crown=Red; Upperpart Colours/Dominant=Green", 15},
    {"Parakeet, Green", "Texas", "summer", "Head=Green; Tail=Green; Size=Pigeon-sized", 15},
    {"Wagtail, White", "Alaska", "summer",
     "Crown=Black; Throat=Black; Upperpart Colours/Dominant=Gray", 15},
    {"Meadowlark, Chihuahuan", "Arizona", "summer", "Throat=Yellow; Necklace=Y", 15},
    {"Flycatcher, Western", "Colorado", "summer", "Throat=Yellow; Eye Ring=Y; Wing Bars=Y", 15},
    // Finches
    {"Goldfinch, American", "Iowa", "summer", "Back=Yellow; Crown=Black; Wings=Black", 15},
    {"Finch, House", "California", "summer",
     "Head=Red; Streaked Lower=Y; Upperpart Colours/Dominant=Brown", 15},
    {"Finch, Purple", "Nova Scotia", "summer", "Head=Red; Rump=Red; Family=Finches", 15},
    {"Siskin, Pine", "Minnesota", "winter", "Streaked Upper=Y; Streaked Lower=Y; Wing Bars=Y", 15},
    {"Grosbeak, Evening", "Quebec", "winter",
     "Wing Patch=Y; Eyebrow=Y; Underpart Colours/Dominant=Yellow", 15},
    {"Redpoll", "Manitoba", "winter", "Crown=Red; Throat=Black; Streaked Lower=Y", 15},
    // Thrushes
    {"Robin, Rufous-backed", "Arizona", "winter", "Back=Rusty; Head=Gray", 15},
    {"Robin, American", "Alberta", "summer",
     "Breast=Orange; Upperpart Colours/Dominant=Gray; Size=Robin-sized", 15},
    {"Bluebird, Eastern", "Georgia", "winter", "Upperpart Colours/Dominant=Blue; Breast=Rusty", 15},
    {"Bluebird, Western", "Arizona", "winter",
     "Upperpart Colours/Dominant=Blue; Throat=Blue; Breast=Rusty", 15},
    {"Bluebird, Mountain", "Montana", "summer",
     "Upperpart Colours/Dominant=Blue; Underpart Colours/Dominant=Blue", 15},
    {"Thrush, Hermit", "Texas", "winter", "Tail=Rusty; Streaked Lower=Y; Eye Ring=Y", 15},
    {"Thrush, Wood", "Ohio", "summer", "Head=Rusty; Streaked Lower=Y; Size=Robin-sized", 15},
    {"Thrush, Swainson's", "Ohio", "migrating",
     "Spectacles=Y; Streaked Lower=Y; Upperpart Colours/Dominant=Olive", 15},
    // Flycatchers
    {"Phoebe, Eastern", "New York", "summer",
     "Upperpart Colours/Dominant=Gray; Underpart Colours/Dominant=White; Wing Bars=N; "
     "Family=Flycatchers",
     15},
    {"Kingbird, Eastern", "Nebraska", "summer",
     "Upperpart Colours/Dominant=Black; Underpart Colours/Dominant=White; Tail Edging=Y", 15},
    {"Kingbird, Western", "Oklahoma", "summer", "Belly=Yellow; Head=Gray; Tail=Black", 15},
    {"Flycatcher, Scissor-tailed", "Texas", "summer", "Head=Gray; Flanks=Red; Tail=Black", 15},
    {"Flycatcher, Vermilion", "Arizona", "winter",
     "Underpart Colours/Dominant=Red; Crown=Red; Upperpart Colours/Dominant=Brown", 15},
    {"Flycatcher, Least", "Ontario", "summer",
     "Eye Ring=Y; Wing Bars=Y; Family=Flycatchers; Underpart Colours/Dominant=White", 15},
    {"Phoebe, Say's", "Utah", "summer",
     "Belly=Rusty; Upperpart Colours/Dominant=Gray; Family=Flycatchers", 15},
    {"Phoebe, Black", "California", "winter",
     "Head=Black; Belly=White; Upperpart Colours/Dominant=Black", 15},
    {"Flycatcher, Great Crested", "Missouri", "summer", "Tail=Rusty; Belly=Yellow; Breast=Gray",
     15},
    // Vireos
    {"Vireo, Red-eyed", "Vermont", "summer", "Eyebrow=Y; Crown=Gray; Wing Bars=N; Family=Vireos",
     15},
    {"Vireo, White-eyed", "Florida", "winter", "Spectacles=Y; Wing Bars=Y; Flanks=Yellow", 15},
    {"Vireo, Blue-headed", "Georgia", "winter", "Spectacles=Y; Head=Gray; Wing Bars=Y", 15},
    {"Vireo, Warbling", "British Columbia", "summer",
     "Eyebrow=Y; Wing Bars=N; Upperpart Colours/Dominant=Gray; Family=Vireos", 15},
    {"Vireo, Hutton's", "California", "winter",
     "Eye Ring=Y; Wing Bars=Y; Upperpart Colours/Dominant=Olive; Family=Vireos", 15},
    // Wrens
    {"Wren, Carolina", "Alabama", "winter",
     "Eyebrow=Y; Underpart Colours/Dominant=Buff; Upperpart Colours/Dominant=Rusty", 15},
    {"Wren, House", "Wisconsin", "summer",
     "Upperpart Colours/Dominant=Brown; Family=Wrens; Eyebrow=N", 15},
    {"Wren, Cactus", "Arizona", "winter", "Eyebrow=Y; Streaked Lower=Y; Family=Wrens", 15},
    {"Wren, Marsh", "Minnesota", "summer", "Streaked Upper=Y; Eyebrow=Y; Family=Wrens", 15},
    {"Wren, Bewick's", "Texas", "winter",
     "Eyebrow=Y; Tail Edging=Y; Underpart Colours/Dominant=Gray; Family=Wrens", 15},
    // Blackbirds and orioles
    {"Blackbird, Red-winged", "Manitoba", "summer",
     "Upperpart Colours/Dominant=Black; Wing Patch=Y; Underpart Colours/Dominant=Black", 15},
    {"Grackle, Common", "Illinois", "summer",
     "Upperpart Colours/Dominant=Black; Head=Purple; Size=Pigeon-sized", 15},
    {"Cowbird, Brown-headed", "Indiana", "summer", "Head=Brown; Upperpart Colours/Dominant=Black",
     15},
    {"Blackbird, Yellow-headed", "North Dakota", "summer",
     "Head=Yellow; Upperpart Colours/Dominant=Black; Wing Patch=Y", 15},
    {"Meadowlark, Eastern", "Kentucky", "winter", "Breast=Yellow; Necklace=Y; Streaked Upper=Y",
     15},
    {"Oriole, Baltimore", "Ohio", "summer",
     "Head=Black; Underpart Colours/Dominant=Orange; Wing Bars=Y", 15},
    {"Oriole, Bullock's", "Idaho", "summer",
     "Cheeks=Orange; Wing Patch=Y; Underpart Colours/Dominant=Orange", 15},
    {"Grackle, Great-tailed", "Texas", "winter",
     "Upperpart Colours/Dominant=Black; Size=Crow-sized", 15},
    {"Blackbird, Brewer's", "California", "winter",
     "Upperpart Colours/Dominant=Black; Underpart Colours/Dominant=Black; Size=Robin-sized", 15},
    // Jays, crows, magpies
    {"Jay, Blue", "Ontario", "winter", "Crest=Y; Upperpart Colours/Dominant=Blue; Necklace=Y", 15},
    {"Jay, Steller's", "Colorado", "winter", "Crest=Y; Head=Black; Upperpart Colours/Dominant=Blue",
     15},
    {"Jay, Canada", "Quebec", "winter", "Upperpart Colours/Dominant=Gray; Nape=Black; Crest=N", 15},
    {"Scrub-Jay, California", "California", "summer",
     "Upperpart Colours/Dominant=Blue; Necklace=Y; Crest=N", 15},
    {"Magpie, Black-billed", "Wyoming", "winter",
     "Upperpart Colours/Dominant=Black; Wing Patch=Y; Belly=White", 15},
    {"Crow, American", "Pennsylvania", "winter",
     "Upperpart Colours/Dominant=Black; Size=Crow-sized", 15},
    {"Nutcracker, Clark's", "Utah", "summer",
     "Upperpart Colours/Dominant=Gray; Wings=Black; Wing Patch=Y", 15},
    // Chickadees and titmice
    {"Chickadee, Black-capped", "Massachusetts", "winter",
     "Crown=Black; Throat=Black; Cheeks=White", 15},
    {"Chickadee, Carolina", "North Carolina", "winter", "Crown=Black; Throat=Black; Cheeks=White",
     15},
    {"Titmouse, Tufted", "Ohio", "winter", "Crest=Y; Upperpart Colours/Dominant=Gray; Flanks=Rusty",
     15},
    {"Chickadee, Mountain", "Colorado", "winter", "Eyebrow=Y; Crown=Black; Throat=Black", 15},
    {"Chickadee, Boreal", "Quebec", "winter", "Crown=Brown; Flanks=Rusty; Throat=Black", 15},
    {"Titmouse, Bridled", "Arizona", "winter",
     "Crest=Y; Underpart Colours/Dominant=Gray; Throat=Black", 15},
    // Others
    {"Phainopepla", "Arizona", "winter",
     "Crest=Y; Underpart Colours/Dominant=Gray; Upperpart Colours/Dominant=Gray", 15},
    {"Cardinal, Northern", "Virginia", "winter", "Upperpart Colours/Dominant=Red; Crest=Y; Mask=Y",
     15},
    {"Waxwing, Cedar", "Michigan", "winter", "Crest=Y; Mask=Y; Coverts=White", 15},
    {"Grosbeak, Rose-breasted", "Wisconsin", "summer", "Breast=Red; Head=Black; Wing Patch=Y", 15},
    {"Bunting, Indigo", "Missouri", "summer",
     "Upperpart Colours/Dominant=Blue; Underpart Colours/Dominant=Blue; Size=Sparrow-sized", 15},
    {"Bunting, Painted", "Texas", "summer", "Head=Blue; Underpart Colours/Dominant=Red; Back=Green",
     15},
    {"Tanager, Scarlet", "Pennsylvania", "summer",
     "Upperpart Colours/Dominant=Red; Wings=Black; Tail=Black", 15},
    {"Tanager, Summer", "Georgia", "summer",
     "Upperpart Colours/Dominant=Red; Underpart Colours/Dominant=Red; Wing Bars=N", 15},
    {"Tanager, Western", "Oregon", "summer",
     "Head=Red; Underpart Colours/Dominant=Yellow; Wing Bars=Y", 15},
    {"Mockingbird, Northern", "Texas", "winter",
     "Upperpart Colours/Dominant=Gray; Wing Patch=Y; Tail Edging=Y", 15},
    {"Thrasher, Brown", "Arkansas", "summer",
     "Upperpart Colours/Dominant=Rusty; Streaked Lower=Y; Wing Bars=Y", 15},
    {"Catbird, Gray", "New Jersey", "summer",
     "Upperpart Colours/Dominant=Gray; Crown=Black; Coverts=Rusty", 15},
    {"Starling, European", "Illinois", "winter",
     "Upperpart Colours/Dominant=Black; Streaked Lower=Y; Size=Robin-sized", 15},
    {"Kinglet, Golden-crowned", "Pennsylvania", "winter", "Crown=Yellow; Eyebrow=Y; Size=Tiny", 15},
    {"Kinglet, Ruby-crowned", "Texas", "winter", "Eye Ring=Y; Wing Bars=Y; Size=Tiny", 15},
    {"Lark, Horned", "Nebraska", "winter", "Throat=Yellow; Necklace=Y; Mask=Y", 15},
    {"Shrike, Loggerhead", "Oklahoma", "winter",
     "Mask=Y; Upperpart Colours/Dominant=Gray; Wing Patch=Y", 15},
    {"Gnatcatcher, Blue-gray", "Florida", "winter",
     "Upperpart Colours/Dominant=Gray; Eye Ring=Y; Tail Edging=Y; Size=Tiny", 15},
    {"Verdin", "Arizona", "winter", "Head=Yellow; Upperpart Colours/Dominant=Gray; Size=Tiny", 15},
    {"Bushtit", "Washington", "winter",
     "Upperpart Colours/Dominant=Gray; Size=Tiny; Crest=N; Wing Bars=N", 15},
    // Other plumages, and the words birders use for the same colour
    {"Robin, American", "Ohio", "summer",
     "Breast=Red; Upperpart Colours/Dominant=Gray; Size=Robin-sized", 15},
    {"Robin, American", "Texas", "winter", "Breast=Rusty; Upperpart Colours/Dominant=Brown", 15},
    {"Bluebird, Eastern", "Virginia", "summer",
     "Upperpart Colours/Dominant=Blue; Breast=Orange; Belly=White", 15},
    {"Sparrow, Chipping", "Ohio", "summer",
     "Crown=Rusty; Eyebrow=Y; Underpart Colours/Dominant=White", 15},
    {"Junco, Dark-eyed", "Minnesota", "winter", "Head=Black; Belly=White; Tail Edging=Y", 15},
    {"Junco, Dark-eyed", "Oregon", "winter", "Head=Black; Back=Brown; Flanks=Buff", 15},
    {"Chickadee, Black-capped", "Minnesota", "winter",
     "Crown=Black; Throat=Black; Flanks=Buff; Back=Gray", 15},
    {"Cardinal, Northern", "Ohio", "winter", "Upperpart Colours/Dominant=Brown; Crest=Y; Wings=Red",
     15},
    {"Goldfinch, American", "Michigan", "winter",
     "Wings=Black; Wing Bars=Y; Upperpart Colours/Dominant=Brown; Size=Tiny", 15},
    {"Waxwing, Cedar", "New York", "summer",
     "Crest=Y; Belly=Yellow; Upperpart Colours/Dominant=Brown", 15},
    {"Jay, Blue", "Virginia", "winter", "Crest=Y; Underpart Colours/Dominant=White; Wing Bars=Y",
     15},
    {"Grackle, Common", "Ohio", "summer",
     "Upperpart Colours/Dominant=Black; Head=Blue; Size=Pigeon-sized", 15},
    {"Blackbird, Red-winged", "Wisconsin", "summer",
     "Upperpart Colours/Dominant=Brown; Streaked Lower=Y; Eyebrow=Y; Size=Robin-sized", 15},
    {"Cowbird, Brown-headed", "Illinois", "summer",
     "Upperpart Colours/Dominant=Gray; Streaked Lower=N; Size=Robin-sized", 15},
    {"Starling, European", "Indiana", "summer",
     "Upperpart Colours/Dominant=Black; Size=Robin-sized; Streaked Lower=N", 15},
    {"Warbler, Nashville", "Ontario", "migrating", "Head=Gray; Eye Ring=Y; Throat=Yellow", 15},
    {"Warbler, Black-throated Blue", "North Carolina", "summer",
     "Upperpart Colours/Dominant=Blue; Throat=Black; Wing Patch=Y", 15},
    {"Warbler, Yellow-throated", "Virginia", "summer",
     "Throat=Yellow; Eyebrow=Y; Upperpart Colours/Dominant=Gray", 15},
    {"Warbler, Prairie", "Florida", "summer",
     "Underpart Colours/Dominant=Yellow; Streaked Lower=Y; Upperpart Colours/Dominant=Olive", 15},
    {"Warbler, Hooded", "Tennessee", "summer",
     "Head=Black; Cheeks=Yellow; Underpart Colours/Dominant=Yellow", 15},
    {"Warbler, Kentucky", "Missouri", "summer",
     "Spectacles=Y; Underpart Colours/Dominant=Yellow; Upperpart Colours/Dominant=Olive", 15},
    {"Waterthrush, Louisiana", "West Virginia", "summer",
     "Eyebrow=Y; Streaked Lower=Y; Upperpart Colours/Dominant=Brown", 15},
    {"Waterthrush, Northern", "Michigan", "migrating",
     "Eyebrow=Y; Streaked Lower=Y; Underpart Colours/Dominant=Yellow", 15},
    {"Warbler, Black-throated Gray", "Oregon", "summer",
     "Upperpart Colours/Dominant=Gray; Throat=Black; Cheeks=Black", 15},
    {"Redstart, Painted", "Arizona", "summer",
     "Upperpart Colours/Dominant=Black; Breast=Red; Wing Patch=Y", 15},
    {"Pyrrhuloxia", "Arizona", "winter", "Upperpart Colours/Dominant=Gray; Crest=Y; Breast=Red",
     15},
    {"Goldfinch, Lesser", "Texas", "winter",
     "Crown=Black; Underpart Colours/Dominant=Yellow; Back=Green", 15},
    {"Crossbill, Red", "Washington", "winter",
     "Upperpart Colours/Dominant=Red; Wings=Black; Wing Bars=N", 15},
    {"Crossbill, White-winged", "Quebec", "winter", "Upperpart Colours/Dominant=Red; Wing Bars=Y",
     15},
    {"Grosbeak, Pine", "Minnesota", "winter",
     "Upperpart Colours/Dominant=Red; Wing Bars=Y; Size=Robin-sized", 15},
    {"Rosy-Finch, Gray-crowned", "Colorado", "winter",
     "Crown=Gray; Upperpart Colours/Dominant=Brown; Flanks=Red", 15},
    {"Thrush, Varied", "Washington", "winter", "Breast=Orange; Necklace=Y; Eyebrow=Y", 15},
    {"Solitaire, Townsend's", "Colorado", "winter",
     "Upperpart Colours/Dominant=Gray; Eye Ring=Y; Tail Edging=Y", 15},
    {"Veery", "Pennsylvania", "summer",
     "Upperpart Colours/Dominant=Rusty; Streaked Lower=Y; Eye Ring=N", 15},
    {"Thrasher, Curve-billed", "Arizona", "winter",
     "Upperpart Colours/Dominant=Gray; Streaked Lower=Y; Size=Robin-sized", 15},
    {"Wood-Pewee, Eastern", "Pennsylvania", "summer",
     "Wing Bars=Y; Upperpart Colours/Dominant=Gray; Eye Ring=N; Family=Flycatchers", 15},
    {"Kiskadee, Great", "Texas", "winter",
     "Eyebrow=Y; Underpart Colours/Dominant=Yellow; Crown=Black", 15},
    {"Shrike, Northern", "Minnesota", "winter",
     "Mask=Y; Upperpart Colours/Dominant=Gray; Size=Robin-sized", 15},
    {"Pipit, American", "Texas", "winter",
     "Streaked Lower=Y; Tail Edging=Y; Upperpart Colours/Dominant=Brown; Underpart "
     "Colours/Dominant=Buff",
     15},
    {"Grosbeak, Blue", "Georgia", "summer",
     "Upperpart Colours/Dominant=Blue; Wing Bars=Y; Size=Sparrow-sized", 15},
    {"Bunting, Lazuli", "Colorado", "summer", "Head=Blue; Breast=Orange; Wing Bars=Y", 15},
    {"Bobolink", "New York", "summer",
     "Underpart Colours/Dominant=Black; Nape=Buff; Upperpart Colours/Dominant=Black", 15},
    {"Oriole, Orchard", "Texas", "summer", "Head=Black; Underpart Colours/Dominant=Rusty", 15},
    {"Oriole, Hooded", "California", "summer", "Head=Orange; Throat=Black; Wing Bars=Y", 15},
    {"Chickadee, Chestnut-backed", "Oregon", "winter", "Back=Rusty; Crown=Brown; Throat=Black", 15},
    {"Titmouse, Oak", "California", "summer",
     "Crest=Y; Upperpart Colours/Dominant=Gray; Wing Bars=N", 15},
    {"Sparrow, Golden-crowned", "California", "winter",
     "Crown=Yellow; Headstripes=Y; Family=Sparrows", 15},
    {"Sparrow, Vesper", "Iowa", "summer", "Tail Edging=Y; Eye Ring=Y; Streaked Lower=Y", 15},
    {"Sparrow, Grasshopper", "Kansas", "summer",
     "Underpart Colours/Dominant=Buff; Streaked Lower=N; Family=Sparrows", 15},
    {"Sparrow, Swamp", "Pennsylvania", "winter", "Crown=Rusty; Wings=Rusty; Throat=White", 15},
    {"Sparrow, Lincoln's", "Texas", "winter", "Streaked Lower=Y; Breast=Buff; Eye Ring=Y", 15},
    {"Towhee, Eastern", "Virginia", "winter", "Head=Brown; Flanks=Rusty; Belly=White", 15},
    {"Towhee, California", "California", "summer",
     "Upperpart Colours/Dominant=Brown; Coverts=Rusty; Family=Sparrows", 15},
    {"Phainopepla", "Arizona", "winter", "Upperpart Colours/Dominant=Black; Crest=Y; Wing Patch=Y",
     15},
    {"Wren, Canyon", "Utah", "summer", "Throat=White; Belly=Rusty; Family=Wrens", 15},
    {"Wren, Rock", "Nevada", "summer",
     "Upperpart Colours/Dominant=Gray; Tail Edging=Y; Family=Wrens", 15},
    {"Meadowlark, Western", "Kansas", "summer", "Breast=Yellow; Necklace=Y; Streaked Upper=Y", 15},
    {"Tanager, Scarlet", "Ohio", "summer",
     "Upperpart Colours/Dominant=Olive; Underpart Colours/Dominant=Yellow; Wings=Black", 15},
    {"Tanager, Summer", "Texas", "summer",
     "Upperpart Colours/Dominant=Olive; Underpart Colours/Dominant=Yellow; Wing Bars=N", 15},
    {"Dickcissel", "Nebraska", "summer", "Breast=Yellow; Necklace=Y; Eyebrow=Y", 15},
    {"Bunting, Indigo", "Ohio", "summer",
     "Upperpart Colours/Dominant=Brown; Streaked Lower=N; Wing Bars=N; Size=Sparrow-sized", 15},
    {"Grosbeak, Rose-breasted", "Michigan", "summer",
     "Headstripes=Y; Streaked Lower=Y; Size=Robin-sized", 15},
    {"Grosbeak, Black-headed", "Oregon", "summer", "Head=Black; Breast=Orange; Wing Patch=Y", 15},
    {"Raven, Common", "Minnesota", "winter", "Upperpart Colours/Dominant=Black; Size=Large", 15},
    {"Magpie, Yellow-billed", "California", "winter",
     "Upperpart Colours/Dominant=Black; Wing Patch=Y; Size=Crow-sized", 15},
    {"Jay, Green", "Texas", "winter",
     "Upperpart Colours/Dominant=Green; Head=Blue; Underpart Colours/Dominant=Yellow", 15},
    {"Jay, Pinyon", "New Mexico", "winter",
     "Upperpart Colours/Dominant=Blue; Crest=N; Underpart Colours/Dominant=Blue", 15},
    {"Scrub-Jay, Woodhouse's", "Utah", "summer",
     "Upperpart Colours/Dominant=Blue; Crest=N; Underpart Colours/Dominant=Gray", 15},
    {"Sparrow, House", "Ohio", "winter", "Throat=Black; Crown=Gray; Nape=Rusty", 15},
    {"Warbler, Worm-eating", "Tennessee", "summer",
     "Headstripes=Y; Underpart Colours/Dominant=Buff; Upperpart Colours/Dominant=Olive", 15},
    // Females, immatures and winter birds; the far north, Florida and the south-west
    {"Blackbird, Red-winged", "Ohio", "summer",
     "Upperpart Colours/Dominant=Brown; Streaked Lower=Y; Eyebrow=Y", 15},
    {"Redstart, American", "Ontario", "migrating",
     "Upperpart Colours/Dominant=Gray; Tail Edging=Y; Flanks=Yellow", 15},
    {"Warbler, Black-throated Blue", "Ohio", "migrating",
     "Upperpart Colours/Dominant=Olive; Wing Patch=Y; Eyebrow=Y", 15},
    {"Warbler, Blackpoll", "New Jersey", "migrating",
     "Upperpart Colours/Dominant=Olive; Wing Bars=Y; Streaked Upper=Y", 15},
    {"Warbler, Yellow-rumped", "California", "winter",
     "Throat=Yellow; Rump=Yellow; Upperpart Colours/Dominant=Brown", 15},
    {"Warbler, Yellow-rumped", "Alaska", "summer",
     "Rump=Yellow; Throat=White; Upperpart Colours/Dominant=Gray", 15},
    {"Tanager, Scarlet", "Ohio", "migrating",
     "Upperpart Colours/Dominant=Olive; Wings=Black; Underpart Colours/Dominant=Yellow", 15},
    {"Finch, Purple", "Ontario", "winter",
     "Streaked Lower=Y; Eyebrow=Y; Upperpart Colours/Dominant=Brown; Family=Finches", 15},
    {"Goldfinch, American", "Georgia", "winter",
     "Wing Bars=Y; Wings=Black; Underpart Colours/Dominant=Gray", 15},
    {"Bunting, Snow", "Alaska", "summer", "Upperpart Colours/Dominant=White; Wings=Black", 15},
    {"Longspur, Lapland", "Iowa", "winter", "Streaked Upper=Y; Crown=Brown; Necklace=Y", 15},
    {"Lark, Horned", "California", "winter", "Necklace=Y; Mask=Y; Upperpart Colours/Dominant=Brown",
     15},
    {"Sparrow, White-crowned", "Colorado", "winter",
     "Headstripes=Y; Crown=Brown; Underpart Colours/Dominant=Gray", 15},
    {"Sparrow, Chipping", "Georgia", "winter",
     "Crown=Brown; Eyebrow=Y; Eyestripe=Y; Underpart Colours/Dominant=Gray", 15},
    {"Junco, Dark-eyed", "Alaska", "summer",
     "Upperpart Colours/Dominant=Gray; Belly=White; Tail Edging=Y", 15},
    {"Sparrow, Fox", "Washington", "winter",
     "Upperpart Colours/Dominant=Brown; Streaked Lower=Y; Chest Spot=Y; Size=Sparrow-sized", 15},
    {"Sparrow, Song", "Alaska", "summer",
     "Upperpart Colours/Dominant=Gray; Streaked Lower=Y; Size=Robin-sized", 15},
    {"Catbird, Gray", "Florida", "winter", "Upperpart Colours/Dominant=Gray; Crown=Black", 15},
    {"Thrush, Hermit", "Florida", "winter", "Tail=Rusty; Streaked Lower=Y", 15},
    {"Robin, American", "Newfoundland", "summer", "Breast=Orange; Head=Black", 15},
    {"Chickadee, Boreal", "Newfoundland", "summer", "Crown=Brown; Throat=Black", 15},
    {"Warbler, Blackpoll", "Newfoundland", "summer", "Crown=Black; Cheeks=White; Streaked Lower=Y",
     15},
    {"Sparrow, Fox", "Newfoundland", "summer", "Upperpart Colours/Dominant=Rusty; Streaked Lower=Y",
     15},
    {"Crossbill, White-winged", "Newfoundland", "winter",
     "Wing Bars=Y; Upperpart Colours/Dominant=Red", 15},
    {"Grosbeak, Pine", "Newfoundland", "winter",
     "Upperpart Colours/Dominant=Gray; Head=Yellow; Wing Bars=Y", 15},
    {"Cardinal, Northern", "Florida", "summer", "Upperpart Colours/Dominant=Red; Crest=Y", 15},
    {"Crow, Fish", "Florida", "winter", "Upperpart Colours/Dominant=Black; Size=Crow-sized", 15},
    {"Grackle, Boat-tailed", "Florida", "summer",
     "Upperpart Colours/Dominant=Brown; Underpart Colours/Dominant=Brown; Size=Pigeon-sized", 15},
    {"Scrub-Jay, Florida", "Florida", "summer",
     "Upperpart Colours/Dominant=Blue; Crest=N; Necklace=Y", 15},
    {"Warbler, Palm", "Florida", "winter",
     "Tail Edging=Y; Rump=Yellow; Upperpart Colours/Dominant=Brown", 15},
    {"Nuthatch, Brown-headed", "Georgia", "summer", "Crown=Brown; Upperpart Colours/Dominant=Blue",
     15},
    {"Warbler, Yellow-throated", "Florida", "winter",
     "Throat=Yellow; Upperpart Colours/Dominant=Gray; Streaked Lower=Y", 15},
    {"Towhee, Abert's", "Arizona", "winter",
     "Upperpart Colours/Dominant=Brown; Mask=Y; Family=Sparrows", 15},
    {"Vireo, Bell's", "Arizona", "summer",
     "Upperpart Colours/Dominant=Gray; Eye Ring=Y; Family=Vireos", 15},
    {"Warbler, Lucy's", "Arizona", "summer",
     "Upperpart Colours/Dominant=Gray; Rump=Rusty; Size=Tiny", 15},
    {"Gnatcatcher, Black-tailed", "Arizona", "winter",
     "Upperpart Colours/Dominant=Gray; Eye Ring=Y; Size=Tiny; Tail Edging=Y", 15},
    {"Finch, House", "Arizona", "winter",
     "Upperpart Colours/Dominant=Brown; Streaked Lower=Y; Eyebrow=N; Family=Finches", 15},
    {"Goldfinch, Lesser", "Arizona", "summer",
     "Back=Black; Underpart Colours/Dominant=Yellow; Wing Patch=Y", 15},
    {"Thrasher, Sage", "Nevada", "summer",
     "Upperpart Colours/Dominant=Gray; Streaked Lower=Y; Eyebrow=Y", 15},
    {"Jay, Pinyon", "Nevada", "winter",
     "Upperpart Colours/Dominant=Blue; Throat=White; Size=Robin-sized", 15},
    {"Nutcracker, Clark's", "Oregon", "summer",
     "Upperpart Colours/Dominant=Gray; Wing Patch=Y; Tail Edging=Y", 15},
    {"Dipper, American", "Colorado", "winter",
     "Upperpart Colours/Dominant=Gray; Underpart Colours/Dominant=Gray; Wing Bars=N; Tail Edging=N",
     15},
    {"Warbler, Wilson's", "Washington", "summer", "Crown=Black; Underpart Colours/Dominant=Yellow",
     15},
    {"Warbler, MacGillivray's", "Idaho", "summer",
     "Head=Gray; Eye Ring=Y; Underpart Colours/Dominant=Yellow", 15},
    {"Magpie, Black-billed", "Alberta", "winter", "Upperpart Colours/Dominant=Black; Tail=Green",
     15},
    {"Raven, Common", "Alaska", "winter", "Size=Large; Upperpart Colours/Dominant=Black", 15},
    {"Jay, Canada", "Alaska", "winter", "Upperpart Colours/Dominant=Gray; Crown=White", 15},
    {"Wheatear, Northern", "Alaska", "summer",
     "Rump=White; Mask=Y; Upperpart Colours/Dominant=Gray", 15},
    {"Bluethroat", "Alaska", "summer", "Throat=Blue; Breast=Rusty", 15},
    {"Warbler, Arctic", "Alaska", "summer",
     "Eyebrow=Y; Upperpart Colours/Dominant=Olive; Wing Bars=Y", 15},
    {"Wagtail, Eastern Yellow", "Alaska", "summer",
     "Underpart Colours/Dominant=Yellow; Tail Edging=Y; Upperpart Colours/Dominant=Olive", 15},
    {"Rosy-Finch, Gray-crowned", "Alaska", "summer",
     "Crown=Gray; Flanks=Red; Upperpart Colours/Dominant=Brown", 15},
};

// Birds that must not be listed: the region or season is wrong for them, the options for
// vagrants and very rare birds being off. Each guards a status that once went astray.
struct Absence {
    // Has to be spelt exactly as the index has it. The test passes when this name is not in the
    // list, so a misspelt name would count as absent whatever the search returned.
    const char* species;
    // For an unknown region the search returns an empty list, from which any bird is absent. It is
    // the failure added inside the search that keeps such a row from passing.
    const char* region;
    // Same form as in a sighting. Rows with "summer,migrating,winter" turn all three seasons on,
    // so the season cannot be what hides the bird and the region has to. The Magnolia Warbler row
    // turns on winter alone and so tests the season: the same three marks in Ontario under
    // "migrating" are a sighting that must be found.
    const char* seasons;
    // These should be marks the bird really matches, or it would be missing for the wrong reason
    // and its status would go untested. Head=Blue with Underpart Colours/Dominant=Red, for
    // example, is also part of the Texas sighting in which the Painted Bunting must be listed.
    // There is no bound here because the length of the list is not checked.
    const char* marks;
};
// One test walks all the rows, and no test name is made from a row's position, so rows can be
// added or reordered freely. That is not so for the sightings, whose case names carry the row
// number.
const Absence absences[] = {
    {"Bunting, Painted", "Ohio", "summer,migrating,winter",
     "Head=Blue; Underpart Colours/Dominant=Red"},
    {"Cardinal, Northern", "Washington", "summer,migrating,winter",
     "Upperpart Colours/Dominant=Red; Crest=Y"},
    {"Jay, Blue", "Washington", "summer,migrating,winter",
     "Crest=Y; Upperpart Colours/Dominant=Blue"},
    {"Magpie, Black-billed", "Ohio", "summer,migrating,winter",
     "Upperpart Colours/Dominant=Black; Wing Patch=Y"},
    {"Bunting, Snow", "Florida", "summer,migrating,winter",
     "Underpart Colours/Dominant=White; Wing Patch=Y"},
    {"Warbler, Magnolia", "Ontario", "winter",
     "Rump=Yellow; Streaked Lower=Y; Underpart Colours/Dominant=Yellow"},
    {"Tanager, Western", "Ontario", "summer,migrating,winter",
     "Head=Red; Underpart Colours/Dominant=Yellow"},
    {"Chickadee, Carolina", "Massachusetts", "summer,migrating,winter",
     "Crown=Black; Throat=Black; Cheeks=White"},
};

using sightings::caseName;
using sightings::listed;
using sightings::outcomes;

// The initialiser of this variable runs before main, which registers the report before the tests
// start; its TearDown then prints after the last of them. GoogleTest owns the object from here on,
// so it must not be deleted. The pointer exists only to give the call a place at namespace scope,
// hence maybe_unused. In front of :: only namespaces and types are looked up, so sightings:: means
// the namespace although the table has the same name.
[[maybe_unused]] const auto* const report =
    ::testing::AddGlobalTestEnvironment(new sightings::Report("Songbird sightings"));

// The shipped data set, loaded once: the species index and the songbird records.
class SongbirdSearch : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of a suite, not before each test. The
    // parameterised class inherits it, so its suite and the plain SongbirdSearch suite each load
    // the data for themselves and release it again. Problems are only noted here; SetUp turns them
    // into failures.
    static void SetUpTestSuite() {
        // getenv returns null when the variable is not set, and building a string from a null
        // pointer is not allowed, so the result is tested before it is stored.
        const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
        // Leaves state_ null, which is the sign SetUp looks for. Each test then fails with the
        // name of the missing variable instead of running without data.
        if (!dir) return;
        // Held through a static pointer because GoogleTest creates a new fixture object for every
        // test. As an ordinary member the state would have to be loaded again for each row of the
        // table. The fixture owns it until TearDownTestSuite.
        state_ = new AppState;
        // Must come before the two loads: they are handed the state but no path, so this is where
        // they learn the directory from.
        state_->programDirectory = dir;
        // Serves both loads. Its message is copied into loadError_ straight after the load that
        // failed, so the text outlives this local object.
        FileError error;
        // The songbird records are loaded only when the index has loaded, so loadError_ holds the
        // first failure and not a later one that follows from it. The result of groupBySearchType
        // is dereferenced at once, which requires the group table to have an entry for the
        // songbird type.
        if (!loadSpeciesIndex(*state_, &error))
            loadError_ = error.message();
        else if (!loadGroup(*state_, *groupBySearchType(searchtype::Songbird), &error))
            loadError_ = error.message();
    }
    // Runs after the last test of each suite, whether or not the loads succeeded, so it has to
    // cope with a state that was never created.
    static void TearDownTestSuite() {
        // Deleting a null pointer does nothing, so no test is needed for the case where the
        // program directory was not set.
        delete state_;
        // Both suites share this static pointer. Without the reset it would still hold the freed
        // address when the next suite starts, and SetUp could no longer take a non-null pointer as
        // proof that a state exists.
        state_ = nullptr;
    }
    // Runs before each test and checks what SetUpTestSuite left behind. A failed ASSERT here makes
    // GoogleTest skip the test body, so the bodies can use the state without checking it again.
    // The order matters: the last check dereferences state_, which the first has shown to be
    // non-null.
    void SetUp() override {
        // state_ is null here only when the environment variable was missing, because
        // SetUpTestSuite creates the state before it tries to load anything. The message can
        // therefore name that one cause.
        ASSERT_TRUE(state_) << "FEATHERLY_PROGRAM_DIR is not set";
        // Empty means that neither load reported an error. Otherwise the text of the first failure
        // appears with each test, so a single missing file shows up as many failures with the same
        // message.
        ASSERT_TRUE(loadError_.empty()) << loadError_;
        // Checked apart from the load error, because with no records there is nothing for the
        // marks to match. The sightings would then fail with empty lists that say nothing of the
        // cause, and the absence test would pass without having tested anything.
        ASSERT_GT(state_->recordCount, 0) << "Song.dat holds no records";
    }

    // Fills in the shared state, the songbird kind and its vocabulary, so that a test passes only
    // what its row holds. All three parameters are const char*, so the compiler does not notice a
    // wrong order: here it is marks, region, seasons, whereas the rows hold region, seasons,
    // marks.
    static std::vector<std::string> search(const char* marks, const char* region,
                                           const char* seasons) {
        // The qualification is needed, since a plain search would find this member function
        // itself. The shared function resets the criteria and sets region and seasons anew on each
        // call, so one row's choices do not carry over to the next although all use the same
        // state. The record kind and the vocabulary must belong to the group loaded in
        // SetUpTestSuite, and the vocabulary is dereferenced unchecked, so it has to exist.
        return sightings::search(*state_, RecordKind::Songbird, *vocabulary(searchtype::Songbird),
                                 marks, region, seasons);
    }

    // Null before the first suite, between suites, and for the whole of a suite whose program
    // directory is not set. The inline keyword lets the member be defined here in the class, with
    // no separate definition outside it.
    static inline AppState* state_ = nullptr;
    // Written only by SetUpTestSuite and read only by SetUp, so a load failure can be reported
    // inside each test. The absence of text is what SetUp takes for success.
    static inline std::string loadError_;
};

// Adds a parameter to the fixture for the sightings alone, so the absence test can go on using
// SongbirdSearch without one. The parameter is the index of a row and not the row itself: the case
// name needs the number, and GoogleTest prints a plain number where it would show an unknown
// struct as raw bytes.
class SongbirdSighting : public SongbirdSearch, public ::testing::WithParamInterface<size_t> {};

// Runs once for each row of the table. Both checks are EXPECTs, so a bird that is missing from a
// list that is also too long is reported on both counts in one run.
TEST_P(SongbirdSighting, ListsTheBirdSeenInAShortList) {
    // The index needs no range check, because the instantiation below generates only the positions
    // that exist in the table.
    const Sighting& s = sightings[GetParam()];
    // The names arrive trimmed, which the exact comparison below relies on. If the region is
    // unknown or its statuses cannot be loaded, the list is empty and the failure has already been
    // recorded inside the search.
    const auto names = search(s.marks, s.region, s.seasons);
    // Each element is a std::string, so comparing it with the const char* compares the characters
    // and not the addresses. The whole name must agree: "Grackle, Common" is not found through
    // "Grackle, Great-tailed".
    const bool found = std::find(names.begin(), names.end(), s.species) != names.end();
    // Stored before the checks, so misses count in the final report as well as hits. Lists of 3,
    // 8, 10 and 12 names, three of them holding the bird, give 75% found and a median of (8 + 10)
    // / 2 = 9. A row stopped in SetUp adds nothing, and the vector lives in this process, so the
    // report covers only the sightings run in it.
    outcomes().push_back({found, names.size()});
    // The message shows the marks beside the names that did come back, which tells an empty
    // result, printed as "(nothing)", from a list that holds other birds.
    EXPECT_TRUE(found) << s.species << " in " << s.region << " (" << s.seasons << "): " << s.marks
                       << "\n  listed: " << listed(names);
    // An empty list passes this check, which is why the bird's presence is tested separately. The
    // cast makes both sides unsigned and avoids a comparison of signed with unsigned.
    EXPECT_LT(names.size(), static_cast<size_t>(s.bound))
        << s.species << " in " << s.region << ": " << s.marks << "\n  listed: " << listed(names);
}

// Range leaves out its upper end, so the indices run from 0 to the last row. std::size follows the
// table, and a new row becomes a test without any change here. In these expressions sightings is
// the array, since the unnamed namespace is searched before the enclosing one that holds the
// namespace of that name.
INSTANTIATE_TEST_SUITE_P(RealSightings, SongbirdSighting,
                         ::testing::Range<size_t>(0, std::size(sightings)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // GoogleTest requires case names that are unique and made of letters,
                             // digits and underscores. Index 0, "Warbler, Yellow", becomes
                             // "WarblerYellow_1", and index 9, "Warbler, Wilson's", becomes
                             // "WarblerWilsons_10". The number keeps species with several rows
                             // apart, such as the American Robin. A row inserted in the middle
                             // renumbers those after it, so a test filter that names one of them
                             // has to be adjusted.
                             return caseName(sightings[info.param].species, info.param);
                         });

// The counterpart of the sightings: there a status that is too narrow loses a bird, here one that
// is too wide lets it in. It uses the plain fixture and loops over the rows inside a single test.
// Nothing is added to outcomes, so these searches do not affect the share found or the median.
TEST_F(SongbirdSearch, LeavesOutBirdsOfOtherRegionsAndSeasons) {
    // EXPECT does not leave the loop, so one bird wrongly listed does not hide the rows after it.
    for (const Absence& a : absences) {
        // This passes through the same path as a sighting, with vagrants and very rare birds
        // switched off on each call. A bird with only such a status in the region must therefore
        // stay out of the list.
        const auto names = search(a.marks, a.region, a.seasons);
        // find returns the end iterator when nothing matches, so equality means the bird is
        // absent. The iterators themselves say little when printed, so the message names the bird,
        // the region and the seasons.
        EXPECT_EQ(std::find(names.begin(), names.end(), a.species), names.end())
            << a.species << " listed in " << a.region << " (" << a.seasons << ")";
    }
}

}  // namespace
}  // namespace featherly
