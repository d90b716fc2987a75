// orven.ini, read as the Windows profile function reads it, for what the
// engine asks of it: one string value by section and key.
#include "ini.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>

#include "util_file.h"
#include "util_log.h"

// Folder searched for orven.ini when the current directory has none.
#ifndef QOR_SYSCONFDIR
#define QOR_SYSCONFDIR "/etc"
#endif

char gMDBFile[256] = "";
size_t gMDBFileLength = 0;

namespace {

const char kIniName[] = "orven.ini";

std::string& FallbackDir() {
    static std::string dir = QOR_SYSCONFDIR;
    return dir;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// The profile function drops a matching pair of single or double quotes
// around a value, so a path with blanks may be written between quotes.
std::string Unquote(const std::string& value) {
    const size_t n = value.size();
    if (n >= 2 && (value[0] == '"' || value[0] == '\'') && value[n - 1] == value[0])
        return value.substr(1, n - 2);
    return value;
}

// ASCII-only, so the match does not depend on the locale.
bool SameName(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// Reads one line of any length without its line end (LF or CR LF).
bool ReadLine(FILE* in, std::string& line) {
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(in)) != EOF) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

bool FindValue(const char* section, const char* key, const char* path, std::string& value) {
    // Only a regular file counts: anything else (a FIFO would block the read
    // for ever) is as if there were no file.
    FILE* in = Util_OpenRegular(path, O_RDONLY, "r", Links::Follow);
    if (!in) return false;
    std::string line;
    bool first = true, inSection = false, seenSection = false, found = false;
    while (!found && ReadLine(in, line)) {
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        first = false;
        std::string text = Trim(line);
        if (!text.empty() && text[0] == '[') {
            if (seenSection) break; // only the first section of that name counts
            size_t close = text.find(']');
            std::string name = Trim(text.substr(1, close == std::string::npos ? std::string::npos
                                                                               : close - 1));
            inSection = SameName(name, section);
            seenSection = inSection;
            continue;
        }
        if (!inSection) continue;
        size_t eq = text.find('=');
        if (eq == std::string::npos) continue;
        if (SameName(Trim(text.substr(0, eq)), key)) {
            value = Unquote(Trim(text.substr(eq + 1)));
            found = true;
        }
    }
    std::fclose(in);
    return found;
}

} // namespace

std::string Ini_GetValue(const char* section, const char* key, const char* def, const char* path) {
    std::string value;
    if (!section || !key || !FindValue(section, key, path, value)) value = def ? def : "";
    return value;
}

namespace {
size_t CopyCut(const std::string& value, char* out, size_t size) {
    size_t n = value.size() < size - 1 ? value.size() : size - 1;
    std::memcpy(out, value.data(), n);
    out[n] = '\0';
    return n;
}
} // namespace

size_t Ini_GetString(const char* section, const char* key, const char* def, char* out,
                     size_t size, const char* path) {
    if (!out || size == 0) return 0;
    return CopyCut(Ini_GetValue(section, key, def, path), out, size);
}

void Lib_SetIniFallbackDir(const char* dir) { FallbackDir() = dir ? dir : QOR_SYSCONFDIR; }

const std::string& Lib_IniFallbackDir() { return FallbackDir(); }

std::string Lib_IniPath() {
    std::string local = std::string("./") + kIniName;
    if (FILE* in = Util_OpenRegular(local.c_str(), O_RDONLY, "r", Links::Follow)) {
        std::fclose(in);
        return local;
    }
    return FallbackDir() + "/" + kIniName;
}

void Lib_ReadIni() {
    const std::string path = Lib_IniPath();

    char debug[256];
    Ini_GetString("Server", "Debug", "0", debug, sizeof debug, path.c_str());
    // Leading digits after optional blanks and sign, as atoi reads them; out
    // of range values saturate and so never read as 1.
    DebugPrint = std::strtol(debug, nullptr, 10) == 1 ? 1 : 0;
    if (DebugPrint) Util_Trace(std::string("DebugPrint = <") + debug + ">\n");

    // Kept whole in length, so that a name too long for gMDBFile is refused
    // as such rather than tried cut.
    const std::string mdbFile = Ini_GetValue("Server", "MDBFile", "talvek.mdb", path.c_str());
    gMDBFileLength = mdbFile.size();
    CopyCut(mdbFile, gMDBFile, sizeof gMDBFile);
    if (DebugPrint) Util_Trace(std::string("gMDBFile = <") + gMDBFile + ">\n");
}
