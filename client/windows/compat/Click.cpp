// Click handlers kept beside their controls, and the setters that run them
// the way the legacy toolkit does.
#include "Click.h"

#include "Captions.h"
#include "ClientError.h"
#include "Guard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

namespace compat {

namespace {

// The handler lives as a child of its control, so it goes when the control goes.
class ClickHandler : public QObject {
public:
    ClickHandler(QObject* owner, Handler h) : QObject(owner), handler(std::move(h)) {
        setObjectName(QStringLiteral("compat.click"));
    }
    Handler handler;
};

// Qt's editable combo says "activated" also when the coder leaves its box
// (focus out, Return) with a text that equals one of its items: no pick of
// the coder's, so no Click. The watch is up from such an event until the
// event loop turns.
class FinishedEditing : public QObject {
public:
    // The combo has the focus and hands its focus and key events to the box
    // directly; events sent to the box itself are seen there.
    explicit FinishedEditing(QComboBox* combo) : QObject(combo) {
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }
    bool finishing = false;
    bool eventFilter(QObject*, QEvent* event) override {
        bool leaving = event->type() == QEvent::FocusOut;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            leaving = key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        if (leaving && !finishing) {
            finishing = true;
            QTimer::singleShot(0, this, [this] { finishing = false; });
        }
        return false;
    }
};

ClickHandler* HandlerOf(QObject* control) {
    return control->findChild<ClickHandler*>(QStringLiteral("compat.click"),
                                              Qt::FindDirectChildrenOnly);
}

void RunClick(QObject* control) {
    if (ClickHandler* h = HandlerOf(control); h && h->handler) h->handler();
}

void RunUserClick(QObject* control) noexcept {
    RunEvent([control] { RunClick(control); });
}

ClickHandler* Attach(QObject* control, Handler handler) {
    if (ClickHandler* old = HandlerOf(control)) {
        old->handler = std::move(handler);
        return old;
    }
    return new ClickHandler(control, std::move(handler));
}

}  // namespace

void RunEvent(const Handler& handler) noexcept {
    Try([&] {
        if (handler) handler();
    });
}

Handler EventHandler(Handler handler) {
    return [h = std::move(handler)] { RunEvent(h); };
}

void OnClick(QComboBox* combo, Handler handler) {
    ClickHandler* h = Attach(combo, std::move(handler));
    QPointer<FinishedEditing> editing;
    if (combo->lineEdit()) editing = new FinishedEditing(combo);
    QObject::connect(combo, &QComboBox::activated, h, [combo, editing] {
        if (!editing || !editing->finishing) RunUserClick(combo);
    });
}

void OnClick(QListWidget* list, Handler handler) {
    ClickHandler* h = Attach(list, std::move(handler));
    // Code changes the selection only under a signal blocker, so a signal
    // that arrives is the coder's. (Not currentRowChanged: Qt makes a row
    // current, unselected, when the list gets the focus.)
    QObject::connect(list, &QListWidget::itemSelectionChanged, h, [list] {
        if (ListIndex(list) >= 0) RunUserClick(list);
    });
}

void OnClick(QAbstractButton* button, Handler handler) {
    ClickHandler* h = Attach(button, std::move(handler));
    if (qobject_cast<QRadioButton*>(button)) {
        // Only switching on is a Click (a click on the chosen option is not);
        // code switches options on only under a blocker, in SetOptionOn.
        QObject::connect(button, &QAbstractButton::toggled, h, [button](bool on) {
            if (on) RunUserClick(button);
        });
    } else {
        QObject::connect(button, &QAbstractButton::clicked, h, [button] { RunUserClick(button); });
    }
}

void SetListIndex(QComboBox* combo, int index) {
    if (index < -1 || index >= combo->count()) throw ClientError::InvalidPropertyValue();
    if (combo->currentIndex() == index) return;
    {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index);
    }
    FitCaption(combo);
    RunClick(combo);
}

int ListIndex(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

void SetListIndex(QListWidget* list, int index) {
    if (index < -1 || index >= list->count()) throw ClientError::InvalidPropertyValue();
    if (ListIndex(list) == index) return;
    {
        const QSignalBlocker blocker(list);
        if (index < 0) {
            list->clearSelection();
            list->setCurrentRow(-1);
        } else {
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        }
    }
    RunClick(list);
}

void SetOptionOn(QRadioButton* option) {
    if (option->isChecked()) return;
    {
        const QSignalBlocker blocker(option);
        option->setChecked(true);
    }
    RunClick(option);
}

void ClearList(QComboBox* combo) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    if (combo->isEditable()) combo->clearEditText();
    FitCaption(combo);
}

void ClearList(QListWidget* list) {
    const QSignalBlocker blocker(list);
    list->clear();
}

void AddItems(QComboBox* combo, const QStringList& items) {
    const QSignalBlocker blocker(combo);
    const int index = combo->currentIndex();
    const QString text = combo->isEditable() ? combo->currentText() : QString();
    combo->addItems(items);
    // The first item into an empty combo becomes current in Qt; not here.
    if (combo->currentIndex() != index) combo->setCurrentIndex(index);
    if (combo->isEditable() && combo->currentText() != text) combo->setEditText(text);
    FitCaption(combo);
}

void AddItems(QListWidget* list, const QStringList& items) {
    const QSignalBlocker blocker(list);
    list->addItems(items);
}

}  // namespace compat
