// Helpers of the fuzz targets that run against the shared engine test
// database: a connection made once per fuzzing process, and reading names
// and words straight from the database file.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_common_min.h"
#include "qorlib.h"
#include "testdb.h"

namespace fuzzdetail {
inline std::string gFolder;
inline void Cleanup() {
    QOR_Disconnect();
    if (!gFolder.empty()) {
        if (chdir("/") != 0) return;
        std::error_code ignored;
        std::filesystem::remove_all(gFolder, ignored);
    }
}
}  // namespace fuzzdetail

// The engine reads orven.ini from, and writes its logs into, the current
// directory, so the targets that connect change it. Inputs, corpus folders
// and the artifact prefix named relative to where the fuzzer was started are
// made absolute first (libFuzzer reads its arguments after this).
inline void AbsoluteArguments(int* argc, char*** argv) {
    const std::filesystem::path here = std::filesystem::current_path();
    // The merge and fork modes start the program again by argv[0], which
    // libFuzzer does not let us change.
    if (*argc > 0 && (*argv)[0][0] != '/' && std::strchr((*argv)[0], '/'))
        std::fprintf(stderr, "note: -merge, -fork and -jobs need the program named by an "
                             "absolute path (it changes its directory)\n");
    for (int i = 1; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        std::string prefix;
        if (arg.rfind("-artifact_prefix=", 0) == 0 || arg.rfind("-exact_artifact_path=", 0) == 0) {
            prefix = arg.substr(0, arg.find('=') + 1);
            arg = arg.substr(prefix.size());
        } else if (!arg.empty() && arg[0] == '-') {
            continue;
        }
        if (arg.empty() || arg[0] == '/') continue;
        std::string absolute = prefix + (here / arg).string();
        if (!arg.empty() && arg.back() == '/') absolute += '/';
        (*argv)[i] = strdup(absolute.c_str());  // lives as long as the process
    }
}

// Builds the shared test database in a fresh temporary folder, writes
// orven.ini there, makes it the current directory (the engine reads its INI
// file and writes its logs there) and connects. The folder goes at exit.
inline std::string ConnectToTestDatabase(const char* prefix, int* argc, char*** argv) {
    AbsoluteArguments(argc, argv);
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data())) FUZZ_FAIL("mkdtemp %s", pattern.c_str());
    fuzzdetail::gFolder = pattern;
    try {
        const std::string db = BuildTestDatabase(pattern);
        WriteIni(pattern, db);
    } catch (const std::exception& e) {
        FUZZ_FAIL("test database: %s", e.what());
    }
    if (chdir(pattern.c_str()) != 0) FUZZ_FAIL("chdir %s", pattern.c_str());
    if (QOR_Connect() != 1) FUZZ_FAIL("QOR_Connect failed");
    std::atexit(fuzzdetail::Cleanup);
    return pattern;
}

// The first column of every row of sql, read straight from the database file
// (the names and words the fuzz inputs pick from, so that they reach past the
// argument checks).
inline std::vector<std::string> QueryTexts(const std::string& dbPath, const std::string& sql) {
    std::vector<std::string> texts;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        FUZZ_FAIL("cannot open %s", dbPath.c_str());
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        FUZZ_FAIL("%s: %s", sql.c_str(), sqlite3_errmsg(db));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(stmt, 0);
        if (t) texts.emplace_back(reinterpret_cast<const char*>(t));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return texts;
}

