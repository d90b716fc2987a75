// Every top-level window of a program (its forms, the launcher's banner, the
// message boxes and whatever window comes next) is placed by its frame, put
// back when a window manager minimises it without a minimise box, and keeps
// its fixed size on a screen of another scaling ratio. One
// filter on the application equips each window as it is first shown, so
// that no window escapes it by being made elsewhere.
#pragma once

class QApplication;
class QWidget;

namespace compat {

// From now on, each top-level window is equipped as it is shown.
void EquipTopLevels(QApplication& app);
// Whether a window is one that a window manager frames and that is
// equipped: a window or a dialog, not a menu, a tool tip or a pop-up.
bool IsFramedTopLevel(const QWidget& widget);

}  // namespace compat
