// The concordance pane: which of the seven slots are shown and how they are
// labelled, the tool tips and option check marks, a BAD's concordance row
// written into the shown slots, and the clearing of the slots.
#include "frmSearch.h"

#include "Guard.h"
#include "Captions.h"
#include "Click.h"
#include "ClientError.h"
#include "DatabaseAccessFunction.h"
#include "EngineStatus.h"
#include "Globals.h"
#include "Language.h"
#include "Options.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// Keeps the slots, each a label, a check box and a combo, in step with the chosen classifications.
// The label's text is the key: displayConcordance and setLabelToolTip turn it into the external
// name for their look-ups, so the labels have to be set here first. cboClassificationName lists
// the same names in the same order, so its row k stands for slot k, which the details pane relies
// on. The filter combo has a blank row first, so slot k is row k + 1 there.
void frmSearch::refreshSelectedClassifications() {
    QStringList names;
    Try([&] { names = opt_GetSelectedClassifications(); });
    // Names beyond the slots are dropped: nine names with seven slots give n = 7.
    const int n = std::min<int>(int(names.size()), kSlots);
    // -1 matches no slot, so no label turns bold if the option cannot be read.
    int16_t defaultIndex = -1;
    Try([&] { defaultIndex = opt_GetDefaultClassificationIndex(); });
    for (int i = 0; i < n; ++i) {
        lblClassification[i]->show();
        chkClassification[i]->show();
        cboClassification[i]->show();
        QFont font = lblClassification[i]->font();
        font.setBold(i == defaultIndex);
        lblClassification[i]->setFont(font);
        // setLabelToolTip looks the name up from the label, so the new caption must be in place
        // before that call.
        lblClassification[i]->setText(names[i]);
        compat::FitCaption(lblClassification[i]);
        if (TryIf([] { return opt_GetShowToolTips(); })) Try([&] { setLabelToolTip(i); });
    }
    // Hidden slots keep their captions, codes, lists and check marks.
    for (int i = n; i < kSlots; ++i) {
        lblClassification[i]->hide();
        chkClassification[i]->hide();
        cboClassification[i]->hide();
    }
    const QStringList shown = names.mid(0, n);
    compat::ClearList(cboClassificationName);
    compat::AddItems(cboClassificationName, shown);
    compat::ClearList(cboFilterClassification);
    compat::AddItems(cboFilterClassification, QStringList{QString()} + shown);
    // Its Click refills the major-activity filter.
    Try([this] { compat::SetListIndex(cboFilterClassification, 0); });
    Try([this] { compat::SetListIndex(cboFilterMajorActivity, 0); });
}

void frmSearch::setLabelToolTip(int slot) {
    QLabel* label = lblClassification[slot];
    const QString name = goGlobals().ClassificationExternalName(label->text());
    QString acronym, title, description, emptyFormat;
    // Always in the build's language, whatever the details pane shows.
    const int16_t rc = DbGetClassificationMetadata(name, goGlobals().Language(), acronym, title,
                                                   description, emptyFormat);
    // A failed request shows up in the tip itself, with its status number, not as a message.
    label->setToolTip(rc == EngineStatus::Done ? title : LoadText(4025, {"|1", rc}));
}

void frmSearch::setControlsToOptions() {
    mnuOAutoSearchOnPaste->setChecked(opt_GetSearchOnPaste());
    mnuOAutoSelectClassification->setChecked(opt_GetShowClassification());
    mnuOShowToolTips->setChecked(opt_GetShowToolTips());
    if (opt_GetShowToolTips()) {
        cmdSearch->setToolTip(LoadText(5018));
        cmdBAD->setToolTip(LoadText(5019));
        cmdSearchClassification->setToolTip(LoadText(5020));
        cmdCopyAll->setToolTip(LoadText(5023));
        // Hidden slots are covered too, and each call makes its own metadata request.
        for (int i = 0; i < kSlots; ++i) setLabelToolTip(i);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{cmdSearch, cmdBAD, cmdSearchClassification, cmdCopyAll})
            w->setToolTip(QString());
        for (QLabel* label : lblClassification) label->setToolTip(QString());
    }
}

void frmSearch::displayConcordance(const Concordance& c) {
    for (int i = 0; i < kSlots; ++i) {
        if (cboClassification[i]->isHidden()) continue;
        // One Try for each slot, so a code that fails leaves the remaining slots to be filled.
        Try([&] {
            const QString name = goGlobals().ClassificationExternalName(lblClassification[i]->text());
            cboClassification[i]->setEditText(c.code(name));
        });
    }
    // Comes after the loop because getClassificationNameCode copies the code out of the default
    // slot's combo, which must already hold the new one.
    if (TryIf([] { return opt_GetShowClassification(); }))
        Try([this] { getClassificationNameCode(opt_GetDefaultClassificationIndex()); });
}

void frmSearch::clearConcordance() {
    for (QComboBox* combo : cboClassification) compat::ClearList(combo);
}
