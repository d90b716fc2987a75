// The database file being built: a temporary file beside its target, which
// becomes the target only once complete and on disk. Until then a failure or
// an interrupt removes it and leaves an existing target as it was. A build
// that dies (SIGKILL, a power cut) cannot: its builder holds the file under
// a lock (flock), which goes with the process, so that the next build of
// the target tells the files of builds that died from those of builds still
// running beside it, and removes only the former.
#pragma once

#include <string>

// Removes the temporary file of the build in progress on SIGINT, SIGTERM and
// SIGHUP, then ends the program by that signal. A signal that was ignored when
// the program started (nohup) stays ignored. Call once, early in main.
void RemoveOutputOnInterrupt();

class OutputFile {
public:
    // Removes what builds of path that died left beside it, then creates
    // the temporary file beside path (same folder, so the rename stays on
    // one file system) and locks it. Throws BuildError.
    explicit OutputFile(const std::string& path);
    // Removes the temporary file unless Commit succeeded.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::string& temporary() const { return temporary_; }

    // Syncs the finished temporary file, renames it to the target, then syncs
    // the folder, so that a power loss leaves either the old file or the
    // whole new one. Throws BuildError; before the rename, the temporary file
    // is then removed as well.
    void Commit();

private:
    std::string path_, temporary_;
    int fd_ = -1; // the temporary file, locked while it is this build's
    bool committed_ = false;
};
