// Shared pieces of the client core tests: a fixture that installs the
// recording platform double and resets the client's module state, and a
// fake adapter whose exports stand in for libqoradapt.so's (filling the
// caller's slot blocks as the adapter does).
#pragma once

#include "ClientMessages.h"
#include "DatabaseAccessFunction.h"
#include "FakePlatformServices.h"
#include "Globals.h"
#include "Guard.h"
#include "Language.h"
#include "Options.h"
#include "TalvekMain.h"
#include "TestHooks.h"
#include "TestReset.h"
#include "AdapterBinding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Readable QStrings in test failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// GoogleTest finds PrintTo through the argument's namespace, so these overloads must sit in the
// one that holds the Qt classes. The macros around them open it when Qt is built with a namespace.
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(QStringLiteral("|")).toStdString() << '}';
}
QT_END_NAMESPACE

class ClientTest : public ::testing::Test {
protected:
    // The reset runs on both sides of a test, so that state left by an earlier test can't come in
    // and state of this one can't go out. A derived fixture must call this before it sets anything
    // up.
    void SetUp() override { ResetClientCoreForTests(); }
    void TearDown() override { ResetClientCoreForTests(); }
    // As a member, the fake platform is in place before SetUp() and is removed after TearDown(),
    // so both resets run with it installed.
    ScopedFakePlatform platform;

    QStringList boxes() const { return platform.fake.boxTexts(); }
    // The text of box 5008 for a failure.
    static QString Box5008(int number, const QString& description) {
        // The pairs fill the markers of the text: |1 takes the error number and |2 the
        // description.
        return LoadText(5008, {"|1", number, "|2", description});
    }
};

namespace fake {

// An adapter slot: the text cut to width-1 bytes, then blanks to width.
inline void Slot(char* slot, int width, const std::string& text) {
    // The last byte is always a blank and no NUL is written, so a reader must go by the width and
    // trim. For width 11, "7699" gives 4 bytes and 7 blanks; an empty text gives blanks only.
    const size_t n = std::min<size_t>(text.size(), static_cast<size_t>(width - 1));
    std::memcpy(slot, text.data(), n);
    std::memset(slot + n, ' ', static_cast<size_t>(width) - n);
}

// Any status but 1 is returned as it is, and the four texts are then not written.
struct Metadata {
    int32_t status = 1;
    std::string acronym, title, description, format;
};

// One match as the engine would find it, before paging. Page() copies each field into its own
// array of the caller's block.
struct Row {
    int32_t badId = 0;
    int32_t concordanceId = 0;
    float weight = 0.0f;
    std::string text;  // Windows-1252 bytes
};

// What one search call received. A description search fills the three texts and the input
// language; a concordance search fills the pairs instead. Both record the output language, start,
// maximum and option.
struct SearchCall {
    std::string description, classification, activity;
    int32_t inLanguage = 0, outLanguage = 0, start = 0, max = 0, option = 0;
    std::vector<std::pair<std::string, std::string>> pairs;  // concordance criteria
    // The count as the caller sent it, which may differ from pairs.size(), since at most 12 pairs
    // are read.
    int32_t pairCount = 0;
};

// Holds both sides of the fake: the statuses and data that a test sets as answers, and, in
// metadataNamesSeen and searches, the arguments that the client sent.
struct Adapter {
    // QORAV_Connect / QORAV_Disconnect
    std::deque<int32_t> connectStatuses;  // empty: 1
    int32_t disconnectStatus = 1;
    // QORAV_AllClassificationNames
    int32_t namesStatus = 1;
    // The engine's names in the order they are handed out. The caller's block has 12 slots for
    // them.
    std::vector<std::string> names;
    // QORAV_GetClassificationMetadata: by (name, language); missing gives 2
    std::map<std::pair<std::string, int32_t>, Metadata> metadata;
    std::vector<std::string> metadataNamesSeen;  // the name argument as received
    // Searches: the whole ordered result; a page is cut from it
    int32_t searchStatus = 0;  // 0: 1 or 13 by the page, else this status
    std::vector<Row> result;
    // Only the second member, the list of codes, is used. The name in the answer is taken from the
    // caller's criterion at the same index.
    std::vector<std::pair<std::string, std::string>> codeLists;  // per criterion
    std::vector<SearchCall> searches;
    // QORAV_GetConcordance
    int32_t concordanceStatus = 1;
    std::vector<std::pair<std::string, std::string>> concordance;
    // QORAV_GetBAD
    int32_t badStatus = 1;
    int32_t badConcordance = 0;
    std::string badDate, badEnglish, badFrench;
    // QORAV_AllMajorActivities, QORAV_GetMajorActivity, QORAV_GetParentCode
    int32_t activitiesStatus = 1;
    std::vector<std::pair<std::string, std::string>> activities;
    // These three answers serve both GetMajorActivity and GetParentCode, which share Lookup().
    int32_t lookupStatus = 1;
    std::string lookupFirst, lookupSecond;
};

// The one instance lives as long as the test program and is shared by all its tests, so answers
// stay set until Install() replaces them.
inline Adapter& State() {
    static Adapter a;
    return a;
}

inline int32_t Connect() {
    // Statuses are used up in order. With {2, 1} queued, the first call gives 2, the second 1, and
    // later calls 1 because the queue is empty.
    auto& s = State().connectStatuses;
    if (s.empty()) return 1;
    const int32_t rc = s.front();
    s.pop_front();
    return rc;
}
inline int32_t Disconnect() { return State().disconnectStatus; }

inline int32_t AllClassificationNames(int32_t* count, char* names) {
    // Each slot becomes an empty string before the status is looked at, so a failing call leaves
    // no old names in the block. Slots are 31 bytes wide, so slot 2 starts at byte 62.
    for (int i = 0; i < 12; ++i) names[i * 31] = '\0';
    *count = static_cast<int32_t>(State().names.size());
    if (State().namesStatus != 1) return State().namesStatus;
    // On success the slots past the last name hold blanks, not a NUL.
    for (int i = 0; i < 12; ++i)
        Slot(names + i * 31, 31, i < *count ? State().names[i] : std::string());
    return 1;
}

inline int32_t GetClassificationMetadata(const char* name, int32_t language, char* acronym,
                                         char* title, char* description, char* format) {
    // Recorded before the lookup, so names that are not found are on record too. The text ends at
    // the first NUL the caller sent.
    State().metadataNamesSeen.emplace_back(name);
    std::string key(name);
    // Cuts the name at its first blank, in case it arrives padded. Without a blank, find() gives
    // npos and the whole name is kept.
    key = key.substr(0, key.find(' '));
    const auto it = State().metadata.find({key, language});
    if (it == State().metadata.end()) return 2;
    const Metadata& m = it->second;
    if (m.status != 1) return m.status;
    // These texts end with a NUL and are not padded, unlike the slots. The caller's buffers must
    // hold 31, 256, 2001 and 11 bytes.
    std::snprintf(acronym, 31, "%s", m.acronym.c_str());
    std::snprintf(title, 256, "%s", m.title.c_str());
    std::snprintf(description, 2001, "%s", m.description.c_str());
    std::snprintf(format, 11, "%s", m.format.c_str());
    return 1;
}

// Cuts one page from the whole result into the caller's block: 100 ids at byte 0, 100 concordance
// ids at 400, 100 weights at 800 and 100 texts of 151 bytes at 1200, so 16300 bytes in all. The
// maximum must not exceed these 100 places.
inline int32_t Page(int32_t start, int32_t max, int32_t* count, int32_t* total, char* block,
                    bool clearNumbers) {
    auto* ids = reinterpret_cast<int32_t*>(block);
    auto* concordances = reinterpret_cast<int32_t*>(block + 400);
    auto* weights = reinterpret_cast<float*>(block + 800);
    char* texts = block + 1200;
    // Only the description search clears the numbers. After a concordance search the places past
    // the count still hold what the caller had in them.
    if (clearNumbers)
        for (int i = 0; i < 100; ++i) ids[i] = concordances[i] = 0, weights[i] = 0.0f;
    for (int i = 0; i < 100; ++i) texts[i * 151] = '\0';
    const Adapter& a = State();
    // A failing status leaves here with the texts emptied, but with count and total not written.
    if (a.searchStatus != 0 && a.searchStatus != 1 && a.searchStatus != 13) return a.searchStatus;
    const int32_t all = static_cast<int32_t>(a.result.size());
    // An empty result gives 2, even when the test asked for status 1 or 13, and leaves count and
    // total as they were.
    if (all == 0) return 2;
    *total = all;
    int32_t n = 0;
    // Of 45 rows, start 20 with maximum 20 copies rows 20 to 39, and start 40 copies the last 5. A
    // start past the end copies none.
    for (int32_t i = start; i < all && n < max; ++i, ++n) {
        ids[n] = a.result[i].badId;
        concordances[n] = a.result[i].concordanceId;
        weights[n] = a.result[i].weight;
        std::snprintf(texts + n * 151, 151, "%s", a.result[i].text.c_str());
    }
    *count = n;
    // Blanks replace the NUL and all after it, so unused texts become blanks only. A text of 150
    // bytes, the longest that fits, gets a single blank.
    for (int i = 0; i < 100; ++i) {
        char* slot = texts + i * 151;
        const size_t len = strnlen(slot, 151);
        std::memset(slot + len, ' ', 151 - len);
    }
    // A status of 1 or 13 set by the test goes out along with the page, whatever rows remain.
    if (a.searchStatus != 0) return a.searchStatus;
    // Start 20 with 20 rows copied gives 40 < 45, so 13 for more to come; start 40 with 5 rows
    // reaches 45 and gives 1.
    return start + n < all ? 13 : 1;
}

inline int32_t SearchBAD(const char* description, const char* name, const char* activity,
                         int32_t inLanguage, int32_t outLanguage, int32_t start, int32_t max,
                         int32_t option, int32_t* count, int32_t* total, void* block) {
    // The values follow the field order of SearchCall, so a field added or moved there must be
    // matched here.
    SearchCall call{description, name, activity, inLanguage, outLanguage, start, max, option, {}, 0};
    State().searches.push_back(call);
    return Page(start, max, count, total, static_cast<char*>(block), true);
}

inline int32_t SearchBADFromConcordance(int32_t* pairCount, char* pairs, int32_t language,
                                        int32_t start, int32_t max, int32_t option,
                                        int32_t* count, int32_t* total, void* block,
                                        char* codeLists) {
    SearchCall call;
    call.outLanguage = language;
    call.start = start;
    call.max = max;
    call.option = option;
    call.pairCount = *pairCount;
    // The block holds 12 names of 31 bytes, 372 in all, and then 12 codes of 11 bytes. Each is
    // read up to its NUL, so the caller must end them with one.
    for (int i = 0; i < std::min(*pairCount, 12); ++i)
        call.pairs.emplace_back(std::string(pairs + i * 31), std::string(pairs + 372 + i * 11));
    State().searches.push_back(call);
    // The answer has 12 names of 31 bytes followed by 12 code lists of 701 bytes. Emptying them
    // first means that a failed search leaves empty strings there.
    for (int i = 0; i < 12; ++i) codeLists[i * 31] = codeLists[372 + i * 701] = '\0';
    const int32_t rc = Page(start, max, count, total, static_cast<char*>(block), false);
    if (rc != 1 && rc != 13) return rc;
    for (int i = 0; i < 12; ++i) {
        // Slots past the caller's criteria are blanked. A criterion without an entry in
        // State().codeLists gets its name back with a blank list.
        const bool used = i < std::min(*pairCount, 12);
        Slot(codeLists + i * 31, 31, used ? call.pairs[i].first : std::string());
        Slot(codeLists + 372 + i * 701, 701,
             used && i < static_cast<int>(State().codeLists.size()) ? State().codeLists[i].second
                                                                    : std::string());
    }
    return rc;
}

inline int32_t GetConcordance(int32_t, int32_t* count, char* block) {
    // Emptied before the status check, in the same layout as the criteria: names first, codes from
    // byte 372.
    for (int i = 0; i < 12; ++i) block[i * 31] = block[372 + i * 11] = '\0';
    const Adapter& a = State();
    if (a.concordanceStatus != 1) return a.concordanceStatus;
    *count = static_cast<int32_t>(a.concordance.size());
    for (int i = 0; i < 12; ++i) {
        const bool used = i < *count;
        Slot(block + i * 31, 31, used ? a.concordance[i].first : std::string());
        Slot(block + 372 + i * 11, 11, used ? a.concordance[i].second : std::string());
    }
    return 1;
}

inline int32_t GetBAD(int32_t, int32_t* concordanceId, char* date, char* english, char* french) {
    const Adapter& a = State();
    // Status 13 comes with data just as 1 does; other statuses leave the outputs untouched.
    if (a.badStatus != 1 && a.badStatus != 13) return a.badStatus;
    *concordanceId = a.badConcordance;
    // Room for 14 digits and the NUL, as in 20020602120000.
    std::snprintf(date, 15, "%s", a.badDate.c_str());
    std::snprintf(english, 256, "%s", a.badEnglish.c_str());
    std::snprintf(french, 256, "%s", a.badFrench.c_str());
    return a.badStatus;
}

inline int32_t AllMajorActivities(const char*, int32_t, int32_t, int32_t* count, char* block) {
    // The block holds 100 names of 31 bytes, so the 256-byte texts that go with them start at byte
    // 3100.
    for (int i = 0; i < 100; ++i) block[i * 31] = block[3100 + i * 256] = '\0';
    const Adapter& a = State();
    if (a.activitiesStatus != 1 && a.activitiesStatus != 13) return a.activitiesStatus;
    *count = static_cast<int32_t>(a.activities.size());
    for (int i = 0; i < 100; ++i) {
        const bool used = i < *count;
        Slot(block + i * 31, 31, used ? a.activities[i].first : std::string());
        Slot(block + 3100 + i * 256, 256, used ? a.activities[i].second : std::string());
    }
    return a.activitiesStatus;
}

// The body shared by the two exports below. They differ only in the first output, 31 bytes for an
// activity and 11 for a code; the second is 256 bytes in both.
inline int32_t Lookup(const char*, const char*, int32_t, char* first, char* second,
                      size_t firstSize) {
    const Adapter& a = State();
    if (a.lookupStatus != 1 && a.lookupStatus != 13) return a.lookupStatus;
    std::snprintf(first, firstSize, "%s", a.lookupFirst.c_str());
    std::snprintf(second, 256, "%s", a.lookupSecond.c_str());
    return a.lookupStatus;
}
inline int32_t GetMajorActivity(const char* n, const char* c, int32_t l, char* a, char* t) {
    return Lookup(n, c, l, a, t, 31);
}
inline int32_t GetParentCode(const char* n, const char* c, int32_t l, char* p, char* t) {
    return Lookup(n, c, l, p, t, 11);
}

// Stands the fakes in for the adapter's exports (after the fixture's reset).
inline void Install() {
    // Puts back the default answers and empties the record, so a test must set its own answers
    // after this call.
    State() = Adapter{};
    using namespace adapter_binding;
    // The cast to void* drops the function's type, so the compiler can't check it. Each fake must
    // keep the exact parameters and return type with which the client calls the export.
    OverrideExportForTests("QORAV_Connect", reinterpret_cast<void*>(&Connect));
    OverrideExportForTests("QORAV_Disconnect", reinterpret_cast<void*>(&Disconnect));
    OverrideExportForTests("QORAV_AllClassificationNames",
                           reinterpret_cast<void*>(&AllClassificationNames));
    OverrideExportForTests("QORAV_GetClassificationMetadata",
                           reinterpret_cast<void*>(&GetClassificationMetadata));
    OverrideExportForTests("QORAV_SearchBAD", reinterpret_cast<void*>(&SearchBAD));
    OverrideExportForTests("QORAV_SearchBADFromConcordance",
                           reinterpret_cast<void*>(&SearchBADFromConcordance));
    OverrideExportForTests("QORAV_GetConcordance", reinterpret_cast<void*>(&GetConcordance));
    OverrideExportForTests("QORAV_GetBAD", reinterpret_cast<void*>(&GetBAD));
    OverrideExportForTests("QORAV_AllMajorActivities", reinterpret_cast<void*>(&AllMajorActivities));
    OverrideExportForTests("QORAV_GetMajorActivity", reinterpret_cast<void*>(&GetMajorActivity));
    OverrideExportForTests("QORAV_GetParentCode", reinterpret_cast<void*>(&GetParentCode));
}

// Five classifications with English (0) and French (1) acronyms.
inline void FiveClassifications() {
    Adapter& a = State();
    a.names = {"ISIC", "NACE", "NAICS02", "SIC-E80", "SIC87"};
    const char* en[] = {"ISIC", "NACE", "NAICS 2002", "SIC-E 1980", "US SIC 1987"};
    const char* fr[] = {"CITI", "NACE", "SCIAN 2002", "CTI-E 1980", "SIC-US 1987"};
    // Stores an entry per name and language: NAICS02 is NAICS 2002 under language 0 and SCIAN 2002
    // under language 1. NACE has the same acronym in both.
    for (int i = 0; i < 5; ++i) {
        a.metadata[{a.names[i], 0}] = {1, en[i], "Title " + a.names[i], "Desc", "----"};
        a.metadata[{a.names[i], 1}] = {1, fr[i], "Titre " + a.names[i], "Desc", "----"};
    }
}

// n BADs with ids 1..n, weights id + 0.5, texts "Row <id>".
inline void Rows(int n) {
    // Replaces the rows of an earlier call. Row 3 has id 3, concordance id 103, weight 3.5 and
    // text "Row 3", so a value read from the wrong array or place stands out.
    State().result.clear();
    for (int i = 1; i <= n; ++i)
        State().result.push_back({i, 100 + i, static_cast<float>(i) + 0.5f, "Row " + std::to_string(i)});
}

}  // namespace fake

// The window host double: records what start-up and shutdown asked of it.
struct FakeWindowHost : WindowHost {
    // All requests go into one list, so a test can check their order as well as their number.
    QStringList calls;
    // Runs inside showMainWindow(), after the call is recorded. It may stay unset; the check there
    // is needed because calling an empty std::function throws.
    std::function<void()> onShow;
    void showMainWindow() override {
        calls << QStringLiteral("show");
        if (onShow) onShow();
    }
    void setMainWindowSearchText(const QString& text) override { calls << "text:" + text; }
    void mainWindowSearchBadFromDescription() override { calls << QStringLiteral("search"); }
    void unloadAllWindows() override { calls << QStringLiteral("unload"); }
};
