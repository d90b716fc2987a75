// The keys of the buttons: Enter on a focused push button, access keys that
// move the focus before the click, and Alt+letter kept out of text boxes;
// accented access keys of buttons, menus and menu bars answering their bare
// letters.
#include "window_test.h"

#include "AccessLetters.h"
#include "ButtonKeys.h"
#include "Focus.h"
#include "MenuBarKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace compat;

// A window of a box, a check box and two buttons, served or not, shown and
// active, with the order of the events its controls raise.
struct Window {
    // Stacks the controls 30 pixels apart, hooks their signals to the event log, then shows and
    // activates the window. The lambdas capture this, so a Window must stay where it was built.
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
        // A push button in a QDialog is auto-default and would answer Enter through the dialog
        // itself. With that off, an Enter that clicks comes from UseButtonKeys, and the unserved
        // rows can expect nothing.
        for (QPushButton* b : {ok, cancel}) b->setAutoDefault(false);
        QObject::connect(ok, &QPushButton::clicked, [this] { events << "ok"; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { events << "cancel"; });
        QObject::connect(check, &QCheckBox::clicked, [this] { events << "tick"; });
        OnLostFocus(box, [this] { events << "lost"; });
        if (served) UseButtonKeys(&window);
        window.resize(140, 160);
        window.show();
        window.activateWindow();
        // A constructor cannot use ASSERT_TRUE, which returns from its function, so a window that
        // never becomes active is reported here and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The dialog owns the controls below as its children, so these pointers hold as long as the
    // struct lives and need no delete.
    QDialog window;
    QLineEdit* box;
    QPlainTextEdit* notes;
    QCheckBox* check;
    QPushButton* ok;
    QPushButton* cancel;
    QStringList events;
};

TEST(ButtonKeys, EnterAndSpacePressTheFocusedButtonOfAServedWindowOnly) {
    // The keypad's Enter carries KeypadModifier and must still click, while Shift with Return must
    // not. The two unserved rows mark what Qt does alone: Space clicks, Return does nothing.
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
        // Taking the focus from the box can log "lost". The pending events run first and the log
        // is emptied after, so that what remains comes from the key.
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
        // The digits give the box a known text: an access letter that leaked into it would show as
        // "12o" instead of "12".
        QTest::keyClicks(win.box, "12");
        QTest::keyClick(win.box, c.letter, Qt::AltModifier);
        // The click may arrive after the key call returns, so the wait runs until the expected
        // number of events is there. The further pass of the event loop lets a surplus click show
        // up before the lists are compared.
        EXPECT_TRUE(QTest::qWaitFor([&] { return win.events.size() == c.events.size(); }));
        QApplication::processEvents();
        EXPECT_EQ(win.events, c.events);
        // Stops here when nothing has the focus, since the next check dereferences the widget.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        EXPECT_EQ(win.box->text(), "12");
    }
}

TEST(ButtonKeys, AnAltLetterThatNoShortcutTookNeverLandsInABox) {
    // The window is not active (as just after a message box closed): Qt's
    // shortcuts do not see the key, which goes to the box as a letter.
    Window win(true);
    // A second top-level window takes the activation, which leaves the controls of win without
    // keyboard focus. That is why no row below expects "lost": the box has no focus to lose, and
    // what losing the activation logged is cleared before each key.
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
        // For 'z' the expected count is zero and this wait ends at once, so the event pass after
        // it is what would reveal a wrong click.
        EXPECT_TRUE(QTest::qWaitFor([&] { return win.events.size() == c.events.size(); }));
        QApplication::processEvents();
        EXPECT_EQ(win.events, c.events) << c.letter;
    }
    // The boxes are not emptied between rows: three rows type "12" into the box and one into the
    // notes. A letter let through in the first row would give "12o1212".
    EXPECT_EQ(win.box->text(), "121212");
    EXPECT_EQ(win.notes->toPlainText(), "12");
}

// A key that types text, as a keyboard gives it (dead keys type none).
void Type(QWidget* w, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The text is passed apart from the key, so a dead key can be sent with an empty text and an
    // accented letter with exactly the character it composes.
    QTest::sendKeyEvent(QTest::Click, w, key, text, modifiers);
}

TEST(AccessLetters, AnAccentedAccessKeyAnswersItsBareLetter) {
    EXPECT_EQ(BareLetter(QChar(0xE0)), QChar('A'));    // à
    EXPECT_EQ(BareLetter(QChar(0xC9)), QChar('E'));    // É
    // One step of decomposition turns this letter into ü plus an acute, and ü still carries a
    // mark. Reaching U takes a second step, so stripping a single accent is not enough.
    EXPECT_EQ(BareLetter(QChar(0x01D8)), QChar('U'));  // ǘ: ü and an acute
    EXPECT_EQ(BareLetter(QChar('c')), QChar('C'));
    EXPECT_EQ(BareLetter(QChar(0x153)), QChar(0x152));  // œ has no bare letter
    // A letter answers when the access key is accented, both reduce to the same bare letter and
    // the typed one is not the key itself. For é in "Réviser", a typed e reduces to E as é does,
    // yet differs from é, so it answers. For the plain A of "Aide", à reduces to A too, but the
    // key has no accent and the answer is no.
    const struct {
        const char* caption;
        const char* typed;
        bool answers;
    } cases[] = {
        {"&\u00C0 propos", "a", true},
        {"&\u00C0 propos", "A", true},
        {"&\u00C0 propos", "\u00E1", true},   // á, as another dead key composes it
        {"&\u00C0 propos", "\u00E0", false},  // à is the key itself: Qt's
        {"&\u00C0 propos", "b", false},
        {"R&\u00E9viser", "e", true},
        {"&Aide", "\u00E0", false},            // a bare key answers only itself
        {"&Aide", "a", false},
        {"Fermer", "f", false},                  // no access key
        {"&&\u00C0", "a", false},               // "&&" is a drawn "&"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + c.typed);
        EXPECT_EQ(AnswersByBareLetter(QString::fromUtf8(c.caption), QString::fromUtf8(c.typed).at(0)), c.answers);
    }
}

// A window with a menu bar of an accented title and a menu of an accented
// item, as keyboards without the accented keys reach them.
struct MenuWindow {
    MenuWindow() {
        // Called while the bar is still empty: the menu added next must be answered all the same,
        // so titles cannot be gathered once at this call.
        LetKeysTakeMenuBar(window.menuBar());
        edit = window.menuBar()->addMenu(QString::fromUtf8("&\u00C9dition"));
        about = edit->addAction(QString::fromUtf8("&\u00C0 propos"));
        copy = edit->addAction(QStringLiteral("&Copier"));
        QObject::connect(about, &QAction::triggered, [this] { events << "about"; });
        QObject::connect(copy, &QAction::triggered, [this] { events << "copy"; });
        window.setCentralWidget(new QLineEdit);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // The key of open() starts from a text field, the place where an Alt+letter could
        // otherwise end up as text.
        window.centralWidget()->setFocus();
    }
    // Opens the menu by Alt and the bare letter of its title.
    QMenu* open() {
        Type(window.centralWidget(), Qt::Key_E, QStringLiteral("e"), Qt::AltModifier);
        // Gives null when no popup opened or when the popup is not a menu, so callers compare the
        // result with edit before they use it.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    QMainWindow window;
    QMenu* edit;
    QAction* about;
    QAction* copy;
    QStringList events;
};

TEST(AccessLetters, MenuItemsAnswerTheirBareLettersAndWhatADeadKeyComposes) {
    const struct {
        const char* name;
        std::function<void(QMenu*)> keys;
        QStringList events;
    } cases[] = {
        {"a", [](QMenu* m) { Type(m, Qt::Key_A, QStringLiteral("a")); }, {"about"}},
        {"Shift+A", [](QMenu* m) { Type(m, Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier); }, {"about"}},
        {"Alt+A", [](QMenu* m) { Type(m, Qt::Key_A, QStringLiteral("a"), Qt::AltModifier); }, {"about"}},
        {"dead grave, a", [](QMenu* m) {
             // The dead key comes with no text and must neither close the menu nor swallow the
             // plain a that follows.
             Type(m, Qt::Key_Dead_Grave, QString());
             Type(m, Qt::Key_A, QStringLiteral("a"));
         }, {"about"}},
        {"\u00E1 composed", [](QMenu* m) { Type(m, Qt::Key_Aacute, QString::fromUtf8("\u00E1")); }, {"about"}},
        {"\u00E0", [](QMenu* m) { Type(m, Qt::Key_Agrave, QString::fromUtf8("\u00E0")); }, {"about"}},
        {"c", [](QMenu* m) { Type(m, Qt::Key_C, QStringLiteral("c")); }, {"copy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row triggers an item and so closes the menu, hence a new window and a newly opened
        // menu for every row.
        MenuWindow win;
        QMenu* menu = win.open();
        ASSERT_EQ(menu, win.edit) << "Alt and the title's bare letter open its menu";
        c.keys(menu);
        QApplication::processEvents();
        EXPECT_EQ(win.events, c.events);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu closes";
    }
}

TEST(AccessLetters, ABareLetterInTheBarsKeyboardModeOpensTheTitle) {
    MenuWindow win;
    // The key goes to the QWindow rather than to a widget, so Qt routes it as it would a real one.
    // The bar must hold the focus afterwards, because the bare letter that follows is sent without
    // Alt.
    QTest::keyClick(win.window.windowHandle(), Qt::Key_F10);
    ASSERT_EQ(QApplication::focusWidget(), win.window.menuBar());
    Type(win.window.menuBar(), Qt::Key_E, QStringLiteral("e"));
    EXPECT_EQ(QApplication::activePopupWidget(), win.edit);
}

TEST(AccessLetters, APopUpMenuOfTheWindowAnswersAsWellAndADisabledItemNot) {
    MenuWindow win;
    // Declared after win, the menu is destroyed before its parent window, which therefore does not
    // try to delete this stack object.
    QMenu popup(&win.window);
    QAction* item = popup.addAction(QString::fromUtf8("&\u00C9tendre"));
    int triggered = 0;
    QObject::connect(item, &QAction::triggered, [&] { ++triggered; });
    // The disabled pass comes first, since the counter is never reset: it must still be 0 after
    // that pass and 1 after the enabled one. The disabled item also leaves the menu open, so each
    // pass ends by hiding it.
    for (const bool enabled : {false, true}) {
        item->setEnabled(enabled);
        popup.popup(win.window.geometry().center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
        Type(&popup, Qt::Key_E, QStringLiteral("e"));
        QApplication::processEvents();
        EXPECT_EQ(triggered, enabled ? 1 : 0);
        EXPECT_EQ(popup.isVisible(), !enabled);
        popup.hide();
    }
}

TEST(AccessLetters, TwoItemsOfOneBareLetterAreGoneThroughNotChosen) {
    MenuWindow win;
    // Â and À both reduce to A, so the letter is ambiguous. Each press moves the highlight to the
    // next match, skipping the copy item between them, and the third press wraps round to the
    // first.
    QAction* second = win.edit->addAction(QString::fromUtf8("&\u00C2ge"));
    QMenu* menu = win.open();
    ASSERT_EQ(menu, win.edit);
    Type(menu, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(menu->activeAction(), win.about);
    Type(menu, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(menu->activeAction(), second);
    Type(menu, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(menu->activeAction(), win.about);
    EXPECT_TRUE(win.events.isEmpty());
    EXPECT_TRUE(menu->isVisible());
    // Nothing was chosen, so the menu is still open and has to be closed by hand before the window
    // goes.
    menu->hide();
}

TEST(ButtonKeys, AnAccentedAccessKeyAnswersAltWithItsBareLetter) {
    for (const bool served : {true, false}) {
        SCOPED_TRACE(served ? "served" : "not served");
        Window win(served);
        // This button joins after UseButtonKeys has run and the window is shown. It needs its own
        // show(), and its answer proves that controls added later are served too.
        auto* edit = new QPushButton(QString::fromUtf8("&\u00C9diter"), &win.window);
        edit->setObjectName(QStringLiteral("edit"));
        edit->setGeometry(0, 130, 120, 24);
        edit->show();
        QObject::connect(edit, &QPushButton::clicked, [&win] { win.events << "edit"; });
        for (QWidget* from : std::initializer_list<QWidget*>{win.box, win.ok}) {
            SCOPED_TRACE(from->objectName().toStdString());
            from->setFocus();
            QApplication::processEvents();
            // Drops what the focus move itself logged: in the unserved window, going from the box
            // to the OK button leaves a "lost" that the key did not cause.
            win.events.clear();
            Type(from, Qt::Key_E, QStringLiteral("e"), Qt::AltModifier);
            // A fixed wait, because the unserved passes expect no event and so have no count to
            // wait for.
            QTest::qWait(20);
            const QStringList wanted = !served ? QStringList{}
                                       : from == win.box ? QStringList{"lost", "edit"}
                                                         : QStringList{"edit"};
            EXPECT_EQ(win.events, wanted);
        }
        // Both passes share one window. Unserved, the pass from the box leaves its "e" there and
        // the pass from the button adds none, so exactly one letter is expected.
        EXPECT_EQ(win.box->text(), served ? "" : "e") << "an Alt+letter of a served window never lands in the box";
    }
}

}  // namespace
