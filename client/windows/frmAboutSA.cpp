// The about box's controls at their places (twips), its pictures (drawn
// here: the program ships no image files), its captions with the version
// line, and the paging through the seven contact pages.
#include "frmAboutSA.h"

#include "ButtonKeys.h"
#include "Click.h"
#include "ClientMessages.h"
#include "Controls.h"
#include "Globals.h"
#include "Guard.h"
#include "Language.h"
#include "Twips.h"
#include "Utility.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

using compat::NewPlaced;

namespace {

// The client area of the box, in twips.
constexpr int kWidthTw = 6585;
constexpr int kHeightTw = 5685;

constexpr double kTitlePoints = 18.0;
constexpr double kSubTitlePoints = 13.5;
constexpr double kPagePoints = 9.75;
constexpr double kArrowPoints = 13.5;

const QColor kInk(40, 70, 120);
const QColor kLightInk(140, 170, 220);
const QColor kPale(200, 215, 235);

// The pictures lie on the window's own colour, which a desktop theme may
// make dark: there they take a light ink, which shows as the dark one does
// on a light ground.
QColor InkOn(const QColor& ground) { return ground.lightness() < 128 ? kLightInk : kInk; }

// The emblem: a small tree of boxes, the picture of a classification.
QPixmap Emblem(QSize size, const QColor& ink) {
    QPixmap picture(size);
    // A new pixmap holds undefined pixels; the transparent ground also lets the window's colour
    // show between the boxes.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    // Everything is a fraction of the size, and the side of a box follows the width alone: at
    // width 100 it is 24, so the leftmost leaf, centred at 14, spans 2 to 26 and stays inside.
    const double box = w * 0.24;
    const QPointF top(w / 2, h * 0.16);
    const QPointF left(w * 0.22, h * 0.52), right(w * 0.78, h * 0.52);
    const QPointF leaves[] = {{w * 0.14, h * 0.86}, {w * 0.42, h * 0.86}, {w * 0.78, h * 0.86}};
    // Lines come first: they run to the centres of the boxes, which are drawn later and cover
    // their ends.
    p.setPen(QPen(ink, 2));
    p.drawLine(top, left);
    p.drawLine(top, right);
    p.drawLine(left, leaves[0]);
    p.drawLine(left, leaves[1]);
    p.drawLine(right, leaves[2]);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(top.x() - box / 2, top.y() - box / 2, box, box), 3, 3);
    p.setBrush(kPale);
    for (const QPointF& c : {left, right, leaves[0], leaves[1], leaves[2]})
        p.drawRoundedRect(QRectF(c.x() - box / 2, c.y() - box / 2, box, box), 3, 3);
    return picture;
}

// A band that fades from the emblem's ink to the window's colour.
QPixmap Band(QSize size, bool fadeToRight, const QColor& ink) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    QLinearGradient g(0, 0, size.width(), 0);
    // Position 0 is the left edge, so fadeToRight puts the full ink there; otherwise it lies at
    // the right.
    g.setColorAt(fadeToRight ? 0 : 1, ink);
    g.setColorAt(fadeToRight ? 1 : 0, QColor(255, 255, 255, 0));
    // The bar takes a fifth of the height but at least 2 pixels, and is centred: at height 28 it
    // is 5 thick and starts at 11.
    const int bar = qMax(2, size.height() / 5);
    p.fillRect(QRect(0, (size.height() - bar) / 2, size.width(), bar), g);
    return picture;
}

QLabel* Picture(QWidget* parent, const char* name, int left, int top, int width, int height,
                const QPixmap& picture) {
    auto* l = NewPlaced<QLabel>(parent, name, left, top, width, height);
    l->setPixmap(picture);
    l->setScaledContents(true);
    return l;
}

QLabel* Centred(QWidget* parent, const char* name, int left, int top, int width, int height,
                double points, bool bold) {
    QLabel* l = compat::NewLabel(parent, QLatin1String(name));
    compat::PlaceTw(l, left, top, width, height);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont f = l->font();
    // Zero points keeps the label's own font size, as the version line does.
    if (points > 0) f.setPointSizeF(points);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

// A button of the bottom row.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left,
                    int width, double points) {
    auto* b = NewPlaced<QPushButton>(parent, name, left, 4440, width, 375);
    b->setText(caption);
    // Zero points leaves the button's font untouched, weight included; the two arrows pass a size
    // and become bold.
    if (points > 0) {
        QFont f = b->font();
        f.setPointSizeF(points);
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

// The text box takes the pair as a single line break, so two pairs in a row make one blank line.
QString CrLf() { return QStringLiteral("\r\n"); }

}  // namespace

frmAboutSA::frmAboutSA(QWidget* parent)
    : compat::Dialog(parent), compat::Form(*this, QStringLiteral("frmAboutSA")) {
    compat::MakeFixedDialog(this, QStringLiteral("frmAboutSA"), kWidthTw, kHeightTw);
    // The window's own colour, not the buttons' face.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // Runs after the background role is set, because the ink of the pictures is chosen from the
    // colour of that role.
    createControls();
    compat::NoDefaultButtons(this);
    compat::UseButtonKeys(this);
    setCancelHandler(compat::EventHandler([this] { cmdOK_Click(); }));
}

frmAboutSA::~frmAboutSA() = default;

void frmAboutSA::createControls() {
    using compat::TwipsToPixels;
    const QColor ink = InkOn(palette().color(backgroundRole()));
    picLogo = Picture(this, "picLogo", 120, 120, 960, 1275,
                      Emblem(QSize(TwipsToPixels(960), TwipsToPixels(1275)), ink));
    // 18-point capitals need a little more height than the design's 375.
    lblTitle = Centred(this, "lblTitle", 2400, 120, 2415, 480, kTitlePoints, true);
    lblSubTitle1 = Centred(this, "lblSubTitle1", 1200, 720, 5175, 375, kSubTitlePoints, false);
    lblSubTitle2 = Centred(this, "lblSubTitle2", 1200, 1080, 5175, 375, kSubTitlePoints, false);
    lblVersion = Centred(this, "lblVersion", 1200, 1560, 5175, 255, 0, false);

    txtText = NewPlaced<QPlainTextEdit>(this, "txtText", 120, 2040, 6375, 2295);
    txtText->setReadOnly(true);
    // With both bars off nothing shows that text goes on past the box, so a page has to fit into
    // it.
    txtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f = txtText->font();
    f.setPointSizeF(kPagePoints);
    txtText->setFont(f);

    // Design captions, not loaded.
    cmdPrevious = Button(this, "cmdPrevious", QStringLiteral("<"), 1440, 615, kArrowPoints);
    cmdNext = Button(this, "cmdNext", QStringLiteral(">"), 2640, 615, kArrowPoints);
    cmdOK = Button(this, "cmdOK", QStringLiteral("&OK"), 4320, 1095, 0);

    // The two bands mirror each other: this one has its full ink at the left edge, Image5 at the
    // right, and both fade towards the middle of the window.
    Image4 = Picture(this, "Image4", 120, 5280, 2955, 375,
                     Band(QSize(TwipsToPixels(2955), TwipsToPixels(375)), true, ink));
    Image5 = Picture(this, "Image5", 4440, 5160, 2055, 420,
                     Band(QSize(TwipsToPixels(2055), TwipsToPixels(420)), false, ink));

    using compat::EventHandler;
    connect(cmdOK, &QPushButton::clicked, this, EventHandler([this] { cmdOK_Click(); }));
    connect(cmdNext, &QPushButton::clicked, this, EventHandler([this] { cmdNext_Click(); }));
    connect(cmdPrevious, &QPushButton::clicked, this,
            EventHandler([this] { cmdPrevious_Click(); }));
}

void frmAboutSA::showModal() {
    load();
    // A load may end in the window's own unload.
    if (isLoaded()) compat::ShowModal(*this);
}

// Builds a page from one text, a blank line and a second text; page 1 joins two texts before the
// blank line and puts three lines after it. Other numbers give an empty string, so showAboutPage
// checks the range first.
QString frmAboutSA::PageText(int16_t page) {
    const QString twoLines = CrLf() + CrLf();
    switch (page) {
    case 1:
        return LoadText(230) + LoadText(254) + twoLines + LoadText(255) + CrLf() + LoadText(256) +
               CrLf() + LoadText(257);
    case 2: return LoadText(233) + twoLines + LoadText(234);
    case 3: return LoadText(235) + twoLines + LoadText(236);
    case 4: return LoadText(237) + twoLines + LoadText(238);
    case 5: return LoadText(247) + twoLines + LoadText(248);
    case 6: return LoadText(249) + twoLines + LoadText(250);
    case 7: return LoadText(251) + twoLines + LoadText(252);
    default: return QString();
    }
}

void frmAboutSA::SetResource() {
    const QString app = goGlobals().ApplicationName();
    setWindowTitle(LoadText(200, {"|1", app}));
    lblTitle->setText(LoadText(5407));
    lblSubTitle1->setText(LoadText(207));
    lblSubTitle2->setText(LoadText(208));
    // The version line joins two texts: 5105 takes the program's name and both version numbers for
    // its markers, and 5102 follows after a space.
    lblVersion->setText(LoadText(5105, {"|1", app, "|2", ORVEN_VERSION_MAJOR, "|3",
                                        ORVEN_VERSION_MINOR}) +
                        QLatin1Char(' ') + LoadText(5102));
}

void frmAboutSA::formLoad() {
    // A stored place that cannot be read leaves the window at its designed
    // place; the box still opens.
    Try([this] { RestoreFormPosition(*this); });
    SetResource();
    // Each load starts again at the first page, whatever page was open before.
    pageNumber_ = kFirstPage;
    showAboutPage();
    cmdOK->setEnabled(true);
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(true);
}

// Counterpart of the RestoreFormPosition call in formLoad, which asks for the stored place at the
// next load.
void frmAboutSA::formUnload() { SaveFormPosition(*this); }

bool frmAboutSA::event(QEvent* e) {
    const bool handled = compat::Dialog::event(e);
    // Each return to the window puts the focus on OK, including the activation after the show, as
    // showAboutPage skips that step while the box is hidden.
    if (e->type() == QEvent::WindowActivate && isVisible()) cmdOK->setFocus();
    return handled;
}

void frmAboutSA::invalidPage() {
    MsgBox(LoadText(253) + gsLFLF + LoadText(4900), MsgIcon::Exclamation, MsgButtons::Ok,
           LoadText(200, {"|1", goGlobals().ApplicationName()}));
}

// Brings the text and the arrows in line with pageNumber_, which callers set beforehand. While the
// box is not visible, as during its load, it neither reports a bad page nor moves the focus.
void frmAboutSA::showAboutPage() {
    if (pageNumber_ >= kFirstPage && pageNumber_ <= kLastPage) {
        txtText->setPlainText(PageText(pageNumber_));
        // The first page leaves only Next enabled, the last only Previous, and the pages between
        // leave both.
        cmdPrevious->setEnabled(pageNumber_ > kFirstPage);
        cmdNext->setEnabled(pageNumber_ < kLastPage);
    } else if (isVisible()) {
        invalidPage();
    }
    // Paging may just have disabled the arrow that was clicked; the focus goes to OK instead of
    // wherever Qt would move it.
    if (isVisible()) cmdOK->setFocus();
}

void frmAboutSA::cmdNext_Click() {
    // Checked before the step, so that the step never takes pageNumber_ out of range: on the last
    // page the number stays as it is and the message comes up.
    if (pageNumber_ >= kFirstPage && pageNumber_ < kLastPage) {
        ++pageNumber_;
        showAboutPage();
    } else {
        invalidPage();
    }
}

void frmAboutSA::cmdPrevious_Click() {
    // The bounds mirror those of cmdNext_Click: the last page is allowed here, since a step back
    // from it stays in range, and the first is not.
    if (pageNumber_ > kFirstPage && pageNumber_ <= kLastPage) {
        --pageNumber_;
        showAboutPage();
    } else {
        invalidPage();
    }
}

void frmAboutSA::cmdOK_Click() { unload(); }
