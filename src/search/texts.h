#pragma once
// The short texts that describe the species on display: family name, status lines, size,
// plumage caption and page reference. Every blank in them is deliberate; the window shows
// them as returned.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/records.h"
#include "core/state.h"

namespace featherly {

// Family name of a familyCode; code 67 is named by its subfamilyCode (11..16). Unknown codes
// give the empty text.
std::string familyName(int familyCode, int subfamilyCode);

// Abundance word + status word + qualifier of one 3-letter status entry, e.g. "FSL" ->
// "Common Summer Breeder  (Limited range)". Letters outside a table, or missing, add nothing.
std::string statusText(std::string_view entry);

// The three status lines of a region's status string: one per entry for a trimmed length of
// 3, 6 or 9, otherwise "Does not occur in this region" and two empty lines.
std::array<std::string, 3> statusLines(std::string_view statusCode);

// A number as the size text writes it: a leading blank for the sign, then plain decimal
// rounded to 7 significant digits without trailing zeros (7 -> " 7", 17.78f -> " 17.78").
std::string numberText(float value);

// The size label in inches or centimetres, computed in single precision as the data file
// holds the sizes. SizeUnit::Other (units an edited settings file gave) leaves the label
// alone: no text.
std::optional<std::string> sizeText(float minSize, float maxSize, SizeUnit unit);

// The plumage caption named by the last two letters of a trimmed picture base name, or no
// text when the code is not in the table (the caption label then keeps what it showed).
std::optional<std::string> pictureCaption(std::string_view baseName);

// The plumage table itself, code and caption, in table order (the tools that name pictures
// use it too, so that a picture's code always has a caption).
struct PlumageCaption {
    const char* code;
    const char* text;
};
std::span<const PlumageCaption> plumageCaptionTable();

// "  Page  " and the page field of book `referenceBook` (1..5) as stored, or "No Reference"
// when that field is blank or the book number is outside 1..5.
std::string pageReferenceText(const PageRecord& page, int referenceBook);

}  // namespace featherly
