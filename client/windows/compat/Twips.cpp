// Twips to pixels and back, and absolute placement in twips.
#include "Twips.h"

#include <QWidget>
#include <QtGlobal>

namespace compat {

int TwipsToPixels(int twips) { return qRound(twips / double(kTwipsPerPixel)); }
int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

void PlaceTw(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                        TwipsToPixels(height));
}

}  // namespace compat
