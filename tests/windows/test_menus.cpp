// The main window's menu bar at work over the real adapter and engine: the
// Search menu's enabling when it opens, every menu key from the text boxes
// (and not through a disabled item or menu), the items' commands, the
// language choices with their option buttons, and the option switches.
#include "menu_bar_keys.h"
#include "window_test.h"

#include "Click.h"
#include "Options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <functional>

namespace {

class Menus : public WindowTest {
protected:
    // Opens the Search menu as the coder does and closes it again.
    void openSearchMenu() {
        w().mnuSearch->popup(w().mapToGlobal(QPoint(40, 10)));
        w().mnuSearch->hide();
    }
    // "1" enabled, "0" disabled, group by group: Description (Search, Clear,
    // English, French), Activity (Zoom, Details, Clear, English, French),
    // Concordance (Search, Clear, Check All, Uncheck All), Classification
    // (Search Details, Hierarchy, Clear, English, French).
    QString searchMenuStates() {
        const std::initializer_list<std::initializer_list<QAction*>> groups = {
            {w().mnuDSearchBad, w().mnuDClearDescription, w().mnuDEnglishSearch, w().mnuDFrenchSearch},
            {w().mnuAZoom, w().mnuAShowBadDetails, w().mnuAClearActivity, w().mnuAEnglishBad,
             w().mnuAFrenchBad},
            {w().mnuCoSearchBad, w().mnuCoClearConcordance, w().mnuCoCheck, w().mnuCoUncheck},
            {w().mnuClSearchDetails, w().mnuClShowHierarchy, w().mnuClClearClassification,
             w().mnuClEnglishClassification, w().mnuClFrenchClassification},
        };
        QStringList out;
        for (const auto& group : groups) {
            QString g;
            for (QAction* a : group) g += a->isEnabled() ? '1' : '0';
            out << g;
        }
        return out.join(' ');
    }
    // Only slot 'coded' holds a code and only slot 'ticked' a tick (-1: none).
    void marks(int coded, int ticked) {
        for (int i = 0; i < frmSearch::kSlots; ++i) {
            w().cboClassification[i]->setEditText(i == coded ? QStringLiteral("1234") : QString());
            w().chkClassification[i]->setChecked(i == ticked);
        }
    }
    void clearSelection() {
        const QSignalBlocker blocker(w().lstActivity);
        w().lstActivity->clearSelection();
    }
    QStringList ticks() {
        QStringList out;
        for (QCheckBox* c : w().chkClassification) out << (c->isChecked() ? "x" : "-");
        return out;
    }
};

TEST_F(Menus, SearchMenuEnablingEachTimeItOpens) {
    start();
    const struct {
        const char* state;
        std::function<void()> make;
        const char* expected;
    } cases[] = {
        {"at start", [] {}, "0000 00000 0010 01000"},
        {"after a search", [this] { searchFor("apple"); }, "1111 11111 0110 11111"},
        // The code and the tick need not be in the same slot.
        {"code in slot 0, tick in slot 1", [this] { marks(0, 1); }, "1111 11111 1111 11111"},
        {"tick, no code", [this] { marks(-1, 2); }, "1111 11111 0011 11111"},
        {"every shown slot ticked",
         [this] {
             marks(0, -1);
             for (int i = 0; i < 4; ++i) w().chkClassification[i]->setChecked(true);
         },
         "1111 11111 1101 11111"},
        {"no row selected", [this] { clearSelection(); }, "1111 00000 1101 11111"},
        {"details pane emptied", [this] { w().clearClassification(); }, "1111 00000 1101 01000"},
        {"zoomed without a row", [this] { w().zoomActivity(); }, "1111 10000 1101 01000"},
        {"description emptied", [this] { w().txtSearch->clear(); }, "0000 10000 1101 01000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        c.make();
        openSearchMenu();
        EXPECT_EQ(searchMenuStates(), c.expected);
    }
}

TEST_F(Menus, NoShownSlotDisablesTheWholeConcordanceMenu) {
    start();
    searchFor("compact");
    // Hidden slots keep codes and ticks; they count for nothing.
    opt_SetSelectedClassifications({});
    w().refreshSelectedClassifications();
    for (int i = 0; i < frmSearch::kSlots; ++i) {
        w().cboClassification[i]->setEditText("1234");
        w().chkClassification[i]->setChecked(i % 2 == 0);
    }
    openSearchMenu();
    EXPECT_EQ(searchMenuStates().section(' ', 2, 2), "0000");
}

TEST_F(Menus, ZoomedWithARowClearActivityComesBackButTheZoomsMenusStayShut) {
    start();
    searchFor("compact");
    w().mnuAZoom->trigger();
    ASSERT_FALSE(w().mnuAClearActivity->isEnabled());
    openSearchMenu();
    EXPECT_TRUE(w().mnuAClearActivity->isEnabled());
    for (QMenu* m : {w().mnuDescription, w().mnuConcordance, w().mnuClassification})
        EXPECT_FALSE(m->menuAction()->isEnabled()) << m->objectName().toStdString();
    // Their items follow the rules, but their keys cannot reach them.
    EXPECT_TRUE(w().mnuDSearchBad->isEnabled());
    QSignalSpy searched(w().mnuDSearchBad, &QAction::triggered);
    w().txtSearch->setFocus();
    QTest::keyClick(w().txtSearch, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(searched.count(), 0);
    EXPECT_TRUE(w().zoomed());
}

// One menu key: the item it runs, a state in which the item and its menus
// are enabled, and one in which the item or a menu around it is not.
struct KeyCase {
    const char* key;
    QAction* frmSearch::*item;
    std::function<void(frmSearch&)> enabled;
    std::function<void(frmSearch&)> disabled;
};

// A row selected, codes in the slots, none ticked, the default slot's details shown.
void Searched(frmSearch& w) {
    w.txtSearch->setText("apple");
    w.SearchBadFromDescription();
    for (QCheckBox* tick : w.chkClassification) tick->setChecked(false);
}
void Zoomed(frmSearch& w) {
    Searched(w);
    w.zoomActivity();
}
void Marked(frmSearch& w, bool code, bool tick, bool allTicked = false) {
    Searched(w);
    for (int i = 0; i < frmSearch::kSlots; ++i) {
        w.cboClassification[i]->setEditText(code && i == 0 ? QStringLiteral("0113") : QString());
        w.chkClassification[i]->setChecked(allTicked || (tick && i == 3));
    }
}
void NoRow(frmSearch& w) {
    Searched(w);
    const QSignalBlocker blocker(w.lstActivity);
    w.lstActivity->clearSelection();
}

TEST(MenuKeys, EveryKeyRunsItsItemFromTheBoxesAndNotThroughADisabledMenu) {
    const KeyCase cases[] = {
        {"Ctrl+L", &frmSearch::mnuFileClear, Searched, Zoomed},
        {"Ctrl+C", &frmSearch::mnuEditCopy, Searched, Zoomed},
        {"Ctrl+V", &frmSearch::mnuEditPaste, Searched, Zoomed},
        {"Ctrl+B", &frmSearch::mnuDSearchBad, Searched, [](frmSearch& w) { w.txtSearch->clear(); }},
        {"Ctrl+D", &frmSearch::mnuDClearDescription, Searched, Zoomed},
        {"Ctrl+Z", &frmSearch::mnuAZoom, Searched, [](frmSearch& w) { NoRow(w); }},
        {"Ctrl+E", &frmSearch::mnuAShowBadDetails, Searched, NoRow},
        {"Ctrl+A", &frmSearch::mnuAClearActivity, Searched, NoRow},
        {"Ctrl+T", &frmSearch::mnuCoSearchBad, [](frmSearch& w) { Marked(w, true, true); },
         [](frmSearch& w) { Marked(w, true, false); }},
        {"Ctrl+N", &frmSearch::mnuCoClearConcordance, Searched,
         [](frmSearch& w) { Marked(w, false, true); }},
        {"Ctrl+K", &frmSearch::mnuCoCheck, Searched, [](frmSearch& w) { Marked(w, true, true, true); }},
        {"Ctrl+U", &frmSearch::mnuCoUncheck, [](frmSearch& w) { Marked(w, true, true); }, Searched},
        {"Ctrl+S", &frmSearch::mnuClSearchDetails, Searched, [](frmSearch& w) { w.clearClassification(); }},
        {"Ctrl+I", &frmSearch::mnuClShowHierarchy, Searched, Zoomed},
        {"Ctrl+F", &frmSearch::mnuClClearClassification, Searched, Zoomed},
        // Nothing of the window disables these: their menu is switched off by hand.
        {"Ctrl+O", &frmSearch::mnuOSet, Searched,
         [](frmSearch& w) { w.mnuOptions->menuAction()->setEnabled(false); }},
        {"F1", &frmSearch::mnuHContents, Searched,
         [](frmSearch& w) { w.mnuHelp->menuAction()->setEnabled(false); }},
        {"Ctrl+X", &frmSearch::mnuFileExit, Searched,
         [](frmSearch& w) { w.mnuFile->menuAction()->setEnabled(false); }},
    };
    for (const KeyCase& c : cases) {
        const QKeySequence key(QString::fromLatin1(c.key));
        ClientSession s;
        s.start();
        frmSearch& w = s.main();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QAction* item = w.*(c.item);
        EXPECT_EQ(item->shortcut(), key) << c.key;
        QSignalSpy ran(item, &QAction::triggered);
        // The focus in a text box and in an editable combo; the states that
        // refuse the key first, so that Exit (from the combo) ends the session last.
        const struct {
            const char* where;
            bool enabled;
        } presses[] = {{"description, disabled", false}, {"code combo, disabled", false},
                       {"code combo", true}, {"description", true}};
        int expected = 0;
        for (const auto& p : presses) {
            SCOPED_TRACE(std::string(c.key) + " in the " + p.where);
            (p.enabled ? c.enabled : c.disabled)(w);
            QWidget* box = QString(p.where).startsWith("code") ? w.cboClassificationCode->lineEdit()
                                                              : static_cast<QWidget*>(w.txtSearch);
            box->setFocus();
            QTest::keyClick(box, key[0].key(), key[0].keyboardModifiers());
            if (p.enabled) ++expected;
            EXPECT_EQ(ran.count(), expected);
            // Back to a plain window for the next press: dialogs shut, the
            // zoom undone, the menus switched on again.
            for (QDialog* d : s.modals.shown)
                if (d->isVisible()) QTest::keyClick(d, Qt::Key_Escape);
            s.modals.shown.clear();
            if (ProgramEnding()) break;
            if (w.zoomed()) w.zoomActivity();
            for (QMenu* m : {w.mnuFile, w.mnuOptions, w.mnuHelp}) m->menuAction()->setEnabled(true);
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        }
        const bool exit = c.item == &frmSearch::mnuFileExit;
        EXPECT_EQ(ran.count(), exit ? 1 : 2) << c.key;
        EXPECT_EQ(ProgramEnding(), exit) << c.key;
    }
}

TEST_F(Menus, ClearAllEmptiesEveryFrameAndUnticksHiddenSlots) {
    start();
    compat::SetListIndex(w().cboFilterClassification, 3);
    searchFor("compact");
    ASSERT_EQ(w().lstActivity->count(), 20);
    for (QCheckBox* c : w().chkClassification) c->setChecked(true);
    w().cmdNext->click();
    ASSERT_TRUE(w().cmdPrevious->isEnabled());
    w().mnuFileClear->trigger();
    EXPECT_TRUE(w().txtSearch->text().isEmpty());
    EXPECT_EQ(w().lstActivity->count(), 0);
    EXPECT_TRUE(w().txtMaxTotal->text().isEmpty());
    EXPECT_EQ(w().SearchArgument(), 0);
    EXPECT_FALSE(w().cmdNext->isEnabled());
    EXPECT_FALSE(w().cmdPrevious->isEnabled());
    for (QComboBox* c : w().cboClassification) EXPECT_TRUE(c->currentText().isEmpty());
    EXPECT_EQ(ticks(), QStringList(7, "-"));
    EXPECT_TRUE(w().cboClassificationCode->currentText().isEmpty());
    EXPECT_TRUE(w().txtClassificationTitle->text().isEmpty());
    EXPECT_EQ(w().cboFilterClassification->currentIndex(), 0);
    // The blank filter classification: the filter holds its one blank row.
    EXPECT_EQ(w().cboFilterMajorActivity->count(), 1);
    EXPECT_EQ(w().focusWidget(), w().txtSearch);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(Menus, CheckAllTicksHiddenSlotsTooUncheckAllUnticksThem) {
    start();
    ASSERT_TRUE(w().chkClassification[6]->isHidden());
    for (QAction* check : {w().mnuCoCheck, w().mnuPopCoCheck}) {
        w().mnuCoUncheck->trigger();
        EXPECT_EQ(ticks(), QStringList(7, "-"));
        check->trigger();
        EXPECT_EQ(ticks(), QStringList(7, "x")) << check->objectName().toStdString();
    }
    w().mnuPopCoUncheck->trigger();
    EXPECT_EQ(ticks(), QStringList(7, "-"));
}

TEST_F(Menus, ConcordanceSearchItemsRunUnderTheBusyPointer) {
    start();
    searchFor("apple");
    ASSERT_EQ(w().lstActivity->count(), 1);
    w().chkClassification[2]->setChecked(true);  // NAICS 2002 111331
    for (QAction* item : {w().mnuCoSearchBad, w().mnuPopCoSearchBad}) {
        platform().clearRecord();
        const int searches = calls("QORAV_SearchBADFromConcordance");
        item->trigger();
        EXPECT_EQ(calls("QORAV_SearchBADFromConcordance"), searches + 1);
        EXPECT_EQ(w().SearchArgument(), 2);
        EXPECT_GE(w().lstActivity->count(), 1);
        EXPECT_EQ(platform().events.value(0), "busy");
        EXPECT_EQ(platform().events.value(platform().events.size() - 1), "normal");
        EXPECT_FALSE(platform().busyPointer());
    }
}

TEST_F(Menus, SearchDetailsShowsTheCodeInTheBoxAndFocusesIt) {
    start();
    w().cboClassificationName->setCurrentIndex(2);  // NAICS 2002, without its Click
    w().cboClassificationCode->setEditText("111331");
    w().mnuClSearchDetails->trigger();
    EXPECT_EQ(w().txtClassificationTitle->text(), "Apple orchards");
    EXPECT_EQ(w().focusWidget(), w().cboClassificationCode);
    EXPECT_EQ(w().cboClassificationCode->lineEdit()->selectedText(), "111331");
    // An empty code: the pane's own warning.
    w().cboClassificationCode->setEditText("");
    w().mnuClSearchDetails->trigger();
    EXPECT_EQ(boxes(), QStringList{"Cannot display classification details. \nClassification code is empty. "});
}

TEST_F(Menus, FrenchSearchFromTheMenuRefillsTheFilterAndSearchesOnceInFrench) {
    start();
    compat::SetListIndex(w().cboFilterClassification, 3);  // NAICS 2002: its major activities
    w().txtSearch->setText("pomme");
    const int lists = calls("QORAV_AllMajorActivities");
    const int searches = calls("QORAV_SearchBAD");
    w().mnuDFrenchSearch->trigger();
    // The option's Click runs inside the setter (refill, search), then the
    // setter refills once more.
    EXPECT_TRUE(w().optFrenchSearch->isChecked());
    EXPECT_TRUE(w().mnuDFrenchSearch->isChecked());
    EXPECT_FALSE(w().mnuDEnglishSearch->isChecked());
    EXPECT_EQ(calls("QORAV_SearchBAD"), searches + 1);
    EXPECT_EQ(w().search().InLanguage(), 1);
    EXPECT_EQ(w().lstActivity->count(), 1);
    EXPECT_EQ(calls("QORAV_AllMajorActivities"), lists + 2);
    EXPECT_EQ(w().cboFilterMajorActivity->itemText(1), "Agriculture");
    // Chosen already: the filter is refilled, nothing is searched.
    w().mnuDFrenchSearch->trigger();
    EXPECT_EQ(calls("QORAV_SearchBAD"), searches + 1);
    EXPECT_EQ(calls("QORAV_AllMajorActivities"), lists + 3);
    EXPECT_TRUE(w().mnuDFrenchSearch->isChecked());
    // Back to English with an empty box: no search, the focus in the box.
    w().txtSearch->clear();
    w().mnuDEnglishSearch->trigger();
    EXPECT_TRUE(w().optEnglishSearch->isChecked());
    EXPECT_EQ(calls("QORAV_SearchBAD"), searches + 1);
    EXPECT_EQ(w().focusWidget(), w().txtSearch);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(Menus, ActivityLanguageRerunsTheSearchFromItsFirstSet) {
    start();
    // An empty list: only the choice changes.
    int searches = calls("QORAV_SearchBAD");
    w().mnuAFrenchBad->trigger();
    EXPECT_TRUE(w().optFrenchActivity->isChecked());
    EXPECT_TRUE(w().mnuAFrenchBad->isChecked());
    EXPECT_EQ(calls("QORAV_SearchBAD"), searches);
    w().mnuAEnglishBad->trigger();
    searchFor("compact");
    w().cmdNext->click();
    ASSERT_EQ(w().txtInViewFrom->text(), "21");
    const QString englishRow = w().lstActivity->item(0)->text();
    searches = calls("QORAV_SearchBAD");
    platform().clearRecord();
    w().mnuAFrenchBad->trigger();
    EXPECT_EQ(calls("QORAV_SearchBAD"), searches + 1);
    EXPECT_EQ(w().txtInViewFrom->text(), "1");
    EXPECT_EQ(w().txtInViewTo->text(), "20");
    EXPECT_EQ(w().search().OutLanguage(), 1);
    EXPECT_NE(w().lstActivity->item(0)->text(), englishRow);
    EXPECT_FALSE(platform().busyPointer());
    // The concordance search on screen runs again as a concordance search.
    w().chkClassification[2]->setChecked(true);
    w().SearchBadFromConcordance();
    ASSERT_EQ(w().SearchArgument(), 2);
    const int byCodes = calls("QORAV_SearchBADFromConcordance");
    w().mnuAEnglishBad->trigger();
    EXPECT_EQ(calls("QORAV_SearchBADFromConcordance"), byCodes + 1);
    EXPECT_EQ(calls("QORAV_SearchBAD"), searches + 1);
}

TEST_F(Menus, ClassificationLanguageShowsTheDetailsAgain) {
    start();
    searchFor("apple");
    w().getClassificationNameCode(2);
    ASSERT_EQ(w().txtClassificationTitle->text(), "Apple orchards");
    const int lookUps = calls("QORAV_GetClassification");
    w().mnuClFrenchClassification->trigger();
    EXPECT_TRUE(w().optFrenchClassification->isChecked());
    EXPECT_TRUE(w().mnuClFrenchClassification->isChecked());
    EXPECT_FALSE(w().mnuClEnglishClassification->isChecked());
    EXPECT_EQ(w().txtClassificationTitle->text(), "Vergers de pommiers");
    EXPECT_EQ(calls("QORAV_GetClassification"), lookUps);  // the pane's cache
    EXPECT_EQ(w().focusWidget(), w().cboClassificationCode);
}

TEST_F(Menus, SwitchesChangeTheOptionsInMemoryAndTheirCheckMarks) {
    start();
    searchFor("apple");
    ASSERT_EQ(w().cboClassificationCode->currentText(), "O'12");  // the default slot's code
    const auto stored = platform().settings;
    // Auto Search On Paste.
    const bool paste = opt_GetSearchOnPaste();
    w().mnuOAutoSearchOnPaste->trigger();
    EXPECT_EQ(opt_GetSearchOnPaste(), !paste);
    EXPECT_EQ(w().mnuOAutoSearchOnPaste->isChecked(), !paste);
    // Auto Select Classification off: the details go; on: the default slot's come back.
    ASSERT_TRUE(opt_GetShowClassification());
    w().mnuOAutoSelectClassification->trigger();
    EXPECT_FALSE(opt_GetShowClassification());
    EXPECT_FALSE(w().mnuOAutoSelectClassification->isChecked());
    EXPECT_TRUE(w().cboClassificationCode->currentText().isEmpty());
    EXPECT_TRUE(w().txtClassificationTitle->text().isEmpty());
    w().mnuOAutoSelectClassification->trigger();
    EXPECT_TRUE(w().mnuOAutoSelectClassification->isChecked());
    EXPECT_EQ(w().cboClassificationName->currentText(), "ISIC");
    EXPECT_EQ(w().cboClassificationCode->currentText(), "O'12");
    EXPECT_FALSE(w().txtClassificationTitle->text().isEmpty());
    // Show Tool Tips.
    const bool tips = opt_GetShowToolTips();
    w().mnuOShowToolTips->trigger();
    EXPECT_EQ(opt_GetShowToolTips(), !tips);
    EXPECT_EQ(w().mnuOShowToolTips->isChecked(), !tips);
    EXPECT_EQ(w().cmdSearch->toolTip().isEmpty(), tips);
    w().mnuOShowToolTips->trigger();
    EXPECT_EQ(w().cmdSearch->toolTip().isEmpty(), !tips);
    // Written only when the options dialog is confirmed.
    EXPECT_EQ(platform().settings, stored);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(Menus, F10AndAltAloneTakeTheMenuBar) {
    start();
    ExpectMenuBarByKeys(w());
}

}  // namespace
