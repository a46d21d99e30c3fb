/*
 * Checks fixed-width status strings by position: each entry is three characters, and each of them
 * is looked up in the set allowed at its place. A run of records goes through the same check and
 * stops at the first failure.
 */
#include "regions/statuscode.h"

#include "core/records.h"

namespace featherly {

namespace {

constexpr std::string_view Abundances = "CFURX";
constexpr std::string_view Statuses = "PpSsWwTVR";
constexpr std::string_view Qualifiers = "LI -";

// Reads e[0] to e[2], so it needs three characters; the width test in isStatusCodeString ensures
// them.
bool isEntry(std::string_view e) {
    return Abundances.find(e[0]) != std::string_view::npos &&
           Statuses.find(e[1]) != std::string_view::npos &&
           Qualifiers.find(e[2]) != std::string_view::npos;
}

}  // namespace

bool isStatusCodeString(std::string_view status) {
    constexpr size_t Width = CustomListRecord::Size;
    if (status.size() != Width) return false;
    bool ended = false;
    for (size_t at = 0; at < Width; at += 3) {
        const std::string_view entry = status.substr(at, 3);
        // "CP-   FW-" fails on its third entry, because the blank second one has set ended.
        if (entry == "   ") {
            ended = true;
        } else if (ended || !isEntry(entry)) {
            return false;
        }
    }
    return true;
}

size_t firstBadStatusRecord(const unsigned char* records, size_t count) {
    constexpr size_t Width = CustomListRecord::Size;
    for (size_t i = 0; i < count; ++i) {
        const std::string_view s(reinterpret_cast<const char*>(records + i * Width), Width);
        if (!isStatusCodeString(s)) return i + 1;
    }
    return 0;
}

}  // namespace featherly
