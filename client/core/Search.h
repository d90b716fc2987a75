// One search for BADs, by description (type 1) or by concordance codes
// (type 2): its criteria, the page fetched last and the paging state from
// which Search() works out the next page to fetch.
//
// The lists are handed out as copies (holding the same shared records), so
// that a page or a code set that a window keeps stays valid whatever later
// searches replace or clear.
#pragma once

#include "DataClasses.h"

#include <QString>

#include <cstdint>

// The result codes of Search::search(), kept in CheckMsg as their decimal
// digits ("10", "13" ...): the windows show one message per code.
enum class SearchCheck {
    Done = 10,                    // status 1
    EngineFailure = 11,           // status -2
    NothingFound = 12,            // status 2
    DoneMore = 13,                // status 13: more BADs follow this set
    OtherStatus = 14,             // a status no other code names; MoreInfo holds it
    ClassificationNotFound = 15,  // status 3
    BadLanguage = 16,             // status 11
    EmptyNameOrDescription = 17,  // status 101
    TooManyHits = 18,             // status 9
    NoCriterion = 19,             // status 4: no concordance code given
    NoCode = 20,                  // status 5
    MajorActivityNotFound = 21,   // status 10
    NoiseWordsOnly = 22,          // status 20
    ConnectionLost = 23,          // status -1
    BadOption = 24,               // status 6
    WildcardWithAnd = 25,         // status 7
    NoValidState = 30,            // the flags give no valid state; MoreInfo holds it
    BadSearchType = 31,           // SearchType is neither 1 nor 2; MoreInfo holds it
};

// The text of a result code as CheckMsg holds it.
QString CheckMsgText(SearchCheck check);

class Search {
public:
    // The search types.
    static constexpr int32_t kByDescription = 1;
    static constexpr int32_t kByConcordance = 2;

    QString CheckMsg() const { return checkMsg_; }
    QString MoreInfo() const { return moreInfo_; }
    int32_t SearchType() const { return searchType_; }
    void setSearchType(int32_t v) { searchType_ = v; }
    QString Description() const { return description_; }
    void setDescription(const QString& v) { description_ = v; }
    QString ClassificationName() const { return classificationName_; }
    void setClassificationName(const QString& v) { classificationName_ = v; }
    QString MajorActivity() const { return majorActivity_; }
    void setMajorActivity(const QString& v) { majorActivity_ = v; }
    // The criteria.
    SicList InConcordance() const;
    // Makes a new list holding the same criteria.
    void setInConcordance(const SicList& list);
    int16_t InLanguage() const { return inLanguage_; }
    void setInLanguage(int16_t v) { inLanguage_ = v; }
    int16_t OutLanguage() const { return outLanguage_; }
    void setOutLanguage(int16_t v) { outLanguage_ = v; }
    int32_t NumberFound() const { return numberFound_; }
    int32_t Total() const { return total_; }
    int32_t SetNumber() const { return setNumber_; }
    bool Truncated() const { return truncated_; }
    void setTruncated(bool v) { truncated_ = v; }
    bool Foward() const { return foward_; }
    void setFoward(bool v) { foward_ = v; }
    bool NextSet() const { return nextSet_; }
    void setNextSet(bool v) { nextSet_ = v; }
    bool PreviousSet() const { return previousSet_; }
    void setPreviousSet(bool v) { previousSet_ = v; }
    bool OtherLanguage() const { return otherLanguage_; }
    void setOtherLanguage(bool v) { otherLanguage_ = v; }
    int32_t Maximum() const { return maximum_; }
    void setMaximum(int32_t v) { maximum_ = v; }
    int32_t StartIndex() const { return startIndex_; }
    // The BADs of the current set, in the engine's order.
    BADList Activities() const;
    // The code sets of a concordance search, one per criterion.
    ClassificationCodesList OutConcordanceSet() const;

    // Fetches one set; True for engine status 1 or 13. Guarded.
    bool search();
    void GetFirstSet() { SetFirstSetFlags(); }
    void GetLastSet() { lastSetRequested_ = true; }

private:
    void setMoreInfo(const QString& v) { moreInfo_ = v; }
    void setCheckMsg(const QString& v) { checkMsg_ = v; }
    void setNumberFound(int32_t v) { numberFound_ = v; }
    void setTotal(int32_t v) { total_ = v; }
    void setSetNumber(int32_t v) { setNumber_ = v; }
    void setStartIndex(int32_t v) { startIndex_ = v; }
    void ReplaceActivities(const BADList& list);
    void ClearActivities();
    void ReplaceOutConcordanceSet(const ClassificationCodesList& list);
    void ClearOutConcordanceSet();
    void ResetResults();
    void SetFirstSetFlags();

    int32_t searchType_ = 0;
    QString description_;
    QString classificationName_;
    QString majorActivity_;
    SicList inConcordance_;
    int16_t inLanguage_ = 0;
    int16_t outLanguage_ = 0;
    int32_t maximum_ = 0;
    int32_t startIndex_ = 0;
    bool nextSet_ = false;
    bool previousSet_ = false;
    bool foward_ = false;
    bool truncated_ = false;
    bool lastSetRequested_ = false;
    bool otherLanguage_ = false;
    int32_t searchState_ = 0;
    int32_t numberFound_ = 0;
    int32_t total_ = 0;
    int32_t setNumber_ = 0;
    BADList activities_;
    ClassificationCodesList outConcordanceSet_;
    QString checkMsg_;
    QString moreInfo_;
};
