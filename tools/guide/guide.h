#pragma once
// The printable "Featherly Field Guide": every species account of Info.dat, in taxonomic
// order (the sequence column of species.csv, not the record number), laid out into "Featherly Field
// Guide.pdf" in the program directory. The page each account lands on becomes the species' page in
// reference book 1 (page.dat field 1), so the guide and the Reference menu always agree.
#include <QString>
#include <optional>
#include <vector>

#include "core/paths.h"
#include "map/rangelook.h"
#include "map/regionmap.h"

namespace featherly::guide {

inline constexpr const char* GuideFileName = files::PrintedGuide;

// One species as the guide prints it.
struct GuideEntry {
    int dataRecord = 0;
    QString englishName, scientificName, familyName, indexName;
    QString sizeText;     // "" when the catalogue gives no size yet
    QString account;      // line breaks as '\n'
    QString picturePath;  // "" when the species has no picture 1 in the program directory
    std::optional<SpeciesRange> range;  // its statuses in every region, for the range map
};

// "Length 20-26 in (51-66 cm)" or "Length 9 in (23 cm)" from the inch values of Info.dat;
// "" for a species whose sizes are 0 (no account yet).
QString sizeText(float minSize, float maxSize);

// Reads the catalogue (data/species.csv under `dataDir`) and alpha1.dat, Info.dat, DemoPic.dat
// and each species' record of winstat.dat of `programDir` into one entry per species, in
// taxonomic order. On failure returns false with `error` set.
bool loadEntries(const QString& dataDir, const QString& programDir,
                 std::vector<GuideEntry>& entries, QString& error);

// Lays the entries out into the PDF at `pdfPath` (written whole or not at all) and returns
// the page number of each entry, in entry order; an empty result with `error` set on failure.
// With `map`, each entry that has its range gets its range map beside the account, and the
// title page explains the map's colours.
std::vector<int> writeGuide(const std::vector<GuideEntry>& entries, const QString& pdfPath,
                            QString& error, const RegionMap* map = nullptr);

// Puts the pages into field 1 of page.dat of `programDir`, keeping fields 2-5 (the user's
// books) as they are. `pages[i]` belongs to `entries[i]`, stored at its dataRecord.
bool storePages(const QString& programDir, const std::vector<GuideEntry>& entries,
                const std::vector<int>& pages, QString& error);

}  // namespace featherly::guide
