// Small routines shared by the client: window positions in the settings
// store here, and in rooms of their own below it the rows of the byte tables
// exchanged with the adapter library (ByteTable.h) and the texts and
// comma-separated lists (TextLists.h). None is guarded: failures go to the
// caller.
#pragma once

#include "ByteTable.h"
#include "TextLists.h"

#include <QString>

// A window as far as its saved position goes; places and sizes in twips.
class PositionedWindow {
public:
    virtual ~PositionedWindow() = default;
    virtual QString windowName() const = 0;  // the settings section: "frmSearch" ...
    virtual int topTwips() const = 0;
    virtual int leftTwips() const = 0;
    virtual int widthTwips() const = 0;
    virtual int heightTwips() const = 0;
    virtual void setTopTwips(int top) = 0;
    virtual void setLeftTwips(int left) = 0;
    // Told once the window has been centred on the screen by its size.
    virtual void centred() {}
    // False while the window system cannot tell where the window is (as
    // under Wayland), or while it is to move yet (centred by its size, its
    // frame still to come): no place is saved then.
    virtual bool placeKnown() const { return true; }
};

// "The screen" of the place rules is the primary monitor, wherever it lies
// on the desktop; a place that the rules keep on another monitor is kept
// too. Centring puts a window larger than the screen at the screen's edge in
// that direction, never beyond it. A stored place that cannot be read
// throws, with the window at its designed place (the one it has when
// nothing is stored).
void RestoreFormPosition(PositionedWindow& window);
void SaveFormPosition(PositionedWindow& window);
