// Text helpers of the database builder: UTF-8 to Windows-1252, TSV reading.
#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A failure of the build that the user can act on; main prints it and exits 1.
struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// UTF-8 text as Windows-1252 bytes. Throws BuildError naming `where` on
// invalid UTF-8 or a character that Windows-1252 cannot hold.
std::string Utf8ToCp1252(const std::string& utf8, const std::string& where);

// One tab-separated source file: a header row of column names, then one row
// per record. Inside a field "\t", "\n", "\r" and "\\" stand for a tab, a line
// feed, a carriage return and a backslash; any other backslash is an error.
// Blank lines and lines starting with '#' are skipped. A CR before the line
// feed is ignored.
class TsvFile {
public:
    // Reads the whole file; throws BuildError when it cannot be read, a row has
    // another number of fields than the header, or a field is badly escaped.
    explicit TsvFile(const std::string& path);

    const std::string& path() const { return path_; }
    size_t rows() const { return rows_.size(); }
    // Position of a column; throws BuildError ("missing column") when absent.
    size_t column(const std::string& name) const;
    bool has(const std::string& name) const { return index_.count(name) != 0; }
    const std::vector<std::string>& header() const { return header_; }
    const std::string& at(size_t row, size_t col) const { return rows_[row][col]; }
    // "file:line" of a row, for messages.
    std::string where(size_t row) const;

private:
    std::string path_;
    std::vector<std::string> header_;
    std::map<std::string, size_t> index_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<size_t> lines_;
};
