// The main window of the English build over the real adapter and engine:
// captions and menus, Copy All, loading and closing, both searches with
// their checks, paging and messages.
#include "window_test.h"

#include "Click.h"
#include "Options.h"
#include "caption_contrast.h"
#include "invisible_characters.h"
#include "lockholder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QLineEdit>
#include <QElapsedTimer>

#include <functional>

namespace {

// Adds nothing to WindowTest but a suite name. Tests that need several sessions, or settings or
// texts prepared before the window loads, are plain TESTs with a ClientSession of their own; the
// others start one session through start().
class MainWindow : public WindowTest {};

TEST_F(MainWindow, CaptionsOfTheWindow) {
    start();
    EXPECT_EQ(w().windowTitle(), "Mervo  -  Coding Assist");
    // Each pair is the caption shown and the caption wanted. Previous and Next carry arrows, given
    // by code point (U+2191 up, U+2193 down) so that the test does not depend on the encoding of
    // this source.
    const std::pair<QString, QString> captions[] = {
        {w().fraSearch->title(), "Description to Search"},
        {w().cmdSearch->text(), "Search"},
        {w().cmdBAD->text(), "Search"},
        {w().optEnglishSearch->text(), "English"},
        {w().optFrenchSearch->text(), "French"},
        {w().optEnglishActivity->text(), "English"},
        {w().optFrenchActivity->text(), "French"},
        {w().optEnglishClassification->text(), "English"},
        {w().optFrenchClassification->text(), "French"},
        {w().lblFilterClassification->text(), "Filter Classification"},
        {w().lblFilterMajorActivity->text(), "Filter Major Activity"},
        {w().fraActivity->title(), "Business Activity Descriptors"},
        {w().lblMax->text(), "Max"},
        {w().lblViewSize->text(), "View Size"},
        {w().lblInView->text(), "In View"},
        {w().fraConcordance->title(), "Concordance"},
        {w().cmdRulingResolve->text(), "Resolve..."},
        {w().fraClassification->title(), "Classification Details"},
        {w().cmdSearchClassification->text(), "Search Details"},
        {w().cmdCopyAll->text(), "Copy All"},
        {w().cmdPrevious->text(), QString(QChar(0x2191))},
        {w().cmdNext->text(), QString(QChar(0x2193))},
    };
    for (const auto& [shown, expected] : captions) EXPECT_EQ(shown, expected);
    // Before any search the view size already holds its default, and there is no set to page to in
    // either direction.
    EXPECT_EQ(w().txtReadLimit->text(), "20");
    EXPECT_FALSE(w().cmdNext->isEnabled());
    EXPECT_FALSE(w().cmdPrevious->isEnabled());
    // The window's size is its client area (10335 x 7230 twips) below the menu bar.
    EXPECT_EQ(w().central->size(), QSize(689, 482));
    // At 15 twips to the pixel the client area above is 10335 / 15 = 689 by 7230 / 15 = 482. The
    // list's rectangle is in pixels as well, measured from the corner of its parent widget.
    EXPECT_EQ(w().lstActivity->geometry(), QRect(16, 160, 657, 82));
}

TEST_F(MainWindow, MenuBarAsTheCoderSeesIt) {
    start();
    // One line for each visible item: two blanks of indent per level, " >" after an item that
    // opens a menu, "-" for a separator, the shortcut after a tab, and [x] or [ ] for an item that
    // can be checked. Comparing the whole list also catches an extra item, a changed order or a
    // hidden item that has come into view.
    const QStringList expected = {
        "&File >",
        "  Clear &All\tCtrl+L",
        "  -",
        "  E&xit\tCtrl+X",
        "&Edit >",
        "  &Copy\tCtrl+C",
        "  &Paste\tCtrl+V",
        "&Search >",
        "  &Description >",
        "    &Search\tCtrl+B",
        "    -",
        "    &Clear Description\tCtrl+D",
        "    -",
        "    &English Search [x]",
        "    &French Search [ ]",
        "  &Activity >",
        "    &Zoom\tCtrl+Z",
        "    &Show Descriptor Details...\tCtrl+E",
        "    -",
        "    &Clear Activity\tCtrl+A",
        "    -",
        "    &English Business Activity [x]",
        "    &French Business Activity [ ]",
        "  &Concordance >",
        "    &Search\tCtrl+T",
        "    -",
        "    &Clear Concordance\tCtrl+N",
        "    -",
        "    Chec&k All Classifications\tCtrl+K",
        "    &Uncheck All Classifications\tCtrl+U",
        "  C&lassification >",
        "    &Search Details\tCtrl+S",
        "    -",
        "    Classification &Hierarchy...\tCtrl+I",
        "    -",
        "    &Clear Classification\tCtrl+F",
        "    -",
        "    &English Classification [x]",
        "    &French Classification [ ]",
        "&Options >",
        "  &Set...\tCtrl+O",
        "  -",
        "  Auto Search On &Paste [x]",
        "  Auto Select &Classification [x]",
        "  Show Tool &Tips [x]",
        "&Help >",
        "  &Contents\tF1",
        "  &Search For Help On...",
        "  -",
        "  &About Mervo...",
    };
    EXPECT_EQ(DumpMenuBar(w().menuBar()), expected);
    // Hidden items keep their texts.
    EXPECT_EQ(w().mnuFileConnect->text(), "C&onnect...");
    // A menu inside another menu has its caption and its visibility on its menuAction(), so these
    // are read there and not from the QMenu itself.
    EXPECT_EQ(w().mnuRuling->menuAction()->text(), "&Ruling");
    EXPECT_EQ(w().mnuRRequest->text(), "&Request...");
    EXPECT_EQ(w().mnuRBrowse->text(), "&Browse...");
    EXPECT_EQ(w().mnuOShowWeight->text(), "Show &Weight");
    EXPECT_EQ(w().mnuOShowBADId->text(), "Show &BAD Id");
}

TEST_F(MainWindow, PopupMenus) {
    start();
    // The same notation as for the menu bar, here without indent because each pop-up is dumped
    // from its own top level. No shortcuts are listed: those belong to the menu bar's items.
    const std::pair<QMenu*, QStringList> popups[] = {
        {w().mnuPopDescription, {"&Search", "-", "&Clear Description"}},
        {w().mnuPopActivity,
         {"&Zoom", "&Show Descriptor Details...", "Search &Concordance", "-", "&Clear Activity"}},
        {w().mnuPopConcordance,
         {"&Search", "-", "&Clear Concordance", "-", "Chec&k All Classifications",
          "&Uncheck All Classifications"}},
        {w().mnuPopClassification, {"Classification &Hierarchy...", "-", "&Clear Classification"}},
    };
    for (const auto& [menu, items] : popups) {
        // DumpMenu adds to the list it is given, so each menu needs a fresh one.
        QStringList shown;
        DumpMenu(menu, shown);
        EXPECT_EQ(shown, items) << menu->objectName().toStdString();
        // Never part of the menu bar.
        EXPECT_FALSE(w().menuBar()->actions().contains(menu->menuAction()));
    }
}

TEST_F(MainWindow, HiddenItemsStayHidden) {
    start();
    // A search with results comes first, because it switches controls on; the hidden items must
    // stay out of sight after that too, not just at the start.
    searchFor("compact");
    for (QAction* a : {w().mnuFileConnect, w().mnuFileS2, w().mnuRuling->menuAction(),
                       w().mnuOShowWeight, w().mnuOShowBADId, w().mnuRBrowse, w().mnuRS1,
                       w().mnuManagement->menuAction()}) {
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    }
    // Hidden is not enough for these items: they must be disabled as well.
    EXPECT_FALSE(w().mnuFileConnect->isEnabled());
    EXPECT_FALSE(w().mnuRuling->menuAction()->isEnabled());
    EXPECT_FALSE(w().mnuOShowWeight->isEnabled());
    // isHidden() reads the button's own state. isVisible() would also be false whenever a parent
    // is not shown, and would prove less.
    EXPECT_TRUE(w().cmdRulingResolve->isHidden());
}

TEST(MainWindowCopyAll, ShownOnlyWithTheSwitch) {
    // The order of the switches counts. With "-e -c" the button shows, but in "-t compact -c" the
    // -c comes after -t and has no effect.
    const struct {
        const char* commandLine;
        bool shown;
    } cases[] = {{"", false}, {"-c", true}, {"-e -t compact", false}, {"-e -c", true},
                 {"-t compact -c", false}};
    for (const auto& c : cases) {
        // A new session for each case, since the command line is given to start() and the button's
        // state follows from it.
        ClientSession s;
        s.start(c.commandLine);
        SCOPED_TRACE(c.commandLine);
        EXPECT_EQ(!s.main().cmdCopyAll->isHidden(), c.shown);
        EXPECT_EQ(s.main().cmdCopyAll->isEnabled(), c.shown);
        // Calls the search itself, without the button. The cases without -t have an empty
        // description and those with -t have a text, so the button's visibility is checked after a
        // refused search as well as after one that is sent.
        s.main().SearchBadFromDescription();
        EXPECT_EQ(!s.main().cmdCopyAll->isHidden(), c.shown);
    }
}

// The two buttons whose ground the window sets (the description's Search
// in pale yellow, the concordance's in the window's colour) read by their
// pixels: their captions stand out, under the default palette and under a
// dark desktop theme's light text alike, and the yellow stays.
TEST(MainWindowColours, ButtonsOfFixedGroundsKeepReadableCaptions) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "default");
        // The palette must be in place before the session creates its widgets. Being declared
        // first, it also outlives the session and is put back after the session has ended.
        ScopedApplicationPalette palette(dark ? DarkPalette() : QApplication::palette());
        ClientSession s;
        s.start();
        // The contrast is measured on pixels, so the window has to be on the screen before
        // anything is read.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.main()));
        for (QPushButton* button : {s.main().cmdSearch, s.main().cmdBAD}) {
            const std::optional<double> contrast = CaptionContrast(button);
            // CaptionContrast can come back without a value; the ASSERT stops the test before the
            // optional is dereferenced.
            ASSERT_TRUE(contrast.has_value()) << button->objectName().toStdString();
            EXPECT_GE(*contrast, kReadableContrast) << button->objectName().toStdString();
        }
        // Readable text must not be bought by giving up the button's own colour: the pale yellow
        // is expected under the dark palette too.
        EXPECT_EQ(s.main().cmdSearch->palette().color(QPalette::Button), QColor(255, 255, 128));
    }
}

// The coder types at once: the first keys go to the description box.
TEST_F(MainWindow, TheCoderTypesIntoTheDescriptionBoxAtOnce) {
    start();
    EXPECT_EQ(QApplication::focusWidget(), w().txtSearch);
    // The keys go to the native window and not to the text box, so Qt delivers them to whatever
    // has the focus. Sent to txtSearch directly, they would arrive even if the focus were
    // elsewhere.
    for (const char key : std::string("compact")) QTest::keyClick(w().windowHandle(), key);
    QTest::keyClick(w().windowHandle(), Qt::Key_Return);
    EXPECT_EQ(w().txtSearch->text(), "compact");
    EXPECT_EQ(w().lstActivity->count(), 20);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

// Tab walks the window as the coder reads it: frame by frame from the top,
// each row from left to right.
TEST_F(MainWindow, TabFollowsTheLayout) {
    start();
    // Results are needed for the full walk: they enable Next and bring up the four classification
    // slots that the expected list names.
    searchFor("compact");
    w().txtSearch->setFocus();
    QStringList walked;
    // The walk ends when it is back at txtSearch; the limit of 40 steps stops it if a control
    // traps the focus.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(w().windowHandle(), Qt::Key_Tab);
        // The focus may sit on an inner widget without a name, so the walk climbs to the nearest
        // parent that has one. If nothing has the focus, "(none)" goes into the list and the
        // comparison shows it.
        const QWidget* focus = QApplication::focusWidget();
        while (focus && focus->objectName().isEmpty()) focus = focus->parentWidget();
        const QString name = focus ? focus->objectName() : QStringLiteral("(none)");
        // Back at the start: txtSearch itself is not recorded, so the expected list begins with
        // the control after it and ends with the one before it.
        if (name == "txtSearch") break;
        walked << name;
    }
    // Disabled and hidden controls are passed over; of each pair of
    // option buttons Tab reaches the one switched on; the arrows (Previous
    // disabled) and the In View boxes are each taken top then bottom.
    EXPECT_EQ(walked, QStringList({"optEnglishActivity", "txtReadLimit", "cmdNext",
                                   "txtInViewFrom", "txtInViewTo", "txtMaxTotal", "lstActivity",
                                   "cmdBAD", "chkClassification_0", "chkClassification_1",
                                   "chkClassification_2", "chkClassification_3",
                                   "cboClassification_0", "cboClassification_1",
                                   "cboClassification_2", "cboClassification_3",
                                   "cboClassificationName", "cboClassificationCode",
                                   "cmdSearchClassification", "optEnglishClassification",
                                   "txtClassificationTitle", "txtClassificationDetail",
                                   "cmdSearch", "optEnglishSearch", "cboFilterClassification",
                                   "cboFilterMajorActivity"}));
}

TEST_F(MainWindow, NumberBoxesShowFiveDigitTotalsWhole) {
    start();
    QLineEdit* boxes[] = {w().txtInViewFrom, w().txtInViewTo, w().txtMaxTotal};
    // The places with short contents, kept in the order of boxes so that the last loop can compare
    // them index by index.
    std::vector<QRect> design;
    for (QLineEdit* box : boxes) design.push_back(box->geometry());
    // Up to the too-many-hits limit of a database (12,500 hits).
    for (QLineEdit* box : boxes) box->setText("12500");
    // All three boxes hold the long number before the first is measured, so the overlap check
    // below also covers the widened boxes against each other.
    for (QLineEdit* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        // The width must take the text, the frame on both sides and 4 more pixels, in the font
        // that the box really uses.
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance("12500") + 2 * frame + 4);
        // A child's geometry is relative to its parent, so the frame's area is built from (0, 0)
        // with its size; the frame's own geometry() would be in its parent's coordinates.
        EXPECT_TRUE(QRect(QPoint(0, 0), w().fraActivity->size()).contains(box->geometry()));
        // Direct children only: their rectangles share the frame's coordinates and can be
        // compared. Hidden neighbours may lie under a box, as nobody sees them.
        for (QWidget* other : w().fraActivity->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != box && !other->isHidden()) {
                EXPECT_FALSE(other->geometry().intersects(box->geometry()))
                    << other->objectName().toStdString();
            }
        }
    }
    // A short number: each box at its own place again.
    for (QLineEdit* box : boxes) box->setText("41");
    // Exact equality, so a box that has grown must go back to its first place and size and may not
    // creep with each change.
    for (size_t i = 0; i < std::size(boxes); ++i) EXPECT_EQ(boxes[i]->geometry(), design[i]);
}

TEST_F(MainWindow, CommandLineTextIsSearchedAtStart) {
    start("-t compact");
    EXPECT_EQ(w().txtSearch->text(), "compact");
    EXPECT_EQ(w().lstActivity->count(), 20);
    EXPECT_EQ(compat::ListIndex(w().lstActivity), 0);
    // SearchArgument() tells which kind of search ran last: 1 after a description search, 2 after
    // a concordance search, as the tests below expect.
    EXPECT_EQ(w().SearchArgument(), 1);
}

// In View from, to and Total, and which of Next and Previous are enabled.
struct PageState {
    // The texts as the boxes show them, not numbers, so that an emptied box ("") differs from one
    // that shows 0.
    QString from, to, total;
    bool next, previous;
    int rows;
    QString firstRow;
    // Compares all the members, so one EXPECT_EQ checks the whole page state; a member added later
    // is compared without further work.
    bool operator==(const PageState&) const = default;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of PageState.
// Without it a failure would print the raw bytes.
void PrintTo(const PageState& p, std::ostream* os) {
    *os << p.from.toStdString() << "-" << p.to.toStdString() << "/" << p.total.toStdString()
        << " next " << p.next << " previous " << p.previous << " rows " << p.rows << " first "
        << p.firstRow.toStdString();
}

// Reads the state from the widgets and not from the search object, so the tests compare what the
// coder sees. QListWidget::item(0) is null for an empty list, hence the empty first row in that
// case.
PageState Page(frmSearch& w) {
    return {w.txtInViewFrom->text(), w.txtInViewTo->text(), w.txtMaxTotal->text(),
            w.cmdNext->isEnabled(), w.cmdPrevious->isEnabled(), w.lstActivity->count(),
            w.lstActivity->count() ? w.lstActivity->item(0)->text() : QString()};
}

TEST_F(MainWindow, DescriptionSearchPagesThroughNextAndPrevious) {
    start();
    // The counter runs on through the whole program, so tests compare it with its value beforehand
    // and never with a fixed number.
    const int before = calls("QORAV_SearchBAD");
    searchFor("compact");
    // COMPACT is listed by 45 BADs; the view size is 20.
    EXPECT_EQ(Page(w()), (PageState{"1", "20", "45", true, false, 20, "Gizmo 1001 compact"}));
    EXPECT_EQ(compat::ListIndex(w().lstActivity), 0);
    // With results the focus moves on to the list; the failing searches below expect it back in
    // the description box.
    EXPECT_EQ(w().focusWidget(), w().lstActivity);
    QTest::mouseClick(w().cmdNext, Qt::LeftButton);
    EXPECT_EQ(Page(w()), (PageState{"21", "40", "45", true, true, 20, "Gizmo 1021 compact"}));
    QTest::mouseClick(w().cmdNext, Qt::LeftButton);
    // 45 hits at 20 a page leave 45 - 40 = 5 for the third page, and Next goes off there.
    EXPECT_EQ(Page(w()), (PageState{"41", "45", "45", false, true, 5, "Gizmo 1041 compact"}));
    QTest::mouseClick(w().cmdPrevious, Qt::LeftButton);
    EXPECT_EQ(Page(w()), (PageState{"21", "40", "45", true, true, 20, "Gizmo 1021 compact"}));
    QTest::mouseClick(w().cmdPrevious, Qt::LeftButton);
    EXPECT_EQ(Page(w()), (PageState{"1", "20", "45", true, false, 20, "Gizmo 1001 compact"}));
    // One request for the search, two for Next and two for Previous make 5: a page already seen is
    // fetched again, not kept.
    EXPECT_EQ(calls("QORAV_SearchBAD") - before, 5);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
    EXPECT_FALSE(platform().busyPointer());
    // Every page came into an emptied list and selected its row 0.
    EXPECT_EQ(compat::ListIndex(w().lstActivity), 0);
    // activities() runs parallel to the rows of the list. The size is asserted first because the
    // next line indexes it.
    ASSERT_EQ(w().activities().size(), 20u);
    EXPECT_EQ(w().activities()[0]->EnglishDescription, "Gizmo 1001 compact");
}

TEST_F(MainWindow, NoSetBeyondTheFirstOrTheLast) {
    start();
    searchFor("compact");
    const int before = calls("QORAV_SearchBAD");
    platform().clearRecord();
    // Previous on the first set (its button is disabled; the handler is reached all the same).
    w().cmdPrevious_Click();
    EXPECT_EQ(boxes(), QStringList{"Function CmdPrevious_Click in form Search: no PreviousSet. " + Advice()});
    // Only the first three events are compared: the busy pointer comes on, then the beep, then the
    // box. That the pointer goes off again is checked at the end.
    EXPECT_EQ(platform().events.mid(0, 3), (QStringList{"busy", "beep", "box"}));
    EXPECT_EQ(Page(w()).rows, 20);
    platform().clearRecord();
    // The first two calls fetch 21 to 40 and 41 to 45 without a message; the third is the one with
    // no set left.
    w().cmdNext_Click();
    w().cmdNext_Click();
    EXPECT_EQ(Page(w()), (PageState{"41", "45", "45", false, true, 5, "Gizmo 1041 compact"}));
    w().cmdNext_Click();
    EXPECT_EQ(boxes(), QStringList{"Function CmdNext_Click in form Search: no nextSet. " + Advice()});
    // The record was cleared before the three calls, so this single beep comes from the refused
    // one.
    EXPECT_EQ(platform().beeps, 1);
    EXPECT_EQ(Page(w()).rows, 5);  // the page on screen does not change
    // The two sets fetched. The refused Previous and the refused Next must not reach the adapter.
    EXPECT_EQ(calls("QORAV_SearchBAD") - before, 2);
    EXPECT_FALSE(platform().busyPointer());
}

// Blanks, and characters that the code page lacks (an emoji, CJK) and that
// would reach the engine as blanks: the box of an empty description.
TEST_F(MainWindow, BlankDescriptionClearsThePanesAndAsksNothing) {
    start();
    // In turn: plain blanks, an emoji, two CJK characters, a mix of these with blanks, and a
    // zero-width space, which shows nothing in the box.
    for (const char* blank : {"   ", "\U0001F600", "\u4E2D\u6587", " \U0001F600 \u4E2D\u6587 ", "\u200B"}) {
        const QString description = QString::fromUtf8(blank);
        SCOPED_TRACE(blank);
        searchFor("compact");
        // The slots must hold codes first, or finding them empty afterwards would prove nothing.
        // The title is filled by hand for the same reason.
        ASSERT_FALSE(w().cboClassification[2]->currentText().isEmpty());
        w().txtClassificationTitle->setText("title");
        const int before = calls("QORAV_SearchBAD");
        platform().clearRecord();
        searchFor(description);
        EXPECT_EQ(boxes(), QStringList{"Cannot search Business Activity Descriptors from description. \n"
                                       "Description is empty. "});
        // An empty description is refused without a beep, unlike a failure in which the adapter
        // returns an error status.
        EXPECT_EQ(platform().beeps, 0);
        ASSERT_FALSE(platform().boxes.empty());
        EXPECT_EQ(platform().boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(platform().boxes[0].caption, "Mervo");
        EXPECT_EQ(calls("QORAV_SearchBAD"), before);
        EXPECT_EQ(w().lstActivity->count(), 0);
        EXPECT_TRUE(w().txtInViewFrom->text().isEmpty());
        EXPECT_TRUE(w().txtMaxTotal->text().isEmpty());
        // Goes through all the slots, hidden ones included, so no code of the earlier page is left
        // behind.
        for (QComboBox* slot : w().cboClassification) EXPECT_TRUE(slot->currentText().isEmpty());
        EXPECT_TRUE(w().txtClassificationTitle->text().isEmpty());
        EXPECT_EQ(w().focusWidget(), w().txtSearch);
        // The text stays as typed and is selected whole, so the next key replaces it.
        EXPECT_EQ(w().txtSearch->selectedText(), description);
        EXPECT_FALSE(platform().busyPointer());
        // The search before stays: Next still fetches its next set.
        EXPECT_EQ(w().SearchArgument(), 1);
        // The panes are empty but Next is still on, because the refused search did not replace the
        // one before. Its next set therefore starts at 21, as if nothing had been refused.
        ASSERT_TRUE(w().cmdNext->isEnabled());
        QTest::mouseClick(w().cmdNext, Qt::LeftButton);
        EXPECT_EQ(Page(w()), (PageState{"21", "40", "45", true, true, 20, "Gizmo 1021 compact"}));
    }
}

// Text pasted (Ctrl+V) from other programs, its accents as combining
// characters or with characters that show nothing inside a word (each kind
// of them), is searched as the box shows it: the page of the word typed.
TEST_F(MainWindow, PastedTextIsSearchedAsItShows) {
    start();
    w().setSearchLanguage(1);
    searchFor(QString::fromUtf8("\u00E9levage"));
    // The reference page. Each pasted spelling must lead to the same numbers, buttons and first
    // row as the word typed in one piece.
    const PageState typed = Page(w());
    // Two empty pages would also be equal, so the word has to find something for the comparisons
    // to mean anything.
    ASSERT_GT(typed.rows, 0);
    QStringList texts;
    // Fixed spellings: the accent as a separate U+0301 after a plain e, a zero-width space within
    // the word, and a word with such characters at its start, inside it and at its end.
    for (const char* pasted : {"e\u0301levage", "\u00E9le\u200Bvage", "\uFEFF\u00E9le\u200Dvage\u2060"})
        texts << QString::fromUtf8(pasted);
    // Then each character from InvisibleCharacters(), one at a time, in the middle of the word.
    for (const QString& invisible : InvisibleCharacters())
        texts << QString::fromUtf8("\u00E9le") + invisible + "vage";
    for (const QString& pasted : texts) {
        // The raw strings would look alike in a failure message, so the trace names their
        // characters.
        SCOPED_TRACE(CodeName(pasted));
        platform().clearRecord();
        w().txtSearch->clear();
        w().txtSearch->setFocus();
        // The paste reads the platform's clipboard, which the fake supplies; the desktop's real
        // clipboard takes no part.
        platform().clipboard = pasted;
        QTest::keyClick(w().txtSearch, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w().txtSearch->text(), platform().clipboard);  // shown as pasted
        QTest::keyClick(w().txtSearch, Qt::Key_Return);
        EXPECT_EQ(Page(w()), typed);
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
    }
}

TEST_F(MainWindow, ViewSizeChecks) {
    start();
    const QString notNumber = "The View Size should be a NUMBER. ";
    const QString outOfRange = "The View Size should be between 1 and 100. ";
    // An empty box counts as out of range, not as "not a number". Halves go to the even neighbour
    // before the range check: 0.5 becomes 0 and is refused, 1.5 becomes 2, and 100.5 becomes 100
    // and is accepted. 40000 is above 32767, the largest signed 16-bit number, and gets the
    // overflow text instead of the range text.
    const struct {
        const char* typed;
        int accepted;  // the maximum sent, or 0 when refused
        QString box;
    } cases[] = {
        {"", 0, outOfRange},
        {"0", 0, outOfRange},
        {"-5", 0, outOfRange},
        {"101", 0, outOfRange},
        {"ab", 0, notNumber},
        {" 20 ", 20, {}},
        {"0.5", 0, outOfRange},  // halves go to the even neighbour
        {"1.5", 2, {}},
        {"100.5", 100, {}},
        {"40000", 0, "Unanticipated error # 6 occured:  'Overflow'. "},
    };
    // A shown slot with a code and a check mark, for the concordance search.
    searchFor("compact");
    ASSERT_FALSE(w().lblClassification[2]->isHidden());
    const QString code = w().cboClassification[2]->currentText();
    ASSERT_FALSE(code.isEmpty());
    w().chkClassification[2]->setChecked(true);
    // Both searches must treat the box alike, so the whole table runs once for each.
    for (const bool byConcordance : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (byConcordance ? " concordance" : " description"));
            // An accepted size is stored in the options, so both the option and the box go back to
            // 20 before each case.
            opt_SetReadLimit(20);
            w().txtReadLimit->setText("20");
            // The description search clears the slots: the criterion comes back each time.
            w().cboClassification[2]->setEditText(code);
            // A good search at size 20 first: it leaves rows for a refusal to clear and a
            // Maximum() of 20 for a refusal to keep.
            if (byConcordance) w().SearchBadFromConcordance(); else searchFor("compact");
            ASSERT_GT(w().lstActivity->count(), 0);
            // The search just made writes the codes of its first row into the slots. Without the
            // code put back, the concordance run could stop at its own checks before it reaches
            // the view size.
            w().cboClassification[2]->setEditText(code);
            const int before = calls(byConcordance ? "QORAV_SearchBADFromConcordance" : "QORAV_SearchBAD");
            platform().clearRecord();
            w().txtReadLimit->setText(QString::fromLatin1(c.typed));
            if (byConcordance) w().SearchBadFromConcordance(); else searchFor("compact");
            const int requests =
                calls(byConcordance ? "QORAV_SearchBADFromConcordance" : "QORAV_SearchBAD") - before;
            if (c.accepted) {
                EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
                EXPECT_EQ(requests, 1);
                // The rounded number is what goes to the adapter and into the options: for "1.5"
                // both are 2.
                EXPECT_EQ(w().search().Maximum(), c.accepted);
                EXPECT_EQ(opt_GetReadLimit(), c.accepted);
            } else {
                EXPECT_EQ(boxes(), QStringList{c.box});
                EXPECT_EQ(platform().boxes[0].icon, MsgIcon::Exclamation);
                EXPECT_EQ(platform().beeps, 0);
                EXPECT_EQ(requests, 0);
                // A refusal empties the list and turns Next off, but the kind of search and its
                // criteria stay those of the search before.
                EXPECT_EQ(w().lstActivity->count(), 0);
                EXPECT_FALSE(w().cmdNext->isEnabled());
                EXPECT_EQ(w().SearchArgument(), byConcordance ? 2 : 1);
                EXPECT_EQ(w().search().Maximum(), 20);  // the search before keeps its criteria
                EXPECT_EQ(w().focusWidget(), w().txtReadLimit);
                // The text is selected just as typed, blanks and sign included, ready to be typed
                // over.
                EXPECT_EQ(w().txtReadLimit->selectedText(), QString::fromLatin1(c.typed));
            }
            EXPECT_FALSE(platform().busyPointer());
        }
    }
}

// Under real message boxes (their own event loop, the focus taken from the
// window), a refused View Size shows exactly one box whatever starts the
// search, also when the focus is in the View Size box and the search moves
// it on the way; the focus ends in the box with its text selected.
TEST_F(MainWindow, ARefusedViewSizeShowsOneBoxWhateverStartsTheSearch) {
    start();
    // Boxes that run their own event loop let focus changes and queued events through while they
    // are open; that is when a second box could appear.
    platform().modalBoxes = true;
    ChoosingPopups popups;
    popups.choose = QStringLiteral("mnuPopDSearchBad");
    // The pop-up route below picks its item through this runner, so no pop-up has to be worked
    // with the mouse. It holds the address of a local and is reset at the end of the test.
    compat::SetPopupRunner(&popups);
    // QMenuBar and QMenu each have an actionGeometry() but share no base class that declares it,
    // hence the two casts. The rectangle is in the widget's own coordinates, as mouseClick
    // expects.
    const auto clickItem = [](QWidget* menuOrBar, QAction* item) {
        const QRect place = qobject_cast<QMenuBar*>(menuOrBar)
                                ? static_cast<QMenuBar*>(menuOrBar)->actionGeometry(item)
                                : static_cast<QMenu*>(menuOrBar)->actionGeometry(item);
        QTest::mouseClick(menuOrBar, Qt::LeftButton, {}, place.center());
    };
    // Each route starts with the focus in the View Size box, but Enter in
    // the description box (the view size came out of range from the settings).
    const struct {
        const char* name;
        QWidget* focus;
        // The lambdas capture by reference and run later, in the loop below, so all they use must
        // live until the end of the test.
        std::function<void()> startSearch;
    } routes[] = {
        {"Ctrl+B", w().txtReadLimit,
         [&] { QTest::keyClick(w().txtReadLimit, Qt::Key_B, Qt::ControlModifier); }},
        {"menu item with the mouse", w().txtReadLimit, [&] {
             // Opens Search, then Description, then clicks the item. Each menu must be visible
             // before its items are clicked, so the route waits after each step.
             clickItem(w().menuBar(), w().mnuSearch->menuAction());
             ASSERT_TRUE(QTest::qWaitFor([&] { return w().mnuSearch->isVisible(); }));
             clickItem(w().mnuSearch, w().mnuDescription->menuAction());
             ASSERT_TRUE(QTest::qWaitFor([&] { return w().mnuDescription->isVisible(); }));
             clickItem(w().mnuDescription, w().mnuDSearchBad);
         }},
        {"pop-up item", w().txtReadLimit,
         [&] { QTest::mouseClick(w().fraSearch, Qt::RightButton, {}, QPoint(3, 3)); }},
        {"Next", w().txtReadLimit, [&] { QTest::mouseClick(w().cmdNext, Qt::LeftButton); }},
        {"Search button", w().txtReadLimit, [&] { QTest::mouseClick(w().cmdSearch, Qt::LeftButton); }},
        {"Enter in the description box", w().txtSearch,
         [&] { QTest::keyClick(w().txtSearch, Qt::Key_Return); }},
    };
    const QString outOfRange = LoadText(5021);
    // The texts come from the text table by number, with |1 and |2 in 5008 replaced by the error's
    // number and its words. "1e5" is a number in exponent form, 100000, so the box is the overflow
    // one and not "should be a NUMBER".
    const struct {
        const char* typed;
        QString box;
    } values[] = {
        {"", outOfRange},
        {"0", outOfRange},
        {"101", outOfRange},
        {"ab", LoadText(5022)},
        {"1e5", LoadText(5008, {"|1", 6, "|2", "Overflow"})},
    };
    for (const auto& route : routes) {
        for (const auto& v : values) {
            SCOPED_TRACE(std::string(route.name) + " with '" + v.typed + "'");
            // A valid search before each case leaves Next enabled, which the Next route needs, and
            // makes the option 20, which the last check expects to find untouched.
            opt_SetReadLimit(20);
            w().txtReadLimit->setText("20");
            searchFor("compact");
            ASSERT_TRUE(w().cmdNext->isEnabled());
            // Without an active window setFocus() would not really move the focus, and the routes
            // depend on where it is.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
            route.focus->setFocus();
            w().txtReadLimit->setText(QString::fromLatin1(v.typed));
            // Settling before the record is cleared keeps anything still pending from the set-up
            // out of the count. Settling again after the route gives a late second box the time to
            // show up and fail the test.
            SettleBoxes();
            platform().clearRecord();
            route.startSearch();
            SettleBoxes();
            // Compares the whole list, so a second box fails even when its text is the same.
            EXPECT_EQ(boxes(), QStringList{v.box});
            EXPECT_EQ(w().focusWidget(), w().txtReadLimit);
            EXPECT_EQ(w().txtReadLimit->selectedText(), QString::fromLatin1(v.typed));
            // A refused value never reaches the options: the stored size is still 20.
            EXPECT_EQ(opt_GetReadLimit(), 20);
        }
    }
    // Lets go of popups before it goes out of scope.
    compat::SetPopupRunner(nullptr);
    opt_SetReadLimit(20);
    w().txtReadLimit->setText("20");
}

// A stand-in for the adapter's description search that answers one status.
int32_t gSearchStatus = 0;
// Called through a bare pointer in place of the real export, so the parameter list must match that
// export exactly. A plain function cannot capture anything, which is why the status comes from a
// global. Count and total are set to 0 because the caller reads them.
int32_t SearchAnswering(const char*, const char*, const char*, int32_t, int32_t, int32_t, int32_t,
                        int32_t, int32_t* count, int32_t* total, void*) {
    *count = 0;
    *total = 0;
    return gSearchStatus;
}

TEST_F(MainWindow, FailedDescriptionSearches) {
    start();
    const QString head = "The search for Business Activity Descriptors from description failed. ";
    // With status 0 the real engine answers, and the message is about the description: no beep and
    // no advice. The cases with a status of their own beep and end with Advice(). 22 and 77 both
    // give the general text with the number filled in, while -1, 10 and 7 have a sentence of their
    // own and -2 has none.
    const struct {
        const char* description;
        int32_t status;  // 0: the real engine answers
        QString box;
        bool beep;
    } cases[] = {
        {"zzzqqq", 0, "Business Activity Descriptors Not Found! ", false},
        {"gizmo deluxe", 0,
         head + "\nYour description has matched to too many Business Activity Descriptors. Be more specific. ",
         false},
        {"widget", 0, "Your request contains only noise words and possibly mispelled words. Be more specific. ",
         false},
        {"hog", 22, head + "\nInvalid return code: '22' . " + Advice(), true},
        {"hog", -1,
         head + "\nTandrel failed. Your connection to the server may have been lost. Try "
                "re-connecting or using another server. " + Advice(),
         true},
        {"hog", -2, head + Advice(), true},
        {"hog", 10, head + "\nInvalid major activity filter. " + Advice(), true},
        {"hog", 7, head + "\nWildcard and option 'And' is not allowed. " + Advice(), true},
        {"hog", 77, head + "\nInvalid return code: '77' . " + Advice(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description + std::string(" ") + std::to_string(c.status));
        // Fills the page again, so that the empty state checked below is the work of the failed
        // search.
        searchFor("compact");
        ASSERT_EQ(w().lstActivity->count(), 20);
        gSearchStatus = c.status;
        // A null pointer means no replacement, so the cases with status 0 go to the real export.
        adapter_binding::OverrideExportForTests(
            "QORAV_SearchBAD", c.status ? reinterpret_cast<void*>(&SearchAnswering) : nullptr);
        platform().clearRecord();
        searchFor(c.description);
        adapter_binding::OverrideExportForTests("QORAV_SearchBAD", nullptr);
        EXPECT_EQ(boxes(), QStringList{c.box});
        EXPECT_EQ(platform().beeps, c.beep ? 1 : 0);
        if (c.beep) {
            // Adding 1 to the beep's position must give the box's: the beep comes directly before
            // the box, with no event between them.
            EXPECT_EQ(platform().events.indexOf("beep") + 1, platform().events.indexOf("box"));
        }
        EXPECT_EQ(platform().boxes[0].icon, MsgIcon::Exclamation);
        // Nothing shown, Next and Previous off, the focus back in the description.
        EXPECT_EQ(Page(w()), (PageState{"", "", "", false, false, 0, ""}));
        EXPECT_EQ(w().focusWidget(), w().txtSearch);
        EXPECT_FALSE(platform().busyPointer());
    }
}

TEST_F(MainWindow, ConcordanceSearchChecksAskNothing) {
    start();
    searchFor("compact");
    ASSERT_FALSE(w().cboClassification[2]->currentText().isEmpty());
    // Taken once for both refusals below; the check at the end shows that neither made a request.
    const int before = calls("QORAV_SearchBADFromConcordance");
    // A code but no check mark.
    platform().clearRecord();
    QTest::mouseClick(w().cmdBAD, Qt::LeftButton);
    EXPECT_EQ(boxes(), QStringList{"Cannot search Business Activity Descriptors from concordance. \n"
                                   "No classification checked. "});
    // Check marks but no code in any shown slot; a hidden slot's code does not count.
    for (int i = 0; i < frmSearch::kSlots; ++i) w().chkClassification[i]->setChecked(true);
    w().clearConcordance();
    w().cboClassification[6]->setEditText("999");
    // The slot with the code has to be a hidden one, or the search would have something to send.
    ASSERT_TRUE(w().lblClassification[6]->isHidden());
    platform().clearRecord();
    QTest::mouseClick(w().cmdBAD, Qt::LeftButton);
    EXPECT_EQ(boxes(), QStringList{"Cannot search Business Activity Descriptors from concordance. \n"
                                   "Concordance is empty. "});
    EXPECT_EQ(platform().beeps, 0);
    EXPECT_EQ(calls("QORAV_SearchBADFromConcordance"), before);
    // Nothing else changed: the page and the kind of search stay.
    EXPECT_EQ(w().lstActivity->count(), 20);
    EXPECT_EQ(w().SearchArgument(), 1);
    EXPECT_FALSE(platform().busyPointer());
}

TEST_F(MainWindow, ConcordanceSearchFillsTheSlotLists) {
    start();
    searchFor("compact");
    const QString code = w().cboClassification[2]->currentText();
    ASSERT_FALSE(code.isEmpty());
    // Only slot 2 is checked, so its code alone takes part in the search.
    w().chkClassification[2]->setChecked(true);
    // Enter on a slot's check box runs the concordance search.
    w().chkClassification[2]->setFocus();
    QTest::keyClick(w().chkClassification[2], Qt::Key_Return);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
    EXPECT_EQ(w().SearchArgument(), 2);
    ASSERT_GT(w().lstActivity->count(), 0);
    EXPECT_EQ(compat::ListIndex(w().lstActivity), 0);
    // The checked slot's list holds the code searched; the others the codes
    // found for their classification, sorted; the texts show row 0's codes.
    EXPECT_EQ(w().cboClassification[2]->findText(code), 0);
    // These are the four slots shown. Each list is compared with a copy of itself sorted without
    // regard to case, so the order is checked without naming the codes.
    for (int i = 0; i < 4; ++i) {
        QStringList items;
        for (int k = 0; k < w().cboClassification[i]->count(); ++k) items << w().cboClassification[i]->itemText(k);
        QStringList sorted = items;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(items, sorted) << i;
    }
    const auto& sent = w().search().InConcordance();
    // The size is asserted before indexing. An unchecked slot still has its criterion, but with an
    // empty code, so the index in this list is also the index of the slot.
    ASSERT_EQ(sent.size(), 4u);  // one criterion per shown slot, in slot order
    EXPECT_EQ(sent[2]->ClassificationName, "NAICS02");
    EXPECT_EQ(sent[2]->ClassificationCode, code);
    EXPECT_TRUE(sent[0]->ClassificationCode.isEmpty());
}

TEST_F(MainWindow, FailedConcordanceSearchFocusesTheFirstCheckedSlot) {
    start();
    searchFor("compact");
    w().chkClassification[1]->setChecked(true);
    // A code that matches nothing, in a checked slot: it passes the window's own checks and fails
    // only once the adapter is asked.
    w().cboClassification[1]->setEditText("00.00");
    // Despite its name this is the number of calls so far, not of rows.
    const int rows = calls("QORAV_SearchBADFromConcordance");
    platform().clearRecord();
    // Enter goes to the line edit inside the combo. By default Qt adds the text typed there to an
    // editable combo's list, so the test looks at the end for the entry that must not be there.
    QTest::keyClick(w().cboClassification[1]->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(calls("QORAV_SearchBADFromConcordance"), rows + 1);
    EXPECT_EQ(boxes(), QStringList{"Business Activity Descriptors Not Found! "});
    EXPECT_EQ(w().lstActivity->count(), 0);
    // Slot 1 is the first one checked, so the coder is back at the code to correct.
    EXPECT_TRUE(w().cboClassification[1]->hasFocus());
    // Enter was the window's: the combo's list gained nothing.
    EXPECT_EQ(w().cboClassification[1]->findText("00.00"), -1);
}

TEST(MainWindowLoad, MissingCaptionEndsTheProgram) {
    ClientSession s;
    // Has to come before start(), because the window reads its captions while it loads.
    HideTextForTests(101);  // the description frame's caption
    s.start();
    // Only the boxes of unexpected errors are gathered, so any other box shown on the way does not
    // disturb the count: there must be exactly one, naming the missing text.
    QStringList errors;
    for (const QString& box : s.platform.boxTexts())
        if (box.startsWith("Unanticipated error")) errors << box;
    EXPECT_EQ(errors, QStringList{"Unanticipated error # 326 occured:  'Resource with identifier '101' not found'. "});
    EXPECT_TRUE(ProgramEnding());
    // The end is announced once, even though the load itself failed.
    EXPECT_EQ(s.platform.endCount, 1);
    EXPECT_FALSE(s.main().isLoaded());
    for (QWidget* top : QApplication::topLevelWidgets()) EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
}

TEST(MainWindowClose, CloseBoxExitAndCtrlXTakeTheSamePath) {
    const char* ways[] = {"close box", "File > Exit", "Ctrl+X"};
    // Holds the record of the first way; the other two are compared with it, so all three must
    // make the same events and boxes in the same order.
    QStringList first;
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        ClientSession s;
        s.start();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&s.main()));
        // The text is selected whole so that a Ctrl+X taken as Cut would empty the box; with
        // nothing selected Cut would change nothing and go unnoticed.
        s.main().txtSearch->setText("compact");
        s.main().txtSearch->setFocus();
        s.main().txtSearch->selectAll();
        s.main().move(300, 200);
        const int disconnects = adapter_binding::CallCountForTests("QORAV_Disconnect");
        // Drops what the start recorded, so the comparison covers the closing only.
        s.platform.clearRecord();
        // Compares pointers, not letters: way is a copy of an element of ways, so the addresses
        // are equal for the way meant.
        if (way == ways[0]) s.main().close();
        if (way == ways[1]) s.main().mnuFileExit->trigger();
        if (way == ways[2]) QTest::keyClick(s.main().txtSearch, Qt::Key_X, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(ProgramEnding());
        EXPECT_EQ(s.platform.endCount, 1);
        EXPECT_EQ(adapter_binding::CallCountForTests("QORAV_Disconnect"), disconnects + 1);
        EXPECT_FALSE(s.main().isVisible());
        EXPECT_FALSE(s.main().isLoaded());
        // Positions are saved in twips, 15 to the pixel: move(300, 200) gives 200 * 15 = 3000 for
        // top and 300 * 15 = 4500 for left.
        EXPECT_EQ(s.platform.settings.value("Mervo/frmSearch/top"), "3000");
        EXPECT_EQ(s.platform.settings.value("Mervo/frmSearch/left"), "4500");
        // Ctrl+X was Exit, not Cut.
        EXPECT_EQ(s.main().txtSearch->text(), "compact");
        const QStringList record = s.platform.events + s.platform.boxTexts();
        if (first.isEmpty()) first = record; else EXPECT_EQ(record, first);
    }
}

// Another program keeps trace.log's lock (far longer than the engine waits
// for it) while the coder ends the client with the trace on: the end's
// trace lines and the disconnection go on after a moment.
TEST(MainWindowClose, ExitEndsSoonWhileAnotherProgramHoldsTheTraceLock) {
    // The two times must stay far apart: a client that waited for the lock to be released would
    // need some 30 seconds and miss the limit of 5, while a wait of about a second passes easily
    // even on a slow machine.
    const int holdMs = 30000;
    const qint64 withinMs = 5000;  // the engine waits about a second
    const char* ways[] = {"File > Exit", "Ctrl+X"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        ClientSession s;
        // Written before start(), so that the session runs with the trace on.
        WriteIni(s.dir.path(), s.database, "1");
        s.start();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&s.main()));
        const int disconnects = adapter_binding::CallCountForTests("QORAV_Disconnect");
        // Taken only once the client is running, so the start is not held up. The holder lives to
        // the end of the round, which means the lock is still held while the trace is read below.
        const LockHolder holder(s.dir.file("trace.log"), holdMs);
        QElapsedTimer elapsed;
        elapsed.start();
        if (way == ways[0]) s.main().mnuFileExit->trigger();
        if (way == ways[1]) QTest::keyClick(s.main().txtSearch, Qt::Key_X, Qt::ControlModifier);
        QApplication::processEvents();
        // Measured after the queued events have run, so work put off to the event loop counts as
        // well.
        EXPECT_LT(elapsed.elapsed(), withinMs);
        EXPECT_TRUE(ProgramEnding());
        EXPECT_EQ(adapter_binding::CallCountForTests("QORAV_Disconnect"), disconnects + 1);
        const std::string trace = ReadFile(s.dir.file("trace.log"));
        // The line for the disconnection must be in the file although the lock was never free: the
        // engine gives up waiting but still writes.
        EXPECT_NE(trace.find("exec : SQLDisconnect\n"), std::string::npos) << trace;
    }
}

TEST(MainWindowPosition, RestoredFromTheSettings) {
    ClientSession s;
    // Twips again, set before the start: top 1500 / 15 = 100 and left 2250 / 15 = 150. QPoint
    // takes x first, so left comes before top in the check.
    s.platform.settings["Mervo/frmSearch/top"] = "1500";
    s.platform.settings["Mervo/frmSearch/left"] = "2250";
    s.start();
    EXPECT_EQ(s.main().pos(), QPoint(150, 100));
}

TEST_F(MainWindow, EnterOnAButtonReachedByTabPressesIt) {
    start();
    searchFor("compact");
    // A code for Search Details to look up (found or not); a search clears it.
    w().cboClassificationCode->setEditText("1");
    // The order matters: Search Details needs the code just typed, and the two cases after it run
    // searches that clear it. The last case is the Enter key of the number pad, which Qt reports
    // as a different key with its own modifier.
    const struct {
        const char* button;
        const char* call;  // the data call that its click makes
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"cmdSearchClassification", "QORAV_GetClassification", Qt::Key_Return, Qt::NoModifier},
        {"cmdSearch", "QORAV_SearchBAD", Qt::Key_Return, Qt::NoModifier},
        {"cmdSearch", "QORAV_SearchBAD", Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        w().txtSearch->setFocus();
        // Walks there by Tab as the coder would, from the description box, in 40 steps at most;
        // the ASSERT after it stops the test if the button was not reached.
        for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != c.button; ++i)
            QTest::keyClick(w().windowHandle(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), c.button);
        const int before = calls(c.call);
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        // Exactly one more call: Enter must press the button, and must not set off the same
        // request a second time through the window's own handling of the key.
        EXPECT_EQ(calls(c.call), before + 1);
    }
}

}  // namespace
