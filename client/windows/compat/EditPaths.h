// Text moves between the clipboard and a window's boxes only through the
// window's own Edit commands, which decide by the kind of box whether the
// move is allowed. Qt's text boxes have ways of their own around those
// commands (their context menu, middle-button paste of the selection,
// dropped text, the other copy, cut and paste keys); here they are shut.
#pragma once

class QWidget;

namespace compat {

// For every line edit (those of editable combos too) and text edit under
// root: no context menu of Qt's own (and none of the parent's in its place),
// no drops, the middle button does nothing, and Qt's copy, cut and paste
// keys go nowhere. The window's menu keys (MenuKeys, which take Ctrl+C and
// Ctrl+V before any box sees them) still reach the menus. Install it before
// any other filter of those boxes, so that the others see the mouse first.
void EditOnlyThroughTheMenus(QWidget* root);

}  // namespace compat
