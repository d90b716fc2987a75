// The hierarchy window's load (the presets taken from the main window),
// the choice of a classification, the look-up of a code (its title, the
// walk up its parents, its major activity) with the failure message of each
// step, the language switch and the small events.
#include "frmHierarchy.h"

#include "Busy.h"
#include "Click.h"
#include "ClientError.h"
#include "ClientMessages.h"
#include "DatabaseAccessFunction.h"
#include "EngineStatus.h"
#include "Globals.h"
#include "Guard.h"
#include "Language.h"
#include "Messages.h"
#include "Options.h"
#include "TextLists.h"
#include "Utility.h"
#include "frmSearch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

using compat::Beep;
using compat::Busy;

namespace {

// A code shorter than this has no parent worth walking to.
constexpr qsizetype kShortestWalkedCode = 4;

constexpr int16_t kTextNoClassification = 4043;
constexpr int16_t kTextCodeEmpty = 4500;
constexpr int16_t kTextNameEmpty = 4501;
constexpr int16_t kTextCodeNotFound = 5300;
constexpr int16_t kTextMajorActivityFailed = 5301;
constexpr int16_t kTextParentFailed = 5303;
constexpr int16_t kTextTooManyAncestors = 5305;

struct Failure {
    QString text;
    Beep beep = Beep::Yes;
};

QString Advice() { return gsLFLF + LoadText(4900); }

// The message of a failed title look-up.
Failure TitleFailure(int16_t rc) {
    const QString head = LoadText(4010);
    switch (static_cast<EngineStatus>(rc)) {
    case EngineStatus::ClassificationNotFound: return {head + gsLF + LoadText(4508) + Advice()};
    case EngineStatus::EmptyName:
        return {head + gsLF + LoadText(4522, {"|1", LoadText(63)}) + Advice()};
    case EngineStatus::EmptyCode:
        return {head + gsLF + LoadText(4523, {"|1", LoadText(64)}) + Advice()};
    case EngineStatus::Failure: return {head + Advice()};
    case EngineStatus::ConnectionLost: return {head + gsLF + LoadText(4514)};
    default: return {LoadText(4025, {"|1", rc}) + Advice()};
    }
}

// The message of a failed parent step or major-activity look-up, under its
// headline; failureDetail follows the headline on status -2.
Failure LookupFailure(int16_t headline, int16_t rc, const QString& failureDetail) {
    const QString head = LoadText(headline);
    switch (static_cast<EngineStatus>(rc)) {
    case EngineStatus::ClassificationNotFound: return {head + gsLF + LoadText(4508) + Advice()};
    case EngineStatus::BadLanguage: return {head + gsLF + LoadText(4512) + Advice()};
    case EngineStatus::EmptyName:
        return {head + gsLF + LoadText(4522, {"|1", LoadText(63)}) + Advice()};
    case EngineStatus::EmptyCode:
        return {head + gsLF + LoadText(4523, {"|1", LoadText(66)}) + Advice()};
    case EngineStatus::Failure: return {head + failureDetail + Advice()};
    case EngineStatus::ConnectionLost: return {head + gsLF + LoadText(4514), Beep::No};
    default: return {head + gsLF + LoadText(4507, {"|1", rc}) + Advice()};
    }
}

void Show(const Failure& f) { compat::Warn(f.text, f.beep); }

// A box with no icon and no beep.
void Plain(int16_t id) { MsgBox(LoadText(id), MsgIcon::None); }

}  // namespace

void frmHierarchy::showModal() {
    load();
    // A load may end in the window's own unload.
    if (isLoaded()) compat::ShowModal(*this);
}

void frmHierarchy::formLoad() {
    Busy::set(true);
    Try([this] { RestoreFormPosition(*this); });
    Try([this] { SetResource(); });
    // Nothing of an earlier opening stays.
    compat::ClearList(cboClassificationName);
    compat::ClearList(cboClassificationCode);
    clearMajorActivity();
    clearHierarchy();
    Try([this] { setLanguage(static_cast<int16_t>(goGlobals().Language())); });

    const QStringList names = opt_GetSelectedClassifications();
    if (names.isEmpty()) {
        Try([] { compat::Warn(LoadText(kTextNoClassification) + Advice(), Beep::Yes); });
    } else {
        compat::AddItems(cboClassificationName, names);
        setMyState();
        // Chosen as the coder's own choice is: the code combo is filled and,
        // with a name and a code, the look-up runs before the window shows.
        Try([this] {
            compat::SetListIndex(cboClassificationName, main_.cboClassificationName->currentIndex());
        });
    }
    cmdClose->setFocus();
    Busy::set(false);
}

void frmHierarchy::formUnload() {
    Try([this] { SaveFormPosition(*this); });
    externalName_.clear();
    code_.clear();
    title_.clear();
}

void frmHierarchy::setMyState() {
    const QString d = main_.cboClassificationCode->currentText();
    if (TrimBlanks(d).isEmpty()) {
        pMyState = kDetailsCodeEmpty;
        return;
    }
    const int k = main_.cboClassificationName->currentIndex();
    // A code typed while no classification is chosen there belongs to no
    // concordance slot.
    if (k < 0 || k >= frmSearch::kSlots) {
        pMyState = kDetailsCodeElsewhere;
        return;
    }
    const QComboBox* slot = main_.cboClassification[static_cast<size_t>(k)];
    bool inSlot = false;
    if (slot->count() == 0) {
        inSlot = d == slot->currentText();
    } else {
        for (int i = 0; i < slot->count() && !inSlot; ++i) inSlot = d == slot->itemText(i);
    }
    pMyState = inSlot ? kDetailsCodeInConcordance : kDetailsCodeElsewhere;
}

void frmHierarchy::setLanguage(int16_t language) {
    compat::SetOptionOn(language == 0 ? optEnglishSearch : optFrenchSearch);
}

int32_t frmHierarchy::language() const { return optEnglishSearch->isChecked() ? 0 : 1; }

void frmHierarchy::cboClassificationName_Click() {
    Busy::set(true);
    const int k = cboClassificationName->currentIndex();
    if (pMyState != kDetailsCodeEmpty) compat::ClearList(cboClassificationCode);
    Try([&] {
        if (pMyState == kDetailsCodeInConcordance) {
            // The same list index names the same classification in the
            // main window's concordance slots.
            if (k < 0 || k >= frmSearch::kSlots) throw ClientError::Subscript();
            const QComboBox* slot = main_.cboClassification[static_cast<size_t>(k)];
            QStringList codes;
            for (int i = 0; i < slot->count(); ++i) codes << slot->itemText(i);
            if (codes.isEmpty() && !slot->currentText().isEmpty()) codes << slot->currentText();
            compat::AddItems(cboClassificationCode, codes);
            if (!codes.isEmpty()) cboClassificationCode->setEditText(codes.first());
        } else if (pMyState == kDetailsCodeElsewhere &&
                   cboClassificationName->currentText() == main_.cboClassificationName->currentText()) {
            const QString d = main_.cboClassificationCode->currentText();
            compat::AddItems(cboClassificationCode, {d});
            cboClassificationCode->setEditText(d);
        }
    });
    repaintIfVisible();
    if (!cboClassificationName->currentText().isEmpty() &&
        !cboClassificationCode->currentText().isEmpty()) {
        Try([this] { searchHierarchy(); });
    } else {
        clearMajorActivity();
        clearHierarchy();
    }
    Busy::set(false);
}

void frmHierarchy::searchHierarchy() {
    externalName_ = goGlobals().ClassificationExternalName(cboClassificationName->currentText());
    code_ = cboClassificationCode->currentText();
    clearMajorActivity();
    clearHierarchy();
    repaintIfVisible();
    if (externalName_.isEmpty()) {
        Plain(kTextNameEmpty);
        if (isVisible()) cboClassificationName->setFocus();
        return;
    }
    if (code_.isEmpty()) {
        Plain(kTextCodeEmpty);
        if (isVisible()) cboClassificationCode->setFocus();
        return;
    }
    if (!getClassificationTitle()) {
        Plain(kTextCodeNotFound);
        return;
    }
    displayHierarchy();
    displayMajorActivity();
}

bool frmHierarchy::getClassificationTitle() {
    bool found = false;
    Try([&] {
        Classification c;
        c.Name = externalName_;
        c.Code = code_;
        const int16_t rc = DbGetClassification(c);
        if (rc == EngineStatus::Done) {
            title_ = language() == 0 ? c.EnglishTitle : c.FrenchTitle;
            found = true;
            return;
        }
        // Not a code of the classification: the caller says so.
        if (rc != EngineStatus::NotFound) Show(TitleFailure(rc));
        Busy::set(false);
    });
    return found;
}

void frmHierarchy::displayHierarchy() {
    std::vector<ParentCode> ancestors;  // item 0 the direct parent, each next one's parent after it
    Try([&] {
        if (code_.size() < kShortestWalkedCode) return;
        QString current = code_;
        QString parent, title;  // as the last step left them
        while (getParentCode(current, parent, title) == EngineStatus::Done) {
            // Every parent is shorter than its child; one that is not would
            // make the walk go on for ever.
            if (parent.size() >= current.size()) break;
            ancestors.push_back({parent, title});
            current = parent;
        }
    });
    const auto n = static_cast<int>(ancestors.size());
    if (n < kRows) {
        // The topmost ancestor in row 0, the code itself in row n.
        txtCode[n]->setText(code_);
        txtTitle[n]->setText(title_);
        for (int i = n; i >= 1; --i) {
            txtCode[n - i]->setText(ancestors[i - 1].Code);
            txtTitle[n - i]->setText(ancestors[i - 1].Title);
        }
    } else {
        Try([] { compat::Warn(LoadText(kTextTooManyAncestors) + Advice(), Beep::Yes); });
    }
}

int16_t frmHierarchy::getParentCode(const QString& code, QString& parent, QString& title) {
    int16_t rc = 0;
    Try([&] {
        rc = DbGetParentCode(externalName_, code, language(), parent, title);
        if (rc == EngineStatus::Done || rc == EngineStatus::NotFound) return;
        // The parent is what the failed step left: the one asked before.
        const QString detail = QStringLiteral(" (") + externalName_ + QLatin1Char(',') + code +
                               QLatin1Char(',') + parent + QLatin1Char(',') +
                               QString::number(language()) + QLatin1Char(')');
        Show(LookupFailure(kTextParentFailed, rc, detail));
    });
    return rc;
}

void frmHierarchy::displayMajorActivity() {
    Try([this] {
        QString name, text;
        const int16_t rc = DbGetMajorActivity(externalName_, code_, language(), name, text);
        if (rc == EngineStatus::Done) {
            txtMAName->setText(name);
            txtMAText->setText(text);
        } else if (rc != EngineStatus::NotFound) {
            Show(LookupFailure(kTextMajorActivityFailed, rc, QString()));
        }
    });
}

void frmHierarchy::clearMajorActivity() {
    txtMAName->clear();
    txtMAText->clear();
}

void frmHierarchy::clearHierarchy() {
    for (int i = 0; i < kRows; ++i) {
        txtCode[i]->clear();
        txtTitle[i]->clear();
    }
}

void frmHierarchy::repaintIfVisible() {
    if (isVisible()) repaint();
}

void frmHierarchy::cmdHierarchy_Click() {
    const compat::BusyScope busy;
    searchHierarchy();
}

void frmHierarchy::cboClassificationCode_Click() { cmdHierarchy_Click(); }

void frmHierarchy::cboClassificationCode_KeyPress_Enter() {
    if (isVisible()) cmdHierarchy->setFocus();
    searchHierarchy();
}

void frmHierarchy::languageChosen() {
    if (!cboClassificationName->currentText().isEmpty() &&
        !cboClassificationCode->currentText().isEmpty())
        searchHierarchy();
}

void frmHierarchy::optEnglishSearch_Click() { languageChosen(); }
void frmHierarchy::optFrenchSearch_Click() { languageChosen(); }

void frmHierarchy::cmdClose_Click() { unload(); }
