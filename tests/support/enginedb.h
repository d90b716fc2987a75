// A fixture for engine tests that need a connection: the shared engine test
// database (or that database changed by one more script) built into a fresh
// working directory, connected through orven.ini there, disconnected at the
// end of the test. Header only: the test links the engine, this library
// does not.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qorlib.h"
#include "tempdir.h"
#include "testdb.h"

// The first n of the 31-byte classification-name fields at names.
inline std::vector<std::string> NameFields(const char* names, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.emplace_back(names + i * QOR_CLASSIFICATIONNAME_FIELD);
    return out;
}

class EngineDbTest : public testing::Test {
protected:
    // extraSql runs after tests/data/testdb.sql; debug is the INI's Debug.
    void Connect(const std::string& extraSql = "", const std::string& debug = "0") {
        std::vector<std::string> scripts{SourcePath("tests/data/testdb.sql")};
        if (!extraSql.empty()) {
            WriteFile(cwd.file("extra.sql"), extraSql);
            scripts.push_back(cwd.file("extra.sql"));
        }
        db = cwd.file("test.mdb");
        BuildDatabase(db, scripts);
        WriteIni(cwd.path(), db, debug);
        ASSERT_EQ(QOR_Connect(), 1) << Log();
    }
    void TearDown() override { QOR_Disconnect(); }
    std::string Log() const { return ReadFile(cwd.file("server.log")); }

    ScopedTempCwd cwd;
    std::string db; // the database file, once Connect has built it
};
