// The twips conversion and the recording platform double that the window
// tests rely on.
#include "test_fakes.h"

#include "ScreenTwips.h"

namespace {

TEST(Twips, NearestPixelAndBack) {
    struct Case {
        int twips, pixels;
    } cases[] = {
        {0, 0}, {7, 0}, {8, 1}, {15, 1}, {22, 1}, {23, 2}, {1500, 100},
        {-7, 0}, {-8, -1}, {-15, -1}, {-23, -2}, {15360, 1024},
    };
    for (const Case& c : cases) EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
    for (int px : {-3, 0, 1, 640, 1024}) EXPECT_EQ(TwipsToPixels(PixelsToTwips(px)), px);
    static_assert(PixelsToTwips(2) == 30);
}

TEST(FakePlatform, RecordsClipboardHelpTimersAndStartsInOrder) {
    FakePlatformServices fake;
    fake.clearClipboard();
    fake.setClipboardText("6 digits");
    EXPECT_EQ(fake.clipboardText(), "6 digits");

    fake.helpShows = false;
    EXPECT_FALSE(fake.showHelpPage("MervoHelp/index.html"));
    EXPECT_EQ(fake.helpPages, QStringList{"MervoHelp/index.html"});

    QStringList fired;
    fake.startOneShotTimer(20000, [&] {
        fired << "first";
        fake.startOneShotTimer(5, [&] { fired << "started by the first"; });
    });
    fake.startOneShotTimer(10, [&] { fired << "second"; });
    EXPECT_TRUE(fired.isEmpty());  // nothing fires on its own
    ASSERT_EQ(fake.timers.size(), 2u);
    EXPECT_EQ(fake.timers[0].milliseconds, 20000);
    fake.fireTimers();
    EXPECT_EQ(fired, (QStringList{"first", "second"}));
    fake.fireTimers();
    fake.fireTimers();  // each fires once
    EXPECT_EQ(fired, (QStringList{"first", "second", "started by the first"}));

    fake.startOutcome = {2, "No such file or directory", 0};
    const ProcessStart outcome = fake.startProcess("/opt/orven/Orven32e", "/home/coder");
    EXPECT_FALSE(outcome.started());
    EXPECT_EQ(outcome.errorText, "No such file or directory");
    ASSERT_EQ(fake.starts.size(), 1u);
    EXPECT_EQ(fake.starts[0].program, "/opt/orven/Orven32e");
    EXPECT_EQ(fake.starts[0].workingDirectory, "/home/coder");

    EXPECT_EQ(fake.events, (QStringList{"clipboard-clear", "clipboard-set", "help", "timer",
                                        "timer", "timer", "start"}));
    fake.screen = QRect(0, 0, 800, 600);
    EXPECT_EQ(fake.screenSizeTwips(), QSize(12000, 9000));
}

}  // namespace
