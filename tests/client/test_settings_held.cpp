// A save beside another client's save of the same settings file, held in
// its rename (strace) or stopped there: a save meanwhile waits for it a
// moment at most, leaves its temporary file alone, and fails with the one
// box of a failed save rather than freezing the window; once the other has
// finished, saves succeed again.
#include "saving_child.h"

#include "syscalldelay.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/syscall.h>

namespace {

// A rename held this long: time enough for the test to act meanwhile, and
// less than a save waits for another.
constexpr int kHeldMs = 1500;
// A rename held far longer than any save waits for another.
constexpr int kHeldLongMs = 30000;
// Far more than a save waits for another, also on two busy cores; far less
// than the other save is held.
constexpr auto kFailedWithin = std::chrono::seconds(10);

using HeldSave = SavingChild;

// The state letter of a process as /proc gives it ('T': stopped).
char ProcessState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

bool WaitStopped(pid_t pid) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSaveLimitMs);
    while (ProcessState(pid) != 'T') {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Another client's save held in its rename: a save meanwhile leaves that
// save's temporary file alone (so that its rename still succeeds), waits
// for it and then saves its own place over it.
TEST_F(HeldSave, ASaveInProgressInAnotherProcessKeepsItsTemporaryFile) {
    if (!SyscallDelay::Available()) GTEST_SKIP() << "strace is not installed";
    WriteFile(file().toStdString(), kFileBefore);
    const pid_t other = StartSaver([&] { SavePlace(12345, 23456); });
    {
        const SyscallDelay held(other, "rename", kHeldMs);
        Go();
        ASSERT_TRUE(WaitInSyscall(other, {SYS_rename}, kSaveLimitMs));
        EXPECT_EQ(Beside().size(), 2) << Beside().join(' ').toStdString();  // its file and its lock
        SavePlace(450, 600);
        const End end = AwaitEnd(other);
        EXPECT_EQ(end.exitStatus, 0);
    }
    EXPECT_TRUE(SaverSaved());
    EXPECT_TRUE(services.boxes.isEmpty()) << services.boxes.join('|').toStdString();
    EXPECT_EQ(Stored("frmSearch"), kPlaceNext);
    EXPECT_EQ(Beside(), QStringList());
}

// Another client's save held in its rename for half a minute, or stopped
// (Ctrl+Z) before it lets its lock go: the window's place, Options > OK and the replacement of a
// damaged file each fail within moments with the one box of a failed save,
// writing nothing (the other's temporary file and lock stay); once the
// other goes on and finishes, the same save succeeds.
TEST_F(HeldSave, ASaveBesideOneHeldElsewhereFailsWithinMomentsThenSucceeds) {
    if (!SyscallDelay::Available()) GTEST_SKIP() << "strace is not installed";
    const std::string damaged = "\x01\xff not settings \x02";
    const struct {
        const char* name;
        bool stopped;  // the other client is stopped in its save
        std::string before;   // the file
        std::string section;  // what the save writes
        Values after;
        std::function<void()> save;
    } cases[] = {
        {"window place, other held", false, kFileBefore, "frmSearch", kPlaceNext, [&] { SavePlace(450, 600); }},
        {"window place, other stopped", true, kFileBefore, "frmSearch", kPlaceNext, [&] { SavePlace(450, 600); }},
        {"Options > OK, other held", false, kFileBefore, "search", kOptionsAfter,
         [] {
             ChangeEveryOption({"ISIC"});
             opt_SaveOptions();
         }},
        {"damaged file, other held", false, damaged, "frmSearch", kPlaceNext, [&] { SavePlace(450, 600); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveBeside();
        WriteFile(file().toStdString(), c.before);
        ResetOptionsForTests();
        opt_LoadOptions();
        services.boxes.clear();
        const pid_t other = StartSaver([&] { SavePlace(12345, 23456); });
        std::optional<SyscallDelay> held;
        held.emplace(other, "rename", kHeldLongMs);
        Go();
        ASSERT_TRUE(WaitInSyscall(other, {SYS_rename}, kSaveLimitMs));
        if (c.stopped) {
            // Once strace lets go, the rename is made and the process stops
            // as it returns, its lock still held.
            kill(other, SIGSTOP);
            held.reset();
            ASSERT_TRUE(WaitStopped(other));
        }
        const QStringList othersFiles = Beside();  // its lock, its temporary file while not renamed
        ASSERT_TRUE(othersFiles.contains("Mervo.ini.lock")) << othersFiles.join(' ').toStdString();
        const std::string standing = ReadFile(file().toStdString());

        const auto started = std::chrono::steady_clock::now();
        c.save();
        EXPECT_LT(std::chrono::steady_clock::now() - started, kFailedWithin);
        EXPECT_EQ(services.boxes, FailedSaveBox());
        EXPECT_EQ(ReadFile(file().toStdString()), standing);
        EXPECT_EQ(Beside(), othersFiles);

        // The other goes on: its rename is done, then the same save is.
        held.reset();
        if (c.stopped) kill(other, SIGCONT);
        EXPECT_EQ(AwaitEnd(other).exitStatus, 0);
        EXPECT_TRUE(SaverSaved());
        EXPECT_EQ(Stored("frmSearch"), kPlaceAfter);
        services.boxes.clear();
        c.save();
        EXPECT_TRUE(services.boxes.isEmpty()) << services.boxes.join('|').toStdString();
        EXPECT_EQ(Stored(c.section), c.after);
        EXPECT_EQ(Beside(), QStringList());
    }
}

}  // namespace
