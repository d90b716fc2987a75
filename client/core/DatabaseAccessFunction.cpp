// The data-access wrappers and the binding of the adapter's exports.
#include "DatabaseAccessFunction.h"

#include "AdapterBinding.h"
#include "AnsiText.h"
#include "ByteTable.h"
#include "ClientError.h"
#include "EngineStatus.h"
#include "Guard.h"
#include "Lifecycle.h"
#include "TestHooks.h"
#include "TextLists.h"

#include <cstddef>
#include <cstring>

// Output text of a fixed-size buffer: up to its first NUL, untrimmed.
static QString FromBuffer(const char* buffer, size_t size) {
    // The size is passed along, so a buffer filled to its last byte without a NUL is not read past
    // its end.
    return CutAtNul(TextFromAnsi(QByteArray(buffer, static_cast<qsizetype>(size))));
}


// What a wrapper returns when its call did not reach the engine (unless it
// starts from Done, as DbConnect and DbAllClassificationNames do).
constexpr int16_t kNotCalled = 0;
// The searches' option: BADs that match any word of the description (the
// concordance search only checks that it is 0 or 1).
constexpr int32_t kAnyWord = 1;

// ===================== Blocks =====================

namespace {
constexpr int kRows = QORAV_LIST_ROWS;
constexpr int kClassifications = QORAV_CLASSIFICATION_ROWS;
// Fixed buffers that the adapter passes straight to the engine.
constexpr size_t kDateSize = 15;      // YYYYMMDDhhmmss and the NUL
constexpr size_t kDetailsSize = 2001;

// The blocks of the list exports, laid out as adapter/qoradapt.h says.
#pragma pack(push, 1)
struct ClassificationNamesBlock {
    char Names[kClassifications * QORAV_NAME_WIDTH];
};
// The wrapper hands over the address of Names as that of the whole block, and the texts come back
// through the same pointer. Names must therefore stay the first member and Texts must follow at
// the adapter's offset.
struct MajorActivitiesBlock {
    char Names[kRows * QORAV_NAME_WIDTH];
    char Texts[kRows * QORAV_TEXT_WIDTH];
};
struct ConcordanceBlock {  // a concordance row, and the concordance criteria
    char Names[kClassifications * QORAV_NAME_WIDTH];
    char Codes[kClassifications * QORAV_CODE_WIDTH];
};
struct CodeSetsBlock {
    char Names[kClassifications * QORAV_NAME_WIDTH];
    char CodeLists[kClassifications * QORAV_CODELIST_WIDTH];
};
#pragma pack(pop)
// These checks stop the build when a block here and the adapter's layout drift apart; at run time
// a shifted column would just yield wrong text.
static_assert(sizeof(ClassificationNamesBlock) == QORAV_CLASSNAMES_BLOCK_SIZE);
static_assert(offsetof(MajorActivitiesBlock, Names) == QORAV_MAJORACT_NAME_OFFSET);
static_assert(offsetof(MajorActivitiesBlock, Texts) == QORAV_MAJORACT_TEXT_OFFSET);
static_assert(sizeof(MajorActivitiesBlock) == QORAV_MAJORACT_BLOCK_SIZE);
static_assert(offsetof(ConcordanceBlock, Names) == QORAV_CONCORDANCE_NAME_OFFSET);
static_assert(offsetof(ConcordanceBlock, Codes) == QORAV_CONCORDANCE_CODE_OFFSET);
static_assert(sizeof(ConcordanceBlock) == QORAV_CONCORDANCE_BLOCK_SIZE);
static_assert(offsetof(CodeSetsBlock, Names) == QORAV_CODELISTS_NAME_OFFSET);
static_assert(offsetof(CodeSetsBlock, CodeLists) == QORAV_CODELISTS_LIST_OFFSET);
static_assert(sizeof(CodeSetsBlock) == QORAV_CODELISTS_BLOCK_SIZE);

// The module's search result block, shared by both searches for the run.
QoravSearchResultBlock gResults;
// The classification names, kept once found.
QStringList gClassificationNames;

// For a flat column the slot count follows from its size: 372 bytes at width 31 give 12 slots. The
// width must be the one the column was declared with, since the division would hide a mismatch.
template <size_t N>
ByteTable Table(char (&column)[N], int width) {
    return ByteTable{column, width, static_cast<int>(N) / width};
}
// For a column declared as rows, both the count and the width come from the array type, so no
// width can be passed wrongly.
template <size_t K, size_t N>
ByteTable Table(char (&column)[K][N]) {
    return ByteTable{column[0], static_cast<int>(N), static_cast<int>(K)};
}

// Rows 1..found of the search result block as BADs.
void ReadSearchResults(int32_t found, int16_t outLanguage, bool withWeights, BADList& bads) {
    // This is a view of the shared gResults, which the next search of either kind overwrites. The
    // rows have to be copied into BADs before another search starts.
    const ByteTable descriptions = Table(gResults.Text);
    for (int32_t i = 1; i <= found; ++i) {
        // The plain arrays below have no bounds check of their own. When found is kRows + 1, the
        // first kRows BADs are already in the list and stay there.
        if (i > kRows) throw ClientError::Subscript();  // refused, and the reading ends
        auto bad = std::make_shared<BAD>();
        bad->BADId = gResults.BADId[i - 1];
        bad->ConcordanceId = gResults.ConcordanceId[i - 1];
        const QString text = ByteRowToString(descriptions, static_cast<int16_t>(i));
        // One description is filled, chosen by the output language; the other stays empty.
        if (outLanguage != 0)
            bad->FrenchDescription = text;
        else
            bad->EnglishDescription = text;
        // Nothing here clears the Weight column between searches, so a search without weights
        // leaves the record's 0 instead of copying what the column holds.
        if (withWeights) bad->Weight = gResults.Weight[i - 1];
        bads.push_back(std::move(bad));
    }
}
}  // namespace

void ResetDataAccessForTests() {
    // With the list empty again, the next DbAllClassificationNames asks the engine instead of
    // answering from memory.
    gClassificationNames.clear();
    adapter_binding::ResetForTests();
}

// ===================== Wrappers =====================

int16_t DbAllClassificationNames(QStringList& names) {
    if (ProgramEnded()) return kNotCalled;  // nothing reaches the engine after the end
    // Starts from Done because the path that finds the names already kept makes no call that would
    // set it.
    int16_t rc = StatusCode(EngineStatus::Done);
    Try([&] {
        // Leaves the lambda, not the wrapper: the kept names are still copied to the caller below.
        if (!gClassificationNames.isEmpty()) return;
        ClassificationNamesBlock block;
        std::memset(&block, 0, sizeof block);
        int32_t count = 0;
        rc = static_cast<int16_t>(qoradapt::QORAV_AllClassificationNames(&count, block.Names));
        if (rc != EngineStatus::Done) return;
        const ByteTable table = Table(block.Names, QORAV_NAME_WIDTH);
        for (int32_t i = 1; i <= count; ++i)
            gClassificationNames << ByteRowToString(table, static_cast<int16_t>(i));
    });
    // Outside the guard, so the caller's list is replaced after a failure as well, by whatever has
    // been kept so far, which may be nothing.
    names = gClassificationNames;
    return rc;
}

int16_t DbAllMajorActivities(const QString& classificationName, int16_t language,
                             int32_t startIndex, MajorActivityList& list) {
    if (ProgramEnded()) return kNotCalled;
    int16_t rc = kNotCalled;
    Try([&] {
        MajorActivitiesBlock block;
        std::memset(&block, 0, sizeof block);
        int32_t count = 0;
        // The converted name is a temporary that lives until the end of this whole statement, so
        // its pointer holds for the call. Splitting the statement would need a named QByteArray,
        // as in DbGetClassificationMetadata.
        rc = static_cast<int16_t>(qoradapt::QORAV_AllMajorActivities(
            AnsiFromText(classificationName).constData(), language, startIndex, &count,
            block.Names));
        if (!IsDone(rc)) return;
        const ByteTable names = Table(block.Names, QORAV_NAME_WIDTH);
        const ByteTable texts = Table(block.Texts, QORAV_TEXT_WIDTH);
        for (int32_t i = 1; i <= count; ++i) {
            auto activity = std::make_shared<MajorActivity>();
            activity->Name = ByteRowToString(names, static_cast<int16_t>(i));
            activity->text = ByteRowToString(texts, static_cast<int16_t>(i));
            // Appends to the caller's list without clearing it, so calls with successive start
            // indexes build up one list. For a fresh list the caller empties it first.
            list.push_back(std::move(activity));
        }
    });
    return rc;
}

int16_t DbConnect(QString& /*serverName: not used*/) {
    if (ProgramEnded()) return kNotCalled;
    // A call that throws inside the guard yields Done here, but 0 in DbDisconnect, which starts
    // from kNotCalled.
    int16_t rc = StatusCode(EngineStatus::Done);
    Try([&] { rc = static_cast<int16_t>(qoradapt::QORAV_Connect()); });
    return rc;
}

int16_t DbDisconnect() {
    if (ProgramEnded()) return kNotCalled;
    int16_t rc = kNotCalled;
    Try([&] { rc = static_cast<int16_t>(qoradapt::QORAV_Disconnect()); });
    return rc;
}

// BADId is the input and has to be set by the caller. The results go to local buffers first and
// are copied on Done, so with another status the record keeps its former contents. Weight is not
// touched.
int16_t DbGetBAD(BAD& bad) {
    if (ProgramEnded()) return kNotCalled;
    int16_t rc = kNotCalled;
    Try([&] {
        int32_t concordanceId = 0;
        char date[kDateSize] = {}, english[QORAV_TEXT_WIDTH] = {}, french[QORAV_TEXT_WIDTH] = {};
        rc = static_cast<int16_t>(
            qoradapt::QORAV_GetBAD(bad.BADId, &concordanceId, date, english, french));
        if (rc != EngineStatus::Done) return;
        bad.ConcordanceId = concordanceId;
        bad.DateChanged = FromBuffer(date, sizeof date);
        bad.EnglishDescription = FromBuffer(english, sizeof english);
        bad.FrenchDescription = FromBuffer(french, sizeof french);
    });
    return rc;
}

// Name and Code select the classification and are left as they are; the four titles and details
// are replaced on Done.
int16_t DbGetClassification(Classification& c) {
    if (ProgramEnded()) return kNotCalled;
    int16_t rc = kNotCalled;
    Try([&] {
        char et[QORAV_TEXT_WIDTH] = {}, ed[kDetailsSize] = {}, ft[QORAV_TEXT_WIDTH] = {},
             fd[kDetailsSize] = {};
        rc = static_cast<int16_t>(qoradapt::QORAV_GetClassification(
            AnsiFromText(c.Name).constData(), AnsiFromText(c.Code).constData(), et, ed, ft, fd));
        if (rc != EngineStatus::Done) return;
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
    if (ProgramEnded()) return kNotCalled;
    int16_t rc = kNotCalled;
    Try([&] {
        // The name in exactly 31 characters: the name, a NUL, then blanks.
        constexpr qsizetype kNameSize = QORAV_NAME_WIDTH;
        QByteArray name = AnsiFromText(classificationName);
        name += '\0';
        // "ABC" becomes 3 letters, a NUL and 27 blanks, 31 bytes in all. A name of 30 bytes fills
        // the size exactly with its NUL and gets no blanks.
        if (name.size() < kNameSize) name += QByteArray(kNameSize - name.size(), ' ');
        name.truncate(kNameSize);
        char a[QORAV_NAME_WIDTH] = {}, t[QORAV_TEXT_WIDTH] = {}, d[kDetailsSize] = {},
             f[QORAV_CODE_WIDTH] = {};
        rc = static_cast<int16_t>(
            qoradapt::QORAV_GetClassificationMetadata(name.constData(), language, a, t, d, f));
        if (rc != EngineStatus::Done) return;
        acronym = FromBuffer(a, sizeof a);
        title = FromBuffer(t, sizeof t);
        description = FromBuffer(d, sizeof d);
        emptyFormat = FromBuffer(f, sizeof f);
    });
    return rc;
}

int16_t DbGetConcordance(int32_t concordanceId, Concordance& concordance) {
    if (ProgramEnded()) return kNotCalled;
    int16_t rc = kNotCalled;
    // Declared outside the guards because the block and the count are filled in the first and read
    // in the second.
    ConcordanceBlock block;
    std::memset(&block, 0, sizeof block);
    int32_t count = 0;
    Try([&] {
        rc = static_cast<int16_t>(qoradapt::QORAV_GetConcordance(concordanceId, &count, block.Names));
    });
    if (rc != EngineStatus::Done) return rc;
    // A row past the block's 12 is refused (one box); the id is stored all the same.
    Try([&] {
        const ByteTable names = Table(block.Names, QORAV_NAME_WIDTH);
        const ByteTable codes = Table(block.Codes, QORAV_CODE_WIDTH);
        // setCode goes by name, so two rows of the same name leave one pair holding the later
        // code. Pairs that the caller's object already had remain unless a row replaces their
        // code.
        for (int32_t i = 1; i <= count; ++i)
            concordance.setCode(ByteRowToString(names, static_cast<int16_t>(i)),
                                ByteRowToString(codes, static_cast<int16_t>(i)));
    });
    // In a guard of its own so that a failure among the rows above does not skip it.
    Try([&] { concordance.setConcordanceId(concordanceId); });
    return rc;
}

// The look-ups of a code's major activity and parent: a short text of
// FirstSize bytes and a text of 256, both filled on 1 and 13.
template <size_t FirstSize>
static int16_t CodeLookup(int32_t (*lookup)(const char*, const char*, int32_t, char*, char*),
                          const QString& classificationName, const QString& code,
                          int32_t language, QString& first, QString& second) {
    int16_t rc = kNotCalled;
    Try([&] {
        // FirstSize has to be the size that the given lookup writes: the name width for a major
        // activity, the code width for a parent code. The function pointer's type is the same for
        // both, so the compiler cannot catch a mix-up.
        char f[FirstSize] = {}, t[QORAV_TEXT_WIDTH] = {};
        rc = static_cast<int16_t>(lookup(AnsiFromText(classificationName).constData(),
                                         AnsiFromText(code).constData(), language, f, t));
        if (!IsDone(rc)) return;
        first = FromBuffer(f, sizeof f);
        second = FromBuffer(t, sizeof t);
    });
    return rc;
}

int16_t DbGetMajorActivity(const QString& classificationName, const QString& code,
                           int32_t language, QString& activityName, QString& activityText) {
    if (ProgramEnded()) return kNotCalled;
    return CodeLookup<QORAV_NAME_WIDTH>(qoradapt::QORAV_GetMajorActivity, classificationName, code, language,
                          activityName, activityText);
}

int16_t DbGetParentCode(const QString& classificationName, const QString& code,
                        int32_t language, QString& parentCode, QString& title) {
    if (ProgramEnded()) return kNotCalled;
    return CodeLookup<QORAV_CODE_WIDTH>(qoradapt::QORAV_GetParentCode, classificationName, code, language,
                          parentCode, title);
}

int16_t DbSearchBAD(const QString& description, const QString& classificationName,
                    const QString& majorActivity, int16_t searchLanguage, int16_t outLanguage,
                    int32_t startIndex, int32_t maximum, int32_t& found, int32_t& total,
                    BADList& bads) {
    if (ProgramEnded()) return kNotCalled;
    int16_t rc = kNotCalled;
    Try([&] {
        // Text alone is cleared; the other columns keep their old contents, so rows beyond the
        // reported count mean nothing.
        std::memset(gResults.Text, 0, sizeof gResults.Text);
        // Local counts keep the caller's found and total unchanged unless the search succeeds.
        int32_t count = 0, all = 0;
        rc = static_cast<int16_t>(qoradapt::QORAV_SearchBAD(
            AnsiFromText(description).constData(), AnsiFromText(classificationName).constData(),
            AnsiFromText(majorActivity).constData(), searchLanguage, outLanguage, startIndex,
            maximum, kAnyWord, &count, &all, &gResults));
        if (!IsDone(rc)) return;
        found = count;
        total = all;
    });
    if (!IsDone(rc)) return rc;
    // Guarded apart from the search: a failure while reading rows changes neither rc nor found, so
    // bads can gain fewer rows than found says.
    Try([&] { ReadSearchResults(found, outLanguage, true, bads); });
    return rc;
}

int16_t DbSearchBADFromConcordance(const SicList& criteria, int16_t outLanguage,
                                   int32_t startIndex, int32_t maximum, int32_t& found,
                                   int32_t& total, BADList& bads,
                                   ClassificationCodesList& codeSets) {
    if (ProgramEnded()) return kNotCalled;
    int16_t rc = kNotCalled;
    ConcordanceBlock in;
    std::memset(&in, 0, sizeof in);
    CodeSetsBlock out;
    // The four tables are views of the two blocks: what is written through inNames and inCodes is
    // already in the block that the call passes on.
    ByteTable inNames = Table(in.Names, QORAV_NAME_WIDTH);
    ByteTable inCodes = Table(in.Codes, QORAV_CODE_WIDTH);
    ByteTable outNames = Table(out.Names, QORAV_NAME_WIDTH);
    ByteTable outLists = Table(out.CodeLists, QORAV_CODELIST_WIDTH);
    int32_t pairCount = 0;

    // More criteria than the block holds are refused: one box, and the
    // first twelve are searched.
    Try([&] {
        int16_t i = 1;
        for (const auto& criterion : criteria) {
            // A null criterion ends the collecting, and the search still runs with those before
            // it: a null in third place leaves a pairCount of 2.
            if (!criterion) throw ClientError::NoObject();
            StringToByteRow(criterion->ClassificationName, inNames, i);
            StringToByteRow(criterion->ClassificationCode, inCodes, i);
            // Raised after both columns are stored, so a throw from either write leaves the
            // half-filled slot uncounted.
            pairCount = i;
            ++i;
        }
    });
    Try([&] {
        std::memset(gResults.Text, 0, sizeof gResults.Text);
        // Unlike the input block, out is not zeroed where it is declared; without these two calls,
        // slots that the engine leaves alone would hold leftover stack bytes.
        ClearByteTable(outNames);
        ClearByteTable(outLists);
        int32_t count = 0, all = 0;
        // pairCount goes by address, so the loop over the code sets below uses the value it has
        // after the call.
        rc = static_cast<int16_t>(qoradapt::QORAV_SearchBADFromConcordance(
            &pairCount, in.Names, outLanguage, startIndex, maximum, kAnyWord, &count, &all,
            &gResults, out.Names));
        if (!IsDone(rc)) return;
        found = count;
        total = all;
    });
    if (!IsDone(rc)) return rc;
    // No weights are taken for a concordance search, so each BAD it adds has Weight 0.
    Try([&] { ReadSearchResults(found, outLanguage, false, bads); });
    Try([&] {
        // Adds one set per counted pair, also when its code list is empty. The name comes from the
        // output block and not from the criteria, so name and list belong to the same slot.
        for (int16_t i = 1; i <= pairCount; ++i) {
            auto set = std::make_shared<classificationCodes>();
            set->ClassificationName = ByteRowToString(outNames, i);
            SplitList(ByteRowToString(outLists, i), set->codes(), QString(), QStringLiteral(","));
            codeSets.push_back(std::move(set));
        }
    });
    return rc;
}
