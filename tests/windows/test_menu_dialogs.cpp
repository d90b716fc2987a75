// The windows that the main window's menus open: Options > Set... with OK
// and with Cancel, the classification hierarchy from the menu and the
// pop-up, and the about box, each shown modally over the real engine.
#include "window_test.h"

#include "Click.h"
#include "Options.h"
#include "Popup.h"
#include "frmAboutSA.h"
#include "frmHierarchy.h"
#include "frmOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <functional>

namespace {

// A modal show that lets the test act as the coder while the window is
// open, then returns as the modal loop would once the window has closed.
struct ScriptedModals : compat::ModalRunner {
    // Set by a test before it triggers the menu item. Left empty, the window is shown and run()
    // returns at once.
    std::function<void(QDialog&)> whileOpen;
    QStringList shown;
    // No event loop runs here: the window is shown, the script clicks its buttons, and control
    // goes back to the caller. The result is 0 whichever button was clicked, so the tests read the
    // outcome from the window itself, as with cancelled().
    int run(QDialog& dialog) override {
        shown << dialog.objectName();
        dialog.show();
        if (whileOpen) whileOpen(dialog);
        return 0;
    }
};

class MenuDialogs : public WindowTest {
protected:
    // Use this in place of start(). The runner is set once the session is up, and later modal
    // shows then go to the script.
    void startScripted() {
        start();
        compat::SetModalRunner(&modals);
    }
    // The runner is a member of this fixture. This body runs before members are destroyed, so the
    // global pointer is cleared while it still points at a living object.
    ~MenuDialogs() override { compat::SetModalRunner(nullptr); }
    // The names above the slots in use, in slot order. isHidden() asks about the label's own
    // state, so the answer does not depend on whether the window around it is visible.
    QStringList slotNames() {
        QStringList out;
        for (QLabel* l : w().lblClassification)
            if (!l->isHidden()) out << l->text();
        return out;
    }
    ScriptedModals modals;
};

TEST_F(MenuDialogs, OptionsCancelChangesNothingButThePointer) {
    startScripted();
    searchFor("compact");
    // What a refresh from the options would undo.
    compat::SetListIndex(w().cboFilterClassification, 3);
    // 7 differs from the stored limit of 20, so a refresh would show. The check mark is likewise
    // set against its option; setChecked() does not emit triggered, so the option keeps its value.
    w().txtReadLimit->setText("7");
    w().mnuOShowToolTips->setChecked(!opt_GetShowToolTips());
    const QString slot0 = w().cboClassification[0]->currentText();
    // A copy taken before the dialog opens, to be compared with the settings after Cancel.
    const auto stored = platform().settings;
    platform().clearRecord();
    modals.whileOpen = [](QDialog& d) {
        auto& options = static_cast<frmOptions&>(d);
        options.txtReadLimit->setText("35");
        options.cmdRemoveAll->click();
        options.cmdCancel->click();
    };
    w().mnuOSet->trigger();
    EXPECT_EQ(modals.shown, QStringList{"frmOptions"});
    EXPECT_TRUE(Windows().options().cancelled());
    // The whole list is compared: one change to the busy pointer and one back, nothing more.
    EXPECT_EQ(platform().events, (QStringList{"busy", "normal"}));
    EXPECT_FALSE(platform().busyPointer());
    EXPECT_EQ(w().cboFilterClassification->currentIndex(), 3);
    EXPECT_EQ(w().txtReadLimit->text(), "7");
    EXPECT_NE(w().mnuOShowToolTips->isChecked(), opt_GetShowToolTips());
    EXPECT_EQ(slotNames(), (QStringList{"ISIC", "NACE", "NAICS 2002", "SIC-E 1980"}));
    EXPECT_EQ(w().cboClassification[0]->currentText(), slot0);
    EXPECT_EQ(opt_GetReadLimit(), 20);
    // Only the dialog's own place was written.
    auto written = platform().settings;
    // take() returns a value and removes its entry. With the two place entries gone, the rest must
    // equal the copy made before the dialog.
    EXPECT_EQ(written.take("Mervo/frmOptions/top"), "105");
    EXPECT_EQ(written.take("Mervo/frmOptions/left"), "105");
    EXPECT_EQ(written, stored);
}

TEST_F(MenuDialogs, OptionsOkRefreshesTheWindowFromTheOptions) {
    startScripted();
    searchFor("apple");
    ASSERT_TRUE(opt_GetShowToolTips());
    compat::SetListIndex(w().cboFilterClassification, 3);
    modals.whileOpen = [](QDialog& d) {
        auto& options = static_cast<frmOptions&>(d);
        options.chkShowToolTips->setChecked(false);
        options.txtReadLimit->setText("35");
        options.cmdRemoveAll->click();
        // One name is added at a time, with the selection cleared first, so that the order of
        // adding becomes the order of the slots: SIC-E 1980 in slot 0, NAICS 2002 in slot 1. The
        // name must be in the list, as value(0) of an empty result is a null pointer.
        for (const char* name : {"SIC-E 1980", "NAICS 2002"}) {
            options.lstClassification->clearSelection();
            options.lstClassification->findItems(name, Qt::MatchExactly).value(0)->setSelected(true);
            options.cmdAdd->click();
        }
        options.cmdOK->click();
    };
    const int concordances = calls("QORAV_GetConcordance");
    w().mnuOSet->trigger();
    EXPECT_FALSE(Windows().options().cancelled());
    // The slots and lists of the new selection, the filter back at its blank row.
    EXPECT_EQ(slotNames(), (QStringList{"SIC-E 1980", "NAICS 2002"}));
    EXPECT_EQ(w().cboClassificationName->count(), 2);
    EXPECT_EQ(w().cboFilterClassification->currentIndex(), 0);
    // The selected row shown again, so its concordance fills the new slots.
    EXPECT_EQ(calls("QORAV_GetConcordance"), concordances + 1);
    EXPECT_EQ(compat::ListIndex(w().lstActivity), 0);
    // The codes follow their classifications to the new places: NAICS 2002, in slot 2 before, now
    // fills slot 1 with 111331.
    EXPECT_EQ(w().cboClassification[0]->currentText(), "0113");
    EXPECT_EQ(w().cboClassification[1]->currentText(), "111331");
    // The switches' check marks and tool tips, the view size.
    EXPECT_FALSE(w().mnuOShowToolTips->isChecked());
    EXPECT_TRUE(w().cmdSearch->toolTip().isEmpty());
    EXPECT_EQ(w().txtReadLimit->text(), "35");
    // Unlike Cancel, OK also writes the new limit to the settings.
    EXPECT_EQ(platform().settings.value("Mervo/search/readLimit"), "35");
    EXPECT_EQ(platform().events.value(0), "busy");
    EXPECT_FALSE(platform().busyPointer());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(MenuDialogs, HierarchyFromTheMenuAndThePopupReadsTheDetailsPane) {
    startScripted();
    searchFor("apple");
    // Puts the name and code of slot 2, NAICS 2002 111331, into the details pane, from which both
    // ways of opening must take them.
    w().getClassificationNameCode(2);
    ASSERT_EQ(w().cboClassificationCode->currentText(), "111331");
    // Takes the place of the pop-up's own loop: it finds the item by its object name, triggers it
    // and returns without showing the menu.
    struct NoPopups : compat::PopupRunner {
        QAction* run(QMenu& menu) override {
            for (QAction* a : menu.actions())
                if (a->objectName() == "mnuPopClShowHierarchy") {
                    a->trigger();
                    return a;
                }
            return nullptr;
        }
    } popups;
    compat::SetPopupRunner(&popups);
    QStringList seen;
    modals.whileOpen = [&](QDialog& d) {
        auto& h = static_cast<frmHierarchy&>(d);
        // Joins window title, classification name, code and heading into one string per opening,
        // read while the window is still open.
        seen << d.windowTitle() + " " + h.cboClassificationName->currentText() + " " +
                    h.cboClassificationCode->currentText() + " " + h.Title();
        h.cmdClose->click();
    };
    platform().clearRecord();
    w().mnuClShowHierarchy->trigger();
    QTest::mouseClick(w().fraClassification, Qt::RightButton, {}, QPoint(3, 3));
    // The runner is a local of this test, so it is unset before it goes out of scope.
    compat::SetPopupRunner(nullptr);
    EXPECT_EQ(modals.shown, (QStringList{"frmHierarchy", "frmHierarchy"}));
    const QString expected = "Mervo - Hierarchy NAICS 2002 111331 Apple orchards";
    EXPECT_EQ(seen, (QStringList{expected, expected}));
    EXPECT_EQ(platform().events.value(0), "busy");
    EXPECT_FALSE(platform().busyPointer());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(MenuDialogs, AboutShowsTheAboutBox) {
    startScripted();
    QString title;
    modals.whileOpen = [&](QDialog& d) {
        title = d.windowTitle();
        static_cast<frmAboutSA&>(d).cmdOK->click();
    };
    w().mnuHAbout->trigger();
    EXPECT_EQ(modals.shown, QStringList{"frmAboutSA"});
    EXPECT_EQ(title, "About Mervo");
    // The runner shows the box but never hides it, so only the click on OK can have closed it.
    EXPECT_FALSE(Windows().about().isVisible());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

}  // namespace
