// The main window's four pop-up menus, opened by a mouse release over their
// frame or one of its controls, with their items disabled only while they
// are open; a left release moves the focus instead; and the small focus and
// change events of the text boxes. Real adapter and engine.
#include "window_test.h"

#include "Click.h"
#include "Options.h"
#include "Popup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Records each pop-up shown with its items' states at that moment, and
// chooses the item named in 'choose' when it is enabled.
struct RecordingPopups : compat::PopupRunner {
    // The states are copied as text while the pop-up is open, because they can differ again once
    // it has closed.
    struct Shown {
        QString menu;
        QStringList items;  // "mnuPopX" or "mnuPopX (off)"
    };
    // One entry for each pop-up, in the order they opened, until a test clears the list.
    std::vector<Shown> shown;
    // The name stays set after use, so a later pop-up that offers the same item chooses it again.
    QString choose;
    // Stands in for the menu's own loop, so no menu appears and no user is needed. The result is
    // the chosen action, or null when nothing was chosen.
    QAction* run(QMenu& menu) override {
        Shown s{menu.objectName(), {}};
        QAction* chosen = nullptr;
        for (QAction* a : menu.actions()) {
            // Separators are left out, so the expected lists in the tests hold real items only.
            if (a->isSeparator()) continue;
            s.items << a->objectName() + (a->isEnabled() ? "" : " (off)");
            // A disabled item cannot be chosen, just as in a real menu.
            if (a->objectName() == choose && a->isEnabled()) chosen = a;
        }
        // Stored before the item is triggered, so the record holds the state from before the item
        // did its work.
        shown.push_back(s);
        if (chosen) chosen->trigger();
        return chosen;
    }
};

// Installs the recorder for the length of one test and adds helpers for clicks, item states and a
// quiet deselection. Tests call start() before they use the window's controls.
class Popups : public WindowTest {
protected:
    Popups() { compat::SetPopupRunner(&popups); }
    // The runner is taken out here because a destructor's body runs before the members are
    // destroyed, so the window never holds a pointer to a recorder that is gone.
    ~Popups() override { compat::SetPopupRunner(nullptr); }

    // Where a control's mouse events arrive.
    static QWidget* target(QWidget* control) {
        // The list and the multi-line details box are scroll areas, whose mouse events go to the
        // viewport. Other controls receive them directly.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) return area->viewport();
        return control;
    }
    // Sends a press and a release straight to the given widget at a point near its top left
    // corner. The right button is the default because it is the one that opens pop-ups.
    void release(QWidget* control, Qt::MouseButton button = Qt::RightButton) {
        QTest::mouseClick(target(control), button, {}, QPoint(3, 3));
    }
    // The states of every pop-up item now (outside any pop-up).
    QStringList disabledItems() {
        // Collects the names of the items that are disabled now. An empty result means that
        // closing the pop-up has given back everything it had switched off.
        QStringList off;
        for (QMenu* m : {w().mnuPopDescription, w().mnuPopActivity, w().mnuPopConcordance,
                         w().mnuPopClassification})
            for (QAction* a : m->actions())
                if (!a->isSeparator() && !a->isEnabled()) off << a->objectName();
        return off;
    }
    // The list's signals are blocked, so the row is deselected without the window reacting to the
    // change.
    void clearSelection() {
        const QSignalBlocker blocker(w().lstActivity);
        w().lstActivity->clearSelection();
    }

    RecordingPopups popups;
};

// Covers the controls of all four frames, then the controls that must open nothing, then the
// middle button over all of them again.
TEST_F(Popups, EachReleaseOverAFrameOrItsControlsOpensItsPopupOnce) {
    start();
    const struct {
        QWidget* control;
        const char* menu;  // "" : no pop-up
    } cases[] = {
        {w().fraSearch, "mnuPopDescription"},
        {w().lblFilterClassification, "mnuPopDescription"},
        {w().lblFilterMajorActivity, "mnuPopDescription"},
        {w().optEnglishSearch, "mnuPopDescription"},
        {w().optFrenchSearch, "mnuPopDescription"},
        {w().txtSearch, "mnuPopDescription"},
        {w().fraActivity, "mnuPopActivity"},
        {w().lstActivity, "mnuPopActivity"},
        {w().lblViewSize, "mnuPopActivity"},
        {w().lblInView, "mnuPopActivity"},
        {w().lblMax, "mnuPopActivity"},
        {w().optEnglishActivity, "mnuPopActivity"},
        {w().optFrenchActivity, "mnuPopActivity"},
        {w().txtInViewFrom, "mnuPopActivity"},
        {w().txtInViewTo, "mnuPopActivity"},
        {w().txtMaxTotal, "mnuPopActivity"},
        {w().txtReadLimit, "mnuPopActivity"},
        {w().fraConcordance, "mnuPopConcordance"},
        {w().fraClassification, "mnuPopClassification"},
        {w().optEnglishClassification, "mnuPopClassification"},
        {w().optFrenchClassification, "mnuPopClassification"},
        {w().txtClassificationTitle, "mnuPopClassification"},
        {w().txtClassificationDetail, "mnuPopClassification"},
        // Buttons, combos, check boxes and slot labels open nothing, and
        // their frame's pop-up does not open behind them.
        {w().cmdSearch, ""},
        {w().cboFilterClassification, ""},
        {w().cboFilterMajorActivity, ""},
        {w().cmdBAD, ""},
        {w().chkClassification[0], ""},
        {w().cboClassification[0], ""},
        {w().cboClassification[0]->lineEdit(), ""},
        {w().lblClassification[0], ""},
        {w().cboClassificationName, ""},
        {w().cboClassificationCode->lineEdit(), ""},
        {w().cmdSearchClassification, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        // The recorder keeps its entries between releases, so each case starts from an empty list.
        popups.shown.clear();
        release(c.control);
        if (*c.menu) {
            // Exactly one: a release that also travelled on from the control to its frame would
            // open the menu a second time.
            ASSERT_EQ(popups.shown.size(), 1u);
            EXPECT_EQ(popups.shown[0].menu, c.menu);
        } else {
            // The message after << is evaluated only when the check fails, so shown[0] is not read
            // from an empty list.
            EXPECT_TRUE(popups.shown.empty()) << popups.shown[0].menu.toStdString();
        }
    }
    // The middle button opens nothing anywhere.
    popups.shown.clear();
    for (const auto& c : cases) release(c.control, Qt::MiddleButton);
    EXPECT_TRUE(popups.shown.empty());
    // Checked after all the pop-ups, so an item left disabled by any one of them would be named
    // here.
    EXPECT_TRUE(disabledItems().isEmpty()) << disabledItems().join(' ').toStdString();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

// The first two releases happen with an empty box, one over the frame and one over the box itself,
// and the third after text is set. Both items depend on the text and not on where the release
// lands.
TEST_F(Popups, DescriptionPopupWithAnEmptyAndAFilledBox) {
    start();
    release(w().fraSearch);
    release(w().txtSearch);
    w().txtSearch->setText("compact");
    release(w().txtSearch);
    ASSERT_EQ(popups.shown.size(), 3u);
    const QStringList off = {"mnuPopDSearchBad (off)", "mnuPopDClearDescription (off)"};
    const QStringList on = {"mnuPopDSearchBad", "mnuPopDClearDescription"};
    EXPECT_EQ(popups.shown[0].items, off);
    EXPECT_EQ(popups.shown[1].items, off);
    EXPECT_EQ(popups.shown[2].items, on);
    EXPECT_TRUE(disabledItems().isEmpty());
    // A chosen item has run when the release is over.
    popups.choose = "mnuPopDSearchBad";
    release(w().lblFilterMajorActivity);
    // Read straight after the release without processing events, so the search must have finished
    // inside it.
    EXPECT_EQ(w().lstActivity->count(), 20);
    popups.choose = "mnuPopDClearDescription";
    release(w().fraSearch);
    EXPECT_TRUE(w().txtSearch->text().isEmpty());
    // Clearing also puts the focus back into the emptied box.
    EXPECT_EQ(w().focusWidget(), w().txtSearch);
}

// Three pop-ups without a selected row: with an empty list, with rows but none selected, and then
// zoomed. Zoom turns on only in the third.
TEST_F(Popups, ActivityPopupWithoutARowOffersOnlyZoomAndOnlyWhileZoomed) {
    start();
    release(w().lstActivity);
    searchFor("compact");
    // Needed because a search selects a row by itself, which would enable other items.
    clearSelection();
    release(w().fraActivity);
    w().zoomActivity();
    release(w().lstActivity);
    ASSERT_EQ(popups.shown.size(), 3u);
    const QStringList none = {"mnuPopAZoom (off)", "mnuPopAShowBadDetails (off)",
                              "mnuPopASearchConcordance (off)", "mnuPopAClearActivity (off)"};
    EXPECT_EQ(popups.shown[0].items, none);
    EXPECT_EQ(popups.shown[1].items, none);
    EXPECT_EQ(popups.shown[2].items,
              (QStringList{"mnuPopAZoom", "mnuPopAShowBadDetails (off)",
                           "mnuPopASearchConcordance (off)", "mnuPopAClearActivity (off)"}));
    // Afterwards: all on but Search Concordance, which waits for the un-zoom.
    EXPECT_EQ(disabledItems(), QStringList{"mnuPopASearchConcordance"});
    // Un-zoom from the pop-up: the selected row's concordance is back, and
    // so is Search Concordance.
    compat::SetListIndex(w().lstActivity, 3);
    // Written after the row is selected, so that only the un-zoom is left to replace it.
    w().cboClassification[2]->setEditText("stale");
    popups.choose = "mnuPopAZoom";
    release(w().lstActivity);
    EXPECT_FALSE(w().zoomed());
    // Any other text will do: it is enough that the slot was filled again from the selected row.
    EXPECT_NE(w().cboClassification[2]->currentText(), "stale");
    EXPECT_TRUE(disabledItems().isEmpty()) << disabledItems().join(' ').toStdString();
}

// With a row selected, Show Bad Details turns on even while zoomed. Search Concordance and Clear
// Activity stay off, although both have a row to work on.
TEST_F(Popups, ActivityPopupWithARowWhileZoomedKeepsTheZoomsTwoItemsOff) {
    start();
    searchFor("compact");
    // Zooms through the menu item here, where the test above calls the method directly.
    w().mnuAZoom->trigger();
    release(w().lstActivity);
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0].items,
              (QStringList{"mnuPopAZoom", "mnuPopAShowBadDetails", "mnuPopASearchConcordance (off)",
                           "mnuPopAClearActivity (off)"}));
    // The release gives Clear Activity back; Search Concordance stays off.
    EXPECT_EQ(disabledItems(), QStringList{"mnuPopASearchConcordance"});
}

// Search and Clear need a code in a shown slot, Check needs a shown slot without a tick, and
// Uncheck needs one with a tick.
TEST_F(Popups, ConcordancePopupOverTheShownSlots) {
    start();
    // Puts a code into one slot and a tick into one, and empties all the others. The value -1
    // matches no slot, so marks(-1, -1) clears everything.
    auto marks = [this](int coded, int ticked) {
        for (int i = 0; i < frmSearch::kSlots; ++i) {
            w().cboClassification[i]->setEditText(i == coded ? QStringLiteral("0113") : QString());
            w().chkClassification[i]->setChecked(i == ticked);
        }
    };
    // The states are functions run inside the loop, because they all change the same window. The
    // last one hides every slot and is not undone, so a case added after it would find none shown.
    const struct {
        const char* state;
        std::function<void()> make;
        QStringList items;
    } cases[] = {
        {"nothing", [&] { marks(-1, -1); },
         {"mnuPopCoSearchBad (off)", "mnuPopCoClearConcordance (off)", "mnuPopCoCheck",
          "mnuPopCoUncheck (off)"}},
        {"a code in one slot, a tick in another", [&] { marks(0, 3); },
         {"mnuPopCoSearchBad", "mnuPopCoClearConcordance", "mnuPopCoCheck", "mnuPopCoUncheck"}},
        {"every shown slot ticked",
         [&] {
             // A code in slot 1 and no ticks at first; the loop then ticks slots 0 to 3, which are
             // all the shown ones.
             marks(1, -1);
             for (int i = 0; i < 4; ++i) w().chkClassification[i]->setChecked(true);
         },
         {"mnuPopCoSearchBad", "mnuPopCoClearConcordance", "mnuPopCoCheck (off)", "mnuPopCoUncheck"}},
        // Hidden slots count for nothing: with none shown, all ticked holds.
        {"no slot shown",
         [&] {
             opt_SetSelectedClassifications({});
             w().refreshSelectedClassifications();
             // A code in slot 5 and a tick in slot 6, both hidden by now, so neither may enable an
             // item.
             marks(5, 6);
         },
         {"mnuPopCoSearchBad (off)", "mnuPopCoClearConcordance (off)", "mnuPopCoCheck (off)",
          "mnuPopCoUncheck (off)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        c.make();
        popups.shown.clear();
        release(w().fraConcordance);
        ASSERT_EQ(popups.shown.size(), 1u);
        EXPECT_EQ(popups.shown[0].items, c.items);
        EXPECT_TRUE(disabledItems().isEmpty()) << disabledItems().join(' ').toStdString();
    }
}

// Clear Classification follows whether the pane holds anything, while Show Hierarchy is offered
// either way.
TEST_F(Popups, ClassificationPopupWithAnEmptyAndAFilledPane) {
    start();
    release(w().txtClassificationDetail);
    searchFor("apple");
    // The second pop-up is meant to see a filled pane, which here comes from the search's auto
    // select.
    ASSERT_FALSE(w().txtClassificationTitle->text().isEmpty());
    release(w().optFrenchClassification);
    ASSERT_EQ(popups.shown.size(), 2u);
    EXPECT_EQ(popups.shown[0].items,
              (QStringList{"mnuPopClShowHierarchy", "mnuPopClClearClassification (off)"}));
    EXPECT_EQ(popups.shown[1].items, (QStringList{"mnuPopClShowHierarchy", "mnuPopClClearClassification"}));
    EXPECT_FALSE(w().optFrenchClassification->isChecked());  // a right release clicks nothing
    popups.choose = "mnuPopClClearClassification";
    // Choosing the item empties both the code and the title.
    release(w().fraClassification);
    EXPECT_TRUE(w().cboClassificationCode->currentText().isEmpty());
    EXPECT_TRUE(w().txtClassificationTitle->text().isEmpty());
    EXPECT_TRUE(disabledItems().isEmpty());
}

// A left release over a frame or label sends the focus to the control that frame is used with. The
// activity frame falls back to the description box when no row is selected.
TEST_F(Popups, LeftReleasesMoveTheFocus) {
    start();
    searchFor("compact");
    const struct {
        const char* state;
        QWidget* control;
        bool rowSelected;
        QWidget* focus;
    } cases[] = {
        {"description frame", w().fraSearch, true, w().txtSearch},
        {"filter label", w().lblFilterClassification, true, w().txtSearch},
        {"activity frame with a row", w().fraActivity, true, w().lstActivity},
        {"activity frame without a row", w().lblInView, false, w().txtSearch},
        {"concordance frame", w().fraConcordance, true, w().cmdBAD},
        {"classification frame: the focus stays", w().fraClassification, true, w().txtReadLimit},
        {"the description box itself: Qt's own focus", w().txtSearch, true, w().txtSearch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // Selects the row again for each case, since an earlier one may have cleared the
        // selection.
        compat::SetListIndex(w().lstActivity, 0);
        if (!c.rowSelected) clearSelection();
        // The focus starts in a box that no moving case expects, so a move is visible and a focus
        // that stays put is too.
        w().txtReadLimit->setFocus();
        release(c.control, Qt::LeftButton);
        // This is the window's own record of its focused child, which holds even while the window
        // is not active.
        EXPECT_EQ(w().focusWidget(), c.focus);
    }
    EXPECT_TRUE(popups.shown.empty());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

// Moving the focus on a left release must not swallow the click itself: the option is chosen, the
// menu's check mark follows, and one new search runs in the new language.
TEST_F(Popups, ALeftClickOnALanguageOptionStillChoosesIt) {
    start();
    searchFor("compact");
    // Kept from before the click, so that the comparison below shows the rows really changed
    // language.
    const QString english = w().lstActivity->item(0)->text();
    const int searches = calls("QORAV_SearchBAD");
    QTest::mouseClick(w().optFrenchActivity, Qt::LeftButton);
    EXPECT_TRUE(w().optFrenchActivity->isChecked());
    EXPECT_TRUE(w().mnuAFrenchBad->isChecked());
    EXPECT_EQ(calls("QORAV_SearchBAD"), searches + 1);
    EXPECT_NE(w().lstActivity->item(0)->text(), english);
    EXPECT_EQ(w().focusWidget(), w().lstActivity);
    // The description's options: with text, a search in the new language.
    QTest::mouseClick(w().optFrenchSearch, Qt::LeftButton);
    EXPECT_TRUE(w().optFrenchSearch->isChecked());
    // The second click adds one more search, two in all since the count was read.
    EXPECT_EQ(calls("QORAV_SearchBAD"), searches + 2);
    EXPECT_EQ(w().search().InLanguage(), 1);
}

// ---- Small events ----

TEST_F(Popups, TheBoxesSelectionOnGettingTheFocus) {
    start();
    searchFor("apple");
    ASSERT_FALSE(w().txtClassificationDetail->toPlainText().isEmpty());
    w().txtSearch->deselect();
    // The focus has to leave first, because setting it on the box that already has it causes no
    // focus event.
    w().lstActivity->setFocus();
    w().txtSearch->setFocus();
    EXPECT_EQ(w().txtSearch->selectedText(), "apple");
    w().txtClassificationTitle->deselect();
    w().txtClassificationTitle->setFocus();
    EXPECT_EQ(w().txtClassificationTitle->selectedText(), w().txtClassificationTitle->text());
    // The details: the caret to the start, nothing selected.
    QTextCursor end = w().txtClassificationDetail->textCursor();
    // Going to the end and back to the start with the anchor kept selects the whole text, with the
    // caret already at position 0. The focus must then remove that selection.
    end.movePosition(QTextCursor::End);
    end.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    w().txtClassificationDetail->setTextCursor(end);
    w().txtSearch->setFocus();
    w().txtClassificationDetail->setFocus();
    EXPECT_FALSE(w().txtClassificationDetail->textCursor().hasSelection());
    EXPECT_EQ(w().txtClassificationDetail->textCursor().position(), 0);
}

// Counts the paint events a widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    // Returning false lets the event go on to the box, so counting does not stop the painting.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// An ordinary update only schedules a paint for later, so a count right after the change shows
// that the box was repainted directly.
TEST_F(Popups, ThePageNumbersArePaintedAtOnce) {
    start();
    for (QLineEdit* box : {w().txtInViewFrom, w().txtInViewTo, w().txtMaxTotal}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // A new counter for each box, so paints from the box before are not counted.
        PaintCounter counter;
        box->installEventFilter(&counter);
        box->setText("45");
        // Painted inside the change, before any event is processed.
        EXPECT_GE(counter.paints, 1);
        box->removeEventFilter(&counter);
    }
}

// Leaving the box checks the typed size: a refused one opens a box and leaves the option at 20, an
// accepted one is stored.
TEST_F(Popups, LeavingTheViewSizeForAnotherControlChecksIt) {
    start();
    // The cases are text that is no number, a number one above the upper limit of 100, and a valid
    // number with blanks around it, which is stored as 35.
    const struct {
        const char* typed;
        QStringList boxes;
        int readLimit;
    } cases[] = {
        {"abc", {"The View Size should be a NUMBER. "}, 20},
        {"101", {"The View Size should be between 1 and 100. "}, 20},
        {" 35 ", {}, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        platform().clearRecord();
        w().txtReadLimit->setFocus();
        w().txtReadLimit->setText(c.typed);
        w().txtSearch->setFocus();
        // Lets work that the focus change has posted run before the results are read.
        QApplication::processEvents();
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(opt_GetReadLimit(), c.readLimit);
        // A refused size keeps the focus in the box.
        EXPECT_EQ(w().focusWidget(), c.boxes.isEmpty() ? static_cast<QWidget*>(w().txtSearch)
                                                       : w().txtReadLimit);
        // After a refused size the focus is still in the box. A valid 20 lets it leave without a
        // new message, and the next case starts from a limit of 20.
        w().txtReadLimit->setText("20");
        w().txtSearch->setFocus();
        QApplication::processEvents();
    }
    // Another window becoming active checks nothing.
    platform().clearRecord();
    w().txtReadLimit->setFocus();
    w().txtReadLimit->setText("abc");
    // It has no parent, so it is a window of its own, and activating it takes the activation away
    // from the main window.
    QWidget other;
    other.show();
    other.activateWindow();
    // The test waits until the switch has really happened, or the absence of a box would mean
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    // A valid size goes back in, so the refused text is not left in the box when the test ends.
    w().txtReadLimit->setText("20");
}

}  // namespace
