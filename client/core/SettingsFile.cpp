// Damaged and unwritable settings files, the replacement of a damaged one,
// and the removal of what killed saves left.
#include "SettingsFile.h"

#include "IniText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace settings_file {

namespace {
// A file as it stands on disk: a change of either value is a new content.
struct Stamp {
    QString file;
    qint64 size;
    QDateTime modified;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const QString& file) {
    const QFileInfo info(file);
    return {info.absoluteFilePath(), info.size(), info.lastModified()};
}

std::vector<Stamp>& DamagedFiles() {
    static std::vector<Stamp> files;
    return files;
}

// The lock that each save of the file holds from before it makes its
// temporary file until that file has been renamed over the settings file:
// QSettings' own, a QLockFile (the holder's process id, under an flock that
// the holder takes as it makes the lock file).
QString SaveLockName(const QString& file) { return file + QStringLiteral(".lock"); }

class SaveLock : public QLockFile {
public:
    // A lock whose flock is free is taken over once its holder is dead or
    // the lock is a moment old: one left empty by a holder killed as it made
    // it would make QSettings alone wait half a minute. A holder alive keeps
    // its flock, and with it the lock.
    explicit SaveLock(const QString& file) : QLockFile(SaveLockName(file)) {
        setStaleLockTime(kStaleMs);
    }

private:
    static constexpr int kStaleMs = 1000;
};

// The temporary files of saves of the file beside it: its name, '.' and
// six ASCII letters, as QSettings (QSaveFile) names them.
QStringList TemporaryFiles(const QString& file) {
    constexpr qsizetype kLetters = 6;
    const QFileInfo settings(file);
    const QString prefix = settings.fileName() + QLatin1Char('.');
    QStringList found;
    const auto entries = QDir(settings.absolutePath())
                             .entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    const auto isLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (name.size() != prefix.size() + kLetters || !name.startsWith(prefix)) continue;
        const QStringView suffix = QStringView(name).sliced(prefix.size());
        if (std::all_of(suffix.begin(), suffix.end(), isLetter)) found << entry.absoluteFilePath();
    }
    return found;
}
}  // namespace

bool Damaged(QSettings& settings) {
    const Stamp now = StampOf(settings.fileName());
    auto& known = DamagedFiles();
    std::erase_if(known, [&](const Stamp& s) { return s.file == now.file && !(s == now); });
    // Parsing every section is what makes Qt find a damaged one.
    settings.allKeys();
    if (settings.status() == QSettings::FormatError) {
        if (std::find(known.begin(), known.end(), now) == known.end()) known.push_back(now);
        return true;
    }
    return std::find(known.begin(), known.end(), now) != known.end();
}

bool MayWrite(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists()) return true;  // QSettings makes it, and its folder
    constexpr QFile::Permissions kAnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.isFile() && info.isWritable() && (info.permissions() & kAnyWrite);
}

bool Replace(const QString& file, const QList<QPair<QString, QString>>& values) {
    // Waits for a save in progress elsewhere, as QSettings' own save does.
    SaveLock lock(file);
    if (!lock.lock()) return false;
    // QSaveFile writes beside the file, syncs it to disk and renames it over
    // the old one, whose mode it keeps.
    QSaveFile fresh(file);
    if (!fresh.open(QIODevice::WriteOnly)) return false;
    const QByteArray text = ini_text::FileText(values);
    if (fresh.write(text) != text.size()) return false;
    return fresh.commit();
}

void RemoveLeftovers(const QString& file) {
    // A save makes its temporary file only while it holds the lock, so a
    // save that died with its temporary file left also left its lock file:
    // without one, nothing beside the file is a dead save's. A lock left
    // alone is taken over here too, so that QSettings does not wait for it.
    const QFileInfo lockFile(SaveLockName(file));
    if (!lockFile.exists()) return;
    // What a dead save left is younger than its lock; a file of a name like
    // it that is older (a copy the user kept, "Mervo.ini.backup") stays.
    const QDateTime lockMade = lockFile.lastModified();
    // Waits for a save in progress elsewhere (its temporary file goes with
    // its rename), as QSettings' own save does.
    SaveLock lock(file);
    if (!lock.lock()) return;
    for (const QString& left : TemporaryFiles(file))
        if (QFileInfo(left).lastModified() >= lockMade) QFile::remove(left);
}

}  // namespace settings_file
