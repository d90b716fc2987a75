// The error log server.log, the writes into trace.log and its upkeep.
//
// server.log is reopened for every entry so each entry reaches the disk at
// once and several processes can append to it; an entry (header, message,
// rule) goes in one write, so a full disk leaves all of it or none. Messages
// are written as data, never as a format: SQL texts hold '%' in their LIKE
// patterns. Trace writes may come before QOR_Connect has opened trace.log
// and after QOR_Disconnect has closed it, so each one checks the stream; each
// goes to the disk at once, so a crash loses none. Both logs are regular
// files of the working folder, never reached through a symbolic link
// (util_file).
//
// Several engines (the two clients, say) may share one folder and so one
// trace.log, which the cut at connect replaces and the disconnect deletes
// under the others. Every write, the cut and the delete therefore take the
// lock of the file they hold (util_file) and check that the name still
// names it: a writer whose file was replaced or removed opens the name again
// (creating it) before it writes, so each line lands in the file that
// trace.log names, and a line is written whole in one write under the lock.
// The lock is waited for a bounded time only: past it a line is written
// unlocked, and a cut or a delete is left for a later connect or
// disconnect. A line written unlocked may land in the file that a cut or a
// delete under way is taking off the name, after its tail was read: once
// the file is off, the cut or the delete marks its end and hands the lines
// before the mark on to the file the name names; a writer that finds its
// file taken off the name and no mark after its line writes it again.
// server.log's writers take its lock too, within the same bound, so that
// the cut-back of a short write never takes another's entry with it.
//
// An entry of server.log or a line of trace.log that cannot be written whole
// (a full disk, the file-size limit) leaves no part of itself when written
// under the lock; without it the part stays, since cutting it off could
// take another process's line with it. A writer under the lock that finds
// the file ending in the middle of a line (such a part, the line of a
// writer killed in its write) ends that line before its own, and so does
// one without it after a part of its own that still ends the file: the
// next line starts on a line of its own. A write past the file-size limit
// never ends the process (util_file).
#include "util_log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "util_file.h"

FILE* gTraceFile = nullptr;
int DebugPrint = 0;

namespace {

const char kServerLog[] = "server.log";
const char kTraceLog[] = "trace.log";
const char kTraceTemp[] = "asde321@.zxc";

// trace.log stays as it is up to this size; past it the cut keeps the
// complete lines of its last kTraceKeep bytes.
const long kTraceLimit = 65536;
const long kTraceKeep = 600;

// A report site names its file by __FILE__ or by a bare name; the log shows
// the bare name only.
const char* BareName(const char* sourceFile) {
    if (!sourceFile) return "";
    const char* slash = std::strrchr(sourceFile, '/');
    return slash ? slash + 1 : sourceFile;
}

// How often a writer, the cut or the delete opens trace.log again because
// another engine replaced or removed it between an open and the lock. Each
// retry follows a cut or delete that was completed meanwhile, so only an
// endless stream of them reaches the limit; a writer then writes into the
// file it holds.
const int kReopenAttempts = 8;

// How long a write to a log, the cut or the delete waits for the lock that
// another process holds. Engines hold it for one write or one cut:
// microseconds, a few milliseconds on a loaded machine (the test suite runs
// eight at a time, under the sanitizers too), so a second is hundreds of
// times more than they ever keep it; and a second is a pause a coder takes
// in his stride, not a frozen window. A holder that keeps it longer is
// stuck.
constexpr auto kLogLockWait = std::chrono::seconds(1);

// The lock of one log file, waited for within the bound. Set stuck when a
// wait ran out, cleared when the lock is had again: while a holder is
// stuck, each further write tries the lock once instead of waiting, so that
// a traced search (dozens of lines) or a failure's chain of entries is held
// up one wait, not one per line.
class LogLock {
public:
    // The deadline of one operation's lock (the reopen attempts of one
    // trace write share it).
    FileLock::Clock::time_point Deadline() const {
        const auto now = FileLock::Clock::now();
        return stuck_ ? now : now + kLogLockWait;
    }
    void Note(const FileLock& lock) { stuck_ = lock.Busy(); }
    // Appends lines whole to fd, a file of this log, under its lock when it
    // can be had within the bound (a cut-back of a short write only then).
    void Append(int fd, const std::string& lines) {
        const FileLock lock(fd, Deadline());
        Note(lock);
        Write(fd, lines, lock);
    }
    // Appends lines whole to fd, with lock held or not, in one write; gives
    // the offset at which they landed, -1 when they did not land whole.
    // A line that the file ends in the middle of (a writer killed in its
    // write, or cut short by a full disk) is ended first, in the same write,
    // so that the lines never run on: by the lock's holder, beside whom no
    // other engine writes; without the lock only a part this process left
    // and the file still ends with, for a write under way in another
    // process may show as a line not yet ended.
    long long Write(int fd, const std::string& lines, const FileLock& lock) {
        if (lines.empty()) return -1;
        const bool endLine = (lock.Held() || part_.EndsFile(fd)) && Util_EndsMidLine(fd);
        long long partEnd = -1;
        const long long at =
            Util_AppendWhole(fd, endLine ? "\n" + lines : lines, lock.Held(), &partEnd);
        if (at >= 0) part_ = {};
        else if (partEnd >= 0) part_ = OwnPart::Of(fd, partEnd);
        return at < 0 || !endLine ? at : at + 1;
    }

private:
    // The end of a part that a write of this process without the lock left
    // in a file of the log (nobody may cut it off without the lock), by the
    // file's device and inode; end -1 when there is none.
    struct OwnPart {
        static OwnPart Of(int fd, long long end) {
            struct stat info {};
            if (end < 0 || ::fstat(fd, &info) != 0) return {};
            return {info.st_dev, info.st_ino, end};
        }
        bool EndsFile(int fd) const {
            struct stat info {};
            return end >= 0 && ::fstat(fd, &info) == 0 && info.st_dev == device &&
                   info.st_ino == inode && info.st_size == end;
        }
        dev_t device = 0;
        ino_t inode = 0;
        long long end = -1;
    };

    bool stuck_ = false;
    OwnPart part_;
};

LogLock mTraceLock;
LogLock mServerLock;

// Appended by the cut and the delete to the file they took off the name
// trace.log, once it is off: the lines before it were handed on to the file
// the name names, so a writer that wrote without the lock learns by it
// whether its line was. Trace lines are text and never hold a NUL.
const char kHandedOnMark = '\0';

// The bytes of fd from offset from up to offset end (to its end when end
// is negative) into out; false when it cannot be read.
bool ReadRange(int fd, long long from, long long end, std::string* out) {
    char buffer[4096];
    for (long long at = from; end < 0 || at < end;) {
        size_t want = sizeof buffer;
        if (end >= 0 && end - at < static_cast<long long>(want)) want = static_cast<size_t>(end - at);
        const ssize_t n = ::pread(fd, buffer, want, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        out->append(buffer, static_cast<size_t>(n));
        at += n;
    }
    return true;
}

// True when fd holds the mark anywhere from offset from on.
bool MarkedFrom(int fd, long long from) {
    char buffer[4096];
    for (long long at = from;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (std::memchr(buffer, kHandedOnMark, static_cast<size_t>(n))) return true;
        at += n;
    }
}

// Under the lock of a file that the cut or the delete has just taken off
// the name: marks its end and gives the complete lines it holds from offset
// from up to the mark. They are what writers that could not have the lock
// wrote into it while it was being cut or deleted; the mark's append waits
// for any append still under way, so the lines before it are whole.
std::string TakeLateLines(int fd, long long from) {
    long long end = Util_AppendWhole(fd, std::string(1, kHandedOnMark), true);
    struct stat info {};
    if (end < 0) end = ::fstat(fd, &info) == 0 ? info.st_size : from;
    std::string late;
    if (!ReadRange(fd, from, end, &late)) return {};
    const size_t last = late.rfind('\n');
    late.resize(last == std::string::npos ? 0 : last + 1);
    return late;
}

// After a write without the lock into fd that ended at offset end: true
// when the name no longer names the file and the cut or the delete that
// took it off did not hand the line on. While the name still names the
// file, a cut or delete to come hands the line on: it takes what came
// before its mark, which follows the rename or the removal.
bool LineLeftBehind(int fd, long long end) {
    if (Util_NamesFile(kTraceLog, fd)) return false;
    // The cut or the delete keeps the lock until its mark is in and the
    // lines before it are handed on.
    const FileLock handedOn(fd, FileLock::Clock::now() + kLogLockWait);
    return !MarkedFrom(fd, end);
}

// Opens the name again for gTraceFile (creating the file when there is
// none). False when it cannot be opened, e.g. a link now stands there:
// gTraceFile then stays as it was.
bool ReopenTrace() {
    FILE* current = Util_OpenTrace();
    if (!current) return false;
    std::fclose(gTraceFile);
    gTraceFile = current;
    return true;
}

// The file that trace.log names, opened for appending and reading (for
// reading only when it may not be written) and locked: the name is checked
// again once the lock is held, since another engine may cut or delete the
// file between the open and the lock. Holds nothing when there is no
// regular file of that name, or when another process kept its lock past
// the wait: what needs the file is then left for a later call.
class LockedTrace {
public:
    LockedTrace() {
        const auto deadline = mTraceLock.Deadline();
        for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
            file_.reset(Util_OpenRegular(kTraceLog, O_RDWR | O_APPEND, "a+", Links::Refuse));
            writable_ = file_ != nullptr;
            if (!file_) file_.reset(Util_OpenRegular(kTraceLog, O_RDONLY, "r", Links::Refuse));
            if (!file_) return;
            lock_.emplace(fd(), deadline);
            mTraceLock.Note(*lock_);
            if (lock_->Busy()) break;
            if (Util_NamesFile(kTraceLog, fd())) return;
            lock_.reset();
        }
        lock_.reset();
        file_.reset();
    }
    bool Open() const { return file_ != nullptr; }
    int fd() const { return ::fileno(file_.get()); }
    // True when the file could be opened for writing too.
    bool Writable() const { return writable_; }
    // The size of the locked file, -1 when it cannot be read.
    long long Size() const {
        struct stat info {};
        return ::fstat(fd(), &info) == 0 ? info.st_size : -1;
    }

private:
    FileOwner file_;
    bool writable_ = false;
    std::optional<FileLock> lock_; // after file_: released before it closes
};

// A descriptor closed when it goes out of scope.
class FdOwner {
public:
    explicit FdOwner(int fd) : fd_(fd) {}
    ~FdOwner() {
        if (fd_ >= 0) ::close(fd_);
    }
    FdOwner(const FdOwner&) = delete;
    FdOwner& operator=(const FdOwner&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Writes all of data to fd (a file nobody else writes yet), in as many
// writes as it takes.
bool WriteFully(int fd, const std::string& data) {
    for (size_t done = 0; done < data.size();) {
        const ssize_t n = Util_WriteOnce(fd, data.data() + done, data.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

void Util_Trace(const std::string& text) {
    if (!gTraceFile || text.empty()) return;
    const auto deadline = mTraceLock.Deadline();
    bool written = false; // into a file since taken off the name, and not handed on
    for (int attempt = 0;; ++attempt) {
        {
            const int fd = ::fileno(gTraceFile);
            const FileLock lock(fd, deadline);
            mTraceLock.Note(lock);
            const bool named = Util_NamesFile(kTraceLog, fd);
            if (named || attempt >= kReopenAttempts) {
                // Past the wait the line is written unlocked: one append
                // still lands whole beside the others'; when a cut or a
                // delete took the file off the name meanwhile and did not
                // hand the line on, it is written again into the new one.
                const long long at = mTraceLock.Write(fd, text, lock);
                if (lock.Held() || at < 0 || !named || attempt >= kReopenAttempts ||
                    !LineLeftBehind(fd, at + static_cast<long long>(text.size())))
                    return;
                written = true;
            }
        }
        // The name names another file now, or none. When it cannot be
        // opened (a link stands there, say), the file held takes the line,
        // or keeps the one it took.
        if (!ReopenTrace()) {
            if (written) return;
            attempt = kReopenAttempts - 1;
        }
    }
}

void Util_Debug(const std::string& text) {
    if (DebugPrint) Util_Trace(text);
}

char* Util_Now(char* buffer, size_t size) {
    if (!buffer || size == 0) return buffer;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local) || std::strftime(buffer, size, "%Y-%m-%d %H:%M:%S", &local) == 0)
        buffer[0] = '\0';
    return buffer;
}

namespace {

// An entry's lines, each of which becomes a trace line when server.log
// cannot be opened.
const int kEntryLines = 3;

std::string HeaderLine(const char* sourceFile, int line) {
    char now[32];
    Util_Now(now, sizeof now);
    std::string header = BareName(sourceFile);
    header += " (";
    header += std::to_string(line);
    header += "), ";
    header += now;
    return header;
}

// Appends text, lines lines ended by a line feed, to server.log in one write.
// An entry counts as its three lines even when its message holds more (an
// ODBC diagnostic): that many trace lines stand for it when the file cannot
// be opened.
void AppendToLog(const std::string& text, int lines) {
    const FileOwner log(
        Util_OpenRegular(kServerLog, O_RDWR | O_CREAT | O_APPEND, "a+", Links::Refuse));
    if (!log) {
        for (int i = 0; i < lines; ++i) Util_Trace("Cannot open log file.\n");
        return;
    }
    mServerLock.Append(::fileno(log.get()), text);
}

} // namespace

void Util_LogLine(const std::string& text) {
    AppendToLog(text + "\n", 1);
}

void Util_LogHeader(const char* sourceFile, int line) {
    Util_LogLine(HeaderLine(sourceFile, line));
}

void Util_LogError(const char* sourceFile, int line, const std::string& message) {
    AppendToLog(HeaderLine(sourceFile, line) + "\n" + message + "\n" + std::string(80, '=') + "\n",
                kEntryLines);
}

void Util_LogFailure(const char* sourceFile, int line) {
    Util_LogError(sourceFile, line, "A subroutine failed");
}

void Util_LogNoMemory(const char* sourceFile, int line) {
    Util_LogError(sourceFile, line, "Out of memory!");
}

FILE* Util_OpenTrace() {
    return Util_OpenRegular(kTraceLog, O_RDWR | O_CREAT | O_APPEND, "a+", Links::Refuse);
}

long Util_FileSize(const char* path) {
    FILE* in = Util_OpenRegular(path, O_RDONLY, "r", Links::Refuse);
    if (!in) return 0;
    long size = 0;
    if (std::fseek(in, 0, SEEK_END) == 0) {
        size = std::ftell(in);
        if (size < 0) size = 0;
    }
    std::fclose(in);
    return size;
}

// Cuts trace.log to the complete lines of its last 600 bytes. The old file
// is replaced only by a complete new one (rename alone); on any failure the
// temporary file goes and trace.log stays as it was. The lock of the old
// file is held from the read of its tail to the hand-on after the rename,
// and the lock of the new one from its creation to that hand-on: engines
// that can have the locks write into the new file after the kept lines and
// those the old one gained meanwhile from writers that could not. Only the
// holder of the old file's lock uses the temporary file.
void Util_RotateTrace() {
    if (Util_FileSize(kTraceLog) <= kTraceLimit) return;

    const LockedTrace trace;
    // Another engine may have cut it since its size was read.
    const long long size = trace.Open() ? trace.Size() : -1;
    if (size <= kTraceLimit) return;
    const long long start = size - kTraceKeep;
    std::string tail;
    if (!ReadRange(trace.fd(), start, -1, &tail)) return;

    // The first line is usually the tail of a longer one: drop it. A last
    // line without its line feed is dropped as well, unless the old file
    // gains its end before the rename (see below).
    std::string kept;
    const size_t firstEnd = tail.find('\n');
    const size_t lastEnd = tail.rfind('\n');
    if (firstEnd != std::string::npos && lastEnd > firstEnd)
        kept = tail.substr(firstEnd + 1, lastEnd - firstEnd);
    const long long keptEnd =
        start + static_cast<long long>(lastEnd == std::string::npos ? tail.size() : lastEnd + 1);

    // A name left there (or planted as a link) is removed, never followed:
    // the new file is created afresh, and only by this call.
    ::unlink(kTraceTemp);
    const FdOwner out(
        ::open(kTraceTemp, O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (out.get() < 0) return;
    const FileLock outLock(out.get(), FileLock::Clock::now()); // nobody else has it yet
    if (!WriteFully(out.get(), kept) || std::rename(kTraceTemp, kTraceLog) != 0) {
        ::unlink(kTraceTemp);
        return;
    }
    if (trace.Writable()) mTraceLock.Write(out.get(), TakeLateLines(trace.fd(), keptEnd), outLock);
}

// Removes trace.log when it is a regular file and nothing was written into
// it; a file that merely cannot be read, or a link, is left alone. Its size
// is read under the lock of the very file removed: a line another engine
// writes with the lock before keeps it, and one written with the lock after
// creates it again. Lines that writers which could not have the lock wrote
// meanwhile go to the file the name names next.
void Util_RemoveEmptyTrace() {
    const LockedTrace trace;
    if (!trace.Open() || trace.Size() != 0 || ::unlink(kTraceLog) != 0 || !trace.Writable())
        return;
    const std::string late = TakeLateLines(trace.fd(), 0);
    if (late.empty()) return;
    const FileOwner next(Util_OpenTrace());
    if (!next) return;
    mTraceLock.Append(::fileno(next.get()), late);
}
