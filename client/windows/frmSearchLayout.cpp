// The main window's controls at their places (twips), its menu bar and its
// four pop-up menus, the wiring of the control events, and SetResource,
// which loads every caption from the text table.
#include "frmSearch.h"

#include "ButtonKeys.h"
#include "Captions.h"
#include "Click.h"
#include "Controls.h"
#include "FitControls.h"
#include "FocusFrame.h"
#include "Globals.h"
#include "Language.h"
#include "MenuBarKeys.h"
#include "MenuKeys.h"
#include "Mouse.h"
#include "TabOrder.h"
#include "Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using compat::NewPlaced;
using compat::PlaceTw;

namespace {

// The client area of the window, in twips; the menu bar comes on top.
constexpr int kClientWidthTw = 10335;
// The four frames stack inside this height with gaps of 105 twips: they end at 1335, 3735, 5175
// and 7095, which leaves 135 below the last one. A frame made taller needs the ones under it moved
// and this value raised by the same amount.
constexpr int kClientHeightTw = 7230;

// The place is relative to the parent, so a label in a frame moves with that frame. The text stays
// empty until SetResource or other code sets it.
QLabel* Label(QWidget* parent, const char* name, int left, int top, int width, int height) {
    QLabel* l = compat::NewLabel(parent, QLatin1String(name));
    PlaceTw(l, left, top, width, height);
    return l;
}

// A label with the legacy single-line border.
QLabel* BorderLabel(QWidget* parent, const char* name, int left, int top, int width,
                    int height) {
    // Builds on Label, so name and place follow the same rules; only the border and the small
    // indent, which keeps the text off the border line, are added.
    QLabel* l = Label(parent, name, left, top, width, height);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setLineWidth(1);
    l->setIndent(2);
    return l;
}

// For fixed choices, such as the two filters and the classification name. A code that the coder
// may type needs Editable instead.
QComboBox* DropDown(QWidget* parent, const char* name, int left, int top, int width, int height) {
    QComboBox* c = compat::NewDropDownList(parent, QLatin1String(name));
    PlaceTw(c, left, top, width, height);
    return c;
}

// The coder can type into this one, so its text need not match a list entry. Code that reads it
// takes currentText, as detailsPaneEmpty does.
QComboBox* Editable(QWidget* parent, const char* name, int left, int top, int width, int height) {
    QComboBox* c = compat::NewEditableCombo(parent, QLatin1String(name));
    PlaceTw(c, left, top, width, height);
    return c;
}

// Read-only stops typing only: code can still set the text, and the coder can still select and
// copy it, which a disabled box would not allow.
QLineEdit* LockedBox(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* t = NewPlaced<QLineEdit>(parent, name, left, top, width, height);
    t->setReadOnly(true);
    return t;
}

// A ground of the program's own comes with a text colour of its own: under a
// desktop theme of light text on dark grounds, the theme's text on a fixed
// pale ground could not be read.
void SetColours(QWidget* w, QPalette::ColorRole groundRole, const QColor& ground,
                QPalette::ColorRole textRole, const QColor& text) {
    // Works on a copy of the widget's palette, so the roles not named here keep their colours.
    // setColor without a colour group sets active, inactive and disabled alike, so the chosen pair
    // also holds while the widget is disabled.
    QPalette p = w->palette();
    p.setColor(groundRole, ground);
    p.setColor(textRole, text);
    w->setPalette(p);
}

// The menu is the action's parent and deletes it; addAction alone would not take ownership. The
// item has no caption yet: SetResource gives it one from its table, and an item missing there
// stays blank.
QAction* Item(QMenu* menu, const char* name) {
    auto* a = new QAction(menu);
    a->setObjectName(QLatin1String(name));
    menu->addAction(a);
    return a;
}

// Qt flips the mark of a checkable action by itself before its handler runs. Picking the language
// that is already marked would therefore clear its mark, if chooseLanguage did not then set both
// marks of the pair again.
QAction* CheckItem(QMenu* menu, const char* name) {
    QAction* a = Item(menu, name);
    a->setCheckable(true);
    return a;
}

// The separator is returned and kept in a field so that it can be hidden together with its
// neighbours, as formLoad does with mnuFileS2.
QAction* Separator(QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(QLatin1String(name));
    return a;
}

// A menu shows in its parent through its menuAction, so that action gets the name as well.
// Caption, visibility and enabling of the entry are set on the action too, not on the menu.
QMenu* SubMenu(QMenu* parent, const char* name) {
    auto* m = new QMenu(parent);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    parent->addMenu(m);
    return m;
}

// Like SubMenu, but the menu bar is the parent and owner. The order of the calls is the order of
// the menus along the bar.
QMenu* TopMenu(QMenuBar* bar, const char* name) {
    auto* m = new QMenu(bar);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    bar->addMenu(m);
    return m;
}

}  // namespace

// Builds the window without captions, apart from the two arrows: formLoad loads them through
// SetResource. The steps depend on each other: the controls come before the helpers that go
// through them, and the menus before connectEvents, which hooks up their items.
frmSearch::frmSearch() : compat::Form(*this, QStringLiteral("frmSearch")) {
    setObjectName(QStringLiteral("frmSearch"));
    // Fixed single border: no resizing, no maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Has to run before the next four calls: they are given the whole window and work on the
    // controls found in it.
    createControls();
    compat::UseButtonKeys(this);
    compat::OrderTabsByPlace(this);
    compat::TabToCheckedOptions(this);
    compat::ShowTextsFromStart(this);
    createMenus();
    createPopupMenus();
    // First, so that the mouse filters of the events come before its own.
    connectEditCommands();
    // Qt calls the event filter installed last first, so connecting these events after the edit
    // commands lets them see a mouse event earlier. Swapping the two calls would reverse that.
    connectEvents();
    // The window takes its size from the layout: the fixed client area plus whatever height the
    // menu bar needs. The size follows when captions change the bar, and the coder cannot drag it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

frmSearch::~frmSearch() = default;

// Makes the controls and gives them their starting state, with no events connected yet, so nothing
// set here can run a handler. Qt's parent links own the controls; the fields only point to them.
void frmSearch::createControls() {
    // Parent of the four frames and of the result list. Its fixed size is what the layout's
    // fixed-size constraint builds the window around.
    central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmSearchClientArea"));
    central->setFixedSize(compat::TwipsToPixels(kClientWidthTw),
                          compat::TwipsToPixels(kClientHeightTw));
    setCentralWidget(central);

    // The places of the controls below count from the frame's corner, not the window's. cmdSearch
    // at 120, 240 in a frame at 120, 0 shows at 240, 240 of the client area.
    fraSearch = NewPlaced<QGroupBox>(central, "fraSearch", 120, 0, 10095, 1335);
    cmdSearch = NewPlaced<QPushButton>(fraSearch, "cmdSearch", 120, 240, 1455, 255);
    SetColours(cmdSearch, QPalette::Button, QColor(255, 255, 128), QPalette::ButtonText, Qt::black);
    lblFilterClassification = BorderLabel(fraSearch, "lblFilterClassification", 2400, 240, 1575, 255);
    lblFilterMajorActivity = BorderLabel(fraSearch, "lblFilterMajorActivity", 4200, 240, 1695, 255);
    cboFilterClassification = DropDown(fraSearch, "cboFilterClassification", 2400, 480, 1575, 300);
    cboFilterMajorActivity = DropDown(fraSearch, "cboFilterMajorActivity", 4200, 480, 5775, 300);
    // Radio buttons exclude each other only among children of one parent. With each English/French
    // pair in its own frame, the three language choices stay independent; moved into a common
    // parent, the six buttons would allow only one choice.
    optEnglishSearch = NewPlaced<QRadioButton>(fraSearch, "optEnglishSearch", 120, 600, 975, 255);
    optFrenchSearch = NewPlaced<QRadioButton>(fraSearch, "optFrenchSearch", 1200, 600, 1095, 255);
    txtSearch = NewPlaced<QLineEdit>(fraSearch, "txtSearch", 120, 960, 9855, 285);
    // Without this call Qt's default limit of 32767 characters would apply, also to pasted text.
    txtSearch->setMaxLength(std::numeric_limits<int>::max());  // no length limit

    fraActivity = NewPlaced<QGroupBox>(central, "fraActivity", 120, 1440, 10095, 2295);
    optEnglishActivity = NewPlaced<QRadioButton>(fraActivity, "optEnglishActivity", 120, 240, 975, 255);
    optFrenchActivity = NewPlaced<QRadioButton>(fraActivity, "optFrenchActivity", 1200, 240, 1095, 255);
    // Starts hidden and disabled. formLoad shows and enables it when the global settings ask for
    // the button; hiding alone would leave it enabled for code that clicks it.
    cmdCopyAll = NewPlaced<QPushButton>(fraActivity, "cmdCopyAll", 2520, 360, 975, 255);
    cmdCopyAll->hide();
    cmdCopyAll->setEnabled(false);
    cmdRulingResolve = NewPlaced<QPushButton>(fraActivity, "cmdRulingResolve", 3600, 360, 1215, 255);
    cmdRulingResolve->hide();
    cmdRulingResolve->setEnabled(false);
    lblViewSize = Label(fraActivity, "lblViewSize", 4920, 360, 1215, 255);
    lblViewSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtReadLimit = NewPlaced<QLineEdit>(fraActivity, "txtReadLimit", 6240, 360, 375, 285);
    txtReadLimit->setAlignment(Qt::AlignRight);
    // Three characters, so 999 is the largest number that can be typed. formLoad fills the box
    // from the read-limit option.
    compat::SetTypingLimit(txtReadLimit, 3);
    cmdPrevious = NewPlaced<QPushButton>(fraActivity, "cmdPrevious", 7080, 240, 375, 325);
    cmdPrevious->setText(QString(QChar(0x2191)));  // design caption: an upward arrow
    // Both arrow buttons start disabled because no result set is on screen yet to step through.
    cmdPrevious->setEnabled(false);
    // The pair is stacked: the upper button covers 240 to 565 and this one 600 to 925, just above
    // the list, which starts at 960 when measured from the frame.
    cmdNext = NewPlaced<QPushButton>(fraActivity, "cmdNext", 7080, 600, 375, 325);
    cmdNext->setText(QString(QChar(0x2193)));  // a downward arrow
    cmdNext->setEnabled(false);
    lblInView = Label(fraActivity, "lblInView", 7560, 360, 615, 255);
    lblInView->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Locked boxes get no length limit: Qt's would also cut text set from code.
    txtInViewFrom = LockedBox(fraActivity, "txtInViewFrom", 8280, 240, 495, 285);
    // Sits under txtInViewFrom at the same left edge, each box level with one arrow button.
    // formLoad empties both boxes and the total.
    txtInViewTo = LockedBox(fraActivity, "txtInViewTo", 8280, 600, 495, 285);
    lblMax = Label(fraActivity, "lblMax", 8880, 360, 375, 255);
    lblMax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtMaxTotal = LockedBox(fraActivity, "txtMaxTotal", 9360, 360, 495, 285);
    // Totals up to the database's too-many-hits limit have five digits.
    for (QLineEdit* box : {txtInViewFrom, txtInViewTo, txtMaxTotal}) compat::GrowToShowText(box);

    // The list belongs to the window and lies in front of the frame.
    lstActivity = NewPlaced<QListWidget>(central, "lstActivity", 240, 2400, 9855, 1230);
    // At most one row is selected, which the rest of the window relies on: one list index stands
    // for the selection, and an index below 0 means no row.
    lstActivity->setSelectionMode(QAbstractItemView::SingleSelection);
    compat::ShowFocusFrame(lstActivity);
    // Reorders only the siblings that exist now; the two frames made further down are stacked
    // above the list again. That does no harm at the designed place, where the list covers 2400 to
    // 3630 and so stays within fraActivity's 1440 to 3735.
    lstActivity->raise();
    // It paints the whole of its place, the ring around its rows too: zoomed
    // it lies over the frames, and under a scaling of a fractional ratio a
    // device pixel of that ring, which the frame's line leaves, would show
    // what lies below.
    lstActivity->setBackgroundRole(QPalette::Base);
    // The role set above only chooses the colour; without this switch Qt would not fill the
    // background with it.
    lstActivity->setAutoFillBackground(true);

    fraConcordance = NewPlaced<QGroupBox>(central, "fraConcordance", 120, 3840, 10095, 1335);
    cmdBAD = NewPlaced<QPushButton>(fraConcordance, "cmdBAD", 120, 240, 1455, 255);
    // The button takes the window's own ground and text colour. Both are read once here, so they
    // stay as they are if the desktop theme changes while the program runs.
    SetColours(cmdBAD, QPalette::Button, palette().color(QPalette::Window), QPalette::ButtonText,
               palette().color(QPalette::WindowText));
    // Each slot is a label, a tick and a code box, 1440 twips from the next. Slot 2 starts at 120
    // + 2880 = 3000 and ends at 4215. The frame's width of 10095 has room for seven: slot 6 ends
    // at 9975, while an eighth would start at 10200.
    for (int i = 0; i < kSlots; ++i) {
        // Gives each control a name with its slot number, such as lblClassification_0. The joined
        // byte string lives until the end of the statement that makes it, so the pointer passed on
        // is valid for the whole call.
        const QByteArray n = QByteArray::number(i);
        // The label is 855 wide and ends 105 before the tick, so the two share the upper row over
        // the code box, whose right edge is also the tick's.
        lblClassification[i] = BorderLabel(fraConcordance, ("lblClassification_" + n).constData(),
                                           120 + 1440 * i, 600, 855, 255);
        lblClassification[i]->setAlignment(Qt::AlignCenter);
        lblClassification[i]->setIndent(0);
        chkClassification[i] = NewPlaced<QCheckBox>(fraConcordance, ("chkClassification_" + n).constData(),
                                               1080 + 1440 * i, 600, 255, 255);
        cboClassification[i] = Editable(fraConcordance, ("cboClassification_" + n).constData(),
                                        120 + 1440 * i, 840, 1215, 300);
        // Label, tick and box must be hidden and shown together. shownSlotMarks looks only at the
        // label to decide whether a slot counts, so a tick or box shown without its label would be
        // ignored by the Search menu.
        lblClassification[i]->hide();
        chkClassification[i]->hide();
        cboClassification[i]->hide();
    }

    fraClassification = NewPlaced<QGroupBox>(central, "fraClassification", 120, 5280, 10095, 1815);
    cboClassificationName = DropDown(fraClassification, "cboClassificationName", 120, 240, 2295, 300);
    // Editable, because a code may be typed as well as picked. Pressing Enter in it does the same
    // as the button beside it, see connectEvents.
    cboClassificationCode = Editable(fraClassification, "cboClassificationCode", 2640, 240, 1575, 300);
    cmdSearchClassification = NewPlaced<QPushButton>(fraClassification, "cmdSearchClassification",
                                                4440, 240, 1935, 255);
    optEnglishClassification = NewPlaced<QRadioButton>(fraClassification, "optEnglishClassification",
                                                  6720, 240, 975, 255);
    optFrenchClassification = NewPlaced<QRadioButton>(fraClassification, "optFrenchClassification",
                                                 7800, 240, 1095, 255);
    // The design's light grey is the legacy face colour, the frames' own: the
    // pair shows the frame's background (a fill of its own would lay a patch
    // of another shade over the frame and its border line).
    txtClassificationTitle = LockedBox(fraClassification, "txtClassificationTitle", 120, 600, 9855, 285);
    txtClassificationDetail = NewPlaced<QPlainTextEdit>(fraClassification, "txtClassificationDetail",
                                                   120, 960, 9855, 735);
    compat::MakeReadOnlyWithCaret(txtClassificationDetail);
    // With the bar there even for short text, the width for the lines stays the same and the text
    // does not wrap anew when it grows past the box.
    txtClassificationDetail->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// Builds the menu bar from left to right and top to bottom. Items get their keys here, their
// captions in SetResource and their handlers in connectMenuCommands, so a new item needs a line in
// all three.
void frmSearch::createMenus() {
    // Must exist before the first use of the lambda below, and before connectMenuCommands, which
    // sets the Search menu's opening handler on it.
    menuKeys = new compat::MenuKeys(this);
    // Keys go through the dispatcher and not through QAction's own shortcuts, so that a key of a
    // Search item first runs the menu's opening handler. Without that, the key would meet the
    // enabling left from the last time the menu was opened.
    auto key = [this](QAction* item, const char* k) { menuKeys->bind(item, QKeySequence(QLatin1String(k))); };
    QMenuBar* bar = menuBar();
    compat::LetKeysTakeMenuBar(bar);

    mnuFile = TopMenu(bar, "mnuFile");
    mnuFileClear = Item(mnuFile, "mnuFileClear");
    key(mnuFileClear, "Ctrl+L");
    mnuFileS1 = Separator(mnuFile, "mnuFileS1");
    mnuFileConnect = Item(mnuFile, "mnuFileConnect");
    // formLoad hides this separator together with Connect, which leaves one line between Clear and
    // Exit.
    mnuFileS2 = Separator(mnuFile, "mnuFileS2");
    mnuFileExit = Item(mnuFile, "mnuFileExit");
    // Several keys differ from common editing habits: Ctrl+X ends the program, Ctrl+A clears the
    // result list and Ctrl+Z zooms it. Check the whole list of keys here before giving one to a
    // new item.
    key(mnuFileExit, "Ctrl+X");

    mnuEdit = TopMenu(bar, "mnuEdit");
    mnuEditCopy = Item(mnuEdit, "mnuEditCopy");
    key(mnuEditCopy, "Ctrl+C");
    mnuEditPaste = Item(mnuEdit, "mnuEditPaste");
    key(mnuEditPaste, "Ctrl+V");

    // The four sub-menus share this menu's opening handler, mnuSearch_Click, which sets the
    // enabling of their items in one go.
    mnuSearch = TopMenu(bar, "mnuSearch");
    mnuDescription = SubMenu(mnuSearch, "mnuDescription");
    mnuDSearchBad = Item(mnuDescription, "mnuDSearchBad");
    key(mnuDSearchBad, "Ctrl+B");
    mnuDS1 = Separator(mnuDescription, "mnuDS1");
    mnuDClearDescription = Item(mnuDescription, "mnuDClearDescription");
    key(mnuDClearDescription, "Ctrl+D");
    mnuDS2 = Separator(mnuDescription, "mnuDS2");
    // No action group ties the two marks together. chooseLanguage sets one and clears the other,
    // and it keeps them in step with the option buttons in the frame.
    mnuDEnglishSearch = CheckItem(mnuDescription, "mnuDEnglishSearch");
    mnuDFrenchSearch = CheckItem(mnuDescription, "mnuDFrenchSearch");

    mnuActivity = SubMenu(mnuSearch, "mnuActivity");
    mnuAZoom = Item(mnuActivity, "mnuAZoom");
    key(mnuAZoom, "Ctrl+Z");
    mnuAShowBadDetails = Item(mnuActivity, "mnuAShowBadDetails");
    key(mnuAShowBadDetails, "Ctrl+E");
    mnuAS1 = Separator(mnuActivity, "mnuAS1");
    mnuAClearActivity = Item(mnuActivity, "mnuAClearActivity");
    key(mnuAClearActivity, "Ctrl+A");
    mnuAS2 = Separator(mnuActivity, "mnuAS2");
    mnuAEnglishBad = CheckItem(mnuActivity, "mnuAEnglishBad");
    mnuAFrenchBad = CheckItem(mnuActivity, "mnuAFrenchBad");

    mnuConcordance = SubMenu(mnuSearch, "mnuConcordance");
    mnuCoSearchBad = Item(mnuConcordance, "mnuCoSearchBad");
    key(mnuCoSearchBad, "Ctrl+T");
    mnuCoS1 = Separator(mnuConcordance, "mnuCoS1");
    mnuCoClearConcordance = Item(mnuConcordance, "mnuCoClearConcordance");
    key(mnuCoClearConcordance, "Ctrl+N");
    mnuCoS2 = Separator(mnuConcordance, "mnuCoS2");
    mnuCoCheck = Item(mnuConcordance, "mnuCoCheck");
    key(mnuCoCheck, "Ctrl+K");
    mnuCoUncheck = Item(mnuConcordance, "mnuCoUncheck");
    key(mnuCoUncheck, "Ctrl+U");

    mnuClassification = SubMenu(mnuSearch, "mnuClassification");
    mnuClSearchDetails = Item(mnuClassification, "mnuClSearchDetails");
    key(mnuClSearchDetails, "Ctrl+S");
    mnuCLS1 = Separator(mnuClassification, "mnuCLS1");
    mnuClShowHierarchy = Item(mnuClassification, "mnuClShowHierarchy");
    key(mnuClShowHierarchy, "Ctrl+I");
    mnuClS2 = Separator(mnuClassification, "mnuClS2");
    mnuClClearClassification = Item(mnuClassification, "mnuClClearClassification");
    key(mnuClClearClassification, "Ctrl+F");
    mnuClS3 = Separator(mnuClassification, "mnuClS3");
    mnuClEnglishClassification = CheckItem(mnuClassification, "mnuClEnglishClassification");
    mnuClFrenchClassification = CheckItem(mnuClassification, "mnuClFrenchClassification");

    // formLoad hides and disables the whole menu through its menuAction, so the state of the items
    // below matters only if that entry is shown.
    mnuRuling = TopMenu(bar, "mnuRuling");
    mnuRRequest = Item(mnuRuling, "mnuRRequest");
    mnuRS1 = Separator(mnuRuling, "mnuRS1");
    mnuRS1->setVisible(false);
    mnuRBrowse = Item(mnuRuling, "mnuRBrowse");
    mnuRBrowse->setVisible(false);
    mnuRBrowse->setEnabled(false);

    // Hidden by design and shown by nothing; its entries are not part of the program.
    mnuManagement = TopMenu(bar, "mnuManagement");
    mnuManagement->menuAction()->setVisible(false);

    mnuOptions = TopMenu(bar, "mnuOptions");
    mnuOSet = Item(mnuOptions, "mnuOSet");
    key(mnuOSet, "Ctrl+O");
    mnuOS1 = Separator(mnuOptions, "mnuOS1");
    mnuOAutoSearchOnPaste = CheckItem(mnuOptions, "mnuOAutoSearchOnPaste");
    mnuOAutoSelectClassification = CheckItem(mnuOptions, "mnuOAutoSelectClassification");
    mnuOShowToolTips = CheckItem(mnuOptions, "mnuOShowToolTips");
    mnuOShowBADId = Item(mnuOptions, "mnuOShowBADId");
    mnuOShowBADId->setVisible(false);
    mnuOShowBADId->setEnabled(false);
    // Created like the other switches, but formLoad disables and hides it.
    mnuOShowWeight = CheckItem(mnuOptions, "mnuOShowWeight");

    mnuHelp = TopMenu(bar, "mnuHelp");
    mnuHContents = Item(mnuHelp, "mnuHContents");
    key(mnuHContents, "F1");
    mnuHSearch = Item(mnuHelp, "mnuHSearch");
    mnuHS1 = Separator(mnuHelp, "mnuHS1");
    mnuHAbout = Item(mnuHelp, "mnuHAbout");
}

// The items are actions of their own, not the menu bar's. They share handlers and text numbers
// with their twins, but enabling an item in the bar does not enable its twin here.
void frmSearch::createPopupMenus() {
    // Top-level menus that never appear in the menu bar; no shortcuts.
    auto popup = [this](const char* name) {
        // The window owns the menu, and since it is never added to the bar it appears only when
        // code pops it up.
        auto* m = new QMenu(this);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    mnuPopDescription = popup("mnuPopDescription");
    mnuPopDSearchBad = Item(mnuPopDescription, "mnuPopDSearchBad");
    mnuPopDS1 = Separator(mnuPopDescription, "mnuPopDS1");
    mnuPopDClearDescription = Item(mnuPopDescription, "mnuPopDClearDescription");

    mnuPopActivity = popup("mnuPopActivity");
    mnuPopAZoom = Item(mnuPopActivity, "mnuPopAZoom");
    mnuPopAShowBadDetails = Item(mnuPopActivity, "mnuPopAShowBadDetails");
    // The only pop-up item without a twin in the menu bar, so its text number and its handler are
    // used for it alone.
    mnuPopASearchConcordance = Item(mnuPopActivity, "mnuPopASearchConcordance");
    mnuPopAS1 = Separator(mnuPopActivity, "mnuPopAS1");
    mnuPopAClearActivity = Item(mnuPopActivity, "mnuPopAClearActivity");

    mnuPopConcordance = popup("mnuPopConcordance");
    mnuPopCoSearchBad = Item(mnuPopConcordance, "mnuPopCoSearchBad");
    mnuPopCoS1 = Separator(mnuPopConcordance, "mnuPopCoS1");
    mnuPopCoClearConcordance = Item(mnuPopConcordance, "mnuPopCoClearConcordance");
    mnuPopCoS2 = Separator(mnuPopConcordance, "mnuPopCoS2");
    mnuPopCoCheck = Item(mnuPopConcordance, "mnuPopCoCheck");
    mnuPopCoUncheck = Item(mnuPopConcordance, "mnuPopCoUncheck");

    mnuPopClassification = popup("mnuPopClassification");
    mnuPopClShowHierarchy = Item(mnuPopClassification, "mnuPopClShowHierarchy");
    mnuPopClS1 = Separator(mnuPopClassification, "mnuPopClS1");
    mnuPopClClearClassification = Item(mnuPopClassification, "mnuPopClClearClassification");
}

// Only sets texts, so it can run again without building anything twice, but the controls and menus
// must already exist. formLoad calls it before the options are loaded.
void frmSearch::SetResource() {
    const QString app = goGlobals().ApplicationName();
    // The application name goes in where the stored text has the mark |1.
    setWindowTitle(LoadText(120, {"|1", app}));

    // The menu bar, top to bottom.
    const std::pair<QAction*, int16_t> menuTexts[] = {
        {mnuFile->menuAction(), 2}, {mnuFileClear, 3}, {mnuFileConnect, 4}, {mnuFileExit, 5},
        {mnuEdit->menuAction(), 6}, {mnuEditCopy, 7}, {mnuEditPaste, 8},
        {mnuSearch->menuAction(), 65},
        {mnuDescription->menuAction(), 9}, {mnuDSearchBad, 10}, {mnuDClearDescription, 12},
        {mnuDEnglishSearch, 13}, {mnuDFrenchSearch, 14},
        {mnuActivity->menuAction(), 15}, {mnuAZoom, 16}, {mnuAShowBadDetails, 17},
        {mnuAClearActivity, 18}, {mnuAEnglishBad, 19}, {mnuAFrenchBad, 20},
        {mnuConcordance->menuAction(), 21}, {mnuCoSearchBad, 22}, {mnuCoClearConcordance, 23},
        {mnuCoCheck, 24}, {mnuCoUncheck, 25},
        {mnuClassification->menuAction(), 26}, {mnuClSearchDetails, 27},
        {mnuClShowHierarchy, 28}, {mnuClClearClassification, 29},
        {mnuClEnglishClassification, 30}, {mnuClFrenchClassification, 31},
        {mnuRuling->menuAction(), 32}, {mnuRRequest, 34}, {mnuRBrowse, 33},
        {mnuOptions->menuAction(), 35}, {mnuOSet, 36}, {mnuOAutoSearchOnPaste, 37},
        {mnuOAutoSelectClassification, 39}, {mnuOShowWeight, 40}, {mnuOShowToolTips, 41},
        {mnuOShowBADId, 92},
        {mnuHelp->menuAction(), 42}, {mnuHContents, 43}, {mnuHSearch, 44},
    };
    // Items are paired with text numbers, so mnuFileClear gets text 3. A menu is captioned through
    // its menuAction. A wrong number here compiles and just shows another caption.
    for (const auto& [item, id] : menuTexts) item->setText(LoadText(id));
    // Kept out of the table because its text needs the application name, and the loop passes a
    // number only.
    mnuHAbout->setText(LoadText(45, {"|1", app}));

    // The twelve pop-up items.
    const std::pair<QAction*, int16_t> popupTexts[] = {
        {mnuPopDSearchBad, 10}, {mnuPopDClearDescription, 12}, {mnuPopAZoom, 16},
        {mnuPopAShowBadDetails, 17}, {mnuPopASearchConcordance, 113},
        {mnuPopAClearActivity, 18}, {mnuPopCoSearchBad, 22}, {mnuPopCoClearConcordance, 23},
        {mnuPopCoCheck, 24}, {mnuPopCoUncheck, 25}, {mnuPopClShowHierarchy, 28},
        {mnuPopClClearClassification, 29},
    };
    // Twins use the number of the menu bar item, such as 10 for both mnuDSearchBad and
    // mnuPopDSearchBad, so the wording cannot drift apart.
    for (const auto& [item, id] : popupTexts) item->setText(LoadText(id));

    // Frames, buttons, labels and option buttons.
    fraSearch->setTitle(LoadText(101));
    cmdSearch->setText(LoadText(102));
    // Texts 46 and 47 serve all three English/French pairs, and 102 serves both search buttons;
    // changing one of them changes every place that uses it.
    optEnglishSearch->setText(LoadText(46));
    optFrenchSearch->setText(LoadText(47));
    lblFilterClassification->setText(LoadText(103));
    lblFilterMajorActivity->setText(LoadText(104));
    fraActivity->setTitle(LoadText(105));
    lblMax->setText(LoadText(106));
    lblViewSize->setText(LoadText(114));
    lblInView->setText(LoadText(115));
    optEnglishActivity->setText(LoadText(46));
    optFrenchActivity->setText(LoadText(47));
    fraConcordance->setTitle(LoadText(109));
    cmdBAD->setText(LoadText(102));
    cmdRulingResolve->setText(LoadText(522));
    fraClassification->setTitle(LoadText(110));
    cmdSearchClassification->setText(LoadText(111));
    optEnglishClassification->setText(LoadText(46));
    optFrenchClassification->setText(LoadText(47));
    cmdCopyAll->setText(LoadText(118));
    // Comes last because it works on the captions: a text set after it would not be taken into
    // account.
    compat::FitCaptions(this);
}

// Ties the controls to the window's methods. The handlers capture the window, and several controls
// lead to one method, so that a button, the Enter key and a menu item behave alike.
void frmSearch::connectEvents() {
    using compat::OnClick;
    using compat::OnEnter;

    OnClick(cmdSearch, [this] { SearchBadFromDescription(); });
    OnEnter(txtSearch, [this] { SearchBadFromDescription(); });
    OnClick(cmdBAD, [this] { SearchBadFromConcordance(); });
    // Enter in any slot's tick or box searches with all the slots, so these handlers need no slot
    // number; the label's handler does, and captures i by value because the loop variable is gone
    // when it runs.
    for (int i = 0; i < kSlots; ++i) {
        OnEnter(chkClassification[i], [this] { SearchBadFromConcordance(); });
        OnEnter(cboClassification[i], [this] { SearchBadFromConcordance(); });
        // A label raises MouseUp, then Click, for the left and the right button.
        compat::OnMouseUp(lblClassification[i], [this, i](short button) {
            // The flag is set before the click handler is called, so that the handler can tell a
            // right click from a left one.
            if (button == compat::kRightButton) m_labelRightClick = true;
            // Any other button, such as the middle one, raises no Click.
            if (button == compat::kLeftButton || button == compat::kRightButton)
                lblClassification_Click(int16_t(i));
        });
    }
    OnClick(cmdNext, [this] { cmdNext_Click(); });
    OnClick(cmdPrevious, [this] { cmdPrevious_Click(); });
    OnClick(cmdCopyAll, [this] { copyCodesToClipboard(); });
    // The focus goes to the code box after the lookup, so that the next code can be typed at once.
    OnClick(cmdSearchClassification, [this] {
        cboClassificationCode_Click();
        SetFocusOnCboClassificationCode();
    });

    // Runs for a click of the coder and also when chooseLanguage switches the option on from code,
    // which is how a menu item or the load reaches the same steps.
    OnClick(optEnglishSearch, [this] { optEnglishSearch_Click(); });
    OnClick(optFrenchSearch, [this] { optFrenchSearch_Click(); });
    OnClick(optEnglishActivity, [this] { optEnglishActivity_Click(); });
    OnClick(optFrenchActivity, [this] { optFrenchActivity_Click(); });
    OnClick(optEnglishClassification, [this] { optEnglishClassification_Click(); });
    OnClick(optFrenchClassification, [this] { optFrenchClassification_Click(); });

    OnClick(cboFilterClassification, [this] { cboFilterClassification_Click(); });
    OnClick(lstActivity, [this] { lstActivity_Click(); });
    // A list would otherwise select the row under a right press, and the selection would change
    // just by asking for the pop-up menu.
    compat::SwallowRightPress(lstActivity);
    OnClick(cboClassificationName, [this] { cboClassificationName_Click(); });
    OnClick(cboClassificationCode, [this] { cboClassificationCode_Click(); });
    // The same two steps as for the button and for the menu item in mnuClSearchDetails_Click; a
    // change to one belongs in all three.
    OnEnter(cboClassificationCode, [this] {
        cboClassificationCode_Click();
        SetFocusOnCboClassificationCode();
    });

    compat::OnDoubleClick(lstActivity, [this] { lstActivity_DblClick(); });
    compat::OnGotFocus(lstActivity, [this] { lstActivity_GotFocus(); });
    // Tab and Shift+Tab go on past a list that would hand the focus back,
    // so that they reach every control whatever the list holds.
    compat::PassTabOver(lstActivity, [this] { return compat::ListIndex(lstActivity) < 0; });

    // Needs the actions and the key dispatcher, which createMenus and createPopupMenus have made
    // by now.
    connectMenuCommands();
    connectMouseUps();
    connectSmallEvents();
}
