// A top-level window placed by its outer corner, frame included, as the
// legacy toolkit's Left and Top are. Qt on X11 may put the client area, not
// the frame, at a place asked before a window manager has framed the window,
// and a frame's size is known only once the window is shown: at its first
// framing the window is put again where it was asked, by its frame, and a
// window centred before then is centred again by its outer size. With no
// window manager (no frame) nothing changes.
#pragma once

#include <QSize>

class QWidget;

namespace compat {

// What the frame adds to the window's size: nothing until it is framed.
QSize FrameSize(const QWidget& window);

// Keeps the window's place as its frame's corner from its first show on.
void PlaceByFrame(QWidget& window);
// The window, kept by PlaceByFrame, was just centred by its size without the
// frame: once the frame is known, it moves by half the frame's size to stay
// centred. A window whose frame is known is centred by its outer size
// already and stays.
void CentreByFrame(QWidget& window);

}  // namespace compat
