// Checks of a dataset before it is written (see checks.h).
#include "checks.h"

#include "progress.h"
#include "text.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

// Widths the engine reads with, in characters (its buffers hold one byte more).
constexpr size_t kNameWidth = 29;       // classification names
// Every width here is the longest length that still passes: CheckWidth refuses only what is
// longer, so an acronym of 30 goes through and one of 31 does not.
constexpr size_t kAcronymWidth = 30;
constexpr size_t kTextWidth = 255;      // titles, descriptions, exclusions, values
constexpr size_t kDetailsWidth = 2000;
constexpr size_t kCodeWidth = 10;
constexpr size_t kActivityNameWidth = 30;
// The candidate query of a search has 300,000 bytes for its WHERE text; keep
// room for its fixed parts and the major-activity condition.
constexpr size_t kCandidateWhereRoom = 300000 - 1000;

// Tables of the schema that no classification may take as its internal name.
const char* const kReserved[] = {"BAD", "CONCORDANCE", "CLASSIFICATION", "CLASSIFICATION_INFO",
                                 "MAJOR_ACTIVITY", "LANGUAGE", "PARAMETER",
                                 "SYSTEM_COLUMN_NAME", "SYSTEM_TABLE_NAME", "CONCORDANCE_ID",
                                 "ENGLISH_BAD_WORD", "FRENCH_BAD_WORD"};

// Changes only the letters a to z, whatever the locale; any other byte comes back as it was.
// Comparing a text with its Upper form is how the checks below test for upper case.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The length is that of the std::string, so it is counted in bytes. The text in what opens the
// error message and has to name the record and the field.
void CheckWidth(const std::string& value, size_t width, const std::string& what) {
    if (value.size() > width)
        throw BuildError(what + " has " + std::to_string(value.size()) +
                         " characters, at most " + std::to_string(width) + " are allowed");
}
// An absent text has no width to check and passes. Dereferencing the value selects the overload
// above, so this does not call itself.
void CheckWidth(const OptText& value, size_t width, const std::string& what) {
    if (value) CheckWidth(*value, width, what);
}

// The empty test comes first because s[0] is read right after it. The casts to unsigned char are
// needed since the ctype functions are undefined for negative char values.
bool IsIdentifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// 2024 and 2000 are leap years, 1900 is not: a century year counts only when 400 divides it.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Why a DATE_CHANGED text is no real date and time, or "" when it is one.
std::string DateFault(const std::string& s) {
    // A 'd' stands for one digit and every other character for itself. sizeof also counts the
    // closing null, hence the - 1, which leaves 19 characters.
    static const char kPattern[] = "dddd-dd-dd dd:dd:dd";
    bool shaped = s.size() == sizeof kPattern - 1;
    // The length was compared first, so i stays within both texts; the loop ends at the first
    // character that does not fit.
    for (size_t i = 0; shaped && i < s.size(); ++i)
        shaped = kPattern[i] == 'd' ? std::isdigit(static_cast<unsigned char>(s[i])) != 0
                                    : s[i] == kPattern[i];
    if (!shaped) return "is not YYYY-MM-DD hh:mm:ss";
    // Relies on the shape test above: std::stoi would throw its own exception on a text without
    // digits. In "2023-02-29 10:00:00", field(5, 2) gives 2.
    auto field = [&](size_t at, size_t width) { return std::stoi(s.substr(at, width)); };
    const int year = field(0, 4), month = field(5, 2), day = field(8, 2);
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::string why = "is not a real date and time: ";
    if (year == 0) return why + "there is no year 0000";
    // Has to come before the day check, which uses month - 1 as an index into kDays.
    if (month < 1 || month > 12) return why + "there is no month " + s.substr(5, 2);
    // For "2023-02-29" this gives 28 + 0, so day 29 is refused with "2023-02 has no day 29 (it has
    // 28 days)"; in 2024 it gives 29 and the day passes.
    const int days = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    if (day < 1 || day > days)
        return why + s.substr(0, 7) + " has no day " + s.substr(8, 2) + " (it has " +
               std::to_string(days) + " days)";
    if (field(11, 2) > 23) return why + "the hour runs from 00 to 23";
    if (field(14, 2) > 59) return why + "the minute runs from 00 to 59";
    if (field(17, 2) > 59) return why + "the second runs from 00 to 59";
    return "";
}

// An absent text and an empty one count alike as no text.
bool HasText(const OptText& t) { return t && !t->empty(); }

size_t Digits(int64_t v) { return std::to_string(v).size(); }

// Names a BAD in messages by its recorded origin. The origins may be fewer than the BADs, or empty
// for some, and then its id is used instead.
std::string BadWhere(const Dataset& d, size_t i) {
    if (i < d.badOrigin.size() && !d.badOrigin[i].empty()) return d.badOrigin[i];
    return "BAD " + std::to_string(d.bads[i].id);
}

} // namespace

// ---- Tuning values ----

Tuning CheckParameters(const Dataset& d) {
    // The order matters: values[i] belongs to kMandatory[i], and the four values are handed to
    // Tuning by position at the end. A change here must be matched there.
    static const char* const kMandatory[4] = {"NoiseLevel", "SearchBADTooManyHits",
                                              "WeightWordMatch", "WeightNoiseWordMatch"};
    std::set<std::string> seen;
    // -1 marks a parameter not met yet. It cannot be mistaken for a given value, because only
    // digits are accepted below and so no sign gets in.
    int64_t values[4] = {-1, -1, -1, -1};
    for (const Parameter& p : d.parameters) {
        if (!seen.insert(p.name).second)
            throw BuildError("duplicate parameter " + p.name);
        CheckWidth(p.name, kTextWidth, "parameter name " + p.name);
        CheckWidth(p.value, kTextWidth, "the value of parameter " + p.name);
        for (int i = 0; i < 4; ++i) {
            if (p.name != kMandatory[i]) continue;
            // At most nine digits keeps the value at or below 999999999, so std::stoll cannot
            // overflow. Parameters with other names never get here; they are checked only for
            // duplicates and width.
            bool ok = !p.value.empty() && p.value.size() <= 9;
            for (char c : p.value) ok = ok && c >= '0' && c <= '9';
            if (!ok)
                throw BuildError("parameter " + p.name + " must be a whole number, not \"" +
                                 p.value + "\"");
            values[i] = std::stoll(p.value);
        }
    }
    for (int i = 0; i < 4; ++i)
        if (values[i] < 0) throw BuildError(std::string("parameter ") + kMandatory[i] + " is missing");
    Tuning t{values[0], values[1], values[2], values[3]};
    // Zero is accepted for the other three values. CheckLimits works with noiseLevel - 1, which
    // this keeps from going negative.
    if (t.noiseLevel < 1) throw BuildError("parameter NoiseLevel must be at least 1");
    return t;
}

// ---- Checks of the records ----

Checked CheckRecords(const Dataset& d) {
    // The first fault throws, so a result is returned only for a dataset that passed every check
    // here. The stages build on each other: codes need the classifications, and major activities
    // and BADs are looked up in the code maps filled before them.
    Checked c;
    const size_t n = d.classifications.size();
    if (n > 12)
        throw BuildError(std::to_string(n) + " classifications given, at most 12 are allowed");
    std::set<std::string> names, internals;
    for (const Classification& k : d.classifications) {
        const std::string what = "classification " + k.name;
        if (k.name.empty()) throw BuildError("a classification has an empty name");
        CheckWidth(k.name, kNameWidth, what + ": its name");
        CheckWidth(k.internalName, kNameWidth, what + ": its internal name");
        if (Upper(k.name) != k.name || k.name.find(' ') != std::string::npos)
            throw BuildError(what + ": the name must be upper case without blanks");
        if (!IsIdentifier(k.internalName))
            throw BuildError(what + ": internal name \"" + k.internalName +
                             "\" must be letters, digits and '_', not starting with a digit");
        for (const char* r : kReserved)
            if (Upper(k.internalName) == r)
                throw BuildError(what + ": internal name " + k.internalName + " is reserved");
        if (!names.insert(k.name).second) throw BuildError("duplicate classification " + k.name);
        // Internal names are compared in upper case, as with the reserved ones above, so "Abc" and
        // "ABC" count as duplicates.
        if (!internals.insert(Upper(k.internalName)).second)
            throw BuildError("duplicate internal name " + k.internalName);
        for (int l = 0; l < 2; ++l) {
            std::string wl = what + ", " + kLangName[l];
            CheckWidth(k.acronym[l], kAcronymWidth, wl + " acronym");
            CheckWidth(k.title[l], kTextWidth, wl + " title");
            CheckWidth(k.description[l], kDetailsWidth, wl + " description");
            CheckWidth(k.emptyFormat[l], kCodeWidth, wl + " empty-code format");
        }
    }

    // One map per classification, at the same index as in d.classifications. Each leads from a
    // code to its position in d.codes.
    c.codesOf.resize(n);
    for (size_t i = 0; i < d.codes.size(); ++i) {
        const Code& k = d.codes[i];
        // at() throws on a classification index out of range, so codesOf can be indexed with the
        // same number below without a further test.
        const std::string& cls = d.classifications.at(k.classification).name;
        const std::string what = cls + " code \"" + k.code + "\"";
        // Must stay ahead of the blank test, since back() and front() are undefined on an empty
        // string.
        if (k.code.empty()) throw BuildError("an empty code of " + cls);
        CheckWidth(k.code, kCodeWidth, what);
        if (k.code.back() == ' ' || k.code.front() == ' ')
            throw BuildError(what + " begins or ends with a blank");
        if (!c.codesOf[k.classification].emplace(k.code, i).second)
            throw BuildError("duplicate " + what);
        for (int l = 0; l < 2; ++l) {
            CheckWidth(k.title[l], kTextWidth, what + ", " + kLangName[l] + " title");
            CheckWidth(k.details[l], kDetailsWidth, what + ", " + kLangName[l] + " details");
        }
    }

    // The key pairs classification and name, so two classifications may each have a major activity
    // of the same name.
    std::set<std::pair<size_t, std::string>> activities;
    for (const MajorActivity& m : d.majorActivities) {
        const std::string& cls = d.classifications.at(m.classification).name;
        const std::string what = cls + " major activity \"" + m.name + "\"";
        if (m.name.empty()) throw BuildError("a major activity of " + cls + " has no name");
        CheckWidth(m.name, kActivityNameWidth, what);
        if (Upper(m.name) != m.name || m.name.back() == ' ')
            throw BuildError(what + ": the name must be upper case without trailing blanks");
        if (!activities.emplace(m.classification, m.name).second)
            throw BuildError("duplicate " + what);
        for (int l = 0; l < 2; ++l)
            CheckWidth(m.text[l], kTextWidth, what + ", " + kLangName[l] + " text");
        // The entry "(ALL)" is exempt from the range checks: its first and last codes are not
        // looked at.
        if (m.name == "(ALL)") continue;
        for (const std::string* code : {&m.firstCode, &m.lastCode})
            if (!c.codesOf[m.classification].count(*code))
                throw BuildError(what + ": \"" + *code + "\" is not a code of " + cls);
        // The codes are compared as text, character by character, not as numbers: "10" comes
        // before "9". Equal codes pass and make a range of one code.
        if (m.lastCode < m.firstCode)
            throw BuildError(what + ": its last code comes before its first");
    }

    for (int l = 0; l < 2; ++l)
        CheckWidth(d.exclusionSeparator[l], kTextWidth,
                   std::string(kLangName[l]) + " exclusion separator");

    std::set<int64_t> ids;
    ProgressStage("checking BADs", d.bads.size());
    for (size_t i = 0; i < d.bads.size(); ++i) {
        ProgressStep();
        const Bad& b = d.bads[i];
        const std::string what = BadWhere(d, i);
        // The upper bound is the largest signed 32-bit number.
        if (b.id < 1 || b.id > 2147483647)
            throw BuildError(what + ": BAD_ID " + std::to_string(b.id) +
                             " is outside 1 to 2147483647");
        if (!ids.insert(b.id).second)
            throw BuildError(what + ": duplicate BAD_ID " + std::to_string(b.id));
        if (b.dateChanged) {
            std::string fault = DateFault(*b.dateChanged);
            if (!fault.empty())
                throw BuildError(what + ": DATE_CHANGED \"" + *b.dateChanged + "\" " + fault);
        }
        // Neither could ever be coded: no search finds a BAD without a
        // description, and one without a code has nothing to give.
        if (!HasText(b.description[0]) && !HasText(b.description[1]))
            throw BuildError(what + ": BAD " + std::to_string(b.id) +
                             " has no description in either language, so no search can find it");
        for (int l = 0; l < 2; ++l) {
            CheckWidth(b.description[l], kTextWidth,
                       what + ": the " + kLangName[l] + " description");
            CheckWidth(b.exclusion[l], kTextWidth, what + ": the " + kLangName[l] + " exclusion");
        }
        // A BAD has one code slot per classification, in the order of d.classifications. This must
        // hold before the loop below reads b.codes[k] for every k under n.
        if (b.codes.size() != n) throw BuildError(what + ": wrong number of codes");
        if (std::none_of(b.codes.begin(), b.codes.end(), HasText))
            throw BuildError(what + ": BAD " + std::to_string(b.id) +
                             " has no code in any classification, so it gives nothing to code with");
        // An absent code is skipped. One that is present but empty is looked up and refused,
        // because no empty code got into the maps.
        for (size_t k = 0; k < n; ++k)
            if (b.codes[k] && !c.codesOf[k].count(*b.codes[k]))
                throw BuildError(what + ": \"" + *b.codes[k] + "\" is not a code of " +
                                 d.classifications[k].name);
        c.largestId = std::max(c.largestId, b.id);
    }
    // badOrder holds positions in d.bads sorted by id, while the records stay where they are: ids
    // 30, 10, 20 give 1, 2, 0. The ids are unique by now, so the order is fully determined.
    c.badOrder.resize(d.bads.size());
    for (size_t i = 0; i < c.badOrder.size(); ++i) c.badOrder[i] = i;
    std::sort(c.badOrder.begin(), c.badOrder.end(),
              [&](size_t a, size_t b) { return d.bads[a].id < d.bads[b].id; });
    return c;
}

void CheckLimits(const Tuning& t, const Checked& c) {
    // The widest id sets the room reckoned for every id, plus one character each. Without any BAD,
    // the lower bound of 1 still gives one digit.
    const size_t digits = Digits(std::max<int64_t>(c.largestId, 1));
    // A word below NoiseLevel is listed by at most NoiseLevel - 1 BADs; its
    // whole list must fit, or a search would silently miss BADs.
    if ((t.noiseLevel - 1) * static_cast<int64_t>(digits + 1) > static_cast<int64_t>(kBadIdsWidth))
        throw BuildError("NoiseLevel " + std::to_string(t.noiseLevel) +
                         " is too high for BAD ids of " + std::to_string(digits) +
                         " digits: the BAD_IDS of a word below it could pass 9,999 characters;"
                         " use at most " +
                         std::to_string(kBadIdsWidth / (digits + 1) + 1));
    // With ids of 7 digits each takes 8 characters, so 299,000 / 8 = 37,375 hits just pass and
    // 37,376 are refused. The NoiseLevel advice above adds 1 to its quotient because only
    // NoiseLevel - 1 ids have to fit.
    if (t.tooManyHits * static_cast<int64_t>(digits + 1) > static_cast<int64_t>(kCandidateWhereRoom))
        throw BuildError("SearchBADTooManyHits " + std::to_string(t.tooManyHits) +
                         " is too high for BAD ids of " + std::to_string(digits) +
                         " digits: the ids of a search could overflow its candidate query;"
                         " use at most " +
                         std::to_string(kCandidateWhereRoom / (digits + 1)));
}
