// Writing a checked dataset as a reference database.
#include "checks.h"
#include "model.h"
#include "output.h"
#include "progress.h"
#include "text.h"

#include "slst.h"
#include "util.h"

#include <sqlite3.h>

#include <map>
#include <memory>
#include <unordered_map>

extern const char* const kSchemaSql; // tools/schema.sql, embedded at build time

namespace {

// ---- SQLite helpers ----

struct Db {
    sqlite3* handle = nullptr;
    // Closes the connection when an exception leaves the scope. WriteDatabase closes it itself on
    // success and clears the handle, so it is not closed twice.
    ~Db() {
        if (handle) sqlite3_close(handle);
    }
    // Reads the connection's latest error, so it has to be called before any other SQLite call on
    // the handle.
    [[noreturn]] void Fail(const std::string& what) const {
        throw BuildError(what + ": " + sqlite3_errmsg(handle));
    }
    void Exec(const std::string& sql) const {
        char* message = nullptr;
        if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // The message belongs to SQLite, so it is copied before it is freed. The SQL is cut to
            // 200 characters because the whole schema may be passed in one call.
            std::string m = message ? message : "unknown error";
            sqlite3_free(message);
            throw BuildError("SQL failed (" + m + "): " + sql.substr(0, 200));
        }
    }
};

// One prepared statement, finalized when it leaves scope. It must end before its Db is closed,
// because sqlite3_close refuses while statements are open. This is why the code below keeps
// statements in inner blocks.
class Stmt {
public:
    Stmt(const Db& db, const std::string& sql) : db_(db) {
        // When preparing fails SQLite leaves the pointer null, so nothing leaks although the
        // destructor does not run.
        if (sqlite3_prepare_v2(db.handle, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            db.Fail("cannot prepare " + sql);
    }
    ~Stmt() { sqlite3_finalize(stmt_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    // Parameters count from 1, while the columns in Text() count from 0.
    Stmt& Bind(int i, int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Stmt& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may be gone by the
        // time Run() is called. The bytes are stored as they are, without conversion from
        // Windows-1252.
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& Bind(int i, const OptText& v) {
        if (v) return Bind(i, *v);
        sqlite3_bind_null(stmt_, i);
        return *this;
    }
    // Runs an insert and readies the statement for the next row.
    void Run(const std::string& what) {
        if (sqlite3_step(stmt_) != SQLITE_DONE) db_.Fail(what);
        // A reset alone keeps the bound values. Clearing them makes a parameter that is not bound
        // for the next row null, which the "(ALL)" major activity relies on.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    bool Row() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) db_.Fail("query failed");
        return false;
    }
    std::string Text(int col) {
        const unsigned char* t = sqlite3_column_text(stmt_, col);
        // A null column reads as an empty string.
        return t ? reinterpret_cast<const char*>(t) : "";
    }

private:
    const Db& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// ---- Word index ----

struct WordIndex {
    // Per BAD index, as word numbers: the distinct words of its description
    // that a search for that description matches (all of them, unless the
    // description holds '*' or '?').
    std::vector<std::vector<uint32_t>> wordsOf;
    // Parallel to ids: the position in both is the word number that wordsOf refers to.
    std::vector<std::string> words;
    std::vector<std::vector<int64_t>> ids; // per word, increasing
};

// Whether an index word matches a search word as the engine's LIKE term
// does: '*' any run of characters, '?' exactly one.
bool WildcardMatch(const std::string& pattern, const std::string& word) {
    // Keeps only the latest '*' for backtracking. For "b*er" and "berber" the star first takes
    // nothing and "er" matches, but "ber" is left over. The star then takes one character more at
    // a time until it holds "erb" and the final "er" matches.
    size_t p = 0, w = 0, star = std::string::npos, mark = 0;
    while (w < word.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == word[w])) {
            ++p;
            ++w;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = w;
        } else if (star != std::string::npos) {
            // Retry with the star one character longer. Earlier stars need no retry, since the
            // latest one can take up whatever they would have.
            p = star + 1;
            w = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// Whether a search for the text, whose words the search folding table keeps
// '*' and '?' in, matches the index word.
bool SearchMatches(const SLst* searchWords, const std::string& word) {
    for (int32_t k = 0; k < searchWords->count; ++k)
        if (WildcardMatch(searchWords->items[k], word)) return true;
    return false;
}

// The engine tokenises a candidate's description with the text folding table
// when it weighs noise words; the index uses the very same call.
WordIndex BuildWordIndex(const Dataset& d, const Checked& c, int language) {
    WordIndex w;
    // Sized by position in d.bads, so a BAD without a description keeps an empty list and gets
    // weight 0.
    w.wordsOf.resize(d.bads.size());
    std::unordered_map<std::string, uint32_t> number;
    SLst *list = nullptr, *searchWords = nullptr;
    if (SLst_Create(&list) != 1 || SLst_Create(&searchWords) != 1) {
        // The guards below do not exist yet, so the first list is freed by hand when the second
        // cannot be made.
        SLst_Free(list);
        throw BuildError("out of memory");
    }
    std::unique_ptr<SLst, void (*)(SLst*)> guard(list, SLst_Free), guard2(searchWords, SLst_Free);
    ProgressStage(std::string("indexing ") + kLangName[language] + " words", c.badOrder.size());
    for (size_t i : c.badOrder) {
        ProgressStep();
        const OptText& desc = d.bads[i].description[language];
        if (!desc || desc->empty()) continue;
        // Both lists are reused from one BAD to the next, so each is emptied before it is filled.
        SLst_Clear(list);
        if (Util_Tokenise(desc->c_str(), list, 1) != 1) throw BuildError("out of memory");
        // A search for the description itself keeps its wildcard characters:
        // only the words its patterns match weigh.
        const bool wildcards = desc->find_first_of("*?") != std::string::npos;
        if (wildcards) {
            SLst_Clear(searchWords);
            if (Util_Tokenise(desc->c_str(), searchWords, 0) != 1) throw BuildError("out of memory");
        }
        for (int32_t k = 0; k < list->count; ++k) {
            // The size is taken before the insertion, so a new word gets the next free number,
            // while a known word keeps the one it has. words and ids then grow together to match.
            auto [it, added] = number.emplace(list->items[k], static_cast<uint32_t>(w.words.size()));
            if (added) {
                w.words.emplace_back(list->items[k]);
                w.ids.emplace_back();
            }
            w.ids[it->second].push_back(d.bads[i].id);
            // The id was listed above in any case, because the index must hold every word of the
            // description. Only the weight leaves out words the search would not match.
            if (!wildcards || SearchMatches(searchWords, list->items[k]))
                w.wordsOf[i].push_back(it->second);
        }
    }
    return w;
}

// The ids joined by "," with no blanks, cut at a whole id within 9,999 characters.
std::string JoinIds(const std::vector<int64_t>& ids, bool* cut) {
    std::string s;
    *cut = false;
    for (int64_t id : ids) {
        std::string t = std::to_string(id);
        // Every id but the first also needs a comma. With seven-digit ids, 1250 of them take 1250
        // * 8 - 1 = 9,999 characters and just fit, and one more is cut.
        size_t need = t.size() + (s.empty() ? 0 : 1);
        if (s.size() + need > kBadIdsWidth) {
            *cut = true;
            break;
        }
        if (!s.empty()) s += ',';
        s += t;
    }
    return s;
}

// The weight a search for the BAD's own description gives it: every word of
// it that the search matches is in the index with this BAD listed (a list
// below NoiseLevel is never cut), so each non-noise word adds
// WeightWordMatch + NoiseLevel - WORD_COUNT, each noise word
// WeightNoiseWordMatch, and a word exactly at NoiseLevel nothing.
int64_t MaxWeight(const WordIndex& w, size_t bad, const Tuning& t) {
    int64_t weight = 0;
    for (uint32_t word : w.wordsOf[bad]) {
        // The full count, even where the stored id list was cut. With all three parameters at 100,
        // a word in 30 BADs adds 100 + 100 - 30 = 170, one in 250 adds 100, and one in exactly 100
        // adds nothing.
        int64_t count = static_cast<int64_t>(w.ids[word].size());
        if (count < t.noiseLevel) weight += t.weightWordMatch + t.noiseLevel - count;
        else if (count > t.noiseLevel) weight += t.weightNoiseWordMatch;
    }
    return weight;
}

// Takes the first row of the query. The names of the language-dependent tables and columns come
// from the schema's own system tables, so the schema has to be loaded first.
std::string LookupName(const Db& db, const std::string& sql) {
    Stmt s(db, sql);
    if (!s.Row()) throw BuildError("the schema lacks a name: " + sql);
    return s.Text(0);
}

void Write(const Dataset& d, const Checked& c, const Tuning& t, const Db& db,
           BuildReport& report) {
    // Without a journal a failed write cannot be rolled back. That is acceptable because the
    // target is a temporary file, and an exception leaves WriteDatabase before the output is
    // committed. One transaction around everything avoids a commit for each row.
    db.Exec("pragma journal_mode = off; pragma synchronous = off; begin;");
    db.Exec(kSchemaSql);

    std::string wordTable[2], maxWeightColumn[2];
    for (int l = 0; l < 2; ++l) {
        wordTable[l] = LookupName(db, "select TABLE_NAME from SYSTEM_TABLE_NAME where TABLE_ID = "
                                      "'BAD_WORD' and LANGUAGE = " + std::to_string(l));
        maxWeightColumn[l] = LookupName(db, "select COLUMN_NAME from SYSTEM_COLUMN_NAME where "
                                            "TABLE_ID = 'BAD' and COLUMN_ID = 'MAX_WEIGHT' and "
                                            "LANGUAGE = " + std::to_string(l));
    }

    // Classifications, their code tables and their concordance columns.
    {
        Stmt cls(db, "insert into CLASSIFICATION (CLASSIFICATION_NAME, "
                     "CLASSIFICATION_INTERNAL_NAME) values (?, ?)");
        Stmt info(db, "insert into CLASSIFICATION_INFO (CLASSIFICATION_NAME, LANGUAGE, ACRONYM, "
                      "TITLE, DESCRIPTION, EMPTY_FORMAT) values (?, ?, ?, ?, ?, ?)");
        Stmt col(db, "insert into SYSTEM_COLUMN_NAME (TABLE_ID, COLUMN_ID, LANGUAGE, "
                     "COLUMN_NAME) values (?, ?, ?, ?)");
        for (const Classification& k : d.classifications) {
            cls.Bind(1, k.name).Bind(2, k.internalName).Run("classification " + k.name);
            for (int l = 0; l < 2; ++l) {
                info.Bind(1, k.name).Bind(2, l).Bind(3, k.acronym[l]).Bind(4, k.title[l]);
                info.Bind(5, k.description[l]).Bind(6, k.emptyFormat[l]).Run("metadata " + k.name);
                const char* prefix = l == 0 ? "ENGLISH_" : "FRENCH_";
                col.Bind(1, k.internalName).Bind(2, std::string("TITLE")).Bind(3, l);
                col.Bind(4, prefix + std::string("TITLE")).Run("column names");
                col.Bind(1, k.internalName).Bind(2, std::string("DETAILS")).Bind(3, l);
                col.Bind(4, prefix + std::string("DETAILS")).Run("column names");
            }
            // Table and column names cannot be bound as parameters, so the internal name goes into
            // the SQL as it stands and has to be a valid identifier. The column must exist before
            // the CONCORDANCE insert further down is prepared.
            db.Exec("alter table CONCORDANCE add column " + k.internalName + " TEXT");
            db.Exec("create table " + k.internalName +
                    " (CODE TEXT NOT NULL PRIMARY KEY, ENGLISH_TITLE TEXT, FRENCH_TITLE TEXT, "
                    "ENGLISH_DETAILS TEXT, FRENCH_DETAILS TEXT)");
            db.Exec("create index CONCORDANCE_" + k.internalName + " on CONCORDANCE (" +
                    k.internalName + ")");
        }
    }
    ProgressStage("writing codes", d.codes.size());
    for (size_t k = 0; k < d.classifications.size(); ++k) {
        // Prepared anew for each classification, because the table name is part of the statement.
        Stmt code(db, "insert into " + d.classifications[k].internalName +
                          " (CODE, ENGLISH_TITLE, FRENCH_TITLE, ENGLISH_DETAILS, FRENCH_DETAILS) "
                          "values (?, ?, ?, ?, ?)");
        // The map runs in the order of the code text, so the rows arrive in primary key order.
        for (const auto& [text, i] : c.codesOf[k]) {
            const Code& r = d.codes[i];
            code.Bind(1, r.code).Bind(2, r.title[0]).Bind(3, r.title[1]);
            code.Bind(4, r.details[0]).Bind(5, r.details[1]).Run("code " + r.code);
            ProgressStep();
        }
    }

    // Major activities: the range runs from the first code to the last code
    // of the table that starts with the given last code, so that every code
    // under it falls inside when compared as text.
    {
        Stmt ma(db, "insert into MAJOR_ACTIVITY (CLASSIFICATION_INTERNAL_NAME, "
                    "MAJOR_ACTIVITY_NAME, FROM_CODE, TO_CODE, ENGLISH_TEXT, FRENCH_TEXT) "
                    "values (?, ?, ?, ?, ?, ?)");
        for (size_t k = 0; k < d.classifications.size(); ++k) {
            const auto& codes = c.codesOf[k];
            // The texts used when the dataset has no "(ALL)" entry of its own.
            OptText allText[2] = {std::string("(ALL)"), std::string("(ALL)")};
            for (const MajorActivity& m : d.majorActivities) {
                if (m.classification != k) continue;
                // Only its texts are taken. The row itself is written after the loop, so every
                // classification gets exactly one, with the range of its whole table.
                if (m.name == "(ALL)") {
                    for (int l = 0; l < 2; ++l) allText[l] = m.text[l];
                    continue;
                }
                std::string to = m.lastCode;
                // In a sorted map the codes that begin with lastCode follow it directly, so the
                // walk stops at the first that does not. For the synthetic sector "10" it ends at
                // "104433". If lastCode is not in the table, the range ends at lastCode itself.
                for (auto it = codes.find(m.lastCode);
                     it != codes.end() && it->first.compare(0, m.lastCode.size(), m.lastCode) == 0;
                     ++it)
                    to = it->first;
                ma.Bind(1, d.classifications[k].internalName).Bind(2, m.name);
                ma.Bind(3, m.firstCode).Bind(4, to).Bind(5, m.text[0]).Bind(6, m.text[1]);
                ma.Run("major activity " + m.name);
            }
            ma.Bind(1, d.classifications[k].internalName).Bind(2, std::string("(ALL)"));
            // With an empty code table both ends stay unbound and are stored as null.
            if (!codes.empty()) ma.Bind(3, codes.begin()->first).Bind(4, codes.rbegin()->first);
            ma.Bind(5, allText[0]).Bind(6, allText[1]).Run("major activity (ALL)");
        }
    }

    {
        Stmt lang(db, "insert into LANGUAGE (LANGUAGE_ID, EXCLUSION_SEPARATOR) values (?, ?)");
        for (int l = 0; l < 2; ++l)
            lang.Bind(1, l).Bind(2, d.exclusionSeparator[l]).Run("language");
        Stmt parm(db, "insert into PARAMETER (PARAMETER_NAME, VALUE) values (?, ?)");
        for (const Parameter& p : d.parameters)
            parm.Bind(1, p.name).Bind(2, p.value).Run("parameter " + p.name);
    }

    // Word indexes and maximum weights.
    WordIndex index[2] = {BuildWordIndex(d, c, 0), BuildWordIndex(d, c, 1)};
    ProgressStage("writing words", index[0].words.size() + index[1].words.size());
    for (int l = 0; l < 2; ++l) {
        Stmt word(db, "insert into " + wordTable[l] +
                          " (WORD, WORD_COUNT, BAD_IDS) values (?, ?, ?)");
        for (size_t i = 0; i < index[l].words.size(); ++i) {
            bool cut = false;
            std::string ids = JoinIds(index[l].ids[i], &cut);
            if (cut) ++report.cutLists[l];
            // WORD_COUNT is the true number of BADs, also when BAD_IDS holds fewer after a cut.
            word.Bind(1, index[l].words[i]).Bind(2, static_cast<int64_t>(index[l].ids[i].size()));
            word.Bind(3, ids).Run("word " + index[l].words[i]);
            ProgressStep();
        }
        report.words[l] = index[l].words.size();
    }

    // Concordances: one row per distinct set of codes, numbered in the order
    // of the BADs.
    std::map<std::vector<OptText>, int64_t> concordance;
    // By position in d.bads. Filled here and read when the BAD rows are written below.
    std::vector<int64_t> concordanceOf(d.bads.size());
    {
        // The column list, the placeholders and the bindings all follow the order of
        // d.classifications. Parameter 1 is the id, so classification k is parameter k + 2.
        std::string sql = "insert into CONCORDANCE (CONCORDANCE_ID";
        for (const Classification& k : d.classifications) sql += ", " + k.internalName;
        sql += ") values (?";
        for (size_t k = 0; k < d.classifications.size(); ++k) sql += ", ?";
        Stmt conc(db, sql + ")");
        ProgressStage("writing concordances", c.badOrder.size());
        for (size_t i : c.badOrder) {
            ProgressStep();
            // The size is read before the insertion, so numbering starts at 1. Three BADs with the
            // sets A, B, A get 1, 2, 1, and only two rows are written.
            auto [it, added] = concordance.emplace(d.bads[i].codes,
                                                   static_cast<int64_t>(concordance.size() + 1));
            concordanceOf[i] = it->second;
            if (!added) continue;
            conc.Bind(1, it->second);
            for (size_t k = 0; k < d.classifications.size(); ++k)
                conc.Bind(static_cast<int>(k + 2), d.bads[i].codes[k]);
            conc.Run("concordance");
        }
    }
    {
        // The two weight columns are named by the schema and come last, English first, to match
        // parameters 9 and 10.
        Stmt bad(db, "insert into BAD (BAD_ID, CONCORDANCE_ID, DATE_CHANGED, "
                     "ENGLISH_DESCRIPTION, FRENCH_DESCRIPTION, ENGLISH_EXCLUSION, "
                     "FRENCH_EXCLUSION, CODING_ASSIST_ENABLED, " + maxWeightColumn[0] + ", " +
                     maxWeightColumn[1] + ") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        ProgressStage("writing BADs", c.badOrder.size());
        for (size_t i : c.badOrder) {
            ProgressStep();
            const Bad& b = d.bads[i];
            bad.Bind(1, b.id).Bind(2, concordanceOf[i]).Bind(3, b.dateChanged);
            bad.Bind(4, b.description[0]).Bind(5, b.description[1]);
            bad.Bind(6, b.exclusion[0]).Bind(7, b.exclusion[1]).Bind(8, b.codingAssist);
            bad.Bind(9, MaxWeight(index[0], i, t)).Bind(10, MaxWeight(index[1], i, t));
            bad.Run("BAD " + std::to_string(b.id));
        }
    }
    ProgressStage("finishing the file", 0);
    db.Exec("commit");
    report.bads = d.bads.size();
    report.concordances = concordance.size();
}

} // namespace

BuildReport WriteDatabase(const Dataset& d, const std::string& path) {
    // All checks come before the output is opened, so a dataset that fails them never gets as far
    // as a temporary file.
    Tuning t = CheckParameters(d);
    Checked c = CheckRecords(d);
    CheckLimits(t, c);

    // Declared outside the block below so that it outlives the connection: the database is closed
    // before Commit() runs.
    OutputFile output(path);
    BuildReport report;
    {
        Db db;
        // Without SQLITE_OPEN_CREATE the file must exist already, so the OutputFile has to come
        // first. SQLite can hand back a handle even when opening fails, and Db then still closes
        // it after Fail() has read the message.
        if (sqlite3_open_v2(output.temporary().c_str(), &db.handle, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            db.Fail(output.temporary());
        Write(d, c, t, db, report);
        // Closed here and not left to the destructor, which would ignore an error. The handle is
        // cleared only on success.
        if (sqlite3_close(db.handle) != SQLITE_OK) db.Fail("closing " + output.temporary());
        db.handle = nullptr;
    }
    output.Commit();
    return report;
}
