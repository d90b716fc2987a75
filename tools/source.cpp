// Reading a source folder: UTF-8 TSV files with a header row.
#include "model.h"
#include "progress.h"
#include "text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include <dirent.h>

namespace {

// Loads the six TSV files of a source folder into one Dataset, converting texts to Windows-1252 on
// the way and stopping with a BuildError that names the file, and mostly the row, at fault. The
// small helpers each turn one cell into a required text, an optional text, a number or a
// classification index. Classifications have to be read first: codes and major activities refer to
// them by index, and bads.tsv has one column for each. Index 0 is English and 1 French in every
// two-element array. Checks that compare records with one another are largely left for later.
const char* const kLang[2] = {"ENGLISH_", "FRENCH_"};

// The second argument describes the cell, row and column, so that a conversion error can point to
// it.
std::string Text(const TsvFile& f, size_t row, size_t col) {
    return Utf8ToCp1252(f.at(row, col), f.where(row) + ", column " + f.header()[col]);
}

// Empty cell: NULL.
OptText Opt(const TsvFile& f, size_t row, size_t col) {
    // Tested on the raw cell, so an empty one becomes NULL and not an empty string.
    if (f.at(row, col).empty()) return std::nullopt;
    return Text(f, row, col);
}

// For cells that may not be empty. Spaces count as content, since nothing is trimmed here.
std::string Required(const TsvFile& f, size_t row, size_t col) {
    std::string v = Text(f, row, col);
    if (v.empty())
        throw BuildError(f.where(row) + ": column " + f.header()[col] + " is empty");
    return v;
}

// Takes plain digits only, with no sign or space; leading zeros are allowed, so "007" gives 7.
int64_t Number(const TsvFile& f, size_t row, size_t col) {
    const std::string& v = f.at(row, col);
    // Ten digits reach at most 9,999,999,999, which fits in 64 bits, so the strtoll below cannot
    // overflow and needs no errno check.
    bool ok = !v.empty() && v.size() <= 10;
    for (char c : v) ok = ok && c >= '0' && c <= '9';
    if (!ok)
        throw BuildError(f.where(row) + ": column " + f.header()[col] + " is not a number: \"" +
                         v + "\"");
    return std::strtoll(v.c_str(), nullptr, 10);
}

// Returns a position in d.classifications, which stays valid because that vector is complete
// before the first call. Both sides of the comparison are converted texts, while the message
// quotes the cell as it stands in the file.
size_t FindClassification(const Dataset& d, const TsvFile& f, size_t row, size_t col) {
    std::string name = Required(f, row, col);
    for (size_t i = 0; i < d.classifications.size(); ++i)
        if (d.classifications[i].name == name) return i;
    throw BuildError(f.where(row) + ": unknown classification \"" + f.at(row, col) + "\"");
}

} // namespace

Dataset ReadSourceFolder(const std::string& folder) {
    // Said first, or a missing folder would read as a missing first file.
    if (DIR* opened = opendir(folder.c_str())) closedir(opened);
    else throw BuildError(folder + ": the source folder cannot be opened: " + std::strerror(errno));
    Dataset d;
    // Makes "data" and "data/" equivalent. The test for empty comes first because back() must not
    // be called on an empty string.
    const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";

    {
        TsvFile f(dir + "classifications.tsv");
        size_t name = f.column("CLASSIFICATION_NAME"), internal = f.column("INTERNAL_NAME");
        // The second index is acronym, title, description, empty format, and the row loop below
        // relies on that order.
        size_t cols[2][4];
        for (int l = 0; l < 2; ++l) {
            std::string p = kLang[l];
            cols[l][0] = f.column(p + "ACRONYM");
            cols[l][1] = f.column(p + "TITLE");
            cols[l][2] = f.column(p + "DESCRIPTION");
            cols[l][3] = f.column(p + "EMPTY_FORMAT");
        }
        for (size_t r = 0; r < f.rows(); ++r) {
            Classification c;
            c.name = Required(f, r, name);
            c.internalName = Required(f, r, internal);
            for (int l = 0; l < 2; ++l) {
                // These four fields are plain strings, so an empty cell is kept as an empty text,
                // unlike the titles and details of codes, where it becomes NULL.
                c.acronym[l] = Text(f, r, cols[l][0]);
                c.title[l] = Text(f, r, cols[l][1]);
                c.description[l] = Text(f, r, cols[l][2]);
                c.emptyFormat[l] = Text(f, r, cols[l][3]);
            }
            d.classifications.push_back(std::move(c));
        }
        // Checked here already, before the BAD file asks for a column of each.
        if (d.classifications.size() > 12)
            throw BuildError(f.path() + ": " + std::to_string(d.classifications.size()) +
                             " classifications given, at most 12 are allowed");
    }
    {
        TsvFile f(dir + "codes.tsv");
        size_t cls = f.column("CLASSIFICATION"), code = f.column("CODE");
        size_t title[2], details[2];
        for (int l = 0; l < 2; ++l) {
            title[l] = f.column(std::string(kLang[l]) + "TITLE");
            details[l] = f.column(std::string(kLang[l]) + "DETAILS");
        }
        // Codes keep the order of the file; duplicates are not looked for here.
        for (size_t r = 0; r < f.rows(); ++r) {
            Code c;
            c.classification = FindClassification(d, f, r, cls);
            c.code = Required(f, r, code);
            for (int l = 0; l < 2; ++l) {
                c.title[l] = Opt(f, r, title[l]);
                c.details[l] = Opt(f, r, details[l]);
            }
            d.codes.push_back(std::move(c));
        }
    }
    {
        TsvFile f(dir + "major_activities.tsv");
        size_t cls = f.column("CLASSIFICATION"), name = f.column("NAME"),
               first = f.column("FIRST_CODE"), last = f.column("LAST_CODE");
        size_t text[2] = {f.column("ENGLISH_TEXT"), f.column("FRENCH_TEXT")};
        for (size_t r = 0; r < f.rows(); ++r) {
            MajorActivity m;
            m.classification = FindClassification(d, f, r, cls);
            m.name = Required(f, r, name);
            // The "(ALL)" row only gives its texts; its range is computed.
            if (m.name != "(ALL)") {
                // Both ends are stored as text and not looked up among the codes here. For "(ALL)"
                // they stay empty, whatever the row holds.
                m.firstCode = Required(f, r, first);
                m.lastCode = Required(f, r, last);
            }
            for (int l = 0; l < 2; ++l) m.text[l] = Opt(f, r, text[l]);
            d.majorActivities.push_back(std::move(m));
        }
    }
    {
        TsvFile f(dir + "languages.tsv");
        size_t id = f.column("LANGUAGE_ID"), sep = f.column("EXCLUSION_SEPARATOR");
        // Records which of the two languages had a row, to catch a repeated one in the loop and an
        // absent one after it.
        bool seen[2] = {false, false};
        for (size_t r = 0; r < f.rows(); ++r) {
            int64_t l = Number(f, r, id);
            // Number never returns a negative, so this one test leaves 0 or 1 and makes l a valid
            // index for the arrays below.
            if (l > 1) throw BuildError(f.where(r) + ": LANGUAGE_ID must be 0 or 1");
            if (seen[l]) throw BuildError(f.where(r) + ": duplicate LANGUAGE_ID " + f.at(r, id));
            seen[l] = true;
            d.exclusionSeparator[l] = Text(f, r, sep);
        }
        for (int l = 0; l < 2; ++l)
            if (!seen[l])
                throw BuildError(f.path() + ": no row for LANGUAGE_ID " + std::to_string(l));
    }
    {
        TsvFile f(dir + "parameters.tsv");
        size_t name = f.column("PARAMETER_NAME"), value = f.column("VALUE");
        // A name is mandatory but a value may be empty, and values remain text at this point.
        for (size_t r = 0; r < f.rows(); ++r)
            d.parameters.push_back({Required(f, r, name), Text(f, r, value)});
    }
    {
        // Announced without a count because the number of rows is known only once the file is
        // loaded; the stage is set again with f.rows() before the loop.
        ProgressStage("reading bads.tsv", 0);
        TsvFile f(dir + "bads.tsv");
        size_t id = f.column("BAD_ID"), date = f.column("DATE_CHANGED"),
               assist = f.column("CODING_ASSIST_ENABLED");
        size_t desc[2], excl[2];
        for (int l = 0; l < 2; ++l) {
            desc[l] = f.column(std::string(kLang[l]) + "DESCRIPTION");
            excl[l] = f.column(std::string(kLang[l]) + "EXCLUSION");
        }
        std::vector<size_t> codeCols;
        // codeCols follows the order of d.classifications, which is what lets b.codes be indexed
        // by classification.
        for (const Classification& c : d.classifications) codeCols.push_back(f.column(c.name));
        // Goes through the header in the other direction, from columns to known names. With
        // classifications A and B, a column C stops the build instead of having its codes silently
        // ignored.
        for (const std::string& h : f.header()) {
            bool known = h == "BAD_ID" || h == "DATE_CHANGED" || h == "CODING_ASSIST_ENABLED";
            for (int l = 0; l < 2; ++l)
                known = known || h == std::string(kLang[l]) + "DESCRIPTION" ||
                        h == std::string(kLang[l]) + "EXCLUSION";
            for (const Classification& c : d.classifications) known = known || h == c.name;
            if (!known)
                throw BuildError(f.path() + ": column " + h +
                                 " is neither a BAD column nor a classification");
        }
        d.bads.reserve(f.rows());
        ProgressStage("reading bads.tsv", f.rows());
        for (size_t r = 0; r < f.rows(); ++r) {
            ProgressStep();
            Bad b;
            b.id = Number(f, r, id);
            b.dateChanged = Opt(f, r, date);
            // An empty cell is an error here, so the default of 1 in Bad is never relied on for
            // rows read from a file.
            b.codingAssist = Number(f, r, assist);
            for (int l = 0; l < 2; ++l) {
                b.description[l] = Opt(f, r, desc[l]);
                b.exclusion[l] = Opt(f, r, excl[l]);
            }
            // A BAD without a code in some classification still gets an entry, a NULL, so later
            // codes do not shift: with A empty and B set to 12, codes is {NULL, "12"}.
            for (size_t c : codeCols) b.codes.push_back(Opt(f, r, c));
            d.bads.push_back(std::move(b));
            // Added in step with d.bads, so the same index gives a BAD and its place in the file.
            d.badOrigin.push_back(f.where(r));
        }
    }
    return d;
}
