/*
 * Gathers what can be shown about one species from its index entry, its three records in the
 * program directory and the current region, units and reference book. describeEntry does the work:
 * it takes the data record number from the entry, reads the records, then turns them into texts
 * and paths. A failed read is noted in the view and the work goes on with a blank record. Names
 * from the picture record are checked before they become paths. describeSpecies first finds the
 * entry number, then follows the same route.
 */
#include "search/speciesview.h"

#include <algorithm>

#include "core/bytes.h"
#include "core/paths.h"
#include "search/books.h"
#include "search/catalogue.h"
#include "search/texts.h"

namespace featherly {

std::vector<FileError> SpeciesView::errors() const {
    std::vector<FileError> all;
    for (const auto* e : {&pictureError, &infoError, &pageError})
        if (*e) all.push_back(**e);
    return all;
}

std::optional<SpeciesView> describeEntry(const AppState& state, int speciesNumber) {
    const SpeciesIndexRecord* entry = indexEntry(state, speciesNumber);
    if (!entry) return std::nullopt;
    const std::string& dir = state.programDirectory;
    SpeciesView view;
    view.speciesNumber = speciesNumber;
    // The entry number and the data record number differ: entry 1 may point at record 5, and the
    // files are then read at 5.
    view.species = SpeciesId(entry->dataRecord);
    view.indexName = trimmed(entry->indexName);
    view.name = englishName(state, view.species);
    view.family = familyName(entry->familyCode, entry->subfamilyCode);

    // Shared by the first two reads, so each failure is copied into the view before the next read
    // can overwrite it.
    FileError error;
    // An unreadable record reads as a blank one: no pictures, no recording, no sizes.
    PictureSoundRecord picture;
    if (auto p = readPictureSound(dir, view.species.dataRecord(), &error))
        picture = *p;
    else
        view.pictureError = error;
    SpeciesInfoRecord info;
    if (auto i = readSpeciesInfo(dir, view.species.dataRecord(), &error))
        info = *i;
    else
        view.infoError = error;
    const PageLookup page = readPageRecord(dir, view.species.dataRecord());
    view.pageError = page.error;

    view.size = sizeText(info.minSize, info.maxSize, state.useInches);
    view.status = statusLines(state.statusOf(view.species));

    // Names come from DemoPic.dat: one that is not a plain file name (a separator, "..", a
    // drive) would reach outside the program directory, so it names no file at all (an empty
    // path, which the window shows as a missing picture) and the record counts as damaged.
    const auto damaged = [&](const std::string& what) {
        // The first complaint stays: a count of 5 followed by a bad picture name reports only the
        // count.
        if (!view.pictureError)
            view.pictureError =
                FileError{dataPath(dir, files::PictureSound),
                          "record " + std::to_string(view.species.dataRecord()) + " " + what, 0};
    };
    const std::string folderName = trimmed(picture.pictureFolder);
    const bool folderPlain = folderName.empty() || isPlainFileName(folderName);
    if (picture.pictureCount < 0 || picture.pictureCount > 3)
        damaged("gives " + std::to_string(picture.pictureCount) +
                " pictures; a species has 0 to 3");
    const std::string folder = dataPath(dir, folderName);
    // A count of 7 still yields three pictures, and -1 yields none.
    for (int n = 1; n <= std::min<int>(picture.pictureCount, 3); ++n) {
        SpeciesPicture p;
        p.baseName = trimmed(picture.picture(n));
        p.caption = pictureCaption(p.baseName);
        const bool plain = isPlainFileName(p.baseName);
        if (!plain || !folderPlain)
            damaged("names the picture \"" + (folderName.empty() ? "" : folderName + "/") +
                    p.baseName + "\", which is not a plain file name");
        if (plain && folderPlain) p.path = dataPath(folder, p.baseName + ".bmp");
        // Added even with an empty path, so the picture keeps its place and caption.
        view.pictures.push_back(std::move(p));
    }
    // This copy lies directly in the program directory, so a bad folder name does not empty its
    // path.
    if (view.pictures.empty())
        view.firstPicturePath = dataPath(dir, files::NoPicture);
    else if (isPlainFileName(view.pictures.front().baseName))
        view.firstPicturePath = dataPath(dir, view.pictures.front().baseName + ".bmp");

    const std::string sound = trimmed(picture.soundCode);
    view.hasRecording = picture.hasRecording();
    view.recordingFile = sound + ".wav";
    // An unusable code counts as damage only if the record claims a recording; otherwise the path
    // just stays empty.
    if (isPlainFileName(sound)) {
        view.recordingPath = dataPath(dir, view.recordingFile);
    } else if (view.hasRecording) {
        damaged("names the song \"" + sound + "\", which is not a plain file name");
        view.hasRecording = false;
    }

    view.pageText = trimmedRight(pageReferenceText(page.page, state.referenceBook));
    view.account = trimmedRight(info.infoText);
    return view;
}

std::optional<SpeciesView> describeSpecies(const AppState& state, SpeciesId species) {
    // Entry numbers start at 1, so 0 means that no entry was found.
    if (const int n = entryNumber(state, species)) return describeEntry(state, n);
    return std::nullopt;
}

}  // namespace featherly
