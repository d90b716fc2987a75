// The Qt implementation of the platform services, and the choice of the
// services in use (tests install their double).
#include "PlatformServices.h"

#include "ClientError.h"
#include "HelpViewer.h"
#include "IniText.h"
#include "ScreenArea.h"
#include "ScreenTwips.h"
#include "SettingsFile.h"
#include "SettingsFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStringList>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <pwd.h>
#include <unistd.h>

static PlatformServices* gInstalled = nullptr;

PlatformServices& Platform() {
    if (gInstalled) return *gInstalled;
    static QtPlatformServices qtServices;
    return qtServices;
}

void SetPlatform(PlatformServices* services) { gInstalled = services; }

QSize PlatformServices::screenSizeTwips() {
    const QSize px = screenGeometry().size();
    return {PixelsToTwips(px.width()), PixelsToTwips(px.height())};
}

QList<QRect> PlatformServices::screensTwips() {
    QList<QRect> screens;
    for (const QRect& px : screenGeometries())
        screens.append(QRect(PixelsToTwips(px.x()), PixelsToTwips(px.y()), PixelsToTwips(px.width()),
                             PixelsToTwips(px.height())));
    if (screens.isEmpty()) screens.append(QRect(QPoint(), screenSizeTwips()));
    return screens;
}

MsgAnswer EscapeAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel: return MsgAnswer::Cancel;
    }
    return MsgAnswer::Cancel;
}

static bool HaveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }
static bool HaveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

// The window a box belongs to: the active one; without one (no window
// manager gives the focus, or another program is in front) the modal
// dialog open, else the program's main window shown.
static QWidget* BoxOwner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window) return window;
    return nullptr;
}

MsgAnswer QtPlatformServices::messageBox(const QString& text, MsgIcon icon, MsgButtons buttons,
                                         const QString& caption) {
    if (answerAtOnce_) return EscapeAnswer(buttons);
    // Over the active window, so that it stays in front of the window that
    // asked and is centred on it.
    QMessageBox box(HaveWidgets() ? BoxOwner() : nullptr);
    box.setTextFormat(Qt::PlainText);  // texts carry user and engine text, "<Options>" ...
    box.setText(text);
    box.setWindowTitle(caption.isEmpty() ? title_ : caption);
    switch (icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Known as open while it waits, so that an end answers it too.
    openBoxes_.append(&box);
    const int r = box.exec();
    openBoxes_.removeAll(&box);
    // Closed because the program ends: the answer of Esc, whatever exec gave.
    if (answerAtOnce_) return EscapeAnswer(buttons);
    switch (r) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
}

void QtPlatformServices::answerBoxesAtOnce() {
    answerAtOnce_ = true;
    // Every box open, each inside the one before, ends its loop (a Yes/No
    // box has no Esc of its own, and its close box does nothing); each call
    // then returns in turn as its box's loop is left.
    for (const QPointer<QMessageBox>& box : std::as_const(openBoxes_))
        if (box) box->done(QDialog::Rejected);
}

void QtPlatformServices::beep() {
    if (HaveWidgets()) QApplication::beep();
}

void QtPlatformServices::setBusyPointer(bool busy) {
    // The legacy pointer is a property, Qt's override cursor a stack: keep at
    // most one override pushed.
    if (busy == busy_) return;
    busy_ = busy;
    if (!HaveGui()) return;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// Settings live in <user settings folder>/<application>.ini (QSettings' INI
// format; tests move the folder with QSettings::setPath).
namespace {
QString InUserFolder(const QString& application) {
    UseHomeFolderOfUser();  // a process started without HOME
    return application;
}

struct OpenSettings {
    explicit OpenSettings(const QString& application)
        : settings(QSettings::IniFormat, QSettings::UserScope, InUserFolder(application)),
          damaged(settings_file::Damaged(settings)) {}
    QSettings settings;
    const bool damaged;  // the file cannot be read as settings
};
}  // namespace

QString QtPlatformServices::settingsFile(const QString& application) {
    return OpenSettings(application).settings.fileName();
}

// The value exactly as it stands in the file (blanks around it dropped).
static std::optional<QString> RawIniValue(const QString& file, const QString& section,
                                          const QString& key) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.compare(QLatin1Char('[') + section + QLatin1Char(']'),
                                     Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (line.left(eq).trimmed() == key) return line.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}

// The one text a key holds. QSettings reads a line typed by hand by its own
// syntax: unquoted commas make a list, quotes vanish, ';' and '\' cut the
// text. Such a line (one QSettings would not have written for the value it
// reads) is the text as it stands; any other is the value QSettings reads.
// Nothing when the value is no text at all.
static std::optional<QString> StoredText(const QSettings& s, const QString& section,
                                         const QString& key, const QVariant& v) {
    const std::optional<QString> raw = RawIniValue(s.fileName(), section, key);
    if (v.typeId() == QMetaType::QStringList)
        return raw ? *raw : v.toStringList().join(QLatin1Char(','));
    if (!v.canConvert<QString>()) return std::nullopt;
    const QString text = v.toString();
    if (!raw || *raw == text) return text;
    return *raw == ini_text::WrittenValue(text) ? text : *raw;
}

QString QtPlatformServices::getSetting(const QString& application, const QString& section,
                                       const QString& key, const QString& defaultValue) {
    OpenSettings store(application);
    QSettings& s = store.settings;
    // A store that cannot be read (no settings in it, a folder) holds
    // nothing: the client goes on with its defaults, and its next write
    // replaces the file or says why it cannot.
    if (store.damaged) return defaultValue;
    const QVariant v = s.value(section + QLatin1Char('/') + key);
    if (s.status() == QSettings::AccessError || !v.isValid()) return defaultValue;
    const std::optional<QString> text = StoredText(s, section, key, v);
    if (!text) throw ClientError::TypeMismatch();
    return *text;
}

void QtPlatformServices::saveSettings(const QString& application, const QString& section,
                                      const SettingValues& values) {
    OpenSettings store(application);
    QSettings& s = store.settings;
    const QString file = s.fileName();
    if (!settings_file::MayWrite(file)) throw ClientError::Settings(file);
    SettingValues paths;
    for (const auto& [key, value] : values) paths.append({section + QLatin1Char('/') + key, value});
    // A save held up in another client fails after a moment rather than
    // freezing the window; what a save that died left goes as the lock is
    // taken.
    settings_file::SaveLock lock(file);
    if (!lock.take()) throw ClientError::Settings(file);
    if (store.damaged) {
        // Nothing in it is settings: a new file holds what the client writes.
        if (!settings_file::Replace(lock, paths)) throw ClientError::Settings(file);
        return;
    }
    // Saving rewrites the whole file in QSettings' own syntax, which would
    // change every line typed by hand ("a,b" back as "a, b"): put each such
    // value back first as the one text it holds, which QSettings then quotes.
    for (const QString& path : s.allKeys()) {
        const QVariant v = s.value(path);
        const qsizetype slash = path.indexOf(QLatin1Char('/'));
        const QString sec = slash < 0 ? QStringLiteral("General") : path.left(slash);
        const QString k = slash < 0 ? path : path.mid(slash + 1);
        const std::optional<QString> text = StoredText(s, sec, k, v);
        if (text && (v.typeId() == QMetaType::QStringList || *text != v.toString()))
            s.setValue(path, *text);
    }
    // A QString is written quoted where it holds commas, so it reads back as
    // the same one text. One sync writes them all: QSettings writes a new
    // file beside the old one and renames it over it.
    for (const auto& [path, value] : paths) s.setValue(path, value);
    // QSettings takes the same lock for its write, waiting for it without
    // limit: handed over just before, only a save elsewhere that starts in
    // those microseconds can come first and be waited for so.
    lock.release();
    s.sync();
    if (s.status() != QSettings::NoError) throw ClientError::Settings(file);
}

std::optional<QString> QtPlatformServices::logonName() {
    char buffer[255] = {};
    if (getlogin_r(buffer, sizeof buffer) == 0 && buffer[0] != '\0')
        return QString::fromLocal8Bit(buffer);
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return std::nullopt;
}

QString QtPlatformServices::commandLine() {
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty()) args.removeFirst();
    return args.join(QLatin1Char(' '));
}

QRect QtPlatformServices::screenGeometry() {
    if (const std::optional<QRect> screen = PrimaryScreenArea()) return *screen;
    return {0, 0, 1024, 768};  // no screen at all: a common desktop size
}

QList<QRect> QtPlatformServices::screenGeometries() {
    QList<QRect> screens{screenGeometry()};
    if (HaveGui())
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen != QGuiApplication::primaryScreen() && !screen->geometry().isEmpty())
                screens.append(screen->geometry());
    return screens;
}

void QtPlatformServices::setClipboardText(const QString& text) {
    if (!HaveGui()) throw ClientError::NoObject();
    QGuiApplication::clipboard()->setText(text);
}

QString QtPlatformServices::clipboardText() {
    if (!HaveGui()) throw ClientError::NoObject();
    return QGuiApplication::clipboard()->text();
}

void QtPlatformServices::clearClipboard() {
    if (!HaveGui()) throw ClientError::NoObject();
    QGuiApplication::clipboard()->clear();
}

bool QtPlatformServices::showHelpPage(const QString& file) {
    const QFileInfo info(file);
    if (!HaveWidgets() || !info.isFile() || !info.isReadable()) return false;
    if (!helpViewer_) {
        helpViewer_ = new HelpViewer(title_);
        helpViewer_->setAttribute(Qt::WA_DeleteOnClose);
        helpViewer_->fitScreen(BoxOwner());
    }
    helpViewer_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    helpViewer_->show();
    helpViewer_->raise();
    helpViewer_->activateWindow();
    return true;
}

void QtPlatformServices::startOneShotTimer(int milliseconds, std::function<void()> action) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) throw ClientError::NoObject();  // no event loop to run it
    QTimer::singleShot(milliseconds, app, std::move(action));
}

void QtPlatformServices::endProcess() {
    endRequested_ = true;
    // Ends through the event loop, so that QApplication's destructor hands
    // the clipboard over; before the loop starts, main() checks the flag.
    QCoreApplication::exit(0);
}
