#pragma once
// Window geometry in twips (1/1440 inch), the unit in which every window is laid out.
namespace featherly {

inline constexpr int TwipsPerInch = 1440;

struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// Centring rule: left = (screen width - width) / 2, top = (screen height - height) / 2,
// moved up by `raise` twips (the Search and Display window sits 350 above the centre).
constexpr TwipsRect centred(int screenWidth, int screenHeight, int width, int height,
                            int raise = 0) {
    return {(screenWidth - width) / 2, (screenHeight - height) / 2 - raise, width, height};
}

// A window's place in an area (both in the same unit, pixels of the frame's window area):
// wholly inside it (a window larger than the area is made as large as the area) and, where
// there is room, beside `anchor` (the window it works with) without covering it: to its
// right, else its left, below, above; where none has room, wherever it covers the anchor
// least. `anchor` of zero size means nothing to keep clear: the window is centred.
struct AreaRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const AreaRect&) const = default;
};
AreaRect placeBeside(const AreaRect& area, int width, int height, const AreaRect& anchor);

// Twips to device-independent pixels at `dpi` logical dots per inch, rounded to nearest.
constexpr int twipsToPixels(int twips, double dpi) {
    const double px = twips * dpi / TwipsPerInch;
    return static_cast<int>(px < 0 ? px - 0.5 : px + 0.5);
}

}  // namespace featherly
