// Absolute placement in twips.
#include "Twips.h"

#include <QWidget>

namespace compat {

void PlaceTw(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                        TwipsToPixels(height));
}

}  // namespace compat
