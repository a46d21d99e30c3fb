/*
 * Chooses a window's rectangle by trying four spots around the anchor and scoring each by the
 * anchor area it hides. The size is fitted to the area first, then each spot is pushed inside, and
 * only then is the overlap measured, since the push may move a window back over its anchor.
 */
#include "core/geometry.h"

#include <algorithm>

namespace featherly {

namespace {

// Spans that are apart would give a negative length, and two negatives would multiply into a false
// cover; hence the floor of 0.
int overlap(int a0, int a1, int b0, int b1) {
    return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

AreaRect placeBeside(const AreaRect& area, int width, int height, const AreaRect& anchor) {
    // Limiting the size first keeps `right - w` from falling below `area.left`, an order
    // std::clamp requires.
    const int w = std::clamp(width, 0, std::max(0, area.width));
    const int h = std::clamp(height, 0, std::max(0, area.height));
    const int right = area.left + area.width, bottom = area.top + area.height;
    // Keeps a place inside the area, moving it as little as it must.
    const auto inside = [&](int left, int top) {
        return AreaRect{std::clamp(left, area.left, right - w),
                        std::clamp(top, area.top, bottom - h), w, h};
    };
    if (anchor.width <= 0 || anchor.height <= 0)
        return inside(area.left + (area.width - w) / 2, area.top + (area.height - h) / 2);
    const int anchorRight = anchor.left + anchor.width, anchorBottom = anchor.top + anchor.height;
    // Level with the anchor's top beside it, aligned with its left above or below it.
    const AreaRect candidates[] = {
        inside(anchorRight, anchor.top),
        inside(anchor.left - w, anchor.top),
        inside(anchor.left, anchorBottom),
        inside(anchor.left, anchor.top - h),
    };
    const AreaRect* best = nullptr;
    long bestCovered = 0;
    for (const AreaRect& c : candidates) {
        const long covered =
            static_cast<long>(overlap(c.left, c.left + c.width, anchor.left, anchorRight)) *
            overlap(c.top, c.top + c.height, anchor.top, anchorBottom);
        // Strictly less, so a tie keeps the earlier candidate.
        if (!best || covered < bestCovered) {
            best = &c;
            bestCovered = covered;
        }
        if (covered == 0) break;
    }
    return *best;
}

}  // namespace featherly
