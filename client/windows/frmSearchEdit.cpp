// Edit > Copy and Edit > Paste of the main window: plain text between the
// clipboard and the control with the focus, allowed or refused by the kind
// of that control; a paste into the description box or the details pane's
// code box can start its search at once (Auto Search on Paste).
#include "frmSearch.h"

#include "Click.h"
#include "ClientError.h"
#include "EditPaths.h"
#include "Guard.h"
#include "Language.h"
#include "Messages.h"
#include "Options.h"
#include "PlatformServices.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <optional>

using compat::Warn;

namespace {

constexpr int16_t kTextCannotCopy = 4006;
constexpr int16_t kTextCannotPaste = 4007;

// The kinds of control that decide what Copy and Paste may do.
enum class Kind { TextBox, EditableCombo, DropDownList, ListBox, Other };

struct ActiveControl {
    QWidget* widget = nullptr;  // the combo, not its line edit
    Kind kind = Kind::Other;
};

// The window's control with the focus. The line edit of an editable combo
// stands for its combo.
ActiveControl ActiveControlOf(QWidget* window) {
    QWidget* focus = window->focusWidget();
    if (!focus) throw ClientError::NoObject();
    if (auto* combo = qobject_cast<QComboBox*>(focus->parentWidget());
        combo && combo->lineEdit() == focus)
        focus = combo;
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
        return {focus, Kind::TextBox};
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return {focus, combo->isEditable() ? Kind::EditableCombo : Kind::DropDownList};
    if (qobject_cast<QListWidget*>(focus)) return {focus, Kind::ListBox};
    return {focus, Kind::Other};
}

// The same, or nothing after the failure is reported: without a control
// with the focus the command is not run at all.
std::optional<ActiveControl> ActiveControlReported(QWidget* window) noexcept {
    try {
        return ActiveControlOf(window);
    } catch (...) {
        guard_detail::ReportCurrent();
        return std::nullopt;
    }
}

QString SelectedText(QWidget* textBox) {
    if (auto* box = qobject_cast<QLineEdit*>(textBox)) return box->selectedText();
    // Line ends as line feeds (a cursor's own selected text has U+2029).
    return static_cast<QPlainTextEdit*>(textBox)->textCursor().selection().toPlainText();
}

// The clipboard cleared, then the text put on it (also when empty).
void CopyToClipboard(const QString& text) {
    Platform().clearClipboard();
    Platform().setClipboardText(text);
}

}  // namespace

void frmSearch::connectEditCommands() {
    connect(mnuEditCopy, &QAction::triggered, this, compat::EventHandler([this] { mnuEditCopy_Click(); }));
    connect(mnuEditPaste, &QAction::triggered, this,
            compat::EventHandler([this] { mnuEditPaste_Click(); }));
    compat::EditOnlyThroughTheMenus(this);
}

void frmSearch::mnuEditCopy_Click() {
    const std::optional<ActiveControl> found = ActiveControlReported(this);
    if (!found) return;
    const ActiveControl& active = *found;
    switch (active.kind) {
    case Kind::TextBox:
        CopyToClipboard(SelectedText(active.widget));
        break;
    case Kind::EditableCombo:
        CopyToClipboard(static_cast<QComboBox*>(active.widget)->lineEdit()->selectedText());
        break;
    case Kind::DropDownList:
    case Kind::ListBox:
        Try([] { Warn(LoadText(kTextCannotCopy)); });
        break;
    case Kind::Other:
        break;
    }
}

void frmSearch::mnuEditPaste_Click() {
    const std::optional<ActiveControl> found = ActiveControlReported(this);
    if (!found) return;
    const ActiveControl& active = *found;
    // The clipboard's text replaces the selection (at the caret when none).
    if (active.widget == txtSearch) {
        txtSearch->insert(Platform().clipboardText());
        if (opt_GetSearchOnPaste()) SearchBadFromDescription();
    } else if (active.kind == Kind::EditableCombo) {
        static_cast<QComboBox*>(active.widget)->lineEdit()->insert(Platform().clipboardText());
        if (active.widget == cboClassificationCode && opt_GetSearchOnPaste()) {
            cboClassificationCode_Click();
            SetFocusOnCboClassificationCode();
        }
    } else {
        Try([] { Warn(LoadText(kTextCannotPaste)); });
    }
}
