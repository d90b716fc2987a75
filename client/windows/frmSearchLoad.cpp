// The main window's load and unload, and its three English/French choices
// (search, result list, details pane) with their option buttons.
#include "frmSearch.h"

#include "Guard.h"
#include "Busy.h"
#include "Click.h"
#include "ClientError.h"
#include "Globals.h"
#include "Options.h"
#include "TalvekMain.h"
#include "Utility.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using compat::Busy;

Search& frmSearch::search() {
    if (!m_search) m_search = std::make_unique<Search>();
    return *m_search;
}

void frmSearch::formLoad() {
    // Any failure of a step, also inside an unguarded procedure it calls,
    // is reported and unloads the window at once, which ends the program;
    // but a stored place that cannot be read only leaves the window at its
    // designed place.
    try {
        Busy::set(true);
        setEnabled(false);  // no input of the coder while the load runs its events
        const auto language = static_cast<int16_t>(goGlobals().Language());
        setSearchLanguage(language);
        setActivityLanguage(language);
        setClassificationLanguage(language);
        Try([this] { RestoreFormPosition(*this); });
        SetResource();
        opt_LoadOptions();
        if (ProgramEnding()) return;  // no usable classification: the program ended
        refreshSelectedClassifications();
        setControlsToOptions();
        txtReadLimit->setText(QString::number(opt_GetReadLimit()));
        txtInViewFrom->clear();
        txtInViewTo->clear();
        txtMaxTotal->clear();
        setEnabled(true);
        Busy::set(false);
        mnuFileConnect->setEnabled(false);
        mnuFileConnect->setVisible(false);
        mnuFileS2->setVisible(false);
        mnuRuling->menuAction()->setEnabled(false);
        mnuRuling->menuAction()->setVisible(false);
        mnuOShowWeight->setEnabled(false);
        mnuOShowWeight->setVisible(false);
        if (goGlobals().CopyAllButtonVisible()) {
            cmdCopyAll->show();
            cmdCopyAll->setEnabled(true);
        }
        // The coder types at once: the first show puts the focus into the
        // description box (not into the first control made).
        txtSearch->setFocus();
    } catch (...) {
        guard_detail::ReportCurrent();
        unload();
    }
}

void frmSearch::formUnload() {
    // Each step reports its own failure and the next one still runs: the
    // end of the program (disconnect included) must not be skipped.
    if (TryIf([] { return GlobalsExist() && goGlobals().CopyToClipboardOnExit(); }))
        Try([this] { copyCodesToClipboard(); });
    m_search.reset();
    m_activities.clear();
    Try([this] { SaveFormPosition(*this); });
    Try([] { EndProgram(); });
}

void frmSearch::closeEvent(QCloseEvent* event) {
    // The close box and File > Exit: the unload is never cancelled.
    event->accept();
    compat::RunEvent([this] { unload(); });
}

// ---- Language choices ----

// Switching the option on runs its Click (which may call the setter again).
void frmSearch::chooseLanguage(int16_t language, QRadioButton* english, QRadioButton* french,
                               QAction* englishItem, QAction* frenchItem) {
    const bool isFrench = language != 0;
    compat::SetOptionOn(isFrench ? french : english);
    englishItem->setChecked(!isFrench);
    frenchItem->setChecked(isFrench);
}

void frmSearch::setSearchLanguage(int16_t language) {
    chooseLanguage(language, optEnglishSearch, optFrenchSearch, mnuDEnglishSearch, mnuDFrenchSearch);
    // The major activities are listed in the search language.
    fillMajorActivityFilter();
}

void frmSearch::setActivityLanguage(int16_t language) {
    chooseLanguage(language, optEnglishActivity, optFrenchActivity, mnuAEnglishBad, mnuAFrenchBad);
}

void frmSearch::setClassificationLanguage(int16_t language) {
    chooseLanguage(language, optEnglishClassification, optFrenchClassification,
                   mnuClEnglishClassification, mnuClFrenchClassification);
    displayClassification();
}

void frmSearch::searchLanguageChosen(int16_t language) {
    setSearchLanguage(language);
    if (!txtSearch->text().isEmpty())
        SearchBadFromDescription();
    else if (isVisible())
        SetFocusOnTxtSearch();
}

void frmSearch::optEnglishSearch_Click() { searchLanguageChosen(0); }
void frmSearch::optFrenchSearch_Click() { searchLanguageChosen(1); }

void frmSearch::activityLanguageChosen(int16_t language) {
    setActivityLanguage(language);
    // The search on screen runs again from its first set, in the new language.
    if (searchArgument_ != 0 && lstActivity->count() > 0) {
        if (searchArgument_ == 2)
            SearchBadFromConcordance();
        else if (searchArgument_ == 1)
            SearchBadFromDescription();
    }
    Busy::set(false);
}

void frmSearch::optEnglishActivity_Click() { activityLanguageChosen(0); }
void frmSearch::optFrenchActivity_Click() { activityLanguageChosen(1); }

void frmSearch::optEnglishClassification_Click() {
    setClassificationLanguage(0);
    SetFocusOnCboClassificationCode();
}

void frmSearch::optFrenchClassification_Click() {
    setClassificationLanguage(1);
    SetFocusOnCboClassificationCode();
}
