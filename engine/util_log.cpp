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
// unlocked, and a cut or a delete is left for a later connect or disconnect.
//
// An entry of server.log or a line of trace.log that cannot be written whole
// (a full disk) leaves no part of itself, so the next one starts on a line of
// its own.
#include "util_log.h"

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

bool WriteAll(FILE* out, const std::string& data) {
    return data.empty() || std::fwrite(data.data(), 1, data.size(), out) == data.size();
}

// How often a writer, the cut or the delete opens trace.log again because
// another engine replaced or removed it between an open and the lock. Each
// retry follows a cut or delete that was completed meanwhile, so only an
// endless stream of them reaches the limit; a writer then writes into the
// file it holds.
const int kReopenAttempts = 8;

// How long a trace.log operation waits for the lock that another process
// holds. Engines hold it for one write or one cut: microseconds, a few
// milliseconds on a loaded machine (the test suite runs eight at a time,
// under the sanitizers too), so a second is hundreds of times more than
// they ever keep it; and a second is a pause a coder takes in his stride,
// not a frozen window. A holder that keeps it longer is stuck.
constexpr auto kTraceLockWait = std::chrono::seconds(1);

// Set when a wait for trace.log's lock ran out, cleared when the lock is
// had again: while a holder is stuck, each further line tries the lock
// once instead of waiting, so that a traced search (dozens of lines) is
// held up one wait, not one per line.
bool mTraceLockStuck = false;

// The deadline of one trace.log operation's lock (the reopen attempts of
// one operation share it).
FileLock::Clock::time_point TraceLockDeadline() {
    const auto now = FileLock::Clock::now();
    return mTraceLockStuck ? now : now + kTraceLockWait;
}

void NoteTraceLock(const FileLock& lock) {
    mTraceLockStuck = lock.Busy();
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

// The file that trace.log names, opened with flags and locked: the name is
// checked again once the lock is held, since another engine may cut or
// delete the file between the open and the lock. Holds nothing when there
// is no regular file of that name, or when another process kept its lock
// past the wait: what needs the file is then left for a later call.
class LockedTrace {
public:
    LockedTrace(int flags, const char* mode) {
        const auto deadline = TraceLockDeadline();
        for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
            file_.reset(Util_OpenRegular(kTraceLog, flags, mode, Links::Refuse));
            if (!file_) return;
            lock_.emplace(::fileno(file_.get()), deadline);
            NoteTraceLock(*lock_);
            if (lock_->Busy()) break;
            if (Util_NamesFile(kTraceLog, ::fileno(file_.get()))) return;
            lock_.reset();
        }
        lock_.reset();
        file_.reset();
    }
    FILE* get() const { return file_.get(); }
    // The size of the locked file, -1 when it cannot be read.
    long long Size() const {
        struct stat info {};
        return ::fstat(::fileno(file_.get()), &info) == 0 ? info.st_size : -1;
    }

private:
    FileOwner file_;
    std::optional<FileLock> lock_; // after file_: released before it closes
};

} // namespace

void Util_Trace(const std::string& text) {
    if (!gTraceFile || text.empty()) return;
    // Past the wait the line is written unlocked: one append still lands
    // whole beside the others'.
    const auto deadline = TraceLockDeadline();
    for (int attempt = 0;; ++attempt) {
        {
            const int fd = ::fileno(gTraceFile);
            const FileLock lock(fd, deadline);
            NoteTraceLock(lock);
            if (attempt >= kReopenAttempts || Util_NamesFile(kTraceLog, fd)) {
                Util_AppendWhole(fd, text);
                return;
            }
        }
        // The name names another file now, or none. When it cannot be
        // opened (a link stands there, say), the file held takes the line.
        if (!ReopenTrace()) attempt = kReopenAttempts - 1;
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
    Util_AppendWhole(::fileno(log.get()), text);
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
// file is held from the read of its tail to the rename, so no engine writes
// into it meanwhile; one that writes after it finds the new file. Only the
// holder of that lock uses the temporary file.
void Util_RotateTrace() {
    if (Util_FileSize(kTraceLog) <= kTraceLimit) return;

    const LockedTrace trace(O_RDONLY, "r");
    FILE* in = trace.get();
    // Another engine may have cut it since its size was read.
    if (!in || trace.Size() <= kTraceLimit) return;
    std::string tail;
    bool readOk = std::fseek(in, -kTraceKeep, SEEK_END) == 0;
    if (readOk) {
        char buffer[1000];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) tail.append(buffer, n);
        readOk = !std::ferror(in);
    }
    if (!readOk) return;

    // The first line is usually the tail of a longer one: drop it. A last
    // line without its line feed is dropped as well.
    std::string kept;
    size_t firstEnd = tail.find('\n');
    size_t lastEnd = tail.rfind('\n');
    if (firstEnd != std::string::npos && lastEnd > firstEnd)
        kept = tail.substr(firstEnd + 1, lastEnd - firstEnd);

    // A name left there (or planted as a link) is removed, never followed:
    // the new file is created afresh, and only by this call.
    ::unlink(kTraceTemp);
    const int fd = ::open(kTraceTemp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return;
    FILE* out = ::fdopen(fd, "w");
    if (!out) {
        ::close(fd);
        ::unlink(kTraceTemp);
        return;
    }
    bool writeOk = WriteAll(out, kept);
    writeOk = (std::fflush(out) == 0) && writeOk && !std::ferror(out);
    writeOk = (std::fclose(out) == 0) && writeOk;
    if (!writeOk || std::rename(kTraceTemp, kTraceLog) != 0) std::remove(kTraceTemp);
}

// Removes trace.log when it is a regular file and nothing was written into
// it; a file that merely cannot be read, or a link, is left alone. Its size
// is read under the lock of the very file removed: a line another engine
// writes meanwhile keeps it, and one written after it creates it again.
void Util_RemoveEmptyTrace() {
    const LockedTrace trace(O_RDONLY, "r");
    if (trace.get() && trace.Size() == 0) ::unlink(kTraceLog);
}
