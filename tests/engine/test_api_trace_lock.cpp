// The engine beside another process that keeps trace.log's lock far longer
// than any engine holds it: connect, a traced search and disconnect each go
// on after a short wait, their lines reach the file, and the cut or the
// delete that needs the lock is left for a later connect or disconnect.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "lockholder.h"
#include "qorlib.h"
#include "tempdir.h"
#include "testdb.h"

namespace {

// The holder keeps the lock this long: the old engine waited all of it.
const int kHoldMs = 30000;
// Each call must be back well before the holder lets go: the engine waits
// about a second, the rest is headroom for a loaded machine.
const long long kWithinMs = 5000;
// Past the 65,536 bytes at which a connect cuts trace.log.
const size_t kOverCutSize = 70000;

const char kMarker[] = "MARKERQL";

long long MillisecondsOf(const std::function<void()>& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// The shared test database in a fresh working folder, and the holder of
// trace.log's lock there once Hold is called.
class TraceLocked : public testing::Test {
protected:
    void Prepare(const std::string& debug) {
        WriteIni(cwd.path(), BuildTestDatabase(cwd.path()), debug);
    }
    void Hold() { holder = std::make_unique<LockHolder>(cwd.file("trace.log"), kHoldMs); }
    void Release() { holder.reset(); }
    void TearDown() override {
        Release();
        QOR_Disconnect();
    }
    std::string Trace() const { return ReadFile(cwd.file("trace.log")); }

    ScopedTempCwd cwd;
    std::unique_ptr<LockHolder> holder;
};

int32_t Search(const char* text) {
    SearchResultRecord rows[10];
    int32_t found = 0, total = 0;
    return QOR_SearchBAD(text, "", "", 0, 0, 0, 10, 1, &found, &total, rows);
}

TEST_F(TraceLocked, ConnectGoesOnUncutAndALaterConnectCuts) {
    Prepare("1");
    const std::string old(kOverCutSize - 1, 'x');
    WriteFile("trace.log", old + "\n");
    Hold();
    int32_t rc = 0;
    const long long ms = MillisecondsOf([&] { rc = QOR_Connect(); });
    EXPECT_EQ(rc, 1);
    EXPECT_LT(ms, kWithinMs);
    const std::string trace = Trace();
    EXPECT_EQ(trace.rfind(old + "\n", 0), 0u) << "cut under the holder";
    EXPECT_NE(trace.find("\nDebugPrint = <1>\n"), std::string::npos);

    Release();
    QOR_Disconnect();
    ASSERT_EQ(QOR_Connect(), 1);
    EXPECT_LT(Trace().size(), old.size()) << "no cut once the lock is free";
}

TEST_F(TraceLocked, TracedSearchGoesOnWithItsLines) {
    Prepare("1");
    ASSERT_EQ(QOR_Connect(), 1);
    Hold();
    int32_t rc = 0;
    const long long ms = MillisecondsOf([&] { rc = Search(kMarker); });
    EXPECT_EQ(rc, QOR_STATUS_NOT_FOUND);
    EXPECT_LT(ms, kWithinMs);
    EXPECT_NE(Trace().find(kMarker), std::string::npos) << Trace();
}

TEST_F(TraceLocked, DisconnectKeepsTheEmptyTraceAndALaterDisconnectDeletesIt) {
    Prepare("0");
    ASSERT_EQ(QOR_Connect(), 1);
    Hold();
    int32_t rc = 0;
    const long long ms = MillisecondsOf([&] { rc = QOR_Disconnect(); });
    EXPECT_EQ(rc, 1);
    EXPECT_LT(ms, kWithinMs);
    EXPECT_TRUE(FileExists("trace.log")) << "deleted under the holder";

    Release();
    ASSERT_EQ(QOR_Connect(), 1);
    QOR_Disconnect();
    EXPECT_FALSE(FileExists("trace.log")) << "not deleted once the lock is free";
}

} // namespace
