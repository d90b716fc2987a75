// orven-dbbuild: builds a reference database from source files, or a
// synthetic one for the benchmarks.
#include "model.h"
#include "output.h"
#include "progress.h"
#include "text.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Turns the command line into one build: the arguments are parsed in a single pass into options
// and positional names, then a Dataset is either generated or read from a folder and handed to
// WriteDatabase, whose BuildReport becomes the one-line summary. Nothing is read or written before
// the whole command line has been accepted. The exit status tells the outcomes apart: 0 for
// success or help, 2 for a command line that was refused, 1 for a build that threw.
const char kHelp[] =
    "Usage:\n"
    "  orven-dbbuild SOURCE_FOLDER OUTPUT.mdb\n"
    "  orven-dbbuild --synthetic N [--seed S] [--classifications K]\n"
    "                [--noise-level V] [--too-many-hits V] [--weight-word-match V]\n"
    "                [--weight-noise-word-match V] OUTPUT.mdb\n"
    "\n"
    "Builds a complete reference database (SQLite 3, texts as Windows-1252 bytes)\n"
    "into a temporary file beside OUTPUT (OUTPUT.dbbuild-XXXXXX), writes it to\n"
    "disk and renames it to OUTPUT at the end; on any error and on SIGINT,\n"
    "SIGTERM or SIGHUP nothing is left behind and an existing OUTPUT stays as it\n"
    "was. A build killed otherwise (SIGKILL, a power cut) leaves its temporary\n"
    "file, which the next build of OUTPUT removes (never that of a build still\n"
    "running). On a terminal, a build that takes more than two seconds shows its\n"
    "progress on one line.\n"
    "\n"
    "Source folder: UTF-8 tab-separated files, each with a header row of column\n"
    "names (any order; lines starting with '#' are skipped; in a field \\t, \\n, \\r\n"
    "and \\\\ stand for tab, line feed, carriage return and backslash; an empty\n"
    "field is NULL):\n"
    "  classifications.tsv  CLASSIFICATION_NAME INTERNAL_NAME, and for ENGLISH_ and\n"
    "                       FRENCH_: ACRONYM TITLE DESCRIPTION EMPTY_FORMAT\n"
    "                       (at most 12 rows; names upper case, at most 29 chars)\n"
    "  codes.tsv            CLASSIFICATION CODE ENGLISH_TITLE FRENCH_TITLE\n"
    "                       ENGLISH_DETAILS FRENCH_DETAILS\n"
    "  major_activities.tsv CLASSIFICATION NAME FIRST_CODE LAST_CODE ENGLISH_TEXT\n"
    "                       FRENCH_TEXT; the range runs from FIRST_CODE to the\n"
    "                       last code that begins with LAST_CODE; an \"(ALL)\" row\n"
    "                       spanning every code is always written (a source row\n"
    "                       named (ALL) gives only its texts)\n"
    "  bads.tsv             BAD_ID DATE_CHANGED (YYYY-MM-DD hh:mm:ss, a real date)\n"
    "                       ENGLISH_DESCRIPTION FRENCH_DESCRIPTION ENGLISH_EXCLUSION\n"
    "                       FRENCH_EXCLUSION CODING_ASSIST_ENABLED, and one column\n"
    "                       per classification, named by CLASSIFICATION_NAME, with\n"
    "                       the BAD's code; BADs with the same codes share one\n"
    "                       concordance; every BAD needs a description in at\n"
    "                       least one language and a code in at least one\n"
    "                       classification\n"
    "  languages.tsv        LANGUAGE_ID (0 and 1) EXCLUSION_SEPARATOR\n"
    "  parameters.tsv       PARAMETER_NAME VALUE; NoiseLevel, SearchBADTooManyHits,\n"
    "                       WeightWordMatch, WeightNoiseWordMatch are mandatory\n"
    "\n"
    "Computed: each language's word index from the BAD descriptions with the\n"
    "engine's tokeniser (upper case, accents folded, plural S dropped), each BAD's\n"
    "maximum weight per language (the weight a search for its own description\n"
    "gives it), the concordances and the major-activity code ranges.\n"
    "\n"
    "BAD_IDS holds at most 9,999 characters. A word listed by more BADs than fit\n"
    "keeps its true WORD_COUNT and a list cut at a whole id; such a word is a\n"
    "noise word (or, at most, exactly at NoiseLevel, whose ids a search never\n"
    "reads either) at any NoiseLevel the builder accepts, since a NoiseLevel for\n"
    "which a word below it could need more than 9,999 characters, that is\n"
    "(NoiseLevel - 1) x (digits of the largest BAD id + 1), is refused.\n"
    "\n"
    "Synthetic mode: N BADs (ids 1 to N) with English and French descriptions\n"
    "drawn from two invented vocabularies of 20,000 words with Zipf-like\n"
    "frequencies, K classifications (default 4) with hierarchical codes and\n"
    "major activities, some exclusions; the same seed (default 1) gives the same\n"
    "database. Tuning values not given are chosen from N.\n";

// Accepts a whole argument as a number of zero or more and writes *value only on success. Refusing
// negatives also keeps -1, which SyntheticOptions uses for "chosen from the size of the database",
// out of reach of the command line, while 0 stays a value of its own.
bool Integer(const char* text, int64_t* value) {
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old error would otherwise make a
    // good number fail.
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    // Each test catches a different input: errno a number beyond 64 bits, end == text an empty or
    // wordy argument, *end trailing characters. "12x" parses as 12 with end at the x, so it is
    // refused.
    if (errno || end == text || *end || v < 0) return false;
    *value = v;
    return true;
}

// Returns the exit status instead of exiting, so that main can report and leave in one statement.
// The message goes to stderr, which keeps stdout for results and help.
int Usage(const std::string& message) {
    std::fprintf(stderr, "orven-dbbuild: %s\nTry 'orven-dbbuild --help'.\n", message.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> positional;
    bool synthetic = false;
    SyntheticOptions options;
    // Options and positional names may be mixed in any order. The first problem met ends the run,
    // so --help after an unknown option is not reached.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        // Reads the argument after the current option and steps i past it only when it is valid.
        // Capturing i by reference is what keeps the loop from seeing the value again as a
        // positional name: in "--seed 7 out.mdb", 7 is consumed here and out.mdb is the next
        // argument examined.
        auto number = [&](int64_t* out) {
            if (i + 1 >= argc || !Integer(argv[i + 1], out)) return false;
            ++i;
            return true;
        };
        int64_t v = 0;
        if (a == "--synthetic") {
            // The count lands straight in options.bads, and giving it is also what selects
            // synthetic mode for the rest of main.
            if (!number(&options.bads)) return Usage("--synthetic needs a number of BADs");
            synthetic = true;
        } else if (a == "--seed") {
            if (!number(&v)) return Usage("--seed needs a number");
            options.seed = static_cast<uint64_t>(v);
        } else if (a == "--classifications") {
            // The bound is tested before the value is narrowed to int, so the cast below cannot
            // lose anything. A source folder is held to the same limit of 12.
            if (!number(&v) || v > 12) return Usage("--classifications needs a number up to 12");
            options.classifications = static_cast<int>(v);
        } else if (a == "--noise-level") {
            if (!number(&options.noiseLevel)) return Usage("--noise-level needs a number");
        } else if (a == "--too-many-hits") {
            if (!number(&options.tooManyHits)) return Usage("--too-many-hits needs a number");
        } else if (a == "--weight-word-match") {
            if (!number(&options.weightWordMatch)) return Usage("--weight-word-match needs a number");
        } else if (a == "--weight-noise-word-match") {
            if (!number(&options.weightNoiseWordMatch))
                return Usage("--weight-noise-word-match needs a number");
        } else if (a.size() > 1 && a[0] == '-') {
            // Has to come after the known options. A lone "-" is too short to match and counts as
            // a positional name.
            return Usage("unknown option " + a);
        } else {
            positional.push_back(a);
        }
    }
    // "--synthetic 500 out.mdb" leaves one name, "data out.mdb" leaves two. Past this test
    // positional[0] and positional.back() both exist.
    if (positional.size() != (synthetic ? 1u : 2u))
        return Usage(synthetic ? "give one output file" : "give a source folder and an output file");

    auto started = std::chrono::steady_clock::now();
    // Must precede WriteDatabase, so that the handlers are in place before a temporary file can
    // exist.
    RemoveOutputOnInterrupt();
    try {
        // Both sources yield the same Dataset type, so everything after this line is independent
        // of the mode.
        Dataset data = synthetic ? GenerateSynthetic(options) : ReadSourceFolder(positional[0]);
        // The output is the last name in either mode: the only one of a synthetic build, the
        // second after a source folder.
        const std::string& output = positional.back();
        BuildReport r = WriteDatabase(data, output);
        // Erases the progress line first, or the summary would be printed onto what is left of it.
        // The catch block does the same before its error message.
        ProgressEnd();
        // Measured from before the data was read or generated, so the time covers that work as
        // well as the writing.
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%s: %zu BADs, %zu concordances, %zu English and %zu French words "
                    "(%zu and %zu lists cut), %.1f s\n",
                    output.c_str(), r.bads, r.concordances, r.words[0], r.words[1],
                    r.cutLists[0], r.cutLists[1], seconds);
    } catch (const std::exception& e) { // BuildError and the library's own
        ProgressEnd();
        std::fprintf(stderr, "orven-dbbuild: %s\n", e.what());
        return 1;
    }
    return 0;
}
