// The options dialog's controls at their places (twips), its load from the
// options module, the moves between the two classification lists, the
// default classification combo, the view size check and OK / Cancel.
#include "frmOptions.h"

#include "Busy.h"
#include "ButtonKeys.h"
#include "Captions.h"
#include "Click.h"
#include "ClientError.h"
#include "ClientMessages.h"
#include "Controls.h"
#include "Focus.h"
#include "Globals.h"
#include "Guard.h"
#include "Language.h"
#include "Messages.h"
#include "Mouse.h"
#include "Options.h"
#include "TextLists.h"
#include "Twips.h"
#include "Utility.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

using compat::Busy;
using compat::NewPlaced;
using compat::PlaceTw;

namespace {

// The client area of the dialog, in twips.
constexpr int kWidthTw = 5415;
// The buttons end at 3120 + 375 = 3495, 90 twips above the lower edge; the tab control ends at
// 5295, 120 before the right one.
constexpr int kHeightTw = 3585;
// Places on the pages are given from the top of the tab control; the pages
// begin under the row of tabs.
constexpr int kPageTopTw = 345;

// Page General: the design rows (from the top of the tab control). Loading
// moves the three shown check boxes down and the view size row up, closing
// the gap that the two hidden boxes leave.
constexpr int kCheckLeftTw = 240;
constexpr int kCheckWidthTw = 4695;
constexpr int kRowHeightTw = 255;
constexpr int kSearchOnPasteTopTw = 480;
constexpr int kShowClassificationTopTw = 840;
constexpr int kShowToolTipsTopTw = 1200;
constexpr int kShowBADIdTopTw = 1560;
constexpr int kShowWeightTopTw = 1920;
constexpr int kReadLimitTopTw = 2400;
constexpr int kReadLimitLabelWidthTw = 3975;
constexpr int kReadLimitBoxLeftTw = 4320;
constexpr int kReadLimitBoxWidthTw = 495;
constexpr int kReadLimitBoxHeightTw = 285;
// The shown check boxes go from 480, 840 and 1200 to 680, 1040 and 1400, and the view size row
// from 2400 to 2240. The hidden boxes had their rows at 1560 and 1920, between the two groups.
constexpr int kChecksDownTw = 200;
constexpr int kReadLimitUpTw = 160;

// The view size limits.
constexpr int16_t kReadLimitMin = 1;
constexpr int16_t kReadLimitMax = 100;
// Three characters are enough for the largest accepted value, 100, but they also admit 101 to 999,
// so checkReadLimit still has to test the range.
constexpr int kReadLimitTyping = 3;

QPushButton* BoldButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
    auto* b = NewPlaced<QPushButton>(parent, name, left, top, width, height);
    b->setText(caption);
    // The font is copied, changed and set again because font() gives read access only.
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

// Several rows can be selected at once, which moveSelectedItems and the selectAll calls of the two
// "all" buttons rely on.
QListWidget* ExtendedList(QWidget* parent, const char* name, int left, int top, int width,
                          int height) {
    auto* l = NewPlaced<QListWidget>(parent, name, left, top, width, height);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return l;
}

// A place on a page, from the top of the tab control.
void PlaceOnPage(QWidget* w, int left, int top, int width, int height) {
    // A widget's place counts from its page, not from the tab control, so the height of the tab
    // row is taken off: a design top of 480 becomes 135 on the page.
    PlaceTw(w, left, top - kPageTopTw, width, height);
}

}  // namespace

// connectEvents uses the pointers that createControls sets, so their order is fixed. Most captions
// are still empty after construction; SetResource fills them at each load.
frmOptions::frmOptions(QWidget* parent)
    : compat::Dialog(parent), compat::Form(*this, QStringLiteral("frmOptions")) {
    compat::MakeFixedDialog(this, QStringLiteral("frmOptions"), kWidthTw, kHeightTw);
    createControls();
    connectEvents();
    compat::NoDefaultButtons(this);
    compat::UseButtonKeys(this);
    setCancelHandler(compat::EventHandler([this] { cmdCancel_Click(); }));
}

frmOptions::~frmOptions() = default;

void frmOptions::createControls() {
    tabOptions = NewPlaced<QTabWidget>(this, "tabOptions", 120, 120, 5175, 2895);
    // The pages are made without a parent; addTab hands them to the tab control, which then owns
    // them and the controls on them.
    pageGeneral = new QWidget;
    pageGeneral->setObjectName(QStringLiteral("pageGeneral"));
    pageClassifications = new QWidget;
    pageClassifications->setObjectName(QStringLiteral("pageClassifications"));
    tabOptions->addTab(pageGeneral, QString());
    tabOptions->addTab(pageClassifications, QString());

    cmdOK = NewPlaced<QPushButton>(this, "cmdOK", 3000, 3120, 1095, 375);
    // SetResource does not touch this caption, so this is the one place where it is set.
    cmdOK->setText(QStringLiteral("&OK"));  // design caption
    cmdCancel = NewPlaced<QPushButton>(this, "cmdCancel", 4200, 3120, 1095, 375);

    chkSearchOnPaste = new QCheckBox(pageGeneral);
    chkSearchOnPaste->setObjectName(QStringLiteral("chkSearchOnPaste"));
    chkShowClassification = new QCheckBox(pageGeneral);
    chkShowClassification->setObjectName(QStringLiteral("chkShowClassification"));
    chkShowToolTips = new QCheckBox(pageGeneral);
    chkShowToolTips->setObjectName(QStringLiteral("chkShowToolTips"));
    chkShowBADId = new QCheckBox(pageGeneral);
    chkShowBADId->setObjectName(QStringLiteral("chkShowBADId"));
    chkShowWeight = new QCheckBox(pageGeneral);
    chkShowWeight->setObjectName(QStringLiteral("chkShowWeight"));
    lblReadLimit = compat::NewLabel(pageGeneral, QStringLiteral("lblReadLimit"));
    txtReadLimit = new QLineEdit(pageGeneral);
    txtReadLimit->setObjectName(QStringLiteral("txtReadLimit"));
    txtReadLimit->setAlignment(Qt::AlignRight);
    compat::SetTypingLimit(txtReadLimit, kReadLimitTyping);
    // The design places; loading moves the shown rows.
    const std::pair<QWidget*, int> rows[] = {
        {chkSearchOnPaste, kSearchOnPasteTopTw}, {chkShowClassification, kShowClassificationTopTw},
        {chkShowToolTips, kShowToolTipsTopTw},   {chkShowBADId, kShowBADIdTopTw},
        {chkShowWeight, kShowWeightTopTw},
    };
    // The boxes were created without a place, so a new check box needs an entry in this table as
    // well.
    for (const auto& [box, top] : rows)
        PlaceOnPage(box, kCheckLeftTw, top, kCheckWidthTw, kRowHeightTw);
    placeReadLimitRow(0);

    QWidget* p = pageClassifications;
    // ExtendedList and BoldButton take places on the page, so the calls here subtract kPageTopTw
    // themselves, while PlaceOnPage does it for the labels and the combo below.
    lstClassification = ExtendedList(p, "lstClassification", 120, 420 - kPageTopTw, 1815, 1455);
    // An ampersand in a button caption marks the next character as its access key and is not
    // shown, so this one reads ">>" and the one for removing all reads "<<".
    cmdAddAll = BoldButton(p, "cmdAddAll", QStringLiteral(">&>"), 2040, 540 - kPageTopTw, 495, 300);
    cmdAdd = BoldButton(p, "cmdAdd", QStringLiteral(">"), 2040, 900 - kPageTopTw, 495, 300);
    cmdRemove = BoldButton(p, "cmdRemove", QStringLiteral("<"), 2040, 1260 - kPageTopTw, 495, 300);
    cmdRemoveAll =
        BoldButton(p, "cmdRemoveAll", QStringLiteral("&<<"), 2040, 1620 - kPageTopTw, 495, 300);
    lstChoice = ExtendedList(p, "lstChoice", 2640, 420 - kPageTopTw, 1815, 1455);
    cmdUp = NewPlaced<QPushButton>(p, "cmdUp", 4560, 780 - kPageTopTw, 375, 375);
    cmdUp->setText(QString(QChar(0x2191)));  // an upward arrow
    cmdDown = NewPlaced<QPushButton>(p, "cmdDown", 4560, 1260 - kPageTopTw, 375, 375);
    cmdDown->setText(QString(QChar(0x2193)));  // a downward arrow
    lblDefaultClassification = compat::NewLabel(p, QStringLiteral("lblDefaultClassification"));
    PlaceOnPage(lblDefaultClassification, 2640, 1995, 735, kRowHeightTw);
    cboDefaultClassification =
        compat::NewDropDownList(p, QStringLiteral("cboDefaultClassification"));
    PlaceOnPage(cboDefaultClassification, 3375, 1965, 1080, 315);
    lblMaxNumOfClassification = compat::NewLabel(p, QStringLiteral("lblMaxNumOfClassification"));
    PlaceOnPage(lblMaxNumOfClassification, 120, 2400, 4815, kRowHeightTw);
}

// The shift counts from the design place, not from where the row stands now, so repeated loads do
// not push it further. With a shift of -160 the row is at 2240: the label goes to 1895 on the page
// and the box, 15 higher, to 1880.
void frmOptions::placeReadLimitRow(int shiftTw) {
    const int top = kReadLimitTopTw + shiftTw;
    PlaceOnPage(lblReadLimit, kCheckLeftTw, top, kReadLimitLabelWidthTw, kRowHeightTw);
    // The box is a little higher than the label and centred on its row.
    PlaceOnPage(txtReadLimit, kReadLimitBoxLeftTw, top - (kReadLimitBoxHeightTw - kRowHeightTw) / 2,
                kReadLimitBoxWidthTw, kReadLimitBoxHeightTw);
}

void frmOptions::connectEvents() {
    using compat::EventHandler;
    connect(cmdOK, &QPushButton::clicked, this, EventHandler([this] { cmdOK_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, EventHandler([this] { cmdCancel_Click(); }));
    connect(cmdAdd, &QPushButton::clicked, this, EventHandler([this] { cmdAdd_Click(); }));
    connect(cmdAddAll, &QPushButton::clicked, this, EventHandler([this] { cmdAddAll_Click(); }));
    connect(cmdRemove, &QPushButton::clicked, this, EventHandler([this] { cmdRemove_Click(); }));
    connect(cmdRemoveAll, &QPushButton::clicked, this,
            EventHandler([this] { cmdRemoveAll_Click(); }));
    connect(cmdUp, &QPushButton::clicked, this, EventHandler([this] { cmdUp_Click(); }));
    connect(cmdDown, &QPushButton::clicked, this, EventHandler([this] { cmdDown_Click(); }));
    // A double-click does what the Add or Remove button beside the list does, by calling the same
    // handler.
    compat::OnDoubleClick(lstClassification, [this] { lstClassification_DblClick(); });
    compat::OnDoubleClick(lstChoice, [this] { lstChoice_DblClick(); });
    for (QCheckBox* box : {chkSearchOnPaste, chkShowClassification, chkShowWeight, chkShowToolTips})
        compat::OnClick(box, [this] { checkBoxClicked(); });
    compat::OnLostFocus(txtReadLimit, [this] { txtReadLimit_LostFocus(); });
}

void frmOptions::SetResource() {
    setWindowTitle(LoadText(450, {"|1", goGlobals().ApplicationName()}));
    // The tab is looked up by its page, so the titles stay right if the order of the tabs changes.
    tabOptions->setTabText(tabOptions->indexOf(pageGeneral), LoadText(451));
    tabOptions->setTabText(tabOptions->indexOf(pageClassifications), LoadText(452));
    cmdCancel->setText(LoadText(49));
    chkSearchOnPaste->setText(LoadText(453));
    chkShowClassification->setText(LoadText(455));
    chkShowToolTips->setText(LoadText(457));
    chkShowBADId->setText(LoadText(92));
    chkShowWeight->setText(LoadText(456));
    lblReadLimit->setText(LoadText(458));
    lblDefaultClassification->setText(LoadText(459));
    // The limit in the text comes from the constant that moveSelectedItems enforces, so the two
    // cannot drift apart.
    lblMaxNumOfClassification->setText(LoadText(454, {"|1", kMaxSelectedClassifications}));
    compat::FitCaptions(this);
}

void frmOptions::showModal() {
    load();
    // A load may end in the window's own unload.
    if (isLoaded()) compat::ShowModal(*this);
}

// Reads the stored options into the controls and splits the classification names between the two
// lists. The controls hold working copies: nothing goes back to the options module until
// cmdOK_Click. The default combo and the Add buttons are set last because both depend on what
// lstChoice holds.
void frmOptions::formLoad() {
    // Every opening starts as cancelled: only OK says otherwise, so that
    // the close box never counts as OK.
    cancelled_ = true;
    Busy::set(true);
    Try([this] { RestoreFormPosition(*this); });
    Try([this] { SetResource(); });
    tabOptions->setCurrentWidget(pageGeneral);

    chkSearchOnPaste->setChecked(opt_GetSearchOnPaste());
    chkShowClassification->setChecked(opt_GetShowClassification());
    chkShowToolTips->setChecked(opt_GetShowToolTips());
    chkShowWeight->setChecked(opt_GetShowWeight());

    chkShowBADId->hide();
    chkShowWeight->hide();
    // Although hidden and disabled, the box carries the stored setting through the dialog: it was
    // filled above, and cmdOK_Click writes its state back.
    chkShowWeight->setEnabled(false);
    for (const auto& [box, top] : {std::pair<QWidget*, int>{chkSearchOnPaste, kSearchOnPasteTopTw},
                                   {chkShowClassification, kShowClassificationTopTw},
                                   {chkShowToolTips, kShowToolTipsTopTw}})
        PlaceOnPage(box, kCheckLeftTw, top + kChecksDownTw, kCheckWidthTw, kRowHeightTw);
    placeReadLimitRow(-kReadLimitUpTw);

    txtReadLimit->setText(QString::number(opt_GetReadLimit()));

    const QStringList selected = opt_GetSelectedClassifications();
    const int d = opt_GetDefaultClassificationIndex();
    // The default is remembered by name because its index may shift when unknown names are dropped
    // below. With A, B and C selected, index 2 and B unknown, C is still found, now in row 1. A
    // negative index counts as 0; one past the end leaves the name empty, and
    // fillDefaultClassification then takes the first row.
    m_defaultClassification = QString();
    if (!selected.isEmpty() && d < selected.size())
        m_defaultClassification = selected.at(d < 0 ? 0 : d);

    // Without a value the list of names could not be read. In that case, or when the list is
    // empty, the selected names are kept unchecked, so that a failed read does not empty the
    // coder's selection; nothing is then offered in lstClassification.
    std::optional<QStringList> all;
    Try([&] { all = goGlobals().AllClassifDisplayNames(); });
    QStringList chosen;
    for (const QString& name : selected)
        if (!all || all->isEmpty() || all->contains(name)) chosen << name;
    compat::ClearList(lstChoice);
    compat::AddItems(lstChoice, chosen);
    // Only names that are not already chosen are offered, so a name starts out in one list or the
    // other, not in both.
    QStringList available;
    if (all)
        for (const QString& name : *all)
            if (!chosen.contains(name)) available << name;
    compat::ClearList(lstClassification);
    compat::AddItems(lstClassification, available);

    fillDefaultClassification();
    enableAddButtons();
    Busy::set(false);
}

void frmOptions::formUnload() { Try([this] { SaveFormPosition(*this); }); }

void frmOptions::checkBoxClicked() {
    // A box that changes while the dialog is not on show leaves the focus alone.
    if (cmdOK->isVisible()) cmdOK->setFocus();
}

void frmOptions::SetFocusOnTxtReadLimit() {
    // The box must be on the current page before it can take the focus.
    tabOptions->setCurrentWidget(pageGeneral);
    txtReadLimit->setFocus();
    txtReadLimit->selectAll();
}

// Returns true only for a whole number from 1 to 100. In every other case the coder gets a message
// and the focus goes back to the box with its text selected, so callers need only stop.
bool frmOptions::checkReadLimit() {
    checking_ = true;
    // The flag is cleared by a destructor so that each return and each exception resets it. It is
    // declared outside the try block and therefore stays set while the catch block shows its
    // message; cmdOK_Click reads it to ignore clicks that arrive meanwhile.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{checking_};
    try {
        int16_t n = 0;
        const ConversionFailure failure = ReadInteger(TrimBlanks(txtReadLimit->text()), n);
        if (failure == ConversionFailure::NotANumber) {
            SetFocusOnTxtReadLimit();  // page General first
            compat::Warn(LoadText(5022));
            // The first call brings up the page with the box before the message appears; this one
            // takes the focus back after the message has had it.
            SetFocusOnTxtReadLimit();
            return false;
        }
        // A conversion that fails in some other way than by not being a number is thrown, to get
        // the general error text in the catch block below.
        if (failure != ConversionFailure::None) throw ConversionError(failure);
        // Both limits are accepted: 1 and 100 pass, 0 and 101 are refused.
        if (n < kReadLimitMin || n > kReadLimitMax) {
            compat::Warn(LoadText(5021));
            SetFocusOnTxtReadLimit();
            return false;
        }
        return true;
    } catch (const ClientError& e) {
        // The message has its own Try, so that trouble in showing it still leaves the focus on the
        // box and the answer false.
        Try([&] { compat::Warn(UnexpectedErrorText(e)); });
        SetFocusOnTxtReadLimit();
        return false;
    }
}

void frmOptions::txtReadLimit_LostFocus() {
    // Leaving for Cancel needs no valid view size.
    if (QApplication::focusWidget() == cmdCancel) return;
    // The result is not needed here: a failed check has already given its message and sent the
    // focus back.
    checkReadLimit();
}

void frmOptions::cmdOK_Click() {
    // A click that arrives while the check that moving the focus here ran
    // shows its message, or after it has sent the focus back to the box, was
    // answered by that message already.
    if (checking_ || txtReadLimit->hasFocus()) return;
    // The check runs here as well: the box may hold a value that never
    // passed it (the coder went to Cancel first and then clicked OK).
    if (!checkReadLimit()) return;
    // The combo lists the rows of lstChoice in the same order, so this index fits the list stored
    // below. With nothing chosen it is -1, which a later load treats as the first entry if there
    // is one by then.
    opt_SetDefaultClassificationIndex(static_cast<int16_t>(cboDefaultClassification->currentIndex()));
    // The same trimmed text has just passed checkReadLimit, so this second conversion gives a
    // number from 1 to 100.
    opt_SetReadLimit(ToInteger(TrimBlanks(txtReadLimit->text())));
    opt_SetSearchOnPaste(chkSearchOnPaste->isChecked());
    opt_SetSelectedClassifications(getChosenClassifications());
    opt_SetShowWeight(chkShowWeight->isChecked());
    opt_SetShowClassification(chkShowClassification->isChecked());
    opt_SetShowToolTips(chkShowToolTips->isChecked());
    opt_SaveOptions();
    // This changes only after the options are saved, so an exception on the way leaves the dialog
    // counted as cancelled.
    cancelled_ = false;
    unload();
}

// Nothing has to be undone, since the options module is written to only in cmdOK_Click.
void frmOptions::cmdCancel_Click() {
    cancelled_ = true;
    unload();
}

// Moves the selected rows to the end of the other list in their present order. The texts are
// collected and added first, then the old rows are deleted. When lstChoice is the target and
// overflows, the method calls itself once to send the surplus back.
void frmOptions::moveSelectedItems(QListWidget* source, QListWidget* target) {
    QStringList moved;
    for (int i = 0; i < source->count(); ++i)
        if (source->item(i)->isSelected()) moved << source->item(i)->text();
    compat::AddItems(target, moved);
    {
        const QSignalBlocker blocker(source);
        // The rows are removed from the end because taking one moves those after it up: going
        // forward with rows 1 and 2 selected, the old row 2 would slip into row 1 and be passed
        // over. takeItem gives up ownership, hence the delete.
        for (int i = source->count() - 1; i >= 0; --i)
            if (source->item(i)->isSelected()) delete source->takeItem(i);
    }
    if (target == lstChoice) {
        {
            const QSignalBlocker blocker(lstChoice);
            // Rows selected earlier must be deselected first, or they would go back along with the
            // surplus. With five chosen and four added, rows 7 and 8 of the nine are selected and
            // returned. That call has lstClassification as its target, so it cannot come back to
            // this branch.
            lstChoice->clearSelection();
            for (int i = kMaxSelectedClassifications; i < lstChoice->count(); ++i)
                lstChoice->item(i)->setSelected(true);
        }
        // Beyond the seventh, the items just appended go back.
        if (lstChoice->count() > kMaxSelectedClassifications)
            moveSelectedItems(lstChoice, lstClassification);
    }
    // By now any surplus has gone back, so the combo and the buttons are set from a list within
    // the limit.
    fillDefaultClassification();
    enableAddButtons();
}

// Has to run after each change in the number of rows in lstChoice. The buttons close when the
// limit is reached, not when it is passed.
void frmOptions::enableAddButtons() {
    const bool room = lstChoice->count() < kMaxSelectedClassifications;
    cmdAdd->setEnabled(room);
    cmdAddAll->setEnabled(room);
}

// Rebuilds the combo from lstChoice and selects the remembered name again, wherever its row is
// now. If the name is gone, p stays 0 and the first row becomes the default.
void frmOptions::fillDefaultClassification() {
    const QString remembered = m_defaultClassification;
    compat::ClearList(cboDefaultClassification);
    int p = 0;
    QStringList names;
    for (int i = 0; i < lstChoice->count(); ++i) {
        if (lstChoice->item(i)->text() == remembered) p = i;
        names << lstChoice->item(i)->text();
    }
    compat::AddItems(cboDefaultClassification, names);
    if (cboDefaultClassification->count() > 0) compat::SetListIndex(cboDefaultClassification, p);
    // What is really selected is remembered from here on. If B is the default of A and B and is
    // removed, A takes over and stays the default when B is added again. An empty list leaves an
    // empty name.
    m_defaultClassification = cboDefaultClassification->currentText();
}

// The order of the rows is kept, because the default is stored as an index into this list.
QStringList frmOptions::getChosenClassifications() const {
    QStringList chosen;
    for (int i = 0; i < lstChoice->count() && i < kMaxSelectedClassifications; ++i)
        chosen << lstChoice->item(i)->text();
    return chosen;
}

void frmOptions::cmdAdd_Click() {
    moveSelectedItems(lstClassification, lstChoice);
    cmdOK->setFocus();
}

// This works even while cmdAdd is disabled. With lstChoice full, the item is appended past the
// limit and moved straight back, to the end of lstClassification.
void frmOptions::lstClassification_DblClick() { cmdAdd_Click(); }

void frmOptions::cmdAddAll_Click() {
    // With more names than free places, the first ones in list order stay in lstChoice and the
    // rest return to lstClassification, which is empty by then, so they keep their order.
    lstClassification->selectAll();
    moveSelectedItems(lstClassification, lstChoice);
    cmdOK->setFocus();
}

void frmOptions::cmdRemove_Click() {
    // Moving in this direction needs no limit, since the check in moveSelectedItems applies to
    // lstChoice alone.
    moveSelectedItems(lstChoice, lstClassification);
    cmdOK->setFocus();
}

void frmOptions::lstChoice_DblClick() { cmdRemove_Click(); }

void frmOptions::cmdRemoveAll_Click() {
    lstChoice->selectAll();
    moveSelectedItems(lstChoice, lstClassification);
    cmdOK->setFocus();
}

void frmOptions::cmdUp_Click() { moveChosenItem(-1); }
void frmOptions::cmdDown_Click() { moveChosenItem(+1); }

void frmOptions::moveChosenItem(int step) {
    const int k = lstChoice->currentRow();
    // The row from which no step in this direction is possible: with four items, row 0 for Up and
    // row 3 for Down.
    const int limit = step < 0 ? 0 : lstChoice->count() - 1;
    // The current row can be one that is not selected, so both are tested. When nothing can move,
    // the focus goes to OK.
    if (lstChoice->count() == 0 || k < 0 || k == limit || !lstChoice->item(k)->isSelected()) {
        cmdOK->setFocus();
        return;
    }
    {
        const QSignalBlocker blocker(lstChoice);
        QListWidgetItem* item = lstChoice->takeItem(k);
        // The item is out of the list at this moment, so k + step is right both ways. From row 1,
        // Down finds the old row 2 already moved up to 1 and inserts after it, at 2. The list owns
        // the item again after this call.
        lstChoice->insertItem(k + step, item);
        // It stays the focused item, so that Up or Down again moves it on.
        lstChoice->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        // Taking the item out drops its selection, and the next Up or Down acts only on a selected
        // row.
        item->setSelected(true);
    }
    // The coder may have picked another default since the combo was last filled, so its text is
    // taken before the refill clears it. The refill is needed because the combo's order must
    // follow the list.
    m_defaultClassification = cboDefaultClassification->currentText();
    fillDefaultClassification();
    // Unlike the add and remove handlers, a move leaves the focus on the list, where the moved
    // item is still current.
    lstChoice->setFocus();
}
