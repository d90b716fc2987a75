// The main window's menu bar at work: what each item runs, the Search menu's
// enabling each time it opens (its keys open it first, through the menu-key
// dispatcher), the option switches, help and the other windows it opens.
#include "frmSearch.h"

#include "Busy.h"
#include "Click.h"
#include "ClientMessages.h"
#include "Guard.h"
#include "HelpPages.h"
#include "Language.h"
#include "MenuKeys.h"
#include "Messages.h"
#include "Options.h"
#include "PlatformServices.h"
#include "TalvekMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>

using compat::Busy;
using compat::Warn;

namespace {
// First line of the warning in showHelp; the text after it names the page through its |1 mark.
constexpr int16_t kTextCannotShowHelp = 4600;
constexpr int16_t kTextHelpPageUnreadable = 4601;
}  // namespace

// Gives each menu command its handler. Most lines name a menu bar item and its pop-up twin
// together, so both run the same code.
void frmSearch::connectMenuCommands() {
    using compat::EventHandler;
    auto onItems = [this](std::initializer_list<QAction*> items, compat::Handler handler) {
        // A disabled action emits no triggered signal, so the enabling done in mnuSearch_Click
        // also decides which of these handlers can run.
        for (QAction* item : items) connect(item, &QAction::triggered, this, EventHandler(handler));
    };
    // Runs each time the menu opens and, through the dispatcher, before a key of one of its items
    // acts.
    menuKeys->setOpeningHandler(mnuSearch, [this] { compat::RunEvent([this] { mnuSearch_Click(); }); });

    onItems({mnuFileClear}, [this] { mnuFileClear_Click(); });
    // Goes through closeEvent, so Exit and the close box share one unload.
    onItems({mnuFileExit}, [this] { close(); });

    onItems({mnuDSearchBad, mnuPopDSearchBad}, [this] { SearchBadFromDescription(); });
    onItems({mnuDClearDescription, mnuPopDClearDescription}, [this] { clearDescription(); });
    // Calls the setter only, yet a search can follow: with English on, choosing French switches
    // optFrenchSearch on, and its Click calls searchLanguageChosen(1), which searches again if the
    // box holds text.
    onItems({mnuDEnglishSearch}, [this] { setSearchLanguage(0); });
    onItems({mnuDFrenchSearch}, [this] { setSearchLanguage(1); });

    onItems({mnuAZoom, mnuPopAZoom}, [this] {
        zoomActivity();
        // Just restored: the selected BAD's concordance again.
        if (!m_zoomed) searchConcordance();
    });
    onItems({mnuAShowBadDetails, mnuPopAShowBadDetails}, [this] { showBadDetails(); });
    onItems({mnuPopASearchConcordance}, [this] { searchConcordance(); });
    // Clearing empties the list, so the buttons that act on it are disabled in the same step.
    onItems({mnuAClearActivity, mnuPopAClearActivity}, [this] {
        clearActivityCommand();
        disableActivityCmdButtons();
    });
    onItems({mnuAEnglishBad}, [this] { setActivityLanguage(0); });
    onItems({mnuAFrenchBad}, [this] { setActivityLanguage(1); });

    onItems({mnuCoSearchBad, mnuPopCoSearchBad}, [this] { mnuCoSearchBad_Click(); });
    onItems({mnuCoClearConcordance, mnuPopCoClearConcordance}, [this] { clearConcordance(); });
    onItems({mnuCoCheck, mnuPopCoCheck}, [this] { tickAllClassifications(true); });
    onItems({mnuCoUncheck, mnuPopCoUncheck}, [this] { tickAllClassifications(false); });

    onItems({mnuClSearchDetails}, [this] { mnuClSearchDetails_Click(); });
    onItems({mnuClShowHierarchy, mnuPopClShowHierarchy}, [this] { mnuClShowHierarchy_Click(); });
    onItems({mnuClClearClassification, mnuPopClClearClassification}, [this] { clearClassification(); });
    onItems({mnuClEnglishClassification}, [this] { setClassificationLanguage(0); });
    onItems({mnuClFrenchClassification}, [this] { setClassificationLanguage(1); });

    onItems({mnuOSet}, [this] { mnuOSet_Click(); });
    onItems({mnuOAutoSearchOnPaste}, [this] { mnuOAutoSearchOnPaste_Click(); });
    onItems({mnuOAutoSelectClassification}, [this] { mnuOAutoSelectClassification_Click(); });
    onItems({mnuOShowToolTips}, [this] { mnuOShowToolTips_Click(); });
    onItems({mnuOShowWeight}, [this] { mnuOShowWeight_Click(); });

    onItems({mnuHContents}, [this] { showHelp(int32_t(HelpCommand::Contents)); });
    onItems({mnuHSearch}, [this] { showHelp(int32_t(HelpCommand::KeywordIndex)); });
    onItems({mnuHAbout}, [this] { mnuHAbout_Click(); });
}

// ---- The Search menu's enabling ----

frmSearch::SlotMarks frmSearch::shownSlotMarks() const {
    // The loop can only turn anyCode and anyTicked on and allTicked off. With no slot shown, the
    // result is whatever SlotMarks starts with.
    SlotMarks marks;
    for (int i = 0; i < kSlots; ++i) {
        // isHidden asks whether the label itself was hidden. isVisible would also be false while
        // the window is not on screen, and would then leave out slots in use.
        if (lblClassification[i]->isHidden()) continue;
        if (!cboClassification[i]->currentText().isEmpty()) marks.anyCode = true;
        if (chkClassification[i]->isChecked())
            marks.anyTicked = true;
        else
            marks.allTicked = false;
    }
    // The marks are gathered over all shown slots: one with a code but no tick and another with a
    // tick but no code give anyCode and anyTicked true and allTicked false.
    return marks;
}

// One filled field is enough to make the pane count as filled, so a code just typed already
// enables the commands.
bool frmSearch::detailsPaneEmpty() const {
    return cboClassificationCode->currentText().isEmpty() && txtClassificationTitle->text().isEmpty() &&
           txtClassificationDetail->toPlainText().isEmpty();
}

void frmSearch::mnuSearch_Click() {
    // The text is not trimmed, so a single space counts as a description.
    const bool described = !txtSearch->text().isEmpty();
    for (QAction* a : {mnuDSearchBad, mnuDClearDescription, mnuDEnglishSearch, mnuDFrenchSearch})
        a->setEnabled(described);

    const bool rowSelected = compat::ListIndex(lstActivity) >= 0;
    for (QAction* a : {mnuAShowBadDetails, mnuAClearActivity, mnuAEnglishBad, mnuAFrenchBad})
        a->setEnabled(rowSelected);
    // Without a row, Zoom only to restore the list.
    mnuAZoom->setEnabled(rowSelected || m_zoomed);

    // The code and the tick need not be in the same slot.
    Try([this] {
        // The marks are read once for the four items. The Try around them reports a failure here
        // and still lets the classification items be set.
        const SlotMarks marks = shownSlotMarks();
        mnuCoCheck->setEnabled(!marks.allTicked);
        mnuCoClearConcordance->setEnabled(marks.anyCode);
        mnuCoSearchBad->setEnabled(marks.anyCode && marks.anyTicked);
        mnuCoUncheck->setEnabled(marks.anyTicked);
    });
    Try([this] {
        const bool filled = !detailsPaneEmpty();
        for (QAction* a : {mnuClSearchDetails, mnuClClearClassification, mnuClEnglishClassification,
                           mnuClFrenchClassification})
            a->setEnabled(filled);
        mnuClShowHierarchy->setEnabled(true);
    });
    // The zoom's disabled sub-menus stay closed whatever their items say.
}

// ---- Items ----

void frmSearch::mnuFileClear_Click() {
    // The clearing steps come first and the focus last, so that the coder ends in the description
    // box whatever the steps before did.
    clearDescription();
    clearActivityCommand();
    disableActivityCmdButtons();
    clearConcordance();
    tickAllClassifications(false);
    clearClassification();
    // Its Click refills the major-activity filter.
    compat::SetListIndex(cboFilterClassification, 0);
    SetFocusOnTxtSearch();
}

void frmSearch::mnuCoSearchBad_Click() {
    Busy::set(true);
    SearchBadFromConcordance();
    Busy::set(false);
}

void frmSearch::tickAllClassifications(bool ticked) {
    // Each tick has its own Try, so one failure does not leave the rest unset. Hidden slots are
    // changed too, so none keeps an old tick for when it is shown again.
    for (QCheckBox* tick : chkClassification) Try([tick, ticked] { tick->setChecked(ticked); });
}

void frmSearch::mnuClSearchDetails_Click() {
    cboClassificationCode_Click();
    SetFocusOnCboClassificationCode();
}

void frmSearch::mnuOAutoSearchOnPaste_Click() {
    // The option is switched before the controls are set, since they are set from the options.
    opt_ToggleSearchOnPaste();
    setControlsToOptions();
}

void frmSearch::mnuOAutoSelectClassification_Click() {
    opt_ToggleShowClassification();
    // Reads the value after the switch: just turned on, it brings up the default classification;
    // just turned off, it clears the pane.
    if (opt_GetShowClassification())
        getClassificationNameCode(opt_GetDefaultClassificationIndex());
    else
        clearClassification();
    setControlsToOptions();
}

void frmSearch::mnuOShowToolTips_Click() {
    opt_ToggleShowToolTips();
    setControlsToOptions();
}

void frmSearch::mnuOShowWeight_Click() {
    opt_ToggleShowWeight();
    // The list has to be filled again, as rows already shown do not follow the option by
    // themselves.
    displayActivity();
    setControlsToOptions();
}

// ---- Help ----

void frmSearch::showHelp(int32_t command) {
    Try([command] {
        // The page is looked up from the folder of the program, not the current folder, so help
        // does not depend on where the program was started.
        const QString page = HelpPagePath(QCoreApplication::applicationDirPath(),
                                          ApplicationHelpFile(), HelpCommand(command));
        // A false result leads to one warning made of two texts, the second with the page's path
        // in the platform's own separators.
        if (!Platform().showHelpPage(page))
            Warn(LoadText(kTextCannotShowHelp) + gsLF +
                 LoadText(kTextHelpPageUnreadable, {"|1", QDir::toNativeSeparators(page)}));
    });
}
