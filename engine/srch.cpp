// Search of BADs by the words of a description: the driver, which runs the
// stages in their order (words and word index, candidates, weights, And
// filter, order, page), and the argument checks that come before them.
#include "srch.h"

#include <cstdint>
#include <string>

#include "alst.h"
#include "cache.h"
#include "parm.h"
#include "srch_candidates.h"
#include "srch_weights.h"
#include "srch_words.h"
#include "util.h"
#include "util_log.h"

// Expects texts that are non-null, already cut and, for the two names, upper-cased, as
// Srch_SearchBAD prepares them. The order of the checks is visible to callers: start -1 with max 0
// gives 23, not 22.
int Srch_Validate(const char* description, const char* classificationName,
                  const char* majorActivity, int32_t searchLanguage, int32_t outputLanguage,
                  int32_t start, int32_t max, int32_t option) {
    if (start < 0) return QOR_STATUS_BAD_START;
    if (max < 1 || max > QOR_MAX_ROWS) return QOR_STATUS_BAD_MAX;
    if (description[0] == '\0') return QOR_STATUS_EMPTY_NAME;
    // Without a classification neither lookup runs, so whatever majorActivity holds goes
    // unchecked.
    if (classificationName[0] != '\0') {
        char internalName[QOR_CLASSIFICATIONNAME_FIELD + 1] = {};
        int status = Cache_InternalName(classificationName, internalName);
        // The lookup's own 2 becomes 3 here, because a 2 from the search tells the caller that no
        // BAD was found. The activity check below turns its 2 into 10 for the same reason.
        if (status == QOR_STATUS_NOT_FOUND) return QOR_STATUS_NO_CLASSIFICATION;
        if (status != QOR_STATUS_DONE) {
            QOR_LOG_FAILURE(__FILE__);
            return QOR_STATUS_FAILURE;
        }
        // Needs the internal name, so the classification is resolved first. "(ALL)" has no
        // exemption here: it must exist as a row like other activities, and only
        // Srch_HasActivityFilter later reads it as no filter.
        status = Srch_ActivityExists(internalName, majorActivity);
        if (status == QOR_STATUS_NOT_FOUND) return QOR_STATUS_NO_MAJOR_ACTIVITY;
        if (status != QOR_STATUS_DONE) {
            QOR_LOG_FAILURE(__FILE__);
            return QOR_STATUS_FAILURE;
        }
    }
    if (!Util_IsLanguage(searchLanguage) || !Util_IsLanguage(outputLanguage))
        return QOR_STATUS_BAD_LANGUAGE;
    if (!Util_IsOption(option)) return QOR_STATUS_BAD_OPTION;
    if (option == 0 && Srch_HasWildcard(description)) return QOR_STATUS_WILDCARD_WITH_AND;
    return QOR_STATUS_DONE;
}

int32_t Srch_SearchBAD(const char* descriptionArg, const char* classificationNameArg,
                       const char* majorActivityArg, int32_t searchLanguage,
                       int32_t outputLanguage, int32_t start, int32_t max, int32_t option,
                       int32_t* count, int32_t* total, SearchResultRecord* results) {
    char description[QOR_STRING_SIZE + 1];
    char classificationName[QOR_CLASSIFICATIONNAME_FIELD];
    char majorActivity[QOR_MAJORACTIVITYNAME_FIELD];
    // The work is done on local copies, so the caller's texts stay as they were. A null pointer
    // counts as an empty text: a null description ends in 101, a null classification name means no
    // filter.
    Util_CopyBounded(description, descriptionArg ? descriptionArg : "", sizeof description);
    Util_CopyBounded(classificationName, classificationNameArg ? classificationNameArg : "",
                     sizeof classificationName);
    Util_CopyBounded(majorActivity, majorActivityArg ? majorActivityArg : "",
                     sizeof majorActivity);
    // Cutting comes before the checks, so that a description of blanks only is seen as empty and
    // gives 101.
    Util_CutTrim(description, QOR_STRING_SIZE);
    Util_CutTrim(classificationName, QOR_CLASSIFICATIONNAME_SIZE);
    Util_CutTrim(majorActivity, QOR_MAJORACTIVITYNAME_SIZE);
    Util_ToUpper(classificationName, classificationName);
    Util_ToUpper(majorActivity, majorActivity);

    int status = Srch_Validate(description, classificationName, majorActivity, searchLanguage,
                               outputLanguage, start, max, option);
    if (status == QOR_STATUS_FAILURE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    if (status != QOR_STATUS_DONE) return status;

    // Srch_Validate keeps the internal name it finds to itself, so it is looked up again. The name
    // has passed the check by now, which is why a miss here is a failure and not a 3. Without a
    // classification it stays empty, which the candidate stage takes as no filter.
    char internalName[QOR_CLASSIFICATIONNAME_FIELD + 1] = {};
    if (classificationName[0] != '\0' &&
        Cache_InternalName(classificationName, internalName) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }

    // Every stage below reports its own failure; this level adds its entry
    // for a failure and passes every other status on.
    auto failed = [](int result) {
        if (result == QOR_STATUS_FAILURE) QOR_LOG_FAILURE(__FILE__);
        return result;
    };
    WordList words(Srch_CreateWordList());
    if (!words) return failed(QOR_STATUS_FAILURE);
    status = Srch_GetWords(description, searchLanguage, words.get());
    if (status != QOR_STATUS_DONE) return failed(status);

    CandidateList candidates(Srch_CreateCandidateList());
    // Each candidate holds only its offset into this string, so the string must outlive the filter
    // and the sort and stay unchanged until the page is copied.
    std::string texts; // the candidates' output texts, for the page
    if (!candidates) return failed(QOR_STATUS_FAILURE);
    status = Srch_GetCandidates(words.get(), internalName, majorActivity, searchLanguage,
                                outputLanguage, candidates.get(), texts);
    if (status != QOR_STATUS_DONE) return failed(status);
    // Must run before the And filter, which compares these weights with its threshold.
    status = Srch_AddWeights(words.get(), candidates.get());
    if (status != QOR_STATUS_DONE) return failed(status);

    if (option == 0) {
        CandidateList kept(Srch_CreateCandidateList());
        if (!kept) return failed(QOR_STATUS_FAILURE);
        int32_t weightWordMatch = 0;
        if (Parm_GetWeightWordMatch(&weightWordMatch) != QOR_STATUS_DONE)
            return failed(QOR_STATUS_FAILURE);
        // Every entry of the word list counts, noise words included: with 3 words and a
        // WeightWordMatch of 100, a candidate needs a weight of 300 to stay. The product is taken
        // in 64 bits so that it cannot overflow.
        const int64_t threshold = static_cast<int64_t>(ALst_Count(words.get())) * weightWordMatch;
        status = Srch_KeepAllWords(candidates.get(), kept.get(), threshold);
        // Frees the unfiltered list and hands the filtered one to the stages below, which thus
        // need not know whether the filter ran.
        candidates = std::move(kept);
        if (status != QOR_STATUS_DONE) return failed(QOR_STATUS_FAILURE);
    }

    // The ratio decides between equal weights in Srch_CompareCandidates, so it has to be set
    // before the sort.
    Srch_ComputeRatios(candidates.get());
    Srch_SortForPage(candidates.get(), start, max);
    Srch_CopyPage(candidates.get(), texts, outputLanguage, start, max, count, total, results);

    // An And filter that kept nothing ends here too, as does a start past the last row.
    if (*count == 0) return QOR_STATUS_NOT_FOUND;
    // In 64 bits: start may be as large as int32 allows.
    if (static_cast<int64_t>(start) + max < *total) return QOR_STATUS_MORE;
    // With 250 BADs and a max of 100, start 100 gives 13 because 200 is below 250, and start 200
    // reaches this line.
    return QOR_STATUS_DONE;
}
