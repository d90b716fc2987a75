// The Tab key through the main window: every control is reached whatever
// the result list holds, option pairs are entered on their switched-on
// button, and the zoomed list takes the controls it covers out of reach.
#include "tab_walk.h"
#include "window_test.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

class TabKeys : public WindowTest {
public:
    using WindowTest::searchFor;
    using WindowTest::w;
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

// The edges of the row ("top bottom left right") along which the picture
// with the focus differs clearly from the one without it: a frame that the
// coder sees, not a shade.
QString FramedEdges(const QImage& with, const QImage& without, const QRect& row) {
    constexpr int kClearDifference = 80;  // of 255, in one colour channel at least
    auto differs = [&](int x, int y) {
        const QColor a = with.pixelColor(x, y), b = without.pixelColor(x, y);
        return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                         std::abs(a.blue() - b.blue())}) >= kClearDifference;
    };
    // Dots count: a quarter of the edge's pixels, in its two outer lines.
    auto along = [&](bool horizontal, int at, int inward) {
        int n = 0;
        const int from = horizontal ? row.left() : row.top();
        const int to = horizontal ? row.right() : row.bottom();
        for (int i = from; i <= to; ++i)
            for (int d : {0, inward})
                if (horizontal ? differs(i, at + d) : differs(at + d, i)) {
                    ++n;
                    break;
                }
        return n * 4 >= to - from + 1;
    };
    QStringList edges;
    if (along(true, row.top(), 1)) edges << "top";
    if (along(true, row.bottom(), -1)) edges << "bottom";
    if (along(false, row.left(), 1)) edges << "left";
    if (along(false, row.right(), -1)) edges << "right";
    return edges.join(' ');
}

TEST_F(TabKeys, TheResultListShowsAFocusFrameHoweverItGetsTheFocus) {
    const struct {
        const char* way;
        std::function<void(TabKeys&)> focus;
    } cases[] = {
        // The search itself sends the focus to the list.
        {"a search", [](TabKeys& t) { t.searchFor("compact"); }},
        {"Tab", [](TabKeys& t) {
             t.w().txtSearch->setFocus();
             for (int i = 0; i < 40 && FocusName() != "lstActivity"; ++i)
                 QTest::keyClick(t.w().windowHandle(), Qt::Key_Tab);
         }},
        {"a click on the second row", [](TabKeys& t) {
             QListWidget* list = t.w().lstActivity;
             t.w().txtSearch->setFocus();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               list->visualItemRect(list->item(1)).center());
         }},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        c.focus(*this);
        QListWidget* list = w().lstActivity;
        ASSERT_EQ(FocusName(), "lstActivity");
        ASSERT_GT(list->count(), 1);
        const QRect row = list->visualItemRect(list->currentItem());
        const QImage with = list->viewport()->grab().toImage();
        w().txtSearch->setFocus();
        const QImage without = list->viewport()->grab().toImage();
        EXPECT_EQ(FramedEdges(with, without, row), "top bottom left right");
    }
}

}  // namespace
