// The client ended by SIGTERM, SIGINT or SIGHUP in this process, over the
// real windows and engine: idle, with the options dialog open in its own
// modal loop, and in the middle of a search (the engine call returns first).
// Each ends as File > Exit does: the options dialog cancelled, places saved,
// the engine disconnected, the end through the platform.
#include "client_session.h"

#include "EndOnSignal.h"
#include "eventually.h"
#include "frmOptions.h"

#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

int gSignal = 0;
bool gSearchCalled = false;

// The engine's search, the signal arriving while it runs.
int32_t SearchInterrupted(const char*, const char*, const char*, int32_t, int32_t, int32_t, int32_t,
                          int32_t, int32_t*, int32_t*, void*) {
    gSearchCalled = true;
    std::raise(gSignal);
    return -2;
}

enum class While { Idle, OptionsOpen, Searching };

TEST(EndOnSignal, EachSignalEndsTheClientAsExitDoes) {
    const struct {
        const char* name;
        While when;
    } cases[] = {{"idle", While::Idle}, {"options dialog open", While::OptionsOpen},
                 {"searching", While::Searching}};
    for (const auto& c : cases) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(c.name) + ", signal " + std::to_string(signal));
            ClientSession session;
            session.start();
            EndOnSignal ending(*session.windows);
            frmSearch& w = session.main();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            gSignal = signal;
            gSearchCalled = false;
            switch (c.when) {
            case While::Idle: std::raise(signal); break;
            case While::OptionsOpen: {
                // A real modal loop: the signal comes while it runs.
                compat::SetModalRunner(nullptr);
                bool wasOpen = false;
                QTimer::singleShot(50, [&] {
                    wasOpen = QApplication::activeModalWidget() == &session.windows->options();
                    std::raise(signal);
                });
                QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
                EXPECT_TRUE(wasOpen);
                EXPECT_TRUE(session.windows->options().cancelled());
                break;
            }
            case While::Searching:
                adapter_binding::OverrideExportForTests(
                    "QORAV_SearchBAD", reinterpret_cast<void*>(&SearchInterrupted));
                QTest::keyClicks(w.txtSearch, "shoes");
                QTest::keyClick(w.txtSearch, Qt::Key_B, Qt::ControlModifier);
                adapter_binding::OverrideExportForTests("QORAV_SearchBAD", nullptr);
                EXPECT_TRUE(gSearchCalled);
                break;
            }
            ASSERT_TRUE(Eventually([] { return ProgramEnding(); }));
            EXPECT_EQ(session.platform.endCount, 1);
            EXPECT_TRUE(session.platform.boxesAnsweredAtOnce);
            const auto& stored = session.platform.settings;
            EXPECT_TRUE(stored.contains("Mervo/frmSearch/top") && stored.contains("Mervo/frmSearch/left"));
            EXPECT_EQ(stored.contains("Mervo/frmOptions/top"), c.when == While::OptionsOpen);
            // Cancelled: no option was written.
            EXPECT_FALSE(stored.contains("Mervo/search/readLimit"));
            // Disconnected: the empty trace is gone.
            EXPECT_FALSE(FileExists(session.dir.file("trace.log")));
        }
    }
}

}  // namespace
