// The main window's two searches (by description, by concordance codes),
// the View Size check, the request through the window's Search object with
// a message for every result code, the page shown in the list with In View,
// Total and the Next/Previous sets, and where the focus goes afterwards.
#include "frmSearch.h"

#include "AnsiText.h"
#include "ClientMessages.h"
#include "Guard.h"
#include "Busy.h"
#include "Click.h"
#include "ClientError.h"
#include "Controls.h"
#include "Globals.h"
#include "Language.h"
#include "Messages.h"
#include "Options.h"
#include "Utility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

using compat::Beep;
using compat::Busy;
using compat::Warn;

namespace {

// Headlines of a failed search.
constexpr int16_t kTextFromConcordanceFailed = 4005;
constexpr int16_t kTextFromDescriptionFailed = 4026;

// What a message of a failed request is made of. A headline of kHeadline
// is the failed search's own (4005 after a concordance search, else 4026);
// a reason of kReasonByKind is 4508 after a concordance search, else 4509.
constexpr int16_t kHeadline = -1;
constexpr int16_t kReasonByKind = -2;
constexpr int16_t kNone = 0;
enum class Fill { None, MoreInfo, CheckMsg, Text54 };

struct FailureRow {
    std::optional<SearchCheck> check;  // none: any other code
    Beep beep;
    int16_t headline;
    Fill headlineFill;
    int16_t reason;
    Fill reasonFill;
    bool advice;  // two line feeds and the closing advice
};

const FailureRow kFailures[] = {
    {SearchCheck::EngineFailure, Beep::Yes, kHeadline, Fill::None, kNone, Fill::None, true},
    {SearchCheck::NothingFound, Beep::No, 4027, Fill::None, kNone, Fill::None, false},
    {SearchCheck::OtherStatus, Beep::Yes, kHeadline, Fill::None, 4507, Fill::MoreInfo, true},
    {SearchCheck::ClassificationNotFound, Beep::Yes, kHeadline, Fill::None, kReasonByKind, Fill::None, true},
    {SearchCheck::BadLanguage, Beep::Yes, kHeadline, Fill::None, 4511, Fill::None, true},
    {SearchCheck::EmptyNameOrDescription, Beep::Yes, kTextFromDescriptionFailed, Fill::None, 4522, Fill::Text54, true},
    {SearchCheck::TooManyHits, Beep::No, kTextFromDescriptionFailed, Fill::None, 4517, Fill::None, false},
    {SearchCheck::NoCriterion, Beep::Yes, kTextFromConcordanceFailed, Fill::None, 4515, Fill::None, true},
    {SearchCheck::NoCode, Beep::Yes, kTextFromConcordanceFailed, Fill::None, 4516, Fill::None, true},
    {SearchCheck::MajorActivityNotFound, Beep::Yes, kTextFromDescriptionFailed, Fill::None, 4510, Fill::None, true},
    {SearchCheck::NoiseWordsOnly, Beep::No, 4518, Fill::None, kNone, Fill::None, false},
    {SearchCheck::ConnectionLost, Beep::Yes, kHeadline, Fill::None, 4514, Fill::None, true},
    {SearchCheck::BadOption, Beep::Yes, kHeadline, Fill::None, 4531, Fill::None, true},
    {SearchCheck::WildcardWithAnd, Beep::Yes, kTextFromDescriptionFailed, Fill::None, 4532, Fill::None, true},
    {SearchCheck::NoValidState, Beep::Yes, 4050, Fill::MoreInfo, kNone, Fill::None, true},
    {SearchCheck::BadSearchType, Beep::Yes, 4015, Fill::MoreInfo, kNone, Fill::None, true},
    {std::nullopt, Beep::Yes, 4016, Fill::CheckMsg, kNone, Fill::None, true},
};

const FailureRow& FailureFor(const QString& checkMsg) {
    for (const FailureRow& row : kFailures)
        if (!row.check || checkMsg == CheckMsgText(*row.check)) return row;
    return kFailures[std::size(kFailures) - 1];
}

}  // namespace

// ---- The two searches ----

void frmSearch::SearchBadFromDescription() {
    clearActivity();
    clearConcordance();
    clearClassification();
    Busy::set(true);
    // Empty as the engine would get it: blanks, or characters that the code
    // page lacks (an emoji, CJK) and that go out as blanks.
    if (TrimBlanks(TextAsSent(txtSearch->text())).isEmpty()) {
        Try([] { Warn(LoadText(4013) + gsLF + LoadText(4513)); });
        Busy::set(false);
        SetFocusOnTxtSearch();
        return;
    }
    runNewSearch(1);
}

void frmSearch::SearchBadFromConcordance() {
    Busy::set(true);
    // Over the shown slots: a code anywhere, a check mark anywhere.
    bool anyCode = false, anyChecked = false;
    for (int i = 0; i < kSlots; ++i) {
        if (lblClassification[i]->isHidden()) continue;
        if (!cboClassification[i]->currentText().isEmpty()) anyCode = true;
        if (chkClassification[i]->isChecked()) anyChecked = true;
    }
    if (!anyCode || !anyChecked) {
        Try([anyCode] { Warn(LoadText(4019) + gsLF + LoadText(anyCode ? 4521 : 4520)); });
        Busy::set(false);
        return;
    }
    // The concordance pane holds the criteria: it is not cleared.
    clearActivity();
    runNewSearch(2);
}

void frmSearch::runNewSearch(int32_t kind) {
    m_activities.clear();
    disableActivityCmdButtons();
    searchArgument_ = kind;
    // A refused View Size has shown its message and placed the focus.
    if (fillSearchObjet()) {
        if (executeSearch()) {
            displayActivity();
            enableActivityCmdButtons();
        } else {
            SetFocusAfterFalseSearch();
        }
    }
    Busy::set(false);
    if (lstActivity->count() > 0) SetFocusOnLstActivity();
}

bool frmSearch::fillSearchObjet() {
    QString description, classification, activity;
    int16_t inLanguage = 0;
    int32_t searchType = 0;
    SicList criteria;
    if (searchArgument_ == 2) {
        for (int i = 0; i < kSlots; ++i) {
            if (lblClassification[i]->isHidden()) continue;
            auto criterion = std::make_shared<sic>();
            Try([&] {
                criterion->ClassificationName =
                    goGlobals().ClassificationExternalName(lblClassification[i]->text());
            });
            // Unchecked slots go without a code: they ask for the codes of
            // their classification among the BADs found.
            criterion->ClassificationCode =
                chkClassification[i]->isChecked() ? cboClassification[i]->currentText() : QString();
            criteria.push_back(criterion);
        }
        searchType = 2;
    } else {
        description = txtSearch->text();
        if (!cboFilterClassification->currentText().isEmpty()) {
            Try([&] {
                classification =
                    goGlobals().ClassificationExternalName(cboFilterClassification->currentText());
            });
        }
        // The classification goes to the search only together with a major activity.
        if (!cboFilterMajorActivity->currentText().isEmpty()) {
            Try([&] {
                const int k = cboFilterMajorActivity->currentIndex();
                if (k < 0 || k >= m_majorActivityNames.size()) throw ClientError::Subscript();
                activity = m_majorActivityNames[k];
            });
        } else {
            classification.clear();
        }
        inLanguage = optEnglishSearch->isChecked() ? 0 : 1;
        searchType = 1;
    }
    const int16_t outLanguage = optEnglishActivity->isChecked() ? 0 : 1;

    // A refused View Size writes nothing: the search before keeps its criteria.
    if (!checkReadLimit()) return false;
    int32_t maximum = 0;
    Try([&] { maximum = opt_GetReadLimit(); });

    Search& s = search();
    s.setDescription(description);
    s.setClassificationName(classification);
    s.setMajorActivity(activity);
    s.setInLanguage(inLanguage);
    s.setOutLanguage(outLanguage);
    s.setInConcordance(criteria);
    s.setSearchType(searchType);
    s.setMaximum(maximum);
    s.setTruncated(false);
    s.setFoward(true);
    s.setPreviousSet(false);
    s.setNextSet(false);
    s.setOtherLanguage(false);
    return true;
}

bool frmSearch::checkReadLimit() {
    // Its own handler: a failure ends the check with False.
    int16_t n = 0;
    const ConversionFailure failure = ReadInteger(TrimBlanks(txtReadLimit->text()), n);
    if (failure != ConversionFailure::None) {
        Try([failure] {
            if (failure == ConversionFailure::NotANumber) {
                Warn(LoadText(5022));
            } else {
                Warn(UnexpectedErrorText(ConversionError(failure)));
            }
        });
        SetFocusOnTxtReadLimit();
        return false;
    }
    if (n < 1 || n > 100) {
        Try([] { Warn(LoadText(5021)); });
        SetFocusOnTxtReadLimit();
        return false;
    }
    bool stored = false;
    Try([&] {
        opt_SetReadLimit(n);
        stored = true;
    });
    return stored;
}

bool frmSearch::executeSearch() {
    txtInViewFrom->clear();
    txtInViewTo->clear();
    txtMaxTotal->clear();
    bool ok = false;
    Try([&] { ok = search().search(); });
    const QString checkMsg = search().CheckMsg();
    if (ok && (checkMsg == CheckMsgText(SearchCheck::Done) ||
               checkMsg == CheckMsgText(SearchCheck::DoneMore))) {
        Search& s = search();
        // The same record objects as the page of the Search object.
        Try([&] {
            const BADList page = s.Activities();
            m_activities.insert(m_activities.end(), page.begin(), page.end());
        });
        Try([&] {
            const int32_t first = std::max<int32_t>((s.SetNumber() - 1) * s.Maximum(), 0);
            txtInViewFrom->setText(QString::number(first + 1));
            txtInViewTo->setText(QString::number(first + s.NumberFound()));
            txtMaxTotal->setText(QString::number(s.Total()));
        });
        if (searchArgument_ == 2) Try([&] { displayConcordanceSet(s.OutConcordanceSet()); });
        return true;
    }
    if (ok) {
        Try([&] { Warn(LoadText(4014, {"|1", checkMsg}) + gsLFLF + LoadText(4900), Beep::Yes); });
        return false;
    }
    showSearchFailure(checkMsg, search().MoreInfo());
    return false;
}

void frmSearch::showSearchFailure(const QString& checkMsg, const QString& moreInfo) {
    const FailureRow& row = FailureFor(checkMsg);
    const bool byConcordance = searchArgument_ == 2;
    auto text = [&](int16_t id, Fill fill) {
        if (id == kHeadline) id = byConcordance ? kTextFromConcordanceFailed : kTextFromDescriptionFailed;
        if (id == kReasonByKind) id = byConcordance ? 4508 : 4509;
        switch (fill) {
        case Fill::MoreInfo: return LoadText(id, {"|1", moreInfo});
        case Fill::CheckMsg: return LoadText(id, {"|1", checkMsg});
        case Fill::Text54: return LoadText(id, {"|1", LoadText(54)});
        case Fill::None: break;
        }
        return LoadText(id);
    };
    Try([&] {
        QString message = text(row.headline, row.headlineFill);
        if (row.reason != kNone) message += gsLF + text(row.reason, row.reasonFill);
        if (row.advice) message += gsLFLF + LoadText(4900);
        Warn(message, row.beep);
    });
}

// ---- The page ----

void frmSearch::displayActivity() {
    const int k = compat::ListIndex(lstActivity);
    compat::ClearList(lstActivity);
    if (m_activities.empty()) return;
    Busy::set(true);
    QStringList lines;
    const bool english = optEnglishActivity->isChecked();
    for (const auto& bad : m_activities)
        lines << (english ? bad->EnglishDescription : bad->FrenchDescription);
    compat::AddItems(lstActivity, lines);
    // Selecting the row raises the list's Click: the BAD's concordance.
    Try([&] { compat::SetListIndex(lstActivity, k != -1 ? k : 0); });
    Busy::set(false);
}

void frmSearch::enableActivityCmdButtons() {
    Try([this] { cmdNext->setEnabled(search().NextSet()); });
    Try([this] { cmdPrevious->setEnabled(search().PreviousSet()); });
}

void frmSearch::disableActivityCmdButtons() {
    cmdNext->setEnabled(false);
    cmdPrevious->setEnabled(false);
}

void frmSearch::cmdNext_Click() { moveToSet(true); }
void frmSearch::cmdPrevious_Click() { moveToSet(false); }

void frmSearch::moveToSet(bool next) {
    Busy::set(true);
    if (!(next ? search().NextSet() : search().PreviousSet())) {
        Try([next] { Warn(LoadText(next ? 5009 : 5010) + gsLFLF + LoadText(4900), Beep::Yes); });
        Busy::set(false);
    } else {
        // Every other criterion, Maximum included, stays that of the search
        // on screen; the View Size box is not read.
        m_activities.clear();
        clearActivity();
        search().setFoward(next);
        search().setOtherLanguage(false);
        search().setOutLanguage(optEnglishActivity->isChecked() ? 0 : 1);
        if (!executeSearch()) {
            SetFocusAfterFalseSearch();
            Busy::set(false);
            return;
        }
        displayActivity();
        enableActivityCmdButtons();
    }
    if (lstActivity->count() > 0) SetFocusOnLstActivity();
    Busy::set(false);
}

void frmSearch::displayConcordanceSet(const ClassificationCodesList& sets) {
    // Item k comes back for the k-th shown slot, and the shown slots come first.
    for (size_t i = 0; i < sets.size(); ++i) {
        Try([&] {
            if (i >= size_t(kSlots)) throw ClientError::Subscript();
            QComboBox* combo = cboClassification[i];
            compat::ClearList(combo);
            for (const QString& code : sets[i]->codes()) compat::AddSorted(combo, code);
            combo->setEditText(combo->count() > 0 ? combo->itemText(0) : QString());
        });
    }
}

void frmSearch::clearActivity() {
    compat::ClearList(lstActivity);
    lstActivity->update();
    txtInViewFrom->clear();
    txtInViewTo->clear();
    txtMaxTotal->clear();
}

void frmSearch::clearDescription() {
    txtSearch->clear();
    SetFocusOnTxtSearch();
}

// ---- Focus; nothing while the window is not shown (during its load) ----

void frmSearch::SetFocusOnTxtSearch() {
    if (!isVisible()) return;
    txtSearch->setFocus();
    txtSearch->selectAll();
}

void frmSearch::SetFocusOnCboClassificationCode() {
    if (!isVisible()) return;
    cboClassificationCode->setFocus();
    if (cboClassificationCode->lineEdit()) cboClassificationCode->lineEdit()->selectAll();
}

void frmSearch::SetFocusOnTxtReadLimit() {
    if (!isVisible()) return;
    txtReadLimit->setFocus();
    txtReadLimit->selectAll();
}

void frmSearch::SetFocusOnLstActivity() {
    if (!isVisible()) return;
    lstActivity->setFocus();
}

void frmSearch::SetFocusAfterFalseSearch() {
    if (searchArgument_ == 2) {
        for (int i = 0; i < kSlots; ++i) {
            if (!lblClassification[i]->isHidden() && chkClassification[i]->isChecked()) {
                if (isVisible()) cboClassification[i]->setFocus();
                return;
            }
        }
        return;
    }
    Try([this] { SetFocusOnTxtSearch(); });
}
