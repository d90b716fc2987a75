// The Search object's paging state machine and its result codes.
#include "Search.h"

#include "ClientError.h"
#include "DatabaseAccessFunction.h"
#include "Guard.h"

#include <algorithm>

SicList Search::InConcordance() const { return inConcordance_; }
void Search::setInConcordance(const SicList& list) { inConcordance_ = list; }
BADList Search::Activities() const { return activities_; }
ClassificationCodesList Search::OutConcordanceSet() const { return outConcordanceSet_; }

void Search::ReplaceActivities(const BADList& list) { activities_ = list; }
void Search::ClearActivities() { activities_.clear(); }
void Search::ReplaceOutConcordanceSet(const ClassificationCodesList& list) { outConcordanceSet_ = list; }
void Search::ClearOutConcordanceSet() { outConcordanceSet_.clear(); }

void Search::ResetResults() {
    setStartIndex(0);
    setNumberFound(0);
    ClearActivities();
    ClearOutConcordanceSet();
    setTotal(0);
    setSetNumber(0);
    lastSetRequested_ = false;
}

void Search::SetFirstSetFlags() {
    foward_ = true;
    previousSet_ = false;
    nextSet_ = false;
    truncated_ = false;
}

// The code of CheckMsg for a failing engine status, or "" when no row names it.
static QString FailureCode(int16_t rc) {
    switch (rc) {
    case -2: return QStringLiteral("11");
    case 2: return QStringLiteral("12");
    case 3: return QStringLiteral("15");
    case 11: return QStringLiteral("16");
    case 101: return QStringLiteral("17");
    case 9: return QStringLiteral("18");
    case 4: return QStringLiteral("19");
    case 5: return QStringLiteral("20");
    case 10: return QStringLiteral("21");
    case 20: return QStringLiteral("22");
    case -1: return QStringLiteral("23");
    case 6: return QStringLiteral("24");
    case 7: return QStringLiteral("25");
    default: return QString();
    }
}

bool Search::search() {
    bool result = false;
    int32_t s = 0;
    Try([&] { setMoreInfo(QString()); });

    // 1. The state from the flags, or the last state to repeat the request.
    Try([&] {
        if (otherLanguage_) {
            s = searchState_;
        } else {
            s = (foward_ ? 1 : 0) + (previousSet_ ? 2 : 0) + (nextSet_ ? 4 : 0) +
                (truncated_ ? 8 : 0);
            searchState_ = s;
        }
    });
    const bool moving = !otherLanguage_;

    // 2. Where the set starts.
    bool valid = true;
    Try([&] {
        switch (s) {
        case 1:
            ResetResults();
            setSetNumber(1);
            break;
        case 10:
        case 14:
            if (moving) {
                const int32_t step = (s == 10 && numberFound_ < maximum_) ? maximum_ : numberFound_;
                setStartIndex(std::max<int32_t>(startIndex_ - step, 0));
                setSetNumber(std::max<int32_t>(setNumber_ - 1, 1));
            }
            setNumberFound(0);
            ClearActivities();
            ClearOutConcordanceSet();
            break;
        case 13:
        case 15:
            if (moving) {
                if (lastSetRequested_) {
                    setStartIndex(std::max<int32_t>(total_ - maximum_, 0));
                    Try([&] {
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
        default:
            valid = false;
            ResetResults();
            setCheckMsg(QStringLiteral("30"));
            setMoreInfo(QString::number(s));
            break;
        }
    });
    if (!valid) return false;

    // 3. The request.
    const int32_t start = startIndex_;
    const int32_t maximum = maximum_;
    const int16_t outLanguage = outLanguage_;
    int16_t rc = 0;
    int32_t found = 0, total = 0;
    BADList bads;
    ClassificationCodesList codeSets;
    if (searchType_ == 1) {
        Try([&] {
            rc = DbSearchBAD(description_, classificationName_, majorActivity_, inLanguage_,
                             outLanguage, start, maximum, found, total, bads);
        });
    } else if (searchType_ == 2) {
        Try([&] {
            rc = DbSearchBADFromConcordance(inConcordance_, outLanguage, start, maximum, found,
                                            total, bads, codeSets);
        });
    } else {
        Try([&] {
            ResetResults();
            SetFirstSetFlags();
            setCheckMsg(QStringLiteral("31"));
            setMoreInfo(QString::number(searchType_));
            lastSetRequested_ = false;
        });
        return false;
    }

    // 4. The outcome.
    if (rc == 1 || rc == 13) {
        Try([&] {
            const bool previousMove = (s == 10 || s == 14);
            const bool nextMove = (s == 13 || s == 15);
            if (rc == 1) {
                previousSet_ = !(s == 1);
                nextSet_ = false;
                truncated_ = !(s == 1);
                if (!nextMove) setTotal(total);
            } else {
                if (s == 1) {
                    previousSet_ = false;
                    setTotal(total);
                } else if (previousMove) {
                    previousSet_ = start != 0;
                    if (start == 0) foward_ = true;
                } else {
                    previousSet_ = true;
                }
                nextSet_ = true;
                truncated_ = true;
            }
        });
        Try([&] { setNumberFound(found); });
        Try([&] { ReplaceActivities(bads); });
        if (TryIf([&] { return searchType_ == 2; })) Try([&] { ReplaceOutConcordanceSet(codeSets); });
        Try([&] { setCheckMsg(rc == 1 ? QStringLiteral("10") : QStringLiteral("13")); });
        Try([&] { lastSetRequested_ = false; });
        result = true;
        return result;
    }

    Try([&] {
        ResetResults();
        SetFirstSetFlags();
        QString code = FailureCode(rc);
        if (code.isEmpty()) {
            code = QStringLiteral("14");
            setMoreInfo(QString::number(rc));
        }
        setCheckMsg(code);
        lastSetRequested_ = false;
    });
    return result;
}
