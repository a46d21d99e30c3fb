/*
 * Keeps one process-wide set of keys already reported, and maps a file's name to a phrase saying
 * what depends on it. The two parts are independent: looking up a phrase doesn't mark the file as
 * reported.
 */
#include "core/filereports.h"

#include <filesystem>
#include <set>

#include "core/paths.h"

namespace featherly {

namespace {

// Created on first use, so it is ready even if called while other static objects are being set up.
std::set<std::string>& reported() {
    static std::set<std::string> keys;
    return keys;
}

struct Effect {
    const char* fileName;
    const char* affects;
};

constexpr Effect Effects[] = {
    {files::Settings,
     "the saved options, units, reference book and region (the defaults are used)"},
    {files::RegionStatus,
     "the status of every species in the provinces, states and large areas, "
     "and so every search"},
    {files::SpeciesIndex, "the species names, every list and every search"},
    {files::PictureSound, "the pictures and songs of the species, and the lists of them"},
    {files::SpeciesInfo, "the field accounts and sizes of the species"},
    {files::FamilyText, "the group descriptions of the field-mark windows"},
    {files::BookTitles, "the titles of the reference books"},
    {files::Pages, "the page references of the species"},
    {files::NoPicture, "the picture shown for a species without one"},
};

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

// insert() adds the key and tells in the same step whether it was new.
bool firstReportOf(const std::string& key) { return reported().insert(key).second; }

void forgetFileReports() { reported().clear(); }

std::string whatFileAffects(std::string_view path) {
    const std::string name = std::filesystem::path(std::string(path)).filename().string();
    // Exact names are tried before the endings below, so a listed file keeps its own phrase. An
    // unknown file yields an empty string.
    for (const Effect& e : Effects)
        if (name == e.fileName) return e.affects;
    if (endsWith(path, files::Help)) return "the help";
    if (endsWith(name, ".lst")) return "the custom region list and its statuses";
    if (endsWith(name, ".bmp") || endsWith(name, ".BMP")) return "this picture";
    if (endsWith(name, ".wav")) return "this song";
    if (endsWith(name, ".dat")) return "the field-mark search of its bird group";
    return {};
}

}  // namespace featherly
