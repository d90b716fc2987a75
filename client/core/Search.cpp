// The Search object's paging state machine and its result codes.
#include "Search.h"

#include "ClientError.h"
#include "DatabaseAccessFunction.h"
#include "EngineStatus.h"
#include "Guard.h"

#include <algorithm>

// Keeps one search's criteria, its current page and the flags that choose the next page. search()
// packs four flags into a state number, moves the start index and set number for that state,
// queries the database and sets the flags again from the outcome, so each call depends on what the
// one before left behind. GetFirstSet or a setter changes the flags between calls. A failing
// engine status clears the results and returns the flags to those of a first set.
SicList Search::InConcordance() const { return inConcordance_; }
void Search::setInConcordance(const SicList& list) { inConcordance_ = list; }
BADList Search::Activities() const { return activities_; }
ClassificationCodesList Search::OutConcordanceSet() const { return outConcordanceSet_; }

void Search::ReplaceActivities(const BADList& list) { activities_ = list; }
void Search::ClearActivities() { activities_.clear(); }
void Search::ReplaceOutConcordanceSet(const ClassificationCodesList& list) { outConcordanceSet_ = list; }
void Search::ClearOutConcordanceSet() { outConcordanceSet_.clear(); }

// Leaves the four paging flags and searchState_ alone; a caller that wants to start over also
// calls SetFirstSetFlags.
void Search::ResetResults() {
    setStartIndex(0);
    setNumberFound(0);
    ClearActivities();
    ClearOutConcordanceSet();
    setTotal(0);
    setSetNumber(0);
    lastSetRequested_ = false;
}

// With these values the flags add up to state 1, so the next search() starts from index 0, unless
// otherLanguage_ makes it repeat the last state.
void Search::SetFirstSetFlags() {
    foward_ = true;
    previousSet_ = false;
    nextSet_ = false;
    truncated_ = false;
}

QString CheckMsgText(SearchCheck check) { return QString::number(static_cast<int>(check)); }

// The result code of a failing engine status; OtherStatus when none names it.
static SearchCheck FailureCheck(int16_t rc) {
    switch (static_cast<EngineStatus>(rc)) {
    case EngineStatus::Failure: return SearchCheck::EngineFailure;
    case EngineStatus::NotFound: return SearchCheck::NothingFound;
    case EngineStatus::ClassificationNotFound: return SearchCheck::ClassificationNotFound;
    case EngineStatus::BadLanguage: return SearchCheck::BadLanguage;
    case EngineStatus::EmptyName: return SearchCheck::EmptyNameOrDescription;
    case EngineStatus::TooManyHits: return SearchCheck::TooManyHits;
    case EngineStatus::NoCriterion: return SearchCheck::NoCriterion;
    case EngineStatus::NoCode: return SearchCheck::NoCode;
    case EngineStatus::MajorActivityNotFound: return SearchCheck::MajorActivityNotFound;
    case EngineStatus::NoiseWordsOnly: return SearchCheck::NoiseWordsOnly;
    case EngineStatus::ConnectionLost: return SearchCheck::ConnectionLost;
    case EngineStatus::BadOption: return SearchCheck::BadOption;
    case EngineStatus::WildcardWithAnd: return SearchCheck::WildcardWithAnd;
    default: return SearchCheck::OtherStatus;
    }
}

// Guarded, and nothing in it can fail but the one division: the wrappers
// guard themselves.
bool Search::search() {
    bool result = false;
    setMoreInfo(QString());

    // 1. The state from the flags, or the last state to repeat the request.
    int32_t s = 0;
    // A repeat ignores the flags, which the last outcome has already changed, and takes the state
    // that led to the current set.
    if (otherLanguage_) {
        s = searchState_;
    } else {
        s = (foward_ ? 1 : 0) + (previousSet_ ? 2 : 0) + (nextSet_ ? 4 : 0) + (truncated_ ? 8 : 0);
        searchState_ = s;
    }
    // False for a repeat, so that states 10 to 15 fetch again from the same start index under the
    // same set number.
    const bool moving = !otherLanguage_;

    // 2. Where the set starts.
    switch (s) {
    case 1:
        ResetResults();
        setSetNumber(1);
        break;
    case 10:
    case 14:
        if (moving) {
            // A short last set must step back by a whole page: with a maximum of 20 and 5 found at
            // index 40, the step is 20 and the start 20, where 5 would give 35.
            const int32_t step = (s == 10 && numberFound_ < maximum_) ? maximum_ : numberFound_;
            setStartIndex(std::max<int32_t>(startIndex_ - step, 0));
            setSetNumber(std::max<int32_t>(setNumber_ - 1, 1));
        }
        // Cleared only now, because the step above needs the old count.
        setNumberFound(0);
        ClearActivities();
        ClearOutConcordanceSet();
        break;
    case 13:
    case 15:
        if (moving) {
            if (lastSetRequested_) {
                // The last set is the final maximum_ entries, not the remainder: a total of 45
                // with a maximum of 20 starts at 25, and the set number is 2 + 1 = 3.
                setStartIndex(std::max<int32_t>(total_ - maximum_, 0));
                Try([&] {
                    // Thrown before setSetNumber, so with a maximum of zero the set number keeps
                    // its value.
                    if (maximum_ == 0) throw ClientError::DivisionByZero();
                    setSetNumber(total_ / maximum_ + (total_ % maximum_ > 0 ? 1 : 0));
                });
            } else {
                setStartIndex(startIndex_ + numberFound_);
                setSetNumber(setNumber_ + 1);
            }
        }
        setNumberFound(0);
        ClearActivities();
        ClearOutConcordanceSet();
        break;
    // Reached, for example, by going forward from the last set (1 + 2 + 8 = 11) or back from the
    // first (4 + 8 = 12).
    default:
        ResetResults();
        setCheckMsg(CheckMsgText(SearchCheck::NoValidState));
        setMoreInfo(QString::number(s));
        return false;
    }

    // 3. The request.
    const int32_t start = startIndex_;
    const int32_t maximum = maximum_;
    const int16_t outLanguage = outLanguage_;
    int16_t rc = 0;
    int32_t found = 0, total = 0;
    BADList bads;
    ClassificationCodesList codeSets;
    if (searchType_ == kByDescription) {
        rc = DbSearchBAD(description_, classificationName_, majorActivity_, inLanguage_,
                         outLanguage, start, maximum, found, total, bads);
    } else if (searchType_ == kByConcordance) {
        rc = DbSearchBADFromConcordance(inConcordance_, outLanguage, start, maximum, found, total,
                                        bads, codeSets);
    } else {
        ResetResults();
        SetFirstSetFlags();
        setCheckMsg(CheckMsgText(SearchCheck::BadSearchType));
        setMoreInfo(QString::number(searchType_));
        lastSetRequested_ = false;
        return false;
    }

    // 4. The outcome.
    if (IsDone(rc)) {
        const bool previousMove = (s == 10 || s == 14);
        const bool nextMove = (s == 13 || s == 15);
        if (rc == EngineStatus::Done) {
            previousSet_ = !(s == 1);
            nextSet_ = false;
            truncated_ = !(s == 1);
            // A forward move keeps the earlier total, from which a jump to the last set is worked
            // out.
            if (!nextMove) setTotal(total);
        } else {
            if (s == 1) {
                previousSet_ = false;
                setTotal(total);
            } else if (previousMove) {
                previousSet_ = start != 0;
                // Back at the first set, the direction turns forward, so the next state is 1 + 4 +
                // 8 = 13 and not the invalid 12.
                if (start == 0) foward_ = true;
            } else {
                previousSet_ = true;
            }
            nextSet_ = true;
            truncated_ = true;
        }
        setNumberFound(found);
        ReplaceActivities(bads);
        if (searchType_ == kByConcordance) ReplaceOutConcordanceSet(codeSets);
        setCheckMsg(CheckMsgText(rc == EngineStatus::Done ? SearchCheck::Done
                                                          : SearchCheck::DoneMore));
        lastSetRequested_ = false;
        result = true;
        return result;
    }

    ResetResults();
    SetFirstSetFlags();
    const SearchCheck check = FailureCheck(rc);
    if (check == SearchCheck::OtherStatus) setMoreInfo(QString::number(rc));
    setCheckMsg(CheckMsgText(check));
    lastSetRequested_ = false;
    return result;
}
