// The Tab key's order through a window of absolutely placed controls: the
// order of their places, as the coder reads the window (Qt's own order is
// the order in which the controls were made).
#pragma once

class QWidget;

namespace compat {

// Chains the window's controls that take the focus by Tab in rows from top
// to bottom, each row from left to right. A row is every control whose top
// lies above the middle of the row's first (highest) control. Hidden and
// disabled controls keep their place in the chain; Tab passes over them.
void OrderTabsByPlace(QWidget* window);

}  // namespace compat
