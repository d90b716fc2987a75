// The classification details pane: the classification and code chosen, the
// title and details of the code in English or French (one engine request
// per new classification and code), and a slot label's click.
#include "frmSearch.h"

#include "ClientMessages.h"
#include "Guard.h"
#include "Busy.h"
#include "Click.h"
#include "ClientError.h"
#include "DatabaseAccessFunction.h"
#include "EngineStatus.h"
#include "Globals.h"
#include "Language.h"
#include "Messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using compat::Beep;
using compat::Busy;
using compat::Warn;

namespace {
// A slot label or the default option picks a classification through getClassificationNameCode;
// cboClassificationName_Click then copies that slot's codes into the code box, and
// cboClassificationCode_Click checks both boxes before displayClassification fills the texts.
// m_lastClassification keeps the last answer in both languages, so showing it again or in the
// other language needs no request. m_nameClickDone lets a selection be handled once whether or not
// the combo raises a Click.
constexpr int16_t kTextCannotDisplayDetails = 4001;
constexpr int16_t kTextDetailsFailed = 4010;
}  // namespace

void frmSearch::cboClassificationName_Click() {
    Try([this] {
        const int k = cboClassificationName->currentIndex();
        if (k < 0 || k >= kSlots) throw ClientError::Subscript();
        const QComboBox* slot = cboClassification[k];
        compat::ClearList(cboClassificationCode);
        QStringList codes;
        for (int i = 0; i < slot->count(); ++i) codes << slot->itemText(i);
        compat::AddItems(cboClassificationCode, codes);
        // The slot's text is copied separately since displayConcordance writes it with
        // setEditText, which adds no row to the list.
        cboClassificationCode->setEditText(slot->currentText());
    });
    // Set outside the Try, so that even after a failure getClassificationNameCode does not run
    // this handler a second time.
    m_nameClickDone = true;
    if (TryIf([this] { return !cboClassificationCode->currentText().isEmpty(); }))
        cboClassificationCode_Click();
}

void frmSearch::getClassificationNameCode(int16_t index) {
    // An index outside the shown slots (a stored default past the chosen
    // classifications, or none at all) selects nothing and asks nothing.
    if (index < 0 || index >= cboClassificationName->count()) return;
    // Must be reset before SetListIndex, which can run the Click handler inside the call. Going
    // from row 1 to row 2 sets the flag that way; asking for row 2 again leaves it false, and the
    // direct call below picks up the slot's new code.
    m_nameClickDone = false;
    Try([&] { compat::SetListIndex(cboClassificationName, index); });
    // The index was selected already: no Click was raised.
    if (!m_nameClickDone) cboClassificationName_Click();
}

void frmSearch::cboClassificationCode_Click() {
    // Emptied before the checks, so an old title does not stay beside a code that is refused or
    // not found.
    txtClassificationTitle->clear();
    txtClassificationDetail->clear();
    if (cboClassificationCode->currentText().isEmpty()) {
        Try([] { Warn(LoadText(kTextCannotDisplayDetails) + gsLF + LoadText(4500)); });
        return;
    }
    if (cboClassificationName->currentText().isEmpty()) {
        Try([] { Warn(LoadText(kTextCannotDisplayDetails) + gsLF + LoadText(4501)); });
        return;
    }
    displayClassification();
}

void frmSearch::displayClassification() {
    QString name;
    Try([&] { name = goGlobals().ClassificationExternalName(cboClassificationName->currentText()); });
    const QString code = cboClassificationCode->currentText();
    if (code.isEmpty()) return;
    Busy::set(true);
    if (!m_lastClassification) m_lastClassification.emplace();
    Classification& last = *m_lastClassification;
    if (last.Name != name || last.Code != code) {
        // DbGetClassification takes the name and code from last and puts the texts into the same
        // object, so both are stored before the request.
        last.Name = name;
        last.Code = code;
        // If the request throws, rc stays 0, which is not Done, and the stored pair is cleared as
        // after other failures.
        int16_t rc = 0;
        Try([&] { rc = DbGetClassification(last); });
        if (rc != EngineStatus::Done) {
            // Asked again next time.
            last.Name.clear();
            last.Code.clear();
            Try([rc] {
                const QString head = LoadText(kTextDetailsFailed);
                const QString advice = gsLFLF + LoadText(4900);
                switch (static_cast<EngineStatus>(rc)) {
                case EngineStatus::NotFound: Warn(LoadText(4011)); break;
                case EngineStatus::ClassificationNotFound: Warn(head + gsLF + LoadText(4508) + advice, Beep::Yes); break;
                case EngineStatus::EmptyName: Warn(head + gsLF + LoadText(4522, {"|1", LoadText(63)}) + advice, Beep::Yes); break;
                case EngineStatus::EmptyCode: Warn(head + gsLF + LoadText(4523, {"|1", LoadText(64)}) + advice, Beep::Yes); break;
                case EngineStatus::Failure: Warn(head + advice, Beep::Yes); break;
                case EngineStatus::ConnectionLost: Warn(head + gsLF + LoadText(4514), Beep::Yes); break;
                default: Warn(LoadText(4025, {"|1", rc}) + advice, Beep::Yes); break;
                }
            });
            Busy::set(false);
            return;
        }
    }
    const bool english = optEnglishClassification->isChecked();
    txtClassificationTitle->setText(english ? last.EnglishTitle : last.FrenchTitle);
    txtClassificationDetail->setPlainText(english ? last.EnglishDetails : last.FrenchDetails);
    Busy::set(false);
}

// m_lastClassification is kept, so asking for the same code again fills the pane without a
// request.
void frmSearch::clearClassification() {
    compat::ClearList(cboClassificationCode);
    txtClassificationTitle->clear();
    txtClassificationDetail->clear();
    SetFocusOnCboClassificationCode();
}

void frmSearch::lblClassification_Click(int16_t index) {
    // A click that follows a right-button release does nothing.
    if (!m_labelRightClick) {
        // The code is tested here because cboClassificationName_Click passes over an empty one
        // without a message.
        if (!cboClassification[index]->currentText().isEmpty())
            getClassificationNameCode(index);
        else
            Try([] { Warn(LoadText(kTextCannotDisplayDetails) + gsLF + LoadText(4500)); });
    }
    // Reset whether or not the click was acted on, so a right-button release holds back one click
    // and the next works again.
    m_labelRightClick = false;
}
