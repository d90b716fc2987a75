// The Tab key through the main window: every control is reached whatever
// the result list holds, option pairs are entered on their switched-on
// button, and the zoomed list takes the controls it covers out of reach.
#include "tab_walk.h"
#include "window_test.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <functional>

namespace {

class TabKeys : public WindowTest {
public:
    using WindowTest::searchFor;
    void clearAll() { w().mnuFileClear->trigger(); }
};

// From the description box round the window, the result list excepted
// (the concordance pane is empty: its slots are hidden).
const QStringList kWalkWithoutList = {
    "cboClassificationName", "cboClassificationCode", "cmdSearchClassification",
    "optEnglishClassification", "txtClassificationTitle", "txtClassificationDetail",
    "cmdSearch", "optEnglishSearch", "cboFilterClassification", "cboFilterMajorActivity",
    "optEnglishActivity", "txtReadLimit", "txtInViewFrom", "txtInViewTo", "txtMaxTotal",
    "cmdBAD"};

TEST_F(TabKeys, AnEmptyListPassesTabOnToTheNextControl) {
    // One after the other, in one run of the client.
    const struct {
        const char* state;
        std::function<void(TabKeys&)> reach;
    } cases[] = {
        {"at start", [](TabKeys&) {}},
        {"after Clear All", [](TabKeys& t) { t.searchFor("compact"); t.clearAll(); }},
        {"after a search that finds nothing", [](TabKeys& t) { t.searchFor("zzyzzx"); }},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        c.reach(*this);
        ASSERT_EQ(w().lstActivity->count(), 0);
        w().txtSearch->setFocus();
        const QStringList forward = WalkTabs(w(), Qt::Key_Tab);
        for (const QString& name : kWalkWithoutList)
            EXPECT_TRUE(forward.contains(name)) << name.toStdString() << " not in "
                                                << forward.join(' ').toStdString();
        EXPECT_FALSE(forward.contains("lstActivity"));
        EXPECT_EQ(WalkTabs(w(), Qt::Key_Backtab), Reversed(forward));
    }
}

TEST_F(TabKeys, ShiftTabIntoAnOptionPairLandsOnTheButtonSwitchedOn) {
    start();
    // English is on in every pair; Shift+Tab comes from the control after.
    const struct {
        QWidget* after;
        QRadioButton* on;
    } cases[] = {
        {w().cboFilterClassification, w().optEnglishSearch},
        {w().txtReadLimit, w().optEnglishActivity},
        {w().txtClassificationTitle, w().optEnglishClassification},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on->objectName().toStdString());
        ASSERT_TRUE(c.on->isChecked());
        c.after->setFocus();
        QTest::keyClick(w().windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(FocusName(), c.on->objectName());
        QTest::keyClick(w().windowHandle(), Qt::Key_Space);
        EXPECT_TRUE(c.on->isChecked());
    }
}

TEST_F(TabKeys, TheZoomedListTakesTheControlsItCoversOutOfReach) {
    start();
    searchFor("compact");
    w().cboClassificationCode->setFocus();
    QTest::keyClick(w().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(w().zoomed());
    // Nothing typed lands in a control that nobody sees.
    EXPECT_EQ(FocusName(), "lstActivity");
    EXPECT_EQ(WalkTabs(w(), Qt::Key_Tab), QStringList());
    EXPECT_EQ(WalkTabs(w(), Qt::Key_Backtab), QStringList());

    QTest::keyClick(w().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_FALSE(w().zoomed());
    const QStringList walked = WalkTabs(w(), Qt::Key_Tab);
    EXPECT_TRUE(walked.contains("cboClassification_0")) << walked.join(' ').toStdString();
    EXPECT_TRUE(walked.contains("txtSearch"));
    EXPECT_EQ(walked.size(), 26);
}

TEST_F(TabKeys, TheReadOnlyDetailsBoxShowsItsCaret) {
    start();
    w().txtClassificationDetail->setPlainText("first line\nsecond line");
    w().txtClassificationTitle->setFocus();
    QTest::keyClick(w().windowHandle(), Qt::Key_Tab);
    ASSERT_EQ(FocusName(), "txtClassificationDetail");
    // The caret is there: at the start, and the arrow keys move it.
    EXPECT_EQ(w().txtClassificationDetail->textCursor().position(), 0);
    QTest::keyClick(w().windowHandle(), Qt::Key_Right);
    EXPECT_EQ(w().txtClassificationDetail->textCursor().position(), 1);
    QTest::keyClick(w().windowHandle(), Qt::Key_Down);
    EXPECT_EQ(w().txtClassificationDetail->textCursor().blockNumber(), 1);
    // And the box stays read-only.
    QTest::keyClicks(w().txtClassificationDetail, "xy");
    EXPECT_EQ(w().txtClassificationDetail->toPlainText(), "first line\nsecond line");
}

}  // namespace
