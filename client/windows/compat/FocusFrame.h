// A list that shows the coder where its focus is, as the legacy lists do:
// a dotted frame round its current row whenever the list has the focus,
// however the focus came (a Tab, a click, code after a search). Fusion's own
// frame is a shade darker than the selection and cannot be seen on it.
#pragma once

class QAbstractItemView;

namespace compat {

void ShowFocusFrame(QAbstractItemView* list);

}  // namespace compat
