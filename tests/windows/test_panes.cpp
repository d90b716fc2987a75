// The concordance pane and the classification details pane of the main
// window, over the real adapter and engine and the shared test database.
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

namespace {

// These tests drive the real window with searches, clicks and key presses, then compare widget
// texts, message boxes, beeps and the number of engine calls. A search fills the activity list,
// the selected row puts its codes into the slots, and a slot's name and code go on to the details
// pane. Settings that must hold at start-up are written before start(). Call counts are compared
// with a value read earlier in the same test, so earlier requests do not matter.
class Panes : public WindowTest {
protected:
    // The slots' code texts, slot 0 to 6.
    QStringList slotTexts() {
        // Hidden slots are read too, so callers that care only about the first few cut the list
        // with mid().
        QStringList out;
        for (QComboBox* c : w().cboClassification) out << c->currentText();
        return out;
    }
    // The row must exist, since item() gives null for a row outside the list. visualItemRect()
    // answers in viewport coordinates, so the click is sent to the viewport and not to the list
    // itself.
    void clickRow(int row) {
        const QRect r = w().lstActivity->visualItemRect(w().lstActivity->item(row));
        QTest::mouseClick(w().lstActivity->viewport(), Qt::LeftButton, {}, r.center());
    }
};

// Each case needs its own session, because the stored index has to be in the settings before
// start(). The labels are checked first, then a search shows which slot the auto select takes.
TEST(PanesDefault, DefaultLabelIsBoldAndAnIndexOutsideTheSlotsDoesNothing) {
    const struct {
        const char* stored;
        int bold;  // -1: no label bold
        const char* detailsName;
        const char* detailsCode;
    } cases[] = {
        {"2", 2, "NAICS 2002", "111331"},
        {"0", 0, "ISIC", "O'12"},
        {"3", 3, "SIC-E 1980", "0113"},
        {"4", -1, "", ""},  // four classifications are shown: slots 0 to 3
        {"9", -1, "", ""},
        {"-1", 0, "ISIC", "O'12"},  // a negative stored index is read as 0
        {"dialog:-1", -1, "", ""},  // the options dialog emptied the selection's default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ClientSession s;
        const QString stored = QString::fromLatin1(c.stored);
        // A stored "-1" is read as 0, so the "dialog:" case skips the settings and sets its index
        // on the running session instead.
        if (!stored.startsWith("dialog:")) s.platform.settings["Mervo/search/defaultClassificationIndex"] = stored;
        s.start();
        if (stored.startsWith("dialog:")) {
            // The prefix "dialog:" has seven characters, so mid(7) of "dialog:-1" leaves "-1". The
            // refresh then brings the labels in line with the new index.
            opt_SetDefaultClassificationIndex(int16_t(stored.mid(7).toInt()));
            s.main().refreshSelectedClassifications();
        }
        // With bold at -1 no slot number matches, so the same comparison demands that every label
        // is plain.
        for (int i = 0; i < frmSearch::kSlots; ++i)
            EXPECT_EQ(s.main().lblClassification[i]->font().bold(), i == c.bold) << i;
        // Whatever start-up recorded is dropped, so the box check below sees the search alone.
        s.platform.clearRecord();
        const int details = adapter_binding::CallCountForTests("QORAV_GetClassification");
        s.main().txtSearch->setText("apple");
        s.main().SearchBadFromDescription();
        // The details checks need a row for the auto select to take, so the test stops here
        // without exactly one.
        ASSERT_EQ(s.main().lstActivity->count(), 1);
        // Auto select: the default slot's classification and code in the
        // details pane; none (and no box) for an index outside the slots.
        EXPECT_TRUE(s.platform.boxTexts().isEmpty()) << s.platform.boxTexts().join('|').toStdString();
        EXPECT_EQ(adapter_binding::CallCountForTests("QORAV_GetClassification") - details,
                  c.bold < 0 ? 0 : 1);
        // For an index outside the slots the expected code is the empty string, so this also
        // checks that the code box stays empty.
        EXPECT_EQ(s.main().cboClassificationCode->currentText(), c.detailsCode);
        if (c.bold >= 0) {
            EXPECT_EQ(s.main().cboClassificationName->currentText(), c.detailsName);
        }
    }
}

// With no selection stored, four of the seven slots are in use: slots 0 to 3 show a name and slots
// 4 to 6 are hidden. Both name lists must agree with the slots.
TEST_F(Panes, SlotsFollowTheSelectedClassifications) {
    start();
    // Every classification with metadata in both languages, in cache order.
    const QStringList shown = {"ISIC", "NACE", "NAICS 2002", "SIC-E 1980"};
    // isHidden() reports the widget's own state, whereas isVisible() would also depend on whether
    // its parents are on the screen.
    for (int i = 0; i < frmSearch::kSlots; ++i) {
        const bool on = i < shown.size();
        EXPECT_EQ(!w().lblClassification[i]->isHidden(), on) << i;
        EXPECT_EQ(!w().chkClassification[i]->isHidden(), on) << i;
        EXPECT_EQ(!w().cboClassification[i]->isHidden(), on) << i;
        if (on) {
            EXPECT_EQ(w().lblClassification[i]->text(), shown[i]);
        }
    }
    QStringList names, filters;
    for (int i = 0; i < w().cboClassificationName->count(); ++i) names << w().cboClassificationName->itemText(i);
    for (int i = 0; i < w().cboFilterClassification->count(); ++i) filters << w().cboFilterClassification->itemText(i);
    EXPECT_EQ(names, shown);
    // The filter list has one blank entry ahead of the names, five entries against four, and index
    // 0 below is that blank entry.
    EXPECT_EQ(filters, QStringList{""} + shown);
    EXPECT_EQ(w().cboFilterClassification->currentIndex(), 0);
    EXPECT_EQ(w().cboFilterMajorActivity->currentIndex(), 0);
}

// Selecting a row writes to the shown slots only: a slot without a code is emptied, while a hidden
// slot keeps its text. Clearing, in contrast, reaches all seven.
TEST_F(Panes, ConcordanceEmptiesAShownSlotWithoutCodeAndLeavesHiddenSlots) {
    // Slots follow the selection and not the full list: NAICS 2002 takes slot 0 here although it
    // sits in slot 2 when everything is shown. Slots 2 to 6 are hidden.
    session.platform.settings["Mervo/search/selectedClassifications"] = "NAICS 2002,SIC-E 1980";
    start();
    // The text put into slot 2 below says something about hidden slots only if that slot is
    // hidden.
    ASSERT_TRUE(w().lblClassification[2]->isHidden());
    // Apple orchards (NAICS 111331, SIC-E 0113) and Service widget 2001
    // (NAICS 811412, no SIC-E code).
    searchFor("apple 2001");
    ASSERT_EQ(w().lstActivity->count(), 2);
    // The order of the two rows is not assumed. The row with BADId 20 is the apple one, and with
    // two rows the other is at 1 - apple.
    const int apple = w().activities()[0]->BADId == 20 ? 0 : 1;
    w().cboClassification[2]->setEditText("kept");
    clickRow(apple);
    EXPECT_EQ(slotTexts().mid(0, 3), (QStringList{"111331", "0113", "kept"}));
    clickRow(1 - apple);
    // The empty second text shows that "0113" from the row before does not linger, and the box
    // check below that a missing code is no error.
    EXPECT_EQ(slotTexts().mid(0, 3), (QStringList{"811412", "", "kept"}));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
    // Clearing empties every slot's list and text; labels and checks stay.
    w().chkClassification[5]->setChecked(true);
    w().clearConcordance();
    // Slot 2 held "kept" until now, so seven empty texts show that clearing includes the hidden
    // slots.
    EXPECT_EQ(slotTexts(), QStringList(7, QString()));
    EXPECT_TRUE(w().chkClassification[5]->isChecked());
    EXPECT_EQ(w().lblClassification[0]->text(), "NAICS 2002");
}

// With every slot hidden, selecting a row must not send a concordance request.
TEST_F(Panes, NoSlotShownNoRequest) {
    session.platform.settings["Mervo/search/selectedClassifications"] = "";
    start();
    // An empty selection means all: choose a name that exists nowhere.
    opt_SetSelectedClassifications({});
    // The new selection reaches the window through this refresh, which sets the slots and both
    // name lists again.
    w().refreshSelectedClassifications();
    for (QLabel* l : w().lblClassification) EXPECT_TRUE(l->isHidden());
    EXPECT_EQ(w().cboClassificationName->count(), 0);
    // The one entry left is the blank one that stands before the names.
    EXPECT_EQ(w().cboFilterClassification->count(), 1);
    const int concordances = calls("QORAV_GetConcordance");
    searchFor("apple");
    // A row has to be found and selected, or the unchanged request count below would prove
    // nothing.
    ASSERT_EQ(w().lstActivity->count(), 1);
    EXPECT_EQ(calls("QORAV_GetConcordance"), concordances);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(Panes, ToolTipsOffAndOn) {
    start();
    // The order is fixed: four buttons, then the seven slot labels, which gives the 11 texts
    // compared below.
    auto tips = [this] {
        QStringList out;
        for (QWidget* b : std::initializer_list<QWidget*>{w().cmdSearch, w().cmdBAD,
                                                          w().cmdSearchClassification, w().cmdCopyAll})
            out << b->toolTip();
        for (QLabel* l : w().lblClassification) out << l->toolTip();
        return out;
    };
    // The hidden slots have no caption: the engine refuses the empty name.
    const QString noName = "The search for the classification details returns an invalid code: '101'. ";
    // The list runs in the same order as the lambda: four button texts, four shown classifications
    // and three hidden slots, 4 + 4 + 3 = 11.
    const QStringList on = {
        " Search for Business Activity Descriptors by Description ",
        " Search for Business Activity Descriptors by Concordance ",
        " Search for Classification Details from Code ",
        "Copy the NAICS02 and SIC-E80 codes and the Description ",
        "International Standard Industrial Classification of All Economic Activities, Rev. 3",
        "Statistical classification of economic activities in the European Community, Rev. 1",
        "North American Industry Classification System 2002",
        "Standard Industrial Classification for Establishments, 1980",
        noName, noName, noName};
    EXPECT_EQ(tips(), on);
    EXPECT_TRUE(w().mnuOShowToolTips->isChecked());
    opt_ToggleShowToolTips();
    // After each toggle the window is brought in line by this call, which covers both the tips and
    // the menu's check mark.
    w().setControlsToOptions();
    EXPECT_EQ(tips(), QStringList(11, QString()));
    EXPECT_FALSE(w().mnuOShowToolTips->isChecked());
    opt_ToggleShowToolTips();
    w().setControlsToOptions();
    // Switching back on must rebuild the same texts, including those that come from the engine.
    EXPECT_EQ(tips(), on);
    // The engine's refusal of the empty names ends up in the tips of the hidden labels and must
    // not open a box.
    EXPECT_TRUE(boxes().isEmpty());
}

// A record that was found is kept and serves repeated requests and both languages. A look-up that
// finds nothing is not kept, so the engine is asked again.
TEST_F(Panes, DetailsAskTheEngineOncePerClassificationAndCode) {
    start();
    searchFor("apple");
    // Read after the search, because its auto select can already ask the engine for details.
    const int before = calls("QORAV_GetClassification");
    // The argument is a slot index. Both the classification name and the code come from that slot,
    // here NAICS 2002 with 111331.
    w().getClassificationNameCode(2);
    EXPECT_EQ(w().cboClassificationName->currentText(), "NAICS 2002");
    EXPECT_EQ(w().cboClassificationCode->currentText(), "111331");
    EXPECT_EQ(w().txtClassificationTitle->text(), "Apple orchards");
    EXPECT_EQ(w().txtClassificationDetail->toPlainText(), "Growing apples.");
    // The same index again: the name's Click work runs once more, the engine is not asked.
    w().getClassificationNameCode(2);
    QTest::mouseClick(w().cmdSearchClassification, Qt::LeftButton);
    EXPECT_EQ(w().txtClassificationTitle->text(), "Apple orchards");
    // Two calls by index and one button click for the same name and code add up to one engine
    // call.
    EXPECT_EQ(calls("QORAV_GetClassification") - before, 1);
    // The other language from the kept record.
    QTest::mouseClick(w().optFrenchClassification, Qt::LeftButton);
    EXPECT_EQ(w().txtClassificationTitle->text(), "Vergers de pommiers");
    EXPECT_EQ(w().txtClassificationDetail->toPlainText(), "Culture de pommes.");
    EXPECT_EQ(calls("QORAV_GetClassification") - before, 1);
    EXPECT_TRUE(w().mnuClFrenchClassification->isChecked());
    EXPECT_TRUE(boxes().isEmpty());

    // A code the engine does not find: 4011 without a beep, asked again next time.
    w().cboClassificationCode->setEditText("999999");
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // Cleared in each round, so that each attempt must produce its own single box.
        platform().clearRecord();
        QTest::keyClick(w().cboClassificationCode->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(boxes(), QStringList{"The classification details were not found. "});
        EXPECT_EQ(platform().beeps, 0);
        // The one call for the found code plus one for each failed attempt: 2 after the first
        // round, 3 after the second.
        EXPECT_EQ(calls("QORAV_GetClassification") - before, 1 + attempt);
        // Focus and selection go back to the refused code, so typing replaces it at once.
        EXPECT_TRUE(w().cboClassificationCode->hasFocus());
        EXPECT_EQ(w().cboClassificationCode->lineEdit()->selectedText(), "999999");
    }
    // The busy pointer must be gone again after the look-ups that failed too.
    EXPECT_FALSE(platform().busyPointer());
}

// An empty code is treated differently by route: the button and a click on a slot label report it,
// while a direct call to displayClassification() returns silently.
TEST_F(Panes, DetailsMessages) {
    start();
    searchFor("apple");
    platform().clearRecord();
    w().cboClassificationCode->setEditText("");
    QTest::mouseClick(w().cmdSearchClassification, Qt::LeftButton);
    EXPECT_EQ(boxes(), QStringList{"Cannot display classification details. \nClassification code is empty. "});
    // An empty code asks nothing and changes nothing, not even the pointer.
    platform().clearRecord();
    w().displayClassification();
    EXPECT_TRUE(platform().events.isEmpty());
    // A left click on a slot whose code is empty.
    w().cboClassification[1]->setEditText("");
    // The record was cleared before the silent call and that call left it empty, so the one box
    // expected next comes from this click.
    QTest::mouseClick(w().lblClassification[1], Qt::LeftButton);
    EXPECT_EQ(boxes(), QStringList{"Cannot display classification details. \nClassification code is empty. "});
    EXPECT_EQ(platform().beeps, 0);
}

// A stand-in for the adapter's details look-up that answers one status.
int32_t gDetailsStatus = 0;
// The signature has to match the export, because the function is handed over as a plain void
// pointer. The four output buffers are left untouched, and the status comes from a global since a
// plain function pointer can carry no state.
int32_t DetailsAnswering(const char*, const char*, char*, char*, char*, char*) {
    return gDetailsStatus;
}

// Each status is mapped to its own text, and all but status 2 also beep. A status without a text
// of its own, such as 9, is reported with its number.
TEST_F(Panes, DetailsFailures) {
    start();
    searchFor("apple");
    w().getClassificationNameCode(2);
    ASSERT_EQ(w().txtClassificationTitle->text(), "Apple orchards");
    const QString head = "The search for the classification details failed. ";
    const struct {
        int32_t status;
        QString box;
        bool beep;
    } cases[] = {
        {2, "The classification details were not found. ", false},
        {3, head + "\nInvalid classification name. " + Advice(), true},
        {101, head + "\nParameter 1 missing:  Classification Name . " + Advice(), true},
        {102, head + "\nParameter 2 missing:  Code . " + Advice(), true},
        {-2, head + Advice(), true},
        {-1, head + "\nTandrel failed. Your connection to the server may have been lost. Try "
                    "re-connecting or using another server. ", true},
        {9, "The search for the classification details returns an invalid code: '9'. " + Advice(), true},
    };
    // The override stays until it is lifted at the end of the test. The loop uses EXPECT checks
    // only, since a failing ASSERT would leave the function before that point.
    adapter_binding::OverrideExportForTests("QORAV_GetClassification",
                                            reinterpret_cast<void*>(&DetailsAnswering));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        gDetailsStatus = c.status;
        // A marker that no look-up returns, so any write to the title would show.
        w().txtClassificationTitle->setText("kept");
        platform().clearRecord();
        // The same code twice: after a failure it is never taken from the cache.
        for (int attempt = 0; attempt < 2; ++attempt) {
            w().cboClassificationCode->setEditText("111140");
            w().displayClassification();
        }
        // One box for each of the two attempts; an answer taken from the cache would leave only
        // one.
        EXPECT_EQ(boxes(), (QStringList{c.box, c.box}));
        EXPECT_EQ(platform().beeps, c.beep ? 2 : 0);
        EXPECT_EQ(w().txtClassificationTitle->text(), "kept");  // the pane keeps what it held
        EXPECT_FALSE(platform().busyPointer());
    }
    adapter_binding::OverrideExportForTests("QORAV_GetClassification", nullptr);
}

TEST_F(Panes, RightClickOnALabelSelectsNothingTheNextLeftClickDoes) {
    start();
    searchFor("apple");
    w().getClassificationNameCode(2);
    const int before = calls("QORAV_GetClassification");
    // A right click must neither pick the slot nor leave anything behind that swallows the left
    // click after it.
    QTest::mouseClick(w().lblClassification[1], Qt::RightButton);
    // Index 2 is NAICS 2002, chosen above, so the right click on slot 1 has not moved the
    // selection.
    EXPECT_EQ(w().cboClassificationName->currentIndex(), 2);
    EXPECT_EQ(calls("QORAV_GetClassification"), before);
    QTest::mouseClick(w().lblClassification[1], Qt::LeftButton);
    EXPECT_EQ(w().cboClassificationName->currentText(), "NACE");
    EXPECT_EQ(w().cboClassificationCode->currentText(), "01.13");
    EXPECT_EQ(calls("QORAV_GetClassification"), before + 1);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

// Picking a name fills the code box from the slot of the same index, with the slot's whole list as
// well as its current text.
TEST_F(Panes, PickingAClassificationCopiesItsSlotsCodes) {
    start();
    searchFor("compact");
    // A concordance search leaves the codes found in the slots' lists.
    w().chkClassification[2]->setChecked(true);
    w().SearchBadFromConcordance();
    const QComboBox* slot = w().cboClassification[3];
    // With an empty slot list the comparison of the two lists would hold without any copying.
    ASSERT_GT(slot->count(), 0);
    // Setting the index runs the same work as a user's pick, and that work does the copying.
    compat::SetListIndex(w().cboClassificationName, 3);
    QStringList slotItems, copied;
    for (int i = 0; i < slot->count(); ++i) slotItems << slot->itemText(i);
    for (int i = 0; i < w().cboClassificationCode->count(); ++i)
        copied << w().cboClassificationCode->itemText(i);
    EXPECT_EQ(copied, slotItems);
    // Compared separately, because the text of an editable combo need not be one of its list
    // entries.
    EXPECT_EQ(w().cboClassificationCode->currentText(), slot->currentText());
}

// Return in a slot's edit field must start one concordance search with the ticked slot. The
// description search comes first because it puts a code into slot 2.
TEST(PanesSlotEnter, EnterInASlotsComboSearchesByConcordance) {
    ClientSession s;
    s.start();
    s.main().txtSearch->setText("apple");
    s.main().SearchBadFromDescription();
    s.main().chkClassification[2]->setChecked(true);
    const int before = adapter_binding::CallCountForTests("QORAV_SearchBADFromConcordance");
    // The key goes to the line edit inside the combo, which is where a user's typing arrives.
    QTest::keyClick(s.main().cboClassification[2]->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(adapter_binding::CallCountForTests("QORAV_SearchBADFromConcordance"), before + 1);
    EXPECT_EQ(s.main().SearchArgument(), 2);
    EXPECT_EQ(s.main().lstActivity->count(), 1);
}

}  // namespace
