// The list conversions driven by stand-in engine entries, for what the real
// engine never produces: counts above a block's rows, fields without a NUL,
// records it leaves alone, statuses an export does not accept.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "blocks.h"
#include "convert.h"

namespace {

using namespace adapter_test;

// Weights are compared by bit pattern because float comparison hides differences: -0.0f equals
// 0.0f, and a NaN equals nothing, itself included. The memcpy reads the bits without breaking the
// aliasing rules; 3.5f gives 0x40600000.
uint32_t BitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// Stops at the first byte that isn't zero, and returns true when n is 0. Applied to a record it
// also looks at bytes after a field's NUL, so leftovers there count as not zero.
bool AllZero(const void* p, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != 0) return false;
    return true;
}

// ---- The stand-in engine: one script for every entry ----
struct Script {
    // The defaults describe an accepted call that reports no rows, so a test sets only what it
    // needs to differ.
    int32_t status = 1;
    int32_t count = 0;
    int32_t total = 0;
    // Raw bytes written at the start of the adapter's record array.
    std::string records;
    // Raw bytes for the code list array, which only FakeSearchBADFromConcordance fills. As with
    // records, nothing checks the length: the script has to fit the adapter's own array.
    std::string codeLists;
    // What the adapter passed.
    int calls = 0;
    // Says how the adapter handed its array over, as found before the scripted bytes were written
    // into it.
    bool recordsZeroed = false;
    // Set only by the entries that take a maximum; after a call to one of the others it still
    // holds 0 or the value of an earlier call.
    int32_t maxSeen = 0;
    int32_t criteriaCountSeen = 0;
    // A copy of the twelve criteria, since the test looks at them after the adapter has returned
    // and its own array may be gone.
    std::vector<ConcordanceRecord> criteriaSeen;
};
// Global because the entries are passed as plain function pointers and have no argument through
// which a test could hand them its script.
Script gScript;

template <typename Record>
int32_t Play(int32_t* count, Record* records, size_t recordBytes) {
    ++gScript.calls;
    // Has to come before the copy, which would otherwise make the array look dirty through the
    // script's own bytes.
    gScript.recordsZeroed = AllZero(records, recordBytes);
    std::memcpy(records, gScript.records.data(), gScript.records.size());
    *count = gScript.count;
    return gScript.status;
}

// The names have no record type here: twelve names of 31 bytes lie back to back, 372 bytes in all.
int32_t FakeAllClassificationNames(int32_t* count, char* names) {
    return Play(count, names, 12 * 31);
}

int32_t FakeAllMajorActivities(const char*, int32_t, int32_t, int32_t max, int32_t* count,
                               MajorActivityRecord* records) {
    gScript.maxSeen = max;
    return Play(count, records, 100 * sizeof(MajorActivityRecord));
}

int32_t FakeGetConcordance(int32_t, int32_t* count, ConcordanceRecord* records) {
    return Play(count, records, 12 * sizeof(ConcordanceRecord));
}

int32_t FakeSearchBAD(const char*, const char*, const char*, int32_t, int32_t, int32_t,
                      int32_t max, int32_t, int32_t* count, int32_t* total,
                      SearchResultRecord* results) {
    // The maximum is kept as the engine receives it, so a test can tell the caller's value from
    // one the adapter chose.
    gScript.maxSeen = max;
    *total = gScript.total;
    return Play(count, results, 100 * sizeof(SearchResultRecord));
}

int32_t FakeSearchBADFromConcordance(const int32_t* criteriaCount, ConcordanceRecord* criteria,
                                     int32_t, int32_t, int32_t max, int32_t, int32_t* count,
                                     int32_t* total, SearchResultRecord* results,
                                     CodeListRecord* codeLists) {
    gScript.maxSeen = max;
    gScript.criteriaCountSeen = *criteriaCount;
    // Takes the full twelve records whatever the count says, so a test can also look at those past
    // the count.
    gScript.criteriaSeen.assign(criteria, criteria + 12);
    std::memcpy(codeLists, gScript.codeLists.data(), gScript.codeLists.size());
    *total = gScript.total;
    return Play(count, results, 100 * sizeof(SearchResultRecord));
}

// This entry takes machine words, some of which carry addresses, hence the casts back to pointers.
// It serves lists of several widths (9, 31 and 256 in these tests), so the zero check covers just
// 100 slots of 9 bytes, the narrowest.
int32_t FakeRulingList(QorWord, QorWord max, QorWord count, QorWord own) {
    gScript.maxSeen = static_cast<int32_t>(max);
    return Play(reinterpret_cast<int32_t*>(count), reinterpret_cast<char*>(own), 100 * 9);
}

// The ids come back as 100 numbers of 4 bytes, which makes the 400 bytes checked.
int32_t FakeSearchRulingRequest(QorWord, QorWord, QorWord, QorWord, QorWord count, QorWord,
                                QorWord own) {
    return Play(reinterpret_cast<int32_t*>(count), reinterpret_cast<int32_t*>(own), 400);
}

// Adds no NUL. A shorter text ends because the builders below start from a zeroed record; a text
// of N or more characters fills the field to its last byte, which is how a field without a NUL is
// made.
template <size_t N>
void Put(char (&field)[N], const std::string& text) {
    std::memcpy(field, text.data(), std::min(text.size(), N));
}

// Gives the record's full sizeof, so strings joined with + have the layout of an array of records
// and can be copied over the adapter's array in one go.
template <typename Record>
std::string BytesOf(const Record& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

std::string MajorActivity(const std::string& name, const std::string& text) {
    MajorActivityRecord r{};
    Put(r.Name, name);
    Put(r.Text, text);
    return BytesOf(r);
}

std::string Concordance(const std::string& name, const std::string& code) {
    ConcordanceRecord r{};
    Put(r.ClassificationName, name);
    Put(r.Code, code);
    return BytesOf(r);
}

std::string Result(int32_t id, int32_t concordanceId, float weight, const std::string& text) {
    SearchResultRecord r{};
    r.BADId = id;
    r.ConcordanceId = concordanceId;
    r.Weight = weight;
    Put(r.Text, text);
    return BytesOf(r);
}

std::string CodeList(const std::string& name, const std::string& codes) {
    CodeListRecord r{};
    Put(r.ClassificationName, name);
    Put(r.Codes, codes);
    return BytesOf(r);
}

// Tests that use gScript belong to this fixture, which gives each one a fresh script. Tests that
// play several cases in a loop reset the script themselves where leftovers would matter, as SetUp
// runs once per test and not once per case.
class AdapterConversion : public ::testing::Test {
protected:
    void SetUp() override { gScript = Script(); }
};

} // namespace

// ---- The two routines ----

TEST(AdapterCopyBounded, CutsToWidthMinusOneAndEndsWithNul) {
    // The expected text covers the whole width, so the bytes after the NUL are checked too: "abc"
    // in 8 bytes must be followed by five zeros. The explicit lengths are needed because a string
    // built from a bare literal would stop at its first NUL.
    struct Case {
        std::string src; // without its NUL
        size_t width;
        std::string expected; // width bytes
    } cases[] = {
        {"abc", 8, std::string("abc\0\0\0\0\0", 8)},
        {"abcdefg", 8, std::string("abcdefg\0", 8)},  // exactly width-1 fits
        {"abcdefgh", 8, std::string("abcdefg\0", 8)}, // one too long
        {"", 4, std::string("\0\0\0\0", 4)},
        {"abc", 2, std::string("a\0", 2)},
        {"abc", 1, std::string("\0", 1)}, // width < 2: empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.src + " / " + std::to_string(c.width));
        // Filled with question marks so that a byte copyBounded fails to write shows up in the
        // comparison.
        std::string dst(c.width, '?');
        adapter::copyBounded(dst.data(), c.src.c_str(), c.width);
        EXPECT_EQ(dst, c.expected);
    }
}

// Zero is a case of its own: there is no room even for the NUL, and width minus one is no usable
// length.
TEST(AdapterCopyBounded, WidthZeroWritesNothing) {
    char dst = '?';
    adapter::copyBounded(&dst, "abc", 0);
    EXPECT_EQ(dst, '?');
}

TEST(AdapterCopyBounded, ReadsNoFurtherThanWidthMinusOne) {
    // A field of 4 bytes without a NUL: a fifth byte must not be read (a
    // sanitizer build tells).
    std::vector<char> field = {'w', 'x', 'y', 'z'};
    // Width 5 allows four characters, exactly what the field holds, so the NUL in the fifth byte
    // has to come from copyBounded and not from the source.
    char dst[5];
    adapter::copyBounded(dst, field.data(), 5);
    EXPECT_EQ(std::string(dst, 5), std::string("wxyz\0", 5));
}

// Everything from the first NUL on is overwritten, also characters left behind it: in "abc\0xyz!"
// the NUL is at index 3, so indexes 3 to 7 become blanks and "xyz!" disappears.
TEST(AdapterPadToWidth, BlanksFromTheNulToTheEnd) {
    struct Case {
        std::string slot, expected;
    } cases[] = {
        {std::string("abc\0xyz!", 8), "abc     "},
        {std::string("\0bcdefgh", 8), "        "},
        {std::string("abcdefg\0", 8), "abcdefg "},
        {"abcdefgh", "abcdefgh"}, // no NUL within the width: untouched
    };
    for (const Case& c : cases) {
        std::string s = c.slot;
        adapter::padToWidth(s.data(), s.size());
        EXPECT_EQ(s, c.expected);
    }
}

// The extremes matter because the result is used as a number of rows to copy: a negative count
// must not turn into a huge one, and 101 reported rows must not reach past a block of 100.
TEST(AdapterRowsToCopy, NeverBelowZeroNorAboveTheBlock) {
    EXPECT_EQ(adapter::rowsToCopy(-1, 100), 0);
    EXPECT_EQ(adapter::rowsToCopy(INT32_MIN, 100), 0);
    EXPECT_EQ(adapter::rowsToCopy(0, 100), 0);
    EXPECT_EQ(adapter::rowsToCopy(37, 100), 37);
    EXPECT_EQ(adapter::rowsToCopy(100, 100), 100);
    EXPECT_EQ(adapter::rowsToCopy(101, 100), 100);
    EXPECT_EQ(adapter::rowsToCopy(INT32_MAX, 12), 12);
}

// ---- List conversions ----

TEST_F(AdapterConversion, MajorActivitiesCutsEveryTextToItsSlotAndPadsAllRows) {
    // A 40-character name runs past its 31-byte field into the text field;
    // the slot gets its first 30 characters and one blank.
    const std::string forty = "MAJOR ACTIVITY NAME OF 40 CHARACTERS ABC";
    ASSERT_EQ(forty.size(), 40u);
    // Builds what an unbounded string copy into the name would leave: bytes 0 to 39 hold the name
    // and byte 40 its NUL. The text field, which starts at byte 31, then reads as the last nine
    // characters, and the t's behind the NUL must not show.
    std::string r0 = MajorActivity("", Repeat('t', 255));
    std::memcpy(r0.data(), forty.data(), 40);
    r0[40] = '\0';
    // Row 1 has a name that just fits its slot and a text that is too long; row 2 has a short name
    // and an empty text, which must come out as blanks.
    gScript.records = r0 + MajorActivity(Repeat('N', 30), Repeat('T', 300)) +
                      MajorActivity("SHORT", "");
    gScript.count = 3;
    // With 13 the rows are still expected in the block, so for this export it is an accepted
    // status, unlike in the refusal test below.
    gScript.status = 13;
    Block block(QORAV_MAJORACT_BLOCK_SIZE);
    // A value the engine does not report, so a count that was never written cannot pass for a
    // right one.
    int32_t count = -7;

    EXPECT_EQ(adapter::AllMajorActivities(&FakeAllMajorActivities, "X", 0, 0, &count,
                                          block.data()),
              13);
    // The caller gives no maximum here; the adapter supplies the block's 100 rows itself.
    EXPECT_EQ(gScript.maxSeen, 100);
    EXPECT_TRUE(gScript.recordsZeroed);
    EXPECT_EQ(count, 3);
    // The block is stored by column: 100 names of 31 bytes from offset 0, then 100 texts of 256
    // bytes from offset 3100, 28700 bytes together.
    EXPECT_EQ(block.slot(0, 0, 31), forty.substr(0, 30) + " ");
    EXPECT_EQ(block.slot(3100, 0, 256), Padded(forty.substr(31, 9), 256));
    EXPECT_EQ(block.slot(0, 1, 31), Repeat('N', 30) + " ");
    EXPECT_EQ(block.slot(3100, 1, 256), Repeat('T', 255) + " ");
    EXPECT_EQ(block.slot(0, 2, 31), Padded("SHORT", 31));
    EXPECT_EQ(block.slot(3100, 2, 256), Blanks(256));
    // Rows 3 to 99 were not reported but have to be blank as well; -1 means that no row differs.
    EXPECT_EQ(block.firstRowNot(0, 31, 3, 100, Blanks(31)), -1);
    EXPECT_EQ(block.firstRowNot(3100, 256, 3, 100, Blanks(256)), -1);
    EXPECT_TRUE(block.guardIntact());
}

// A copy that trusted the engine's count would write past the caller's block, which the guard
// check reveals. The captureless lambdas bring exports with different parameters to one signature,
// so a single loop can drive them.
TEST_F(AdapterConversion, CountAboveTheBlockIsCappedAtItsRows) {
    struct Case {
        const char* what;
        int32_t (*call)(Block&, int32_t*);
        size_t size;
        std::string record;
        int rows;
        int32_t status;
    } cases[] = {
        {"AllClassificationNames",
         [](Block& b, int32_t* n) {
             return adapter::AllClassificationNames(&FakeAllClassificationNames, n, b.data());
         },
         QORAV_CLASSNAMES_BLOCK_SIZE, Repeat('C', 30) + std::string(1, '\0'), 12, 1},
        {"AllMajorActivities",
         [](Block& b, int32_t* n) {
             return adapter::AllMajorActivities(&FakeAllMajorActivities, "X", 0, 0, n,
                                                b.data());
         },
         QORAV_MAJORACT_BLOCK_SIZE, MajorActivity("A", "B"), 100, 13},
        {"GetConcordance",
         [](Block& b, int32_t* n) {
             return adapter::GetConcordance(&FakeGetConcordance, 1, n, b.data());
         },
         QORAV_CONCORDANCE_BLOCK_SIZE, Concordance("NAME", "CODE"), 12, 1},
        {"SearchBAD",
         [](Block& b, int32_t* n) {
             int32_t total = 0;
             return adapter::SearchBAD(&FakeSearchBAD, "d", "", "", 0, 0, 0, 100, 1, n, &total,
                                       b.data());
         },
         QORAV_RESULT_BLOCK_SIZE, Result(7, 8, 1.0f, "text"), 100, 13},
        {"AllServerNames",
         [](Block& b, int32_t* n) {
             return adapter::RulingTextList(&FakeRulingList, 0, n, b.data(), 31);
         },
         QORAV_SERVERNAMES_BLOCK_SIZE, std::string("S\0", 2) + Repeat('\0', 29), 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One row too many, far too many, and the largest count, for which a byte length of count
        // times width would overflow 32 bits.
        for (int32_t reported : {c.rows + 1, 1000, INT32_MAX}) {
            // The records are appended below, so without a reset the second count would script
            // twice the rows and overrun the adapter's array.
            gScript = Script();
            gScript.status = c.status;
            gScript.count = reported;
            // Exactly as many records as the block has rows: the array is full to its end while
            // the reported count claims more.
            for (int i = 0; i < c.rows; ++i) gScript.records += c.record;
            Block block(c.size);
            int32_t count = 0;
            EXPECT_EQ(c.call(block, &count), c.status);
            EXPECT_TRUE(block.guardIntact()) << reported;
            EXPECT_EQ(count, reported); // the engine's count reaches the caller unchanged
        }
    }
}

// The ids are plain numbers with no text to pad. They run from 500 to 599, so the first and last
// slots show that the full block was copied although 5000 was reported.
TEST_F(AdapterConversion, SearchRulingRequestCapsItsCountToo) {
    for (int i = 0; i < 100; ++i) {
        int32_t id = 500 + i;
        gScript.records.append(reinterpret_cast<const char*>(&id), 4);
    }
    gScript.count = 5000;
    Block block(QORAV_RULINGIDS_BLOCK_SIZE);
    int32_t count = 0;
    EXPECT_EQ(adapter::SearchRulingRequest(&FakeSearchRulingRequest, 0, 0, 0, 0, &count, 0,
                                           reinterpret_cast<int32_t*>(block.data())),
              1);
    EXPECT_TRUE(block.guardIntact());
    EXPECT_EQ(block.int32At(0, 0), 500);
    EXPECT_EQ(block.int32At(0, 99), 599);
}

// The array does hold a record, so a row 0 that is not blank would mean the negative count was
// taken for a usable one. The status is accepted, hence blanks and not the cleared form of a
// refusal.
TEST_F(AdapterConversion, NegativeCountCopiesNothingButStillPads) {
    gScript.records = Concordance("NAME", "CODE");
    gScript.count = -3;
    Block block(QORAV_CONCORDANCE_BLOCK_SIZE);
    int32_t count = 0;
    EXPECT_EQ(adapter::GetConcordance(&FakeGetConcordance, 1, &count, block.data()), 1);
    EXPECT_EQ(block.firstRowNot(0, 31, 0, 12, Blanks(31)), -1);
    EXPECT_EQ(block.firstRowNot(372, 11, 0, 12, Blanks(11)), -1);
}

// Which statuses are refused depends on the export: 13 is refused by AllClassificationNames and
// GetConcordance, yet AllMajorActivities delivers its rows with it. On a refusal the slots are not
// padded with blanks; each gets only its leading NUL.
TEST_F(AdapterConversion, RefusedStatusLeavesANulFirstAndTheRestAsTheCallerHadIt) {
    struct Case {
        const char* what;
        int32_t status;
        int32_t (*call)(Block&);
        size_t size;
        std::vector<std::pair<size_t, size_t>> columns; // offset, width
        int rows;
    } cases[] = {
        {"AllClassificationNames on 2", 2,
         [](Block& b) {
             int32_t n;
             return adapter::AllClassificationNames(&FakeAllClassificationNames, &n, b.data());
         },
         372, {{0, 31}}, 12},
        {"AllClassificationNames on 13", 13,
         [](Block& b) {
             int32_t n;
             return adapter::AllClassificationNames(&FakeAllClassificationNames, &n, b.data());
         },
         372, {{0, 31}}, 12},
        {"AllMajorActivities on -2", -2,
         [](Block& b) {
             int32_t n;
             return adapter::AllMajorActivities(&FakeAllMajorActivities, "X", 0, 0, &n,
                                                b.data());
         },
         28700, {{0, 31}, {3100, 256}}, 100},
        {"GetConcordance on 13", 13,
         [](Block& b) {
             int32_t n;
             return adapter::GetConcordance(&FakeGetConcordance, 1, &n, b.data());
         },
         504, {{0, 31}, {372, 11}}, 12},
        {"AllRequestorDivisions on -2", -2,
         [](Block& b) {
             int32_t n;
             return adapter::RulingTextList(&FakeRulingList, 0, &n, b.data(), 256);
         },
         25600, {{0, 256}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gScript = Script();
        gScript.status = c.status;
        gScript.count = 3;
        gScript.records = Repeat('R', 300); // fits the smallest own array
        Block block(c.size);
        EXPECT_EQ(c.call(block), c.status);
        // The first bad slot ends the test, which keeps one mistake from printing up to 100
        // failures.
        for (auto [offset, width] : c.columns)
            for (int i = 0; i < c.rows; ++i)
                ASSERT_EQ(block.slot(offset, i, width), Cleared(width)) << offset << " " << i;
        EXPECT_TRUE(block.guardIntact());
    }
}

TEST_F(AdapterConversion, ConcordanceRecordsStartZeroedSoAnUntouchedCodeIsBlank) {
    // The engine writes the names but leaves the code of a NULL column alone.
    gScript.records = Concordance("ISIC", "0122") + Concordance("SIC87", "");
    gScript.count = 2;
    Block block(QORAV_CONCORDANCE_BLOCK_SIZE);
    int32_t count = 0;
    // The second record's code is all zeros, as it would be had the engine not touched it. Zeros
    // read as an empty text and become blanks only because the adapter clears the array before the
    // call; otherwise old memory would appear as a code.
    EXPECT_EQ(adapter::GetConcordance(&FakeGetConcordance, 3, &count, block.data()), 1);
    EXPECT_TRUE(gScript.recordsZeroed);
    EXPECT_EQ(block.slot(0, 0, 31), Padded("ISIC", 31));
    EXPECT_EQ(block.slot(372, 0, 11), Padded("0122", 11));
    EXPECT_EQ(block.slot(0, 1, 31), Padded("SIC87", 31));
    EXPECT_EQ(block.slot(372, 1, 11), Blanks(11));
}

// The values are ones that a detour through float arithmetic or comparison could alter or hide: a
// negative zero, a denormal, a quiet NaN with a payload and a signalling NaN, which some float
// operations turn into a quiet one.
TEST_F(AdapterConversion, SearchBADCopiesIdsAndWeightsBitForBit) {
    const uint32_t weights[] = {BitsOf(3.5f), BitsOf(-0.0f), 0x00000001u /* denormal */,
                                0x7FC12345u /* NaN with a payload */,
                                0x7F800001u /* signalling NaN */, BitsOf(1e30f)};
    // Rows start with a weight of 0 and get their real bits afterwards at byte 8 of each record,
    // behind the two 4-byte ids. The first text has 150 characters, the most a 151-byte slot takes
    // with its closing blank.
    for (int i = 0; i < 6; ++i)
        gScript.records += Result(100 + i, 200 + i, 0.0f,
                                  i == 0 ? Repeat('D', 150) : "text " + std::to_string(i));
    // The weights go in by their bytes, so no float value changes them here.
    for (int i = 0; i < 6; ++i)
        std::memcpy(gScript.records.data() + i * sizeof(SearchResultRecord) + 8, &weights[i], 4);
    gScript.count = 6;
    gScript.total = 42;
    gScript.status = 13;
    Block block(QORAV_RESULT_BLOCK_SIZE);
    int32_t count = 0, total = 0;

    EXPECT_EQ(adapter::SearchBAD(&FakeSearchBAD, "d", "", "", 0, 1, 0, 6, 1, &count, &total,
                                 block.data()),
              13);
    EXPECT_EQ(gScript.maxSeen, 6); // the caller's maximum
    EXPECT_EQ(total, 42);
    // Three arrays of 100 four-byte values precede the texts: ids at 0, concordance ids at 400,
    // weights at 800, texts from 1200.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(block.int32At(0, i), 100 + i);
        EXPECT_EQ(block.int32At(400, i), 200 + i);
        EXPECT_EQ(block.bitsAt(800, i), weights[i]) << i;
    }
    EXPECT_EQ(block.slot(1200, 0, 151), Repeat('D', 150) + " ");
    EXPECT_EQ(block.slot(1200, 4, 151), Padded("text 4", 151));
    // Unreported rows hold zeros, not the caller's old numbers. SearchBADFromConcordance differs
    // here and leaves them alone.
    for (int i = 6; i < 100; ++i) {
        EXPECT_EQ(block.int32At(0, i), 0);
        EXPECT_EQ(block.int32At(400, i), 0);
        EXPECT_EQ(block.bitsAt(800, i), 0u);
        EXPECT_EQ(block.slot(1200, i, 151), Blanks(151));
    }
}

// The first 1200 bytes are the three number arrays, and they are cleared even on a refusal. The
// texts get their leading NUL but no blanks, and the scripted record appears nowhere.
TEST_F(AdapterConversion, SearchBADRefusedZeroesTheArraysAndCopiesNothing) {
    gScript.records = Result(1, 2, 3.0f, "x");
    gScript.count = 1;
    gScript.status = 20;
    Block block(QORAV_RESULT_BLOCK_SIZE);
    int32_t count = 0, total = 0;
    EXPECT_EQ(adapter::SearchBAD(&FakeSearchBAD, "the", "", "", 0, 0, 0, 10, 1, &count, &total,
                                 block.data()),
              20);
    EXPECT_TRUE(AllZero(block.data(), 1200));
    ASSERT_EQ(block.firstRowNot(1200, 151, 0, 100, Cleared(151)), -1);
}

namespace {
// Pairs block: names 12 x 31 at 0, codes 12 x 11 at 372, NUL-terminated
// as the client writes them; bytes past the block stay NUL.
std::vector<char> Pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<char> b(504 + 64, '\0');
    for (size_t i = 0; i < pairs.size() && i < 12; ++i) {
        // Copies the text with its NUL if both fit in 31 bytes; a name of 31 or more characters
        // fills its slot without one.
        std::memcpy(b.data() + i * 31, pairs[i].first.c_str(),
                    std::min<size_t>(pairs[i].first.size() + 1, 31));
        std::memcpy(b.data() + 372 + i * 11, pairs[i].second.c_str(),
                    std::min<size_t>(pairs[i].second.size() + 1, 11));
    }
    return b;
}
} // namespace

// The engine's array holds twelve criteria, so a caller's count of 13 or 40 must reach it as 12.
// The count of 12 is the control case, in which nothing is cut.
TEST_F(AdapterConversion, ConcordanceSearchPassesAtMostTwelvePairsCutToTheirFields) {
    std::vector<std::pair<std::string, std::string>> given;
    for (int i = 0; i < 12; ++i) given.push_back({"NAME" + std::to_string(i), "C" + std::to_string(i)});
    std::vector<char> pairs = Pairs(given);
    // Slot 0 filled to the brim, no NUL: the record gets 30 and 10 characters.
    std::memset(pairs.data(), 'N', 31);
    std::memset(pairs.data() + 372, 'K', 11);
    Block results(QORAV_RESULT_BLOCK_SIZE), lists(QORAV_CODELISTS_BLOCK_SIZE);
    gScript.status = 2;

    for (int32_t callerCount : {13, 12, 40}) {
        SCOPED_TRACE(callerCount);
        int32_t pairCount = callerCount, count = 0, total = 0;
        adapter::SearchBADFromConcordance(&FakeSearchBADFromConcordance, &pairCount,
                                          pairs.data(), 0, 0, 10, 1, &count, &total,
                                          results.data(), lists.data());
        EXPECT_EQ(pairCount, callerCount); // the caller's count is not changed
        EXPECT_EQ(gScript.criteriaCountSeen, 12);
        ASSERT_EQ(gScript.criteriaSeen.size(), 12u);
        // The full field is compared, so the closing NUL in its last byte is checked along with
        // the 30 characters.
        EXPECT_EQ(std::string(gScript.criteriaSeen[0].ClassificationName, 31),
                  Repeat('N', 30) + '\0');
        EXPECT_EQ(std::string(gScript.criteriaSeen[0].Code, 11), Repeat('K', 10) + '\0');
        for (int i = 1; i < 12; ++i) {
            EXPECT_STREQ(gScript.criteriaSeen[i].ClassificationName,
                         ("NAME" + std::to_string(i)).c_str());
            EXPECT_STREQ(gScript.criteriaSeen[i].Code, ("C" + std::to_string(i)).c_str());
        }
    }
}

TEST_F(AdapterConversion, ConcordanceSearchRecordsBeyondThePairsStayZeroed) {
    std::vector<char> pairs = Pairs({{"NAICS02", "339999"}, {"SIC87", ""}});
    // Leftovers past the two pairs must not reach the engine.
    std::memset(pairs.data() + 2 * 31, 'Q', 31);
    std::memset(pairs.data() + 372 + 2 * 11, 'Q', 11);
    Block results(QORAV_RESULT_BLOCK_SIZE), lists(QORAV_CODELISTS_BLOCK_SIZE);
    int32_t pairCount = 2, count = 0, total = 0;
    adapter::SearchBADFromConcordance(&FakeSearchBADFromConcordance, &pairCount, pairs.data(),
                                      0, 0, 10, 1, &count, &total, results.data(),
                                      lists.data());
    // The caller's two pairs are passed as two; the ten other records must be zeros, not the Q's
    // placed right behind the pairs in the caller's block.
    EXPECT_EQ(gScript.criteriaCountSeen, 2);
    for (int i = 2; i < 12; ++i)
        EXPECT_TRUE(AllZero(&gScript.criteriaSeen[i], sizeof(ConcordanceRecord))) << i;
}

TEST_F(AdapterConversion, ConcordanceSearchCopiesRowsAndTheCodeListsOfItsPairsOnly) {
    std::vector<char> pairs = Pairs({{"NAICS02", "339999"}, {"SIC87", ""}});
    gScript.status = 1;
    gScript.count = 2;
    gScript.total = 2;
    gScript.records = Result(1001, 1001, 1.0f, "Gizmo 1001") + Result(1002, 1002, 1.0f, "G2");
    // A 700-character list, and lists the engine should not have written
    // for records past the two criteria.
    gScript.codeLists = CodeList("NAICS02", "339999") + CodeList("SIC87", Repeat('Z', 700)) +
                        CodeList("STRAY", "X1,X2") + CodeList("STRAY", "X3");
    // The fill byte 0x11 makes an untouched number read 0x11111111 in either byte order, which
    // tells it from a cleared one.
    Block results(QORAV_RESULT_BLOCK_SIZE, '\x11'), lists(QORAV_CODELISTS_BLOCK_SIZE);
    int32_t pairCount = 2, count = 0, total = 0;

    EXPECT_EQ(adapter::SearchBADFromConcordance(&FakeSearchBADFromConcordance, &pairCount,
                                                pairs.data(), 1, 0, 10, 1, &count, &total,
                                                results.data(), lists.data()),
              1);
    EXPECT_EQ(gScript.maxSeen, 10);
    EXPECT_EQ(results.int32At(0, 1), 1002);
    EXPECT_EQ(results.bitsAt(800, 0), BitsOf(1.0f));
    EXPECT_EQ(results.slot(1200, 0, 151), Padded("Gizmo 1001", 151));
    // Rows past the count keep the caller's numbers (the arrays are not cleared).
    EXPECT_EQ(results.int32At(0, 2), 0x11111111);
    // The text of an unreported row is blanked even though its numbers stay as they were.
    EXPECT_EQ(results.slot(1200, 2, 151), Blanks(151));
    EXPECT_EQ(lists.slot(0, 0, 31), Padded("NAICS02", 31));
    EXPECT_EQ(lists.slot(372, 0, 701), Padded("339999", 701));
    EXPECT_EQ(lists.slot(0, 1, 31), Padded("SIC87", 31));
    // The longest list that fits: 700 characters and one blank make up the 701-byte slot.
    EXPECT_EQ(lists.slot(372, 1, 701), Repeat('Z', 700) + " ");
    EXPECT_EQ(lists.firstRowNot(0, 31, 2, 12, Blanks(31)), -1);
    EXPECT_EQ(lists.firstRowNot(372, 701, 2, 12, Blanks(701)), -1);
    EXPECT_TRUE(results.guardIntact());
    EXPECT_TRUE(lists.guardIntact());
}

// Unlike SearchBAD, which zeroes its number arrays on a refusal, this conversion leaves them
// untouched: the first 1200 bytes still hold the x's the block was filled with. The text slots of
// both blocks get their leading NUL.
TEST_F(AdapterConversion, ConcordanceSearchRefusedLeavesTheArraysAsTheyWere) {
    std::vector<char> pairs = Pairs({{"NAICS02", "999999"}});
    gScript.status = 2;
    gScript.records = Result(1, 1, 1.0f, "x");
    gScript.count = 1;
    gScript.codeLists = CodeList("NAICS02", "");
    Block results(QORAV_RESULT_BLOCK_SIZE), lists(QORAV_CODELISTS_BLOCK_SIZE);
    int32_t pairCount = 1, count = 0, total = 0;
    EXPECT_EQ(adapter::SearchBADFromConcordance(&FakeSearchBADFromConcordance, &pairCount,
                                                pairs.data(), 0, 0, 10, 1, &count, &total,
                                                results.data(), lists.data()),
              2);
    EXPECT_EQ(std::string(results.data(), 1200), Repeat('x', 1200));
    ASSERT_EQ(results.firstRowNot(1200, 151, 0, 100, Cleared(151)), -1);
    EXPECT_EQ(lists.firstRowNot(0, 31, 0, 12, Cleared(31)), -1);
    EXPECT_EQ(lists.firstRowNot(372, 701, 0, 12, Cleared(701)), -1);
}

TEST_F(AdapterConversion, RulingTextListsPassTheMaximumAndFillTheirSlots) {
    // Two slots of 9 bytes: "ID1" with six NULs, then eight characters with one. The literal is
    // split because "\012" would be read as a single octal escape instead of a NUL followed by
    // digits.
    gScript.records = std::string("ID1\0\0\0\0\0\0" "12345678\0", 18);
    gScript.count = 2;
    Block block(QORAV_IDS_BLOCK_SIZE);
    int32_t count = 0;
    EXPECT_EQ(adapter::RulingTextList(&FakeRulingList, 0, &count, block.data(), 9), 1);
    // The list call has no maximum among its arguments; the adapter passes the 100 rows of the
    // block.
    EXPECT_EQ(gScript.maxSeen, 100);
    EXPECT_EQ(block.slot(0, 0, 9), Padded("ID1", 9));
    EXPECT_EQ(block.slot(0, 1, 9), "12345678 ");
    EXPECT_EQ(block.slot(0, 99, 9), Blanks(9));
    EXPECT_TRUE(block.guardIntact());
}
