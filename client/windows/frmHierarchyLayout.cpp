// The hierarchy window's controls at their places (twips), the wiring of
// their events, and SetResource, which loads the captions.
#include "frmHierarchy.h"

#include "ButtonKeys.h"
#include "Captions.h"
#include "Click.h"
#include "Controls.h"
#include "Mouse.h"
#include "TabOrder.h"
#include "Globals.h"
#include "Language.h"
#include "Twips.h"
#include "frmSearch.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using compat::NewPlaced;
using compat::PlaceTw;

namespace {

// The client area of the window, in twips.
constexpr int kWidthTw = 7425;
// The lowest frame ends at 2040 + 2295 = 4335, which leaves 90 twips below it; the same margin is
// left at the right, where the frames end at 7335 of 7425.
constexpr int kHeightTw = 4425;

// The rows of the major-activity and hierarchy frames: a narrow code box
// and a wide title box.
constexpr int kCodeLeftTw = 120;
// The code box ends at 1935, 105 twips before the title box, and the title box ends at 7095, 120
// inside the frames' width of 7215. A change to one width has to keep these sums.
constexpr int kCodeWidthTw = 1815;
constexpr int kTitleLeftTw = 2040;
constexpr int kTitleWidthTw = 5055;
constexpr int kBoxHeightTw = 285;
constexpr int kFirstRowTopTw = 270;
// A step is the box height of 285 and a gap of 105. The fifth row starts at 270 + 4 * 390 = 1830
// and ends at 2115, inside the frame height of 2295; more rows need a higher frame and window.
constexpr int kRowStepTw = 390;

// A read-only box of a row.
QLineEdit* RowBox(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    PlaceTw(box, left, top, width, kBoxHeightTw);
    return box;
}

// The whole text selected when the box gets the focus.
void SelectAllOnFocus(QLineEdit* box) {
    compat::OnGotFocus(box, [box] { box->selectAll(); });
}

}  // namespace

// The window keeps a reference to the main window, which must therefore outlive it. The controls
// are created before the events are connected, because connectEvents uses their pointers. Captions
// come later, at each load.
frmHierarchy::frmHierarchy(frmSearch& mainWindow)
    : compat::Dialog(&mainWindow),
      compat::Form(*this, QStringLiteral("frmHierarchy")),
      main_(mainWindow) {
    compat::MakeFixedDialog(this, QStringLiteral("frmHierarchy"), kWidthTw, kHeightTw);
    createControls();
    connectEvents();
    compat::NoDefaultButtons(this);
    compat::UseButtonKeys(this);
    setCancelHandler(compat::EventHandler([this] { cmdClose_Click(); }));
}

frmHierarchy::~frmHierarchy() = default;

// Each control has a Qt parent that deletes it, so the members are plain pointers. Places inside a
// frame count from that frame's corner, not from the window's.
void frmHierarchy::createControls() {
    fraTop = NewPlaced<QGroupBox>(this, "fraTop", 120, 0, 5895, 1275);
    using compat::Placed;
    lblClassificationName = Placed(compat::NewLabel(fraTop, QStringLiteral("lblClassificationName")),
                                   120, 240, 2775, 255);
    cboClassificationName = Placed(
        compat::NewDropDownList(fraTop, QStringLiteral("cboClassificationName")), 120, 480, 2775, 315);
    lblClassificationCode = Placed(compat::NewLabel(fraTop, QStringLiteral("lblClassificationCode")),
                                   3000, 240, 2775, 255);
    // This combo is editable, unlike the one for the name: a code may be typed as well as picked.
    // The Enter handler and the use of lineEdit() in connectEvents depend on that, since a combo
    // that is not editable has no line edit.
    cboClassificationCode = Placed(
        compat::NewEditableCombo(fraTop, QStringLiteral("cboClassificationCode")), 3000, 480, 2775, 315);
    linSeparator = NewPlaced<QFrame>(fraTop, "linSeparator", 120, 870, 5655, 30);
    linSeparator->setFrameShape(QFrame::HLine);
    linSeparator->setFrameShadow(QFrame::Sunken);
    optEnglishSearch = NewPlaced<QRadioButton>(fraTop, "optEnglishSearch", 120, 960, 1335, 255);
    optFrenchSearch = NewPlaced<QRadioButton>(fraTop, "optFrenchSearch", 1560, 960, 1335, 255);

    cmdHierarchy = NewPlaced<QPushButton>(this, "cmdHierarchy", 6120, 120, 1215, 375);
    cmdClose = NewPlaced<QPushButton>(this, "cmdClose", 6120, 600, 1215, 375);

    fraMajorActivity = NewPlaced<QGroupBox>(this, "fraMajorActivity", 120, 1320, 7215, 675);
    txtMAName = RowBox(fraMajorActivity, QStringLiteral("txtMAName"), kCodeLeftTw,
                          kFirstRowTopTw, kCodeWidthTw);
    txtMAText = RowBox(fraMajorActivity, QStringLiteral("txtMAText"), kTitleLeftTw,
                          kFirstRowTopTw, kTitleWidthTw);

    fraHierarchy = NewPlaced<QGroupBox>(this, "fraHierarchy", 120, 2040, 7215, 2295);
    // Row 3, for example, gets the names txtCode_3 and txtTitle_3 and the top 270 + 3 * 390 =
    // 1440.
    for (int i = 0; i < kRows; ++i) {
        const QString n = QString::number(i);
        const int top = kFirstRowTopTw + kRowStepTw * i;
        txtCode[i] = RowBox(fraHierarchy, QStringLiteral("txtCode_") + n, kCodeLeftTw, top,
                               kCodeWidthTw);
        txtTitle[i] = RowBox(fraHierarchy, QStringLiteral("txtTitle_") + n, kTitleLeftTw, top,
                                kTitleWidthTw);
    }

    // Close first, so that the focus starts there; then top to bottom.
    QWidget* order[] = {cmdClose, cboClassificationName, cboClassificationCode, optEnglishSearch,
                        optFrenchSearch, cmdHierarchy, txtMAName, txtMAText};
    // Each call puts the second widget right after the first, so the pairs must be linked in
    // order; the eight widgets give seven pairs.
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    // The chain goes on from the last widget above and runs across each row, the code before its
    // title, then down to the next row.
    QWidget* previous = txtMAText;
    for (int i = 0; i < kRows; ++i) {
        setTabOrder(previous, txtCode[i]);
        setTabOrder(txtCode[i], txtTitle[i]);
        previous = txtTitle[i];
    }
    compat::TabToCheckedOptions(this);
    compat::ShowTextsFromStart(this);
}

void frmHierarchy::connectEvents() {
    using compat::EventHandler;
    // The load relies on this connection: setting the list index there fills the code combo and
    // starts the first look-up.
    compat::OnClick(cboClassificationName, [this] { cboClassificationName_Click(); });
    compat::OnClick(cboClassificationCode, [this] { cboClassificationCode_Click(); });
    // Enter has its own handler because it also moves the focus to cmdHierarchy, which a pick from
    // the list does not.
    compat::OnEnter(cboClassificationCode, [this] { cboClassificationCode_KeyPress_Enter(); });
    compat::OnClick(optEnglishSearch, [this] { optEnglishSearch_Click(); });
    compat::OnClick(optFrenchSearch, [this] { optFrenchSearch_Click(); });
    connect(cmdHierarchy, &QPushButton::clicked, this,
            EventHandler([this] { cmdHierarchy_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, EventHandler([this] { cmdClose_Click(); }));

    QComboBox* code = cboClassificationCode;
    compat::OnGotFocus(code, [code] { code->lineEdit()->selectAll(); });
    SelectAllOnFocus(txtMAName);
    SelectAllOnFocus(txtMAText);
    for (int i = 0; i < kRows; ++i) {
        SelectAllOnFocus(txtCode[i]);
        SelectAllOnFocus(txtTitle[i]);
    }
}

// Texts 63 and 64 also name the two fields in the look-up failure messages of frmHierarchy.cpp, so
// a caption given another id here needs the same change there.
void frmHierarchy::SetResource() {
    setWindowTitle(LoadText(300, {"|1", goGlobals().ApplicationName()}));
    lblClassificationName->setText(LoadText(63));
    lblClassificationCode->setText(LoadText(64));
    optEnglishSearch->setText(LoadText(46));
    optFrenchSearch->setText(LoadText(47));
    cmdHierarchy->setText(LoadText(65));
    cmdClose->setText(LoadText(48));
    fraMajorActivity->setTitle(LoadText(301));
    fraHierarchy->setTitle(LoadText(302));
    compat::FitCaptions(this);
}
