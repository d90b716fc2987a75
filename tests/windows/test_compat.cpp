// The compatibility layer: each legacy behaviour that the windows rely on,
// on plain Qt widgets.
#include "window_test.h"

#include "Busy.h"
#include "Captions.h"
#include "Click.h"
#include "ClientError.h"
#include "Controls.h"
#include "Dialog.h"
#include "Focus.h"
#include "Form.h"
#include "MenuKeys.h"
#include "Messages.h"
#include "Mouse.h"
#include "Popup.h"
#include "Twips.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace compat;

// Checks the helpers of the compat namespace one behaviour at a time, on small widgets built
// inside the test. Most tests hook a handler that counts or logs, act once through code and once
// as the user would, and compare the log, since the order and number of handler runs matter as
// much as the final state. Boxes, beeps and the busy pointer go to a scoped fake platform that
// records them. Tests that depend on focus or keys first wait until their window is active, and
// those on delayed handlers let the event loop run before they look.
TEST(Twips, FifteenToAPixel) {
    // Halves decide the pixel: 7 twips round down to 0 and 8 up to 1, while 22 is still 1 and 23
    // already 2.
    const std::pair<int, int> cases[] = {{0, 0}, {15, 1}, {7, 0}, {8, 1}, {22, 1}, {23, 2},
                                         {10335, 689}, {1230, 82}, {-15, -1}};
    for (const auto& [tw, px] : cases) EXPECT_EQ(TwipsToPixels(tw), px) << tw;
    EXPECT_EQ(PixelsToTwips(689), 10335);
    QWidget parent;
    auto* child = new QWidget(&parent);
    // The order is left, top, width, height: 120, 240, 1455 and 255 twips make 8, 16, 97 and 17
    // pixels.
    PlaceTw(child, 120, 240, 1455, 255);
    EXPECT_EQ(child->geometry(), QRect(8, 16, 97, 17));
}

TEST(ClickFromCode, ComboIndexRunsTheHandlerOnlyWhenItChanges) {
    QComboBox combo;
    int clicks = 0;
    // Hooked up before the items go in, so that a click raised by the filling would be counted.
    OnClick(&combo, [&] { ++clicks; });
    // Filling and clearing raise nothing, and nothing is current afterwards.
    AddItems(&combo, {"a", "b", "c"});
    // A plain Qt combo makes its first item current when it is filled; here the index has to stay
    // at -1.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(clicks, 0);
    // Each step gives the index set and the total of clicks after it. A repeated index adds
    // nothing, but going to -1 is a change like any other and counts, which is why the total
    // reaches 4 after six steps.
    const struct {
        int index;
        int clicksAfter;
    } steps[] = {{1, 1}, {1, 1}, {2, 2}, {-1, 3}, {-1, 3}, {0, 4}};
    for (const auto& s : steps) {
        SetListIndex(&combo, s.index);
        EXPECT_EQ(combo.currentIndex(), s.index);
        EXPECT_EQ(clicks, s.clicksAfter) << s.index;
    }
    // Item 0 was current, so the clearing does change the index, and still no click may be raised.
    ClearList(&combo);
    EXPECT_EQ(clicks, 4);
    // Out of range: the legacy "Invalid property value", nothing changed.
    AddItems(&combo, {"x"});
    try {
        // One item means that 0 is the highest valid index. The check has to come before anything
        // is set, as the index and the click total below must be those from before the call.
        SetListIndex(&combo, 1);
        ADD_FAILURE() << "no failure";
    } catch (const ClientError& e) {
        EXPECT_EQ(e.number, ErrInvalidPropertyValue);
        EXPECT_EQ(e.description, "Invalid property value");
    }
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(clicks, 4);
}

// Callers may rely on the handler's effects in the statement after the one that sets the index, so
// the handler must run at once and not be queued.
TEST(ClickFromCode, HandlerRunsInsideTheSettingStatement) {
    QComboBox combo;
    AddItems(&combo, {"a", "b"});
    QStringList order;
    OnClick(&combo, [&] { order << "click " + combo.currentText(); });
    order << "before";
    SetListIndex(&combo, 1);
    order << "after";
    EXPECT_EQ(order, (QStringList{"before", "click b", "after"}));
}

TEST(ClickFromCode, CoderPicksRunTheHandlerOnce) {
    QComboBox combo;
    AddItems(&combo, {"a", "b"});
    int clicks = 0;
    OnClick(&combo, [&] { ++clicks; });
    emit combo.activated(1);  // what the combo sends when the coder picks a row
    EXPECT_EQ(clicks, 1);

    QListWidget list;
    int listClicks = 0;
    OnClick(&list, [&] { ++listClicks; });
    AddItems(&list, {"r0", "r1", "r2"});
    SetListIndex(&list, 0);
    EXPECT_EQ(listClicks, 1);
    list.setFocus();
    // The same handler serves both ways of selecting: the index set by code gave the first click,
    // the arrow key from row 0 to row 1 gives the second.
    QTest::keyClick(&list, Qt::Key_Down);  // the coder moves the selection
    EXPECT_EQ(ListIndex(&list), 1);
    EXPECT_EQ(listClicks, 2);
    // Row 1 was selected; clearing takes the selection away without a click, as for combos.
    ClearList(&list);
    EXPECT_EQ(listClicks, 2);
    EXPECT_EQ(ListIndex(&list), -1);
    // A list that gets the focus selects nothing and raises no Click.
    AddItems(&list, {"r0", "r1"});
    QWidget other;
    other.show();
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    // Qt item views may make a row current when the focus arrives. The index must stay -1 all the
    // same, or tabbing through a window would look like a choice.
    list.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ListIndex(&list), -1);
    EXPECT_EQ(listClicks, 2);
}

// Typed text that equals an item makes Qt send the same signal as a pick from the list, both on
// leaving the combo and on Enter. The hook has to tell these apart, since a click handler would
// take typed text for a choice.
TEST(ClickFromCode, LeavingAnEditableComboWithAnItemsTextIsNoPick) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QComboBox* combo = NewEditableCombo(&window, "combo");
    auto* next = new QLineEdit(&window);
    layout->addWidget(combo);
    layout->addWidget(next);
    AddItems(combo, {"0213", "1234"});
    int clicks = 0;
    OnClick(combo, [&] { ++clicks; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    combo->setFocus();
    // Must equal one of the items; other text would not make Qt send the signal, and the test
    // would prove nothing.
    combo->setEditText("1234");
    next->setFocus();  // Qt finds the item and says "activated"
    combo->setFocus();
    combo->setEditText("0213");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // where a key goes
    EXPECT_EQ(clicks, 0);
    // A pick right after is one.
    QTest::qWait(1);
    emit combo->activated(1);
    EXPECT_EQ(clicks, 1);
}

// The buttons share a parent, so Qt switches one off when the other goes on. The button that goes
// off must stay silent: each step adds at most one entry, from the button switched on.
TEST(ClickFromCode, OptionButtonsClickWhenSwitchedOn) {
    QWidget frame;
    auto* english = new QRadioButton("English", &frame);
    auto* french = new QRadioButton("French", &frame);
    QStringList clicks;
    OnClick(english, [&] { clicks << "en"; });
    OnClick(french, [&] { clicks << "fr"; });
    SetOptionOn(english);
    SetOptionOn(english);  // already on: no Click
    EXPECT_EQ(clicks, QStringList{"en"});
    french->click();  // the coder
    EXPECT_EQ(clicks, (QStringList{"en", "fr"}));
    EXPECT_FALSE(english->isChecked());
    french->click();  // a click on the chosen option changes nothing
    EXPECT_EQ(clicks, (QStringList{"en", "fr"}));
    SetOptionOn(english);
    EXPECT_EQ(clicks, (QStringList{"en", "fr", "en"}));
    EXPECT_FALSE(french->isChecked());
}

// Qt does not support exceptions that leave a handler and pass through its event delivery. For a
// user's click the failure therefore has to be caught by the hook and turned into a box.
TEST(ClickFromCode, FailureOfAUserClickIsReportedNotThrown) {
    ScopedFakePlatform platform;
    // Clears state that earlier tests may have left in the client core, so that the failure is
    // handled as in a fresh program.
    ResetClientCoreForTests();
    QPushButton button;
    OnClick(&button, [] { throw ClientError::Subscript(); });
    button.click();
    EXPECT_EQ(platform.fake.boxTexts(),
              QStringList{"Unanticipated error # 9 occured:  'Subscript out of range'. "});
    EXPECT_EQ(platform.fake.boxes[0].icon, MsgIcon::Critical);
}

TEST(Controls, EditableComboNeitherCompletesNorInserts) {
    QComboBox* combo = NewEditableCombo(nullptr, "cbo");
    // The combo has no parent that would delete it, so the test has to own it.
    std::unique_ptr<QComboBox> owner(combo);
    AddItems(combo, {"123456", "123499"});
    combo->show();
    combo->setFocus();
    int enters = 0;
    OnEnter(combo, [&] { ++enters; });
    // Both items start with 1234, so Qt's usual inline completion would extend the text to one of
    // them.
    QTest::keyClicks(combo->lineEdit(), "1234");
    EXPECT_EQ(combo->currentText(), "1234");  // no inline completion
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    // Return and the keypad's Enter are different keys in Qt, and both must reach the handler.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Enter);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(combo->count(), 2);  // Enter inserted nothing
    EXPECT_EQ(combo->currentText(), "1234");
}

TEST(Controls, SortedCombosIgnoreCase) {
    std::unique_ptr<QComboBox> combo(NewEditableCombo(nullptr, "cbo"));
    combo->setEditText("typed");
    // Traced: A goes before b, c to the end, a behind its equal A, and B2 between b and c. Items
    // that differ in case alone keep the order in which they were added.
    for (const char* item : {"b", "A", "c", "a", "B2"}) AddSorted(combo.get(), item);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    EXPECT_EQ(items, (QStringList{"A", "a", "b", "B2", "c"}));
    // Inserting must leave the edit text alone, as the coder may be in the middle of typing.
    EXPECT_EQ(combo->currentText(), "typed");
}

TEST(Controls, EnterFilterLeavesOtherKeys) {
    QLineEdit box;
    int enters = 0;
    OnEnter(&box, [&] { ++enters; });
    bool returned = false;
    // The line edit would send this signal if the key got through, so it shows whether the filter
    // stopped it.
    QObject::connect(&box, &QLineEdit::returnPressed, [&] { returned = true; });
    QTest::keyClicks(&box, "ab");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), "ab");
    EXPECT_EQ(enters, 1);
    EXPECT_FALSE(returned);  // swallowed before the box saw it
}

TEST(Controls, EnterFilterOfAnEditableComboWhereTheKeysGo) {
    QWidget window;
    QComboBox* combo = NewEditableCombo(&window, "combo");
    int enters = 0;
    OnEnter(combo, [&] { ++enters; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    combo->setFocus();
    combo->setEditText("0213");
    // The combo itself has the focus: a key goes to it, not to its line edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Enter);
    // One run per key: a key that passes both the combo and its line edit must not be counted
    // twice.
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(combo->count(), 0);
}

// The limit applies to typing alone. Qt's own maximum length would also cut text set by code, so
// 40000 would turn into 400.
TEST(Controls, TypingLimitLeavesTextFromCodeWhole) {
    QLineEdit box;
    SetTypingLimit(&box, 3);
    QTest::keyClicks(&box, "12345");
    EXPECT_EQ(box.text(), "123");
    box.setText("40000");  // from code: kept whole
    EXPECT_EQ(box.text(), "40000");
    box.setCursorPosition(5);
    QTest::keyClick(&box, Qt::Key_Backspace);  // shortening still works
    EXPECT_EQ(box.text(), "4000");
    // The text has 4 characters, still over the limit of 3, so a further digit is refused although
    // one was just deleted.
    QTest::keyClick(&box, Qt::Key_9);
    EXPECT_EQ(box.text(), "4000");
}

// By default a Qt label detects tags and shows them as formatting; a text with angle brackets has
// to appear as written.
TEST(Controls, LabelsShowPlainText) {
    std::unique_ptr<QLabel> label(NewLabel(nullptr, "lbl"));
    label->setText("<b>Options</b>");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

// The state is a plain on or off: a single false undoes two trues. The platform hears of changes
// alone, hence two events for three calls.
TEST(Busy, APropertyNotAStack) {
    ScopedFakePlatform platform;
    Busy::set(true);
    Busy::set(true);
    Busy::set(false);
    EXPECT_FALSE(Busy::isSet());
    EXPECT_EQ(platform.fake.events, (QStringList{"busy", "normal"}));
    {
        // The scope restores the pointer when it is left, on whichever path that happens.
        BusyScope scope;
        EXPECT_TRUE(Busy::isSet());
    }
    EXPECT_FALSE(Busy::isSet());
}

// The beep is optional and off unless asked for: the first warning gives a beep and then its box,
// the second just a box.
TEST(Messages, WarningWithTheBeepFirst) {
    ScopedFakePlatform platform;
    platform.fake.setApplicationTitle("Mervo");
    Warn("a <b>text</b>", Beep::Yes);
    Warn("quiet");
    EXPECT_EQ(platform.fake.events, (QStringList{"beep", "box", "box"}));
    ASSERT_EQ(platform.fake.boxes.size(), 2u);
    EXPECT_EQ(platform.fake.boxes[0].text, "a <b>text</b>");
    EXPECT_EQ(platform.fake.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform.fake.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(platform.fake.boxes[1].caption, "Mervo");
}

// A bound key runs the opening handler of its top menu first, then the item if that is still
// enabled and visible along with the menus around it. The key is used up on the way, so the text
// box does not act on it too.
TEST(MenuKeys, MenuKeysWinOverTheTextBoxes) {
    QMainWindow window;
    auto* box = new QLineEdit(&window);
    window.setCentralWidget(box);
    QMenu* edit = window.menuBar()->addMenu("&Edit");
    QMenu* sub = edit->addMenu("&More");
    QAction* copy = edit->addAction("&Copy");
    QAction* zoom = sub->addAction("&Zoom");
    MenuKeys keys(&window);
    keys.bind(copy, QKeySequence("Ctrl+C"));
    keys.bind(zoom, QKeySequence("Ctrl+Z"));
    QStringList ran;
    QObject::connect(copy, &QAction::triggered, [&] { ran << "copy"; });
    QObject::connect(zoom, &QAction::triggered, [&] { ran << "zoom"; });
    keys.setOpeningHandler(edit, [&] { ran << "open"; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    box->setText("text");
    // With text selected the box's own Copy would replace the clipboard, which is how the test
    // would notice a key that got through.
    box->selectAll();
    QApplication::clipboard()->setText("before");

    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ran, (QStringList{"open", "copy"}));
    EXPECT_EQ(QApplication::clipboard()->text(), "before");  // the box did not copy
    EXPECT_EQ(copy->shortcut(), QKeySequence("Ctrl+C"));    // shown in the menu

    // Not when the item, or a menu around it, is disabled or hidden; the
    // opening handler still runs (it may enable the item).
    const struct {
        const char* what;
        std::function<void(bool)> set;
    } blockers[] = {
        {"item disabled", [&](bool on) { zoom->setEnabled(!on); }},
        {"sub-menu disabled", [&](bool on) { sub->menuAction()->setEnabled(!on); }},
        {"top menu disabled", [&](bool on) { edit->menuAction()->setEnabled(!on); }},
        {"sub-menu hidden", [&](bool on) { sub->menuAction()->setVisible(!on); }},
        {"item hidden", [&](bool on) { zoom->setVisible(!on); }},
    };
    // The key is pressed twice for each blocker, with it and without it. The second press shows
    // that the first was stopped by this blocker and not by one left on from the round before.
    for (const auto& b : blockers) {
        ran.clear();
        b.set(true);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(ran, QStringList{"open"}) << b.what;
        b.set(false);
        ran.clear();
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(ran, (QStringList{"open", "zoom"})) << b.what;
    }
    // The opening handler decides: it disables the item before it would fire.
    keys.setOpeningHandler(edit, [&] { zoom->setEnabled(false); });
    ran.clear();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(ran.isEmpty());
    // Other keys still reach the box.
    box->clear();
    QTest::keyClicks(box, "ab");
    EXPECT_EQ(box->text(), "ab");
}

TEST(MenuKeys, TheTopMenuIsTheMenuBarsEvenAfterTheBarOverflowed) {
    QMainWindow window;
    window.setCentralWidget(new QLineEdit(&window));
    QMenu* search = window.menuBar()->addMenu("&Search");
    QMenu* sub = search->addMenu("&Description");
    QAction* find = sub->addAction("&Find");
    MenuKeys keys(&window);
    keys.bind(find, QKeySequence("Ctrl+B"));
    QStringList ran;
    keys.setOpeningHandler(search, [&] { ran << "open"; });
    QObject::connect(find, &QAction::triggered, [&] { ran << "find"; });
    // Too narrow for its menus: the bar puts them into its overflow pop-up,
    // which keeps them after the window has grown again.
    window.resize(30, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.resize(400, 200);
    QApplication::processEvents();
    // The list runs from the innermost menu outwards and ends at the menu bar's own menu. The
    // overflow pop-up must not appear in it, or the opening handler, which is tied to the Search
    // menu, would not be found.
    EXPECT_EQ(MenusAround(find), (std::vector<QMenu*>{sub, search}));
    window.centralWidget()->setFocus();
    QTest::keyClick(window.centralWidget(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(ran, (QStringList{"open", "find"}));
}

// The keys belong to one window. In another window the same combination keeps its usual meaning,
// here Cut, which empties the box.
TEST(MenuKeys, KeysOfAnotherWindowAreLeftAlone) {
    QMainWindow window;
    QAction* exit = window.menuBar()->addMenu("&File")->addAction("E&xit");
    MenuKeys keys(&window);
    keys.bind(exit, QKeySequence("Ctrl+X"));
    int exits = 0;
    QObject::connect(exit, &QAction::triggered, [&] { ++exits; });
    window.show();
    QLineEdit other;  // another window, such as a dialog
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.setText("cut me");
    other.selectAll();
    QTest::keyClick(&other, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(other.text().isEmpty());  // its own Cut
}

// A window of two boxes, shown and active; the first has the lost-focus hook.
struct TwoBoxes {
    QWidget window;
    // The window is declared first, so it exists when the boxes are created as its children, and
    // it deletes them.
    QLineEdit* box = new QLineEdit(&window);
    QLineEdit* next = new QLineEdit(&window);
    explicit TwoBoxes(Handler lostFocus) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        OnLostFocus(box, std::move(lostFocus));
        window.show();
        // An EXPECT, because gtest's ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST(LostFocus, OnlyForMovesInsideTheWindow) {
    int lost = 0;
    // Declared before the window because the handler uses it, and set once the window exists. That
    // is early enough, as no focus has moved away from the box until then.
    QLineEdit* box = nullptr;
    TwoBoxes w([&] {
        ++lost;
        // Moves the focus from inside the handler. Were the handler called during the first move,
        // the two moves would get in each other's way, which is why it is put off.
        box->setFocus();  // a check that puts the focus back
    });
    box = w.box;
    QLineEdit* next = w.next;
    QWidget& window = w.window;
    box->setFocus();
    next->setFocus();
    // Raised once the event that moved the focus is over.
    EXPECT_EQ(lost, 0);
    QApplication::processEvents();
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(box->hasFocus());
    // Here the focus leaves the box because another window takes over. That is no loss in the
    // legacy sense, and the count must still be 1 after the return.
    QWidget other;  // another window becomes active
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::processEvents();
    EXPECT_EQ(lost, 1);
}

TEST(LostFocus, NotRaisedWhenTheFocusCameBackFirstAndWaitsWhileAnotherWindowIsActive) {
    int lost = 0;
    TwoBoxes w([&] { ++lost; });
    QLineEdit* box = w.box;
    QLineEdit* next = w.next;
    QWidget& window = w.window;
    // A handler that moves the focus away and back (a check that shows its
    // message and focuses the box): nothing was lost.
    box->setFocus();
    next->setFocus();
    // Back before the event loop has run, so the waiting check finds the focus where it was and
    // drops the loss.
    box->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(lost, 0);
    // The focus leaves, then a message box opens before the loss is raised:
    // it is raised once the focus is back on the other control.
    next->setFocus();
    QWidget message;
    // Stands for a message box: application-modal and active while the loss is still waiting.
    message.setWindowModality(Qt::ApplicationModal);
    message.show();
    message.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&message));
    QApplication::processEvents();
    // The loss is held back, not dropped, while the message is active; after the return it is
    // raised once.
    EXPECT_EQ(lost, 0);
    message.hide();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::processEvents();
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(next->hasFocus());
}

TEST(Mouse, RightPressSelectsNoRowAndReleasesStayWithTheControl) {
    QGroupBox frame;
    frame.resize(300, 200);
    auto* list = new QListWidget(&frame);
    list->setGeometry(10, 10, 200, 100);
    AddItems(list, {"r0", "r1", "r2"});
    // Needed because a Qt list selects a row on a right press too, while the legacy list left its
    // selection as it was.
    SwallowRightPress(list);
    auto* label = new QLabel("label", &frame);
    label->setGeometry(10, 150, 100, 20);
    QStringList ups;
    OnMouseUp(&frame, [&](short b) { ups << "frame " + QString::number(b); });
    OnMouseUp(label, [&](short b) { ups << "label " + QString::number(b); });
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QPoint row1 = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, row1);
    EXPECT_EQ(ListIndex(list), -1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1);
    EXPECT_EQ(ListIndex(list), 1);
    QTest::mouseClick(label, Qt::RightButton);
    QTest::mouseClick(label, Qt::LeftButton);
    // This point lies right of both the list, which ends at x 210, and the label, which ends at
    // 110, so the frame itself gets the click.
    QTest::mouseClick(&frame, Qt::RightButton, {}, QPoint(250, 150));
    // The number is the legacy button code, 1 for left and 2 for right. A label lets mouse events
    // pass to its parent by default; no frame entry accompanies its two releases here, nor do the
    // clicks on the list leave one.
    EXPECT_EQ(ups, (QStringList{"label 2", "label 1", "frame 2"}));
}

// A Qt button that loses the focus while it is held down drops the press. The mouse-up handler
// moves the focus at just that moment, so the hook has to see to it that the click still follows.
TEST(Mouse, AMouseUpThatMovesTheFocusLeavesTheClick) {
    QGroupBox frame;
    frame.resize(300, 200);
    auto* option = new QRadioButton("French", &frame);
    option->setGeometry(10, 10, 100, 20);
    auto* box = new QLineEdit(&frame);
    box->setGeometry(10, 50, 100, 20);
    QStringList events;
    OnMouseUp(option, [&](short b) {
        events << "up " + QString::number(b);
        box->setFocus();  // as a frame's pop-up procedure does for the left button
    });
    OnClick(option, [&] { events << "click"; });
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // The option must have the focus before the click, or the handler would not take it away.
    option->setFocus();
    QTest::mouseClick(option, Qt::LeftButton);
    EXPECT_EQ(events, (QStringList{"up 1", "click"}));
    EXPECT_TRUE(option->isChecked());
    EXPECT_TRUE(box->hasFocus());
}

TEST(Popup, ReturnsAfterTheChosenItemRan) {
    ChoosingPopups runner;
    // The runner replaces the real menu loop, which would wait for a user. It picks the item by
    // object name, so menu and item need one.
    SetPopupRunner(&runner);
    QMenu menu;
    menu.setObjectName("mnuPop");
    QAction* item = menu.addAction("item");
    item->setObjectName("mnuPopItem");
    QStringList order;
    QObject::connect(item, &QAction::triggered, [&] { order << "handler"; });
    runner.choose = "mnuPopItem";
    EXPECT_EQ(RunPopup(menu), item);
    order << "returned";
    EXPECT_EQ(order, (QStringList{"handler", "returned"}));
    // A disabled item cannot be chosen: the pop-up is still shown, as the two entries below tell,
    // but nothing comes back.
    item->setEnabled(false);
    EXPECT_EQ(RunPopup(menu), nullptr);
    EXPECT_EQ(runner.shown, (QStringList{"mnuPop", "mnuPop"}));
    // The runner is local to this test, so the pointer to it must not outlive it.
    SetPopupRunner(nullptr);
}

TEST(DialogRules, EnterPressesNoButtonAndEscGoesToTheHandler) {
    Dialog dialog;
    auto* ok = new QPushButton("OK", &dialog);
    auto* box = new QLineEdit(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(box);
    layout->addWidget(ok);
    // Buttons inside a Qt dialog react to Enter from other controls by default. Called once the
    // button exists, as this is a setting of the button.
    NoDefaultButtons(&dialog);
    int pressed = 0, cancels = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed; });
    dialog.setCancelHandler([&] { ++cancels; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(pressed, 0);
    EXPECT_FALSE(ok->autoDefault());
    QTest::keyClick(box, Qt::Key_Escape);
    dialog.close();  // the close box
    // Esc and the close box both end in the cancel handler, one call each. As the handler here
    // just counts, the dialog stays open.
    EXPECT_EQ(cancels, 2);
    EXPECT_TRUE(dialog.isVisible());  // the handler decides whether it closes
}

TEST(Controls, FindStringExactIgnoresCaseNotTheRest) {
    QComboBox combo;
    AddItems(&combo, {"alpha", "Beta", "beta", "betamax"});
    // The first match from the top wins: beta gives 1, where Beta stands, although item 2 has the
    // exact spelling. Part of an item, an extra blank at the end or an empty text is no match.
    const std::pair<const char*, int> cases[] = {
        {"BETA", 1}, {"beta", 1}, {"alpha", 0}, {"bet", -1}, {"betamax ", -1}, {"", -1}};
    for (const auto& [text, index] : cases) EXPECT_EQ(FindStringExact(&combo, text), index) << text;
}

// Counts the load and unload hooks of a form. QWidget comes first among the bases, so the widget
// is complete when Form receives the reference to it.
class CountingForm : public QWidget, public Form {
public:
    CountingForm() : Form(*this, "frmCounting") {}
    int loads = 0, unloads = 0;
    std::function<void()> onUnload;

protected:
    void formLoad() override { ++loads; }
    void formUnload() override {
        // Counted before the extra action runs, so an unload that re-enters this form from within
        // it would show up as a second count.
        ++unloads;
        if (onUnload) onUnload();
    }
};

TEST(Forms, LoadedOnceUnloadedOnce) {
    CountingForm a, b;
    a.load();
    a.load();
    b.load();
    EXPECT_EQ(a.loads, 1);
    // Forms are listed in the order in which they were loaded, without a second entry for the
    // repeated load.
    EXPECT_EQ(LoadedForms(), (std::vector<Form*>{&a, &b}));
    // An unload that ends the program unloads all, itself not a second time.
    a.onUnload = [] { UnloadAllForms(); };
    a.show();
    a.unload();
    EXPECT_EQ(a.unloads, 1);
    EXPECT_EQ(b.unloads, 1);
    EXPECT_TRUE(LoadedForms().empty());
    EXPECT_FALSE(a.isVisible());
    // Unloading a form that is not loaded does nothing, so callers need not ask first.
    a.unload();
    EXPECT_EQ(a.unloads, 1);
    // Loaded anew by the next touch.
    a.load();
    EXPECT_EQ(a.loads, 2);
    // The set of loaded forms is shared by the program, so the form is taken out of it before the
    // local object goes.
    a.unload();
}

// Top 1500 and left 3000 twips make y 100 and x 200; the width of 200 pixels reads back as 3000.
// None of this needs the form to be loaded.
TEST(Forms, PositionInTwips) {
    CountingForm form;
    form.resize(200, 100);
    form.setTopTwips(1500);
    form.setLeftTwips(3000);
    EXPECT_EQ(form.pos(), QPoint(200, 100));
    EXPECT_EQ(form.topTwips(), 1500);
    EXPECT_EQ(form.leftTwips(), 3000);
    EXPECT_EQ(form.widthTwips(), 3000);
    EXPECT_EQ(form.windowName(), "frmCounting");
}

// Joins the two bases as the client's dialogs need it: Esc and the close box reach the cancel
// handler, which unloads the form.
class CountingDialog : public Dialog, public Form {
public:
    CountingDialog() : Form(*this, "frmCountingDialog") {
        setCancelHandler([this] { unload(); });
    }
    int unloads = 0;

protected:
    void formLoad() override {}
    void formUnload() override { ++unloads; }
};

TEST(Modal, TheDialogsOwnLoopEndsWithItsUnload) {
    CountingDialog dialog;
    dialog.load();
    // ShowModal blocks, so the Esc has to be queued beforehand; the timer fires inside the
    // dialog's own loop. Without it the test would not end.
    QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    // Returns once the unload has hidden the dialog and ended its loop.
    ShowModal(dialog);
    EXPECT_EQ(dialog.unloads, 1);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Captions, NarrowFaceOnlyWhereTheCaptionDoesNotFit) {
    QWidget window;
    auto* fits = new QPushButton("Search", &window);
    fits->setGeometry(0, 0, 97, 17);
    auto* tight = NewLabel(&window, "lbl");
    tight->setText("Filtre d'activité principale");
    // 113 pixels are meant to be too narrow for this text in bold, so the font has to be set
    // before the captions are fitted.
    tight->setGeometry(0, 20, 113, 17);
    QFont bold = tight->font();
    bold.setBold(true);
    tight->setFont(bold);
    FitCaptions(&window);
    EXPECT_EQ(fits->font().family(), QApplication::font().family());
    EXPECT_TRUE(CaptionFits(tight));
    // The face may change, but the weight set before has to survive it.
    EXPECT_TRUE(tight->font().bold());
    // Back to the normal face once the caption fits again.
    tight->setText("Filtre");
    // Fitting starts from the normal face again, so a shorter text gets it back and is not left in
    // the narrow one.
    FitCaption(tight);
    EXPECT_EQ(tight->font().family(), QApplication::font().family());
}

}  // namespace
