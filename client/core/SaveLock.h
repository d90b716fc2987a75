// The lock that every save of a settings file holds, taken with a time limit
// so that a save held up in another client fails instead of freezing the
// window, and the clean-up of what a save that died under it left.
#pragma once

#include <QLockFile>
#include <QString>

namespace settings_file {

// How long a save waits for another client's save of the same file (a slow
// or hung home folder, a client stopped in its save) before it fails.
inline constexpr int kSaveWaitMs = 3000;

// QSettings' own lock of file ("<file>.lock" beside the name it was given,
// also where that is a symbolic link: a QLockFile, the holder's process id
// under an flock the holder takes as it makes the lock file), held by each
// save from before it makes its temporary file until that file has been
// renamed over the settings file.
class SaveLock {
public:
    explicit SaveLock(const QString& file);
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Takes the lock, waiting at most kSaveWaitMs for a save in progress
    // elsewhere; false when that save kept it. A lock left by a save that
    // died is taken over, and that save's temporary file removed first.
    bool take();
    // Gives the lock back (also done as it goes), for QSettings' own save
    // to take it again at once.
    void release();
    const QString& file() const { return file_; }

private:
    QString file_;
    QLockFile lock_;
};

}  // namespace settings_file
