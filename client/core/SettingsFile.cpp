// Damaged and unwritable settings files, and the replacement of a damaged
// one.
#include "SettingsFile.h"

#include "IniText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

bool Replace(const SaveLock& held, const QList<QPair<QString, QString>>& values) {
    // QSaveFile writes beside the file, syncs it to disk and renames it over
    // the old one, whose mode it keeps.
    QSaveFile fresh(held.file());
    if (!fresh.open(QIODevice::WriteOnly)) return false;
    const QByteArray text = ini_text::FileText(values);
    if (fresh.write(text) != text.size()) return false;
    return fresh.commit();
}

}  // namespace settings_file
