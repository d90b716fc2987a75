// The legacy toolkit's Click: a list's or combo's Click runs when the coder
// picks a row and also, at once and inside the call, when code sets the
// index to another row; an option button's Click runs when the coder or
// code switches it on. Qt's signals fire at other times (clear(), the first
// addItem, every setChecked), so every Click handler is attached here and
// every index or option set from code goes through here. A combo's setters
// also fit its new current text (Captions.h).
#pragma once

#include <QStringList>

#include <functional>

class QAbstractButton;
class QComboBox;
class QListWidget;
class QRadioButton;

namespace compat {

using Handler = std::function<void()>;

// Runs a handler for an event of the coder: a failure that leaves it is
// reported (text 5008) instead of leaving the Qt slot.
void RunEvent(const Handler& handler) noexcept;
// The handler wrapped so, for connecting to a Qt signal.
Handler EventHandler(Handler handler);

// Attaches the Click handler: run for the coder's own picks and clicks (a
// combo's activated, a list's new current row, a button's click, an option
// button switched on), and by the setters below. Leaving an editable
// combo's box with the text of one of its items is no pick (Qt says
// "activated" then too). From the setters a
// failure goes to the code that set the index, as the legacy toolkit does.
void OnClick(QComboBox* combo, Handler handler);
void OnClick(QListWidget* list, Handler handler);
void OnClick(QAbstractButton* button, Handler handler);

// Sets the index (-1 for none) and, when it changed, runs the Click handler
// before returning. An index outside -1..count-1 throws ClientError
// (invalid property value) and changes nothing.
void SetListIndex(QComboBox* combo, int index);
void SetListIndex(QListWidget* list, int index);
// The list's index as the legacy toolkit has it: the selected row, or -1.
// (Qt may make a row current without selecting it, when the list gets the
// focus; that is no index.)
int ListIndex(const QListWidget* list);
// Switches the option button on; when it was off, runs its Click handler.
void SetOptionOn(QRadioButton* option);

// Empties the list without any Click; nothing is current afterwards.
void ClearList(QComboBox* combo);
void ClearList(QListWidget* list);
// Appends the items without any Click and leaves the current index as it
// was before (-1 after ClearList).
void AddItems(QComboBox* combo, const QStringList& items);
void AddItems(QListWidget* list, const QStringList& items);

}  // namespace compat
