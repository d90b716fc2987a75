// Damaged and unwritable settings files, and the replacement of a damaged one.
#include "SettingsFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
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

bool Replace(const QString& file, const QList<QPair<QString, QString>>& values) {
    const QFileInfo old(file);
    QTemporaryFile fresh(old.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!fresh.open()) return false;
    fresh.close();
    {
        QSettings settings(fresh.fileName(), QSettings::IniFormat);
        for (const auto& [key, value] : values) settings.setValue(key, value);
        settings.sync();
        if (settings.status() != QSettings::NoError) return false;
    }
    // The new file keeps the old one's mode (a temporary file's is private);
    // the "User" flags are only what the current user may do.
    constexpr QFile::Permissions kMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (!QFile::setPermissions(fresh.fileName(), old.permissions() & kMode)) return false;
    if (std::rename(QFile::encodeName(fresh.fileName()).constData(),
                    QFile::encodeName(old.absoluteFilePath()).constData()) != 0)
        return false;
    fresh.setAutoRemove(false);  // it is the settings file now
    return true;
}

}  // namespace settings_file
