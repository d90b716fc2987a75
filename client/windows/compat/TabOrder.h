// The Tab key's order through a window of absolutely placed controls: the
// order of their places, as the coder reads the window (Qt's own order is
// the order in which the controls were made), and where Tab lands.
#pragma once

#include <functional>

class QWidget;

namespace compat {

// Chains the window's controls that take the focus by Tab in rows from top
// to bottom, each row from left to right. A row is every control whose top
// lies above the middle of the row's first (highest) control, and the
// controls stacked under one of them: of the same left and width, with a
// top above the row's bottom (an up and a down arrow beside one box), taken
// top then bottom before the row goes on to the right. Hidden and disabled
// controls keep their place in the chain; Tab passes over them.
void OrderTabsByPlace(QWidget* window);

// Tab and Shift+Tab into a pair (group) of option buttons of the window
// land on the button that is switched on, as the coder left it (Qt lands
// on the group's first button going forward and its last going back).
void TabToCheckedOptions(QWidget* window);

// While passOver() holds, Tab and Shift+Tab pass over the widget: the focus
// that they bring goes on in the same direction, as the key would move it
// from the widget. Other ways in (a click, code) reach the widget and its
// own focus handlers as before.
void PassTabOver(QWidget* widget, std::function<bool()> passOver);

// Takes the Tab controls of cover's window that cover lies over out of the
// Tab chain (they keep their place in it), and brings the focus from such a
// control into cover; PutBackCoveredTabs gives them back their Tab.
void TakeCoveredTabs(QWidget* cover);
void PutBackCoveredTabs(QWidget* cover);

// Forgets the control that had the window's focus at its last closing: the
// window's next show starts on the first control of its Tab chain, unless
// its load puts the focus elsewhere.
void FocusFirstTabControl(QWidget* window);

}  // namespace compat
