// The BAD details windows: layout, captions, load, unload and Close.
#include "frmBadSA.h"

#include "ButtonKeys.h"
#include "Captions.h"
#include "Controls.h"
#include "Click.h"
#include "Globals.h"
#include "Guard.h"
#include "Language.h"
#include "Twips.h"
#include "Utility.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using compat::NewPlaced;
using compat::PlaceTw;

namespace {

// A read-only box of several lines with a vertical scroll bar in its frame.
QPlainTextEdit* DescriptionBox(QGroupBox* frame, const char* name) {
    auto* box = NewPlaced<QPlainTextEdit>(frame, name, 120, 240, 6015, 615);
    compat::MakeReadOnlyWithCaret(box);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

// The box starts 120 twips inside its frame, so a width 240 less than the frame's leaves equal
// margins on both sides: 1455 in a frame of 1695, 1215 in a frame of 1455.
QLineEdit* LockedBox(QGroupBox* frame, const char* name, int width) {
    auto* box = NewPlaced<QLineEdit>(frame, name, 120, 240, width, 285);
    box->setReadOnly(true);
    return box;
}

}  // namespace

// The French frame starts 1080 twips below the English one: 975 for the frame and a gap of 105.
// The height passed in must leave room for both. With a top of 120 the French frame runs from 1200
// to 2175 in a window 2250 high; with 840 it runs from 1920 to 2895 in one of 2970.
BadDetailsWindow::BadDetailsWindow(const char* name, int width, int height, int descriptionsTop,
                                   int closeLeft)
    : compat::Form(*this, QLatin1String(name)) {
    setObjectName(QLatin1String(name));
    // Fixed dialog border, no minimise or maximise button, not in the task bar.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(compat::TwipsToPixels(width), compat::TwipsToPixels(height));
    fraBadDescriptionEnglish =
        NewPlaced<QGroupBox>(this, "fraBadDescriptionEnglish", 120, descriptionsTop, 6255, 975);
    txtBadDescriptionEnglish = DescriptionBox(fraBadDescriptionEnglish, "txtBadDescriptionEnglish");
    fraBadDescriptionFrench =
        NewPlaced<QGroupBox>(this, "fraBadDescriptionFrench", 120, descriptionsTop + 1080, 6255, 975);
    txtBadDescriptionFrench = DescriptionBox(fraBadDescriptionFrench, "txtBadDescriptionFrench");
    cmdClose = NewPlaced<QPushButton>(this, "cmdClose", closeLeft, 240, 1095, 375);
    compat::NoDefaultButtons(this);
    compat::UseButtonKeys(this);
    compat::OnClick(cmdClose, [this] { cmdClose_Click(); });
    // Esc and the close box press Close.
    setCancelHandler([this] { compat::RunEvent([this] { cmdClose_Click(); }); });
}

// Loading empties the boxes, so a caller that fills in descriptions must do it once the window is
// loaded; text written before a load is lost.
void BadDetailsWindow::showModal() {
    load();
    compat::ShowModal(*this);
}

void BadDetailsWindow::cmdClose_Click() { unload(); }

// clearBoxes and SetResource are virtual, so frmBad's three extra boxes and frames are covered
// from here too. Each Try stands alone, so that a position that cannot be restored does not cost
// the window its captions.
void BadDetailsWindow::formLoad() {
    clearBoxes();
    Try([this] { RestoreFormPosition(*this); });
    Try([this] { SetResource(); });
}

void BadDetailsWindow::formUnload() {
    Try([this] { SaveFormPosition(*this); });
}

void BadDetailsWindow::SetResource() {
    setWindowTitle(LoadText(225, {"|1", goGlobals().ApplicationName()}));
    cmdClose->setText(LoadText(48));
    fraBadDescriptionEnglish->setTitle(LoadText(204));
    fraBadDescriptionFrench->setTitle(LoadText(205));
    compat::FitCaptions(this);
}

void BadDetailsWindow::clearBoxes() {
    txtBadDescriptionEnglish->clear();
    txtBadDescriptionFrench->clear();
}

frmBadSA::frmBadSA() : BadDetailsWindow("frmBadSA", 7665, 2250, 120, 6480) {}

// Each gap is 105 twips: the frames end at 1815, 3615 and 5175 and their right neighbours start at
// 1920, 3720 and 5280, the last being Close. The row ends at 735, above the descriptions at 840.
frmBad::frmBad() : BadDetailsWindow("frmBad", 6525, 2970, 840, 5280) {
    fraBad = NewPlaced<QGroupBox>(this, "fraBad", 120, 120, 1695, 615);
    txtBadId = LockedBox(fraBad, "txtBadId", 1455);
    fraConcordanceId = NewPlaced<QGroupBox>(this, "fraConcordanceId", 1920, 120, 1695, 615);
    txtConcordanceId = LockedBox(fraConcordanceId, "txtConcordanceId", 1455);
    fraDateChanged = NewPlaced<QGroupBox>(this, "fraDateChanged", 3720, 120, 1455, 615);
    txtDateChanged = LockedBox(fraDateChanged, "txtDateChanged", 1215);
}

// The base call fits the captions before these three titles are set, so the fitting runs once more
// at the end.
void frmBad::SetResource() {
    BadDetailsWindow::SetResource();
    fraBad->setTitle(LoadText(201));
    fraConcordanceId->setTitle(LoadText(202));
    fraDateChanged->setTitle(LoadText(203));
    compat::FitCaptions(this);
}

void frmBad::clearBoxes() {
    BadDetailsWindow::clearBoxes();
    txtBadId->clear();
    txtConcordanceId->clear();
    txtDateChanged->clear();
}
