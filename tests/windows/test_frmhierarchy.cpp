// The hierarchy window of the English build over the running client: the
// presets taken from the main window, the walk up a code's parents (with
// the five-ancestor box and the stop at a parent that is not shorter), the
// major activity, the failure message of each step and status, the
// language switch, Enter, and closing. The real adapter and engine answer,
// except where a status cannot be had from them: there one export is stood
// in for.
#include "dialog_test.h"

#include "AdapterBinding.h"
#include "Click.h"
#include "Options.h"
#include "TestHooks.h"
#include "frmHierarchy.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// SIC-E codes below 1234: 123456 has four ancestors (12345, 1234, 123,
// 12), 1234567 five.
const char* kDeepCodes = R"SQL(
insert into SICE1980 (CODE, ENGLISH_TITLE, FRENCH_TITLE, ENGLISH_DETAILS, FRENCH_DETAILS) values
    ('12345', 'Test level five', 'Essai niveau cinq', '.', '.'),
    ('123456', 'Test level six', 'Essai niveau six', '.', '.'),
    ('1234567', 'Test level seven', 'Essai niveau sept', '.', '.');
)SQL";

// The main window's details classifications (and slots), in order.
constexpr int kNaics = 2;
// The number serves as a slot of the main window's concordance boxes and as a row of the hierarchy
// window's name list, so both must keep the same order.
constexpr int kSicE = 3;

// ---- Stand-ins for one adapter export each, scripted by the test ----

struct Script {
    // 1 is the good answer. Left as they are, these values give a title and a major activity, and
    // a first parent step that answers 2.
    int32_t titleStatus = 1;
    int32_t parentOkSteps = 0;   // steps answered 1 before parentStatus
    int32_t parentStatus = 2;
    bool parentNotShorter = false;  // the step after the good ones answers 1 with a parent as long
    int32_t activityStatus = 1;
    // Steps are counted from here, so a test with several look-ups must set it back to 0 before
    // each. Otherwise the next walk starts with its good steps already used up.
    int parentCalls = 0;
};
Script& Scripted() {
    static Script s;
    return s;
}

// The size counts the closing zero: a field of 11 takes ten characters, and a longer text is cut.
// The caller must pass the real size of the field, as nothing here can check it.
void Copy(char* field, size_t size, const std::string& text) {
    std::snprintf(field, size, "%s", text.c_str());
}

// A status other than 1 leaves the output fields untouched. On 1 both titles are built from the
// code, so a row shows which code was asked: 112210 gives "Title of 112210". The two details
// fields are never written.
int32_t FakeGetClassification(const char*, const char* code, char* englishTitle, char*,
                              char* frenchTitle, char*) {
    if (Scripted().titleStatus != 1) return Scripted().titleStatus;
    Copy(englishTitle, 256, std::string("Title of ") + code);
    Copy(frenchTitle, 256, std::string("Titre de ") + code);
    return 1;
}

// Each good step cuts the last digit off the code it is asked for. With two good steps 112210
// answers 11221, then 11221 answers 1122, and the third call falls through to the scripted end.
// The counter rises on failing calls as well, so it holds the number of steps the window tried.
int32_t FakeGetParentCode(const char*, const char* code, int32_t, char* parent, char* title) {
    Script& s = Scripted();
    const std::string child(code);
    if (s.parentCalls++ < s.parentOkSteps) {
        Copy(parent, 11, child.substr(0, child.size() - 1));
        Copy(title, 256, "Parent " + child.substr(0, child.size() - 1));
        return 1;
    }
    // Takes precedence over parentStatus. The answer is a success with one digit more, 1122 giving
    // 11220, so the status alone gives the window no reason to stop.
    if (s.parentNotShorter) {
        Copy(parent, 11, child + "0");
        Copy(title, 256, "Longer");
        return 1;
    }
    return s.parentStatus;
}

// Gives the same activity whatever the code, which is enough to show that the window asked and
// filled its boxes.
int32_t FakeGetMajorActivity(const char*, const char*, int32_t, char* name, char* text) {
    if (Scripted().activityStatus != 1) return Scripted().activityStatus;
    Copy(name, 31, "FAKE ACTIVITY");
    Copy(text, 256, "Fake activity");
    return 1;
}

void StandIn(const char* name, void* function) {
    adapter_binding::OverrideExportForTests(name, function);
}

// Tests call begin() first, then prepare the main window, and only then open(), because the
// hierarchy window takes its presets while it loads.
class HierarchyWindow : public DialogTest {
protected:
    // The script is shared by the whole process, so what one test sets would otherwise reach the
    // next.
    void SetUp() override { Scripted() = Script{}; }

    // The client started over the test database with the deep SIC-E codes.
    void begin() { startWith(kDeepCodes); }
    // The hog farm found, its concordance shown, NAICS chosen in the details pane.
    void hogFarmInNaics() {
        // Needs begin() before it. It returns void as the ASSERT macros require, and a failed one
        // leaves only this function. The codes 112210 and 0213 come from one concordance row,
        // which the preset tests rely on when they change the classification.
        searchFor("hog farm");
        ASSERT_GT(w().lstActivity->count(), 0);
        w().getClassificationNameCode(kNaics);
        ASSERT_EQ(w().cboClassificationCode->currentText(), "112210");
        ASSERT_EQ(w().cboClassification[kSicE]->currentText(), "0213");
    }
    // Unlike a look-up by the button, load() may already search for the preset code. The
    // platform's record is not cleared here, so messages shown during loading stay visible to the
    // test; one that wants only later messages clears it afterwards.
    frmHierarchy& open() {
        hierarchy = std::make_unique<frmHierarchy>(w());
        hierarchy->load();
        ShowActive(*hierarchy);
        return *hierarchy;
    }
    frmHierarchy& h() { return *hierarchy; }
    // Chooses a classification in the window as the coder does.
    void choose(int index) { compat::SetListIndex(h().cboClassificationName, index); }
    // A code typed and the Search button pressed.
    void lookUp(const QString& code) {
        // Only changes the text; the look-up comes from the button.
        h().cboClassificationCode->setEditText(code);
        QTest::mouseClick(h().cmdHierarchy, Qt::LeftButton);
    }
    // The five rows as "code title", top to bottom ("" for an empty row).
    QStringList rows() const {
        // Row 0 is the topmost ancestor and the code asked for is the last filled row. A row
        // counts as empty only when code and title both are, so half a row left behind would show
        // up.
        QStringList out;
        for (int i = 0; i < frmHierarchy::kRows; ++i) {
            const QString code = hierarchy->txtCode[i]->text(), title = hierarchy->txtTitle[i]->text();
            out << (code.isEmpty() && title.isEmpty() ? QString() : code + ' ' + title);
        }
        return out;
    }
    QString activity() const {
        const QString name = hierarchy->txtMAName->text(), text = hierarchy->txtMAText->text();
        return name.isEmpty() && text.isEmpty() ? QString() : name + " / " + text;
    }
    // Pads an expected list with blank rows below, since a short hierarchy is shown from the top:
    // three filled rows are followed by two empty ones.
    static QStringList Rows(QStringList filled) {
        while (filled.size() < frmHierarchy::kRows) filled << QString();
        return filled;
    }

    std::unique_ptr<frmHierarchy> hierarchy;
};

const QStringList kNoRows = {"", "", "", "", ""};
// Four ancestors and the code itself, the most that the five rows can hold.
const QStringList kHogFarmRows = {"11 Agriculture, forestry, fishing and hunting",
                                  "112 Animal production", "1122 Hog and pig farming",
                                  "11221 Hog and pig farming", "112210 Hog and pig farming"};
// A four-digit SIC-E code with two ancestors, so the last two rows stay blank.
const QStringList kHogFarmSicERows = {"02 Livestock farms", "021 Livestock combination farms",
                                      "0213 Hog farms", "", ""};

TEST_F(HierarchyWindow, CaptionsAndFirstFocus) {
    begin();
    open();
    EXPECT_EQ(h().windowTitle(), "Mervo - Hierarchy");
    const std::pair<QString, QString> captions[] = {
        {h().lblClassificationName->text(), "Classification Name"},
        {h().lblClassificationCode->text(), "Code"},
        {h().optEnglishSearch->text(), "English"},
        {h().optFrenchSearch->text(), "French"},
        {h().cmdHierarchy->text(), "&Search"},
        {h().cmdClose->text(), "&Close"},
        {h().fraMajorActivity->title(), "Major Activity"},
        {h().fraHierarchy->title(), "Classification Hierarchy"},
    };
    for (const auto& [shown, expected] : captions) EXPECT_EQ(shown, expected);
    EXPECT_TRUE(h().optEnglishSearch->isChecked());
    EXPECT_TRUE(h().cmdClose->hasFocus());
    // The order matters: choose(kNaics) and choose(kSicE) pick rows 2 and 3 of this list.
    EXPECT_EQ(Items(h().cboClassificationName), QStringList({"ISIC", "NACE", "NAICS 2002", "SIC-E 1980"}));
    EXPECT_FALSE(platform().busyPointer());
}

TEST_F(HierarchyWindow, PresetDetailsCodeEmpty) {
    begin();
    hogFarmInNaics();
    // Blanks in the details pane count as no code: the state is the empty one and nothing is
    // looked up while loading. Blanks typed in the hierarchy window itself are treated differently
    // and do reach the engine.
    w().cboClassificationCode->setEditText("  ");
    // Taken before open(), because loading is where a preset code would be looked up.
    const int titles = calls("QORAV_GetClassification");
    open();
    EXPECT_EQ(h().myState(), frmHierarchy::kDetailsCodeEmpty);
    EXPECT_EQ(h().cboClassificationName->currentText(), "NAICS 2002");
    EXPECT_EQ(h().cboClassificationCode->currentText(), "");
    EXPECT_EQ(rows(), kNoRows);
    EXPECT_EQ(calls("QORAV_GetClassification"), titles);
    EXPECT_TRUE(boxes().isEmpty());
    // A typed code survives the change of classification and is looked up there.
    h().cboClassificationCode->setEditText("0213");
    // Choosing the classification is enough to start the search; the button is not pressed.
    choose(kSicE);
    EXPECT_EQ(h().cboClassificationCode->currentText(), "0213");
    EXPECT_EQ(rows(), kHogFarmSicERows);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(HierarchyWindow, PresetDetailsCodeInTheConcordance) {
    begin();
    hogFarmInNaics();
    open();
    // The details code 112210 is also the NAICS code of the concordance row, so the window can
    // offer that row's code for another classification.
    EXPECT_EQ(h().myState(), frmHierarchy::kDetailsCodeInConcordance);
    EXPECT_EQ(h().cboClassificationName->currentText(), "NAICS 2002");
    EXPECT_EQ(Items(h().cboClassificationCode), QStringList({"112210"}));
    EXPECT_EQ(h().cboClassificationCode->currentText(), "112210");
    // Looked up while loading.
    EXPECT_EQ(rows(), kHogFarmRows);
    EXPECT_FALSE(activity().isEmpty());
    // Another classification: its code from the same concordance row, looked up.
    choose(kSicE);
    // The list is replaced, not added to: the NAICS code is gone from it.
    EXPECT_EQ(Items(h().cboClassificationCode), QStringList({"0213"}));
    EXPECT_EQ(h().cboClassificationCode->currentText(), "0213");
    EXPECT_EQ(rows(), kHogFarmSicERows);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(HierarchyWindow, PresetDetailsCodeTypedInTheMainWindow) {
    begin();
    hogFarmInNaics();
    // 1111 is not the concordance's NAICS code 112210, so it belongs to no row from which another
    // classification's code could be taken.
    w().cboClassificationCode->setEditText("1111");
    open();
    EXPECT_EQ(h().myState(), frmHierarchy::kDetailsCodeElsewhere);
    EXPECT_EQ(Items(h().cboClassificationCode), QStringList({"1111"}));
    EXPECT_EQ(rows(), Rows({"11 Agriculture, forestry, fishing and hunting", "111 Crop production",
                            "1111 Oilseed and grain farming"}));
    // Another classification does not get the code: both panes empty.
    choose(kSicE);
    // The 0213 that the concordance supplies in the test above is not offered here, as the details
    // code did not come from its row.
    EXPECT_EQ(h().cboClassificationCode->count(), 0);
    EXPECT_EQ(h().cboClassificationCode->currentText(), "");
    EXPECT_EQ(rows(), kNoRows);
    EXPECT_EQ(activity(), "");
    // Back to the main window's own classification: the code again.
    choose(kNaics);
    // The typed code was kept aside while the other classification was shown, and returns with its
    // own.
    EXPECT_EQ(h().cboClassificationCode->currentText(), "1111");
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(HierarchyWindow, NoClassificationChosenInTheMainWindow) {
    begin();
    const std::pair<const char*, const char*> cases[] = {{"no details code", ""},
                                                         {"a code typed", "1111"}};
    for (const auto& [what, code] : cases) {
        SCOPED_TRACE(what);
        // Checked in each turn, so that the second case also starts without a choice after a
        // window was opened and closed.
        ASSERT_EQ(w().cboClassificationName->currentIndex(), -1);
        w().cboClassificationCode->setEditText(code);
        platform().clearRecord();
        open();
        EXPECT_EQ(h().cboClassificationName->currentIndex(), -1);
        EXPECT_EQ(h().cboClassificationName->count(), 4);
        EXPECT_EQ(h().cboClassificationCode->currentText(), "");
        // Even with 1111 typed in the main window nothing is carried over: without a
        // classification there is nowhere to look it up.
        EXPECT_EQ(rows(), kNoRows);
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_FALSE(platform().busyPointer());
        h().cmdClose_Click();
    }
}

TEST_F(HierarchyWindow, NoSelectedClassificationAtAll) {
    begin();
    // Emptied after the client has started, so only the hierarchy window meets the empty
    // selection. The record is cleared next and not after open(), because the warning comes during
    // loading.
    opt_SetSelectedClassifications({});
    platform().clearRecord();
    open();
    // The expected list keeps the order of events: the beep is an entry of its own, before the box
    // it goes with.
    EXPECT_EQ(shown(), QStringList({"beep", Warning(LoadText(4043) + Advice())}));
    EXPECT_EQ(h().cboClassificationName->count(), 0);
    EXPECT_EQ(h().cboClassificationCode->count(), 0);
    platform().clearRecord();
    lookUp("1111");
    // The name is checked before the code: 1111 is there, yet the message and the focus go to the
    // name.
    EXPECT_EQ(shown(), QStringList({Plain("Classification name is empty. ")}));
    EXPECT_TRUE(h().cboClassificationName->hasFocus());
    EXPECT_FALSE(platform().busyPointer());
}

// The step count includes the last look-up, which finds no parent. 722110 asks five times: four
// answers give 72211, 7221, 722 and 72, and the fifth ends the walk. 1234567 has five ancestors
// and asks six times, so the walk goes to its end before the box about too many codes appears and
// the rows stay empty. 722 is shown alone, without a parent look-up.
TEST_F(HierarchyWindow, WalksUpTheParents) {
    const struct {
        int classification;
        const char* code;
        QStringList rows;
        const char* activity;  // nullptr: not looked at (ranges that overlap)
        int parentSteps;       // look-ups of a parent
        QStringList shown;
    } cases[] = {
        {kNaics, "722", Rows({"722 Food services and drinking places"}),
         "FOOD SERVICES / Food services", 0, {}},
        {kNaics, "722110",
         {"72 Accommodation and food services", "722 Food services and drinking places",
          "7221 Full-service restaurants", "72211 Full-service restaurants",
          "722110 Full-service restaurants"},
         "FOOD SERVICES / Food services", 5, {}},
        {kSicE, "123456",
         {"12 Test major group", "123 Test group", "1234 Glass and glass products",
          "12345 Test level five", "123456 Test level six"},
         "MANUFACTURING / Manufacturing", 5, {}},
        // Five ancestors: no row, the box; the major activity all the same.
        {kSicE, "1234567", kNoRows, "MANUFACTURING / Manufacturing", 6,
         {"beep", Warning("Found more than 4 codes in hierarchy. " + Advice())}},
        // No parent row: the code alone; no major activity holds it.
        {kNaics, "485210", Rows({"485210 Interurban and rural bus transportation"}), "", 1, {}},
        // Not a code of the classification: the box alone.
        {kNaics, "999", kNoRows, "", 0, {Plain("The classification code doesn't exist. ")}},
        {kNaics, "", kNoRows, "", 0, {Plain("Classification code is empty. ")}},
    };
    begin();
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        choose(c.classification);
        // Counted after choose(), which can itself look up the code left in the box by the case
        // before. The record is cleared here for the same reason.
        const int before = calls("QORAV_GetParentCode");
        platform().clearRecord();
        lookUp(QString::fromLatin1(c.code));
        EXPECT_EQ(rows(), c.rows);
        if (c.activity) {
            EXPECT_EQ(activity(), c.activity);
        }
        EXPECT_EQ(calls("QORAV_GetParentCode") - before, c.parentSteps);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_FALSE(platform().busyPointer());
    }
}

TEST_F(HierarchyWindow, TitleLookUpFailures) {
    const QString head = QStringLiteral("The search for the classification details failed. ");
    const QString notFound = Plain("The classification code doesn't exist. ");
    // A failing title step shows its own message first and then the one about a missing code;
    // status 2 shows the latter alone. Status 11 has no text of its own in this step and is
    // reported by number like 7, whereas the parent and activity steps read it as an invalid
    // language.
    const struct {
        int32_t status;
        QStringList shown;
    } cases[] = {
        {2, {notFound}},
        {3, {"beep", Warning(head + "\nInvalid classification name. " + Advice()), notFound}},
        {101,
         {"beep", Warning(head + "\nParameter 1 missing:  Classification Name . " + Advice()), notFound}},
        {102, {"beep", Warning(head + "\nParameter 2 missing:  Code . " + Advice()), notFound}},
        {-2, {"beep", Warning(head + Advice()), notFound}},
        {-1, {"beep", Warning(head + '\n' + LoadText(4514)), notFound}},
        {11,
         {"beep",
          Warning("The search for the classification details returns an invalid code: '11'. " + Advice()),
          notFound}},
        {7,
         {"beep",
          Warning("The search for the classification details returns an invalid code: '7'. " + Advice()),
          notFound}},
    };
    begin();
    open();
    choose(kNaics);
    // Only the title look-up is replaced; the walk and the major activity would still get real
    // answers if the window asked for them.
    StandIn("QORAV_GetClassification", reinterpret_cast<void*>(&FakeGetClassification));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        Scripted().titleStatus = c.status;
        const int parents = calls("QORAV_GetParentCode"), activities = calls("QORAV_GetMajorActivity");
        platform().clearRecord();
        lookUp("112210");
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(rows(), kNoRows);
        EXPECT_EQ(activity(), "");
        // Without a title the search ends: neither a parent nor a major activity is asked for, so
        // both counts stay where they were.
        EXPECT_EQ(calls("QORAV_GetParentCode"), parents);
        EXPECT_EQ(calls("QORAV_GetMajorActivity"), activities);
        EXPECT_FALSE(platform().busyPointer());
    }
}

TEST_F(HierarchyWindow, BlankCodeIsAnEmptyCodeToTheEngine) {
    begin();
    open();
    choose(kNaics);
    platform().clearRecord();
    // Three blanks pass the window's own check for an empty code, which an empty string does not.
    // The engine then reports the code as missing, and the usual message for an unknown code
    // follows.
    lookUp("   ");
    EXPECT_EQ(shown(), QStringList({"beep",
                                    Warning("The search for the classification details failed. \n"
                                            "Parameter 2 missing:  Code . " + Advice()),
                                    Plain("The classification code doesn't exist. ")}));
}

TEST_F(HierarchyWindow, ParentStepFailures) {
    const QString head = QStringLiteral("The get Parent Code failed. ");
    const QStringList code = {"112210 Title of 112210"};
    // Parents found before the failure stay on show: with two good steps the rows hold 1122, 11221
    // and 112210. Four good steps fill all five rows; a fifth finds one ancestor too many and
    // clears them. Status -1 shows its box without a beep here, though the title step beeps for
    // it.
    const struct {
        int32_t okSteps;
        int32_t status;
        QStringList shown;
        QStringList rows;
    } cases[] = {
        {0, 3, {"beep", Warning(head + "\nInvalid classification name. " + Advice())}, Rows(code)},
        {1, 11, {"beep", Warning(head + "\nInvalid language. " + Advice())},
         Rows({"11221 Parent 11221", "112210 Title of 112210"})},
        {2, 101, {"beep", Warning(head + "\nParameter 1 missing:  Classification Name . " + Advice())},
         Rows({"1122 Parent 1122", "11221 Parent 11221", "112210 Title of 112210"})},
        {0, 102, {"beep", Warning(head + "\nParameter 2 missing:  Classification Code . " + Advice())},
         Rows(code)},
        // The parent as the failed step left it: empty on the first step,
        // the code asked on a later one.
        {0, -2, {"beep", Warning(head + " (NAICS02,112210,,0)" + Advice())}, Rows(code)},
        {2, -2, {"beep", Warning(head + " (NAICS02,1122,1122,0)" + Advice())},
         Rows({"1122 Parent 1122", "11221 Parent 11221", "112210 Title of 112210"})},
        {1, -1, {Warning(head + '\n' + LoadText(4514))},
         Rows({"11221 Parent 11221", "112210 Title of 112210"})},
        {4, 13, {"beep", Warning(head + "\nInvalid return code: '13' . " + Advice())},
         {"11 Parent 11", "112 Parent 112", "1122 Parent 1122", "11221 Parent 11221",
          "112210 Title of 112210"}},
        {5, 2, {"beep", Warning("Found more than 4 codes in hierarchy. " + Advice())}, kNoRows},
    };
    begin();
    open();
    choose(kNaics);
    // With the three exports replaced, rows and activity depend on the script alone and not on the
    // test database.
    StandIn("QORAV_GetClassification", reinterpret_cast<void*>(&FakeGetClassification));
    StandIn("QORAV_GetParentCode", reinterpret_cast<void*>(&FakeGetParentCode));
    StandIn("QORAV_GetMajorActivity", reinterpret_cast<void*>(&FakeGetMajorActivity));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.okSteps) + " then " + std::to_string(c.status));
        Scripted().parentOkSteps = c.okSteps;
        Scripted().parentStatus = c.status;
        Scripted().parentCalls = 0;
        platform().clearRecord();
        lookUp("112210");
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(rows(), c.rows);
        // The good steps plus the one that failed: the window neither tries again nor goes on
        // after a failure.
        EXPECT_EQ(Scripted().parentCalls, c.okSteps + 1);
        // The major activity is looked up after the walk, whatever it met.
        EXPECT_EQ(activity(), "FAKE ACTIVITY / Fake activity");
    }
}

TEST_F(HierarchyWindow, WalkStopsAtAParentThatIsNotShorter) {
    begin();
    open();
    choose(kNaics);
    StandIn("QORAV_GetClassification", reinterpret_cast<void*>(&FakeGetClassification));
    StandIn("QORAV_GetParentCode", reinterpret_cast<void*>(&FakeGetParentCode));
    Scripted().parentNotShorter = true;
    for (int ok : {0, 2}) {
        SCOPED_TRACE(ok);
        Scripted().parentOkSteps = ok;
        Scripted().parentCalls = 0;
        platform().clearRecord();
        lookUp("112210");
        // With two good steps the third call asks for the parent of 1122 and gets 11220. The
        // window drops that answer, asks no more and shows no message, so three calls leave three
        // rows: the code and its two shorter parents.
        EXPECT_EQ(Scripted().parentCalls, ok + 1);
        EXPECT_EQ(rows(), ok == 0 ? Rows({"112210 Title of 112210"})
                                  : Rows({"1122 Parent 1122", "11221 Parent 11221",
                                          "112210 Title of 112210"}));
        EXPECT_TRUE(boxes().isEmpty());
    }
}

TEST_F(HierarchyWindow, MajorActivityFailures) {
    const QString head = QStringLiteral("The get Major Activity failed. ");
    const struct {
        int32_t status;
        QStringList shown;
    } cases[] = {
        {2, {}},
        {3, {"beep", Warning(head + "\nInvalid classification name. " + Advice())}},
        {11, {"beep", Warning(head + "\nInvalid language. " + Advice())}},
        {101, {"beep", Warning(head + "\nParameter 1 missing:  Classification Name . " + Advice())}},
        {102, {"beep", Warning(head + "\nParameter 2 missing:  Classification Code . " + Advice())}},
        {-2, {"beep", Warning(head + Advice())}},
        {-1, {Warning(head + '\n' + LoadText(4514))}},
        {13, {"beep", Warning(head + "\nInvalid return code: '13' . " + Advice())}},
    };
    begin();
    open();
    choose(kNaics);
    // Title and parents come from the real engine, so the rows are the hog farm's and show that a
    // failing activity step leaves the finished walk alone.
    StandIn("QORAV_GetMajorActivity", reinterpret_cast<void*>(&FakeGetMajorActivity));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        Scripted().activityStatus = c.status;
        platform().clearRecord();
        lookUp("112210");
        // Status 2 only means that no major activity holds the code, so it passes without a
        // message.
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(rows(), kHogFarmRows);
        EXPECT_EQ(activity(), "");
    }
}

TEST_F(HierarchyWindow, LanguageSwitchLooksUpAgain) {
    begin();
    open();
    choose(kNaics);
    lookUp("722110");
    const int titles = calls("QORAV_GetClassification"), parents = calls("QORAV_GetParentCode"),
              activities = calls("QORAV_GetMajorActivity");
    // The click is aimed at the round mark near the left edge. In a button wider than its text,
    // the middle can lie outside the area that Qt accepts as a hit.
    QTest::mouseClick(h().optFrenchSearch, Qt::LeftButton, {}, QPoint(6, h().optFrenchSearch->height() / 2));
    ASSERT_TRUE(h().optFrenchSearch->isChecked());
    EXPECT_EQ(rows(), QStringList({"72 Hébergement et services de restauration",
                                   "722 Services de restauration et débits de boissons",
                                   "7221 Restaurants à service complet",
                                   "72211 Restaurants à service complet",
                                   "722110 Restaurants à service complet"}));
    // The name of the activity is the same in both languages; only its text changes.
    EXPECT_EQ(activity(), "FOOD SERVICES / Services de restauration");
    EXPECT_EQ(calls("QORAV_GetClassification"), titles + 1);
    // The whole walk is made again, with the five steps that 722110 takes in English, because the
    // parents' titles come in one language per look-up.
    EXPECT_EQ(calls("QORAV_GetParentCode"), parents + 5);
    EXPECT_EQ(calls("QORAV_GetMajorActivity"), activities + 1);
    // Switching by code has the same effect as the mouse click: the rows come back in English
    // without the Search button.
    compat::SetOptionOn(h().optEnglishSearch);
    EXPECT_EQ(rows().last(), "722110 Full-service restaurants");
    EXPECT_EQ(activity(), "FOOD SERVICES / Food services");
    // Without a code there is nothing to look up again.
    h().cboClassificationCode->setEditText("");
    // Taken after the text was emptied, so the count covers just the language switch that follows.
    const int now = calls("QORAV_GetClassification");
    compat::SetOptionOn(h().optFrenchSearch);
    EXPECT_EQ(calls("QORAV_GetClassification"), now);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(HierarchyWindow, EnterAndAPickInTheCodeList) {
    begin();
    hogFarmInNaics();
    open();
    platform().clearRecord();
    h().cboClassificationCode->setFocus();
    h().cboClassificationCode->setEditText("722");
    // If the focus were elsewhere, the key below would go to another widget and test something
    // else.
    ASSERT_EQ(QApplication::focusWidget(), h().cboClassificationCode);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // where a key goes
    EXPECT_EQ(rows(), Rows({"722 Food services and drinking places"}));
    EXPECT_TRUE(h().cmdHierarchy->hasFocus());
    // Enter was the window's: the list gained nothing; no busy pointer.
    EXPECT_EQ(Items(h().cboClassificationCode), QStringList({"112210"}));
    EXPECT_FALSE(platform().events.contains("busy"));
    // A pick in the list (the item becomes current, then the combo says it
    // was activated) looks the code up, under the busy pointer.
    QApplication::processEvents();  // a pick comes later than the key
    h().cboClassificationCode->setCurrentIndex(0);
    // Sent by hand because Qt emits activated() only for a choice made by the user, not for
    // setCurrentIndex().
    emit h().cboClassificationCode->activated(0);
    EXPECT_EQ(rows(), kHogFarmRows);
    EXPECT_TRUE(platform().events.contains("busy"));
    EXPECT_FALSE(platform().busyPointer());
    // Leaving the box with the text of an item is no pick: nothing looked up.
    const int titles = calls("QORAV_GetClassification");
    // The text is set to that of the listed item and the focus then moves on, the case most easily
    // taken for a pick.
    h().cboClassificationCode->setFocus();
    h().cboClassificationCode->setEditText("112210");
    h().cmdClose->setFocus();
    EXPECT_EQ(calls("QORAV_GetClassification"), titles);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(HierarchyWindow, BoxesSelectTheirTextOnFocus) {
    begin();
    hogFarmInNaics();
    open();
    h().txtTitle[2]->setFocus();
    // Row 2 is the third from the top: 1122 of the hog farm's hierarchy, found while the window
    // loaded.
    EXPECT_EQ(h().txtTitle[2]->selectedText(), "Hog and pig farming");
    h().txtMAText->setFocus();
    EXPECT_EQ(h().txtMAText->selectedText(), h().txtMAText->text());
    h().cboClassificationCode->setFocus();
    // The selection of an editable combo box belongs to its line edit, so it is read there.
    EXPECT_EQ(h().cboClassificationCode->lineEdit()->selectedText(), "112210");
}

TEST_F(HierarchyWindow, ClosingByEscCloseAndTheCloseBox) {
    begin();
    hogFarmInNaics();
    const std::pair<const char*, std::function<void(frmHierarchy&)>> ways[] = {
        {"Esc", [](frmHierarchy& x) { QTest::keyClick(&x, Qt::Key_Escape); }},
        {"Close", [](frmHierarchy& x) { QTest::mouseClick(x.cmdClose, Qt::LeftButton); }},
        {"close box", [](frmHierarchy& x) { x.close(); }},
    };
    for (const auto& [what, closeIt] : ways) {
        SCOPED_TRACE(what);
        // Emptied so that the place found below was saved by this way of closing.
        platform().settings.clear();
        open();
        // The values must be filled before closing, or finding them empty afterwards would prove
        // nothing.
        ASSERT_EQ(h().Code(), "112210");
        ASSERT_EQ(h().ExternalName(), "NAICS02");
        closeIt(h());
        EXPECT_FALSE(h().isLoaded());
        EXPECT_TRUE(h().isHidden());
        EXPECT_EQ(h().Code(), "");
        EXPECT_EQ(h().ExternalName(), "");
        EXPECT_EQ(h().Title(), "");
        EXPECT_NE(setting("frmHierarchy", "top"), "(none)");
        EXPECT_NE(setting("frmHierarchy", "left"), "(none)");
    }
    // Opened again on the same window: nothing of the last opening stays.
    w().cboClassificationCode->setEditText("");
    // Loads the object that was just closed, without building another. The main window's code is
    // blank now, so what appeared in the code list or the rows could only come from the last
    // opening. The classifications are listed afresh, four and not eight.
    h().load();
    EXPECT_EQ(h().cboClassificationCode->count(), 0);
    EXPECT_EQ(rows(), kNoRows);
    EXPECT_EQ(h().cboClassificationName->count(), 4);
    h().unload();
}

TEST_F(HierarchyWindow, ModalShowFromTheClientsWindows) {
    begin();
    hogFarmInNaics();
    // The client's own window, not the fixture's: open() and h() play no part in this test.
    frmHierarchy& window = session.windows->hierarchy();
    // The session's runner leaves the modal window open: looked up while it loaded.
    window.showModal();
    ASSERT_EQ(session.lastModal(), &window);
    // Row 4 is the lowest and holds the code itself, since 112210 fills the four rows above with
    // ancestors.
    EXPECT_EQ(window.txtCode[4]->text(), "112210");
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isLoaded());
}

TEST_F(HierarchyWindow, EnterOnAFocusedButtonPressesIt) {
    begin();
    hogFarmInNaics();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        // The window opens with the focus on Close.
        open();
        ASSERT_TRUE(h().cmdClose->hasFocus());
        h().cboClassificationCode->setEditText("1122");
        h().cmdHierarchy->setFocus();
        // 1122 and the preset 112210 share the top row, so that row alone could not tell a new
        // search from the one made while loading. The rising count of parent look-ups shows that
        // the key pressed Search.
        const int before = calls("QORAV_GetParentCode");
        QTest::keyClick(h().cmdHierarchy, k.key, k.modifiers);
        EXPECT_GT(calls("QORAV_GetParentCode"), before);
        EXPECT_EQ(rows().value(0), kHogFarmRows.value(0));
        // The focus is put on Close again, so the same key now closes the window: Enter goes to
        // the button that has the focus.
        h().cmdClose->setFocus();
        QTest::keyClick(h().cmdClose, k.key, k.modifiers);
        EXPECT_FALSE(h().isLoaded());
        EXPECT_TRUE(h().isHidden());
    }
}

}  // namespace
