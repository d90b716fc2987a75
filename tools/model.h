// What the builder writes: one reference database, texts already in
// Windows-1252. Filled by the source-file reader or the synthetic generator,
// checked and written by WriteDatabase.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using OptText = std::optional<std::string>; // nullopt is NULL

struct Classification {
    std::string name;         // external name, upper case
    std::string internalName; // code table, CONCORDANCE column
    std::string acronym[2], title[2], description[2], emptyFormat[2];
};

struct Code {
    size_t classification; // index into Dataset::classifications
    std::string code;
    OptText title[2], details[2];
};

struct MajorActivity {
    size_t classification;
    std::string name;
    std::string firstCode, lastCode; // codes of the table; the range is computed
    OptText text[2];
};

struct Bad {
    int64_t id = 0;
    OptText dateChanged; // "YYYY-MM-DD hh:mm:ss"
    OptText description[2], exclusion[2];
    int64_t codingAssist = 1;
    std::vector<OptText> codes; // one per classification
};

struct Parameter {
    std::string name, value;
};

struct Dataset {
    std::vector<Classification> classifications;
    std::vector<Code> codes;
    std::vector<MajorActivity> majorActivities;
    std::vector<Bad> bads;
    std::string exclusionSeparator[2];
    std::vector<Parameter> parameters;
    // Where each record came from, for messages ("bads.tsv:12"); may be empty.
    std::vector<std::string> badOrigin;
};

// Reads the source files of a folder (see the tool's help).
Dataset ReadSourceFolder(const std::string& folder);

struct SyntheticOptions {
    int64_t bads = 10000;
    uint64_t seed = 1;
    int classifications = 4;
    // -1: chosen from the size of the database (0 is a value of its own).
    int64_t noiseLevel = -1, tooManyHits = -1, weightWordMatch = -1, weightNoiseWordMatch = -1;
};
Dataset GenerateSynthetic(const SyntheticOptions& options);

struct BuildReport {
    size_t bads = 0, concordances = 0, words[2] = {0, 0}, cutLists[2] = {0, 0};
};

// Checks the dataset, computes the word indexes, the maximum weights, the
// concordances and the code ranges of the major activities, and writes the
// database to path through a temporary file in the same folder, synced and
// renamed at the end. Throws BuildError (nothing is left at path's temporary name, and
// an existing file at path stays as it was).
BuildReport WriteDatabase(const Dataset& data, const std::string& path);
