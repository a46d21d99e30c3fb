// Real sightings of the twelve groups other than the songbirds, described the way birders
// report them (females, immatures and winter plumages, birds seen in flight), run through the
// search against the compiled data set: the bird seen must be listed, and the list must be
// short enough to be of use. A sighting that fails here is a fault in a group's field-mark
// records (a mark written otherwise than birders see it, a missing plumage, a size class) or
// in the regional statuses (a season or region the bird is missing from).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/records.h"
#include "core/state.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"
#include "regions/regionstatus.h"
#include "regions/regiontable.h"
#include "search/catalogue.h"
#include "search/engine.h"

namespace featherly {
namespace {

using namespace searchtype;

// One row describes one bird seen and, through its index in the table, becomes one test case. The
// GroupSighting test hands group, marks, region and seasons to search(), looks for species among
// the names that come back, and checks their number against bound. The pointers refer to string
// literals, so rows own nothing, and they are filled in this field order. A species may have
// several rows: the Bald Eagle is there with a whitish head in Iowa and brown above and below in
// Alaska.
struct Sighting {
    // Selects both the data file that search() loads and the vocabulary in which the row's marks
    // are looked up. Labels are therefore only meaningful within this group. One species can stand
    // under two groups in different words: the American Avocet of Utah has a Shorebird row naming
    // its kind and habitat, and a Wader row naming only its bill shape.
    int group;            // search type of the group window the birder opens
    // Compared whole with the trimmed names of the result, so "Hawk, Red-tailed" has to be written
    // with the family name first and the same punctuation. Shortened index names are written
    // shortened too, as in "Woodpecker, Am. Three-toed"; spelling the name out would make the bird
    // count as not found.
    const char* species;  // index name, as the result list shows it
    // Resolved by findRegionByName. A name it does not find fails the test and yields an empty
    // list, so the sighting then also counts as not found. The table's spelling has to be kept,
    // for example "North West Territory".
    const char* region;   // a province or state, as the region dialogs name it
    // A comma-separated list of the words summer, migrating and winter; blanks around them are
    // trimmed. The words are compared exactly and in lower case. A word other than these three
    // turns no season on and raises no failure by itself. "summer,migrating" searches those two
    // seasons and leaves winter off.
    const char* seasons;  // the seasons a birder would tick for the date of the sighting
    // Marks are parted by semicolons because entries contain commas, as in "Body Color=Dark Back,
    // Whitish Sides". Labels differ between groups in small ways, so copy them from rows of the
    // same group: ducks and waders have "Body Color" but gulls "Body Colour", ducks have "Head
    // marks" but geese "Head Marks", and birds of prey "Upper Parts" but hummingbirds "Upper
    // parts".
    const char* marks;    // "LABEL=ENTRY; ..." in the group window's words
    // The limit is exclusive: with 12, a list of 11 names passes and one of 12 fails. The row for
    // the Least Sandpiper on passage in Ohio has 15, so up to 14 names pass there. The value is
    // cast to an unsigned type in the comparison and so must not be negative.
    int bound;            // the list must be shorter than this to be useful
};

// The shorebird window describes its kinds of shorebird in sentences; the sightings name them
// by these.
#define OYSTERCATCHERS "Shorebird Characteristics=Oystercatchers. Stocky birds with a flattened red bill."
// These macros are string literals, which the compiler joins to the literal beside them: PLOVERS
// "; Shorebird Habitat=Sandy Beaches" becomes one text holding two marks. The joining semicolon
// belongs to the neighbouring literal, whether it follows the macro or comes before it, as in
// "Shorebird Habitat=Rocky Shores; " STOCKY. A semicolon inside a macro would cut its sentence
// into two marks.
#define PLOVERS "Shorebird Characteristics=Plovers. Body shape distinctive. Short necks and thick rounded bills. Legs equal body height."
// One kind covers bills curved either way, so the rows for the Long-billed Curlew and the Whimbrel
// share it with those for the American Avocet and the godwits. The habitat given beside it is what
// tells these sightings apart in the search.
#define CURVED_BILLS "Shorebird Characteristics=Long upcurved or downcurved bills."
// Two migration rows, the Red Phalarope in California and Wilson's in Kansas, give this kind and
// no habitat. They ask that the kind, region and season together already bring the list below 12
// names.
#define PHALAROPES "Shorebird Characteristics=Phalaropes. Swimming shorebirds. Slender necks and needle-like bills. Females brightly colored."
// The kind a species is searched under is the window's, which may not be the first one a reader
// thinks of: the Sanderling rows use this one, while the Dunlin rows use STOCKY. Keep to the kind
// used by a species' existing rows when adding another.
#define PEEPS "Shorebird Characteristics=The Peeps. Smallest of the shorebirds and very similar in appearance. Difficult to identify."
// The full stop and the words after it are part of the entry, not a remark, because everything
// after the equals sign is handed to findEntry. Shorten or reword the sentence and each row using
// the macro may fail with "is not an entry of". Rows as unlike as Wilson's Snipe, the Willet and
// the Wandering Tattler depend on it.
#define LONG_LEGS "Shorebird Characteristics=Birds with longer legs and straight long bills. Body length greater than body height."
#define STOCKY "Shorebird Characteristics=Stocky and short-necked. Shorter legs, body length similar to body height. Bills short or curved."

// One to four marks each, in a region and season where the bird really is. Within each group:
// adults, then females, immatures and winter plumages, then migrants on passage, then birds of
// the far north, the south-west and the coasts, then more migrants.
const Sighting sightings[] = {
    // Birds of prey
    {Prey, "Hawk, Red-tailed", "Ohio", "winter", "Upper Parts=Brown; Tail=Rusty", 12},
    {Prey, "Hawk, Red-shouldered", "Florida", "winter", "Special=Rusty Shoulders; Tail=Banded; Under Parts=Rusty", 12},
    {Prey, "Hawk, Cooper's", "Pennsylvania", "winter", "Upper Parts=Brown; Under Parts=Light; Tail=Banded; Size=Medium (15-30 in)", 12},
    {Prey, "Hawk, Cooper's", "Virginia", "winter", "Upper Parts=Grey; Under Parts=Rusty; Tail=Banded", 12},
    {Prey, "Hawk, Sharp-shinned", "New Jersey", "migrating", "Size=Small ( < 14 in); Upper Parts=Grey; Under Parts=Rusty", 12},
    {Prey, "Kestrel, American", "Kansas", "winter", "Size=Small ( < 14 in); Upper Parts=Rusty; Head=Black Face Stripes", 12},
    {Prey, "Harrier, Northern", "Minnesota", "summer", "Special=White Rump; Upper Parts=Brown", 12},
    {Prey, "Harrier, Northern", "Texas", "winter", "Special=White Rump; Upper Parts=Grey", 12},
    {Prey, "Eagle, Bald", "Iowa", "winter", "Head=Whitish; Tail=White; Size=Large ( > 30 in)", 12},
    {Prey, "Eagle, Bald", "Alaska", "summer", "Size=Large ( > 30 in); Upper Parts=Brown; Under Parts=Brown", 12},
    {Prey, "Eagle, Golden", "Wyoming", "winter", "Size=Large ( > 30 in); Upper Parts=Dark; Under Parts=Dark", 12},
    {Prey, "Osprey", "Florida", "winter", "Under Parts=Light; Head=Eye Stripe; Special=Dives in Water", 12},
    {Prey, "Vulture, Turkey", "Georgia", "summer", "Head=Red; Upper Parts=Dark; Family=Vultures", 12},
    {Prey, "Vulture, Black", "North Carolina", "winter", "Upper Parts=Dark; Family=Vultures", 12},
    {Prey, "Falcon, Peregrine", "California", "winter", "Upper Parts=Grey; Head=Black Face Stripes; Family=Falcons, Caracaras", 12},
    {Prey, "Merlin", "Washington", "winter", "Size=Small ( < 14 in); Tail=Banded; Family=Falcons, Caracaras", 12},
    {Prey, "Hawk, Rough-legged", "Minnesota", "winter", "Special=Black Wing Patch; Under Parts=Light", 12},
    {Prey, "Hawk, Swainson's", "Nebraska", "summer", "Under Parts=Breast Band; Upper Parts=Brown", 12},
    {Prey, "Kite, Mississippi", "Kansas", "summer", "Upper Parts=Grey; Head=Whitish; Tail=Dark", 12},
    {Prey, "Kite, Swallow-tailed", "Florida", "summer", "Tail=Forked; Under Parts=Light; Head=Whitish", 12},
    {Prey, "Kite, White-tailed", "California", "winter", "Tail=White; Upper Parts=Grey; Special=Black Wing Patch", 12},
    {Prey, "Caracara, Crested", "Texas", "winter", "Head=Black Crown; Family=Falcons, Caracaras", 12},
    {Prey, "Hawk, Harris's", "Arizona", "winter", "Special=Rusty Shoulders; Upper Parts=Dark", 12},
    {Prey, "Hawk, Broad-winged", "Wisconsin", "summer", "Tail=Banded; Under Parts=Rusty; Size=Medium (15-30 in)", 12},
    {Prey, "Goshawk, Northern", "Alberta", "winter", "Head=White Eyebrow; Upper Parts=Grey", 12},
    {Prey, "Hawk, Ferruginous", "Montana", "summer", "Upper Parts=Rusty; Under Parts=Light", 12},
    {Prey, "Hawk, Red-tailed", "Kansas", "winter", "Upper Parts=Brown; Tail=Banded; Under Parts=Light", 12},
    {Prey, "Kestrel, American", "Texas", "winter", "Size=Small ( < 14 in); Upper Parts=Rusty; Tail=Banded", 12},
    {Prey, "Eagle, Bald", "Wisconsin", "winter", "Size=Large ( > 30 in); Upper Parts=Brown; Tail=White", 12},
    {Prey, "Eagle, Golden", "Montana", "winter", "Size=Large ( > 30 in); Tail=Banded; Upper Parts=Brown", 12},
    {Prey, "Hawk, Red-shouldered", "California", "winter", "Under Parts=Rusty; Tail=Banded; Upper Parts=Brown", 12},
    {Prey, "Hawk, Rough-legged", "North Dakota", "winter", "Under Parts=Breast Band; Tail=White", 12},
    {Prey, "Vulture, Turkey", "California", "summer", "Upper Parts=Dark; Under Parts=Dark; Size=Medium (15-30 in)", 12},
    {Prey, "Merlin", "Minnesota", "migrating", "Upper Parts=Brown; Under Parts=Light; Size=Small ( < 14 in)", 12},
    {Prey, "Falcon, Prairie", "Colorado", "winter", "Upper Parts=Brown; Under Parts=Light; Head=Black Face Stripes", 12},
    {Prey, "Kite, Snail", "Florida", "summer", "Upper Parts=Dark; Tail=White; Special=White Rump", 12},
    {Prey, "Hawk, Broad-winged", "Pennsylvania", "migrating", "Tail=Banded; Size=Medium (15-30 in); Family=Hawks, Eagles", 12},
    {Prey, "Hawk, Sharp-shinned", "New Jersey", "migrating", "Size=Small ( < 14 in); Tail=Banded; Family=Hawks, Eagles", 12},
    {Prey, "Hawk, Red-tailed", "Minnesota", "migrating", "Tail=Rusty; Under Parts=Light", 12},
    {Prey, "Kestrel, American", "New Jersey", "migrating", "Size=Small ( < 14 in); Upper Parts=Rusty", 12},
    {Prey, "Falcon, Peregrine", "New Jersey", "migrating", "Upper Parts=Brown; Head=Black Face Stripes; Family=Falcons, Caracaras", 12},
    {Prey, "Osprey", "Pennsylvania", "migrating", "Under Parts=Light; Special=Dives in Water", 12},
    {Prey, "Eagle, Golden", "Pennsylvania", "migrating", "Size=Large ( > 30 in); Upper Parts=Dark", 12},
    {Prey, "Hawk, Swainson's", "Texas", "migrating", "Under Parts=Breast Band; Family=Hawks, Eagles", 12},
    {Prey, "Harrier, Northern", "New York", "migrating", "Special=White Rump", 12},
    {Prey, "Kite, Mississippi", "Texas", "migrating", "Upper Parts=Grey; Tail=Dark", 12},
    {Prey, "Eagle, Bald", "British Columbia", "winter", "Head=Whitish; Tail=White", 12},
    {Prey, "Hawk, Red-tailed", "Alaska", "summer", "Tail=Rusty; Upper Parts=Brown", 12},
    {Prey, "Hawk, Rough-legged", "Alaska", "summer", "Special=Black Wing Patch", 12},
    {Prey, "Gyrfalcon", "Alaska", "winter", "Upper Parts=White; Family=Falcons, Caracaras", 12},
    {Prey, "Falcon, Peregrine", "Newfoundland", "summer", "Upper Parts=Grey; Head=Black Face Stripes", 12},
    {Prey, "Osprey", "Quebec", "summer", "Special=Dives in Water", 12},
    {Prey, "Harrier, Northern", "Saskatchewan", "summer", "Special=White Rump", 12},
    {Prey, "Hawk, Red-shouldered", "Ohio", "summer", "Special=Rusty Shoulders", 12},
    {Prey, "Hawk, Zone-tailed", "Arizona", "summer", "Upper Parts=Dark; Tail=Banded; Under Parts=Dark", 12},
    {Prey, "Hawk, Gray", "Arizona", "summer", "Upper Parts=Grey; Tail=Banded; Under Parts=Light", 12},
    {Prey, "Hawk, White-tailed", "Texas", "winter", "Tail=White; Special=Rusty Shoulders", 12},
    {Prey, "Vulture, Turkey", "Pennsylvania", "migrating", "Head=Red; Family=Vultures", 12},
    {Prey, "Kestrel, American", "Minnesota", "migrating", "Size=Small ( < 14 in); Upper Parts=Rusty", 12},
    {Prey, "Hawk, Common Black", "Arizona", "summer", "Upper Parts=Dark; Tail=Banded", 12},
    {Prey, "Kite, Hook-billed", "Texas", "winter", "Tail=Banded; Upper Parts=Grey", 12},
    {Prey, "Falcon, Aplomado", "Texas", "summer", "Under Parts=Breast Band; Head=Black Face Stripes", 12},
    {Prey, "Condor, California", "Arizona", "summer", "Size=Large ( > 30 in); Head=Red", 12},
    {Prey, "Eagle, Bald", "Florida", "winter", "Head=Whitish; Tail=White", 12},
    {Prey, "Hawk, Short-tailed", "Florida", "winter", "Under Parts=Light; Upper Parts=Dark", 12},
    // Duck-like birds
    {Duck, "Mallard", "Ontario", "summer", "Body Color=Brownish; Other Marks=Blue Wing Patch; Head Color=Brown", 12},
    {Duck, "Mallard", "Ohio", "winter", "Head Color=Green; Other Marks=White Collar; Bill Color=Yellow", 12},
    {Duck, "Grebe, Pied-billed", "Texas", "winter", "Bill Color=White with Dark Band; Family=Grebes", 12},
    {Duck, "Grebe, Horned", "Virginia", "winter", "Head marks=Black Crown; Family=Grebes; Body Color=Dark Back, Whitish Sides", 12},
    {Duck, "Loon, Common", "Florida", "winter", "Family=Loons; Body Color=Dark Back, Whitish Sides", 12},
    {Duck, "Loon, Common", "Minnesota", "summer", "Body Color=Checkered Back; Head Color=Black", 12},
    {Duck, "Coot, American", "California", "winter", "Family=Coots, Gallinules; Body Color=Dark; Head Color=Black", 12},
    {Duck, "Gallinule, Common", "Florida", "winter", "Bill Color=Red with Yellow Tip", 12},
    {Duck, "Duck, Wood", "South Carolina", "summer", "Head marks=White Eye Patch; Other Marks=Head Plumes, Crest", 12},
    {Duck, "Duck, Wood", "Missouri", "summer", "Head Color=Green; Bill Color=Red; Other Marks=Head Plumes, Crest", 12},
    {Duck, "Bufflehead", "Maryland", "winter", "Head marks=Large White Patch; Body Color=Dark Back, Whitish Sides", 12},
    {Duck, "Bufflehead", "Washington", "winter", "Head marks=White Spot Below Eye; Body Color=Brownish", 12},
    {Duck, "Goldeneye, Common", "Massachusetts", "winter", "Head marks=White Spot Below Eye; Head Color=Green; Body Color=Dark Back, Whitish Sides", 12},
    {Duck, "Merganser, Hooded", "Tennessee", "winter", "Other Marks=Head Plumes, Crest; Head marks=Large White Patch; Body Color=Dark Back, Rusty sides", 12},
    {Duck, "Merganser, Hooded", "Ohio", "winter", "Head Color=Brown; Other Marks=Head Plumes, Crest; Body Color=Brownish", 12},
    {Duck, "Duck, Ruddy", "Utah", "summer", "Body Color=Rusty Body; Bill Color=Blue; Head marks=White Face", 12},
    {Duck, "Duck, Ruddy", "Texas", "winter", "Duck Types=Stiff-Tailed Ducks; Body Color=Brownish", 12},
    {Duck, "Pintail, Northern", "California", "winter", "Other Marks=Long Pointed Tail; Head Color=Brown", 12},
    {Duck, "Canvasback", "Maryland", "winter", "Head Color=Rusty; Body Color=Dark Breast, Whitish Sides", 12},
    {Duck, "Redhead", "Michigan", "winter", "Head Color=Rusty; Body Color=Dark Breast, Gray Sides", 12},
    {Duck, "Duck, Ring-necked", "Ohio", "migrating", "Bill Color=White Center Band; Body Color=Dark Back, Gray Sides", 12},
    {Duck, "Scaup, Lesser", "Illinois", "migrating", "Head Color=Purple; Body Color=Dark Breast, Whitish Sides; Bill Color=Blue", 12},
    {Duck, "Scoter, Surf", "New Jersey", "winter", "Head marks=Multiple White Patches; Body Color=Dark; Duck Types=Sea Ducks & Mergansers", 12},
    {Duck, "Duck, Long-tailed", "New York", "winter", "Other Marks=Long Pointed Tail; Duck Types=Sea Ducks & Mergansers", 12},
    {Duck, "Duck, Harlequin", "Washington", "winter", "Head marks=Multiple White Patches; Body Color=Dark Back, Rusty sides", 12},
    {Duck, "Merganser, Common", "Minnesota", "summer", "Head Color=Rusty; Bill Color=Red; Duck Types=Sea Ducks & Mergansers", 12},
    {Duck, "Teal, Blue-winged", "Kansas", "migrating", "Head marks=White Crescent Below Eye; Head Color=Gray", 12},
    {Duck, "Teal, Green-winged", "Oklahoma", "winter", "Head Color=Rusty; Other Marks=Green Wing Patch", 12},
    {Duck, "Shoveler, Northern", "Arizona", "winter", "Bill Color=Spoon-Shaped; Body Color=Brownish", 12},
    {Duck, "Wigeon, American", "Oregon", "winter", "Head marks=White Crown Patch; Bill Color=Blue", 12},
    {Duck, "Merganser, Red-breasted", "Maine", "winter", "Head Color=Green; Other Marks=Head Plumes, Crest; Bill Color=Red", 12},
    {Duck, "Grebe, Eared", "North Dakota", "summer", "Other Marks=Ear Tufts; Family=Grebes; Head Color=Black", 12},
    {Duck, "Eider, Common", "Maine", "winter", "Body Color=White Back, Dark Sides", 12},
    {Duck, "Whistling-Duck, Black-bellied", "Texas", "summer", "Bill Color=Red; Body Color=Tawny Breast, Black Belly", 12},
    {Duck, "Grebe, Western", "California", "winter", "Family=Grebes; Bill Color=Yellow; Head marks=Black Crown", 12},
    {Duck, "Grebe, Pied-billed", "Minnesota", "summer", "Head marks=Black Throat; Family=Grebes", 12},
    {Duck, "Scaup, Lesser", "Louisiana", "winter", "Body Color=Brownish; Head marks=White Face", 12},
    {Duck, "Goldeneye, Common", "Minnesota", "winter", "Head Color=Brown; Other Marks=White Collar; Duck Types=Sea Ducks & Mergansers", 12},
    {Duck, "Eider, Common", "Maine", "winter", "Body Color=Brownish; Duck Types=Sea Ducks & Mergansers", 12},
    {Duck, "Scoter, Surf", "California", "winter", "Body Color=Dark; Head Color=Brown; Head marks=Multiple White Patches", 12},
    {Duck, "Duck, Harlequin", "Maine", "winter", "Body Color=Dark; Head marks=White Spot Below Eye; Duck Types=Sea Ducks & Mergansers", 12},
    {Duck, "Canvasback", "California", "winter", "Body Color=Brownish; Head Color=Brown; Duck Types=Freshwater Divers", 12},
    {Duck, "Duck, Ring-necked", "Georgia", "winter", "Body Color=Brownish; Bill Color=White Center Band", 12},
    {Duck, "Loon, Red-throated", "New Jersey", "winter", "Family=Loons; Body Color=Dark Back, Whitish Sides", 12},
    {Duck, "Loon, Pacific", "Washington", "winter", "Family=Loons; Head Color=Gray", 12},
    {Duck, "Pintail, Northern", "Texas", "winter", "Body Color=Brownish; Other Marks=Long Pointed Tail", 12},
    {Duck, "Teal, Green-winged", "Ohio", "migrating", "Body Color=Brownish; Other Marks=Green Wing Patch", 12},
    {Duck, "Gadwall", "Illinois", "winter", "Body Color=Gray with Black Rump; Other Marks=White Wing Patch", 12},
    {Duck, "Duck, Long-tailed", "Michigan", "winter", "Head Color=White; Other Marks=Long Pointed Tail", 12},
    {Duck, "Grebe, Horned", "North Dakota", "summer", "Family=Grebes; Head Color=Black; Other Marks=Ear Tufts", 12},
    {Duck, "Grebe, Red-necked", "Massachusetts", "winter", "Family=Grebes; Bill Color=Yellow", 12},
    {Duck, "Grebe, Least", "Texas", "winter", "Family=Grebes; Head Color=Gray", 12},
    {Duck, "Duck, Mottled", "Florida", "summer", "Body Color=Brownish; Bill Color=Yellow; Other Marks=Blue Wing Patch", 12},
    {Duck, "Duck, American Black", "New Jersey", "winter", "Body Color=Dark; Bill Color=Yellow", 12},
    {Duck, "Merganser, Red-breasted", "Florida", "winter", "Head Color=Rusty; Bill Color=Red; Other Marks=Head Plumes, Crest", 12},
    {Duck, "Bufflehead", "Ohio", "migrating", "Head marks=Large White Patch; Body Color=Dark Back, Whitish Sides", 12},
    {Duck, "Duck, Ruddy", "Ohio", "migrating", "Duck Types=Stiff-Tailed Ducks", 12},
    {Duck, "Scaup, Lesser", "Ohio", "migrating", "Body Color=Dark Breast, Whitish Sides; Bill Color=Blue", 12},
    {Duck, "Loon, Common", "Ohio", "migrating", "Family=Loons", 12},
    {Duck, "Grebe, Horned", "Ohio", "migrating", "Family=Grebes; Head marks=Black Crown", 12},
    {Duck, "Merganser, Red-breasted", "Michigan", "migrating", "Head Color=Green; Other Marks=Head Plumes, Crest", 12},
    {Duck, "Teal, Blue-winged", "Texas", "migrating", "Head marks=White Crescent Below Eye", 12},
    {Duck, "Pintail, Northern", "Nebraska", "migrating", "Other Marks=Long Pointed Tail; Head Color=Brown", 12},
    {Duck, "Wigeon, American", "Iowa", "migrating", "Head marks=White Crown Patch", 12},
    {Duck, "Canvasback", "Wisconsin", "migrating", "Head Color=Rusty; Body Color=Dark Breast, Whitish Sides", 12},
    {Duck, "Scoter, White-winged", "Ohio", "migrating", "Body Color=Dark; Other Marks=White Wing Patch; Duck Types=Sea Ducks & Mergansers", 12},
    {Duck, "Scoter, Black", "New York", "migrating", "Body Color=Dark; Bill Color=Orange Knob at Base", 12},
    {Duck, "Grebe, Red-necked", "Minnesota", "summer", "Family=Grebes; Head Color=Black; Head marks=White Throat", 12},
    {Duck, "Gadwall", "Colorado", "summer", "Other Marks=White Wing Patch; Body Color=Brownish", 12},
    {Duck, "Teal, Cinnamon", "Utah", "summer", "Body Color=Rusty Body; Other Marks=Blue Wing Patch", 12},
    {Duck, "Goldeneye, Barrow's", "Montana", "summer", "Head marks=White Crescent Below Eye; Head Color=Purple", 12},
    {Duck, "Duck, Wood", "Ohio", "summer,migrating", "Other Marks=Head Plumes, Crest; Head Color=Green", 12},
    {Duck, "Eider, King", "Alaska", "summer", "Bill Color=Orange Knob at Base", 12},
    {Duck, "Duck, Harlequin", "Alberta", "summer", "Head marks=Multiple White Patches; Body Color=Dark Back, Rusty sides", 12},
    {Duck, "Goldeneye, Barrow's", "British Columbia", "winter", "Head marks=White Crescent Below Eye", 12},
    {Duck, "Loon, Pacific", "Alaska", "summer", "Body Color=Checkered Back; Head Color=Gray", 12},
    {Duck, "Loon, Red-throated", "Alaska", "summer", "Head marks=Rusty Throat", 12},
    {Duck, "Grebe, Clark's", "Oregon", "summer", "Family=Grebes; Head marks=White Face; Bill Color=Yellow", 12},
    {Duck, "Duck, Mottled", "Louisiana", "winter", "Body Color=Brownish; Bill Color=Yellow", 12},
    {Duck, "Whistling-Duck, Fulvous", "Texas", "summer", "Duck Types=Whistling-Ducks; Body Color=Tawny Under Parts", 12},
    {Duck, "Eider, Common", "Newfoundland", "summer", "Body Color=Brownish; Duck Types=Sea Ducks & Mergansers", 12},
    {Duck, "Merganser, Common", "Colorado", "winter", "Bill Color=Red; Body Color=Dark Back, Whitish Sides", 12},
    {Duck, "Scaup, Greater", "New York", "winter", "Head Color=Green; Body Color=Dark Breast, Whitish Sides", 12},
    {Duck, "Duck, American Black", "Quebec", "summer", "Body Color=Dark; Bill Color=Yellow", 12},
    {Duck, "Loon, Red-throated", "New Jersey", "migrating", "Family=Loons; Head marks=White Face", 12},
    {Duck, "Loon, Pacific", "California", "migrating", "Family=Loons; Body Color=Checkered Back", 12},
    {Duck, "Loon, Common", "Florida", "migrating", "Family=Loons; Head marks=White Throat", 12},
    {Duck, "Scoter, Surf", "Washington", "migrating", "Head marks=Multiple White Patches; Body Color=Dark", 12},
    {Duck, "Scoter, White-winged", "New York", "migrating", "Other Marks=White Wing Patch; Body Color=Dark", 12},
    {Duck, "Goldeneye, Common", "Ohio", "migrating", "Head marks=White Spot Below Eye; Head Color=Green", 12},
    {Duck, "Teal, Blue-winged", "Florida", "migrating", "Other Marks=Blue Wing Patch; Head marks=White Crescent Below Eye", 12},
    {Duck, "Duck, Ring-necked", "Tennessee", "migrating", "Bill Color=White Center Band; Head Color=Purple", 12},
    {Duck, "Duck, Long-tailed", "New York", "migrating", "Other Marks=Long Pointed Tail", 12},
    {Duck, "Grebe, Horned", "Virginia", "migrating", "Family=Grebes; Head marks=Black Crown", 12},
    {Duck, "Merganser, Common", "Iowa", "migrating", "Bill Color=Red; Head Color=Green", 12},
    {Duck, "Duck, Ruddy", "Kentucky", "migrating", "Duck Types=Stiff-Tailed Ducks", 12},
    {Duck, "Grebe, Pied-billed", "Michigan", "migrating", "Family=Grebes; Bill Color=White with Dark Band", 12},
    // Geese and swans
    {Goose, "Goose, Canada", "Ontario", "summer", "Head Marks=White Chin Patch; Bill Color=Black", 12},
    {Goose, "Goose, Snow", "Arkansas", "winter", "Body=White with Black Wing Tips", 12},
    {Goose, "Goose, Snow", "Missouri", "winter", "Body=Dark with a White Head", 12},
    {Goose, "Brant", "New Jersey", "winter", "Head Marks=White Neck Marks", 12},
    {Goose, "Swan, Tundra", "North Carolina", "winter", "Body=White; Bill Color=Black, Yellow Spot Near Base", 12},
    {Goose, "Swan, Trumpeter", "Montana", "summer", "Body=White; Bill Color=Black; Family=Swans", 12},
    {Goose, "Swan, Mute", "Michigan", "summer", "Family=Swans; Bill Color=Orange with Black Patch", 12},
    {Goose, "Goose, Greater White-fronted", "Louisiana", "winter", "Head Marks=White Face; Body=Under Parts Black Barred", 12},
    {Goose, "Goose, Ross's", "California", "winter", "Body=White with Black Wing Tips; Family=Geese", 12},
    {Goose, "Goose, Cackling", "Iowa", "migrating", "Head Marks=White Chin Patch", 12},
    {Goose, "Goose, Emperor", "Alaska", "summer", "Head Marks=White Head, Black Neck/Chin", 12},
    {Goose, "Goose, Snow", "Texas", "winter", "Body=White; Family=Geese", 12},
    {Goose, "Swan, Trumpeter", "Washington", "winter", "Family=Swans; Body=White", 12},
    {Goose, "Goose, Canada", "Georgia", "summer", "Head Marks=White Chin Patch", 12},
    {Goose, "Goose, Greater White-fronted", "California", "winter", "Body=Orange feet; Family=Geese", 12},
    {Goose, "Goose, Snow", "Pennsylvania", "migrating", "Body=White with Black Wing Tips", 12},
    {Goose, "Swan, Tundra", "Pennsylvania", "migrating", "Family=Swans; Body=White", 12},
    {Goose, "Goose, Canada", "Nebraska", "migrating", "Head Marks=White Chin Patch; Bill Color=Black", 12},
    {Goose, "Goose, Greater White-fronted", "Kansas", "migrating", "Head Marks=White Face", 12},
    {Goose, "Goose, Ross's", "Nebraska", "migrating", "Body=White with Black Wing Tips", 12},
    {Goose, "Brant", "Washington", "winter", "Head Marks=White Neck Marks; Family=Geese", 12},
    {Goose, "Goose, Canada", "North West Territory", "summer", "Head Marks=White Chin Patch", 12},
    {Goose, "Goose, Snow", "Quebec", "migrating", "Body=White with Black Wing Tips", 12},
    {Goose, "Swan, Trumpeter", "Alaska", "summer", "Family=Swans; Bill Color=Black", 12},
    {Goose, "Brant", "Alaska", "summer", "Head Marks=White Neck Marks", 12},
    {Goose, "Swan, Whooper", "Alaska", "winter", "Bill Color=Black, Large Yellow Patch", 12},
    {Goose, "Goose, Snow", "New Mexico", "winter", "Body=White with Black Wing Tips", 12},
    {Goose, "Swan, Tundra", "Washington", "winter", "Family=Swans; Bill Color=Black, Yellow Spot Near Base", 12},
    // Ground birds
    {Ground, "Grouse, Ruffed", "Pennsylvania", "summer", "Special=Loud Drumming Sound", 12},
    {Ground, "Turkey, Wild", "Alabama", "summer", "Body=Brown Mottled; Tail=Chestnut Tail band", 12},
    {Ground, "Pheasant, Ring-necked", "South Dakota", "winter", "Head=White Neck Collar; Tail=Long and Pointed", 12},
    {Ground, "Pheasant, Ring-necked", "Iowa", "winter", "Body=Brown Mottled; Tail=Long and Pointed", 12},
    {Ground, "Bobwhite, Northern", "Georgia", "summer", "Head=White Throat; Family=Quail", 12},
    {Ground, "Quail, California", "California", "summer", "Special=Head Plumes; Breast=Scaled Look", 12},
    {Ground, "Quail, Gambel's", "Arizona", "winter", "Special=Head Plumes; Head=Black Throat", 12},
    {Ground, "Quail, Scaled", "New Mexico", "winter", "Breast=Scaled Look; Head=Bushy crest", 12},
    {Ground, "Sage-Grouse, Greater", "Wyoming", "summer", "Special=Gold Neck Sac; Belly=Black", 12},
    {Ground, "Grouse, Sharp-tailed", "North Dakota", "winter", "Tail=Pointed, White Edges", 12},
    {Ground, "Ptarmigan, Willow", "Alaska", "winter", "Body=White; Tail=Black", 12},
    {Ground, "Ptarmigan, White-tailed", "Colorado", "winter", "Body=White", 12},
    {Ground, "Ptarmigan, Willow", "Alaska", "summer", "Body=Brown with White Wings", 12},
    {Ground, "Nighthawk, Common", "Nebraska", "summer", "Family=NightJars; Special=White Wing Patch", 12},
    {Ground, "Whip-poor-will, Eastern", "Virginia", "summer", "Body=Brown Mottled; Family=NightJars", 12},
    {Ground, "Roadrunner, Greater", "Texas", "winter", "Family=Others; Head=Bushy crest", 12},
    {Ground, "Grouse, Spruce", "Quebec", "winter", "Breast=Black; Head=Black Throat", 12},
    {Ground, "Chukar", "Nevada", "winter", "Flanks=Black Barred; Special=Red Bill & Legs", 12},
    {Ground, "Partridge, Gray", "Saskatchewan", "winter", "Head=Rusty face; Flanks=Rusty Barred", 12},
    {Ground, "Prairie-Chicken, Greater", "Kansas", "summer", "Breast=Barred; Special=Gold Neck Sac", 12},
    {Ground, "Quail, Mountain", "Oregon", "summer", "Special=Head Plumes; Head=Rusty Throat", 12},
    {Ground, "Grouse, Ruffed", "Minnesota", "winter", "Tail=Black Outer Band; Body=Brown Mottled", 12},
    {Ground, "Turkey, Wild", "Michigan", "winter", "Family=Others; Tail=Chestnut Tail band", 12},
    {Ground, "Quail, Gambel's", "Arizona", "summer", "Belly=Black; Special=Head Plumes", 12},
    {Ground, "Bobwhite, Northern", "Texas", "winter", "Head=Buff Throat; Family=Quail", 12},
    {Ground, "Chuck-will's-widow", "Florida", "summer", "Family=NightJars; Body=Brown Mottled", 12},
    {Ground, "Poorwill, Common", "Arizona", "summer", "Family=NightJars", 12},
    {Ground, "Ptarmigan, Rock", "Alaska", "winter", "Body=White; Tail=Black", 12},
    {Ground, "Grouse, Dusky", "Colorado", "summer", "Tail=Gray Outer Band", 12},
    {Ground, "Pheasant, Ring-necked", "Idaho", "summer", "Head=White Neck Collar", 12},
    {Ground, "Nighthawk, Common", "Ohio", "migrating", "Family=NightJars", 12},
    {Ground, "Grouse, Ruffed", "Alaska", "winter", "Body=Brown Mottled; Tail=Black Outer Band", 12},
    {Ground, "Grouse, Spruce", "Ontario", "summer", "Breast=Black; Tail=Chestnut Tail band", 12},
    {Ground, "Ptarmigan, Rock", "North West Territory", "summer", "Body=Brown with White Wings", 12},
    {Ground, "Grouse, Sooty", "Washington", "summer", "Special=Gold Neck Sac", 12},
    {Ground, "Quail, Montezuma", "Arizona", "summer", "Flanks=Gray Spotted", 12},
    {Ground, "Pauraque, Common", "Texas", "winter", "Family=NightJars", 12},
    {Ground, "Chachalaca, Plain", "Texas", "winter", "Head=Bushy crest; Tail=Green, White-tipped", 12},
    {Ground, "Nighthawk, Common", "Colorado", "migrating", "Family=NightJars; Special=White Wing Patch", 12},
    {Ground, "Snowcock, Himalayan", "Nevada", "summer", "Special=White Wing Patch", 12},
    {Ground, "Grouse, Sharp-tailed", "Alberta", "summer", "Tail=Pointed, White Edges", 12},
    {Ground, "Prairie-Chicken, Lesser", "Kansas", "summer", "Special=Red Neck Sac", 12},
    {Ground, "Sage-Grouse, Gunnison", "Colorado", "summer", "Special=Gold Neck Sac", 12},
    {Ground, "Bobwhite, Northern", "Missouri", "winter", "Head=White Throat; Family=Quail", 12},
    {Ground, "Turkey, Wild", "California", "winter", "Family=Others; Body=Brown Mottled", 12},
    // Gull-like birds
    {Gull, "Gull, Great Black-backed", "Massachusetts", "winter", "Body Colour=White with Dark Mantle; Foot Colour=Pink/Flesh", 12},
    {Gull, "Gull, Western", "California", "winter", "Body Colour=White with Dark Mantle; Foot Colour=Pink/Flesh", 12},
    {Gull, "Gull, Ring-billed", "Illinois", "winter", "Bill Colour=Yellow with Black Ring; Foot Colour=Yellowish", 12},
    {Gull, "Gull, Herring", "New York", "winter", "Body Colour=White with Gray Mantle; Foot Colour=Pink/Flesh; Bill Colour=Yellow with Red Spot", 12},
    {Gull, "Gull, Laughing", "Florida", "summer", "Head=Black; Size=Medium (15-30 in)", 12},
    {Gull, "Gull, Bonaparte's", "Ohio", "migrating", "Size=Small ( < 14 in); Foot Colour=Reddish; Family=Gulls", 12},
    {Gull, "Gull, Franklin's", "Kansas", "migrating", "Head=Black; Family=Gulls", 12},
    {Gull, "Tern, Caspian", "Michigan", "summer", "Bill Colour=Orange-red; Head=Black Cap", 12},
    {Gull, "Tern, Royal", "North Carolina", "summer", "Bill Colour=Orange-red; Head=Black Cap; Tail=Forked", 12},
    {Gull, "Tern, Forster's", "Texas", "winter", "Bill Colour=Dark; Family=Terns", 12},
    {Gull, "Tern, Common", "Maine", "summer", "Bill Colour=Red with Black Tip; Head=Black Cap; Tail=Forked", 12},
    {Gull, "Skimmer, Black", "Florida", "winter", "Bill Colour=Red with Black Tip; Family=Others", 12},
    {Gull, "Pelican, Brown", "Florida", "winter", "Family=Others; Size=Large ( > 30 in); Body Colour=Mainly Dark", 12},
    {Gull, "Pelican, American White", "Minnesota", "summer", "Body Colour=Mainly White; Size=Large ( > 30 in); Wing Colour=Black Wing Tips", 12},
    {Gull, "Gannet, Northern", "North Carolina", "winter", "Family=Gannets, Boobies; Wing Colour=Black Wing Tips", 12},
    {Gull, "Frigatebird, Magnificent", "Florida", "summer", "Head=Red Throat Pouch; Tail=Forked", 12},
    {Gull, "Shearwater, Sooty", "California", "summer", "Body Colour=Mainly Dark; Family=Shearwaters, Petrels", 12},
    {Gull, "Storm-Petrel, Wilson's", "Massachusetts", "summer", "Body Colour=Brown with White Rump", 12},
    {Gull, "Kittiwake, Black-legged", "Newfoundland", "winter", "Foot Colour=Dark; Wing Colour=Black Wing Tips; Family=Gulls", 12},
    {Gull, "Gull, Glaucous", "Alaska", "winter", "Wing Colour=White or white-tipped; Size=Large ( > 30 in); Family=Gulls", 12},
    {Gull, "Gull, Heermann's", "California", "winter", "Body Colour=Mainly Gray; Bill Colour=Red with Black Tip", 12},
    {Gull, "Gull, California", "Utah", "summer", "Foot Colour=Yellowish; Body Colour=White with Gray Mantle", 12},
    {Gull, "Tern, Black", "North Dakota", "summer", "Head=Black; Body Colour=Mainly Dark", 12},
    {Gull, "Tern, Least", "Texas", "summer", "Head=Black Cap; Bill Colour=Yellowish; Size=Small ( < 14 in)", 12},
    {Gull, "Fulmar, Northern", "Alaska", "summer", "Family=Shearwaters, Petrels; Body Colour=Mainly Gray", 12},
    {Gull, "Albatross, Laysan", "Alaska", "summer", "Family=Albatrosses; Body Colour=Dark Above, Light Below", 12},
    {Gull, "Gull, Herring", "Massachusetts", "winter", "Body Colour=Mainly Dark; Foot Colour=Pink/Flesh; Bill Colour=Dark", 12},
    {Gull, "Gull, Ring-billed", "Florida", "winter", "Body Colour=White with Gray Mantle; Foot Colour=Yellowish; Size=Medium (15-30 in)", 12},
    {Gull, "Gull, Bonaparte's", "New York", "winter", "Head=White; Foot Colour=Reddish; Size=Small ( < 14 in)", 12},
    {Gull, "Gull, Laughing", "Florida", "winter", "Body Colour=White with Dark Mantle; Foot Colour=Dark; Size=Medium (15-30 in)", 12},
    {Gull, "Gull, Lesser Black-backed", "Florida", "winter", "Body Colour=White with Dark Mantle; Foot Colour=Yellowish", 12},
    {Gull, "Gannet, Northern", "Virginia", "winter", "Body Colour=Mainly Dark; Family=Gannets, Boobies", 12},
    {Gull, "Tern, Forster's", "Florida", "winter", "Head=White; Tail=Forked; Bill Colour=Dark", 12},
    {Gull, "Tern, Sandwich", "Florida", "summer", "Bill Colour=Dark with Yellow Tip", 12},
    {Gull, "Jaeger, Parasitic", "North Carolina", "migrating", "Tail=Short Tail Streamer", 12},
    {Gull, "Gull, Glaucous-winged", "Washington", "winter", "Body Colour=Mainly Gray; Bill Colour=Dark; Foot Colour=Pink/Flesh", 12},
    {Gull, "Tern, Black", "Ohio", "migrating", "Body Colour=White with Gray Mantle; Head=Black Cap; Foot Colour=Dark", 12},
    {Gull, "Gull, Ring-billed", "Ohio", "winter", "Body Colour=White with Gray Mantle; Bill Colour=Pink/Flesh; Foot Colour=Pink/Flesh", 12},
    {Gull, "Pelican, American White", "Texas", "winter", "Body Colour=Mainly White; Bill Colour=Orange-red", 12},
    {Gull, "Gull, Franklin's", "Nebraska", "migrating", "Head=Black; Size=Medium (15-30 in)", 12},
    {Gull, "Gull, Bonaparte's", "Michigan", "migrating", "Size=Small ( < 14 in); Foot Colour=Reddish", 12},
    {Gull, "Tern, Common", "Ohio", "migrating", "Head=Black Cap; Bill Colour=Red with Black Tip", 12},
    {Gull, "Tern, Caspian", "Ohio", "migrating", "Bill Colour=Orange-red; Size=Medium (15-30 in)", 12},
    {Gull, "Pelican, American White", "Iowa", "migrating", "Body Colour=Mainly White; Size=Large ( > 30 in)", 12},
    {Gull, "Tern, Forster's", "Ohio", "migrating", "Head=Black Cap; Bill Colour=Orange-red", 12},
    {Gull, "Gull, Sabine's", "Oregon", "migrating", "Tail=Forked; Family=Gulls", 12},
    {Gull, "Jaeger, Pomarine", "North Carolina", "migrating", "Family=Others; Tail=Twisted Tail Streamer", 12},
    {Gull, "Shearwater, Great", "Massachusetts", "summer", "Head=Black Cap; Family=Shearwaters, Petrels", 12},
    {Gull, "Shearwater, Cory's", "North Carolina", "summer", "Bill Colour=Yellowish; Family=Shearwaters, Petrels", 12},
    {Gull, "Booby, Brown", "Florida", "summer", "Family=Gannets, Boobies; Body Colour=Dark Above, Light Below", 12},
    {Gull, "Gull, Iceland", "Newfoundland", "winter", "Wing Colour=White or white-tipped; Foot Colour=Pink/Flesh", 12},
    {Gull, "Gull, Short-billed", "Alaska", "summer", "Bill Colour=Yellowish; Foot Colour=Yellowish", 12},
    {Gull, "Gull, Black-headed", "Newfoundland", "winter", "Bill Colour=Orange-red; Foot Colour=Reddish", 12},
    {Gull, "Gull, Herring", "Newfoundland", "summer", "Body Colour=White with Gray Mantle; Bill Colour=Yellow with Red Spot", 12},
    {Gull, "Gull, Glaucous-winged", "Alaska", "summer", "Body Colour=White with Gray Mantle; Foot Colour=Pink/Flesh; Bill Colour=Yellow with Red Spot", 12},
    {Gull, "Kittiwake, Black-legged", "Alaska", "summer", "Foot Colour=Dark; Wing Colour=Black Wing Tips", 12},
    {Gull, "Tern, Arctic", "Alaska", "summer", "Bill Colour=Orange-red; Foot Colour=Reddish", 12},
    {Gull, "Gull, Ring-billed", "Ontario", "summer", "Bill Colour=Yellow with Black Ring", 12},
    {Gull, "Gull, Yellow-footed", "California", "summer", "Foot Colour=Yellowish; Body Colour=White with Dark Mantle", 12},
    {Gull, "Gull, Laughing", "Texas", "winter", "Head=Streaked head; Foot Colour=Dark; Body Colour=White with Dark Mantle", 12},
    {Gull, "Tern, Royal", "Florida", "winter", "Bill Colour=Orange-red; Head=White", 12},
    {Gull, "Tern, Elegant", "California", "summer", "Bill Colour=Orange-red; Family=Terns", 12},
    {Gull, "Gull, Western", "Washington", "winter", "Body Colour=White with Dark Mantle", 12},
    {Gull, "Storm-Petrel, Leach's", "Newfoundland", "summer", "Family=Storm-Petrels", 12},
    {Gull, "Gannet, Northern", "North Carolina", "migrating", "Family=Gannets, Boobies", 12},
    {Gull, "Gull, Bonaparte's", "Virginia", "migrating", "Size=Small ( < 14 in); Foot Colour=Reddish; Family=Gulls", 12},
    {Gull, "Tern, Gull-billed", "Texas", "summer", "Bill Colour=Dark; Head=Black Cap; Size=Medium (15-30 in)", 12},
    {Gull, "Noddy, Brown", "Florida", "summer", "Head=Pale Crown", 12},
    {Gull, "Tern, Sooty", "Florida", "summer", "Body Colour=Dark Above, Light Below; Head=Black Cap", 12},
    {Gull, "Petrel, Black-capped", "North Carolina", "summer", "Family=Shearwaters, Petrels; Head=Black Cap", 12},
    {Gull, "Booby, Masked", "Florida", "summer", "Head=Black Facial Skin", 12},
    {Gull, "Gull, Black-headed", "Massachusetts", "winter", "Bill Colour=Red with Black Tip; Foot Colour=Reddish", 12},
    {Gull, "Gull, Little", "New York", "migrating", "Size=Small ( < 14 in); Family=Gulls; Foot Colour=Reddish", 12},
    {Gull, "Gull, Iceland", "Ontario", "winter", "Wing Colour=White or white-tipped; Family=Gulls", 12},
    // Hummingbirds
    {Hummingbird, "Hummingbird, Ruby-throated", "Ohio", "summer", "Throat=Red or Orange; Upper parts=Greenish", 12},
    {Hummingbird, "Hummingbird, Rufous", "Oregon", "summer", "Upper parts=Rusty", 12},
    {Hummingbird, "Hummingbird, Anna's", "California", "winter", "Special=Solid red Head", 12},
    {Hummingbird, "Hummingbird, Black-chinned", "Arizona", "summer", "Throat=Black & Violet", 12},
    {Hummingbird, "Hummingbird, Broad-tailed", "Colorado", "summer", "Throat=Red or Orange; Upper parts=Greenish", 12},
    {Hummingbird, "Hummingbird, Ruby-throated", "Virginia", "summer", "Under Parts=Whitish; Upper parts=Greenish", 12},
    {Hummingbird, "Hummingbird, Costa's", "California", "winter", "Special=Purple Crown", 12},
    {Hummingbird, "Hummingbird, Buff-bellied", "Texas", "winter", "Under Parts=Buffy Belly", 12},
    {Hummingbird, "Hummingbird, Broad-billed", "Arizona", "summer", "Special=Blue Face or Breast", 12},
    {Hummingbird, "Hummingbird, Allen's", "California", "summer", "Upper parts=Green & Rusty", 12},
    {Hummingbird, "Hummingbird, Rivoli's", "Arizona", "summer", "Under Parts=Black Breast", 12},
    {Hummingbird, "Hummingbird, Lucifer", "Texas", "summer", "Special=Downcurved Bill", 12},
    {Hummingbird, "Hummingbird, Rufous", "Louisiana", "winter", "Upper parts=Green & Rusty; Under Parts=Rusty", 12},
    {Hummingbird, "Hummingbird, Black-chinned", "Texas", "summer", "Under Parts=Whitish; Upper parts=Greenish", 12},
    {Hummingbird, "Hummingbird, Anna's", "Washington", "winter", "Throat=Red or Orange", 12},
    {Hummingbird, "Hummingbird, Rufous", "Washington", "summer", "Upper parts=Green & Rusty; Under Parts=Rusty", 12},
    {Hummingbird, "Hummingbird, Calliope", "Montana", "summer", "Throat=Purple", 12},
    {Hummingbird, "Hummingbird, Broad-tailed", "Utah", "summer", "Upper parts=Greenish; Under Parts=Buffy Belly", 12},
    {Hummingbird, "Mountain-gem, Blue-throated", "Arizona", "summer", "Throat=Blue", 12},
    {Hummingbird, "Hummingbird, Ruby-throated", "Texas", "migrating", "Throat=Red or Orange", 12},
    {Hummingbird, "Hummingbird, Rufous", "Arizona", "migrating", "Upper parts=Rusty", 12},
    {Hummingbird, "Hummingbird, Calliope", "California", "migrating", "Throat=Purple; Upper parts=Greenish", 12},
    {Hummingbird, "Hummingbird, Rufous", "Alaska", "summer", "Upper parts=Rusty", 12},
    {Hummingbird, "Hummingbird, Ruby-throated", "Nova Scotia", "summer", "Throat=Red or Orange", 12},
    {Hummingbird, "Hummingbird, Anna's", "Arizona", "winter", "Special=Solid red Head", 12},
    {Hummingbird, "Hummingbird, Broad-billed", "Arizona", "summer", "Throat=Blue; Under Parts=Greenish", 12},
    {Hummingbird, "Hummingbird, Violet-crowned", "Arizona", "summer", "Special=Purple Crown; Under Parts=Whitish", 12},
    {Hummingbird, "Hummingbird, Ruby-throated", "Florida", "winter", "Throat=Red or Orange; Under Parts=Whitish", 12},
    {Hummingbird, "Hummingbird, Black-chinned", "Louisiana", "winter", "Throat=Black & Violet", 12},
    {Hummingbird, "Hummingbird, Calliope", "Idaho", "summer", "Throat=Purple", 12},
    {Hummingbird, "Hummingbird, Allen's", "California", "winter", "Upper parts=Green & Rusty; Under Parts=Rusty", 12},
    {Hummingbird, "Hummingbird, Anna's", "British Columbia", "winter", "Special=Solid red Head", 12},
    {Hummingbird, "Hummingbird, Broad-tailed", "New Mexico", "summer", "Throat=Red or Orange; Under Parts=Whitish", 12},
    {Hummingbird, "Hummingbird, Costa's", "Arizona", "summer", "Throat=Purple; Special=Purplish Head", 12},
    // Other birds
    {Other, "Pigeon, Rock", "Florida", "summer,migrating,winter", "Families=Pigeons, Doves", 12},
    {Other, "Dove, Mourning", "Arizona", "summer", "Families=Pigeons, Doves", 12},
    {Other, "Pigeon, Band-tailed", "Oregon", "summer", "Families=Pigeons, Doves", 12},
    {Other, "Swift, Chimney", "Ohio", "summer", "Families=Swifts", 12},
    {Other, "Swift, Vaux's", "California", "migrating", "Families=Swifts", 12},
    {Other, "Swallow, Tree", "Ohio", "summer", "Families=Swallows", 12},
    {Other, "Martin, Purple", "Texas", "summer", "Families=Swallows", 12},
    {Other, "Dove, White-winged", "Texas", "summer", "Families=Pigeons, Doves", 12},
    {Other, "Swallow, Barn", "Nebraska", "summer", "Families=Swallows", 12},
    {Other, "Swift, White-throated", "Arizona", "summer", "Families=Swifts", 12},
    {Other, "Swift, Chimney", "Texas", "migrating", "Families=Swifts", 12},
    {Other, "Swallow, Bank", "Ohio", "migrating", "Families=Swallows", 12},
    {Other, "Swallow, Tree", "Alaska", "summer", "Families=Swallows", 12},
    {Other, "Swift, Black", "British Columbia", "summer", "Families=Swifts", 12},
    {Other, "Dove, Inca", "Arizona", "winter", "Families=Pigeons, Doves", 12},
    {Other, "Pigeon, White-crowned", "Florida", "summer", "Families=Pigeons, Doves", 12},
    {Other, "Martin, Purple", "Ohio", "migrating", "Families=Swallows", 12},
    {Other, "Dove, Mourning", "North Dakota", "migrating", "Families=Pigeons, Doves", 12},
    // Owls
    {Owl, "Owl, Barn", "Texas", "winter", "Special=White Heart-shaped Face", 12},
    {Owl, "Owl, Great Horned", "Ohio", "winter", "Ear Tufts=Y; Yellow Eyes=Y; Size=Large", 12},
    {Owl, "Screech-Owl, Eastern", "Virginia", "winter", "Size=Small; Ear Tufts=Y; Colour=Rusty", 12},
    {Owl, "Screech-Owl, Eastern", "Ohio", "winter", "Size=Small; Ear Tufts=Y; Colour=Grey", 12},
    {Owl, "Owl, Barred", "Louisiana", "summer", "Ear Tufts=N; Yellow Eyes=N; Colour=Brown", 12},
    {Owl, "Owl, Snowy", "Minnesota", "winter", "Colour=White; Yellow Eyes=Y", 12},
    {Owl, "Owl, Great Gray", "Minnesota", "winter", "Special=Ringed facial Discs; Colour=Grey; Size=Large", 12},
    {Owl, "Owl, Long-eared", "Iowa", "winter", "Ear Tufts=Y; Special=Rusty Facial Disc", 12},
    {Owl, "Owl, Short-eared", "Illinois", "winter", "Special=Black patch on Underwing; Yellow Eyes=Y", 12},
    {Owl, "Owl, Burrowing", "Florida", "winter", "Size=Small; Colour=Brown; Ear Tufts=N", 12},
    {Owl, "Owl, Northern Saw-whet", "Pennsylvania", "winter", "Size=Small; Colour=Brown; Yellow Eyes=Y", 12},
    {Owl, "Pygmy-Owl, Northern", "Montana", "winter", "Special=Black Nape Spot", 12},
    {Owl, "Owl, Northern Hawk", "Alberta", "winter", "Special=Black framed Facial Disc; Yellow Eyes=Y", 12},
    {Owl, "Owl, Boreal", "Quebec", "winter", "Special=Black framed Facial Disc; Size=Small", 12},
    {Owl, "Owl, Elf", "Arizona", "summer", "Size=Small; Ear Tufts=N; Colour=Grey", 12},
    {Owl, "Owl, Flammulated", "Colorado", "summer", "Size=Small; Ear Tufts=Y; Yellow Eyes=N", 12},
    {Owl, "Owl, Great Horned", "California", "summer", "Ear Tufts=Y; Size=Large", 12},
    {Owl, "Owl, Barred", "Ohio", "winter", "Ear Tufts=N; Colour=Brown; Size=Large", 12},
    {Owl, "Owl, Spotted", "Arizona", "summer", "Ear Tufts=N; Yellow Eyes=N; Colour=Brown", 12},
    {Owl, "Screech-Owl, Western", "Oregon", "winter", "Ear Tufts=Y; Size=Small; Yellow Eyes=Y", 12},
    {Owl, "Owl, Barn", "California", "winter", "Colour=White; Ear Tufts=N; Yellow Eyes=N", 12},
    {Owl, "Owl, Northern Saw-whet", "Wisconsin", "migrating", "Size=Small; Yellow Eyes=Y", 12},
    {Owl, "Owl, Long-eared", "Minnesota", "migrating", "Ear Tufts=Y; Colour=Brown; Size=Medium", 12},
    {Owl, "Owl, Short-eared", "New York", "winter", "Yellow Eyes=Y; Colour=Brown; Ear Tufts=N", 12},
    {Owl, "Owl, Snowy", "Massachusetts", "winter", "Colour=White", 12},
    {Owl, "Owl, Great Gray", "Manitoba", "winter", "Special=White Chin Stripe", 12},
    {Owl, "Owl, Northern Hawk", "Alaska", "summer", "Yellow Eyes=Y; Special=Black framed Facial Disc", 12},
    {Owl, "Owl, Spotted", "California", "winter", "Special=Ringed facial Discs; Size=Medium", 12},
    {Owl, "Owl, Barred", "British Columbia", "winter", "Special=Ringed facial Discs", 12},
    {Owl, "Screech-Owl, Whiskered", "Arizona", "summer", "Ear Tufts=Y; Size=Small; Colour=Grey", 12},
    {Owl, "Owl, Barred", "Florida", "summer", "Special=Ringed facial Discs", 12},
    {Owl, "Owl, Great Horned", "Alaska", "winter", "Ear Tufts=Y; Yellow Eyes=Y", 12},
    {Owl, "Owl, Long-eared", "California", "winter", "Ear Tufts=Y; Special=Rusty Facial Disc", 12},
    {Owl, "Owl, Burrowing", "California", "winter", "Special=White Chin Stripe; Size=Small", 12},
    {Owl, "Owl, Snowy", "Alaska", "summer", "Colour=White", 12},
    {Owl, "Owl, Boreal", "Colorado", "summer", "Special=Black framed Facial Disc; Size=Small", 12},
    {Owl, "Screech-Owl, Western", "Arizona", "winter", "Ear Tufts=Y; Colour=Grey", 12},
    {Owl, "Owl, Short-eared", "Alaska", "summer", "Special=Black patch on Underwing", 12},
    // Perching water birds
    {Perching, "Cormorant, Double-crested", "Minnesota", "summer", "Head Features=Orangish Throat; Family=Cormorants", 12},
    {Perching, "Anhinga", "Florida", "winter", "Head Features=Long Thin Neck; Other Marks=Perches, Outstretched Wings", 12},
    {Perching, "Puffin, Atlantic", "Maine", "summer", "Bill Type=Triangular Orange & Yellow", 12},
    {Perching, "Guillemot, Black", "Newfoundland", "summer", "Other Marks=White Wing Patch; Body Colour=Mainly Dark", 12},
    {Perching, "Murre, Common", "Washington", "summer", "Body Colour=Dark Upper, White Lower; Bill Type=Long and Pointed", 12},
    {Perching, "Razorbill", "Massachusetts", "winter", "Bill Type=Thick, Dark with White Band", 12},
    {Perching, "Cormorant, Pelagic", "Alaska", "summer", "Head Features=Red face; Body Colour=Mainly Dark", 12},
    {Perching, "Cormorant, Brandt's", "California", "summer", "Head Features=Blue Throat", 12},
    {Perching, "Puffin, Tufted", "Alaska", "summer", "Other Marks=Head Plumes; Bill Type=Thick, Orange-Red", 12},
    {Perching, "Cormorant, Neotropic", "Texas", "winter", "Family=Cormorants; Head Features=White Throat", 12},
    {Perching, "Auklet, Rhinoceros", "Washington", "summer", "Bill Type=Thick Yellowish", 12},
    {Perching, "Dovekie", "Newfoundland", "winter", "Bill Type=Short and Stubby; Size=Small ( < 14 in.)", 12},
    {Perching, "Murrelet, Marbled", "British Columbia", "winter", "Size=Small ( < 14 in.); Body Colour=Dark Upper, White Lower", 12},
    {Perching, "Cormorant, Great", "New Jersey", "winter", "Head Features=White Throat; Family=Cormorants", 12},
    {Perching, "Guillemot, Pigeon", "Washington", "summer", "Other Marks=White Wing Patch", 12},
    {Perching, "Cormorant, Double-crested", "Florida", "winter", "Body Colour=Mainly Dark; Other Marks=Perches, Outstretched Wings", 12},
    {Perching, "Anhinga", "Georgia", "summer", "Bill Type=Long and Pointed; Family=Anhingas", 12},
    {Perching, "Puffin, Horned", "Alaska", "summer", "Bill Type=Triangular Orange & Yellow", 12},
    {Perching, "Murre, Thick-billed", "Alaska", "summer", "Body Colour=Dark Upper, White Lower; Bill Type=Long and Pointed; Size=Large ( > 14 in.)", 12},
    {Perching, "Cormorant, Double-crested", "Ohio", "summer", "Size=Large ( > 14 in.); Bill Type=Long and Hooked", 12},
    {Perching, "Cormorant, Double-crested", "Ohio", "migrating", "Family=Cormorants", 12},
    {Perching, "Murrelet, Ancient", "British Columbia", "summer", "Size=Small ( < 14 in.); Bill Type=Short and Stubby", 12},
    {Perching, "Puffin, Tufted", "Oregon", "summer", "Bill Type=Thick, Orange-Red", 12},
    {Perching, "Cormorant, Double-crested", "Alberta", "summer", "Family=Cormorants", 12},
    {Perching, "Cormorant, Pelagic", "British Columbia", "winter", "Head Features=Red face", 12},
    {Perching, "Murrelet, Kittlitz's", "Alaska", "summer", "Size=Small ( < 14 in.); Bill Type=Short and Stubby; Body Colour=Mainly Dark", 12},
    {Perching, "Auklet, Cassin's", "California", "winter", "Size=Small ( < 14 in.); Body Colour=Mainly Dark", 12},
    {Perching, "Auklet, Parakeet", "Alaska", "summer", "Bill Type=Thick, Orange-Red", 12},
    {Perching, "Puffin, Atlantic", "Newfoundland", "summer", "Bill Type=Triangular Orange & Yellow", 12},
    {Perching, "Cormorant, Neotropic", "New Mexico", "summer", "Family=Cormorants", 12},
    {Perching, "Auklet, Least", "Alaska", "summer", "Size=Small ( < 14 in.); Head Features=White Throat", 12},
    {Perching, "Murrelet, Scripps's", "California", "summer", "Body Colour=Dark Upper, White Lower; Bill Type=Short and Stubby", 12},
    // Shorebirds
    {Shorebird, "Killdeer", "Ohio", "summer", PLOVERS "; Shorebird Habitat=Grasslands, Fields, Open Areas", 12},
    {Shorebird, "Sanderling", "Florida", "winter", PEEPS "; Shorebird Habitat=Sandy Beaches", 12},
    {Shorebird, "Sandpiper, Spotted", "Minnesota", "summer", STOCKY "; Shorebird Habitat=Shores of Rivers, Lakes, Ponds", 12},
    {Shorebird, "Yellowlegs, Greater", "Texas", "winter", LONG_LEGS "; Shorebird Habitat=Freshwater Marshes, Wet Fields", 12},
    {Shorebird, "Curlew, Long-billed", "Nebraska", "summer", CURVED_BILLS "; Shorebird Habitat=Grasslands, Fields, Open Areas", 12},
    {Shorebird, "Godwit, Marbled", "California", "winter", CURVED_BILLS "; Shorebird Habitat=Coastal Marshes, Mudflats", 12},
    {Shorebird, "Avocet, American", "Utah", "summer", CURVED_BILLS "; Shorebird Habitat=Shores of Rivers, Lakes, Ponds", 12},
    {Shorebird, "Phalarope, Wilson's", "North Dakota", "summer", PHALAROPES "; Shorebird Habitat=Freshwater Marshes, Wet Fields", 12},
    {Shorebird, "Oystercatcher, American", "Virginia", "summer", OYSTERCATCHERS "; Shorebird Habitat=Sandy Beaches", 12},
    {Shorebird, "Oystercatcher, Black", "Oregon", "winter", OYSTERCATCHERS "; Shorebird Habitat=Rocky Shores", 12},
    {Shorebird, "Sandpiper, Least", "California", "winter", PEEPS "; Shorebird Habitat=Freshwater Marshes, Wet Fields", 12},
    {Shorebird, "Sandpiper, Semipalmated", "New Jersey", "migrating", PEEPS "; Shorebird Habitat=Coastal Marshes, Mudflats", 12},
    {Shorebird, "Turnstone, Ruddy", "Florida", "winter", STOCKY "; Shorebird Habitat=Sandy Beaches", 12},
    {Shorebird, "Sandpiper, Purple", "Massachusetts", "winter", STOCKY "; Shorebird Habitat=Rocky Shores", 12},
    {Shorebird, "Woodcock, American", "Pennsylvania", "summer", "Shorebird Habitat=Moist Woodlands", 12},
    {Shorebird, "Snipe, Wilson's", "Louisiana", "winter", LONG_LEGS "; Shorebird Habitat=Freshwater Marshes, Wet Fields", 12},
    {Shorebird, "Sandpiper, Upland", "Kansas", "summer", "Shorebird Habitat=Grasslands, Fields, Open Areas", 12},
    {Shorebird, "Plover, Piping", "New Jersey", "summer", PLOVERS "; Shorebird Habitat=Sandy Beaches", 12},
    {Shorebird, "Turnstone, Black", "California", "winter", STOCKY "; Shorebird Habitat=Rocky Shores", 12},
    {Shorebird, "Whimbrel", "South Carolina", "migrating", CURVED_BILLS "; Shorebird Habitat=Coastal Marshes, Mudflats", 12},
    {Shorebird, "Phalarope, Red-necked", "Oregon", "migrating", PHALAROPES "; Shorebird Habitat=Open Ocean, Large Lakes", 12},
    {Shorebird, "Surfbird", "Washington", "winter", STOCKY "; Shorebird Habitat=Rocky Shores", 12},
    {Shorebird, "Willet", "Florida", "winter", LONG_LEGS "; Shorebird Habitat=Coastal Marshes, Mudflats", 12},
    {Shorebird, "Dunlin", "North Carolina", "winter", STOCKY "; Shorebird Habitat=Coastal Marshes, Mudflats", 12},
    {Shorebird, "Plover, Semipalmated", "Massachusetts", "migrating", PLOVERS "; Shorebird Habitat=Coastal Marshes, Mudflats", 12},
    {Shorebird, "Yellowlegs, Lesser", "Illinois", "migrating", LONG_LEGS "; Shorebird Habitat=Shores of Rivers, Lakes, Ponds", 12},
    {Shorebird, "Dowitcher, Short-billed", "Georgia", "migrating", LONG_LEGS "; Shorebird Habitat=Coastal Marshes, Mudflats", 12},
    {Shorebird, "Sandpiper, Western", "California", "winter", PEEPS "; Shorebird Habitat=Coastal Marshes, Mudflats", 12},
    {Shorebird, "Plover, Black-bellied", "Texas", "winter", PLOVERS "; Shorebird Habitat=Sandy Beaches", 12},
    {Shorebird, "Sandpiper, Pectoral", "Iowa", "migrating", "Shorebird Habitat=Freshwater Marshes, Wet Fields; " STOCKY, 12},
    {Shorebird, "Knot, Red", "New Jersey", "migrating", "Shorebird Habitat=Sandy Beaches; " STOCKY, 12},
    {Shorebird, "Phalarope, Red", "California", "migrating", PHALAROPES, 12},
    {Shorebird, "Sandpiper, Least", "Ohio", "migrating", PEEPS "; Shorebird Habitat=Shores of Rivers, Lakes, Ponds", 15},
    {Shorebird, "Yellowlegs, Greater", "Ohio", "migrating", LONG_LEGS "; Shorebird Habitat=Shores of Rivers, Lakes, Ponds", 12},
    {Shorebird, "Golden-Plover, American", "Illinois", "migrating", PLOVERS "; Shorebird Habitat=Grasslands, Fields, Open Areas", 12},
    {Shorebird, "Godwit, Hudsonian", "Kansas", "migrating", CURVED_BILLS "; Shorebird Habitat=Freshwater Marshes, Wet Fields", 12},
    {Shorebird, "Sandpiper, Solitary", "Ohio", "migrating", LONG_LEGS "; Shorebird Habitat=Shores of Rivers, Lakes, Ponds", 12},
    {Shorebird, "Sandpiper, Buff-breasted", "Texas", "migrating", "Shorebird Habitat=Grasslands, Fields, Open Areas; " STOCKY, 12},
    {Shorebird, "Dunlin", "Ohio", "migrating", "Shorebird Habitat=Shores of Rivers, Lakes, Ponds; " STOCKY, 12},
    {Shorebird, "Sanderling", "Ohio", "migrating", "Shorebird Habitat=Sandy Beaches; " PEEPS, 12},
    {Shorebird, "Phalarope, Wilson's", "Kansas", "migrating", PHALAROPES, 12},
    {Shorebird, "Stilt, Black-necked", "Texas", "summer", LONG_LEGS "; Shorebird Habitat=Coastal Marshes, Mudflats", 12},
    {Shorebird, "Killdeer", "Florida", "winter", PLOVERS "; Shorebird Habitat=Grasslands, Fields, Open Areas", 12},
    {Shorebird, "Snipe, Wilson's", "Ohio", "migrating", LONG_LEGS "; Shorebird Habitat=Freshwater Marshes, Wet Fields", 12},
    {Shorebird, "Dowitcher, Long-billed", "Texas", "winter", LONG_LEGS "; Shorebird Habitat=Freshwater Marshes, Wet Fields", 12},
    {Shorebird, "Plover, Semipalmated", "North West Territory", "summer", PLOVERS, 12},
    {Shorebird, "Turnstone, Ruddy", "Alaska", "summer", STOCKY "; Shorebird Habitat=Rocky Shores", 12},
    {Shorebird, "Sandpiper, Rock", "Alaska", "winter", "Shorebird Habitat=Rocky Shores", 12},
    {Shorebird, "Oystercatcher, Black", "Alaska", "summer", OYSTERCATCHERS, 12},
    {Shorebird, "Yellowlegs, Lesser", "Alaska", "summer", LONG_LEGS "; Shorebird Habitat=Freshwater Marshes, Wet Fields", 12},
    {Shorebird, "Plover, Wilson's", "Florida", "summer", PLOVERS "; Shorebird Habitat=Sandy Beaches", 12},
    {Shorebird, "Plover, Snowy", "California", "winter", PLOVERS "; Shorebird Habitat=Sandy Beaches", 12},
    {Shorebird, "Plover, Mountain", "Colorado", "summer", PLOVERS "; Shorebird Habitat=Grasslands, Fields, Open Areas", 12},
    {Shorebird, "Tattler, Wandering", "California", "winter", "Shorebird Habitat=Rocky Shores; " LONG_LEGS, 12},
    {Shorebird, "Sandpiper, Purple", "Nova Scotia", "winter", "Shorebird Habitat=Rocky Shores", 12},
    {Shorebird, "Sandpiper, Least", "Texas", "migrating", PEEPS "; Shorebird Habitat=Freshwater Marshes, Wet Fields", 12},
    {Shorebird, "Dunlin", "New Jersey", "migrating", STOCKY "; Shorebird Habitat=Coastal Marshes, Mudflats", 12},
    {Shorebird, "Plover, Black-bellied", "Florida", "migrating", PLOVERS "; Shorebird Habitat=Sandy Beaches", 12},
    {Shorebird, "Sanderling", "California", "migrating", "Shorebird Habitat=Sandy Beaches; " PEEPS, 12},
    {Shorebird, "Turnstone, Ruddy", "Georgia", "migrating", STOCKY "; Shorebird Habitat=Sandy Beaches", 12},
    {Shorebird, "Snipe, Wilson's", "Tennessee", "migrating", LONG_LEGS "; Shorebird Habitat=Freshwater Marshes, Wet Fields", 12},
    {Shorebird, "Dowitcher, Long-billed", "Arizona", "migrating", LONG_LEGS "; Shorebird Habitat=Shores of Rivers, Lakes, Ponds", 12},
    {Shorebird, "Yellowlegs, Greater", "Florida", "migrating", LONG_LEGS "; Shorebird Habitat=Coastal Marshes, Mudflats", 12},
    {Shorebird, "Woodcock, American", "New Jersey", "migrating", "Shorebird Habitat=Moist Woodlands", 12},
    {Shorebird, "Killdeer", "Minnesota", "migrating", PLOVERS "; Shorebird Habitat=Grasslands, Fields, Open Areas", 12},
    // Tree-clinging birds
    {Tree, "Woodpecker, Red-headed", "Ohio", "summer", "Head=Solid Red Head", 12},
    {Tree, "Woodpecker, Red-bellied", "Georgia", "winter", "Back=Black & White Barred; Head=Red on Crown or Throat", 12},
    {Tree, "Woodpecker, Downy", "Ohio", "winter", "Size=Small; Back=White Back", 12},
    {Tree, "Woodpecker, Hairy", "Michigan", "winter", "Size=Medium; Back=White Back", 12},
    {Tree, "Flicker, Northern", "Texas", "winter", "Back=Brown Barred with Black; Special=Black Chest Patch", 12},
    {Tree, "Woodpecker, Pileated", "Virginia", "summer", "Size=Large; Head=Red on Crown or Throat", 12},
    {Tree, "Nuthatch, White-breasted", "Illinois", "winter", "Family=Nuthatches; Head=Dark Crown & White Face", 12},
    {Tree, "Nuthatch, Red-breasted", "Maine", "winter", "Head=Dark Crown & white Eyebrow; Underparts=Rusty", 12},
    {Tree, "Creeper, Brown", "Wisconsin", "winter", "Family=Creepers", 12},
    {Tree, "Sapsucker, Yellow-bellied", "North Carolina", "winter", "Special=White Wing Patch(Perched); Head=Red on Crown or Throat", 12},
    {Tree, "Sapsucker, Red-naped", "Colorado", "summer", "Special=White Wing Patch(Perched); Head=Red on Crown or Throat", 12},
    {Tree, "Woodpecker, Acorn", "California", "winter", "Back=Solid Dark Back; Head=Red on Crown or Throat", 12},
    {Tree, "Woodpecker, Lewis's", "Oregon", "summer", "Head=Dark Head & Red Face; Back=Solid Dark Back", 12},
    {Tree, "Woodpecker, Gila", "Arizona", "winter", "Back=Black & White Barred; Head=Red on Crown or Throat", 12},
    {Tree, "Woodpecker, Ladder-backed", "Texas", "winter", "Back=Black & White Barred; Size=Small", 12},
    {Tree, "Woodpecker, Black-backed", "Ontario", "winter", "Back=Solid Dark Back; Head=Yellow on Crown", 12},
    {Tree, "Sapsucker, Williamson's", "Colorado", "summer", "Underparts=Black Breast & Yellow Belly", 12},
    {Tree, "Nuthatch, Pygmy", "Arizona", "winter", "Family=Nuthatches; Head=Brown Crown & white Face", 12},
    {Tree, "Woodpecker, Red-cockaded", "North Carolina", "summer", "Back=Black & White Barred; Head=Dark Crown & White Face", 12},
    {Tree, "Woodpecker, White-headed", "Oregon", "winter", "Head=Head mainly white", 12},
    {Tree, "Woodpecker, Golden-fronted", "Texas", "winter", "Back=Black & White Barred; Head=Yellow on Crown", 12},
    {Tree, "Woodpecker, Downy", "Georgia", "summer", "Size=Small; Back=White Back; Head=Red on Crown or Throat", 12},
    {Tree, "Woodpecker, Red-bellied", "Ohio", "winter", "Underparts=Whitish Breast & Red Belly", 12},
    {Tree, "Flicker, Northern", "Oregon", "winter", "Back=Brown Barred with Black; Underparts=Black Spotted", 12},
    {Tree, "Sapsucker, Yellow-bellied", "Florida", "winter", "Back=Black & White Barred; Special=White Wing Patch(Perched)", 12},
    {Tree, "Sapsucker, Red-breasted", "Oregon", "summer", "Head=Solid Red Head", 12},
    {Tree, "Woodpecker, Nuttall's", "California", "summer", "Back=Black & White Barred; Size=Small", 12},
    {Tree, "Nuthatch, Brown-headed", "Georgia", "winter", "Head=Brown Crown & white Face; Family=Nuthatches", 12},
    {Tree, "Woodpecker, Am. Three-toed", "Alberta", "winter", "Head=Yellow on Crown; Back=Black & White Barred", 12},
    {Tree, "Woodpecker, Hairy", "Colorado", "summer", "Back=White Back; Underparts=White", 12},
    {Tree, "Woodpecker, Red-headed", "Texas", "winter", "Head=Solid Red Head", 12},
    {Tree, "Sapsucker, Yellow-bellied", "Ohio", "migrating", "Special=White Wing Patch(Perched)", 12},
    {Tree, "Flicker, Northern", "New Jersey", "migrating", "Special=Black Chest Patch", 12},
    {Tree, "Woodpecker, Black-backed", "Quebec", "summer", "Head=Yellow on Crown", 12},
    {Tree, "Woodpecker, Pileated", "British Columbia", "winter", "Size=Large; Underparts=Black", 12},
    {Tree, "Woodpecker, Arizona", "Arizona", "summer", "Back=Solid Dark Back; Underparts=Black Spotted", 12},
    {Tree, "Flicker, Gilded", "Arizona", "winter", "Special=Black Chest Patch; Back=Brown Barred with Black", 12},
    {Tree, "Nuthatch, Red-breasted", "Alaska", "winter", "Underparts=Rusty", 12},
    {Tree, "Sapsucker, Red-breasted", "British Columbia", "summer", "Head=Solid Red Head", 12},
    {Tree, "Flicker, Northern", "Wisconsin", "migrating", "Special=Black Chest Patch; Back=Brown Barred with Black", 12},
    {Tree, "Woodpecker, Red-headed", "Kansas", "summer", "Head=Solid Red Head", 12},
    {Tree, "Nuthatch, White-breasted", "California", "winter", "Head=Dark Crown & White Face", 12},
    {Tree, "Woodpecker, Downy", "Alaska", "winter", "Back=White Back; Size=Small", 12},
    {Tree, "Creeper, Brown", "Texas", "winter", "Family=Creepers", 12},
    // Wading birds
    {Wader, "Heron, Great Blue", "Ohio", "summer", "Body Type=Long Neck & Legs; Body Color=Slaty-Blue", 12},
    {Wader, "Heron, Little Blue", "Florida", "winter", "Body Type=Long Neck & Legs; Body Color=Slaty-Blue; Head Color=Purplish", 12},
    {Wader, "Egret, Great", "Florida", "winter", "Body Color=White; Bill Color=Yellowish; Leg Color=Dark", 12},
    {Wader, "Egret, Snowy", "Louisiana", "summer", "Body Color=White; Leg Color=Dark Legs, Yellow Feet", 12},
    {Wader, "Egret, Cattle", "Texas", "summer", "Body Color=White; Bill Color=Yellowish; Body Type=Stocky Build", 12},
    {Wader, "Night-Heron, Black-crowned", "New Jersey", "summer", "Body Type=Stocky Build; Head Color=Black Crown", 12},
    {Wader, "Night-Heron, Black-crowned", "Illinois", "summer", "Body Type=Stocky Build; Body Color=Brownish; Leg Color=Yellowish", 12},
    {Wader, "Heron, Green", "Georgia", "summer", "Body Type=Stocky Build; Head Color=Rusty", 12},
    {Wader, "Bittern, American", "Minnesota", "summer", "Body Color=Brownish; Body Type=Stocky Build", 12},
    {Wader, "Crane, Sandhill", "Nebraska", "migrating", "Head Color=Red Crown; Body Color=Gray", 12},
    {Wader, "Crane, Whooping", "Texas", "winter", "Body Color=White; Head Color=Red Crown", 12},
    {Wader, "Ibis, White", "Florida", "summer", "Body Color=White; Bill Shape=Long & Downcurved; Bill Color=Reddish", 12},
    {Wader, "Ibis, Glossy", "New Jersey", "summer", "Bill Shape=Long & Downcurved; Body Color=Dark", 12},
    {Wader, "Ibis, White-faced", "Utah", "summer", "Bill Shape=Long & Downcurved; Body Color=Dark", 12},
    {Wader, "Spoonbill, Roseate", "Florida", "winter", "Body Color=Pink; Bill Shape=Flattened", 12},
    {Wader, "Stilt, Black-necked", "California", "summer", "Leg Color=Reddish/Orange; Body Color=Dark Upper, Light Lower", 12},
    {Wader, "Avocet, American", "Utah", "summer", "Bill Shape=Long & Upcurved", 12},
    {Wader, "Rail, Clapper", "South Carolina", "summer", "Body Type=Chicken-Like; Bill Shape=Long & Downcurved", 12},
    {Wader, "Rail, Virginia", "Wisconsin", "summer", "Body Color=Rusty Underparts; Head Color=Gray Cheeks", 12},
    {Wader, "Sora", "Ohio", "migrating", "Body Type=Chicken-Like; Bill Color=Yellowish; Head Color=Black Face", 12},
    {Wader, "Gallinule, Purple", "Florida", "summer", "Body Type=Chicken-Like; Head Color=Purplish", 12},
    {Wader, "Stork, Wood", "Florida", "winter", "Body Color=White; Other Marks=Black Flight Feathers; Head Color=Gray", 12},
    {Wader, "Limpkin", "Florida", "winter", "Body Color=Brownish; Bill Shape=Long & Downcurved", 12},
    {Wader, "Egret, Reddish", "Texas", "winter", "Head Color=Rusty; Bill Color=Pink with Black Tip", 12},
    {Wader, "Heron, Tricolored", "Louisiana", "summer", "Body Type=Long Neck & Legs; Body Color=Dark Upper, Light Lower", 12},
    {Wader, "Night-Heron, Yellow-crowned", "Virginia", "summer", "Body Type=Stocky Build; Head Color=Black Face", 12},
    {Wader, "Bittern, Least", "Florida", "summer", "Other Marks=Buffy Wing Patch", 12},
    {Wader, "Rail, King", "Louisiana", "winter", "Body Type=Chicken-Like; Body Color=Rusty Underparts", 12},
    {Wader, "Heron, Little Blue", "Louisiana", "summer", "Body Color=White; Body Type=Long Neck & Legs; Leg Color=Yellowish", 12},
    {Wader, "Ibis, White", "Florida", "winter", "Body Color=Brownish; Bill Shape=Long & Downcurved", 12},
    {Wader, "Heron, Green", "Ohio", "summer", "Body Type=Stocky Build; Leg Color=Yellowish; Body Color=Dark", 12},
    {Wader, "Heron, Great Blue", "Washington", "winter", "Body Type=Long Neck & Legs; Body Color=Gray; Head Color=White", 12},
    {Wader, "Heron, Great Blue", "Florida", "winter", "Body Type=Long Neck & Legs; Body Color=White; Bill Color=Yellowish", 12},
    {Wader, "Egret, Reddish", "Florida", "winter", "Body Color=White; Bill Color=Pink with Black Tip", 12},
    {Wader, "Crane, Sandhill", "Florida", "winter", "Body Color=Brownish; Body Type=Long Neck & Legs; Head Color=Red Crown", 12},
    {Wader, "Coot, American", "Ohio", "migrating", "Body Type=Duck-Like; Bill Color=White with Dark Band", 12},
    {Wader, "Gallinule, Common", "Louisiana", "summer", "Body Type=Chicken-Like; Bill Color=Reddish", 12},
    {Wader, "Rail, Yellow", "Louisiana", "winter", "Other Marks=White Wing Patch; Body Type=Sparrow-sized", 12},
    {Wader, "Stilt, Black-necked", "Texas", "winter", "Leg Color=Pink; Bill Shape=Long & Straight", 12},
    {Wader, "Ibis, Glossy", "Florida", "winter", "Body Color=Brownish; Bill Shape=Long & Downcurved", 12},
    {Wader, "Crane, Sandhill", "Indiana", "migrating", "Head Color=Red Crown; Body Color=Gray", 12},
    {Wader, "Heron, Great Blue", "Minnesota", "migrating", "Body Type=Long Neck & Legs; Body Color=Gray", 12},
    {Wader, "Egret, Great", "Ohio", "migrating", "Body Color=White; Bill Color=Yellowish", 12},
    {Wader, "Bittern, American", "Ohio", "migrating", "Body Color=Brownish; Body Type=Stocky Build", 12},
    {Wader, "Sora", "Iowa", "migrating", "Body Type=Chicken-Like; Bill Color=Yellowish", 12},
    {Wader, "Rail, Virginia", "Ohio", "migrating", "Body Color=Rusty Underparts; Bill Color=Reddish", 12},
    {Wader, "Avocet, American", "Kansas", "migrating", "Bill Shape=Long & Upcurved", 12},
    {Wader, "Crane, Whooping", "Nebraska", "migrating", "Body Color=White; Head Color=Red Crown", 12},
    {Wader, "Ibis, White-faced", "Texas", "summer,migrating", "Bill Shape=Long & Downcurved; Body Color=Dark", 12},
    {Wader, "Night-Heron, Black-crowned", "Ohio", "migrating", "Body Type=Stocky Build; Head Color=Black Crown", 12},
    {Wader, "Heron, Great Blue", "British Columbia", "winter", "Body Type=Long Neck & Legs; Body Color=Gray", 12},
    {Wader, "Crane, Sandhill", "Alaska", "summer", "Head Color=Red Crown", 12},
    {Wader, "Bittern, American", "Manitoba", "summer", "Body Type=Stocky Build; Body Color=Brownish", 12},
    {Wader, "Rail, Yellow", "Manitoba", "summer", "Body Type=Sparrow-sized; Other Marks=White Wing Patch", 12},
    {Wader, "Rail, Black", "Maryland", "summer", "Body Type=Sparrow-sized; Body Color=Dark", 12},
    {Wader, "Egret, Great", "Ontario", "summer", "Body Color=White; Bill Color=Yellowish", 12},
    {Wader, "Flamingo, American", "Florida", "winter", "Body Color=Pink; Bill Shape=Long & Downcurved", 12},
    {Wader, "Gallinule, Common", "Texas", "winter", "Head Color=Red Face", 12},
    {Wader, "Sora", "Florida", "migrating", "Body Type=Chicken-Like; Bill Color=Yellowish", 12},
    {Wader, "Rail, Ridgway's", "California", "summer", "Body Type=Chicken-Like; Head Color=Gray Cheeks", 12},
    {Wader, "Crane, Sandhill", "New Mexico", "winter", "Head Color=Red Crown", 12},
    {Wader, "Heron, Great Blue", "Alaska", "summer", "Body Type=Long Neck & Legs", 12},
    {Wader, "Egret, Snowy", "California", "winter", "Leg Color=Dark Legs, Yellow Feet", 12},
    {Wader, "Ibis, White", "North Carolina", "summer", "Bill Shape=Long & Downcurved; Body Color=White", 12},
    {Wader, "Bittern, Least", "New Jersey", "summer", "Other Marks=Buffy Wing Patch", 12},
};

// Birds that must not be listed: the region or season is wrong for them, the options for
// vagrants and very rare birds being off.
struct Absence {
    // Has the same meaning as in Sighting and goes to the same search(). The rows are not sorted
    // by group, so nearly every one of them makes search() load another group file; only the two
    // hummingbird rows, which stand together, share a load.
    int group;
    // The name that must not come back. A misspelt name would be missing from any list and so pass
    // without testing anything; take the spelling from a row of the sightings table, where a wrong
    // name makes a test fail.
    const char* species;
    // For a row that tests the region, this is a place where the bird should not be listed in any
    // season. For a row that tests the season, it is a place where the bird does occur at another
    // time of year.
    const char* region;
    // Naming all three seasons tests the region alone, since no season is then left out that could
    // explain the absence. Naming one season tests that season: the Purple Sandpiper must be
    // missing from Massachusetts in summer, while a sighting above expects it there in winter.
    const char* seasons;
    // Written like the marks of a Sighting and parsed by the same code. They should be marks the
    // bird really answers to; with marks that do not fit it, the bird would be left out for that
    // reason and the row would say nothing about regions or seasons.
    const char* marks;
};
// The marks of each row here are also found among those of a sighting of the same species above,
// so marks that find the bird in one place must not find it in another. The Atlantic Puffin, for
// instance, has the same bill entry in Maine, where it must be listed, and in Washington, where it
// must not. There is no bound: only the one name matters, and the rest of the list may be of any
// length.
const Absence absences[] = {
    {Perching, "Anhinga", "Ohio", "summer,migrating,winter", "Family=Anhingas"},
    {Tree, "Woodpecker, Red-cockaded", "Ohio", "summer,migrating,winter", "Back=Black & White Barred; Head=Dark Crown & White Face"},
    {Shorebird, "Oystercatcher, Black", "Florida", "summer,migrating,winter", OYSTERCATCHERS},
    {Owl, "Owl, Snowy", "Florida", "summer,migrating,winter", "Colour=White; Yellow Eyes=Y"},
    {Hummingbird, "Hummingbird, Ruby-throated", "Ohio", "winter", "Throat=Red or Orange"},
    {Hummingbird, "Hummingbird, Anna's", "Ohio", "summer,migrating,winter", "Special=Solid red Head"},
    {Wader, "Crane, Whooping", "California", "summer,migrating,winter", "Body Color=White; Head Color=Red Crown"},
    {Ground, "Quail, California", "Ohio", "summer,migrating,winter", "Special=Head Plumes"},
    {Wader, "Spoonbill, Roseate", "Minnesota", "summer,migrating,winter", "Bill Shape=Flattened"},
    {Perching, "Puffin, Atlantic", "Washington", "summer,migrating,winter", "Bill Type=Triangular Orange & Yellow"},
    {Gull, "Gull, Great Black-backed", "Arizona", "summer,migrating,winter", "Body Colour=White with Dark Mantle"},
    {Duck, "Whistling-Duck, Black-bellied", "Maine", "summer,migrating,winter", "Bill Color=Red; Body Color=Tawny Breast, Black Belly"},
    {Goose, "Goose, Emperor", "Texas", "summer,migrating,winter", "Head Marks=White Head, Black Neck/Chin"},
    {Ground, "Ptarmigan, Willow", "Iowa", "summer,migrating,winter", "Body=White"},
    {Prey, "Kite, Snail", "Georgia", "summer,migrating,winter", "Special=White Rump; Tail=White"},
    {Other, "Pigeon, White-crowned", "Ohio", "summer,migrating,winter", "Families=Pigeons, Doves"},
    {Shorebird, "Sandpiper, Purple", "Arizona", "summer,migrating,winter", "Shorebird Habitat=Rocky Shores"},
    {Duck, "Duck, Long-tailed", "Ohio", "summer", "Other Marks=Long Pointed Tail"},
    {Shorebird, "Sandpiper, Purple", "Massachusetts", "summer", "Shorebird Habitat=Rocky Shores"},
};

// Cuts a text at a separator, trims the parts and drops those that are blank, so a trailing
// separator or a doubled one does no harm. "Tail=Rusty; Under Parts=Light" cut at ';' gives
// "Tail=Rusty" and "Under Parts=Light". An empty text gives no parts at all. search() uses it with
// ';' for marks and with ',' for seasons.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    // getline takes the separator off and returns the last piece even though no separator follows
    // it. The blank after a semicolon stays at the front of the next piece, which is why trimming
    // is needed before a label or season is compared.
    while (std::getline(in, part, separator))
        if (!trimmed(part).empty()) parts.push_back(trimmed(part));
    return parts;
}

// Sighting names for the test list: the species and the row, letters and digits only.
std::string caseName(const char* species, size_t row) {
    // GoogleTest accepts only letters, digits and underscores in the name of a parameterised case,
    // so commas, blanks, hyphens and apostrophes are left out: "Hawk, Cooper's" becomes
    // "HawkCoopers".
    std::string name;
    // The cast to unsigned char in the loop matters for characters outside ASCII: where char is
    // signed they are negative, and isalnum is undefined for negative values other than EOF.
    for (const char* c = species; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    // The row number keeps names unique, which GoogleTest requires, as many species have several
    // rows. It counts from 1: index 0 of the table gives "HawkRedtailed_1". Inserting a row in the
    // middle renumbers the cases after it, so a test filter that spells out such a name then has
    // to be changed.
    return name + "_" + std::to_string(row + 1);
}

// Found or not, and the length of the list, of every sighting run; reported at the end.
struct Outcome {
    // True when the species was among the names returned. It is false as well when search() gave
    // up early, for example on an unknown region, since the list is then empty.
    bool found;
    // The number of names returned, counting the bird itself. Sightings that failed are kept too,
    // so a search that broke off enters the median with length 0.
    size_t length;
};
// The meeting point between the parameterised test, which appends one entry per sighting, and the
// report, which reads them all when the run ends. The absence test adds nothing here, so the
// figures describe sightings alone.
std::vector<Outcome>& outcomes() {
    // A static inside the function is made on the first call, so it exists whenever it is asked
    // for, whatever the order in which the globals of the program are set up. Nothing empties it;
    // it grows over the life of the process.
    static std::vector<Outcome> all;
    return all;
}

// A GoogleTest environment, whose TearDown runs after the last test suite has finished. That is
// the point at which the outcomes are complete, whereas the suite's own tear-down would be tied to
// the life of the loaded data. The report only prints; it cannot make a run fail, so limits on
// single sightings stay with the test.
class SightingReport : public ::testing::Environment {
public:
    void TearDown() override {
        auto& all = outcomes();
        // Nothing is recorded when the data directory is not set, as skipped tests never reach
        // their body, or when a filter leaves out the sightings. Returning here also protects the
        // lines below: with n at 0 the median would index before the start of lengths, and the
        // percentage would divide by zero.
        if (all.empty()) return;
        const auto found = std::count_if(all.begin(), all.end(), [](const Outcome& o) { return o.found; });
        // The lengths are copied out so that sorting them leaves the shared outcomes in the order
        // the tests ran.
        std::vector<size_t> lengths;
        for (const Outcome& o : all) lengths.push_back(o.length);
        std::sort(lengths.begin(), lengths.end());
        const size_t n = lengths.size();
        // With an odd count the median is the middle value: 2, 3, 5, 9, 11 gives index 2, which is
        // 5. With an even count it is the mean of the two middle values: 2, 3, 4, 9 gives (3 + 4)
        // / 2.0 = 3.5. Dividing by 2.0 and not by 2 keeps the half. The list has to be sorted
        // first.
        const double median = n % 2 ? lengths[n / 2] : (lengths[n / 2 - 1] + lengths[n / 2]) / 2.0;
        // The factor 100.0 stands first so that the whole expression is worked out in floating
        // point. With 3 of 4 found it gives 300.0 / 4 = 75, while found / n in whole numbers would
        // give 0.
        std::cout << "Group sightings: " << found << " of " << n << " found ("
                  << 100.0 * found / n << "%); median list length " << median << "\n";
    }
};
// The variable exists only so that the registration runs while globals are being initialised,
// before the tests start and without a main function of its own. GoogleTest takes ownership of the
// environment and deletes it, so nothing here may do so; the attribute stops warnings about a
// variable that is never read.
[[maybe_unused]] const auto* const report = ::testing::AddGlobalTestEnvironment(new SightingReport);

// The shipped data set: the species index once, and the group file of each sighting's group.
class GroupSearch : public ::testing::Test {
protected:
    // Runs once before the first test of each suite, not before each test. GroupSighting inherits
    // it, so the parameterised sightings and the absence test each get a fresh state of their own.
    // It may not assume that the other suite has run, or in which order.
    static void SetUpTestSuite() {
        const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
        // Leaving state_ null is the signal for "no data set to test against": SetUp sees it and
        // skips each test, so a machine without the compiled data reports skipped tests and not
        // failures.
        if (!dir) return;
        // Held by a plain pointer because its life spans the whole suite; TearDownTestSuite
        // deletes it. All tests of the suite change this one object, so search() has to set
        // everything a result depends on before it runs the engine.
        state_ = new AppState;
        // Has to be set before the index is loaded. The loaders called in this fixture receive the
        // state but no path, so the state is where the directory is given to them.
        state_->programDirectory = dir;
        FileError error;
        // The message is kept instead of being reported here, so that SetUp can fail every test
        // with the cause. An empty loadError_ is what SetUp takes as success. The state stays
        // allocated after a failure and is freed by TearDownTestSuite as usual.
        if (!loadSpeciesIndex(*state_, &error)) loadError_ = error.message();
    }
    static void TearDownTestSuite() {
        // Deleting a null pointer does nothing, so this also holds when the directory was not set
        // and no state was made.
        delete state_;
        // Back to null so that the next suite's set-up starts from a known point: if it finds no
        // directory, its SetUp must see null and skip, not a pointer to the deleted state.
        state_ = nullptr;
        // The next suite makes a new AppState with no group in it. Were the old number kept, a
        // first search in the same group would take the file as loaded and run against an empty
        // state.
        loadedGroup_ = 0;
    }
    // Stands before each test body and decides whether it runs at all. Both a skip and a fatal
    // assertion in SetUp make GoogleTest pass over the body, so search() can use state_ without
    // checking it for null.
    void SetUp() override {
        // The skip macro returns from SetUp at once, so the check of the load error below is made
        // only when there is a state.
        if (!state_) GTEST_SKIP() << "FEATHERLY_PROGRAM_DIR is not set";
        ASSERT_TRUE(loadError_.empty()) << loadError_;
    }

    // Sets one mark as the group window does: a list entry by its code, an option frame by
    // the option's code, a shorebird habitat by its own criterion (the others of the frame
    // back to "any"), a tick box ticked as 1 and unticked as "any".
    static void setMark(AppState& s, const GroupVocabulary& words, const std::string& mark) {
        // Only the first equals sign counts, so anything after it, blanks and signs such as "( <
        // 14 in)" included, belongs to the entry. "Size=Small ( < 14 in)" gives the label "Size"
        // and the entry "Small ( < 14 in)".
        const auto eq = mark.find('=');
        // Without an equals sign eq is npos, and substr(0, npos) takes the whole text as the
        // label.
        const std::string label = trimmed(mark.substr(0, eq));
        // The npos case has to be caught here: npos + 1 wraps round to 0, and the entry would then
        // become a copy of the whole mark.
        const std::string entry = eq == std::string::npos ? "" : trimmed(mark.substr(eq + 1));
        const Mark* m = findMark(words, label);
        // A wrong label is a mistake in the table and not in the data set, so it gets a message of
        // its own. The failure is not fatal and only this mark is dropped; search() goes on with
        // the others, and the list then shown may be longer than the row's marks would suggest.
        if (!m) {
            ADD_FAILURE() << "no mark \"" << label << "\" in group " << words.searchType;
            return;
        }
        // Marks answered by yes or no are settled here, before the lookup of an entry, because "Y"
        // and "N" are answers and not entries of a list.
        if (m->kind == MarkKind::Flag || m->kind == MarkKind::YesNo) {
            // Only a capital "Y" means yes. Anything else, such as "N", "y" or a missing entry, is
            // taken as no, without a failure.
            const bool yes = entry == "Y";
            // The two kinds differ in what "no" means. For YesNo it is an answer in itself and
            // sets 0, so birds can be sought by the lack of a feature; for Flag an unticked box
            // says nothing and sets AnyMark. Yes sets 1 for both.
            setFlagCriterion(s, RecordKind::Group, m->criterion,
                             yes ? 1 : (m->kind == MarkKind::YesNo ? 0 : AnyMark));
            return;
        }
        // Finds the entry by its wording within this mark alone, so the same words may stand under
        // several labels: "Rusty" is an entry of Tail, Upper Parts and Under Parts for birds of
        // prey. What is used afterwards is the entry's code or its criterion, not the text.
        const MarkEntry* chosen = findEntry(*m, entry);
        if (!chosen) {
            ADD_FAILURE() << "\"" << entry << "\" is not an entry of \"" << label << "\"";
            return;
        }
        // Each kind of mark stores its choice in another way. List and Option have one criterion
        // for the whole mark and put the entry's code in it, through different setters; OneOfFlags
        // has a criterion for every entry and ignores the code.
        switch (m->kind) {
            case MarkKind::List:
                // The list setter is separate from the flag setter, and the criterion numbers are
                // passed to whichever belongs to the mark's kind. Exchanging the two would leave
                // the list itself unset.
                setListCriterion(s, RecordKind::Group, m->criterion, chosen->code);
                break;
            case MarkKind::Option:
                // An option frame goes through the flag setter but stores the chosen entry's code,
                // where a tick box stores 1. The value therefore tells which option of the frame
                // was taken.
                setFlagCriterion(s, RecordKind::Group, m->criterion, chosen->code);
                break;
            case MarkKind::OneOfFlags:
                // Puts every entry of the frame back to "any" before one is set, as only one
                // option of a frame can be chosen. If a row named two habitats, the later one
                // would replace the first. The loop has to come before the line that sets the 1,
                // or it would wipe out the choice just made.
                for (const MarkEntry& e : m->entries)
                    setFlagCriterion(s, RecordKind::Group, e.criterion, AnyMark);
                // The criterion comes from the chosen entry and not from the mark. With entries A,
                // B and C and B chosen, A and C stay at "any" and only B's criterion becomes 1.
                setFlagCriterion(s, RecordKind::Group, chosen->criterion, 1);
                break;
            // Flag and YesNo have returned above, so they do not arrive here. A kind added to
            // MarkKind later would fall through this branch without setting anything or failing,
            // and so needs a case of its own.
            default:
                break;
        }
    }

    // Sets the group window's criteria from the marks, the region and the seasons as a birder
    // would, vagrants and very rare birds left out, and runs the search. The names come back
    // trimmed.
    static std::vector<std::string> search(int group, const char* marks, const char* region,
                                           const char* seasons) {
        // The state is shared with the searches before this one. The steps below therefore follow
        // a fixed order: group data, cleared criteria, marks, regional status, seasons, and only
        // then the engine.
        AppState& s = *state_;
        // Loads the group file only when the group changes. The sightings are sorted by group, so
        // running them in table order loads each of the twelve files once; in a shuffled order
        // there are more loads but the same results.
        if (loadedGroup_ != group) {
            const GroupInfo* info = groupBySearchType(group);
            if (!info) {
                // ADD_FAILURE followed by a return is used throughout this function because the
                // fatal ASSERT macros return without a value and so do not compile in a function
                // that returns a vector. The empty list makes a sighting fail, and in the absence
                // test, where an empty list would satisfy the check, the failure recorded here
                // still counts.
                ADD_FAILURE() << "no group " << group;
                return {};
            }
            // The result converts to true when there is an error, the reverse of loadSpeciesIndex
            // and loadRegionStatus, which return false on failure and fill in the FileError passed
            // to them.
            if (auto e = loadGroup(s, *info)) {
                ADD_FAILURE() << e->message();
                return {};
            }
            // Written only after the load has succeeded, so a group whose file could not be read
            // is not taken as loaded, and its next sighting tries again and reports the error
            // again.
            loadedGroup_ = group;
        }
        // Clears what the previous search set. Without it the marks would add up from test to
        // test: a Red-tailed Hawk's rusty tail would still be required when the next hawk is
        // sought. It has to come before the marks are set, since it would clear those too.
        resetCriteria(s, RecordKind::Group);
        // The pointer is used without a check, so every group that groupBySearchType knows and a
        // row uses must also have a vocabulary.
        const GroupVocabulary& words = *vocabulary(group);
        for (const std::string& mark : split(marks, ';')) setMark(s, words, mark);
        // Rows name regions as people do, while the status loader wants a code; this lookup joins
        // the two. It is done after the marks are set, so a row with both a wrong mark and a wrong
        // region reports both.
        const RegionInfo* r = findRegionByName(region);
        if (!r) {
            ADD_FAILURE() << "no region \"" << region << "\"";
            return {};
        }
        FileError error;
        // Unlike the group file, the regional status is loaded on every call, so a result does not
        // depend on which region the test before it used. It must be in place before the search
        // runs, since it tells the engine what occurs where and when.
        if (!loadRegionStatus(s, r->code, &error)) {
            ADD_FAILURE() << error.message();
            return {};
        }
        const std::vector<std::string> chosen = split(seasons, ',');
        // Answers 1 or 0 instead of a truth value, as the state keeps its season switches as
        // numbers.
        auto has = [&](const char* season) {
            return std::find(chosen.begin(), chosen.end(), season) != chosen.end() ? 1 : 0;
        };
        // All three switches are written each time, the unticked ones as 0, so no season is left
        // on from the previous sighting. "winter" alone gives 0, 0 and 1. The casts make the
        // narrowing from int to the 16-bit fields explicit.
        s.includeSummer = static_cast<int16_t>(has("summer"));
        s.includeMigrating = static_cast<int16_t>(has("migrating"));
        s.includeWinter = static_cast<int16_t>(has("winter"));
        // Switched off here and not left to whatever the state holds, because both kinds of test
        // rest on it: vagrants would lengthen the lists of the sightings, and a stray bird could
        // rightly appear in a region where the absences say it must not.
        s.includeVagrants = 0;
        s.includeVeryRare = 0;
        std::vector<std::string> names;
        // The trimming is what allows plain comparison later: a name with blanks at its end would
        // never equal the species in the table, and every sighting of it would seem to fail.
        for (const std::string& n : runSearch(s)) names.push_back(trimmed(n));
        return names;
    }

    // Builds the text for failure messages, so that a maintainer sees which birds came in place of
    // the expected one. Names are joined by semicolons because they hold commas themselves: "Hawk,
    // Red-tailed; Merlin" is clearly two birds.
    static std::string listed(const std::vector<std::string>& names) {
        std::string text;
        for (const auto& n : names) text += (text.empty() ? "" : "; ") + n;
        // An empty result is spelled out, since a blank after "listed:" could be taken for a fault
        // in the message.
        return text.empty() ? "(nothing)" : text;
    }

    // Null means that no data directory was given. The member is static because GoogleTest makes a
    // new fixture object for every test, while the loaded data has to outlive them; inline lets it
    // be defined here in the class.
    static inline AppState* state_ = nullptr;
    // Empty as long as the species index has loaded; otherwise the text SetUp fails with. Written
    // only by SetUpTestSuite.
    static inline std::string loadError_;
    // Search type of the group whose file is now in state_, with 0 for none. This works only as
    // long as no group has 0 as its search type, because the first search for such a group would
    // skip the load.
    static inline int loadedGroup_ = 0;
};

// Adds a parameter to the fixture and takes everything else from it. The parameter is the row's
// index and not the row, so the test body and the name generator both look it up in the table, and
// GoogleTest prints a plain number, not the raw bytes of a struct.
class GroupSighting : public GroupSearch, public ::testing::WithParamInterface<size_t> {};

// Asks two things of each sighting that pull against each other: the bird must be listed, and the
// list must be short. An empty list meets the second but fails the first, and a list of the whole
// group meets the first but is likely to fail the second. A fix to the data that loosens marks
// should be judged by both.
TEST_P(GroupSighting, ListsTheBirdSeenInAShortList) {
    const Sighting& s = sightings[GetParam()];
    const auto names = search(s.group, s.marks, s.region, s.seasons);
    // Compares whole strings, so a bird whose name only begins like the one sought does not count
    // as found.
    const bool found = std::find(names.begin(), names.end(), s.species) != names.end();
    // Recorded before the expectations, and for failures as well as successes, so the percentage
    // in the final report covers every sighting that ran.
    outcomes().push_back({found, names.size()});
    // EXPECT and not ASSERT, so the length is still checked when the bird is missing and one run
    // shows both faults. The message repeats the row's input, so the search can be done by hand in
    // the group window.
    EXPECT_TRUE(found) << s.species << " in " << s.region << " (" << s.seasons << "): " << s.marks
                       << "\n  listed: " << listed(names);
    // The cast avoids comparing a signed with an unsigned number. For a bound of 12 the longest
    // list that passes has 11 names.
    EXPECT_LT(names.size(), static_cast<size_t>(s.bound))
        << s.species << " in " << s.region << ": " << s.marks << "\n  listed: " << listed(names);
}

// Range leaves out its upper end, so the indices run from 0 to the last row, and a row added to
// the table becomes a test with no change here. Each row being a test of its own, one failing
// sighting does not hide the others and can be run alone by its name.
INSTANTIATE_TEST_SUITE_P(RealSightings, GroupSighting,
                         ::testing::Range<size_t>(0, std::size(sightings)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // The parameter is passed twice on purpose: once to fetch the species
                             // from the table and once as the row number that makes the name
                             // unique.
                             return caseName(sightings[info.param].species, info.param);
                         });

// A single test goes through all the absences, since the rows need no names of their own. It uses
// the plain fixture, and so runs in a suite apart from the sightings with its own load of the
// species index.
TEST_F(GroupSearch, LeavesOutBirdsOfOtherRegionsAndSeasons) {
    for (const Absence& a : absences) {
        // The result is kept in a variable because the check below compares two iterators, which
        // must come from the same vector and need it alive.
        const auto names = search(a.group, a.marks, a.region, a.seasons);
        // Reaching the end of the list means the bird was not found, which is what is wanted here.
        // The expectation is not fatal, so the loop goes on and one run reports every bird listed
        // where it should not be; the message names the bird, as the iterators themselves print
        // nothing of use.
        EXPECT_EQ(std::find(names.begin(), names.end(), a.species), names.end())
            << a.species << " listed in " << a.region << " (" << a.seasons << ")";
    }
}

}  // namespace
}  // namespace featherly
