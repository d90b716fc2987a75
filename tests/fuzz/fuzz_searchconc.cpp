// QOR_SearchBADFromConcordance against the shared engine test database with
// arbitrary criteria: 0 to 20 records whose names and codes are any NUL-free
// bytes, up to the full width of their fields (so a field may hold no NUL at
// all), plus arbitrary language, start, max and option. The records are
// allocated exactly, so a read or write past the last field is a report.
// Besides the sanitizers: the status is one of the search's own (-2 means a
// statement failed), the page is consistent with the total, every text and
// code list ends within its field, and rows beyond the page stay untouched.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "qorlib.h"

namespace {

std::vector<std::string> gClassifications;
// Filled once at start-up with the distinct non-null values of each classification's own
// CONCORDANCE column. FuzzCode draws from it, so that a code can belong to the name beside it.
std::map<std::string, std::vector<std::string>> gCodes;  // by external name

// Drops the NULs and keeps what follows them, where a cut at the first NUL would lose it: the
// bytes a, NUL, b give "ab". More of the input reaches the field this way.
std::string NulFree(const std::string& s) {
    std::string out = s;
    out.erase(std::remove(out.begin(), out.end(), '\0'), out.end());
    return out;
}

// The field filled with the text's first width bytes; NULs after it.
void Fill(char* field, size_t width, const std::string& text) {
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(width, text.size()));
}

// A real name lets the search get past its name check, and a real name with a tail tries what
// trimming and comparing do with extra bytes.
std::string FuzzName(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return "";
    case 1: return PickOne(in, gClassifications);
    case 2: return PickOne(in, gClassifications) + NulFree(in.ConsumeRandomLengthString(40));
    default: return NulFree(in.ConsumeRandomLengthString(40));
    }
}

std::string FuzzCode(FuzzedDataProvider& in, const std::string& name) {
    // The lookup takes the name as it was drawn, before Fill cuts it to the field. A name with a
    // tail, or an empty one, normally finds nothing and leaves the code to the empty list.
    const auto found = gCodes.find(name);
    // A named local, so that the reference below binds to a living vector and no code list is
    // copied.
    const std::vector<std::string> none;
    const std::vector<std::string>& codes = found == gCodes.end() ? none : found->second;
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return "";
    case 1: return PickOne(in, codes);
    case 2: return PickOne(in, codes) + NulFree(in.ConsumeRandomLengthString(12));
    default: return NulFree(in.ConsumeRandomLengthString(16));
    }
}

// -2 is left out on purpose: the caller tests it first, to report a failed statement with a
// message of its own.
bool IsConcordanceStatus(int32_t s) {
    switch (s) {
    case 1: case 13: case 2: case 3: case 4: case 5: case 6: case 11: case 22: case 23:
        return true;
    default:
        return false;
    }
}

// True when the field holds a NUL within width, has no blank just before it and, with upper set,
// has no letter a to z. "AB" passes, "AB " fails, and "Ab" fails only with upper. Only ASCII
// letters are tested, so an accented small letter passes.
bool Normalised(const char* field, size_t width, bool upper) {
    const char* end = static_cast<const char*>(std::memchr(field, '\0', width));
    if (!end) return false;
    // An empty field passes; the first test keeps end[-1] from reading before the field.
    if (end > field && end[-1] == ' ') return false;
    if (upper)
        for (const char* p = field; p < end; ++p)
            if (*p >= 'a' && *p <= 'z') return false;
    return true;
}

// A negative value that no valid count or total can have, so an output the search never set stays
// recognisable.
constexpr int32_t kUntouched = -123456;
constexpr unsigned char kFill = 0xA5;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::string db =
        ConnectToTestDatabase("orven-fuzz-searchconc", argc, argv) + "/testdb.mdb";
    gClassifications = QueryTexts(db, "select CLASSIFICATION_NAME from CLASSIFICATION");
    for (const std::string& name : gClassifications) {
        // The internal name is also the name of the classification's column in CONCORDANCE, which
        // the next query reads.
        const std::vector<std::string> internal = QueryTexts(
            db, "select CLASSIFICATION_INTERNAL_NAME from CLASSIFICATION where "
                "CLASSIFICATION_NAME = '" + name + "'");
        // Exactly one row is needed, because internal[0] becomes a column name below.
        if (internal.size() != 1) FUZZ_FAIL("internal name of %s", name.c_str());
        gCodes[name] = QueryTexts(db, "select distinct \"" + internal[0] +
                                          "\" from CONCORDANCE where \"" + internal[0] +
                                          "\" is not null");
    }
    if (gClassifications.empty()) FUZZ_FAIL("test database is empty");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // The order of these draws decides what each input byte means; moving one changes what a saved
    // corpus input tests.
    const int32_t criteriaCount = in.ConsumeIntegralInRange<int32_t>(0, 20);
    const int32_t language = SmallOrAny(in, -1, 2);
    const int32_t start = SmallOrAny(in, -1, 40);
    const int32_t max = SmallOrAny(in, 0, 101);
    const int32_t option = SmallOrAny(in, -1, 2);

    const size_t n = static_cast<size_t>(criteriaCount);
    // Exactly criteriaCount records (one at least, so that the pointers are
    // valid for count 0 too).
    std::vector<ConcordanceRecord> criteria(std::max<size_t>(n, 1));
    // With no criteria the single spare record is still passed by pointer, so it has to hold
    // defined bytes.
    std::memset(criteria.data(), 0, criteria.size() * sizeof(ConcordanceRecord));
    for (size_t i = 0; i < n; ++i) {
        const std::string name = FuzzName(in);
        // The same name goes to the field and to FuzzCode, which ties the code to its
        // classification.
        Fill(criteria[i].ClassificationName, sizeof criteria[i].ClassificationName, name);
        Fill(criteria[i].Code, sizeof criteria[i].Code, FuzzCode(in, name));
    }
    // A max of 25 gets 25 rows. An invalid one, such as 0 or 101, gets a single row, which also
    // keeps a huge or negative max from becoming an allocation size.
    const int32_t rows = max >= 1 && max <= 100 ? max : 1;
    std::vector<SearchResultRecord> results(static_cast<size_t>(rows));
    std::memset(results.data(), kFill, results.size() * sizeof(SearchResultRecord));
    std::vector<CodeListRecord> codeLists(std::max<size_t>(n, 1));
    std::memset(codeLists.data(), kFill, codeLists.size() * sizeof(CodeListRecord));
    int32_t count = kUntouched, total = kUntouched;

    const int32_t status =
        QOR_SearchBADFromConcordance(&criteriaCount, criteria.data(), language, start, max,
                                     option, &count, &total, results.data(), codeLists.data());

    if (status == -2) FUZZ_FAIL("status -2 (a statement or step failed)");
    if (!IsConcordanceStatus(status)) FUZZ_FAIL("status %d is not a search status", status);
    // Count has to be set whatever the status, even when the arguments are refused.
    if (count == kUntouched) FUZZ_FAIL("count not set (status %d)", status);
    // These three checks fix the order in which arguments are refused: start, then max, then the
    // number of criteria. A start of -1 with a max of 0 must give 23, not 22.
    if (start < 0 && status != 23) FUZZ_FAIL("start %d gave %d, not 23", start, status);
    if (start >= 0 && (max < 1 || max > 100) && status != 22)
        FUZZ_FAIL("max %d gave %d, not 22", max, status);
    if (start >= 0 && max >= 1 && max <= 100 && criteriaCount == 0 && status != 4)
        FUZZ_FAIL("no criterion gave %d, not 4", status);

    // Criteria beyond QOR_MAX_CLASSIFICATIONS are passed in, but nothing is required of them or
    // their code lists afterwards.
    const size_t used = std::min<size_t>(n, QOR_MAX_CLASSIFICATIONS);
    int32_t written = 0;
    if (status == 1 || status == 13) {
        if (count < 1 || count > max) FUZZ_FAIL("count %d outside 1..%d", count, max);
        // This also catches a total that was never set, since kUntouched lies below any valid
        // start plus count.
        if (total < start + count) FUZZ_FAIL("total %d below start + count", total);
        if (count != std::min(max, total - start)) FUZZ_FAIL("count %d is not the page", count);
        // Status 13 means that more rows follow this page. With a total of 35 and a max of 10,
        // start 20 gives 10 rows and 13, as 30 < 35; start 30 gives 5 rows and 1.
        if ((status == 13) != (start + max < total)) FUZZ_FAIL("13 and the total disagree");
        written = count;
    } else if (count != 0) {
        FUZZ_FAIL("count %d with status %d", count, status);
    }
    // With these statuses the search must have rewritten the caller's criteria in place: names
    // trimmed and in capitals, codes trimmed with their case left free. After other statuses the
    // records are not examined.
    if (status == 1 || status == 13 || status == 2) {
        for (size_t i = 0; i < used; ++i) {
            if (!Normalised(criteria[i].ClassificationName, sizeof criteria[i].ClassificationName,
                            true) ||
                !Normalised(criteria[i].Code, sizeof criteria[i].Code, false))
                FUZZ_FAIL("criterion %zu not normalised", i);
            if (!NulWithin(codeLists[i].ClassificationName,
                           sizeof codeLists[i].ClassificationName) ||
                !NulWithin(codeLists[i].Codes, sizeof codeLists[i].Codes))
                FUZZ_FAIL("code list %zu without NUL in its field", i);
        }
    }
    for (int32_t i = 0; i < written; ++i)
        if (!NulWithin(results[static_cast<size_t>(i)].Text, sizeof results[0].Text))
            FUZZ_FAIL("row %d: text without NUL in its field", i);
    const auto* bytes = reinterpret_cast<const unsigned char*>(results.data());
    // Starts at the first byte after the written rows, so with written at 0 the whole buffer must
    // still hold kFill. Comparing raw bytes covers every field of a row.
    for (size_t b = static_cast<size_t>(written) * sizeof(SearchResultRecord);
         b < results.size() * sizeof(SearchResultRecord); ++b)
        if (bytes[b] != kFill) FUZZ_FAIL("byte %zu beyond the page was written", b);
    return 0;
}
