#pragma once

namespace qx {

// Window positions and sizes are given in twips; the screen is taken at 96 dots per
// inch, 1440 twips per inch, once for every window.
constexpr int kTwipsPerPixel = 15;
constexpr int twipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}

} // namespace qx
