#include "PlatformServices.h"

#include "ClientError.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStringList>
#include <QTextStream>

#include <pwd.h>
#include <unistd.h>

static PlatformServices* gInstalled = nullptr;

PlatformServices& Platform() {
    if (gInstalled) return *gInstalled;
    static QtPlatformServices qtServices;
    return qtServices;
}

void SetPlatform(PlatformServices* services) { gInstalled = services; }

MsgAnswer QtPlatformServices::messageBox(const QString& text, MsgIcon icon, MsgButtons buttons,
                                         const QString& caption) {
    QMessageBox box;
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
    const int r = box.exec();
    switch (r) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
}

void QtPlatformServices::beep() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

void QtPlatformServices::setBusyPointer(bool busy) {
    // The legacy pointer is a property, Qt's override cursor a stack: keep at
    // most one override pushed.
    if (busy == busy_) return;
    busy_ = busy;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// Settings live in <user settings folder>/<application>.ini (QSettings' INI
// format; tests move the folder with QSettings::setPath).
static QSettings OpenSettings(const QString& application) {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, application);
}

QString QtPlatformServices::settingsFile(const QString& application) {
    return OpenSettings(application).fileName();
}

// The value exactly as it stands in the file (blanks around it dropped).
// QSettings reads an unquoted value holding commas as a list of trimmed
// pieces, which would lose the text typed; this reads it back whole.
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

QString QtPlatformServices::getSetting(const QString& application, const QString& section,
                                       const QString& key, const QString& defaultValue) {
    QSettings s = OpenSettings(application);
    const QString path = section + QLatin1Char('/') + key;
    const QVariant v = s.value(path);
    if (s.status() == QSettings::AccessError)
        throw ClientError::Settings(s.fileName());
    if (!v.isValid()) return defaultValue;
    if (v.typeId() == QMetaType::QStringList) {
        if (auto raw = RawIniValue(s.fileName(), section, key)) return *raw;
        return v.toStringList().join(QLatin1Char(','));
    }
    if (!v.canConvert<QString>()) throw ClientError::TypeMismatch();
    return v.toString();
}

void QtPlatformServices::saveSetting(const QString& application, const QString& section,
                                     const QString& key, const QString& value) {
    QSettings s = OpenSettings(application);
    // A QString is written quoted where it holds commas, so it reads back as
    // the same one text.
    s.setValue(section + QLatin1Char('/') + key, value);
    s.sync();
    if (s.status() != QSettings::NoError) throw ClientError::Settings(s.fileName());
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

QSize QtPlatformServices::screenSizeTwips() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSize px = screen->geometry().size();
            return {px.width() * 15, px.height() * 15};
        }
    }
    return {1024 * 15, 768 * 15};
}

void QtPlatformServices::endProcess() {
    endRequested_ = true;
    // Ends through the event loop, so that QApplication's destructor hands
    // the clipboard over; before the loop starts, main() checks the flag.
    QCoreApplication::exit(0);
}
