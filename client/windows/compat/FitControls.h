// Labels and combos that keep what they show fitting (Captions.h): a
// label or drop-down list draws a caption too wide even for the narrow face
// cut in the middle, with the whole caption in its tool tip; a combo fits
// its current text again whenever the coder or code changes it, and its
// drop-down list is as wide as its widest item. The controls' makers
// (Controls.h) build every label and combo of the windows from these.
#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace compat {

QLabel* NewFittingLabel(QWidget* parent);
QComboBox* NewFittingCombo(QWidget* parent, bool editable);

// A one-line box whose text is wider than its room grows into the free
// room beside it (Grow.h), and takes its own place again when its text fits
// there. Combos grow so by themselves (Captions.h).
void GrowToShowText(QLineEdit* box);

}  // namespace compat
