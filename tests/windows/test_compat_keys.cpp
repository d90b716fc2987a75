// The keys of the buttons: Enter on a focused push button, access keys that
// move the focus before the click, and Alt+letter kept out of text boxes.
#include "window_test.h"

#include "ButtonKeys.h"
#include "Focus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace compat;

// A window of a box, a check box and two buttons, served or not, shown and
// active, with the order of the events its controls raise.
struct Window {
    explicit Window(bool served) {
        box = new QLineEdit(&window);
        notes = new QPlainTextEdit(&window);
        check = new QCheckBox(QStringLiteral("&Tick"), &window);
        ok = new QPushButton(QStringLiteral("&OK"), &window);
        cancel = new QPushButton(QStringLiteral("Ca&ncel"), &window);
        box->setObjectName(QStringLiteral("box"));
        check->setObjectName(QStringLiteral("check"));
        ok->setObjectName(QStringLiteral("ok"));
        cancel->setObjectName(QStringLiteral("cancel"));
        int top = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{box, notes, check, ok, cancel}) {
            w->setGeometry(0, top, 120, 24);
            top += 30;
        }
        for (QPushButton* b : {ok, cancel}) b->setAutoDefault(false);
        QObject::connect(ok, &QPushButton::clicked, [this] { events << "ok"; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { events << "cancel"; });
        QObject::connect(check, &QCheckBox::clicked, [this] { events << "tick"; });
        OnLostFocus(box, [this] { events << "lost"; });
        if (served) UseButtonKeys(&window);
        window.resize(140, 160);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QDialog window;
    QLineEdit* box;
    QPlainTextEdit* notes;
    QCheckBox* check;
    QPushButton* ok;
    QPushButton* cancel;
    QStringList events;
};

TEST(ButtonKeys, EnterAndSpacePressTheFocusedButtonOfAServedWindowOnly) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool served;
        QStringList events;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, true, {"ok"}},
        {Qt::Key_Enter, Qt::KeypadModifier, true, {"ok"}},
        {Qt::Key_Space, Qt::NoModifier, true, {"ok"}},
        {Qt::Key_Return, Qt::ShiftModifier, true, {}},
        {Qt::Key_Return, Qt::NoModifier, false, {}},
        {Qt::Key_Space, Qt::NoModifier, false, {"ok"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString() +
                     (c.served ? " served" : " not served"));
        Window win(c.served);
        win.ok->setFocus();
        QApplication::processEvents();
        win.events.clear();
        QTest::keyClick(win.ok, c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(win.events, c.events);
    }
}

TEST(ButtonKeys, AnAccessKeyFromABoxRaisesItsLostFocusBeforeTheClick) {
    const struct {
        char letter;
        QStringList events;
        const char* focus;  // the control that has the focus afterwards
    } cases[] = {
        {'o', {"lost", "ok"}, "ok"},
        {'n', {"lost", "cancel"}, "cancel"},
        {'t', {"lost", "tick"}, "check"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        Window win(true);
        win.box->setFocus();
        QTest::keyClicks(win.box, "12");
        QTest::keyClick(win.box, c.letter, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return win.events.size() == c.events.size(); }));
        QApplication::processEvents();
        EXPECT_EQ(win.events, c.events);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        EXPECT_EQ(win.box->text(), "12");
    }
}

TEST(ButtonKeys, AnAltLetterThatNoShortcutTookNeverLandsInABox) {
    // The window is not active (as just after a message box closed): Qt's
    // shortcuts do not see the key, which goes to the box as a letter.
    Window win(true);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    const struct {
        QWidget* box;
        char letter;
        QStringList events;
    } cases[] = {
        {win.box, 'o', {"ok"}},
        {win.box, 'n', {"cancel"}},
        {win.box, 'z', {}},  // no control of that letter
        {win.notes, 'o', {"ok"}},
    };
    for (const auto& c : cases) {
        win.events.clear();
        QTest::keyClicks(c.box, "12");
        QTest::keyClick(c.box, c.letter, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return win.events.size() == c.events.size(); }));
        QApplication::processEvents();
        EXPECT_EQ(win.events, c.events) << c.letter;
    }
    EXPECT_EQ(win.box->text(), "121212");
    EXPECT_EQ(win.notes->toPlainText(), "12");
}

}  // namespace
