// The adapter's list conversions over a stand-in engine that returns any
// status, any count (negative and beyond the array included), any total and
// records of arbitrary bytes (fields without a NUL included). The caller's
// blocks are allocated exactly and pre-filled, and every slot is compared
// with what the conversion must leave there: on an accepted status the
// field's text up to its NUL, at most width-1 bytes, then blanks to the
// width; on any other status a NUL first and the caller's bytes after it.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "convert.h"
#include "fuzz_common_min.h"

namespace {

// What the stand-in engine answers with, set per input.
struct Answer {
    int32_t status = 1;
    int32_t count = 0;
    int32_t total = 0;
    std::string bytes;  // the records' contents, repeated to fill them
} gAnswer;

// What the stand-in was called with.
struct Call {
    int32_t max = 0;
    int32_t criteriaCount = 0;
    ConcordanceRecord criteria[QORAV_MAX_PAIRS];
} gCall;

size_t gSlotWidth = 0;  // the slot width of the ruling list under test

// Byte i depends only on i and gAnswer.bytes, so filling a second buffer from its start gives the
// same contents as the engine call did, as long as gAnswer has not changed. With the bytes "AB"
// and size 5 the result is "ABABA".
void FillRecords(void* records, size_t size) {
    auto* p = static_cast<unsigned char*>(records);
    // Without this branch the modulo below would divide by zero; an empty answer gives records of
    // zero bytes instead.
    if (gAnswer.bytes.empty()) {
        std::memset(p, 0, size);
        return;
    }
    for (size_t i = 0; i < size; ++i)
        p[i] = static_cast<unsigned char>(gAnswer.bytes[i % gAnswer.bytes.size()]);
}

// The rows and the count are written whatever the status is, so a conversion that copies rows on a
// refused status shows up in the comparison.
int32_t FakeNames(int32_t* count, char* names) {
    FillRecords(names, QORAV_CLASSIFICATION_ROWS * QORAV_NAME_WIDTH);
    *count = gAnswer.count;
    return gAnswer.status;
}

int32_t FakeActivities(const char*, int32_t, int32_t, int32_t max, int32_t* count,
                       MajorActivityRecord* records) {
    gCall.max = max;
    FillRecords(records, sizeof(MajorActivityRecord) * static_cast<size_t>(max));
    *count = gAnswer.count;
    return gAnswer.status;
}

int32_t FakeConcordance(int32_t, int32_t* count, ConcordanceRecord* records) {
    FillRecords(records, sizeof(ConcordanceRecord) * QOR_MAX_CLASSIFICATIONS);
    *count = gAnswer.count;
    return gAnswer.status;
}

int32_t FakeSearch(const char*, const char*, const char*, int32_t, int32_t, int32_t,
                   int32_t max, int32_t, int32_t* count, int32_t* total,
                   SearchResultRecord* records) {
    gCall.max = max;
    FillRecords(records, sizeof(SearchResultRecord) * QOR_MAX_ROWS);
    *count = gAnswer.count;
    *total = gAnswer.total;
    return gAnswer.status;
}

int32_t FakeConcordanceSearch(const int32_t* criteriaCount, ConcordanceRecord* criteria,
                              int32_t, int32_t, int32_t max, int32_t, int32_t* count,
                              int32_t* total, SearchResultRecord* records,
                              CodeListRecord* codeLists) {
    gCall.max = max;
    gCall.criteriaCount = *criteriaCount;
    // Checked before the copy, because gCall.criteria has room for QORAV_MAX_PAIRS records and no
    // more.
    if (*criteriaCount > QORAV_MAX_PAIRS) FUZZ_FAIL("%d criteria passed on", *criteriaCount);
    // A negative count would become a huge size_t in the memcpy, so it is recorded above but
    // nothing is copied.
    if (*criteriaCount > 0)
        std::memcpy(gCall.criteria, criteria,
                    sizeof(ConcordanceRecord) * static_cast<size_t>(*criteriaCount));
    FillRecords(records, sizeof(SearchResultRecord) * QOR_MAX_ROWS);
    FillRecords(codeLists, sizeof(CodeListRecord) * QORAV_MAX_PAIRS);
    *count = gAnswer.count;
    *total = gAnswer.total;
    return gAnswer.status;
}

// The count and the list arrive as machine words holding addresses, so they are cast back to
// pointers before anything is written through them.
int32_t FakeRulingList(QorWord, QorWord max, QorWord count, QorWord own) {
    gCall.max = static_cast<int32_t>(max);
    FillRecords(reinterpret_cast<void*>(own), QOR_MAX_ROWS * gSlotWidth);
    *reinterpret_cast<int32_t*>(count) = gAnswer.count;
    return gAnswer.status;
}

int32_t FakeRulingSearch(QorWord, QorWord, QorWord, QorWord, QorWord count, QorWord,
                         QorWord own) {
    FillRecords(reinterpret_cast<void*>(own), QOR_MAX_ROWS * sizeof(int32_t));
    *reinterpret_cast<int32_t*>(count) = gAnswer.count;
    return gAnswer.status;
}

// The caller's block: exactly size bytes, every byte fill.
struct Block {
    // The fill byte is kept beside the bytes because CheckColumn needs it to tell which bytes the
    // conversion left alone.
    Block(size_t size, char fill) : bytes(size, fill), fill(fill) {}
    std::vector<char> bytes;
    char fill;
    char* data() { return bytes.data(); }
};

// The last byte of the field is never read, so a field without a NUL loses it: at width 4, "ABCD"
// gives "ABC", and "A", NUL, "CD" gives "A".
std::string Field(const char* field, size_t width) {
    size_t n = 0;
    while (n < width - 1 && field[n] != '\0') ++n;
    return std::string(field, n);
}

// One column of K slots of width W at offset. field(i) gives record i's field
// (of at least W bytes, or of fieldWidth bytes when narrower).
template <class FieldOf>
void CheckColumn(const Block& block, size_t offset, int K, size_t W, bool accepted, int rows,
                 FieldOf field, const char* what) {
    for (int i = 0; i < K; ++i) {
        const char* slot = block.bytes.data() + offset + static_cast<size_t>(i) * W;
        std::string expected;
        if (accepted) {
            // Slots from rows onwards are expected to be all blanks, not left as the caller had
            // them.
            expected = i < rows ? field(i) : std::string();
            // Since Field returns at most W-1 bytes, an accepted slot ends in at least one blank
            // and holds no NUL: at W = 4, "AB" becomes "AB" and two blanks.
            expected.resize(W, ' ');
        } else {
            // Only the first byte may change here. The NUL is built by count because a string made
            // from the literal "\0" would be empty.
            expected = std::string(1, '\0') + std::string(W - 1, block.fill);
        }
        // Compared as W raw bytes, since a string comparison would stop at the leading NUL and
        // miss changes after it.
        if (std::memcmp(slot, expected.data(), W) != 0)
            FUZZ_FAIL("%s: slot %d differs (accepted %d, rows %d)", what, i, accepted, rows);
    }
}

// Copied out with memcpy because the block is a char array, which may not be read through an
// int32_t pointer.
int32_t Int32At(const Block& block, size_t offset, int i) {
    int32_t v;
    std::memcpy(&v, block.bytes.data() + offset + static_cast<size_t>(i) * 4, 4);
    return v;
}

// The records the stand-in wrote, rebuilt from the answer.
template <class Record>
std::vector<Record> Records(size_t n) {
    std::vector<Record> r(n);
    FillRecords(r.data(), sizeof(Record) * n);
    return r;
}

// With K = 100, a count of -2 gives 0 rows and 110 gives 100, which is the number of rows the
// conversion may take from the records.
int Rows(int32_t count, int K) { return std::clamp<int32_t>(count, 0, K); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // Cleared so that a maximum or criteria recorded for an earlier input cannot satisfy this
    // input's checks.
    gCall = Call{};
    const int which = in.ConsumeIntegralInRange<int>(0, 8);
    // Half the inputs take a status from this list and half any 32-bit value; purely random values
    // would almost never hit the accepted 1 and 13.
    static const int32_t kStatuses[] = {1, 13, 2, 3, -2, 22};
    gAnswer.status = in.ConsumeBool() ? kStatuses[in.ConsumeIntegralInRange<size_t>(0, 5)]
                                      : in.ConsumeIntegral<int32_t>();
    gAnswer.count = SmallOrAny(in, -2, 110);
    gAnswer.total = SmallOrAny(in, -2, 300);
    const char fill = in.ConsumeIntegral<char>();
    const int32_t max = SmallOrAny(in, 0, 101);
    const int32_t pairCount = SmallOrAny(in, -1, 20);
    // The length limit is the size of the pairs block, so the memcpy into it in case 4 fits.
    const std::string pairBytes = in.ConsumeRandomLengthString(QORAV_CONCORDANCE_BLOCK_SIZE);
    // Must stay the last draw, as it takes everything that is left.
    gAnswer.bytes = in.ConsumeRemainingBytesAsString();
    const int32_t s = gAnswer.status;
    // Which statuses count as accepted depends on the call: the classification names and the
    // concordance are converted on 1 alone, the other lists on 1 and 13.
    const bool doneOnly = s == 1;
    const bool doneOrMore = s == 1 || s == 13;
    // A starting value outside the usual counts; if the adapter leaves it alone, Rows turns it
    // into 0.
    int32_t count = -7, total = -7;

    switch (which) {
    case 0: {
        Block names(QORAV_CLASSNAMES_BLOCK_SIZE, fill);
        if (adapter::AllClassificationNames(FakeNames, &count, names.data()) != s)
            FUZZ_FAIL("status changed");
        std::vector<char> own(QORAV_CLASSIFICATION_ROWS * QORAV_NAME_WIDTH);
        FillRecords(own.data(), own.size());
        CheckColumn(names, 0, 12, 31, doneOnly, Rows(count, 12),
                    [&](int i) { return Field(&own[static_cast<size_t>(i) * 31], 31); },
                    "names");
        break;
    }
    case 1: {
        Block block(QORAV_MAJORACT_BLOCK_SIZE, fill);
        if (adapter::AllMajorActivities(FakeActivities, "X", 0, 0, &count, block.data()) != s)
            FUZZ_FAIL("status changed");
        if (gCall.max != 100) FUZZ_FAIL("maximum %d passed", gCall.max);
        const auto r = Records<MajorActivityRecord>(100);
        const int rows = Rows(count, 100);
        // The records hold name and text side by side, while the caller's block holds all the
        // names in one column and all the texts in another, so each column is checked with its own
        // offset and width.
        CheckColumn(block, QORAV_MAJORACT_NAME_OFFSET, 100, 31, doneOrMore, rows,
                    [&](int i) { return Field(r[static_cast<size_t>(i)].Name, 31); }, "names");
        CheckColumn(block, QORAV_MAJORACT_TEXT_OFFSET, 100, 256, doneOrMore, rows,
                    [&](int i) { return Field(r[static_cast<size_t>(i)].Text, 256); }, "texts");
        break;
    }
    case 2: {
        Block block(QORAV_CONCORDANCE_BLOCK_SIZE, fill);
        if (adapter::GetConcordance(FakeConcordance, 1, &count, block.data()) != s)
            FUZZ_FAIL("status changed");
        const auto r = Records<ConcordanceRecord>(12);
        const int rows = Rows(count, 12);
        CheckColumn(block, QORAV_CONCORDANCE_NAME_OFFSET, 12, 31, doneOnly, rows,
                    [&](int i) { return Field(r[static_cast<size_t>(i)].ClassificationName, 31); },
                    "names");
        CheckColumn(block, QORAV_CONCORDANCE_CODE_OFFSET, 12, 11, doneOnly, rows,
                    [&](int i) { return Field(r[static_cast<size_t>(i)].Code, 11); }, "codes");
        break;
    }
    case 3:
    case 4: {
        Block results(QORAV_RESULT_BLOCK_SIZE, fill);
        Block lists(QORAV_CODELISTS_BLOCK_SIZE, fill);
        const bool bySearch = which == 3;
        int32_t got;
        // Passed by address, so a copy is used and compared with pairCount afterwards.
        int32_t n = pairCount;
        if (bySearch) {
            got = adapter::SearchBAD(FakeSearch, "A", "", "", 0, 0, 0, max, 1, &count, &total,
                                     results.data());
        } else {
            // Bytes that pairBytes does not cover stay NUL, so the slots there read as empty names
            // and codes.
            Block pairs(QORAV_CONCORDANCE_BLOCK_SIZE, '\0');
            std::memcpy(pairs.data(), pairBytes.data(), pairBytes.size());
            got = adapter::SearchBADFromConcordance(FakeConcordanceSearch, &n, pairs.data(), 0,
                                                    0, max, 1, &count, &total, results.data(),
                                                    lists.data());
            if (n != pairCount) FUZZ_FAIL("pair count changed");
            const int32_t passed = std::min(pairCount, QORAV_MAX_PAIRS);
            // Pairs beyond QORAV_MAX_PAIRS must be dropped. For a negative pair count any criteria
            // count up to 0 will do: with -1, both -1 and 0 pass.
            if (gCall.criteriaCount != passed && !(pairCount < 0 && gCall.criteriaCount <= 0))
                FUZZ_FAIL("%d criteria passed for %d pairs", gCall.criteriaCount, pairCount);
            for (int32_t i = 0; i < passed; ++i) {
                const ConcordanceRecord& c = gCall.criteria[i];
                const char* nameSlot = pairs.data() + static_cast<size_t>(i) * 31;
                const char* codeSlot = pairs.data() + QORAV_CONCORDANCE_CODE_OFFSET +
                                       static_cast<size_t>(i) * 11;
                // The NUL checks come first because the comparisons after them read the criteria
                // as C strings and would run past a field without one.
                if (!NulWithin(c.ClassificationName, 31) || !NulWithin(c.Code, 11) ||
                    Field(nameSlot, 31) != c.ClassificationName || Field(codeSlot, 11) != c.Code)
                    FUZZ_FAIL("criterion %d not passed as a bounded copy", i);
            }
        }
        if (got != s) FUZZ_FAIL("status changed");
        // The caller's maximum must reach the engine unchanged, even when negative or huge, unlike
        // the fixed 100 of the other lists.
        if (gCall.max != max) FUZZ_FAIL("maximum %d passed for %d", gCall.max, max);
        const auto r = Records<SearchResultRecord>(100);
        const int rows = Rows(count, 100);
        for (int i = 0; i < 100; ++i) {
            const bool copied = doneOrMore && i < rows;
            const SearchResultRecord& rec = r[static_cast<size_t>(i)];
            int32_t weightBits;
            // Taken as four raw bytes at offset 8 and compared as bits, so that every pattern
            // equals itself, which a floating-point NaN would not.
            std::memcpy(&weightBits, reinterpret_cast<const char*>(&rec) + 8, 4);
            const int32_t expectId[3] = {rec.BADId, rec.ConcordanceId, weightBits};
            for (int column = 0; column < 3; ++column) {
                // Each number column is 100 values of 4 bytes, hence 400 bytes apart: column 1,
                // row 2 lies at byte 408.
                const int32_t value = Int32At(results, static_cast<size_t>(column) * 400, i);
                int32_t expected;
                // Rows that are not copied differ by call: SearchBAD must zero them, while
                // SearchBADFromConcordance must leave the caller's bytes, so a fill of 0x41 is
                // expected back as 0x41414141.
                if (copied) expected = expectId[column];
                else if (bySearch) expected = 0;
                else std::memset(&expected, fill, 4);
                if (value != expected) FUZZ_FAIL("number column %d row %d", column, i);
            }
        }
        CheckColumn(results, QORAV_RESULT_TEXT_OFFSET, 100, 151, doneOrMore, rows,
                    [&](int i) { return Field(r[static_cast<size_t>(i)].Text, 151); }, "texts");
        if (!bySearch) {
            const auto l = Records<CodeListRecord>(12);
            // The code lists follow the number of pairs sent, not the number of results found; a
            // pair count of -1 leaves every list slot blank on an accepted status.
            const int listRows = Rows(std::min(pairCount, QORAV_MAX_PAIRS), 12);
            CheckColumn(lists, QORAV_CODELISTS_NAME_OFFSET, 12, 31, doneOrMore, listRows,
                        [&](int i) { return Field(l[static_cast<size_t>(i)].ClassificationName, 31); },
                        "list names");
            CheckColumn(lists, QORAV_CODELISTS_LIST_OFFSET, 12, 701, doneOrMore, listRows,
                        [&](int i) { return Field(l[static_cast<size_t>(i)].Codes, 701); },
                        "code lists");
        }
        break;
    }
    case 5:
    case 6:
    case 7: {
        static const size_t kWidths[] = {QORAV_TEXT_WIDTH, QORAV_ID_WIDTH,
                                         QORAV_SERVERNAME_WIDTH};
        // The cases 5, 6 and 7 run the same conversion and differ only in slot width; a new width
        // needs a new case label and a wider range for which.
        const size_t W = kWidths[which - 5];
        gSlotWidth = W;
        Block block(100 * W, fill);
        if (adapter::RulingTextList(FakeRulingList, 0, &count, block.data(), W) != s)
            FUZZ_FAIL("status changed");
        if (gCall.max != 100) FUZZ_FAIL("maximum %d passed", gCall.max);
        std::vector<char> own(100 * W);
        FillRecords(own.data(), own.size());
        CheckColumn(block, 0, 100, W, doneOrMore, Rows(count, 100),
                    [&](int i) { return Field(&own[static_cast<size_t>(i) * W], W); }, "list");
        break;
    }
    default: {
        Block ids(QORAV_RULINGIDS_BLOCK_SIZE, fill);
        if (adapter::SearchRulingRequest(FakeRulingSearch, 0, 0, 0, 0, &count, 0,
                                         reinterpret_cast<int32_t*>(ids.data())) != s)
            FUZZ_FAIL("status changed");
        std::vector<int32_t> own(100);
        FillRecords(own.data(), own.size() * 4);
        // On a refused status no row counts as copied, so every id must be 0 and none of the
        // caller's fill may remain, unlike in the text lists.
        const int rows = doneOrMore ? Rows(count, 100) : 0;
        for (int i = 0; i < 100; ++i)
            if (Int32At(ids, 0, i) != (i < rows ? own[static_cast<size_t>(i)] : 0))
                FUZZ_FAIL("id %d", i);
        break;
    }
    }
    return 0;
}
