// The banner window: its controls in twips, its captions from the launcher's
// table, and the start of a client by a button.
#include "frmBanner.h"

#include "BannerPictures.h"
#include "ButtonKeys.h"
#include "ClientError.h"
#include "FramePlace.h"
#include "PlatformServices.h"
#include "ResourceText.h"
#include "ScreenArea.h"
#include "ScreenTwips.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include <exception>

#ifndef ORVEN_CLIENT_PROGRAM_EN
#error "ORVEN_CLIENT_PROGRAM_EN must name the English client's program file"
#endif
#ifndef ORVEN_CLIENT_PROGRAM_FR
#error "ORVEN_CLIENT_PROGRAM_FR must name the French client's program file"
#endif
#if !defined(ORVEN_VERSION_MAJOR) || !defined(ORVEN_VERSION_MINOR)
#error "ORVEN_VERSION_MAJOR and ORVEN_VERSION_MINOR must give the program's version"
#endif

// Builds the launcher's window and starts one of two client programs from it. The constructor
// creates the controls, load() then sets the program title, position and captions, and the button
// slots pass their program name to StartClient. A press first arms a one-shot timer and then tries
// the start, so the window goes away later whether or not a client came up. A start that throws
// goes through ReportStartFailure, which ends the launcher at once. EndLauncher is the common way
// out for the timer and for failures, and timer1Enabled_ keeps repeated presses from arming a
// second timer.
const char* const frmBanner::kOrderCaption = "orders@vellora.example";
const char* const frmBanner::kWebCaption = "www.vellora.example";

namespace {
// Client area in twips, 1440 to the inch. At 15 twips a pixel it is 521 by 368 pixels.
constexpr int kWidthTw = 7815;
constexpr int kHeightTw = 5520;

// Coordinates count from the parent's top left corner, so a control inside fraProduct is placed
// relative to that frame and not to the window.
void PlaceTw(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                   TwipsToPixels(height));
}

QLabel* Label(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps Qt from guessing at rich text, so a caption with angle brackets shows as
    // written.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // as the legacy labels draw
    PlaceTw(label, left, top, width, height);
    return label;
}

QLabel* BoldLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                  qreal points) {
    QLabel* label = Label(parent, name, left, top, width, height);
    // Starts from the label's current font, so the family set for the application stays and just
    // size and weight change.
    QFont font = label->font();
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* Picture(QWidget* parent, const char* name, int left, int top, int width, int height,
                QPixmap (*draw)(QSize)) {
    auto* image = new QLabel(parent);
    image->setObjectName(QLatin1String(name));
    PlaceTw(image, left, top, width, height);
    image->setScaledContents(true);
    // The picture is drawn for the label's pixel size, so PlaceTw has to run before this; earlier,
    // draw would get the size of a label not yet laid out.
    image->setPixmap(draw(image->size()));
    return image;
}

QPushButton* Button(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    PlaceTw(button, left, top, width, height);
    return button;
}

// The version is the build's, the client's about box shows the same.
QString VersionLine(LauncherText platform) {
    // With major 2 and minor 5 this gives "Version 2.5 ", and the platform text follows the
    // trailing blank directly.
    return QStringLiteral("Version %1.%2 ").arg(ORVEN_VERSION_MAJOR).arg(ORVEN_VERSION_MINOR) +
           GetResourceText(platform);
}
}  // namespace

// An empty folder falls back to the program file's own, which Qt can tell once the QApplication
// exists. The controls are children of the window or of fraProduct, so Qt deletes them with it and
// the pointers must not be deleted by hand.
frmBanner::frmBanner(const QString& programFolder)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      programFolder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                             : programFolder) {
    setObjectName(QStringLiteral("frmBanner"));
    // The size is the client area: the title bar comes on top of it.
    setFixedSize(TwipsToPixels(kWidthTw), TwipsToPixels(kHeightTw));
    // White, with black text of its own: a dark desktop theme's light text
    // would not show on it (the buttons keep the theme's colours).
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    picBanner = Picture(this, "picBanner", 120, 120, 960, 1275, MakerEmblem);
    // Two columns, both 2775 wide: English from 1320 to 4095, French from 4800 to 7575. A label
    // whose last digit is 1 belongs to the left column, one ending in 2 to the right.
    lblCatalogProductNo1 = Label(this, "lblCatalogProductNo1", 1320, 120, 2775, 255);
    lblCatalogProductNo2 = Label(this, "lblCatalogProductNo2", 4800, 120, 2775, 255);
    lblTitle1 = BoldLabel(this, "lblTitle1", 1320, 480, 2775, 495, 18);
    lblTitle2 = BoldLabel(this, "lblTitle2", 4800, 480, 2775, 495, 18);
    lblSubTitle11 = Label(this, "lblSubTitle11", 1320, 960, 2775, 255);
    lblSubTitle12 = Label(this, "lblSubTitle12", 4800, 960, 2775, 255);
    lblSubTitle21 = Label(this, "lblSubTitle21", 1320, 1200, 2775, 255);
    lblSubTitle22 = Label(this, "lblSubTitle22", 4800, 1200, 2775, 255);
    lblSubTitle31 = Label(this, "lblSubTitle31", 1320, 1440, 2775, 255);
    lblSubTitle32 = Label(this, "lblSubTitle32", 4800, 1440, 2775, 255);

    fraProduct = new QFrame(this);  // a frame without caption: an etched box
    fraProduct->setObjectName(QStringLiteral("fraProduct"));
    fraProduct->setFrameStyle(QFrame::Box | QFrame::Sunken);
    PlaceTw(fraProduct, 120, 1920, 7575, 2775);
    // Measured from the frame at (120, 1920), so (120, 240) here lies at (240, 2160) in the
    // window, leaving aside the rounding to pixels.
    imgProduct = Picture(fraProduct, "imgProduct", 120, 240, 1980, 2385, ProductPicture);
    lblIsbnNumber = Label(fraProduct, "lblIsbnNumber", 3480, 240, 2175, 255);
    lblOrder = BoldLabel(fraProduct, "lblOrder", 3480, 840, 3735, 375, 13.5);
    lblOrder->setText(QString::fromUtf8(kOrderCaption));
    lblWeb = BoldLabel(fraProduct, "lblWeb", 3480, 1440, 3735, 375, 13.5);
    lblWeb->setText(QString::fromUtf8(kWebCaption));
    cmd1 = Button(fraProduct, "cmd1", 3480, 2160, 1935, 375);
    cmd2 = Button(fraProduct, "cmd2", 5520, 2160, 1815, 375);

    Image4 = Picture(this, "Image4", 120, 5040, 2955, 375, MakerBand);
    Image5 = Picture(this, "Image5", 5520, 4920, 2055, 420, MakerStripes);

    compat::UseButtonKeys(this);
    // Passing this as the context ends the connection with the window, so the lambda cannot run on
    // a destroyed banner.
    connect(cmd1, &QPushButton::clicked, this, [this] { cmd1_Click(); });
    connect(cmd2, &QPushButton::clicked, this, [this] { cmd2_Click(); });
}

// Call once before show(). A text id missing from the table throws ClientError out of here, and
// main() then prints it and leaves without showing the window.
void frmBanner::load() {
    // Set before anything can fail later: StartClient and ReportStartFailure read this title back
    // for their message boxes.
    Platform().setApplicationTitle(GetResourceText(TxtTitle));
    const QRect screen = Platform().screenGeometry();
    move(CentredEdge(screen.x(), screen.width(), width()),
         CentredEdge(screen.y(), screen.height(), height()));
    compat::CentreByFrame(*this);  // by its outer size once the frame is known
    SetResource();
}

void frmBanner::SetResource() {
    setWindowTitle(GetResourceText(TxtTitle));
    lblSubTitle11->setText(GetResourceText(TxtSubTitle1En));
    lblSubTitle12->setText(GetResourceText(TxtSubTitle1Fr));
    cmd1->setText(GetResourceText(TxtEnglishButton));
    cmd2->setText(GetResourceText(TxtFrenchButton));
    lblCatalogProductNo1->setText(GetResourceText(TxtCatalogNumberEn));
    lblCatalogProductNo2->setText(GetResourceText(TxtCatalogNumberFr));
    lblIsbnNumber->setText(GetResourceText(TxtIsbn));
    lblTitle1->setText(GetResourceText(TxtTitleEn));
    lblSubTitle21->setText(GetResourceText(TxtSubTitle2En));
    lblSubTitle31->setText(VersionLine(TxtPlatformEn));
    lblTitle2->setText(GetResourceText(TxtTitleFr));
    lblSubTitle22->setText(GetResourceText(TxtSubTitle2Fr));
    lblSubTitle32->setText(VersionLine(TxtPlatformFr));
}

void frmBanner::cmd1_Click() { StartClient(QStringLiteral(ORVEN_CLIENT_PROGRAM_EN)); }

void frmBanner::cmd2_Click() { StartClient(QStringLiteral(ORVEN_CLIENT_PROGRAM_FR)); }

// Clearing the flag marks the single shot as spent, so a shot still pending after a direct call
// finds it false and does nothing.
void frmBanner::Timer1_Timer() {
    timer1Enabled_ = false;
    EndLauncher();
}

void frmBanner::EndLauncher() {
    close();
    Platform().endProcess();
}

// Enabling the timer again while it runs does not restart it.
void frmBanner::EnableTimer1() {
    if (timer1Enabled_) return;
    // The timer may fire after the window is gone. QPointer turns null when the widget is
    // destroyed, so the callback tests it before touching a member.
    QPointer<frmBanner> self(this);
    Platform().startOneShotTimer(kTimer1Interval, [self] {
        if (self && self->timer1Enabled_) self->Timer1_Timer();
    });
    // Set after the call, so that if starting the timer throws, the flag stays false and a later
    // press tries again.
    timer1Enabled_ = true;
}

void frmBanner::StartClient(const QString& program) {
    try {
        setCursor(Qt::WaitCursor);  // stays until the launcher ends
        // Armed before the file is looked for: after a missing client too, the time runs from the
        // first press, and a second press does not extend it.
        EnableTimer1();
        const QString path = programFolder_ + QLatin1Char('/') + program;
        // The file must be there; the system is then asked to start it.
        if (QFileInfo::exists(path)) {
            const ProcessStart start = Platform().startProcess(path, QString());  // inherit cwd
            // Caught by the handler below in this same function, which reports the system's number
            // and text and ends the launcher.
            if (!start.started()) throw ClientError(start.error, start.errorText);
            // Success ends here. A missing file, or a start that gives process id 0, falls through
            // to the message below, and the launcher then stays until its timer fires.
            if (start.processId != 0) return;
        }
        const QString title = Platform().applicationTitle();
        Platform().messageBox(
            GetResourceText(TxtCannotStart, {QStringLiteral("|1"), title, QStringLiteral("|2"), title}),
            MsgIcon::Critical, MsgButtons::Ok, title);
    } catch (const ClientError& e) {
        ReportStartFailure(e.number, e.description);
    } catch (const std::exception& e) {
        ReportStartFailure(ErrInternal, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        EndLauncher();  // no number to report: the launcher just ends
    }
}

// Ends the launcher in both cases, since EndLauncher stands after the try block: a missing text or
// a failing message box costs the report but not the exit.
void frmBanner::ReportStartFailure(int number, const QString& description) {
    try {
        const QString title = Platform().applicationTitle();
        const QString p1 = QStringLiteral("|1"), p2 = QStringLiteral("|2");
        // English lines, an empty line, then French. Placeholders are filled in order, so |1 is
        // already replaced when the description goes in for |2, and a description that itself
        // contains "|1" is shown unchanged.
        const QStringList lines = {
            GetResourceText(TxtStartErrorEn, {p1, title}),
            GetResourceText(TxtErrorNumberEn, {p1, number, p2, description}),
            GetResourceText(TxtWillEndEn, {p1, title}),
            QString(),
            GetResourceText(TxtStartErrorFr, {p1, title}),
            GetResourceText(TxtErrorNumberFr, {p1, number, p2, description}),
            GetResourceText(TxtWillEndFr, {p1, title}),
        };
        Platform().messageBox(lines.join(QStringLiteral("\r\n")), MsgIcon::Critical,
                              MsgButtons::Ok, title);
    } catch (...) {
        // A report that cannot be made still ends the launcher.
    }
    EndLauncher();
}
