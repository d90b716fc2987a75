// Twips, the screen unit in which the windows are laid out and their
// places are saved, and the pixels that Qt places widgets in: 1440 twips to
// the screen's logical inch, so the layout grows with the text where the
// desktop's font DPI is larger than its display scaling gives. At 96 dpi
// (also under any scaling that leaves Qt's logical DPI at 96) that is 15
// twips to a device-independent pixel, the places stored there kept as
// they are. The one conversion of the client and the launcher.
#pragma once

#include <cstdint>

inline constexpr int kTwipsPerInch = 1440;
// The logical DPI of a device-independent pixel at 15 twips.
inline constexpr int kDesignDpi = 96;

namespace screen_twips {
// n / d to the nearest whole number, halves away from zero (d > 0).
constexpr int Nearest(std::int64_t n, std::int64_t d) {
    return n >= 0 ? int((2 * n + d) / (2 * d)) : -int((-2 * n + d) / (2 * d));
}
}  // namespace screen_twips

// At a logical DPI, the nearest whole pixel and the nearest whole twip.
// While a pixel is at least a twip (any DPI up to 1440) a pixel turned into
// twips comes back as the same pixel: places kept in twips never creep.
constexpr int TwipsToPixelsAt(int twips, int dpi) {
    return screen_twips::Nearest(std::int64_t(twips) * dpi, kTwipsPerInch);
}
constexpr int PixelsToTwipsAt(int pixels, int dpi) {
    return screen_twips::Nearest(std::int64_t(pixels) * kTwipsPerInch, dpi);
}

// A screen's logical DPI in whole dots, as Qt resolves point sizes at it;
// the design DPI for one that no conversion could keep (none, or past a
// dot to a twip).
constexpr int LogicalDpiOrDesign(double logicalDpi) {
    if (!(logicalDpi >= 0.5 && logicalDpi < kTwipsPerInch + 0.5)) return kDesignDpi;
    return int(logicalDpi + 0.5);
}

// The DPI that Qt draws the programs' text at: the primary screen's, read
// at the first call once the graphical application has a screen and kept
// from then on (a layout made at one DPI and places saved at another would
// not match). Without one, the design DPI.
int ScreenDpi();

inline int TwipsToPixels(int twips) { return TwipsToPixelsAt(twips, ScreenDpi()); }
inline int PixelsToTwips(int pixels) { return PixelsToTwipsAt(pixels, ScreenDpi()); }
