// The Tab key into the option pairs of the French build's main window,
// where French, the second button of each pair, is switched on.
#include "menu_bar_keys.h"
#include "tab_walk.h"
#include "window_test.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class TabKeysFr : public WindowTest {};

TEST_F(TabKeysFr, TabIntoAnOptionPairLandsOnTheButtonSwitchedOn) {
    start();
    const struct {
        QWidget* before;  // Tab comes from here
        QWidget* after;   // Shift+Tab comes from here
        QRadioButton* on;
    } cases[] = {
        {w().cmdSearch, w().cboFilterClassification, w().optFrenchSearch},
        {w().txtSearch, w().txtReadLimit, w().optFrenchActivity},
        {w().cmdSearchClassification, w().txtClassificationTitle, w().optFrenchClassification},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on->objectName().toStdString());
        ASSERT_TRUE(c.on->isChecked());
        for (const auto& [from, key] : {std::pair{c.before, Qt::Key_Tab}, {c.after, Qt::Key_Backtab}}) {
            from->setFocus();
            QTest::keyClick(w().windowHandle(), key,
                            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_EQ(FocusName(), c.on->objectName()) << "from " << from->objectName().toStdString();
            // Space leaves the language as it was.
            QTest::keyClick(w().windowHandle(), Qt::Key_Space);
            EXPECT_TRUE(c.on->isChecked());
        }
    }
}

TEST_F(TabKeysFr, F10AndAltAloneTakeTheMenuBar) {
    start();
    ExpectMenuBarByKeys(w());
}

}  // namespace
