// The weights of the candidates of a search by description, the And filter,
// the ratios, the order and the page.
#include "srch_weights.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "alst.h"
#include "cache.h"
#include "parm.h"
#include "srch_candidates.h"
#include "srch_words.h"
#include "util.h"
#include "util_log.h"

namespace {

// Adds without ever overflowing: a sum past the range stays at its end.
void AddWeight(int64_t& weight, int64_t amount) {
    int64_t sum = 0;
    if (__builtin_add_overflow(weight, amount, &sum)) sum = amount > 0 ? INT64_MAX : INT64_MIN;
    weight = sum;
}

} // namespace

int Srch_AddWeights(ALst* words, ALst* candidates) {
    int32_t noiseLevel = 0, weightWordMatch = 0;
    if (Parm_GetNoiseLevel(&noiseLevel) != QOR_STATUS_DONE ||
        Parm_GetWeightWordMatch(&weightWordMatch) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }

    // Each id finds the first candidate that has it, as a scan from the start
    // would, but through the ids sorted once: (id, position) pairs, so that
    // the lowest position of an id comes first.
    const int32_t n = ALst_Count(candidates);
    std::vector<std::pair<int32_t, int32_t>> byId;
    byId.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) byId.emplace_back(Srch_Candidate(candidates, i)->BADId, i);
    // The candidate query mostly returns its rows in id order already.
    if (!std::is_sorted(byId.begin(), byId.end())) std::sort(byId.begin(), byId.end());
    auto find = [&](int32_t id) -> Candidate* {
        auto it = std::lower_bound(byId.begin(), byId.end(), std::make_pair(id, INT32_MIN));
        return it != byId.end() && it->first == id ? Srch_Candidate(candidates, it->second)
                                                   : nullptr;
    };

    bool noiseWords = false;
    for (int32_t w = 0; w < ALst_Count(words); ++w) {
        auto* word = static_cast<MatchedWord*>(ALst_Get(words, w));
        if (word->WordCount > noiseLevel) {
            noiseWords = true;
            continue;
        }
        const int64_t contribution =
            static_cast<int64_t>(weightWordMatch) + noiseLevel - word->WordCount;
        const int32_t count = ALst_Count(word->BADIds);
        const auto* ids = static_cast<const int32_t*>(word->BADIds->items);
        for (int32_t i = 0; i < count; ++i)
            if (Candidate* c = find(ids[i])) AddWeight(c->Weight, contribution);
    }
    if (!noiseWords) return QOR_STATUS_DONE;

    // Each noise word of the search text that a candidate's description
    // holds (counted when its row was read) adds WeightNoiseWordMatch.
    int32_t weightNoiseWordMatch = 0;
    if (Parm_GetWeightNoiseWordMatch(&weightNoiseWordMatch) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    for (int32_t i = 0; i < n; ++i) {
        Candidate* c = Srch_Candidate(candidates, i);
        AddWeight(c->Weight, c->NoiseMatches * static_cast<int64_t>(weightNoiseWordMatch));
    }
    return QOR_STATUS_DONE;
}

int Srch_KeepAllWords(ALst* candidates, ALst* kept, int64_t threshold) {
    for (int32_t i = 0; i < ALst_Count(candidates); ++i) {
        Candidate* c = Srch_Candidate(candidates, i);
        if (c->Weight < threshold) continue;
        if (ALst_Append(kept, c) != QOR_STATUS_DONE) {
            QOR_LOG_FAILURE(__FILE__);
            return QOR_STATUS_FAILURE;
        }
    }
    return QOR_STATUS_DONE;
}

void Srch_ComputeRatios(ALst* candidates) {
    for (int32_t i = 0; i < ALst_Count(candidates); ++i) {
        Candidate* c = Srch_Candidate(candidates, i);
        // In double: Weight is signed and MaxWeight unsigned, and an integer
        // division would make unequal ratios equal.
        c->Ratio = c->MaxWeight == 0 ? 0.0f
                                     : static_cast<float>(static_cast<double>(c->Weight) /
                                                          static_cast<double>(c->MaxWeight));
    }
}

void Srch_SortForPage(ALst* candidates, int32_t start, int32_t max) {
    const int32_t n = ALst_Count(candidates);
    if (n < 2 || start >= n) return; // no row of the page to place
    // Srch_CompareCandidates is a total order (the fetch order breaks the
    // last ties), so ordering only the rows up to the end of the page gives
    // those rows exactly as a full sort would.
    auto* first = static_cast<Candidate*>(candidates->items);
    auto less = [](const Candidate& a, const Candidate& b) {
        return Srch_CompareCandidates(&a, &b) < 0;
    };
    const int64_t end = static_cast<int64_t>(start) + max;
    if (end >= n) std::sort(first, first + n, less);
    else std::partial_sort(first, first + end, first + n, less);
}

void Srch_CopyPage(ALst* candidates, const std::string& texts, int32_t outputLanguage,
                   int32_t start, int32_t max, int32_t* count, int32_t* total,
                   SearchResultRecord* results) {
    const int32_t n = ALst_Count(candidates);
    *total = n;
    *count = 0;
    for (int32_t i = start; i < n && *count < max; ++i) {
        const Candidate* c = Srch_Candidate(candidates, i);
        SearchResultRecord& r = results[*count];
        r.BADId = c->BADId;
        r.ConcordanceId = c->ConcordanceId;
        r.Weight = static_cast<float>(c->Weight);
        const char* description = texts.data() + c->Texts;
        const char* exclusion = description + std::strlen(description) + 1;
        Cache_Compose(r.Text, description, exclusion, outputLanguage, QOR_RESULTTEXT_FIELD);
        ++*count;
    }
}
