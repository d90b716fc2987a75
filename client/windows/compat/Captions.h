// Captions that fit their controls. Linux sans fonts run wider than the
// legacy toolkit's, and some captions (the French ones, classification
// names from the database) do not fit the controls sized for it: such a
// control shows its caption in the narrow face of the same family instead
// of clipping it. A combo's current text counts as its caption. Where even
// the narrow face is too wide, a combo grows into the free room beside it
// (Grow.h); where that room is not enough either, a label or drop-down list
// shows the caption cut in the middle (names differ at their end as often as at their start:
// "Synthetic 1", "Synthetic 2"), and its tool tip shows it whole. The
// screen check measures captions the same way.
#pragma once

#include <QString>

class QFont;
class QPoint;
class QWidget;

namespace compat {

// The width a control leaves for its caption (labels, buttons, check and
// option boxes, frame titles, a combo's current text), with the caption as
// drawn; -1 for a control that shows no caption.
int CaptionRoom(const QWidget* control, QString& caption);
// True when the control shows no caption or its caption fits.
bool CaptionFits(const QWidget* control);
// Gives the control the application font (its weight kept) or, when the
// caption does not fit in it, the narrow face; a combo whose caption does
// not fit even so grows, and one that has grown takes its place back when
// its caption fits there.
void FitCaption(QWidget* control);
// FitCaption for every captioned control of the window.
void FitCaptions(QWidget* window);
// The font in the narrow face, at the same size and weight.
QFont NarrowFace(QFont font);

// Marks a one-line label or a drop-down list that draws ShownCaption.
void LetCutCaption(QWidget* control);
// The caption as the control draws it: whole, or cut in the middle to its
// room when the control is marked so and its caption does not fit.
QString ShownCaption(const QWidget* control);
// For a control whose caption is cut: shows the whole caption (then the
// control's own tool tip, if any) as the tool tip at globalPos; false when
// the caption is whole.
bool ShowWholeCaption(QWidget* control, const QPoint& globalPos);

}  // namespace compat
