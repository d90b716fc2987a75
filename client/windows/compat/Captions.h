// Captions that fit their controls. Linux sans fonts run wider than the
// legacy toolkit's, and some captions (the French ones, classification
// names from the database) do not fit the controls sized for it: such a
// control shows its caption in the narrow face of the same family instead
// of clipping it. The screen check measures captions the same way.
#pragma once

#include <QString>

class QWidget;

namespace compat {

// The width a control leaves for its caption (labels, buttons, check and
// option boxes, frame titles), with the caption as drawn; -1 for a control
// that shows no caption.
int CaptionRoom(const QWidget* control, QString& caption);
// True when the control shows no caption or its caption fits.
bool CaptionFits(const QWidget* control);
// Gives the control the application font (its weight kept) or, when the
// caption does not fit in it, the narrow face.
void FitCaption(QWidget* control);
// FitCaption for every captioned control of the window.
void FitCaptions(QWidget* window);

}  // namespace compat
