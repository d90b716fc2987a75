// The save lock taken within a time limit, and the temporary file of a save
// that died told from the user's own files of names like it.
#include "SaveLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings_file {

namespace {

// A lock whose flock is free is taken over once the holder it names is no
// longer running, or once it is a moment old: one left empty by a holder
// killed as it made it names no holder, and a holder alive has taken its
// flock long before.
constexpr qint64 kStaleMs = 1000;
// How often a save that waits for the lock tries again.
constexpr int kRetryMs = 50;
// How long a save takes at most from making its lock to naming its
// temporary file (it makes it at once and names it as soon as it is written
// and synced); a file changed later is no such save's.
constexpr qint64 kNamedWithinMs = 2000;
// As many symbolic links as the system follows in one path.
constexpr int kMaxLinks = 40;

using Nanos = qint64;  // since the epoch
constexpr Nanos kNanosPerMs = 1'000'000;

Nanos NanosOf(const timespec& t) { return Nanos(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }
Nanos NanosOf(const statx_timestamp& t) { return Nanos(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

Nanos Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return NanosOf(now);
}

QString LockName(const QString& file) { return file + QStringLiteral(".lock"); }

// The file a save of file writes: file itself, or where its symbolic links
// lead (QSaveFile writes its temporary file beside that and renames it over
// it, so that the link stays).
QString WrittenFile(const QString& file) {
    QFileInfo info(file);
    for (int links = 0; info.isSymLink() && links < kMaxLinks; ++links) info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

// Whether name is that of a temporary file of a save of the file named
// written: its name, '.' and six ASCII letters, as QSaveFile names them.
bool TemporaryName(const QString& name, const QString& written) {
    constexpr qsizetype kLetters = 6;
    if (name.size() != written.size() + 1 + kLetters || !name.startsWith(written) ||
        name[written.size()] != u'.')
        return false;
    const QStringView letters = QStringView(name).sliced(written.size() + 1);
    return std::all_of(letters.begin(), letters.end(),
                       [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
}

// When a file was made (its birth, or where the file system keeps none, its
// last change of status) and when its status last changed (which nobody
// can set back, as cp -p and touch set the modification time back).
struct Moments {
    Nanos made;
    Nanos changed;
};

// The moments of a plain file of one name (no link, no second name for it),
// as a save's temporary file is; nothing for any other.
std::optional<Moments> MomentsOfPlainFile(const QString& path) {
    struct statx status{};
    if (statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW,
              STATX_TYPE | STATX_NLINK | STATX_CTIME | STATX_BTIME, &status) != 0)
        return std::nullopt;
    if (!S_ISREG(status.stx_mode) || status.stx_nlink != 1) return std::nullopt;
    const Nanos changed = NanosOf(status.stx_ctime);
    const Nanos made = (status.stx_mask & STATX_BTIME) ? NanosOf(status.stx_btime) : changed;
    return Moments{made, changed};
}

// Removes the temporary file of the save of file that died holding a lock
// made at lockMade, if it left one: the one file that only that save can
// have made. Such a file is not older than the lock, it is the first of its
// kind made since (whatever was made after the save died, a copy of the
// user's among them, came later), and nothing changed it after the moments
// that a save takes to name it. Where the first is not alone in its moment,
// none goes.
void RemoveTemporaryFileOf(const QString& file, Nanos lockMade) {
    const QFileInfo written(WrittenFile(file));
    const QDir folder = written.absoluteDir();
    QString first;
    Moments firstMoments{};
    bool alone = true;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!TemporaryName(name, written.fileName())) continue;
        const QString path = folder.filePath(name);
        const std::optional<Moments> moments = MomentsOfPlainFile(path);
        if (!moments || moments->made < lockMade) continue;
        if (first.isEmpty() || moments->made < firstMoments.made) {
            first = path;
            firstMoments = *moments;
            alone = true;
        } else if (moments->made == firstMoments.made) {
            alone = false;
        }
    }
    if (first.isEmpty() || !alone || firstMoments.changed - lockMade > kNamedWithinMs * kNanosPerMs) return;
    QFile::remove(first);
}

// Whether the holder named in the lock file is gone: its process is not
// running on this machine. False also where it cannot be told.
bool HolderGone(const QString& lockName) {
    qint64 pid = 0;
    QString host, application;
    if (!QLockFile(lockName).getLockInfo(&pid, &host, &application) || pid <= 0) return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && NanosOf(a.st_mtim) == NanosOf(b.st_mtim);
}

// Removes the lock of file that a save that died left, and first that save's
// temporary file. The lock file's flock is held meanwhile, as Qt holds it
// to take a lock over, so that no other save comes between.
void TakeOverDeadLock(const QString& file) {
    const QString lockName = LockName(file);
    const QByteArray path = QFile::encodeName(lockName);
    struct stat judged {};
    if (::lstat(path.constData(), &judged) != 0 || !S_ISREG(judged.st_mode)) return;
    const bool stale = std::abs(Now() - NanosOf(judged.st_mtim)) > kStaleMs * kNanosPerMs;
    if (!stale && !HolderGone(lockName)) return;
    QFile lock(lockName);
    // A holder alive keeps the flock, and so does another save taking the
    // lock over.
    if (!lock.open(QIODevice::ReadOnly) || ::flock(lock.handle(), LOCK_EX | LOCK_NB) != 0) return;
    // Still the lock judged, not one made in its place meanwhile.
    struct stat held {}, there {};
    if (::fstat(lock.handle(), &held) != 0 || ::lstat(path.constData(), &there) != 0 ||
        !SameFile(held, judged) || !SameFile(there, judged))
        return;
    RemoveTemporaryFileOf(file, NanosOf(held.st_mtim));
    ::unlink(path.constData());
}

}  // namespace

SaveLock::SaveLock(const QString& file) : file_(file), lock_(LockName(file)) {
    // Qt's own try then takes over only a lock whose holder is gone (one
    // that died after the clean-up looked); any other is judged by the
    // clean-up, so that tries beside a lock held leave the folder alone
    // (Qt would make and remove a lock of its own beside it each time).
    lock_.setStaleLockTime(0);
}

bool SaveLock::take() {
    // The lock lives in the file's folder, which QSettings would make for
    // its first save.
    QDir().mkpath(QFileInfo(file_).absolutePath());
    const QDeadlineTimer deadline(kSaveWaitMs);
    for (;;) {
        TakeOverDeadLock(file_);
        if (lock_.tryLock(0)) return true;
        // A folder that refuses the lock file refuses it after any wait.
        if (lock_.error() != QLockFile::LockFailedError || deadline.hasExpired()) return false;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(kRetryMs, deadline.remainingTime())));
    }
}

void SaveLock::release() { lock_.unlock(); }

}  // namespace settings_file
