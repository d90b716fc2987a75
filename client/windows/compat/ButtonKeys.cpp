// One application-wide filter of the key presses and access-key shortcuts
// that reach the controls of the windows it serves.
#include "ButtonKeys.h"

#include "AccessLetters.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace compat {

namespace {

bool IsEnter(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// Alt with a character, without Ctrl or Meta (Ctrl+Alt is AltGr on some
// keyboards and types its character).
bool IsAltLetter(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers();
    return (mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier)) &&
           !key->text().isEmpty() && key->text().at(0).isPrint();
}

bool IsTextBox(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
        qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(w);
    return combo && combo->isEditable();
}

// As a click of the legacy toolkit by its access key: the focus moves to
// the button, the lost-focus handler of the control it leaves runs (from
// the event loop, Focus.h), then the button's click, as a mouse click
// would.
void PressByAccessKey(QAbstractButton* button) {
    if (button->focusPolicy() & Qt::TabFocus) button->setFocus(Qt::ShortcutFocusReason);
    QTimer::singleShot(0, button, [button] {
        if (button->isEnabled() && button->isVisible()) button->click();
    });
}

// Whether the button's access key is Alt with this key, or an accented
// letter of the key's bare letter.
bool AnswersKey(const QAbstractButton* button, int key) {
    if (QKeySequence::mnemonic(button->text()) == QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key))))
        return true;
    return key > 0 && key <= 0xFFFF && AnswersByBareLetter(button->text(), QChar(char16_t(key)));
}

// The one shown, enabled button of the window that answers Alt with this
// key, or none (also when two buttons share the letter).
QAbstractButton* ButtonOfKey(QWidget* window, int key) {
    QAbstractButton* found = nullptr;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled() || !AnswersKey(b, key)) continue;
        if (found) return nullptr;
        found = b;
    }
    return found;
}

class ButtonKeys : public QObject {
public:
    ButtonKeys() : QObject(qApp) { qApp->installEventFilter(this); }

    void serve(QWidget* window) {
        windows_.erase(std::remove(windows_.begin(), windows_.end(), nullptr), windows_.end());
        windows_.emplace_back(window);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::Shortcut) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !served(widget->window())) return false;
        if (type == QEvent::Shortcut) return shortcut(widget, static_cast<QShortcutEvent*>(event));
        return keyPress(widget, static_cast<QKeyEvent*>(event));
    }

private:
    bool served(const QWidget* window) const {
        return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
    }

    static bool shortcut(QWidget* widget, const QShortcutEvent* event) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        // Two controls of one letter: Qt moves the focus between them, as
        // the legacy toolkit does.
        if (!button || event->isAmbiguous()) return false;
        PressByAccessKey(button);
        return true;
    }

    static bool keyPress(QWidget* widget, const QKeyEvent* key) {
        if (IsEnter(key)) {
            auto* button = qobject_cast<QPushButton*>(widget);
            if (!button || !button->isEnabled()) return false;
            button->click();
            return true;
        }
        if (!IsAltLetter(key)) return false;
        // Here only when no shortcut took the key: the window was not yet
        // active again, or the key is the bare letter of an accented one.
        QAbstractButton* button = ButtonOfKey(widget->window(), key->key());
        if (button) PressByAccessKey(button);
        return button || IsTextBox(widget);
    }

    std::vector<QPointer<QWidget>> windows_;
};

}  // namespace

void UseButtonKeys(QWidget* window) {
    static QPointer<ButtonKeys> keys;
    if (!keys) keys = new ButtonKeys;  // owned by the application
    keys->serve(window);
}

}  // namespace compat
