// The options dialog over the running client (nine classifications: the
// test database's four with metadata in both languages and five more):
// loading from the options module, the moves between the lists with the cap
// of seven, Up and Down, the default classification, the view size check
// and what OK, Cancel and the close box write.
#include "default_combo.h"
#include "dialog_test.h"
#include "options_access_keys.h"

#include "Globals.h"
#include "Click.h"
#include "Options.h"
#include "frmOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace {

// Five more classifications, sorting after the test database's own that
// have metadata in both languages and before SIC87, which has none in
// French (the client loads no classification after that one).
const char* kNineClassifications = R"SQL(
insert into CLASSIFICATION (CLASSIFICATION_NAME, CLASSIFICATION_INTERNAL_NAME)
    with recursive n(i) as (select 1 union all select i + 1 from n where i < 5)
    select 'SIC-Z' || i, 'ZONE' || i from n;
insert into CLASSIFICATION_INFO (CLASSIFICATION_NAME, LANGUAGE, ACRONYM, TITLE, DESCRIPTION, EMPTY_FORMAT)
    with recursive n(i) as (select 1 union all select i + 1 from n where i < 5),
                   l(k) as (select 0 union all select 1)
    select 'SIC-Z' || i, k, 'Zone ' || i, 'Zone ' || i, 'Zone.', '--' from n, l;
)SQL";

const QStringList kAll = {"ISIC",   "NACE",   "NAICS 2002", "SIC-E 1980", "Zone 1",
                          "Zone 2", "Zone 3", "Zone 4",     "Zone 5"};

class OptionsDialog : public DialogTest {
protected:
    // Starts the client with these stored options ("" keeps a key unset).
    void startWithOptions(const QString& selected, const QString& defaultIndex = QString()) {
        if (!selected.isEmpty()) setSetting("search", "selectedClassifications", selected);
        if (!defaultIndex.isEmpty()) setSetting("search", "defaultClassificationIndex", defaultIndex);
        startWith(kNineClassifications);
        ASSERT_EQ(goGlobals().AllClassifDisplayNames().value_or(QStringList()), kAll)
            << startBoxes.join("|").toStdString();
    }
    // The dialog loaded and shown (not modal) at page General, or at page
    // Classifications when the test works with the lists; the record of
    // boxes cleared.
    enum Page { General, Classifications };
    frmOptions& open(Page page = General) {
        if (!dialog) dialog = std::make_unique<frmOptions>(&w());
        dialog->load();
        ShowActive(*dialog);
        if (page == Classifications) dialog->tabOptions->setCurrentWidget(dialog->pageClassifications);
        platform().clearRecord();
        return *dialog;
    }
    // A double click on a row, as the platform delivers it: a click, then
    // the double click.
    static void doubleClick(QListWidget* list, int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // A click on a check box's own square.
    static void tick(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    frmOptions& d() { return *dialog; }
    QStringList chosen() const { return Items(dialog->lstChoice); }
    QStringList available() const { return Items(dialog->lstClassification); }
    void select(QListWidget* list, const QStringList& names) {
        list->clearSelection();
        for (const QString& n : names) list->findItems(n, Qt::MatchExactly).value(0)->setSelected(true);
    }
    // Nothing of the options went to the settings store.
    void expectNothingWritten(const QString& storedSelection) {
        EXPECT_EQ(setting("search", "readLimit"), "(none)");
        EXPECT_EQ(setting("search", "selectedClassifications"), storedSelection);
        EXPECT_EQ(setting("search", "showWeight"), "(none)");
    }

    std::unique_ptr<frmOptions> dialog;
};

TEST_F(OptionsDialog, LoadsThreeOfNineWithTheirDefault) {
    setSetting("search", "searchOnPaste", "False");
    setSetting("search", "showWeight", "False");
    startWithOptions("Zone 2,ISIC,NAICS 2002", "2");
    open();
    EXPECT_EQ(d().windowTitle(), "Mervo - Options");
    EXPECT_EQ(d().tabOptions->currentWidget(), d().pageGeneral);
    EXPECT_EQ(chosen(), QStringList({"Zone 2", "ISIC", "NAICS 2002"}));
    EXPECT_EQ(available(), QStringList({"NACE", "SIC-E 1980", "Zone 1", "Zone 3", "Zone 4", "Zone 5"}));
    EXPECT_EQ(Items(d().cboDefaultClassification), chosen());
    EXPECT_EQ(d().cboDefaultClassification->currentText(), "NAICS 2002");
    EXPECT_TRUE(d().cmdAdd->isEnabled());
    EXPECT_TRUE(d().cmdAddAll->isEnabled());
    EXPECT_FALSE(d().chkSearchOnPaste->isChecked());
    EXPECT_TRUE(d().chkShowClassification->isChecked());
    EXPECT_TRUE(d().chkShowToolTips->isChecked());
    EXPECT_FALSE(d().chkShowWeight->isChecked());
    EXPECT_TRUE(d().chkShowWeight->isHidden());
    EXPECT_FALSE(d().chkShowWeight->isEnabled());
    EXPECT_TRUE(d().chkShowBADId->isHidden());
    EXPECT_EQ(d().txtReadLimit->text(), "20");
    EXPECT_EQ(d().lblMaxNumOfClassification->text(), "You can select a maximum of 7 classifications.");
    EXPECT_TRUE(boxes().isEmpty());
    // The shown rows close the gap of the two hidden boxes, each row 360 twips below the last.
    EXPECT_EQ(d().chkShowClassification->y() - d().chkSearchOnPaste->y(), 24);
    EXPECT_EQ(d().chkShowToolTips->y() - d().chkShowClassification->y(), 24);
    EXPECT_EQ(d().txtReadLimit->geometry().center().y() - d().chkShowToolTips->geometry().center().y(), 56);
}

TEST_F(OptionsDialog, EachOpeningStartsOnTheFirstControl) {
    startWithOptions("ISIC;NACE");
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        open();
        EXPECT_EQ(QApplication::focusWidget(), d().tabOptions->tabBar());
        // Left on a check box at the close.
        for (int i = 0; i < 2; ++i) QTest::keyClick(d().windowHandle(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), d().tabOptions->tabBar());
        QTest::keyClick(&d(), Qt::Key_Escape);
        ASSERT_FALSE(d().isVisible());
    }
}

TEST_F(OptionsDialog, StoredDefaultPicksTheComboEntry) {
    const struct {
        int16_t stored;
        const char* shown;
    } cases[] = {
        {1, "ISIC"},
        {0, "Zone 2"},
        {3, "Zone 2"},   // past the end of the chosen list: the first one
        {-4, "Zone 2"},  // negative: the first one
    };
    startWithOptions("Zone 2,ISIC,NAICS 2002");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        opt_SetDefaultClassificationIndex(c.stored);
        open();
        EXPECT_EQ(d().cboDefaultClassification->currentText(), c.shown);
        d().cmdCancel_Click();
    }
}

TEST_F(OptionsDialog, AddAllStopsAtSeven) {
    startWithOptions("Zone 2,ISIC,NAICS 2002");
    open(Classifications);
    QTest::mouseClick(d().cmdAddAll, Qt::LeftButton);
    EXPECT_EQ(chosen(), QStringList({"Zone 2", "ISIC", "NAICS 2002", "NACE", "SIC-E 1980", "Zone 1",
                                     "Zone 3"}));
    EXPECT_EQ(available(), QStringList({"Zone 4", "Zone 5"}));
    EXPECT_FALSE(d().cmdAdd->isEnabled());
    EXPECT_FALSE(d().cmdAddAll->isEnabled());
    EXPECT_TRUE(d().lstChoice->selectedItems().isEmpty());
    EXPECT_EQ(Items(d().cboDefaultClassification), chosen());
    EXPECT_EQ(d().cboDefaultClassification->currentText(), "Zone 2");
    EXPECT_TRUE(d().cmdOK->hasFocus());
}

TEST_F(OptionsDialog, AddMovesTheSelectedToTheEnd) {
    startWithOptions("Zone 2,ISIC,NAICS 2002");
    open(Classifications);
    select(d().lstClassification, {"Zone 5", "NACE"});
    d().cmdAdd_Click();
    EXPECT_EQ(chosen(), QStringList({"Zone 2", "ISIC", "NAICS 2002", "NACE", "Zone 5"}));
    EXPECT_EQ(available(), QStringList({"SIC-E 1980", "Zone 1", "Zone 3", "Zone 4"}));
    // And back: a moved item goes to the end of the other list.
    select(d().lstChoice, {"ISIC"});
    d().cmdRemove_Click();
    EXPECT_EQ(chosen(), QStringList({"Zone 2", "NAICS 2002", "NACE", "Zone 5"}));
    EXPECT_EQ(available(), QStringList({"SIC-E 1980", "Zone 1", "Zone 3", "Zone 4", "ISIC"}));
}

TEST_F(OptionsDialog, DoubleClickWithSevenChosenComesStraightBack) {
    startWithOptions(QString());  // the first seven
    open(Classifications);
    EXPECT_EQ(chosen(), kAll.mid(0, 7));
    EXPECT_FALSE(d().cmdAdd->isEnabled());
    doubleClick(d().lstClassification, 0);  // Zone 4
    EXPECT_EQ(available(), QStringList({"Zone 5", "Zone 4"}));
    EXPECT_EQ(chosen(), kAll.mid(0, 7));
    EXPECT_EQ(d().cboDefaultClassification->currentText(), "ISIC");
    // A double click on a chosen one removes it.
    doubleClick(d().lstChoice, 1);  // NACE
    EXPECT_EQ(chosen(), QStringList({"ISIC", "NAICS 2002", "SIC-E 1980", "Zone 1", "Zone 2", "Zone 3"}));
    EXPECT_EQ(available(), QStringList({"Zone 5", "Zone 4", "NACE"}));
    EXPECT_TRUE(d().cmdAdd->isEnabled());
}

TEST_F(OptionsDialog, RemoveAllThenOkSavesAnEmptySelection) {
    startWithOptions("Zone 2,ISIC,NAICS 2002", "1");
    open(Classifications);
    QTest::mouseClick(d().cmdRemoveAll, Qt::LeftButton);
    EXPECT_TRUE(chosen().isEmpty());
    EXPECT_EQ(available(), QStringList({"NACE", "SIC-E 1980", "Zone 1", "Zone 3", "Zone 4", "Zone 5",
                                        "Zone 2", "ISIC", "NAICS 2002"}));
    EXPECT_EQ(d().cboDefaultClassification->count(), 0);
    EXPECT_EQ(d().cboDefaultClassification->currentIndex(), -1);
    QTest::mouseClick(d().cmdOK, Qt::LeftButton);
    EXPECT_FALSE(d().isLoaded());
    EXPECT_FALSE(d().cancelled());
    EXPECT_TRUE(opt_GetSelectedClassifications().isEmpty());
    EXPECT_EQ(opt_GetDefaultClassificationIndex(), -1);
    EXPECT_EQ(setting("search", "selectedClassifications"), "");
    EXPECT_EQ(setting("search", "defaultClassificationIndex"), "0");
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(OptionsDialog, UpAndDown) {
    const QStringList first7 = kAll.mid(0, 7);
    const struct {
        const char* what;
        int focused;                  // the focused item
        QList<int> selected;          // the selected items
        bool up;
        QStringList order;            // afterwards
        QStringList selectedAfter;
        bool focusOnOk;               // else on the list
    } cases[] = {
        {"up on the first", 0, {0}, true, first7, {"ISIC"}, true},
        {"down on the last", 6, {6}, false, first7, {"Zone 3"}, true},
        {"up on an unselected focused item", 3, {5}, true, first7, {"Zone 2"}, true},
        {"down on the default",
         0,
         {0},
         false,
         {"NACE", "ISIC", "NAICS 2002", "SIC-E 1980", "Zone 1", "Zone 2", "Zone 3"},
         {"ISIC"},
         false},
        {"up with another one selected",
         2,
         {2, 5},
         true,
         {"ISIC", "NAICS 2002", "NACE", "SIC-E 1980", "Zone 1", "Zone 2", "Zone 3"},
         {"NAICS 2002", "Zone 2"},
         false},
    };
    startWithOptions(QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(Classifications);
        QListWidget* list = d().lstChoice;
        list->clearSelection();
        list->setCurrentRow(c.focused, QItemSelectionModel::NoUpdate);
        for (int i : c.selected) list->item(i)->setSelected(true);
        QTest::mouseClick(c.up ? d().cmdUp : d().cmdDown, Qt::LeftButton);
        EXPECT_EQ(chosen(), c.order);
        QStringList selectedAfter;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected()) selectedAfter << list->item(i)->text();
        EXPECT_EQ(selectedAfter, c.selectedAfter);
        EXPECT_EQ(d().cmdOK->hasFocus(), c.focusOnOk);
        EXPECT_EQ(list->hasFocus(), !c.focusOnOk);
        // The default stays the same classification, wherever it now is.
        EXPECT_EQ(Items(d().cboDefaultClassification), c.order);
        EXPECT_EQ(d().cboDefaultClassification->currentText(), "ISIC");
        d().cmdCancel_Click();
    }
}

TEST_F(OptionsDialog, UpTwiceMovesTheSameItemOn) {
    startWithOptions(QString());
    open(Classifications);
    QListWidget* list = d().lstChoice;
    list->setCurrentRow(4);
    d().cmdUp_Click();
    d().cmdUp_Click();
    EXPECT_EQ(chosen(), QStringList({"ISIC", "NACE", "Zone 1", "NAICS 2002", "SIC-E 1980", "Zone 2",
                                     "Zone 3"}));
}

TEST_F(OptionsDialog, RememberedDefaultAcrossRefills) {
    startWithOptions("Zone 2,ISIC,NAICS 2002", "1");
    open(Classifications);
    // The coder picks another default, then adds: the remembered one is back.
    compat::SetListIndex(d().cboDefaultClassification, 2);
    select(d().lstClassification, {"NACE"});
    d().cmdAdd_Click();
    EXPECT_EQ(d().cboDefaultClassification->currentText(), "ISIC");
    // Removing the default: the first chosen one.
    select(d().lstChoice, {"ISIC"});
    d().cmdRemove_Click();
    EXPECT_EQ(d().cboDefaultClassification->currentText(), "Zone 2");
    // Up and Down take the combo's own choice first.
    compat::SetListIndex(d().cboDefaultClassification, 2);
    EXPECT_EQ(d().cboDefaultClassification->currentText(), "NACE");
    d().lstChoice->setCurrentRow(2);
    d().cmdUp_Click();
    EXPECT_EQ(chosen(), QStringList({"Zone 2", "NACE", "NAICS 2002"}));
    EXPECT_EQ(d().cboDefaultClassification->currentText(), "NACE");
    EXPECT_EQ(d().cboDefaultClassification->currentIndex(), 1);
}

TEST_F(OptionsDialog, ViewSizeCheckedByOk) {
    const struct {
        const char* typed;
        int16_t accepted;  // 0: refused
        int16_t message;   // the text of the box (0: none)
    } cases[] = {
        {"", 0, 5021},    {"0", 0, 5021},    {"101", 0, 5021},  {"abc", 0, 5022},
        {" 7 ", 7, 0},    {"7.5", 8, 0},     {"6.5", 6, 0},     {"1e2", 100, 0},
        {"1", 1, 0},      {"100", 100, 0},   {"-0.4", 0, 5021}, {"1e5", 0, 5008},
    };
    startWithOptions(QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const int16_t before = opt_GetReadLimit();
        const QString stored = setting("search", "readLimit");
        open();
        d().tabOptions->setCurrentWidget(d().pageClassifications);
        d().txtReadLimit->setText(QString::fromLatin1(c.typed));
        QTest::mouseClick(d().cmdOK, Qt::LeftButton);
        if (c.accepted) {
            EXPECT_TRUE(boxes().isEmpty());
            EXPECT_FALSE(d().isLoaded());
            EXPECT_FALSE(d().cancelled());
            EXPECT_EQ(opt_GetReadLimit(), c.accepted);
            EXPECT_EQ(setting("search", "readLimit"), QString::number(c.accepted));
            continue;
        }
        const QString text = c.message == 5008
                                 ? QStringLiteral("Unanticipated error # 6 occured:  'Overflow'. ")
                                 : LoadText(c.message);
        EXPECT_EQ(shown(), QStringList({Warning(text)}));
        // Nothing written; the dialog stays, the box has the focus and its text selected.
        EXPECT_TRUE(d().isLoaded());
        EXPECT_TRUE(d().cancelled());
        EXPECT_EQ(opt_GetReadLimit(), before);
        EXPECT_EQ(setting("search", "readLimit"), stored);
        EXPECT_EQ(d().tabOptions->currentWidget(), d().pageGeneral);
        EXPECT_TRUE(d().txtReadLimit->hasFocus());
        EXPECT_EQ(d().txtReadLimit->selectedText(), d().txtReadLimit->text());
        d().cmdCancel_Click();
    }
}

TEST_F(OptionsDialog, ViewSizeCheckedWhenTheBoxLosesTheFocus) {
    startWithOptions(QString());
    open();
    d().txtReadLimit->setFocus();
    d().txtReadLimit->setText("0");
    d().chkShowToolTips->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(shown(), QStringList({Warning(LoadText(5021))}));
    EXPECT_TRUE(d().txtReadLimit->hasFocus());
    // Leaving for Cancel is no check; OK then checks itself and writes nothing.
    platform().clearRecord();
    d().cmdCancel->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(boxes().isEmpty());
    QTest::mouseClick(d().cmdOK, Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList({Warning(LoadText(5021))}));
    EXPECT_TRUE(d().isLoaded());
    EXPECT_EQ(setting("search", "readLimit"), "(none)");
    // A valid size passes on the way out of the box.
    platform().clearRecord();
    d().txtReadLimit->setText("35");
    d().chkShowToolTips->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_TRUE(d().chkShowToolTips->hasFocus());
}

TEST_F(OptionsDialog, ViewSizeCheckedWhenThePageChanges) {
    startWithOptions(QString());
    open();
    d().txtReadLimit->setFocus();
    d().txtReadLimit->setText("abc");
    // The coder picks the other page: the box loses the focus on the way.
    QTest::mouseClick(d().tabOptions->tabBar(), Qt::LeftButton, {},
                      d().tabOptions->tabBar()->tabRect(1).center());
    // Once the change is over, page General is back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d().tabOptions->currentWidget() == d().pageGeneral; }));
    EXPECT_EQ(shown(), QStringList({Warning(LoadText(5022))}));
    EXPECT_TRUE(d().txtReadLimit->hasFocus());
    EXPECT_EQ(d().txtReadLimit->selectedText(), "abc");
    // A valid size lets the page change.
    platform().clearRecord();
    d().txtReadLimit->setText("12");
    QTest::mouseClick(d().tabOptions->tabBar(), Qt::LeftButton, {},
                      d().tabOptions->tabBar()->tabRect(1).center());
    QTest::qWait(10);
    EXPECT_EQ(d().tabOptions->currentWidget(), d().pageClassifications);
    EXPECT_TRUE(boxes().isEmpty());
}

// Under real message boxes (their own event loop, the focus taken from the
// dialog), leaving a refused View Size in any way shows one box, and page
// General is both the current page and the page shown, with the box focused;
// the next opening starts on General with its content too.
TEST_F(OptionsDialog, ARefusedViewSizeLeavesPageGeneralCurrentAndShown) {
    startWithOptions(QString());
    platform().modalBoxes = true;
    enum class Leave { PickClassifications, TabKey, Ok };
    const struct {
        const char* typed;
        Leave leave;
        QString box;
    } cases[] = {
        {"abc", Leave::PickClassifications, LoadText(5022)},
        {"0", Leave::PickClassifications, LoadText(5021)},
        {"1e5", Leave::PickClassifications, LoadText(5008, {"|1", 6, "|2", "Overflow"})},
        {"abc", Leave::TabKey, LoadText(5022)},
        {"abc", Leave::Ok, LoadText(5022)},
    };
    const auto expectGeneralShown = [this] {
        EXPECT_EQ(d().tabOptions->currentWidget(), d().pageGeneral);
        EXPECT_EQ(d().tabOptions->tabBar()->currentIndex(), d().tabOptions->indexOf(d().pageGeneral));
        EXPECT_TRUE(d().pageGeneral->isVisible());
        EXPECT_FALSE(d().pageClassifications->isVisible());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " leave " + std::to_string(int(c.leave)));
        open();
        d().txtReadLimit->setFocus();
        d().txtReadLimit->setText(c.typed);
        switch (c.leave) {
        case Leave::PickClassifications:
            QTest::mouseClick(d().tabOptions->tabBar(), Qt::LeftButton, {},
                              d().tabOptions->tabBar()->tabRect(1).center());
            break;
        case Leave::TabKey: QTest::keyClick(d().txtReadLimit, Qt::Key_Tab); break;
        case Leave::Ok: QTest::mouseClick(d().cmdOK, Qt::LeftButton); break;
        }
        SettleBoxes();
        EXPECT_EQ(shown(), QStringList{Warning(c.box)});
        expectGeneralShown();
        EXPECT_TRUE(d().txtReadLimit->hasFocus());
        EXPECT_EQ(d().txtReadLimit->selectedText(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(d().isLoaded());
        QTest::mouseClick(d().cmdCancel, Qt::LeftButton);
        ASSERT_FALSE(d().isLoaded());
        open();
        expectGeneralShown();
        QTest::mouseClick(d().cmdCancel, Qt::LeftButton);
        SettleBoxes();
    }
}

TEST_F(OptionsDialog, OkWithTheFocusInTheBoxShowsOneMessage) {
    startWithOptions(QString());
    open();
    d().txtReadLimit->setFocus();
    d().txtReadLimit->setText("abc");
    QTest::mouseClick(d().cmdOK, Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList({Warning(LoadText(5022))}));
    EXPECT_TRUE(d().isLoaded());
    // The click that follows the check's message is answered by it.
    d().cmdOK_Click();
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(d().isLoaded());
}

TEST_F(OptionsDialog, CancelWithAnInvalidViewSize) {
    startWithOptions("Zone 2,ISIC,NAICS 2002");
    open();
    d().txtReadLimit->setFocus();
    d().txtReadLimit->setText("abc");
    d().chkSearchOnPaste->setChecked(false);
    QTest::mouseClick(d().cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(d().isLoaded());
    EXPECT_TRUE(d().cancelled());
    EXPECT_TRUE(opt_GetSearchOnPaste());
    expectNothingWritten("Zone 2,ISIC,NAICS 2002");
}

TEST_F(OptionsDialog, CloseBoxAndEscCountAsCancel) {
    startWithOptions("Zone 2,ISIC,NAICS 2002");
    const std::pair<const char*, std::function<void(frmOptions&)>> ways[] = {
        {"close box", [](frmOptions& o) { o.close(); }},
        {"Esc", [](frmOptions& o) { QTest::keyClick(&o, Qt::Key_Escape); }},
    };
    for (const auto& [what, closeIt] : ways) {
        SCOPED_TRACE(what);
        // An OK first: the next opening starts as cancelled all the same.
        open();
        QTest::mouseClick(d().cmdOK, Qt::LeftButton);
        ASSERT_FALSE(d().cancelled());
        platform().settings.clear();
        open();
        EXPECT_TRUE(d().cancelled());
        select(d().lstChoice, {"ISIC"});
        d().cmdRemove_Click();
        closeIt(d());
        EXPECT_FALSE(d().isLoaded());
        EXPECT_TRUE(d().isHidden());
        EXPECT_TRUE(d().cancelled());
        EXPECT_EQ(opt_GetSelectedClassifications(), QStringList({"Zone 2", "ISIC", "NAICS 2002"}));
        expectNothingWritten("(none)");
    }
}

TEST_F(OptionsDialog, OkWritesEveryOption) {
    setSetting("search", "showWeight", "False");
    startWithOptions("Zone 2,ISIC,NAICS 2002", "2");
    open();
    tick(d().chkSearchOnPaste);  // off
    EXPECT_TRUE(d().cmdOK->hasFocus());
    tick(d().chkShowToolTips);  // off
    d().txtReadLimit->setText("55");
    select(d().lstClassification, {"Zone 4"});
    d().cmdAdd_Click();
    QTest::mouseClick(d().cmdOK, Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(d().cancelled());
    const std::pair<const char*, const char*> written[] = {
        {"selectedClassifications", "Zone 2,ISIC,NAICS 2002,Zone 4"},
        {"defaultClassificationIndex", "2"},
        {"readLimit", "55"},
        {"searchOnPaste", "False"},
        {"showClassification", "True"},
        {"showWeight", "False"},  // hidden, written back as loaded
        {"showToolTips", "False"},
    };
    for (const auto& [key, value] : written) EXPECT_EQ(setting("search", key), value) << key;
    EXPECT_EQ(opt_GetSelectedClassifications(), QStringList({"Zone 2", "ISIC", "NAICS 2002", "Zone 4"}));
    EXPECT_FALSE(opt_GetSearchOnPaste());
    EXPECT_FALSE(opt_GetShowWeight());
    // The position is kept under the dialog's name.
    EXPECT_NE(setting("frmOptions", "top"), "(none)");
    EXPECT_NE(setting("frmOptions", "left"), "(none)");
}

TEST_F(OptionsDialog, ModalShowFromTheClientsWindows) {
    startWithOptions(QString());
    frmOptions& options = session.windows->options();
    // The session's runner leaves the modal window open, as a coder sees it.
    options.showModal();
    ASSERT_EQ(session.lastModal(), &options);
    EXPECT_TRUE(options.isLoaded());
    EXPECT_EQ(options.lstChoice->count(), 7);
    EXPECT_TRUE(options.cancelled());
    options.cmdOK_Click();
    EXPECT_FALSE(options.isLoaded());
    EXPECT_FALSE(options.cancelled());
    EXPECT_EQ(setting("search", "readLimit"), "20");
}

TEST_F(OptionsDialog, EnterOnAFocusedButtonPressesIt) {
    const struct {
        const char* what;
        const char* typed;  // the view size
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool ok;            // OK (else Cancel) has the focus
        bool closed;
        const char* stored;
        int message;
    } cases[] = {
        {"Enter on OK", "55", Qt::Key_Return, Qt::NoModifier, true, true, "55", 0},
        {"keypad Enter on OK", "42", Qt::Key_Enter, Qt::KeypadModifier, true, true, "42", 0},
        {"Enter on OK, bad size", "abc", Qt::Key_Return, Qt::NoModifier, true, false, "(none)", 5022},
        {"Enter on Cancel", "abc", Qt::Key_Return, Qt::NoModifier, false, true, "(none)", 0},
    };
    startWithOptions(QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform().settings.clear();
        open();
        d().txtReadLimit->setText(QString::fromLatin1(c.typed));
        QPushButton* button = c.ok ? d().cmdOK : d().cmdCancel;
        button->setFocus();
        QApplication::processEvents();
        QTest::keyClick(button, c.key, c.modifiers);
        EXPECT_EQ(d().isLoaded(), !c.closed);
        EXPECT_EQ(d().cancelled(), !(c.ok && c.closed));
        EXPECT_EQ(setting("search", "readLimit"), c.stored);
        EXPECT_EQ(shown(), c.message ? QStringList{Warning(LoadText(c.message))} : QStringList());
        if (d().isLoaded()) d().cmdCancel_Click();
    }
    // The buttons of page Classifications as well.
    open(Classifications);
    select(d().lstChoice, {"ISIC"});
    d().cmdRemove->setFocus();
    QTest::keyClick(d().cmdRemove, Qt::Key_Return);
    EXPECT_TRUE(available().contains("ISIC"));
    EXPECT_TRUE(d().cmdOK->hasFocus());
    // No button is the dialog's default: Enter in the default combo picks
    // nothing and closes nothing.
    const QString before = d().cboDefaultClassification->currentText();
    d().cboDefaultClassification->setFocus();
    QTest::keyClick(d().cboDefaultClassification, Qt::Key_Return);
    EXPECT_TRUE(d().isLoaded());
    EXPECT_EQ(d().cboDefaultClassification->currentText(), before);
    EXPECT_EQ(setting("search", "selectedClassifications"), "(none)");
}

TEST_F(ViewSizeAccessKeys, FromTheViewSizeBoxRunWhatAClickRuns) { expectEveryCase("Ca&ncel"); }

TEST_F(OptionsDialog, AnAccessKeyBeforeTheDialogIsActiveAgainLeavesNoLetter) {
    // As just after a message box: the dialog is not yet the active window
    // again, so no shortcut sees the keys, which go to the focused box.
    startWithOptions(QString());
    open();
    d().txtReadLimit->setFocus();
    d().txtReadLimit->clear();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::keyClicks(d().txtReadLimit, "12");
    QTest::keyClick(d().txtReadLimit, QKeySequence::mnemonic(d().cmdOK->text())[0].key(), Qt::AltModifier);
    EXPECT_EQ(d().txtReadLimit->text(), "12");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d().isLoaded(); }));
    EXPECT_FALSE(d().cancelled());
    EXPECT_EQ(setting("search", "readLimit"), "12");
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(DefaultCombo, NAICS2017AsTheDefaultShowsWhole) { expectShownWhole("NAICS 2017", "ISIC"); }

}  // namespace
