// The synthetic generator: a database of any size for the benchmarks,
// deterministic from its seed (its own random generator and arithmetic, so
// the same seed gives the same database on every platform).
#include "model.h"
#include "progress.h"
#include "text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>

namespace {

// splitmix64: small, fast, and fully specified.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    // The state is a plain counter and the mixing works on a copy of it, so the sequence visits
    // every 64-bit state once before it repeats. The arithmetic is unsigned, where wrap-around is
    // defined.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= result < n
    uint64_t Below(uint64_t n) { return Next() % n; }
    // The top 53 bits fill a double exactly, and the factor is 2^-53, so the result lies in 0 <= u
    // < 1 and never reaches 1.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    // Every draw moves this on, so adding, dropping or reordering a single draw changes all the
    // data generated after it.
    uint64_t state_;
};

// Words drawn with Zipf-like frequencies (the word of rank r with weight 1/r).
class Vocabulary {
public:
    // Builds the cumulative shares. Three words have weights 1, 1/2 and 1/3 with sum 11/6, which
    // gives about 0.545, 0.818 and 1. The position in the list is the rank, so the caller's order
    // decides which words are frequent.
    Vocabulary(std::vector<std::string> words) : words_(std::move(words)) {
        cdf_.resize(words_.size());
        double sum = 0;
        for (size_t r = 0; r < words_.size(); ++r) cdf_[r] = (sum += 1.0 / double(r + 1));
        for (double& v : cdf_) v /= sum;
    }
    const std::string& Draw(Random& rnd) const {
        double u = rnd.Unit();
        // Finds the first cumulative share above u: with the three shares above, u = 0.6 gives
        // index 1, the second word. The clamp on the next line keeps the index inside a list that
        // must not be empty.
        size_t r = static_cast<size_t>(std::upper_bound(cdf_.begin(), cdf_.end(), u) - cdf_.begin());
        return words_[std::min(r, words_.size() - 1)];
    }
    // A text of `count` words.
    std::string Text(Random& rnd, int count) const {
        std::string s;
        for (int i = 0; i < count; ++i) {
            if (i) s += ' ';
            s += Draw(rnd);
        }
        return s;
    }

private:
    std::vector<std::string> words_;
    std::vector<double> cdf_;
};

// Frequent short words first, then invented words of two to four syllables.
// French syllables carry accents (Windows-1252 bytes) so that the folding
// of the index and of the search is exercised.
std::vector<std::string> MakeWords(Random& rnd, size_t count, bool french) {
    static const char* const kEnglishTop[] = {"and", "of", "other", "except", "products",
                                              "services", "manufacturing", "for", "the", "or",
                                              "retail", "wholesale", "equipment", "parts"};
    // The last literal is split in two because a hex escape takes in every hex digit that follows
    // it, and the "c" of "ces" is one.
    static const char* const kFrenchTop[] = {"de", "et", "des", "la", "d'autres", "sauf",
                                             "produits", "services", "fabrication", "pour",
                                             "l'industrie", "commerce", "\xE9quipements", "pi\xE8" "ces"};
    static const char* const kEnglishSyl[] = {"ba", "ker", "lum", "ber", "tex", "til", "mo",
                                              "tor", "fab", "ric", "gar", "den", "min", "ing",
                                              "ste", "el", "pa", "per", "gla", "zed", "ro",
                                              "ad", "con", "cre", "te", "far", "m", "hog",
                                              "dai", "ry", "wo", "ol", "ve", "nt", "plu", "mb"};
    // "ge" stands here three times and is drawn that much more often. Repeats do no harm, since
    // only whole words must be distinct.
    static const char* const kFrenchSyl[] = {"bou", "lan", "ge", "rie", "p\xE2", "tis",
                                             "se", "ri", "\xE9", "le", "va", "ge", "m\xE9",
                                             "ta", "l", "lur", "gie", "\xE7on", "na", "ge",
                                             "fro", "ma", "g\xE8", "re", "ca", "f\xE9",
                                             "tein", "tu", "r\xEE", "ver", "ger", "ch\xE2",
                                             "teau", "mou", "lin", "\xF4t"};
    std::vector<std::string> words;
    // A word listed twice would hold two ranks and so get the frequency of both, hence the check
    // for distinct words.
    std::set<std::string> seen;
    // The loop below takes its bound from the English list for both languages.
    static_assert(std::size(kEnglishTop) == std::size(kFrenchTop));
    for (size_t i = 0; i < std::size(kEnglishTop) && words.size() < count; ++i) {
        const char* w = french ? kFrenchTop[i] : kEnglishTop[i];
        if (seen.insert(w).second) words.emplace_back(w);
    }
    const char* const* syl = french ? kFrenchSyl : kEnglishSyl;
    const size_t nsyl = french ? std::size(kFrenchSyl) : std::size(kEnglishSyl);
    // Ends for the 20,000 words asked for, as 36 syllables already give 36^4 = 1,679,616 sequences
    // of four.
    while (words.size() < count) {
        int parts = 2 + static_cast<int>(rnd.Below(3));
        std::string w;
        for (int i = 0; i < parts; ++i) w += syl[rnd.Below(nsyl)];
        // Drops words such as "m" + "m". The length counts bytes, which are letters in
        // Windows-1252. The draws of a rejected word stay spent.
        if (w.size() < 3) continue;
        if (seen.insert(w).second) words.push_back(std::move(w));
    }
    return words;
}

// Raises ASCII letters only. A text that begins with an accented byte stays in lower case.
std::string Capital(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

std::string Two(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// Codes of one classification: 2-digit sectors, then one more digit per
// level down to 6 digits; odd classifications use the dotted form
// 01, 01.1, 01.11, 01.11Z instead.
void MakeCodes(Dataset& d, size_t k, bool dotted, Random& rnd, const Vocabulary voc[2],
               std::vector<std::string>& leaves) {
    // The sectors run from 10 to 10 + 19 * 4 = 86, so they keep two digits. Each has 1 + 4 + 16 +
    // 48 = 69 codes in the dotted form, and 144 more in the plain one: 1,380 or 4,260 codes per
    // classification.
    const int sectors = 20;
    auto add = [&](const std::string& code) {
        Code c;
        c.classification = k;
        c.code = code;
        // Titles have 2 to 5 words and are always set. Details have 8 to 27 words and are left
        // unset about half the time.
        for (int l = 0; l < 2; ++l) {
            c.title[l] = Capital(voc[l].Text(rnd, 2 + static_cast<int>(rnd.Below(4))));
            if (rnd.Below(2)) c.details[l] = Capital(voc[l].Text(rnd, 8 + static_cast<int>(rnd.Below(20)))) + ".";
        }
        d.codes.push_back(std::move(c));
    };
    for (int s = 0; s < sectors; ++s) {
        std::string sector = Two(10 + s * 4);
        add(sector);
        MajorActivity m;
        m.classification = k;
        m.name = sector;
        m.firstCode = m.lastCode = sector;
        // The sector's code is still the last one in the list here, so this has to come before the
        // next add().
        for (int l = 0; l < 2; ++l) m.text[l] = *d.codes.back().title[l];
        d.majorActivities.push_back(std::move(m));
        for (int a = 1; a <= 4; ++a) {
            std::string l3 = dotted ? sector + "." + std::to_string(a) : sector + std::to_string(a);
            add(l3);
            for (int b = 1; b <= 4; ++b) {
                std::string l4 = l3 + std::to_string(b);
                add(l4);
                for (int c = 1; c <= 3; ++c) {
                    std::string l5 = dotted ? l4 + static_cast<char>('A' + c - 1) : l4 + std::to_string(c);
                    add(l5);
                    // The letter is the last level of the dotted form, so these codes are leaves
                    // already.
                    if (dotted) {
                        leaves.push_back(l5);
                        continue;
                    }
                    for (int e = 1; e <= 3; ++e) {
                        add(l5 + std::to_string(e));
                        // Only the deepest codes are collected, so a concordance never refers to a
                        // sector or a level in between.
                        leaves.push_back(l5 + std::to_string(e));
                    }
                }
            }
        }
    }
}

} // namespace

Dataset GenerateSynthetic(const SyntheticOptions& o) {
    if (o.bads < 1 || o.bads > 100000000)
        throw BuildError("the number of BADs must lie between 1 and 100,000,000");
    if (o.classifications < 1 || o.classifications > 12)
        throw BuildError("the number of classifications must lie between 1 and 12");
    Random rnd(o.seed);
    Dataset d;
    // A braced list is evaluated from left to right, so the English words always draw first. Both
    // languages share the one generator, and a fixed order is what keeps the result tied to the
    // seed.
    const Vocabulary voc[2] = {Vocabulary(MakeWords(rnd, 20000, false)),
                               Vocabulary(MakeWords(rnd, 20000, true))};

    std::vector<std::vector<std::string>> leaves(o.classifications);
    for (int k = 0; k < o.classifications; ++k) {
        Classification c;
        c.name = "SYN" + std::to_string(k + 1);
        c.internalName = "SYN_" + std::to_string(k + 1);
        c.acronym[0] = "Synthetic " + std::to_string(k + 1);
        c.acronym[1] = "Synth\xE9tique " + std::to_string(k + 1);
        c.title[0] = "Synthetic classification " + std::to_string(k + 1);
        c.title[1] = "Classification synth\xE9tique " + std::to_string(k + 1);
        c.description[0] = "Generated for benchmarks.";
        c.description[1] = "G\xE9n\xE9r\xE9" "e pour les mesures.";
        // Uses the same odd-or-even test as the dotted argument below, so that the empty format
        // has the shape of the codes.
        c.emptyFormat[0] = c.emptyFormat[1] = k % 2 ? "--.---" : "------";
        d.classifications.push_back(std::move(c));
        MakeCodes(d, static_cast<size_t>(k), k % 2 == 1, rnd, voc, leaves[k]);
    }

    // Concordances: about one per four BADs; the first classification always
    // has a code, the others now and then none.
    const int64_t concordances = std::max<int64_t>(1, o.bads / 4);
    std::vector<std::vector<OptText>> pool(static_cast<size_t>(concordances));
    for (auto& codes : pool) {
        for (int k = 0; k < o.classifications; ++k) {
            // For the first classification the test stops at k > 0 and draws nothing. For the
            // others about one code in ten is null.
            if (k > 0 && rnd.Below(10) == 0) codes.emplace_back(std::nullopt);
            else codes.emplace_back(leaves[k][rnd.Below(leaves[k].size())]);
        }
    }

    d.bads.reserve(static_cast<size_t>(o.bads));
    ProgressStage("generating BADs", static_cast<size_t>(o.bads));
    for (int64_t i = 0; i < o.bads; ++i) {
        ProgressStep();
        Bad b;
        b.id = i + 1;
        // A second within 20 years of 365 days, so the day number runs from 0 to 7299.
        uint64_t t = rnd.Below(20ull * 365 * 86400);
        int day = static_cast<int>(t / 86400), sec = static_cast<int>(t % 86400);
        char date[32];
        // Not a true calendar, but always a valid date: the month is 1 to 12 and the day 1 to 28.
        // For t = 100,000,000 the day is 1157 and the second 35,200, which gives 2003-03-07
        // 09:46:40.
        std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:%02d", 2000 + day / 365,
                      1 + (day % 365) / 31 % 12, 1 + (day % 365) % 28, sec / 3600, sec / 60 % 60,
                      sec % 60);
        b.dateChanged = date;
        for (int l = 0; l < 2; ++l) {
            b.description[l] = Capital(voc[l].Text(rnd, 2 + static_cast<int>(rnd.Below(6))));
            if (rnd.Below(7) == 0) b.exclusion[l] = voc[l].Text(rnd, 2 + static_cast<int>(rnd.Below(3)));
        }
        b.codingAssist = rnd.Below(50) == 0 ? 0 : 1;
        // BADs draw from the pool independently, so some share a set of codes and some sets may
        // stay unused.
        b.codes = pool[rnd.Below(pool.size())];
        d.bads.push_back(std::move(b));
    }

    d.exclusionSeparator[0] = ", except";
    d.exclusionSeparator[1] = ", sauf";

    // Tuning values that fit the size: the NoiseLevel as high as the BAD_IDS
    // width allows for ids of this many digits, at most one BAD in 200.
    const int64_t digits = static_cast<int64_t>(std::to_string(o.bads).size());
    // An id and its comma take digits + 1 characters, and the longest list below the NoiseLevel
    // has one id less than it. For 1,000,000 BADs that is 9999 / 8 + 1 = 1250, and 1249 ids take
    // 9,991 characters.
    const int64_t maxNoise = 9999 / (digits + 1) + 1;
    // A negative option means "choose". 1,000,000 BADs give 5000, lowered to 1250, while 1,000
    // BADs give 5, raised to 20. The inner minimum keeps the lower bound from passing the upper
    // one, which std::clamp requires.
    int64_t noise = o.noiseLevel >= 0 ? o.noiseLevel
                                      : std::clamp<int64_t>(o.bads / 200, std::min<int64_t>(20, maxNoise), maxNoise);
    int64_t hits = o.tooManyHits >= 0 ? o.tooManyHits
                                      : std::min<int64_t>(noise * 10, (300000 - 1000) / (digits + 1));
    // The order counts: the noise word weight falls back on the word weight, so setting only the
    // latter changes both.
    int64_t wwm = o.weightWordMatch >= 0 ? o.weightWordMatch : noise;
    int64_t wnwm = o.weightNoiseWordMatch >= 0 ? o.weightNoiseWordMatch : wwm;
    d.parameters = {{"NoiseLevel", std::to_string(noise)},
                    {"SearchBADTooManyHits", std::to_string(hits)},
                    {"WeightWordMatch", std::to_string(wwm)},
                    {"WeightNoiseWordMatch", std::to_string(wnwm)}};
    return d;
}
