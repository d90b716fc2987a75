// The twips conversion and the recording platform double that the window
// tests rely on.
#include "test_fakes.h"

#include "ScreenTwips.h"

namespace {

TEST(Twips, NearestPixelAtEachLogicalDpi) {
    // 96: 15 twips to a pixel, as the layout was drawn; 120 and 144: a font
    // DPI that the scaling leaves (Xft.dpi with scaling off, or rounded
    // down); 72 and 60: one that rounding the scaling up leaves smaller;
    // 110: no whole number of twips to a pixel.
    struct Case {
        int dpi, twips, pixels;
    } cases[] = {
        {96, 0, 0},      {96, 7, 0},      {96, 8, 1},      {96, 15, 1},     {96, 22, 1},
        {96, 23, 2},     {96, 1500, 100}, {96, -7, 0},     {96, -8, -1},    {96, -23, -2},
        {96, 15360, 1024}, {96, 10335, 689}, {96, 7230, 482},
        // The main window's client area, 1.25 and 1.5 times as large;
        // halves away from zero.
        {120, 10335, 861}, {120, 7230, 603}, {120, 1500, 125}, {120, 6, 1}, {120, 5, 0},
        {120, -6, -1},   {144, 10335, 1034}, {144, 7230, 723}, {144, 100, 10},
        {72, 10335, 517}, {72, 1500, 75},  {60, 1500, 63},   {110, 1500, 115},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TwipsToPixelsAt(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
    EXPECT_EQ(PixelsToTwipsAt(689, 96), 10335);
    EXPECT_EQ(PixelsToTwipsAt(861, 120), 10332);
    EXPECT_EQ(PixelsToTwipsAt(7, 144), 70);
    EXPECT_EQ(PixelsToTwipsAt(115, 110), 1505);  // 1505.45...
    EXPECT_EQ(PixelsToTwipsAt(-3, 110), -39);    // -39.27...
}

TEST(Twips, APlaceKeptInTwipsNeverCreeps) {
    for (int dpi : {60, 72, 96, 110, 120, 144, 192, 1440}) {
        SCOPED_TRACE(dpi);
        // A pixel saved in twips comes back as itself...
        for (int px = -3000; px <= 3000; ++px)
            ASSERT_EQ(TwipsToPixelsAt(PixelsToTwipsAt(px, dpi), dpi), px) << px;
        // ...and a place stored at another DPI moves once, to the pixel it
        // is read at, and stays there.
        for (int twips = -2000; twips <= 40000; twips += 7) {
            const int px = TwipsToPixelsAt(twips, dpi);
            ASSERT_EQ(TwipsToPixelsAt(PixelsToTwipsAt(px, dpi), dpi), px) << twips;
        }
    }
}

TEST(Twips, TheScreensLogicalDpiInWholeDots) {
    const struct {
        double logical;
        int dpi;
    } cases[] = {{96.0, 96}, {120.0, 120}, {119.6, 120}, {143.4, 143}, {72.0, 72},
                 {0.0, 96},  {-5.0, 96},   {1e9, 96}};
    for (const auto& c : cases) EXPECT_EQ(LogicalDpiOrDesign(c.logical), c.dpi) << c.logical;
}

TEST(Twips, WithoutAScreenTheDesignDpi) {
    // No graphical application here: 15 twips to a pixel.
    EXPECT_EQ(ScreenDpi(), kDesignDpi);
    EXPECT_EQ(TwipsToPixels(1500), 100);
    EXPECT_EQ(PixelsToTwips(2), 30);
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
