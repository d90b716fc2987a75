/*
 * Converts text to the database's Windows-1252 bytes and reads tab-separated files into memory,
 * turning each failure into a BuildError that says where it arose. The TsvFile constructor does
 * all the parsing in one pass: the first line that is neither blank nor a comment becomes the
 * header, and later ones must match its width. Callers then look up a column once by name and read
 * cells by row and position.
 */
#include "text.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "cp1252.h"

std::string Utf8ToCp1252(const std::string& s, const std::string& where) {
    std::string out, error;
    size_t at = 0;
    if (!Cp1252FromUtf8(s, out, error, at)) throw BuildError(where + ": " + error);
    return out;
}

TsvFile::TsvFile(const std::string& path) : path_(path) {
    // Cleared so that an older error is not reported as the reason. If opening sets none, the
    // message leaves the reason out.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw BuildError(path + ": cannot be read" +
                         (errno ? std::string(": ") + std::strerror(errno) : std::string()));
    std::string line;
    size_t lineNo = 0;
    bool haveHeader = false;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Done before the comment test, so that a '#' right after the byte order mark still
        // counts.
        if (lineNo == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        if (line.empty() || line[0] == '#') continue;
        // Starting with one field, n tabs give n + 1 fields, and empty ones are kept.
        std::vector<std::string> fields(1);
        for (size_t i = 0; i < line.size(); ++i) {
            char c = line[i];
            if (c == '\t') {
                fields.emplace_back();
            } else if (c == '\\') {
                // A backslash at the end of the line yields '\0' and so ends in the error below.
                char n = i + 1 < line.size() ? line[i + 1] : '\0';
                switch (n) {
                case 't': fields.back() += '\t'; break;
                case 'n': fields.back() += '\n'; break;
                case 'r': fields.back() += '\r'; break;
                case '\\': fields.back() += '\\'; break;
                default:
                    throw BuildError(path + ":" + std::to_string(lineNo) +
                                     ": bad escape after a backslash");
                }
                ++i;
            } else {
                fields.back() += c;
            }
        }
        if (!haveHeader) {
            header_ = fields;
            for (size_t k = 0; k < header_.size(); ++k) {
                if (header_[k].empty() || !index_.emplace(header_[k], k).second)
                    throw BuildError(path + ":" + std::to_string(lineNo) +
                                     ": empty or repeated column name \"" + header_[k] +
                                     "\"");
            }
            haveHeader = true;
            continue;
        }
        if (fields.size() != header_.size())
            throw BuildError(path + ":" + std::to_string(lineNo) + ": " +
                             std::to_string(fields.size()) + " fields, the header has " +
                             std::to_string(header_.size()));
        rows_.push_back(std::move(fields));
        // Kept in step with rows_, since skipped lines make row and line numbers differ.
        lines_.push_back(lineNo);
    }
    if (!haveHeader) throw BuildError(path + ": no header row");
}

size_t TsvFile::column(const std::string& name) const {
    auto it = index_.find(name);
    if (it == index_.end()) throw BuildError(path_ + ": missing column " + name);
    return it->second;
}

std::string TsvFile::where(size_t row) const {
    return path_ + ":" + std::to_string(lines_[row]);
}
