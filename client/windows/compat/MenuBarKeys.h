// The keyboard's way into a window's menu bar, as the legacy menus have it:
// F10, like Alt pressed alone, takes the bar with its first title lit
// (arrows move, Down or Enter opens the menu, Esc gives the focus back).
// Qt's menu bar serves Alt alone itself but knows nothing of F10, and
// Fusion lights a title only while its menu is open or under the mouse.
// An access key of the bar or of the window's menus (pop-ups too) that is
// an accented letter answers its bare letter as well (AccessLetters.h):
// with Alt or in the bar's keyboard mode for a title, typed in an open
// menu for an item.
#pragma once

class QMenuBar;

namespace compat {

void LetKeysTakeMenuBar(QMenuBar* bar);

}  // namespace compat
