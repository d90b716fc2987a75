// F10 takes the window's menu bar as Alt pressed alone does: its first
// title lit, the keyboard in the bar (arrows move, Down or Enter opens the
// menu, Esc gives the focus back), as the legacy menus do. Qt's menu bar
// serves Alt alone itself but knows nothing of F10.
#pragma once

class QMenuBar;

namespace compat {

void TakeMenuBarByF10(QMenuBar* bar);

}  // namespace compat
