// Plain-text labels, legacy-like combos and the Enter filter.
#include "Controls.h"

#include "Captions.h"
#include "FitControls.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace compat {

QLabel* NewLabel(QWidget* parent, const QString& name) {
    QLabel* label = NewFittingLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QComboBox* NewDropDownList(QWidget* parent, const QString& name) {
    QComboBox* combo = NewFittingCombo(parent, false);
    combo->setObjectName(name);
    return combo;
}

QComboBox* NewEditableCombo(QWidget* parent, const QString& name) {
    QComboBox* combo = NewFittingCombo(parent, true);
    combo->setObjectName(name);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setDuplicatesEnabled(true);
    return combo;
}

void AddSorted(QComboBox* combo, const QString& item) {
    int at = combo->count();
    for (int i = 0; i < combo->count(); ++i) {
        if (QString::compare(combo->itemText(i), item, Qt::CaseInsensitive) > 0) {
            at = i;
            break;
        }
    }
    const QSignalBlocker blocker(combo);
    const int index = combo->currentIndex();
    const QString text = combo->currentText();
    combo->insertItem(at, item);
    if (index >= 0) {
        combo->setCurrentIndex(index >= at ? index + 1 : index);
    } else if (combo->currentIndex() != -1) {
        combo->setCurrentIndex(-1);
    }
    if (combo->isEditable() && combo->currentText() != text) combo->setEditText(text);
    FitCaption(combo);
}

int FindStringExact(const QComboBox* combo, const QString& text) {
    return combo->findText(text, Qt::MatchFixedString);  // fixed string: case ignored
}

namespace {

class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit* box, int characters) : QObject(box), box_(box), limit_(characters) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
        // A typed character may not make the text longer than the limit;
        // a longer text set from code stays as it is.
        const qsizetype after = box_->text().size() - box_->selectedText().size() + typed.size();
        return after > limit_;
    }

private:
    QLineEdit* box_;
    int limit_;
};

class EnterFilter : public QObject {
public:
    EnterFilter(QObject* owner, Handler h) : QObject(owner), handler(std::move(h)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        RunEvent(handler);
        return true;
    }
    Handler handler;
};

}  // namespace

void MakeReadOnlyWithCaret(QPlainTextEdit* box) {
    box->setReadOnly(true);  // resets the interaction flags
    box->setTextInteractionFlags(box->textInteractionFlags() | Qt::TextSelectableByKeyboard);
}

void ShowTextsFromStart(QWidget* window) {
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        // A text set by code leaves the box unmodified; typing and inserts
        // modify it and keep the caret where the coder put it.
        QObject::connect(box, &QLineEdit::textChanged, box, [box] {
            if (!box->isModified()) box->setCursorPosition(0);
        });
    }
}

void SetTypingLimit(QLineEdit* box, int characters) {
    box->installEventFilter(new TypingLimit(box, characters));
}

void OnEnter(QWidget* widget, Handler handler) {
    auto* filter = new EnterFilter(widget, std::move(handler));
    widget->installEventFilter(filter);
    // An editable combo has the focus itself and hands keys to its line edit
    // directly; keys sent to the line edit itself are caught there.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}

}  // namespace compat
