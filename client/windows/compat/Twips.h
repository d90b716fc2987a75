// Absolute placement in twips, the unit every place and size of the
// windows is given in (the conversion itself is the core's ScreenTwips.h).
#pragma once

#include "ScreenTwips.h"

#include <QString>
#include <QWidget>

namespace compat {

using ::PixelsToTwips;
using ::TwipsToPixels;

// Places a control relative to its parent, all four values in twips.
void PlaceTw(QWidget* widget, int left, int top, int width, int height);

// A new control of type W under its legacy name, placed in twips.
template <class W>
W* NewPlaced(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    PlaceTw(w, left, top, width, height);
    return w;
}

}  // namespace compat
