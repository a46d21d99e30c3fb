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
    view.dataRecord = entry->dataRecord;
    view.indexName = trimmed(entry->indexName);
    view.name = naturalName(entry->indexName);
    view.family = familyName(entry->familyCode, entry->subfamilyCode);

    FileError error;
    // An unreadable record reads as a blank one: no pictures, no recording, no sizes.
    PictureSoundRecord picture;
    if (auto p = readPictureSound(dir, view.dataRecord, &error))
        picture = *p;
    else
        view.pictureError = error;
    SpeciesInfoRecord info;
    if (auto i = readSpeciesInfo(dir, view.dataRecord, &error))
        info = *i;
    else
        view.infoError = error;
    const PageLookup page = readPageRecord(dir, view.dataRecord);
    view.pageError = page.error;

    view.size = sizeText(info.minSize, info.maxSize, state.useInches);
    // regionStatus[0] is never filled: it stands for "no species", which does not occur.
    const bool known = view.dataRecord >= 1 && view.dataRecord <= SpeciesCount &&
                       static_cast<size_t>(view.dataRecord) < state.regionStatus.size();
    view.status = statusLines(known ? state.regionStatus[static_cast<size_t>(view.dataRecord)]
                                    : std::string_view());

    const std::string folder = dataPath(dir, trimmed(picture.pictureFolder));
    for (int n = 1; n <= std::min<int>(picture.pictureCount, 3); ++n) {
        SpeciesPicture p;
        p.baseName = trimmed(picture.picture(n));
        p.caption = pictureCaption(p.baseName);
        p.path = dataPath(folder, p.baseName + ".bmp");
        view.pictures.push_back(std::move(p));
    }
    view.firstPicturePath = view.pictures.empty()
                                ? dataPath(dir, files::NoPicture)
                                : dataPath(dir, view.pictures.front().baseName + ".bmp");

    view.hasRecording = picture.hasRecording();
    view.recordingFile = trimmed(picture.soundCode) + ".wav";
    view.recordingPath = dataPath(dir, view.recordingFile);

    view.pageText = trimmedRight(pageReferenceText(page.page, state.referenceBook));
    view.account = trimmedRight(info.infoText);
    return view;
}

std::optional<SpeciesView> describeSpecies(const AppState& state, int dataRecord) {
    for (size_t i = 0; i < state.speciesIndex.size(); ++i)
        if (state.speciesIndex[i].dataRecord == dataRecord)
            return describeEntry(state, static_cast<int>(i) + 1);
    return std::nullopt;
}

}  // namespace featherly
