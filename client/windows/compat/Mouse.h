// Mouse rules of the legacy toolkit: a list box does not select the row
// under a right-button press; a control's mouse release goes to its own
// handler and not on to the frame behind it (Qt passes releases that a
// label or option button ignores to the parent); no context menu of Qt's
// own where the window has pop-ups of its own.
#pragma once

#include <functional>

class QAbstractItemView;
class QWidget;

namespace compat {

// Button codes of the legacy mouse events.
enum MouseButtonCode : short { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

// Right-button presses (and double clicks) on the view do nothing.
void SwallowRightPress(QAbstractItemView* view);
// Runs the handler with the button's code when a button is released over
// the widget; the widget still gets the release, its parent never does.
// The widget shows no context menu of Qt's own.
void OnMouseUp(QWidget* widget, std::function<void(short button)> handler);

// Runs the handler when the left button is double-clicked in the view.
void OnDoubleClick(QAbstractItemView* view, std::function<void()> handler);
// Runs the handler each time the widget gets the focus.
void OnGotFocus(QWidget* widget, std::function<void()> handler);

}  // namespace compat
