#pragma once
// The commands that draw (map, checklist) need Qt Gui, which takes most of a text command's
// time to load. Their painting lives in a module of its own, featherly-draw.so, loaded
// when a command first draws and reached through the table below; the text commands load
// nothing from Qt. The module is built with the tool from the same sources, so the table
// passes the model's own types; its stamp refuses a module from another build.
#include <cstddef>
#include <string>
#include <vector>

#include "core/paths.h"
#include "learn/checklist.h"
#include "map/rangelook.h"
#include "map/regionmap.h"

namespace featherly {

inline constexpr const char* DrawingModuleName = "featherly-draw.so";
// Where the installed module lies, relative to the folder of the installed programs.
inline constexpr const char* InstalledDrawingFolder = files::InstalledModules;

// What both sides must agree on: the version and the layout of the types passed.
struct DrawingStamp {
    const char* version = FEATHERLY_VERSION;
    size_t map = sizeof(RegionMap), range = sizeof(SpeciesRange), checklist = sizeof(Checklist),
           text = sizeof(std::string);
    bool operator==(const DrawingStamp& o) const;
};

struct Drawing {
    DrawingStamp stamp;
    // The range map `width` pixels wide as a PNG, titled `title` (Latin-1, as stored) with
    // `currentRegion` outlined (-1: none); its height goes to `height`. False when the image
    // cannot be encoded.
    bool (*mapPng)(const RegionMap& map, const SpeciesRange& range, int width,
                   const std::string& title, int currentRegion, std::string& png, int& height);
    // The checklist as a PDF of Letter pages under `region` and `list` ("the life list"),
    // both Latin-1; the number of pages goes to `pages`.
    std::string (*checklistPdf)(const Checklist& checklist, const std::string& region,
                                const std::string& list, int& pages);
};

// The module beside the running program, or else in InstalledDrawingFolder from it, loaded
// once. Without one that loads and matches, nullptr and `problem` ("PATH: REASON", naming
// the file looked for).
const Drawing* drawingModule(std::string* problem);

// The same for a module looked for in the folders `candidates`, in order: the first that
// holds the file is the one loaded (or reported).
const Drawing* loadDrawingModule(const std::vector<std::string>& candidates, std::string* problem);

}  // namespace featherly

// The module's one entry point.
extern "C" const featherly::Drawing* featherly_drawing();
