// Twips, the screen unit in which the windows are laid out and their
// positions are saved, and the pixels that Qt places widgets in: 15 twips
// to a device-independent pixel (at scale 1 a device pixel; scaled, the
// legacy's 1440 twips to a logical inch), which keeps the places stored at
// scale 1 valid at every scale. The one conversion of the client and the
// launcher.
#pragma once

inline constexpr int kTwipsPerPixel = 15;

// The nearest whole pixel. A whole number of twips never lies halfway
// between two pixels, so no tie rule is needed.
constexpr int TwipsToPixels(int twips) {
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }
