// The error log server.log, the writes into trace.log and its upkeep.
//
// server.log is reopened for every line so each line reaches the disk at once
// and several processes can append to it. Messages are written as data, never
// as a format: SQL texts hold '%' in their LIKE patterns. Trace writes may
// come before QOR_Connect has opened trace.log and after QOR_Disconnect has
// closed it, so each one checks the stream; each is flushed at once, so a
// crash loses none. Both logs are regular files of the working folder,
// never reached through a symbolic link (util_file).
#include "util_log.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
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

} // namespace

void Util_Trace(const std::string& text) {
    if (!gTraceFile || text.empty()) return;
    std::fwrite(text.data(), 1, text.size(), gTraceFile);
    std::fflush(gTraceFile);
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

void Util_LogLine(const std::string& text) {
    FILE* log = Util_OpenRegular(kServerLog, O_RDWR | O_CREAT | O_APPEND, "a+", Links::Refuse);
    if (!log) {
        Util_Trace("Cannot open log file.\n");
        return;
    }
    WriteAll(log, text);
    std::fputc('\n', log);
    std::fclose(log);
}

void Util_LogHeader(const char* sourceFile, int line) {
    char now[32];
    Util_Now(now, sizeof now);
    std::string header = BareName(sourceFile);
    header += " (";
    header += std::to_string(line);
    header += "), ";
    header += now;
    Util_LogLine(header);
}

void Util_LogError(const char* sourceFile, int line, const std::string& message) {
    Util_LogHeader(sourceFile, line);
    Util_LogLine(message);
    Util_LogLine(std::string(80, '='));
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
// temporary file goes and trace.log stays as it was.
void Util_RotateTrace() {
    if (Util_FileSize(kTraceLog) <= kTraceLimit) return;

    FILE* in = Util_OpenRegular(kTraceLog, O_RDONLY, "r", Links::Refuse);
    if (!in) return;
    std::string tail;
    bool readOk = std::fseek(in, -kTraceKeep, SEEK_END) == 0;
    if (readOk) {
        char buffer[1000];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) tail.append(buffer, n);
        readOk = !std::ferror(in);
    }
    std::fclose(in);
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
// it; a file that merely cannot be read, or a link, is left alone.
void Util_RemoveEmptyTrace() {
    struct stat info {};
    if (::lstat(kTraceLog, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0)
        std::remove(kTraceLog);
}
