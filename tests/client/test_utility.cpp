// Utility routines and the legacy conversions.
#include "test_fakes.h"

#include "Utility.h"

namespace {

// Empty pieces are dropped, wherever they stand, so ",,A" and "A" split alike; a piece with blanks
// around it is kept as it is.
TEST(SplitList, PiecesBetweenCommas) {
    struct Case {
        QString text;
        QStringList expected;
    } cases[] = {
        {"", {}},
        {",,NAICS 2002,,NACE, ISIC ,", {"NAICS 2002", "NACE", " ISIC "}},  // blanks stay
        {"A1,,B2,", {"A1", "B2"}},
        {"one", {"one"}},
        {",", {}},
    };
    for (const Case& c : cases) {
        // The list starts with an entry because SplitList appends to what it is given; a caller
        // wanting only the new pieces has to pass an empty list.
        QStringList list{"kept"};
        SplitList(c.text, list, QString(), ",");
        EXPECT_EQ(list, QStringList{"kept"} + c.expected) << c.text.toStdString();
    }
}

TEST(JoinList, CommasBetweenItemsOnly) {
    QString text;
    EXPECT_EQ(JoinList({"ISIC", "NACE", "SIC-E 1980"}, text, QString(), ","), "ISIC,NACE,SIC-E 1980");
    EXPECT_EQ(text, "ISIC,NACE,SIC-E 1980");
    // JoinList appends as well: text already present counts as an earlier item, so "X" gets a
    // comma before the quoted 'A'. The result is both returned and left in the argument.
    QString start = "X";
    EXPECT_EQ(JoinList({"A"}, start, "'", ","), "X,'A'");
    QString none;
    EXPECT_EQ(JoinList({}, none, QString(), ","), "");
}

TEST(StripQuotes, OnlyMatchingEnds) {
    EXPECT_EQ(StripQuotes("'a'", "'"), "a");
    // A single quote mark is first and last character at once, yet it is no pair and stays; two of
    // them are the shortest text that can be stripped.
    EXPECT_EQ(StripQuotes("'", "'"), "'");
    EXPECT_EQ(StripQuotes("''", "'"), "");
    EXPECT_EQ(StripQuotes("'a", "'"), "'a");
    EXPECT_EQ(StripQuotes("'a'", ""), "'a'");
}

TEST(CutAtNul, BeforeTheFirstNul) {
    EXPECT_EQ(CutAtNul("abc"), "abc");
    EXPECT_EQ(CutAtNul(QString("ab") + QChar(0) + "cd"), "ab");
    EXPECT_EQ(CutAtNul(QString(QChar(0))), "");
}

TEST(ByteTable, RowsReadAndWritten) {
    char block[3 * 31];
    // Slots count from 1 and row n starts at byte (n - 1) * 31, so slot 2 begins at 31 and slot 3
    // at 62.
    ByteTable t{block, 31, 3};
    ClearByteTable(t);
    for (char c : block) ASSERT_EQ(c, 0);

    fake::Slot(block, 31, "NACE");
    EXPECT_EQ(ByteRowToString(t, 1), "NACE");

    // 40 characters into a 31-byte slot: 30 of them, then the NUL.
    const QString forty(40, QChar('x'));
    // The filler replaces the zeros left by ClearByteTable. Without it, the NUL expected at byte
    // 61, the last of slot 2 (31 + 30), would be there even if StringToByteRow had not written it.
    std::memset(block + 31, 'y', 31);
    StringToByteRow(forty, t, 2);
    EXPECT_EQ(std::string(block + 31, 30), std::string(30, 'x'));
    EXPECT_EQ(block[61], '\0');

    // The empty text: a NUL first, the rest as it was.
    std::memset(block + 62, 'z', 31);
    StringToByteRow("", t, 3);
    EXPECT_EQ(block[62], '\0');
    EXPECT_EQ(block[63], 'z');
}

TEST(ByteTable, SlotOutsideTheTableIsRefusedBeforeWriting) {
    char block[2 * 11] = {};
    ByteTable t{block, 11, 2};
    // With two rows the valid slots are 1 and 2; these are the neighbours on both sides and a
    // negative one. The zero check at the end shows that the refusal came before any byte was
    // touched.
    for (int16_t slot : {0, 3, -1}) {
        EXPECT_THROW(ByteRowToString(t, slot), ClientError);
        try {
            StringToByteRow("abc", t, slot);
            FAIL();
        } catch (const ClientError& e) {
            EXPECT_EQ(e.number, ErrSubscript);
        }
    }
    for (char c : block) EXPECT_EQ(c, 0);
}

TEST(Conversions, NumbersAndTruthValues) {
    EXPECT_EQ(ToInteger(" 20 "), 20);
    EXPECT_EQ(ToInteger(""), 0);
    EXPECT_EQ(ToInteger("2.5"), 2);   // half to even
    EXPECT_EQ(ToInteger("3.5"), 4);
    EXPECT_EQ(ToInteger("-32768"), -32768);
    // 40000 is past the 16-bit limit of 32767, so only the 32-bit conversion can take it.
    EXPECT_EQ(ToLong(QString("40000")), 40000);
    EXPECT_EQ(ToLong(QVariant(QString("42"))), 42);
    // Decimal commas, hexadecimal and the names of special values are refused as a type mismatch,
    // not read up to the first odd character.
    for (const char* bad : {"ab", "1,5", "0x10", "nan", "inf"}) {
        try {
            ToInteger(bad);
            FAIL() << bad;
        } catch (const ClientError& e) {
            EXPECT_EQ(e.number, ErrTypeMismatch) << bad;
        }
    }
    // The first two lie one past either end of the 16-bit range. "1e6" is accepted as a way to
    // write a number, so it fails for its size and not for its form.
    for (const char* big : {"32768", "-32769", "1e6"}) {
        try {
            ToInteger(big);
            FAIL() << big;
        } catch (const ClientError& e) {
            EXPECT_EQ(e.number, ErrOverflow) << big;
        }
    }
    EXPECT_TRUE(ToBoolean("True"));
    EXPECT_TRUE(ToBoolean("true"));
    EXPECT_FALSE(ToBoolean("False"));
    EXPECT_FALSE(ToBoolean("0"));
    // Numbers count as truth values, with zero as false. The empty text, which ToInteger reads as
    // 0, is refused here.
    EXPECT_TRUE(ToBoolean("-1"));
    EXPECT_THROW(ToBoolean("yes"), ClientError);
    EXPECT_THROW(ToBoolean(""), ClientError);
    EXPECT_EQ(BooleanText(true), "True");
    EXPECT_EQ(BooleanText(false), "False");
}

// The Read functions hand back the reason instead of throwing, and write the target only on
// success. Rounding comes before the range check: "32767.4" becomes 32767 and fits, while "32768"
// overflows.
TEST(Conversions, NameWhyTheyFailed) {
    struct Case {
        QString text;
        ConversionFailure failure;
        int16_t value;  // what the reading leaves: 7 (as it was) on failure
    } cases[] = {
        {" 20 ", ConversionFailure::None, 20},
        {"", ConversionFailure::None, 0},
        {"6.5", ConversionFailure::None, 6},
        {"7.5", ConversionFailure::None, 8},
        {"ab", ConversionFailure::NotANumber, 7},
        {"1,5", ConversionFailure::NotANumber, 7},
        {"inf", ConversionFailure::NotANumber, 7},
        {"32767.4", ConversionFailure::None, 32767},
        {"32768", ConversionFailure::Overflow, 7},
        {"-32769", ConversionFailure::Overflow, 7},
        {"1e6", ConversionFailure::Overflow, 7},
    };
    for (const Case& c : cases) {
        int16_t value = 7;
        EXPECT_EQ(ReadInteger(c.text, value), c.failure) << c.text.toStdString();
        EXPECT_EQ(value, c.value) << c.text.toStdString();
    }
    int32_t wide = 7;
    EXPECT_EQ(ReadLong("40000", wide), ConversionFailure::None);
    EXPECT_EQ(wide, 40000);
    // One more than the largest 32-bit value; the target keeps the 40000 from the reading before.
    EXPECT_EQ(ReadLong("2147483648", wide), ConversionFailure::Overflow);
    EXPECT_EQ(wide, 40000);
    double real = 0;
    // A number too large for a double is classed with "inf" as not a number, not as an overflow.
    EXPECT_EQ(ReadDouble("1e999", real), ConversionFailure::NotANumber);
    // The failure that the window reports with text 5008.
    EXPECT_EQ(ConversionError(ConversionFailure::Overflow).number, ErrOverflow);
    EXPECT_EQ(ConversionError(ConversionFailure::Overflow).description, "Overflow");
    EXPECT_EQ(ConversionError(ConversionFailure::NotANumber).number, ErrTypeMismatch);
}

// A window that keeps its place in plain fields. It starts at 1, 2, which no test expects as a
// result, so a place that was never set shows up. centred() just notes that it was called; the
// coordinates come through the setters.
struct FakeWindow : PositionedWindow {
    int top = 1, left = 2, width = 6000, height = 4500;
    bool known = true;
    bool wasCentred = false;
    QString windowName() const override { return "frmSearch"; }
    int topTwips() const override { return top; }
    int leftTwips() const override { return left; }
    int widthTwips() const override { return width; }
    int heightTwips() const override { return height; }
    void setTopTwips(int v) override { top = v; }
    void setLeftTwips(int v) override { left = v; }
    void centred() override { wasCentred = true; }
    bool placeKnown() const override { return known; }
};

class FormPosition : public ClientTest {
protected:
    // Nothing stored, and these monitors in pixels (other: none when null).
    void Monitors(const QRect& primary, const QRect& other) {
        platform->settings.clear();
        platform->screen = primary;
        platform->otherScreens.clear();
        if (!other.isNull()) platform->otherScreens.append(other);
    }
    // A null string leaves its key out, which stands for a first run; an empty but non-null one
    // would be stored. The keys carry the name that FakeWindow gives in windowName().
    void Store(const QString& top, const QString& left) {
        if (!top.isNull()) platform->settings["Mervo/frmSearch/top"] = top;
        if (!left.isNull()) platform->settings["Mervo/frmSearch/left"] = left;
    }
};

// One edge out of bounds discards both. Left 9361 puts the right edge at 15361, one twip past the
// screen, so the valid top of 200 is dropped too. Centring gives (11520 - 4500) / 2 = 3510 and
// (15360 - 6000) / 2 = 4680.
TEST_F(FormPosition, RestoredOrCentred) {
    // Screen 15360 x 11520 twips; window 6000 x 4500; so top <= 7020, left <= 9360.
    struct Case {
        QString top, left;
        int expectTop, expectLeft;
    } cases[] = {
        {QString(), QString(), 100, 100},       // first run
        {"50", "300", 3510, 4680},               // top too small: both centred
        {"7020", "9360", 7020, 9360},            // exactly at the bounds
        {"200", "9361", 3510, 4680},             // left out: both centred
    };
    for (const Case& c : cases) {
        platform->settings.clear();
        Store(c.top, c.left);
        FakeWindow w;
        RestoreFormPosition(w);
        EXPECT_EQ(w.top, c.expectTop) << c.top.toStdString();
        EXPECT_EQ(w.left, c.expectLeft) << c.left.toStdString();
    }
}

// A stored place is good on either monitor, but the first run and centring go by the primary one.
// With the primary on the right, x0 is 1280 * 15 = 19200: the first run lands at 19300 and
// centring at 19200 + 6600 = 25800. Left 16000 reaches to 22000 and so straddles the border at
// 19200, which fits neither monitor. At the origin 200, 100 px the corner is 3000 + 100 across and
// 1500 + 100 down.
TEST_F(FormPosition, TheScreenIsThePrimaryMonitorWhereverItLies) {
    // Two monitors of 1280 x 1024 px (19200 x 15360 twips) side by side; the
    // window 6000 x 4500 twips. On a monitor at x0 (twips), a place is kept
    // from x0 + 100 to x0 + 13200 across and from 100 to 10860 down.
    const QRect left(0, 0, 1280, 1024), right(1280, 0, 1280, 1024);
    struct Case {
        const char* what;
        QRect primary, other;
        QString top, left;
        int expectTop, expectLeft;
        bool centred;
    } cases[] = {
        {"primary right, first run: its corner", right, left, {}, {}, 100, 19300, false},
        {"primary right, on it", right, left, "1500", "21000", 1500, 21000, false},
        {"primary right, at its far bounds", right, left, "10860", "32400", 10860, 32400, false},
        {"primary right, on the other one", right, left, "1500", "3000", 1500, 3000, false},
        {"primary right, across both: centred on it", right, left, "1500", "16000", 5430, 25800,
         true},
        {"primary right, too high: centred on it", right, left, "50", "21000", 5430, 25800, true},
        {"primary right, off every monitor", right, left, "1500", "40000", 5430, 25800, true},
        {"primary left, first run", left, right, {}, {}, 100, 100, false},
        {"primary left, on the other one", left, right, "1500", "21000", 1500, 21000, false},
        {"primary left, across both: centred on it", left, right, "1500", "16000", 5430, 6600,
         true},
        {"one monitor off the origin, first run", QRect(200, 100, 1024, 768), QRect(), {}, {},
         1600, 3100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Monitors(c.primary, c.other);
        Store(c.top, c.left);
        FakeWindow w;
        RestoreFormPosition(w);
        EXPECT_EQ(w.top, c.expectTop);
        EXPECT_EQ(w.left, c.expectLeft);
        // Checked apart from the coordinates, because the window is told of centring by a call of
        // its own.
        EXPECT_EQ(w.wasCentred, c.centred);
    }
}

// Each direction is worked out alone. A width of 10335 leaves 15360 - 10335 = 5025 twips, half of
// which is cut to 2512, while a height of 13000 exceeds 11520 and gives top 0. The monitor's
// origin is then added: at 200, 100 px that makes 1500 and 3000 + 2512 = 5512.
TEST_F(FormPosition, CentredAtTheScreensEdgeWhereLargerThanTheScreen) {
    // A monitor of 1024 x 768 px is 15360 x 11520 twips. Where the window
    // is larger than the primary monitor in one direction, centring puts it
    // at the monitor's edge in that one; where it fits, centred as ever.
    const QRect screen(0, 0, 1024, 768);
    struct Case {
        const char* what;
        QRect primary, other;
        int width, height;
        QString top, left;
        int expectTop, expectLeft;
    } cases[] = {
        {"fits: centred", screen, {}, 6000, 4500, "50", "300", 3510, 4680},
        {"exactly as large: centred at the corner", screen, {}, 15360, 11520, {}, {}, 0, 0},
        {"taller: at the top", screen, {}, 10335, 13000, {}, {}, 0, 2512},
        {"wider: at the left", screen, {}, 18090, 9000, {}, {}, 1260, 0},
        {"larger both ways: at the corner", screen, {}, 18090, 13065, {}, {}, 0, 0},
        {"taller, moved to the top before: at the top again", screen, {}, 10335, 13000, "0", "0", 0,
         2512},
        {"taller, stored below the top: at the top", screen, {}, 10335, 13000, "3000", "2000", 0,
         2512},
        {"taller, a primary monitor off the origin: at its top", QRect(200, 100, 1024, 768), {},
         10335, 13000, {}, {}, 1500, 5512},
        {"wider, a primary monitor off the origin: at its left", QRect(200, 100, 1024, 768), {},
         18090, 9000, {}, {}, 2760, 3000},
        {"taller, the primary monitor right of the other: at its top", QRect(1024, 0, 1024, 768),
         screen, 10335, 13000, {}, {}, 0, 17872},
        {"wider, the primary monitor below the other: at its left", QRect(0, 768, 1024, 768), screen,
         18090, 9000, {}, {}, 12780, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Monitors(c.primary, c.other);
        Store(c.top, c.left);
        FakeWindow w;
        w.width = c.width;
        w.height = c.height;
        RestoreFormPosition(w);
        EXPECT_EQ(w.top, c.expectTop);
        EXPECT_EQ(w.left, c.expectLeft);
        // This holds for the rows with nothing stored as well: from the usual first place at 100,
        // 100 such a window would run over the edge, so it is centred instead.
        EXPECT_TRUE(w.wasCentred);
    }
}

TEST_F(FormPosition, APlaceSavedAtAnotherDpiComesBackAsItWasSaved) {
    // Saved from pixels at a DPI where 100 twips are no whole pixel, or
    // twips no whole number to a pixel, a place the rules kept comes back
    // a few twips past their bounds: it is kept to the pixel, not centred.
    // One monitor of 1280 x 1024 px; the window 801 px wide at 192 dpi.
    struct Case {
        const char* what;
        int dpi, width;
        QString top, left;
        bool kept;
    } cases[] = {
        {"120 dpi: the designed place, 8 px, saved", 120, 6000, "96", "96", true},
        {"120 dpi: a pixel nearer the corner", 120, 6000, "84", "96", false},
        {"120 dpi: short of 100 twips off a pixel", 120, 6000, "95", "96", false},
        {"192 dpi: the designed place, 13 px, saved", 192, 6008, "98", "98", true},
        {"192 dpi: the right edge on the screen's", 192, 6008, "98", "3593", true},
        {"192 dpi: a pixel further right", 192, 6008, "98", "3600", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetScreenDpiForTests(c.dpi);
        platform->settings.clear();
        platform->screen = QRect(0, 0, 1280, 1024);
        Store(c.top, c.left);
        FakeWindow w;
        w.width = c.width;
        RestoreFormPosition(w);
        EXPECT_EQ(w.wasCentred, !c.kept);
        if (c.kept) {
            EXPECT_EQ(w.top, c.top.toInt());
            EXPECT_EQ(w.left, c.left.toInt());
        }
    }
    // The last row leaves 192 dpi in force, while the figures in the other tests rest on 15 twips
    // to a pixel.
    SetScreenDpiForTests(0);
}

TEST_F(FormPosition, APlaceTheWindowSystemCannotTellIsNotSaved) {
    Store("4500", "3000");
    FakeWindow w;
    w.top = -450;
    w.left = -45;
    w.known = false;
    // With the place unknown, the coordinates at hand mean nothing, so saving them would overwrite
    // a good earlier place. Nothing is written at all, not even when the store is empty.
    SaveFormPosition(w);
    EXPECT_EQ(platform->settings["Mervo/frmSearch/top"], "4500");
    EXPECT_EQ(platform->settings["Mervo/frmSearch/left"], "3000");
    platform->settings.clear();
    SaveFormPosition(w);
    EXPECT_FALSE(platform->settings.contains("Mervo/frmSearch/top"));
    EXPECT_EQ(platform->settingsWrites, 0);
}

TEST_F(FormPosition, StoredTextThatIsNoNumberFailsTheCaller) {
    // Either edge: the window takes its designed place, the one it has with
    // nothing stored, not half of the stored one.
    for (const auto& [top, left] : {std::pair<QString, QString>{"abc", "300"}, {"3000", "abc"}}) {
        Store(top, left);
        FakeWindow w;
        // The error reaches the caller only after the window has been placed: it began at 1, 2 and
        // stands at 100, 100. In the second pair the readable top of 3000 is not applied either.
        EXPECT_THROW(RestoreFormPosition(w), ClientError);
        EXPECT_EQ(w.top, 100);
        EXPECT_EQ(w.left, 100);
    }
}

// Both edges in one write of the store, so that a client killed in the
// middle of it keeps either place whole.
TEST_F(FormPosition, SavedAsDecimalTextEvenOutOfBoundsInOneWrite) {
    // Saving applies no bounds; a place off the screen is stored as it is, and RestoreFormPosition
    // decides later whether it can be used.
    FakeWindow w;
    w.top = -40;
    w.left = 99999;
    SaveFormPosition(w);
    EXPECT_EQ(platform->settings["Mervo/frmSearch/top"], "-40");
    EXPECT_EQ(platform->settings["Mervo/frmSearch/left"], "99999");
    EXPECT_EQ(platform->settingsWrites, 1);
}

}  // namespace
