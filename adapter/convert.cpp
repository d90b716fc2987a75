// List conversions: engine record arrays of the adapter's own into the
// caller's slot blocks. See convert.h.
#include "convert.h"

#include <cstddef>
#include <cstring>

namespace adapter {

// Runs an engine entry over zeroed arrays on the stack, then spreads the returned rows over the
// caller's column blocks. The conversions share one order: clear the output, call the engine,
// return early on a status that is not accepted, clamp the reported count, copy the rows. Text
// slots are padded with blanks last. Clearing comes first for two reasons: a refused status leaves
// empty slots behind, and the padding later finds a NUL in the slots that no row filled. No state
// outlives a call.
static_assert(QORAV_NAME_WIDTH == QOR_CLASSIFICATIONNAME_FIELD &&
                  QORAV_NAME_WIDTH == QOR_MAJORACTIVITYNAME_FIELD,
              "name slots match the engine's name fields");
// A slot width is also the read limit that copyBounded applies to the engine's field. If the field
// were narrower than the slot, a copy could run on into the next field; if it were wider, text
// would be cut.
static_assert(QORAV_CODE_WIDTH == QOR_CODE_FIELD, "code slots match the engine's code field");
static_assert(QORAV_TEXT_WIDTH == QOR_TEXT_FIELD, "text slots match the engine's text field");
static_assert(QORAV_RESULTTEXT_WIDTH == QOR_RESULTTEXT_FIELD,
              "result text slots match the engine's result text");
static_assert(QORAV_CODELIST_WIDTH == QOR_CODELIST_FIELD,
              "code list slots match the engine's code lists");
// AllClassificationNames and GetConcordance pass the engine no maximum, so their local arrays must
// have as many rows as the engine may fill.
static_assert(QORAV_CLASSIFICATION_ROWS == QOR_MAX_CLASSIFICATIONS &&
                  QORAV_LIST_ROWS == QOR_MAX_ROWS,
              "block rows match the engine's array sizes");

namespace {

constexpr int kClassRows = QORAV_CLASSIFICATION_ROWS;
constexpr int kListRows = QORAV_LIST_ROWS;

// Row 2 of the major activity texts starts at 3100 + 2 * 256 = 3612 in its block. The row is not
// checked here; callers pass only indexes below a count that rowsToCopy has clamped.
char* slot(char* block, size_t offset, int row, size_t width) {
    return block + offset + static_cast<size_t>(row) * width;
}

// The caller's block has no alignment promise: numbers go in by bytes.
void putInt32(void* block, size_t offset, int row, int32_t value) {
    // The concordance id of row 5 lands at 400 + 5 * 4 = 420.
    std::memcpy(static_cast<char*>(block) + offset + static_cast<size_t>(row) * 4, &value, 4);
}

// The weight goes over as its four bytes, never through a float value, so
// every bit pattern (a signalling NaN included) arrives as the engine wrote it.
void putWeight(void* block, size_t offset, int row, const SearchResultRecord& record) {
    std::memcpy(static_cast<char*>(block) + offset + static_cast<size_t>(row) * 4,
                reinterpret_cast<const char*>(&record) + offsetof(SearchResultRecord, Weight),
                4);
}

// Both searches copy their result rows the same way.
void copyResults(const SearchResultRecord* records, int rows, void* results) {
    // Row i is split over four columns: for row 2 the numbers go to bytes 8, 408 and 808 and the
    // text to 1200 + 2 * 151 = 1502.
    char* texts = static_cast<char*>(results) + QORAV_RESULT_TEXT_OFFSET;
    for (int i = 0; i < rows; ++i) {
        putInt32(results, QORAV_RESULT_BADID_OFFSET, i, records[i].BADId);
        putInt32(results, QORAV_RESULT_CONCORDANCEID_OFFSET, i, records[i].ConcordanceId);
        putWeight(results, QORAV_RESULT_WEIGHT_OFFSET, i, records[i]);
        copyBounded(slot(texts, 0, i, QORAV_RESULTTEXT_WIDTH), records[i].Text,
                    QORAV_RESULTTEXT_WIDTH);
    }
    // Covers all 100 slots, not just the copied rows. The rest must still hold the NUL from
    // clearSlots, which turns them into full blanks. The number columns have no such step, so
    // their entries past the last row keep what the block held before.
    padSlots(texts, kListRows, QORAV_RESULTTEXT_WIDTH);
}

} // namespace

// Measures first, then copies. At width 11 a 3-character code gives n = 3 and eight NULs; at width
// 31 a 40-character name stops at n = 30 and keeps one NUL.
void copyBounded(char* dst, const char* src, size_t width) {
    if (width == 0) return;
    if (width < 2) {
        dst[0] = '\0';
        return;
    }
    size_t n = 0;
    while (n < width - 1 && src[n] != '\0') ++n;
    std::memcpy(dst, src, n);
    // n is at most width - 1, so at least one NUL is written. padToWidth depends on it to find
    // where the text ends.
    std::memset(dst + n, 0, width - n);
}

void padToWidth(char* slot, size_t width) {
    void* nul = std::memchr(slot, '\0', width);
    // Without a NUL the slot already counts as full, so padding a second time changes nothing.
    if (!nul) return;
    size_t at = static_cast<size_t>(static_cast<char*>(nul) - slot);
    // The NUL itself is overwritten: a 30-character name in a 31-byte slot ends in one blank and
    // has no terminator.
    std::memset(slot + at, ' ', width - at);
}

// One byte per slot is enough, since padToWidth later overwrites everything from that NUL on.
// Until then the other bytes are still the caller's old ones.
void clearSlots(char* block, int rows, size_t width) {
    for (int i = 0; i < rows; ++i) block[static_cast<size_t>(i) * width] = '\0';
}

void padSlots(char* block, int rows, size_t width) {
    for (int i = 0; i < rows; ++i) padToWidth(block + static_cast<size_t>(i) * width, width);
}

// With 100 rows, a count of -1 gives 0, 40 gives 40 and 150 gives 100. The caller's count variable
// is not corrected, so it can be larger than the number of rows copied.
int rowsToCopy(int32_t count, int rows) {
    if (count < 0) return 0;
    return count > rows ? rows : static_cast<int>(count);
}

// Used by the two lists of at most 12 classification rows; the 100-row lists use
// acceptedDoneOrMore and copy their rows on either status.
bool acceptedDone(int32_t status) { return status == QOR_STATUS_DONE; }

bool acceptedDoneOrMore(int32_t status) {
    return status == QOR_STATUS_DONE || status == QOR_STATUS_MORE;
}

int32_t AllClassificationNames(AllClassificationNamesFn engine, int32_t* count, char* names) {
    clearSlots(names, kClassRows, QORAV_NAME_WIDTH);
    char own[kClassRows][QORAV_NAME_WIDTH] = {};
    // The engine sees one run of characters, so its row step must equal the 31 of this array,
    // which the asserts on the name width hold in place.
    int32_t status = engine(count, &own[0][0]);
    // The count is read only after this test, so the engine need not have set it on a refused
    // status. The names then stay cleared and unpadded.
    if (!acceptedDone(status)) return status;
    int rows = rowsToCopy(*count, kClassRows);
    for (int i = 0; i < rows; ++i)
        copyBounded(slot(names, 0, i, QORAV_NAME_WIDTH), own[i], QORAV_NAME_WIDTH);
    padSlots(names, kClassRows, QORAV_NAME_WIDTH);
    return status;
}

// Asks for 100 rows at most on each call, with the caller's start handed on unchanged. Each record
// is split into a name slot and a text slot with the same index.
int32_t AllMajorActivities(AllMajorActivitiesFn engine, const char* classificationName,
                           int32_t language, int32_t start, int32_t* count, char* block) {
    char* names = block + QORAV_MAJORACT_NAME_OFFSET;
    char* texts = block + QORAV_MAJORACT_TEXT_OFFSET;
    clearSlots(names, kListRows, QORAV_NAME_WIDTH);
    clearSlots(texts, kListRows, QORAV_TEXT_WIDTH);
    MajorActivityRecord own[kListRows] = {};
    int32_t status = engine(classificationName, language, start, kListRows, count, own);
    if (!acceptedDoneOrMore(status)) return status;
    int rows = rowsToCopy(*count, kListRows);
    for (int i = 0; i < rows; ++i) {
        copyBounded(slot(names, 0, i, QORAV_NAME_WIDTH), own[i].Name, QORAV_NAME_WIDTH);
        copyBounded(slot(texts, 0, i, QORAV_TEXT_WIDTH), own[i].Text, QORAV_TEXT_WIDTH);
    }
    padSlots(names, kListRows, QORAV_NAME_WIDTH);
    padSlots(texts, kListRows, QORAV_TEXT_WIDTH);
    return status;
}

// Fills a block with the same layout that SearchBADFromConcordance reads its pairs from, so the
// result can be handed back as search input.
int32_t GetConcordance(GetConcordanceFn engine, int32_t concordanceId, int32_t* count,
                       char* block) {
    char* names = block + QORAV_CONCORDANCE_NAME_OFFSET;
    char* codes = block + QORAV_CONCORDANCE_CODE_OFFSET;
    clearSlots(names, kClassRows, QORAV_NAME_WIDTH);
    clearSlots(codes, kClassRows, QORAV_CODE_WIDTH);
    // Zeroed: the engine leaves the code of a NULL column as it found it.
    ConcordanceRecord own[kClassRows] = {};
    int32_t status = engine(concordanceId, count, own);
    if (!acceptedDone(status)) return status;
    int rows = rowsToCopy(*count, kClassRows);
    for (int i = 0; i < rows; ++i) {
        copyBounded(slot(names, 0, i, QORAV_NAME_WIDTH), own[i].ClassificationName,
                    QORAV_NAME_WIDTH);
        copyBounded(slot(codes, 0, i, QORAV_CODE_WIDTH), own[i].Code, QORAV_CODE_WIDTH);
    }
    padSlots(names, kClassRows, QORAV_NAME_WIDTH);
    padSlots(codes, kClassRows, QORAV_CODE_WIDTH);
    return status;
}

int32_t SearchBAD(SearchBADFn engine, const char* description, const char* classificationName,
                  const char* majorActivityName, int32_t searchLanguage,
                  int32_t outputLanguage, int32_t start, int32_t max, int32_t option,
                  int32_t* count, int32_t* total, void* results) {
    // Ids, concordance ids and weights all zero (0.0f is four zero bytes).
    std::memset(results, 0, QORAV_RESULT_TEXT_OFFSET);
    // The memset above covers the 1200 bytes of numbers and this the texts, so a refused search
    // leaves zeros and empty texts. After an accepted one, number entries past the last row are
    // still zero.
    clearSlots(static_cast<char*>(results) + QORAV_RESULT_TEXT_OFFSET, kListRows,
               QORAV_RESULTTEXT_WIDTH);
    SearchResultRecord own[kListRows] = {};
    int32_t status = engine(description, classificationName, majorActivityName, searchLanguage,
                            outputLanguage, start, max, option, count, total, own);
    if (!acceptedDoneOrMore(status)) return status;
    copyResults(own, rowsToCopy(*count, kListRows), results);
    return status;
}

int32_t SearchBADFromConcordance(SearchBADFromConcordanceFn engine, const int32_t* pairCount,
                                 const char* pairs, int32_t language, int32_t start,
                                 int32_t max, int32_t option, int32_t* count, int32_t* total,
                                 void* results, char* codeLists) {
    ConcordanceRecord criteria[QORAV_MAX_PAIRS] = {};
    // A caller's 20 becomes 12, the size of criteria. Zero or a negative number copies no pairs.
    int32_t n = *pairCount < QORAV_MAX_PAIRS ? *pairCount : QORAV_MAX_PAIRS;
    for (int32_t i = 0; i < n; ++i) {
        // Caller slots may be padded with blanks and hold no NUL. The copy then takes 30
        // characters, trailing blanks included, and adds the terminator that the slot lacks.
        copyBounded(criteria[i].ClassificationName,
                    pairs + QORAV_CONCORDANCE_NAME_OFFSET + i * QORAV_NAME_WIDTH,
                    QORAV_NAME_WIDTH);
        copyBounded(criteria[i].Code,
                    pairs + QORAV_CONCORDANCE_CODE_OFFSET + i * QORAV_CODE_WIDTH,
                    QORAV_CODE_WIDTH);
    }

    // The number arrays of the result block are left as the caller had them.
    char* texts = static_cast<char*>(results) + QORAV_RESULT_TEXT_OFFSET;
    char* names = codeLists + QORAV_CODELISTS_NAME_OFFSET;
    char* lists = codeLists + QORAV_CODELISTS_LIST_OFFSET;
    clearSlots(texts, kListRows, QORAV_RESULTTEXT_WIDTH);
    clearSlots(names, kClassRows, QORAV_NAME_WIDTH);
    clearSlots(lists, kClassRows, QORAV_CODELIST_WIDTH);

    SearchResultRecord own[kListRows] = {};
    CodeListRecord ownLists[QORAV_MAX_PAIRS] = {};
    // The engine gets the address of the local n, so it works with the capped number and the
    // caller's pairCount is left alone.
    int32_t status = engine(&n, criteria, language, start, max, option, count, total, own,
                            ownLists);
    if (!acceptedDoneOrMore(status)) return status;
    copyResults(own, rowsToCopy(*count, kListRows), results);
    // The code lists are counted by n, the number of pairs, and not by count, which belongs to the
    // result rows. A negative n gives no rows.
    int listRows = rowsToCopy(n, kClassRows);
    for (int i = 0; i < listRows; ++i) {
        copyBounded(slot(names, 0, i, QORAV_NAME_WIDTH), ownLists[i].ClassificationName,
                    QORAV_NAME_WIDTH);
        copyBounded(slot(lists, 0, i, QORAV_CODELIST_WIDTH), ownLists[i].Codes,
                    QORAV_CODELIST_WIDTH);
    }
    padSlots(names, kClassRows, QORAV_NAME_WIDTH);
    padSlots(lists, kClassRows, QORAV_CODELIST_WIDTH);
    return status;
}

// Serves several one-column lists that differ only in slot width. A width that is too large is
// refused before the block is touched, so in that case the slots are not cleared.
int32_t RulingTextList(RulingListFn engine, QorWord leading, int32_t* count, char* block,
                       size_t width) {
    // The widest of these lists has slots of 256; no export asks for more.
    if (width > QORAV_TEXT_WIDTH) return QOR_STATUS_FAILURE;
    clearSlots(block, kListRows, width);
    char own[kListRows * QORAV_TEXT_WIDTH] = {};
    // The engine entry takes only words, so both pointers are cast. It receives no width: rows
    // must arrive packed at the caller's width, so with width 9 row 2 is read from own + 18,
    // although own has room for 256 per row.
    int32_t status = engine(leading, kListRows, reinterpret_cast<QorWord>(count),
                            reinterpret_cast<QorWord>(own));
    if (!acceptedDoneOrMore(status)) return status;
    int rows = rowsToCopy(*count, kListRows);
    for (int i = 0; i < rows; ++i)
        copyBounded(slot(block, 0, i, width), own + static_cast<size_t>(i) * width, width);
    padSlots(block, kListRows, width);
    return status;
}

// Ids are plain integers, so zero marks the unused entries and nothing is padded. A refused status
// leaves all 100 at zero.
int32_t SearchRulingRequest(SearchRulingRequestFn engine, QorWord a, QorWord b, QorWord c,
                            QorWord d, int32_t* count, QorWord f, int32_t* ids) {
    std::memset(ids, 0, QORAV_RULINGIDS_BLOCK_SIZE);
    int32_t own[kListRows] = {};
    int32_t status = engine(a, b, c, d, reinterpret_cast<QorWord>(count), f,
                            reinterpret_cast<QorWord>(own));
    if (!acceptedDoneOrMore(status)) return status;
    int rows = rowsToCopy(*count, kListRows);
    // The clamp keeps this within the 400 bytes of the block; a count of 3 copies 12 bytes.
    std::memcpy(ids, own, static_cast<size_t>(rows) * sizeof(int32_t));
    return status;
}

} // namespace adapter
