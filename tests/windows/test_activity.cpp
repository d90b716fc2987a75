// Commands on the selected BAD: zoom, clear, the BAD details window and the
// clipboard record, over the real adapter and engine.
#include "dialog_test.h"

#include "Click.h"
#include "frmBadSA.h"
#include "rendered.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <cmath>
#include <cstring>

namespace {

class Activity : public WindowTest {
protected:
    // The rectangle of a row is in viewport coordinates, so the click goes to the viewport and not
    // to the list. The row must exist and be scrolled into view, or its centre lies outside what
    // can be clicked.
    void clickRow(int row, Qt::MouseButton button = Qt::LeftButton) {
        const QRect r = w().lstActivity->visualItemRect(w().lstActivity->item(row));
        QTest::mouseClick(w().lstActivity->viewport(), button, {}, r.center());
    }
    void doubleClickRow(int row) {
        const QRect r = w().lstActivity->visualItemRect(w().lstActivity->item(row));
        QTest::mouseDClick(w().lstActivity->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Asks the session's windows anew at each call, so a test can go on using it after a close
    // without holding a reference to the old window.
    frmBadSA& details() { return session.windows->badSA(); }
};

// Goes through one full zoom cycle: geometry, captions and menu states while zoomed, a row change
// that stays silent, then the delayed look-up on un-zoom.
TEST_F(Activity, ZoomSelectUnzoom) {
    start();
    searchFor("compact");
    ASSERT_EQ(w().lstActivity->count(), 20);
    const QRect designed = w().lstActivity->geometry();
    w().mnuAZoom->trigger();
    EXPECT_TRUE(w().zoomed());
    // Top 1 and left 135 twips, 0.93 of the window's height, its width less 275 twips.
    const QSize outer = w().frameGeometry().size();
    // Adding 7 before the division by 15 rounds to the nearest pixel. For an outer size of 800 by
    // 600, the width is (12000 - 275 + 7) / 15 = 782 and the height (8370 + 7) / 15 = 558; 135
    // twips give the left edge 9, and 1 twip rounds to 0.
    EXPECT_EQ(w().lstActivity->geometry(),
              QRect(9, 0, (outer.width() * 15 - 275 + 7) / 15, int(outer.height() * 15 * 0.93 + 7) / 15));
    EXPECT_EQ(w().mnuAZoom->text(), "Un&zoom");
    EXPECT_EQ(w().mnuPopAZoom->text(), "Un&zoom");
    for (QAction* a : {w().mnuFileClear, w().mnuEdit->menuAction(), w().mnuDescription->menuAction(),
                       w().mnuAClearActivity, w().mnuConcordance->menuAction(),
                       w().mnuClassification->menuAction(), w().mnuPopASearchConcordance,
                       w().mnuPopAClearActivity})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // While zoomed a new row fetches nothing.
    const int before = calls("QORAV_GetConcordance");
    clickRow(12);
    EXPECT_EQ(compat::ListIndex(w().lstActivity), 12);
    EXPECT_EQ(calls("QORAV_GetConcordance"), before);
    // Overwrites a slot by hand, so that 95.29 showing up later proves that the un-zoom refilled
    // it and that it was not left from before.
    w().cboClassification[1]->setEditText("stale");
    // Un-zoom: the list back in place, the concordance of row 12, row 12 on top.
    w().mnuAZoom->trigger();
    EXPECT_FALSE(w().zoomed());
    EXPECT_EQ(w().lstActivity->geometry(), designed);
    // Exactly one look-up, for the row picked while zoomed; a look-up at that pick would already
    // have failed the check above.
    EXPECT_EQ(calls("QORAV_GetConcordance"), before + 1);
    EXPECT_EQ(w().cboClassification[1]->currentText(), "95.29");
    // Two pixels in from the viewport's corner lies inside the topmost visible row, so this tells
    // whether the list was scrolled to the selection.
    EXPECT_EQ(w().lstActivity->indexAt(QPoint(2, 2)).row(), 12);
    EXPECT_EQ(w().mnuAZoom->text(), "&Zoom");
    for (QAction* a : {w().mnuFileClear, w().mnuEdit->menuAction(), w().mnuDescription->menuAction(),
                       w().mnuAClearActivity, w().mnuConcordance->menuAction(),
                       w().mnuClassification->menuAction()})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // The activity pop-up's own two items wait for its next use.
    EXPECT_FALSE(w().mnuPopASearchConcordance->isEnabled());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

// Compares pictures instead of geometry: a frame that shines through the list or sticks out beside
// it changes pixels even where the rectangles look right.
TEST_F(Activity, NothingOfTheFramesShowsBesideOrThroughTheZoomedList) {
    start();
    searchFor("compact");
    w().mnuAZoom->trigger();
    ASSERT_TRUE(w().zoomed());
    QWidget& window = *w().lstActivity->parentWidget();
    const QRect list = w().lstActivity->geometry();
    const QList<QGroupBox*> frames = window.findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(frames.isEmpty());
    // At a scaling of 1 and of 1.25: the window's picture from its left edge
    // to the list's right one, over the list's height, is the same as with
    // no frame at all.
    for (const double ratio : {1.0, 1.25}) {
        SCOPED_TRACE(ratio);
        const QImage zoomed = RenderedAt(window, ratio);
        // Hiding the frames gives the reference picture. They are shown again straight after it,
        // since the next ratio and the un-zoom need them as they were.
        for (QGroupBox* frame : frames) frame->hide();
        const QImage bare = RenderedAt(window, ratio);
        for (QGroupBox* frame : frames) frame->show();
        // The strip is in image pixels. Its top is rounded up and its right and bottom edges down,
        // which leaves out pixels that the list covers in part. At 1.25 a list ending at y 557
        // gives 558 * 1.25 = 697.5, so 697 rows are compared. The + 1 is there because right() and
        // bottom() of a QRect name the last pixel inside.
        const QRect strip(0, int(std::ceil(list.top() * ratio)), int((list.right() + 1) * ratio),
                          int((list.bottom() + 1) * ratio) - int(std::ceil(list.top() * ratio)));
        EXPECT_EQ(zoomed.copy(strip), bare.copy(strip));
    }
    w().mnuAZoom->trigger();
}

// The first trigger zooms, the second un-zooms and so starts the concordance look-up, which finds
// no row. One box for the two triggers shows that zooming in on an empty list is accepted
// silently.
TEST_F(Activity, UnzoomWithAnEmptyListReportsNoSelection) {
    start();
    w().mnuPopAZoom->trigger();
    w().mnuPopAZoom->trigger();
    EXPECT_EQ(boxes(), QStringList{"Cannot search concordance from Business Activity Descriptor. \n"
                                   "No Business Activity selected. "});
}

TEST_F(Activity, ClearActivityThenShowDetails) {
    start();
    searchFor("compact");
    w().mnuAClearActivity->trigger();
    EXPECT_EQ(w().lstActivity->count(), 0);
    EXPECT_TRUE(w().txtInViewFrom->text().isEmpty());
    EXPECT_TRUE(w().txtMaxTotal->text().isEmpty());
    EXPECT_EQ(w().SearchArgument(), 0);
    EXPECT_FALSE(w().cmdNext->isEnabled());
    // The command leaves the coder ready to type the next search: focus in the search box with the
    // old text selected, so that typing replaces it.
    EXPECT_EQ(w().focusWidget(), w().txtSearch);
    EXPECT_EQ(w().txtSearch->selectedText(), "compact");
    EXPECT_EQ(w().activities().size(), 20u);  // the records stay
    // The refusal goes by the list on screen, not by the 20 records still held.
    w().mnuAShowBadDetails->trigger();
    EXPECT_EQ(boxes(), QStringList{"Cannot show Business Activity Descriptor details. \n"
                                   "The Business Activity list is empty. "});
    EXPECT_EQ(platform().beeps, 0);
    // A null here means that no modal window was opened in the whole session, not merely that it
    // was closed again.
    EXPECT_EQ(session.lastModal(), nullptr);
}

TEST_F(Activity, ShowDetailsWithoutASelectedRow) {
    start();
    searchFor("compact");
    {
        // With the list's signals blocked, handlers that listen to them do not react to the lost
        // selection. The rows stay, which sets this case apart from the empty list and its other
        // message. The block ends with the scope, before the command runs.
        const QSignalBlocker blocker(w().lstActivity);
        w().lstActivity->clearSelection();
    }
    w().showBadDetails();
    EXPECT_EQ(boxes(), QStringList{"Cannot show Business Activity Descriptor details. \n"
                                   "No Business Activity selected. "});
}

TEST_F(Activity, ListGettingTheFocusWithoutSelectionMovesOnToTheDescription) {
    start();
    searchFor("compact");
    {
        const QSignalBlocker blocker(w().lstActivity);
        w().lstActivity->clearSelection();
    }
    // Puts the focus elsewhere first, so that the list really receives it in the next step and its
    // focus handling runs.
    w().txtReadLimit->setFocus();
    // By code (Tab passes over such a list instead).
    w().lstActivity->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(w().focusWidget(), w().txtSearch);
    EXPECT_EQ(w().txtSearch->selectedText(), "compact");
    // The list still has its rows, but getting the focus must not have picked one.
    EXPECT_EQ(compat::ListIndex(w().lstActivity), -1);
}

TEST_F(Activity, DetailsWindowShowsBothDescriptions) {
    start();
    searchFor("apple");
    // Returns with the window still open: the session notes the modal window instead of blocking
    // the test until it is closed.
    doubleClickRow(0);
    ASSERT_EQ(session.lastModal(), &details());
    EXPECT_TRUE(details().isVisible());
    EXPECT_EQ(details().windowTitle(), "Mervo - Business Activity Descriptor");
    // The descriptions as the engine composes them, exclusions included.
    EXPECT_EQ(details().txtBadDescriptionEnglish->toPlainText(), "Apple orchards, except cider making");
    EXPECT_EQ(details().txtBadDescriptionFrench->toPlainText(),
              QString::fromUtf8("Vergers de pommes, à l'exception de fabrication de cidre"));
    EXPECT_TRUE(details().txtBadDescriptionEnglish->isReadOnly());
    EXPECT_EQ(details().cmdClose->text(), "&Close");
    EXPECT_EQ(details().fraBadDescriptionEnglish->title(), "English descriptor");
    EXPECT_EQ(details().fraBadDescriptionFrench->title(), "French descriptor");
    EXPECT_FALSE(platform().busyPointer());
    // Close saves the place; the next use is a new window.
    details().move(200, 120);
    QTest::mouseClick(details().cmdClose, Qt::LeftButton);
    EXPECT_FALSE(details().isVisible());
    EXPECT_FALSE(details().isLoaded());
    EXPECT_EQ(platform().settings.value("Mervo/frmBadSA/top"), "1800");
    EXPECT_EQ(platform().settings.value("Mervo/frmBadSA/left"), "3000");
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(Activity, EmptyAndLongDescriptions) {
    start();
    // BAD 9 has no English description (found by its French words).
    QTest::mouseClick(w().optFrenchSearch, Qt::LeftButton);
    searchFor("anglaise");
    ASSERT_EQ(w().lstActivity->count(), 1);
    w().mnuAShowBadDetails->trigger();
    EXPECT_TRUE(details().txtBadDescriptionEnglish->toPlainText().isEmpty());
    EXPECT_EQ(details().txtBadDescriptionFrench->toPlainText(), "Sans description anglaise");
    // Esc closes it and saves its place.
    details().move(150, 100);
    QTest::keyClick(&details(), Qt::Key_Escape);
    EXPECT_FALSE(details().isVisible());
    EXPECT_EQ(platform().settings.value("Mervo/frmBadSA/top"), "1500");
    // BAD 10's 255 characters scroll inside their box.
    QTest::mouseClick(w().optEnglishSearch, Qt::LeftButton);
    searchFor("lengthy");
    ASSERT_GE(w().lstActivity->count(), 1);
    w().mnuAShowBadDetails->trigger();
    // Lets the pending layout of the text take place; the scroll bar's range, read below, depends
    // on it.
    QApplication::processEvents();
    EXPECT_EQ(details().txtBadDescriptionEnglish->toPlainText().size(), 255);
    EXPECT_GT(details().txtBadDescriptionEnglish->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(details().txtBadDescriptionFrench->toPlainText(),
              QString::fromUtf8("Description très longue, à l'exception de toute autre chose"));
    details().close();  // the close box
    EXPECT_FALSE(details().isLoaded());
}

TEST_F(Activity, DetailsWindowOpensOnItsFirstControlEachTime) {
    start();
    searchFor("apple");
    // The second pass is the real check: the first one leaves the window with its focus on another
    // control, and that must not carry over to the next opening.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        w().mnuAShowBadDetails->trigger();
        ASSERT_EQ(session.lastModal(), &details());
        ShowActive(details());
        EXPECT_EQ(details().focusWidget(), details().txtBadDescriptionEnglish);
        // Left elsewhere at the close.
        QTest::keyClick(details().windowHandle(), Qt::Key_Tab);
        EXPECT_NE(details().focusWidget(), details().txtBadDescriptionEnglish);
        QTest::keyClick(&details(), Qt::Key_Escape);
        ASSERT_FALSE(details().isVisible());
        // Back to the main window, as the platform does at a modal's end.
        w().activateWindow();
        // Activation arrives with later events, so it is waited for; otherwise the next opening
        // would start from a window that is not yet active.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w(); }));
    }
}

// A stand-in for the adapter's concordance look-up: a status and the pairs it fills.
int32_t gConcordanceStatus = 1;
std::vector<std::pair<std::string, std::string>> gPairs;
// Fills the block as two fixed-width tables, one after the other: 12 names of 31 bytes, then 12
// codes of 11 bytes, 504 bytes in total. The parameters must match the export that it replaces,
// because the override takes a plain pointer and the compiler cannot compare them.
int32_t ConcordanceAnswering(int32_t, int32_t* count, char* block) {
    // Blanks pad the fields; no terminating zero is written, so readers have to go by the widths.
    std::memset(block, ' ', 12 * 31 + 12 * 11);
    // A failing status leaves the count untouched and the block blank.
    if (gConcordanceStatus != 1) return gConcordanceStatus;
    *count = int32_t(gPairs.size());
    for (size_t i = 0; i < gPairs.size(); ++i) {
        std::memcpy(block + i * 31, gPairs[i].first.data(), gPairs[i].first.size());
        // The codes start at 12 * 31 = 372, so the second pair has its name at 31 and its code at
        // 383.
        std::memcpy(block + 372 + i * 11, gPairs[i].second.data(), gPairs[i].second.size());
    }
    return 1;
}

int32_t gBadStatus = 0;
// Writes none of its outputs, so it suits failing statuses; gBadStatus must be set to one before
// it is installed.
int32_t BadAnswering(int32_t, int32_t*, char*, char*, char*) { return gBadStatus; }

// Runs the same four kinds of status through both look-ups: 2 is not found, -2 a failure, -1 a
// lost connection, and an unlisted value is quoted in the message. The lost connection is the one
// case without a beep.
TEST_F(Activity, LookUpFailuresOfTheSelectedBad) {
    start();
    searchFor("apple");
    const QString lost = "\nTandrel failed. Your connection to the server may have been lost. Try "
                         "re-connecting or using another server. ";
    const QString concordance = "The search for the concordance failed. ";
    const QString details = "Show Business Activity Descriptor details has failed. ";
    const struct {
        bool byConcordance;
        int32_t status;
        QString box;
        bool beep;
    } cases[] = {
        {true, 2, "The concordance was not found. " + Advice(), true},
        {true, -2, concordance + Advice(), true},
        {true, -1, concordance + lost, false},
        {true, 5, concordance + "\nInvalid return code: '5' . " + Advice(), true},
        {false, 2, "The Business Activity Descriptor details were not found. " + Advice(), true},
        {false, -2, details + Advice(), true},
        {false, -1, details + lost, false},
        {false, 13, details + "\nInvalid return code: '13' . " + Advice(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.byConcordance) + " " + std::to_string(c.status));
        const char* name = c.byConcordance ? "QORAV_GetConcordance" : "QORAV_GetBAD";
        gConcordanceStatus = gBadStatus = c.status;
        adapter_binding::OverrideExportForTests(
            name, c.byConcordance ? reinterpret_cast<void*>(&ConcordanceAnswering)
                                  : reinterpret_cast<void*>(&BadAnswering));
        w().cboClassification[2]->setEditText("kept");
        // Drops what the earlier cases recorded; the exact counts of boxes and beeps below rely on
        // it.
        platform().clearRecord();
        if (c.byConcordance) w().mnuPopASearchConcordance->trigger(); else doubleClickRow(0);
        // Restores the real export before the checks, so that the next case starts from the real
        // adapter whatever they find.
        adapter_binding::OverrideExportForTests(name, nullptr);
        EXPECT_EQ(boxes(), QStringList{c.box});
        EXPECT_EQ(platform().beeps, c.beep ? 1 : 0);
        EXPECT_EQ(w().cboClassification[2]->currentText(), "kept");  // the slots keep what they showed
        EXPECT_EQ(session.lastModal(), nullptr);
        EXPECT_FALSE(platform().busyPointer());
    }
}

// The record is the NAICS02 code cut to 6 characters, the SIC-E80 code cut to 4, then the
// description at exactly 130. A missing code takes no room: without SIC-E80 the description
// follows directly, as in 811412 and then abc. Other classifications, such as NACE, are left out.
TEST_F(Activity, ClipboardRecord) {
    start("-c");
    const QString abc = "abc" + QString(127, ' ');
    // Cut at 130 this leaves 70 x and 60 y, so the two letters show that the front part is the one
    // kept.
    const QString long140 = QString(70, 'x') + QString(70, 'y');
    const struct {
        const char* what;
        bool french;
        const char* search;
        QString description;  // in the box when copying
        std::vector<std::pair<std::string, std::string>> standIn;  // empty: the real concordance
        QString record;
    } cases[] = {
        {"6 and 4 digits", false, "apple", "abc", {}, "1113310113" + abc},
        {"no SIC-E80", false, "2001", "abc", {}, "811412" + abc},
        {"neither", true, "anglaise", "abc", {}, abc},
        {"no NAICS02", false, "apple", "abc", {{"SIC-E80", "1234"}, {"NACE", "12.3"}}, "1234" + abc},
        {"long codes cut", false, "apple", "abc", {{"NAICS02", "12345678"}, {"SIC-E80", "123456"}},
         "1234561234" + abc},
        {"description over 130", false, "apple", long140, {}, "1113310113" + long140.left(130)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mouseClick(c.french ? w().optFrenchSearch : w().optEnglishSearch, Qt::LeftButton);
        searchFor(c.search);
        ASSERT_EQ(w().lstActivity->count(), 1);
        gPairs = c.standIn;
        gConcordanceStatus = 1;
        // Cases without pairs go through the real look-up; the others need codes that the test
        // data is not asked for, such as ones that are too long.
        if (!c.standIn.empty())
            adapter_binding::OverrideExportForTests("QORAV_GetConcordance",
                                                    reinterpret_cast<void*>(&ConcordanceAnswering));
        // Replaces the search text after the search, so the record can match only if the
        // description is taken from the box at the time of copying.
        w().txtSearch->setText(c.description);
        platform().clearRecord();
        QTest::mouseClick(w().cmdCopyAll, Qt::LeftButton);
        adapter_binding::OverrideExportForTests("QORAV_GetConcordance", nullptr);
        EXPECT_EQ(platform().clipboard, c.record);
        EXPECT_EQ(platform().clipboard.size(), c.record.size());
        EXPECT_EQ(platform().events.first(), "clipboard-clear");
        EXPECT_TRUE(platform().events.contains("clipboard-set"));
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
        EXPECT_FALSE(platform().busyPointer());
    }
}

// The clipboard is emptied before the look-up, so a failure leaves it empty rather than holding an
// older record that could be pasted by mistake. The same statuses that beep for the search command
// are silent here.
TEST_F(Activity, ClipboardFailures) {
    start("-c");
    const QString head = "Cannot copy Codes and Description to the clipboard. ";
    const struct {
        int32_t status;
        QString box;
    } cases[] = {
        {2, head + "The concordance was not found. " + Advice()},
        {-2, head + "The search for the concordance failed. " + Advice()},
        {-1, head + "The search for the concordance failed. \nTandrel failed. Your connection to the "
                    "server may have been lost. Try re-connecting or using another server. "},
        {3, head + "\nThe search for the concordance returns an invalid code: '3'. " + Advice()},
    };
    searchFor("apple");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Old content makes the emptying visible: an untouched clipboard would still hold it.
        platform().clipboard = "old";
        gConcordanceStatus = c.status;
        adapter_binding::OverrideExportForTests("QORAV_GetConcordance",
                                                reinterpret_cast<void*>(&ConcordanceAnswering));
        platform().clearRecord();
        QTest::mouseClick(w().cmdCopyAll, Qt::LeftButton);
        adapter_binding::OverrideExportForTests("QORAV_GetConcordance", nullptr);
        EXPECT_EQ(boxes(), QStringList{c.box});
        EXPECT_EQ(platform().beeps, 0);
        EXPECT_TRUE(platform().clipboard.isEmpty());
        EXPECT_FALSE(platform().events.contains("clipboard-set"));
    }
    // No row selected: cleared, nothing more.
    w().clearActivityCommand();
    platform().clipboard = "old";
    platform().clearRecord();
    w().copyCodesToClipboard();
    EXPECT_TRUE(platform().clipboard.isEmpty());
    EXPECT_EQ(platform().events, QStringList{"clipboard-clear"});
}

TEST(ActivityOnExit, SwitchEPutsTheRecordOnTheClipboardBeforeTheDisconnect) {
    ClientSession s;
    s.start("-e -t apple");
    ASSERT_EQ(s.main().lstActivity->count(), 1);
    s.platform.clearRecord();
    // Taken just before the close, because the search at start-up may have used the look-up
    // already.
    const int concordances = adapter_binding::CallCountForTests("QORAV_GetConcordance");
    s.main().close();
    // The look-up reached the engine (still connected) and the record is there.
    EXPECT_EQ(adapter_binding::CallCountForTests("QORAV_GetConcordance"), concordances + 1);
    // The description is the search text from the command line: apple has 5 characters, and 125
    // blanks fill it up to 130.
    EXPECT_EQ(s.platform.clipboard, "1113310113apple" + QString(125, ' '));
    EXPECT_TRUE(s.platform.boxTexts().isEmpty()) << s.platform.boxTexts().join('|').toStdString();
    EXPECT_EQ(s.platform.endCount, 1);
}

TEST(ActivityOnExit, SwitchEWithoutSelectionLeavesAnEmptyClipboard) {
    ClientSession s;
    s.platform.clipboard = "from before";
    s.start("-e");
    // Forgets the events of the start, so that the first one left belongs to the close.
    s.platform.clearRecord();
    s.main().close();
    EXPECT_TRUE(s.platform.clipboard.isEmpty());
    EXPECT_EQ(s.platform.events.first(), "clipboard-clear");
    EXPECT_FALSE(s.platform.events.contains("clipboard-set"));
    EXPECT_TRUE(s.platform.boxTexts().isEmpty());
}

// The counterpart of the two tests above: the same search and close without -e, where even the
// emptying must not happen.
TEST(ActivityOnExit, WithoutTheSwitchTheClipboardIsLeftAlone) {
    ClientSession s;
    s.platform.clipboard = "from before";
    s.start("-t apple");
    s.main().close();
    EXPECT_EQ(s.platform.clipboard, "from before");
}

TEST_F(Activity, EnterOnCloseClosesTheDetails) {
    start();
    searchFor("compact");
    ASSERT_GT(w().lstActivity->count(), 0);
    w().mnuAShowBadDetails->trigger();
    ASSERT_EQ(session.lastModal(), &details());
    details().cmdClose->setFocus();
    // Return on the focused button has to end like a click on it: the window both hidden and
    // unloaded, so that the next use starts afresh.
    QTest::keyClick(details().cmdClose, Qt::Key_Return);
    EXPECT_FALSE(details().isLoaded());
    EXPECT_FALSE(details().isVisible());
}

}  // namespace
