#include "sqlprocess.h"

#include "childpipes.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child: opens the database, then runs each SQL text it is sent (its
// length, then its bytes) and answers with the result code, until the
// command pipe closes.
[[noreturn]] void Serve(const std::string& path, int command, int reply) {
    sqlite3* db = nullptr;
    const int opened = sqlite3_open(path.c_str(), &db);
    uint32_t length = 0;
    while (ReadAll(command, &length, sizeof length)) {
        std::string sql(length, '\0');
        if (!ReadAll(command, sql.data(), length)) break;
        const int32_t rc = opened == SQLITE_OK
                               ? sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)
                               : opened;
        if (!WriteAll(reply, &rc, sizeof rc)) break;
    }
    sqlite3_close(db);
    std::_Exit(0);
}

} // namespace

SqlProcess::SqlProcess(const std::string& path) {
    pid_ = ForkServer([&](int command, int reply) { Serve(path, command, reply); }, command_,
                      reply_);
}

SqlProcess::~SqlProcess() {
    close(command_);
    close(reply_);
    waitpid(pid_, nullptr, 0);
}

int SqlProcess::Run(const std::string& sql) {
    const uint32_t length = static_cast<uint32_t>(sql.size());
    int32_t rc = -1;
    if (!WriteAll(command_, &length, sizeof length) || !WriteAll(command_, sql.data(), length) ||
        !ReadAll(reply_, &rc, sizeof rc))
        return -1;
    return rc;
}
