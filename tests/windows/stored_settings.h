// Stored settings for the window tests of both builds: a window place that
// is no number or too big, and options outside their range, each giving at
// most one box while the window still opens (the main window at start-up,
// the about box from its menu); and every window placed by its shown size.
#pragma once

#include "window_test.h"

#include "ClientError.h"
#include "ClientWindows.h"
#include "Options.h"
#include "Twips.h"
#include "frmAboutSA.h"
#include "frmBadSA.h"
#include "frmHierarchy.h"
#include "frmOptions.h"

#include <QDialog>

#include <functional>

// The descriptions that this build's box 5008 shows.
struct FailureTexts {
    QString typeMismatch;
    QString overflow;
};

// Where a window of its shown size (menu bar included, the frame that the
// platform adds not) stands on the fake screen when its stored place is
// refused: both edges centred.
inline QPoint CentredOnScreen(const QWidget& window, const QRect& screen) {
    const QSize size = window.size();
    const int left = (PixelsToTwips(screen.width()) - PixelsToTwips(size.width())) / 2;
    const int top = (PixelsToTwips(screen.height()) - PixelsToTwips(size.height())) / 2;
    return {TwipsToPixels(left), TwipsToPixels(top)};
}

// The place a window has with nothing stored: 100 twips from the top and
// the left (every window of the client fits there on the fake screen).
inline QPoint DesignedPlace() { return {TwipsToPixels(100), TwipsToPixels(100)}; }

// The boxes of a start with nothing stored (the test database lacks a
// classification's metadata in one language). Not while a session runs.
inline QStringList CleanStartBoxes() {
    ClientSession s;
    s.start();
    return s.platform.boxTexts();
}

// A stored window place that cannot be read: one box 5008, then the
// window at its designed place; an empty text is 0, which is out of bounds.
inline void CheckUnreadablePlaces(const FailureTexts& texts) {
    struct Case {
        const char* text;
        ClientErrorNumber failure;  // 0: no box
    } cases[] = {
        {"abc", ErrTypeMismatch}, {"1e10", ErrOverflow}, {"12x", ErrTypeMismatch},
        {"-", ErrTypeMismatch},   {"", ClientErrorNumber(0)}, {"2147483648", ErrOverflow},
    };
    const QStringList clean = CleanStartBoxes();
    for (const char* window : {"frmSearch", "frmAboutSA"}) {
        for (const char* edge : {"top", "left"}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(window) + " " + edge + "=" + c.text);
                ClientSession s;
                const QString app = LoadText(5407);
                s.platform.settings[app + '/' + window + '/' + edge] = QString::fromLatin1(c.text);
                s.start();
                QWidget* shown = &s.main();
                if (QLatin1String(window) == QLatin1String("frmAboutSA")) {
                    ASSERT_EQ(s.platform.boxTexts(), clean);
                    s.main().mnuHAbout->trigger();
                    shown = &Windows().about();
                    EXPECT_EQ(s.lastModal(), shown);
                }
                QStringList expected = clean;
                if (c.failure == ErrTypeMismatch)
                    expected << LoadText(5008, {"|1", c.failure, "|2", texts.typeMismatch});
                if (c.failure == ErrOverflow)
                    expected << LoadText(5008, {"|1", c.failure, "|2", texts.overflow});
                EXPECT_EQ(s.platform.boxTexts(), expected);
                EXPECT_FALSE(ProgramEnding());
                EXPECT_EQ(s.platform.endCount, 0);
                EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
                EXPECT_EQ(shown->pos(), c.failure ? DesignedPlace()
                                                  : CentredOnScreen(*shown, s.platform.screen));
            }
        }
    }
}

// Stored options outside their range: the outcome of each, with at most
// one box, and the main window open.
inline void CheckOptionsOutOfRange(const FailureTexts& texts) {
    struct Case {
        const char* key;
        const char* text;
        ClientErrorNumber failure;  // 0: no box
        std::function<bool()> outcome;
    } cases[] = {
        {"readLimit", "lots", ErrTypeMismatch, [] { return opt_GetReadLimit() == 0; }},
        {"readLimit", "99999", ErrOverflow, [] { return opt_GetReadLimit() == 0; }},
        {"readLimit", "0", ClientErrorNumber(0), [] { return opt_GetReadLimit() == 0; }},
        {"defaultClassificationIndex", "32768", ErrOverflow,
         [] { return opt_GetDefaultClassificationIndex() == 0; }},
        {"defaultClassificationIndex", "-7", ClientErrorNumber(0),
         [] { return opt_GetDefaultClassificationIndex() == 0; }},
        {"defaultClassificationIndex", "99", ClientErrorNumber(0),
         [] { return opt_GetDefaultClassificationIndex() == 99; }},
        {"searchOnPaste", "maybe", ErrTypeMismatch, [] { return !opt_GetSearchOnPaste(); }},
        {"showClassification", "maybe", ErrTypeMismatch, [] { return !opt_GetShowClassification(); }},
        {"showToolTips", "maybe", ErrTypeMismatch, [] { return !opt_GetShowToolTips(); }},
    };
    const QStringList clean = CleanStartBoxes();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        ClientSession s;
        s.platform.settings[LoadText(5407) + "/search/" + c.key] = QString::fromLatin1(c.text);
        s.start();
        QStringList expected = clean;
        if (c.failure)
            expected << LoadText(5008, {"|1", c.failure, "|2",
                                        c.failure == ErrOverflow ? texts.overflow : texts.typeMismatch});
        EXPECT_EQ(s.platform.boxTexts(), expected);
        EXPECT_TRUE(c.outcome());
        EXPECT_FALSE(ProgramEnding());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&s.main()));
        EXPECT_EQ(s.main().txtReadLimit->text(), QString::number(opt_GetReadLimit()));
    }
}

// Every window that keeps its place, opened as the client opens it.
struct PlacedWindow {
    const char* name;
    std::function<QWidget*()> open;  // nullptr: the main window, shown at start
};

// Shows a secondary window as its menu item or button does.
template <class Window>
QWidget* OpenModal(Window& window) {
    window.showModal();
    return &window;
}

inline const PlacedWindow kPlacedWindows[] = {
    {"frmSearch", nullptr},
    {"frmHierarchy", [] { return OpenModal(Windows().hierarchy()); }},
    {"frmOptions", [] { return OpenModal(Windows().options()); }},
    {"frmAboutSA", [] { return OpenModal(Windows().about()); }},
    {"frmBadSA", [] { return OpenModal(Windows().badSA()); }},
    {"frmBad", [] { return OpenModal(Windows().bad()); }},
};

// The stored place is kept when the window, at its shown size (menu bar
// included), lies inside the screen from 100 twips on; else both edges are
// centred by that size.
inline void CheckPlacesByShownSize() {
    const QStringList clean = CleanStartBoxes();
    for (const PlacedWindow& window : kPlacedWindows) {
        SCOPED_TRACE(window.name);
        // The shown size of the window, from a first opening.
        QSize size;
        {
            ClientSession s;
            s.start();
            QWidget* shown = window.open ? window.open() : &s.main();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
            size = shown->size();
        }
        const QRect screen(0, 0, 1280, 1024);
        const int lastTop = PixelsToTwips(screen.height() - size.height());
        const int lastLeft = PixelsToTwips(screen.width() - size.width());
        struct Case {
            int top, left;
            bool kept;
        } cases[] = {
            {100, 100, true},
            {lastTop, lastLeft, true},     // exactly at the bounds
            {lastTop + 15, 100, false},    // the bottom a pixel off the screen
            {100, lastLeft + 15, false},   // the right edge a pixel off
            {50, 300, false},              // above the least top
            {8010, 100, lastTop >= 8010},  // 534 px down
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "top=" << c.top << " left=" << c.left);
            ClientSession s;
            s.platform.screen = screen;
            const QString section = LoadText(5407) + '/' + window.name + '/';
            s.platform.settings[section + "top"] = QString::number(c.top);
            s.platform.settings[section + "left"] = QString::number(c.left);
            s.start();
            QWidget* shown = window.open ? window.open() : &s.main();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
            EXPECT_EQ(shown->size(), size);
            EXPECT_EQ(s.platform.boxTexts(), clean);
            const QPoint expected = c.kept ? QPoint(TwipsToPixels(c.left), TwipsToPixels(c.top))
                                           : CentredOnScreen(*shown, screen);
            EXPECT_EQ(shown->pos(), expected);
        }
    }
}
