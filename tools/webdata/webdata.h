#pragma once
// The data set in web form: what featherly-webdata makes of a program directory for the web
// app. The record files, the region outlines, the example region lists and the icons go as
// they are; every bitmap becomes a lossless PNG of the same pixels; every song sketch an Ogg
// Opus file; a manifest lists each file with its size and SHA-256 for the app's offline cache.
#include <cstdint>
#include <string>
#include <vector>

namespace featherly::webdata {

enum class Conversion { Copy, Picture, Song };

struct WebFile {
    std::string source;  // relative to the program directory
    std::string target;  // relative to the web data directory
    Conversion conversion = Conversion::Copy;
};

// What the web data set holds, from the files of `programDirectory`: every data file, each
// bitmap in its species' folder (the program directory's links to them are left out, the app
// finds a species' first picture in its folder), no programs, help pages, printed guide or
// settings. In the order of the targets, each target once: where a bitmap's web name is a PNG
// the program directory has already (an icon), that PNG is taken.
std::vector<WebFile> plan(const std::string& programDirectory);

// Whether `target` belongs to what the Identify screen needs before anything else: the index,
// the statuses, the group files, the species names, Best matches' near entries and date table,
// and the icons.
bool firstScreen(const std::string& target);

// Writes `bitmap` as a PNG of exactly its pixels to `png`; false with `error` on failure.
bool writePicture(const std::string& bitmap, const std::string& png, std::string* error);

// Whether two picture files decode to the same pixels (same size, same colour of every pixel);
// `why` says where they differ.
bool samePixels(const std::string& a, const std::string& b, std::string* why);

// Lowercase hexadecimal SHA-256 of a file's bytes; empty when it cannot be read.
std::string sha256Of(const std::string& path);

}  // namespace featherly::webdata
