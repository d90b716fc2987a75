// Controls that grow to show their text whole. A control whose text does not
// fit its place takes the free room beside it: to the right first, then to
// the left, inside its parent (its frame) and its window and short of the
// parent's other shown controls; the text is cut only where no room is
// left. When its text fits again it takes its own place back. Its own place
// is the last one that code gave it: any geometry this did not set.
#pragma once

class QRect;
class QWidget;

namespace compat {

// Where the control stands when it has not grown.
QRect DesignPlace(const QWidget* control);
// Gives the control the width it needs (at least its own place's), as far
// as the free room beside it allows.
void GrowToWidth(QWidget* control, int needed);

}  // namespace compat
