// Absolute placement in twips, the unit every place and size of the
// windows is given in (the conversion itself is the core's ScreenTwips.h).
#pragma once

#include "ScreenTwips.h"

class QWidget;

namespace compat {

using ::PixelsToTwips;
using ::TwipsToPixels;

// Places a control relative to its parent, all four values in twips.
void PlaceTw(QWidget* widget, int left, int top, int width, int height);

}  // namespace compat
