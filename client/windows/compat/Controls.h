// Controls that behave as the legacy ones: captions and boxes that show
// their text as plain text (texts carry "<Options>" and coders' words),
// editable combos that neither complete nor insert, sorted combos (Qt has
// no sorted property), and Enter taken by the window instead of the box.
// Labels and combos keep what they show fitting (FitControls.h).
#pragma once

#include "Click.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace compat {

// A label that shows its caption as plain text.
QLabel* NewLabel(QWidget* parent, const QString& name);
// A drop-down list (no typing) or an editable combo without completion or
// insertion on Enter.
QComboBox* NewDropDownList(QWidget* parent, const QString& name);
QComboBox* NewEditableCombo(QWidget* parent, const QString& name);

// The most characters the coder can type into the box. Unlike Qt's
// maxLength it leaves text set from code whole, and a longer text can still
// be shortened.
void SetTypingLimit(QLineEdit* box, int characters);

// Adds an item to a sorted combo: before the first item that sorts after it,
// case ignored (equal items keep their order of arrival). No Click, and the
// current index and text stay.
void AddSorted(QComboBox* combo, const QString& item);

// The index of the first item equal to text, case ignored, or -1 (the
// combo's exact-string search of the legacy toolkit).
int FindStringExact(const QComboBox* combo, const QString& text);

// Makes a several-line box read-only, its caret still shown where it has the
// focus and moved by the arrow keys (Qt's read-only box hides it, so the
// coder cannot see the box has the focus).
void MakeReadOnlyWithCaret(QPlainTextEdit* box);

// Every one-line box of the window (an editable combo's too) shows a text
// put into it by code from its start, as the legacy boxes do; Qt leaves the
// caret at the end and shows a long text's end.
void ShowTextsFromStart(QWidget* window);

// Swallows Return and Enter pressed in the widget (for an editable combo:
// in its line edit) and runs the handler instead; other keys go through.
void OnEnter(QWidget* widget, Handler handler);

}  // namespace compat
