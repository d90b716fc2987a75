// QOR_SearchBAD against the shared engine test database with arbitrary
// description, classification and major-activity bytes, languages, start,
// max and option. Besides the sanitizers' own checks: the status is one of
// the search's own (a failure, -2, means a statement failed: a finding), the
// page is consistent with the total, every text ends within its field, the
// rows beyond the page and the caller's texts are left alone.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "qorlib.h"

namespace {

std::vector<std::string> gClassifications;
std::vector<std::string> gActivities;
std::vector<std::string> gWords;

// Names as callers type them: empty, a real one, a real one with more bytes
// after it (blanks, lower case, anything), or any bytes at all.
std::string FuzzName(FuzzedDataProvider& in, const std::vector<std::string>& names) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return "";
    case 1: return PickOne(in, names);
    case 2: return PickOne(in, names) + CutAtNul(in.ConsumeRandomLengthString(40));
    default: return CutAtNul(in.ConsumeRandomLengthString(80));
    }
}

// Any bytes, or words of the index joined by any bytes (so that searches go
// all the way to the candidates, weights and pages).
std::string FuzzDescription(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return CutAtNul(in.ConsumeRandomLengthString(600));
    std::string text;
    const int words = in.ConsumeIntegralInRange<int>(1, 8);
    for (int i = 0; i < words && in.remaining_bytes() > 0; ++i) {
        text += PickOne(in, gWords);
        text += CutAtNul(in.ConsumeRandomLengthString(6));
        if (text.empty() || text.back() != ' ') text += ' ';
    }
    return text;
}

bool IsSearchStatus(int32_t s) {
    switch (s) {
    case 1: case 13: case 2: case 3: case 6: case 7: case 9: case 10: case 11:
    case 20: case 22: case 23: case 101:
        return true;
    default:
        return false;
    }
}

constexpr int32_t kUntouched = -123456;
constexpr unsigned char kFill = 0xA5;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::string db = ConnectToTestDatabase("orven-fuzz-searchbad", argc, argv) + "/testdb.mdb";
    gClassifications = QueryTexts(db, "select CLASSIFICATION_NAME from CLASSIFICATION");
    gActivities = QueryTexts(db, "select distinct MAJOR_ACTIVITY_NAME from MAJOR_ACTIVITY");
    gWords = QueryTexts(db, "select WORD from ENGLISH_BAD_WORD union select WORD from "
                            "FRENCH_BAD_WORD");
    if (gClassifications.empty() || gWords.empty()) FUZZ_FAIL("test database is empty");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int32_t searchLanguage = SmallOrAny(in, -1, 2);
    const int32_t outputLanguage = SmallOrAny(in, -1, 2);
    const int32_t start = SmallOrAny(in, -1, 60);
    const int32_t max = SmallOrAny(in, 0, 101);
    const int32_t option = SmallOrAny(in, -1, 2);
    const std::string classification = FuzzName(in, gClassifications);
    const std::string activity = FuzzName(in, gActivities);
    const std::string description = FuzzDescription(in);

    ExactText desc(description), cls(classification), act(activity);
    // Exactly max records when max is valid: a row past max is a report.
    const int32_t rows = max >= 1 && max <= 100 ? max : 1;
    std::vector<SearchResultRecord> results(static_cast<size_t>(rows));
    std::memset(results.data(), kFill, results.size() * sizeof(SearchResultRecord));
    int32_t count = kUntouched, total = kUntouched;

    const int32_t status = QOR_SearchBAD(desc.bytes, cls.bytes, act.bytes, searchLanguage,
                                         outputLanguage, start, max, option, &count, &total,
                                         results.data());

    if (status == -2) FUZZ_FAIL("status -2 (a statement or step failed)");
    if (!IsSearchStatus(status)) FUZZ_FAIL("status %d is not a search status", status);
    if (description != desc.bytes || classification != cls.bytes || activity != act.bytes)
        FUZZ_FAIL("the caller's texts were changed");
    if (start < 0 && status != 23) FUZZ_FAIL("start %d gave %d, not 23", start, status);
    if (start >= 0 && (max < 1 || max > 100) && status != 22)
        FUZZ_FAIL("max %d gave %d, not 22", max, status);

    int32_t written = 0;
    if (status == 1 || status == 13) {
        if (count < 1 || count > max) FUZZ_FAIL("count %d outside 1..%d", count, max);
        if (total < start + count) FUZZ_FAIL("total %d below start + count", total);
        if (count != std::min(max, total - start)) FUZZ_FAIL("count %d is not the page", count);
        if ((status == 13) != (start + max < total)) FUZZ_FAIL("13 and the total disagree");
        written = count;
    } else if (status == 2) {
        if (count != kUntouched && count != 0) FUZZ_FAIL("count %d with status 2", count);
    } else if (count != kUntouched || total != kUntouched) {
        FUZZ_FAIL("count or total written with status %d", status);
    }
    for (int32_t i = 0; i < written; ++i)
        if (!NulWithin(results[static_cast<size_t>(i)].Text, sizeof results[0].Text))
            FUZZ_FAIL("row %d: text without NUL in its field", i);
    const auto* bytes = reinterpret_cast<const unsigned char*>(results.data());
    for (size_t b = static_cast<size_t>(written) * sizeof(SearchResultRecord);
         b < results.size() * sizeof(SearchResultRecord); ++b)
        if (bytes[b] != kFill) FUZZ_FAIL("byte %zu beyond the page was written", b);
    return 0;
}
