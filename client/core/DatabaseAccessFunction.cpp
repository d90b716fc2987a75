// The data-access wrappers and the binding of the adapter's exports.
#include "DatabaseAccessFunction.h"

#include "AnsiText.h"
#include "ByteTable.h"
#include "ClientError.h"
#include "Guard.h"
#include "Lifecycle.h"
#include "TestHooks.h"
#include "TextLists.h"

#include <dlfcn.h>

#include <array>
#include <cstring>
#include <map>
#include <string>

// Output text of a fixed-size buffer: up to its first NUL, untrimmed.
static QString FromBuffer(const char* buffer, size_t size) {
    return CutAtNul(TextFromAnsi(QByteArray(buffer, static_cast<qsizetype>(size))));
}

// ===================== Binding of the adapter's exports =====================

using QorWord = intptr_t;

// X(return type, name, parameters, arguments): the 35 exports of libqoradapt.so.
#define ORVEN_ADAPTER_EXPORTS(X)                                                               \
    X(int32_t, qorav_rpc_init, (QorWord a), (a))                                               \
    X(void, qorav_xdr_makeprocs, (QorWord a), (a))                                             \
    X(int32_t, qorav_open_transport, (QorWord a, QorWord b, QorWord c), (a, b, c))             \
    X(void, qorav_close_transport, (QorWord a), (a))                                           \
    X(void, qorav_xdr_freeprocs, (QorWord a), (a))                                             \
    X(int32_t, qorav_rpc_exit, (QorWord a), (a))                                               \
    X(int32_t, qorav_free_result, (QorWord a, QorWord b, QorWord c), (a, b, c))                \
    X(int32_t, qorav_change_timeout, (QorWord a, QorWord b, QorWord c), (a, b, c))             \
    X(int32_t, qorav_change_retry_timeout, (QorWord a, QorWord b, QorWord c), (a, b, c))       \
    X(int32_t, qorav_clnt_perror, (QorWord a, QorWord b), (a, b))                              \
    X(int32_t, QORAV_AddRulingRequest,                                                         \
      (QorWord a, QorWord b, QorWord c, QorWord d, QorWord e, QorWord f, QorWord g, QorWord h, \
       QorWord i, QorWord j, QorWord k),                                                       \
      (a, b, c, d, e, f, g, h, i, j, k))                                                       \
    X(int32_t, QORAV_AllClassificationNames, (int32_t * count, char* names), (count, names))  \
    X(int32_t, QORAV_AllMajorActivities,                                                       \
      (const char* name, int32_t language, int32_t start, int32_t* count, char* block),        \
      (name, language, start, count, block))                                                   \
    X(int32_t, QORAV_AllRequestorDivisions, (QorWord a, int32_t * count, char* block),        \
      (a, count, block))                                                                       \
    X(int32_t, QORAV_AllRequestorIds, (QorWord a, int32_t * count, char* block),              \
      (a, count, block))                                                                       \
    X(int32_t, QORAV_AllRulingOfficerIds, (QorWord a, int32_t * count, char* block),          \
      (a, count, block))                                                                       \
    X(int32_t, QORAV_AllServerNames, (QorWord a, int32_t * count, char* block),               \
      (a, count, block))                                                                       \
    X(int32_t, QORAV_Connect, (), ())                                                          \
    X(int32_t, QORAV_Disconnect, (), ())                                                       \
    X(int32_t, QORAV_ExistsRequestor, (QorWord a), (a))                                        \
    X(int32_t, QORAV_GetBAD,                                                                   \
      (int32_t id, int32_t * concordanceId, char* date, char* english, char* french),          \
      (id, concordanceId, date, english, french))                                              \
    X(int32_t, QORAV_GetBADDescription,                                                        \
      (int32_t id, int32_t language, int32_t* concordanceId, char* date, char* text),          \
      (id, language, concordanceId, date, text))                                               \
    X(int32_t, QORAV_GetClassification,                                                        \
      (const char* name, const char* code, char* et, char* ed, char* ft, char* fd),            \
      (name, code, et, ed, ft, fd))                                                            \
    X(int32_t, QORAV_GetClassificationDescription,                                             \
      (const char* name, const char* code, int32_t language, char* title, char* details),      \
      (name, code, language, title, details))                                                  \
    X(int32_t, QORAV_GetClassificationMetadata,                                                \
      (const char* name, int32_t language, char* acronym, char* title, char* description,      \
       char* format),                                                                          \
      (name, language, acronym, title, description, format))                                   \
    X(int32_t, QORAV_GetConcordance, (int32_t id, int32_t * count, char* block),              \
      (id, count, block))                                                                      \
    X(int32_t, QORAV_GetMajorActivity,                                                         \
      (const char* name, const char* code, int32_t language, char* activity, char* text),      \
      (name, code, language, activity, text))                                                  \
    X(int32_t, QORAV_GetParentCode,                                                            \
      (const char* name, const char* code, int32_t language, char* parent, char* title),       \
      (name, code, language, parent, title))                                                   \
    X(int32_t, QORAV_GetRequestor,                                                             \
      (QorWord a, QorWord b, QorWord c, QorWord d, QorWord e, QorWord f), (a, b, c, d, e, f))  \
    X(int32_t, QORAV_GetRulingOfficer,                                                         \
      (QorWord a, QorWord b, QorWord c, QorWord d, QorWord e, QorWord f), (a, b, c, d, e, f))  \
    X(int32_t, QORAV_GetRulingRequest,                                                         \
      (QorWord a, QorWord b, QorWord c, QorWord d, QorWord e, QorWord f, QorWord g, QorWord h, \
       QorWord i, QorWord j, QorWord k, QorWord l, QorWord m),                                 \
      (a, b, c, d, e, f, g, h, i, j, k, l, m))                                                 \
    X(int32_t, QORAV_SearchBAD,                                                                \
      (const char* description, const char* name, const char* activity, int32_t inLanguage,    \
       int32_t outLanguage, int32_t start, int32_t max, int32_t option, int32_t* count,        \
       int32_t* total, void* results),                                                         \
      (description, name, activity, inLanguage, outLanguage, start, max, option, count, total, \
       results))                                                                               \
    X(int32_t, QORAV_SearchBADFromConcordance,                                                 \
      (int32_t * pairCount, char* pairs, int32_t language, int32_t start, int32_t max,         \
       int32_t option, int32_t* count, int32_t* total, void* results, char* codeLists),        \
      (pairCount, pairs, language, start, max, option, count, total, results, codeLists))      \
    X(int32_t, QORAV_SearchRulingRequest,                                                      \
      (QorWord a, QorWord b, QorWord c, QorWord d, int32_t* count, QorWord f, int32_t* ids),   \
      (a, b, c, d, count, f, ids))                                                             \
    X(int32_t, QORAV_UpdateRulingRequest,                                                      \
      (QorWord a, QorWord b, QorWord c, QorWord d, QorWord e, QorWord f, QorWord g, QorWord h, \
       QorWord i, QorWord j, QorWord k),                                                       \
      (a, b, c, d, e, f, g, h, i, j, k))

namespace {
enum ExportIndex : int {
#define ORVEN_INDEX(ret, name, params, args) Idx_##name,
    ORVEN_ADAPTER_EXPORTS(ORVEN_INDEX)
#undef ORVEN_INDEX
        kExportCount
};
static_assert(kExportCount == 35, "the adapter has 35 exports");

struct Binding {
    std::string libraryFile = kAdapterLibrary;
    void* library = nullptr;
    std::array<void*, kExportCount> address{};       // found by dlsym, kept
    std::array<void*, kExportCount> standIn{};       // tests only
    std::array<int, kExportCount> calls{};
};

Binding& TheBinding() {
    static Binding b;
    return b;
}

// The address of an export: the library is loaded at the first call (and
// again at each later call while it cannot be), each export looked up once.
void* Resolve(ExportIndex index) {
    Binding& b = TheBinding();
    ++b.calls[index];
    if (b.standIn[index]) return b.standIn[index];
    if (b.address[index]) return b.address[index];
    if (!b.library) {
        b.library = dlopen(b.libraryFile.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!b.library) {
            // Missing, or present but not loadable (a missing dependency or symbol).
            const QString file = QString::fromStdString(b.libraryFile);
            const char* error = dlerror();
            const QString detail = QString::fromLocal8Bit(error ? error : "");
            if (detail.isEmpty() ||
                (detail.startsWith(file + QLatin1Char(':')) &&
                 detail.contains(QLatin1String("cannot open shared object file"))))
                throw ClientError::LibraryNotFound(file);
            throw ClientError::LibraryLoad(detail);
        }
    }
    void* found = dlsym(b.library, kAdapterExportNames[index]);
    if (!found)
        throw ClientError::EntryPoint(QString::fromLatin1(kAdapterExportNames[index]),
                                      QString::fromStdString(b.libraryFile));
    b.address[index] = found;
    return found;
}

int IndexOf(const char* name) {
    for (int i = 0; i < kExportCount; ++i)
        if (std::strcmp(kAdapterExportNames[i], name) == 0) return i;
    return -1;
}
}  // namespace

const char* const kAdapterExportNames[35] = {
#define ORVEN_NAME(ret, name, params, args) #name,
    ORVEN_ADAPTER_EXPORTS(ORVEN_NAME)
#undef ORVEN_NAME
};

// The declarations of the exports: each call goes through the binding.
namespace qoradapt {
#define ORVEN_DECLARE(ret, name, params, args)                        \
    ret name params {                                                 \
        using Fn = ret(*) params;                                     \
        return reinterpret_cast<Fn>(Resolve(Idx_##name)) args;        \
    }
ORVEN_ADAPTER_EXPORTS(ORVEN_DECLARE)
#undef ORVEN_DECLARE
}  // namespace qoradapt

namespace adapter_binding {
void SetLibraryFileForTests(const char* fileName) {
    Binding& b = TheBinding();
    b.libraryFile = fileName ? fileName : kAdapterLibrary;
    b.library = nullptr;  // a loaded library stays loaded; it is simply not used
    b.address.fill(nullptr);
}

void OverrideExportForTests(const char* name, void* function) {
    const int i = IndexOf(name);
    if (i >= 0) TheBinding().standIn[i] = function;
}

int CallCountForTests(const char* name) {
    const int i = IndexOf(name);
    return i >= 0 ? TheBinding().calls[i] : -1;
}
}  // namespace adapter_binding

// ===================== Blocks =====================

namespace {
constexpr int kRows = 100;
constexpr int kClassifications = 12;

#pragma pack(push, 1)
struct SearchResultBlock {
    int32_t BADId[kRows];
    int32_t ConcordanceId[kRows];
    float Weight[kRows];
    char Description[kRows * 151];
};
struct ClassificationNamesBlock {
    char Names[kClassifications * 31];
};
struct MajorActivitiesBlock {
    char Names[kRows * 31];
    char Texts[kRows * 256];
};
struct ConcordanceBlock {  // a concordance row, and the concordance criteria
    char Names[kClassifications * 31];
    char Codes[kClassifications * 11];
};
struct CodeSetsBlock {
    char Names[kClassifications * 31];
    char CodeLists[kClassifications * 701];
};
#pragma pack(pop)
static_assert(sizeof(SearchResultBlock) == 16300);
static_assert(offsetof(SearchResultBlock, ConcordanceId) == 400);
static_assert(offsetof(SearchResultBlock, Weight) == 800);
static_assert(offsetof(SearchResultBlock, Description) == 1200);
static_assert(sizeof(ClassificationNamesBlock) == 372);
static_assert(sizeof(MajorActivitiesBlock) == 28700);
static_assert(offsetof(MajorActivitiesBlock, Texts) == 3100);
static_assert(sizeof(ConcordanceBlock) == 504);
static_assert(offsetof(ConcordanceBlock, Codes) == 372);
static_assert(sizeof(CodeSetsBlock) == 8784);
static_assert(offsetof(CodeSetsBlock, CodeLists) == 372);

// The module's search result block, shared by both searches for the run.
SearchResultBlock gResults;
// The classification names, kept once found.
QStringList gClassificationNames;

template <size_t N>
ByteTable Table(char (&column)[N], int width) {
    return ByteTable{column, width, static_cast<int>(N) / width};
}

// Rows 1..found of the search result block as BADs.
void ReadSearchResults(int32_t found, int16_t outLanguage, bool withWeights, BADList& bads) {
    const ByteTable descriptions = Table(gResults.Description, 151);
    for (int32_t i = 1; i <= found; ++i) {
        if (i > kRows) throw ClientError::Subscript();  // refused, and the reading ends
        auto bad = std::make_shared<BAD>();
        bad->BADId = gResults.BADId[i - 1];
        bad->ConcordanceId = gResults.ConcordanceId[i - 1];
        const QString text = ByteRowToString(descriptions, static_cast<int16_t>(i));
        if (outLanguage != 0)
            bad->FrenchDescription = text;
        else
            bad->EnglishDescription = text;
        if (withWeights) bad->Weight = gResults.Weight[i - 1];
        bads.push_back(std::move(bad));
    }
}
}  // namespace

void ResetDataAccessForTests() {
    gClassificationNames.clear();
    Binding& b = TheBinding();
    b.libraryFile = kAdapterLibrary;
    b.library = nullptr;
    b.address.fill(nullptr);
    b.standIn.fill(nullptr);
    b.calls.fill(0);
}

// ===================== Wrappers =====================

int16_t DbAllClassificationNames(QStringList& names) {
    if (ProgramEnded()) return 0;  // nothing reaches the engine after the end
    int16_t rc = 1;
    Try([&] {
        if (!gClassificationNames.isEmpty()) return;
        ClassificationNamesBlock block;
        std::memset(&block, 0, sizeof block);
        int32_t count = 0;
        rc = static_cast<int16_t>(qoradapt::QORAV_AllClassificationNames(&count, block.Names));
        if (rc != 1) return;
        const ByteTable table = Table(block.Names, 31);
        for (int32_t i = 1; i <= count; ++i)
            gClassificationNames << ByteRowToString(table, static_cast<int16_t>(i));
    });
    names = gClassificationNames;
    return rc;
}

int16_t DbAllMajorActivities(const QString& classificationName, int16_t language,
                             int32_t startIndex, MajorActivityList& list) {
    if (ProgramEnded()) return 0;
    int16_t rc = 0;
    Try([&] {
        MajorActivitiesBlock block;
        std::memset(&block, 0, sizeof block);
        int32_t count = 0;
        rc = static_cast<int16_t>(qoradapt::QORAV_AllMajorActivities(
            AnsiFromText(classificationName).constData(), language, startIndex, &count,
            block.Names));
        if (rc != 1 && rc != 13) return;
        const ByteTable names = Table(block.Names, 31);
        const ByteTable texts = Table(block.Texts, 256);
        for (int32_t i = 1; i <= count; ++i) {
            auto activity = std::make_shared<MajorActivity>();
            activity->Name = ByteRowToString(names, static_cast<int16_t>(i));
            activity->text = ByteRowToString(texts, static_cast<int16_t>(i));
            list.push_back(std::move(activity));
        }
    });
    return rc;
}

int16_t DbConnect(QString& /*serverName: not used*/) {
    if (ProgramEnded()) return 0;
    int16_t rc = 1;
    Try([&] { rc = static_cast<int16_t>(qoradapt::QORAV_Connect()); });
    return rc;
}

int16_t DbDisconnect() {
    if (ProgramEnded()) return 0;
    int16_t rc = 0;
    Try([&] { rc = static_cast<int16_t>(qoradapt::QORAV_Disconnect()); });
    return rc;
}

int16_t DbGetBAD(BAD& bad) {
    if (ProgramEnded()) return 0;
    int16_t rc = 0;
    Try([&] {
        int32_t concordanceId = 0;
        char date[15] = {}, english[256] = {}, french[256] = {};
        rc = static_cast<int16_t>(
            qoradapt::QORAV_GetBAD(bad.BADId, &concordanceId, date, english, french));
        if (rc != 1) return;
        bad.ConcordanceId = concordanceId;
        bad.DateChanged = FromBuffer(date, sizeof date);
        bad.EnglishDescription = FromBuffer(english, sizeof english);
        bad.FrenchDescription = FromBuffer(french, sizeof french);
    });
    return rc;
}

int16_t DbGetClassification(Classification& c) {
    if (ProgramEnded()) return 0;
    int16_t rc = 0;
    Try([&] {
        char et[256] = {}, ed[2001] = {}, ft[256] = {}, fd[2001] = {};
        rc = static_cast<int16_t>(qoradapt::QORAV_GetClassification(
            AnsiFromText(c.Name).constData(), AnsiFromText(c.Code).constData(), et, ed, ft, fd));
        if (rc != 1) return;
        c.EnglishTitle = FromBuffer(et, sizeof et);
        c.EnglishDetails = FromBuffer(ed, sizeof ed);
        c.FrenchTitle = FromBuffer(ft, sizeof ft);
        c.FrenchDetails = FromBuffer(fd, sizeof fd);
    });
    return rc;
}

int16_t DbGetClassificationMetadata(const QString& classificationName, int32_t language,
                                    QString& acronym, QString& title, QString& description,
                                    QString& emptyFormat) {
    if (ProgramEnded()) return 0;
    int16_t rc = 0;
    Try([&] {
        // The name in exactly 31 characters: the name, a NUL, then blanks.
        QByteArray name = AnsiFromText(classificationName);
        name += '\0';
        if (name.size() < 31) name += QByteArray(31 - name.size(), ' ');
        name.truncate(31);
        char a[31] = {}, t[256] = {}, d[2001] = {}, f[11] = {};
        rc = static_cast<int16_t>(
            qoradapt::QORAV_GetClassificationMetadata(name.constData(), language, a, t, d, f));
        if (rc != 1) return;
        acronym = FromBuffer(a, sizeof a);
        title = FromBuffer(t, sizeof t);
        description = FromBuffer(d, sizeof d);
        emptyFormat = FromBuffer(f, sizeof f);
    });
    return rc;
}

int16_t DbGetConcordance(int32_t concordanceId, Concordance& concordance) {
    if (ProgramEnded()) return 0;
    int16_t rc = 0;
    ConcordanceBlock block;
    std::memset(&block, 0, sizeof block);
    int32_t count = 0;
    Try([&] {
        rc = static_cast<int16_t>(qoradapt::QORAV_GetConcordance(concordanceId, &count, block.Names));
    });
    if (rc != 1) return rc;
    // A row past the block's 12 is refused (one box); the id is stored all the same.
    Try([&] {
        const ByteTable names = Table(block.Names, 31);
        const ByteTable codes = Table(block.Codes, 11);
        for (int32_t i = 1; i <= count; ++i)
            concordance.setCode(ByteRowToString(names, static_cast<int16_t>(i)),
                                ByteRowToString(codes, static_cast<int16_t>(i)));
    });
    Try([&] { concordance.setConcordanceId(concordanceId); });
    return rc;
}

// The look-ups of a code's major activity and parent: a short text of
// FirstSize bytes and a text of 256, both filled on 1 and 13.
template <size_t FirstSize>
static int16_t CodeLookup(int32_t (*lookup)(const char*, const char*, int32_t, char*, char*),
                          const QString& classificationName, const QString& code,
                          int32_t language, QString& first, QString& second) {
    int16_t rc = 0;
    Try([&] {
        char f[FirstSize] = {}, t[256] = {};
        rc = static_cast<int16_t>(lookup(AnsiFromText(classificationName).constData(),
                                         AnsiFromText(code).constData(), language, f, t));
        if (rc != 1 && rc != 13) return;
        first = FromBuffer(f, sizeof f);
        second = FromBuffer(t, sizeof t);
    });
    return rc;
}

int16_t DbGetMajorActivity(const QString& classificationName, const QString& code,
                           int32_t language, QString& activityName, QString& activityText) {
    if (ProgramEnded()) return 0;
    return CodeLookup<31>(&qoradapt::QORAV_GetMajorActivity, classificationName, code, language,
                          activityName, activityText);
}

int16_t DbGetParentCode(const QString& classificationName, const QString& code,
                        int32_t language, QString& parentCode, QString& title) {
    if (ProgramEnded()) return 0;
    return CodeLookup<11>(&qoradapt::QORAV_GetParentCode, classificationName, code, language,
                          parentCode, title);
}

int16_t DbSearchBAD(const QString& description, const QString& classificationName,
                    const QString& majorActivity, int16_t searchLanguage, int16_t outLanguage,
                    int32_t startIndex, int32_t maximum, int32_t& found, int32_t& total,
                    BADList& bads) {
    if (ProgramEnded()) return 0;
    int16_t rc = 0;
    Try([&] {
        std::memset(gResults.Description, 0, sizeof gResults.Description);
        int32_t count = 0, all = 0;
        rc = static_cast<int16_t>(qoradapt::QORAV_SearchBAD(
            AnsiFromText(description).constData(), AnsiFromText(classificationName).constData(),
            AnsiFromText(majorActivity).constData(), searchLanguage, outLanguage, startIndex,
            maximum, 1, &count, &all, &gResults));
        if (rc != 1 && rc != 13) return;
        found = count;
        total = all;
    });
    if (rc != 1 && rc != 13) return rc;
    Try([&] { ReadSearchResults(found, outLanguage, true, bads); });
    return rc;
}

int16_t DbSearchBADFromConcordance(const SicList& criteria, int16_t outLanguage,
                                   int32_t startIndex, int32_t maximum, int32_t& found,
                                   int32_t& total, BADList& bads,
                                   ClassificationCodesList& codeSets) {
    if (ProgramEnded()) return 0;
    int16_t rc = 0;
    ConcordanceBlock in;
    std::memset(&in, 0, sizeof in);
    CodeSetsBlock out;
    ByteTable inNames = Table(in.Names, 31);
    ByteTable inCodes = Table(in.Codes, 11);
    ByteTable outNames = Table(out.Names, 31);
    ByteTable outLists = Table(out.CodeLists, 701);
    int32_t pairCount = 0;

    // More criteria than the block holds are refused: one box, and the
    // first twelve are searched.
    Try([&] {
        int16_t i = 1;
        for (const auto& criterion : criteria) {
            if (!criterion) throw ClientError::NoObject();
            StringToByteRow(criterion->ClassificationName, inNames, i);
            StringToByteRow(criterion->ClassificationCode, inCodes, i);
            pairCount = i;
            ++i;
        }
    });
    Try([&] {
        std::memset(gResults.Description, 0, sizeof gResults.Description);
        ClearByteTable(outNames);
        ClearByteTable(outLists);
        int32_t count = 0, all = 0;
        rc = static_cast<int16_t>(qoradapt::QORAV_SearchBADFromConcordance(
            &pairCount, in.Names, outLanguage, startIndex, maximum, 1, &count, &all, &gResults,
            out.Names));
        if (rc != 1 && rc != 13) return;
        found = count;
        total = all;
    });
    if (rc != 1 && rc != 13) return rc;
    Try([&] { ReadSearchResults(found, outLanguage, false, bads); });
    Try([&] {
        for (int16_t i = 1; i <= pairCount; ++i) {
            auto set = std::make_shared<classificationCodes>();
            set->ClassificationName = ByteRowToString(outNames, i);
            SplitList(ByteRowToString(outLists, i), set->codes(), QString(), QStringLiteral(","));
            codeSets.push_back(std::move(set));
        }
    });
    return rc;
}
