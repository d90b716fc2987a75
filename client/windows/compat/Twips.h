// Places and sizes of the windows are given in twips (15 to a pixel at 96
// dots per inch); saved window positions stay in twips.
#pragma once

class QWidget;

namespace compat {

constexpr int kTwipsPerPixel = 15;

int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
// Places a control relative to its parent, all four values in twips.
void PlaceTw(QWidget* widget, int left, int top, int width, int height);

}  // namespace compat
