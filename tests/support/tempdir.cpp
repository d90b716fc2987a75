/*
 * Moves the whole process into a new folder for one test and back again, and reads and writes
 * files byte for byte, with no newline translation.
 */
#include "tempdir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

ScopedTempCwd::ScopedTempCwd() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "orven-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    // mkdtemp writes the real name over the X's in tmpl's own buffer, so the path is known only
    // now.
    path_ = tmpl;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
}

ScopedTempCwd::~ScopedTempCwd() {
    std::error_code ec;
    // Leaves the folder before deleting it; the error_code forms keep a failure from throwing out
    // of the destructor.
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }
