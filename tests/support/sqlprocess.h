// Another process with its own SQLite connection to a database, which runs
// SQL when told: a second program holding a lock on the reference database,
// or writing to it, while the engine in the test's process works on it.
// Start it before the test's process opens the database itself (a forked
// process must not carry SQLite connections across the fork).
#pragma once

#include <string>
#include <sys/types.h>

class SqlProcess {
public:
    explicit SqlProcess(const std::string& path);
    ~SqlProcess(); // the process rolls back what it holds and ends
    SqlProcess(const SqlProcess&) = delete;
    SqlProcess& operator=(const SqlProcess&) = delete;

    // Runs sql there with no busy wait (a lock held elsewhere fails it at
    // once) and gives SQLite's result code.
    int Run(const std::string& sql);

private:
    pid_t pid_ = -1;
    int command_ = -1;
    int reply_ = -1;
};
