// Classification, BAD and concordance look-ups through the library's
// exports, against the shared engine test database.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "enginedb.h"
#include "qorlib.h"
#include "tempdir.h"
#include "testdb.h"

namespace {

// Names come back in one flat array, so entry i starts at i * kNameField, and the sizes and
// offsets below are built from this stride.
const int kNameField = QOR_CLASSIFICATIONNAME_FIELD;

// A caller's field, pre-filled with a marker so a test sees what was written.
template <size_t N>
struct Field {
    // The default text is the marker the tests look for: a field that still reads "keep" was not
    // written by the call, while one the call emptied reads "". That tells a skipped NULL column
    // from an empty text.
    Field(const char* text = "keep") { Set(text); }
    // Puts the field back in its starting state between two calls in one test. strncpy copies at
    // most N - 1 characters and pads a shorter text with zeros, and the last byte is set by hand,
    // so the field is terminated whatever the length of the text.
    void Set(const char* text) {
        std::memset(bytes, 'x', sizeof bytes);
        std::strncpy(bytes, text, N - 1);
        bytes[N - 1] = '\0';
        canary = 0x5A5A5A5A;
    }
    // Reads up to the first zero byte, so it relies on the engine terminating what it writes.
    std::string str() const { return bytes; }
    // N counts the terminator: a Field<2001> holds at most 2000 characters, a Field<15> the 14
    // digits of a date.
    char bytes[N];
    // Must stay declared after bytes, so that a write running past the field reaches it. It sits
    // on the next four-byte boundary: at offset 256 for N = 256, at 32 for N = 31.
    uint32_t canary; // must survive every call
};

// A test that needs other data hands SQL to Connect and expects the look-ups after it to see the
// change. Log() gives the engine's log and is streamed into assertions where a failure would need
// explaining.
class Lookups : public EngineDbTest {};

// The expected texts are written as UTF-8 in this source, but the engine gives Windows-1252, where
// é is one byte instead of two. Any expected text with an accent has to pass through here, or the
// comparison fails.
std::string W(const char* utf8) { return Utf8ToCp1252(utf8); }

// ---------------------------------------------------------------------------
// Classification names and metadata

TEST_F(Lookups, AllClassificationNamesInNameOrder) {
    Connect();
    // Twelve entries is the most the export fills; the four extra bytes lie behind the twelfth, so
    // the first of them shows whether the call went further.
    char names[12 * kNameField + 4];
    // With every byte set to 'x', the empty names expected behind the fifth can come only from the
    // engine clearing the unused entries.
    std::memset(names, 'x', sizeof names);
    int32_t count = -1;
    ASSERT_EQ(QOR_AllClassificationNames(&count, names), 1);
    ASSERT_EQ(count, 5);
    // All twelve entries are read, not just the five that count reports, so the clearing of the
    // rest is tested too.
    EXPECT_EQ(NameFields(names, 12),
              (std::vector<std::string>{"ISIC", "NACE", "NAICS02", "SIC-E80", "SIC87", "", "", "",
                                        "", "", "", ""}));
    EXPECT_EQ(names[12 * kNameField], 'x');
}

TEST_F(Lookups, NoClassificationGivesCountZeroAndEmptyNames) {
    // schema only: no classification at all
    const std::string db = cwd.file("empty.mdb");
    // Builds its own database instead of using Connect(), because the shared test data has
    // classifications and this case needs none.
    BuildDatabase(db, {});
    WriteIni(cwd.path(), db);
    ASSERT_EQ(QOR_Connect(), 1);
    char names[12 * kNameField];
    std::memset(names, 'x', sizeof names);
    // Starts at -1, so that the 0 expected below proves the call wrote the count even though it
    // found nothing.
    int32_t count = -1;
    EXPECT_EQ(QOR_AllClassificationNames(&count, names), 2);
    EXPECT_EQ(count, 0);
    // The status for no rows does not exempt the call from clearing: a caller that ignores the 2
    // still reads twelve terminated, empty names.
    for (int i = 0; i < 12; ++i) EXPECT_STREQ(names + i * kNameField, "") << i;
}

TEST_F(Lookups, MetadataOfBothLanguages) {
    Connect();
    Field<31> acronym;
    Field<256> title;
    Field<2001> description;
    Field<11> format;
    // The stored name is NAICS02: the look-up ignores case and drops trailing blanks. Leading
    // blanks count, as the status test below shows.
    ASSERT_EQ(QOR_GetClassificationMetadata("naics02  ", 1, acronym.bytes, title.bytes,
                                            description.bytes, format.bytes),
              1);
    EXPECT_EQ(acronym.str(), "SCIAN 2002");
    EXPECT_EQ(title.str(),
              W("Système de classification des industries de l'Amérique du Nord 2002"));
    EXPECT_EQ(format.str(), "------");
    ASSERT_EQ(QOR_GetClassificationMetadata("NACE", 0, acronym.bytes, title.bytes,
                                            description.bytes, format.bytes),
              1);
    // The fields still held the first call's texts. "NACE" is shorter than "SCIAN 2002", so an
    // exact match also shows that the new text was terminated and nothing of the old one shows
    // through.
    EXPECT_EQ(acronym.str(), "NACE");
    EXPECT_EQ(description.str(), "European classification.");
    EXPECT_EQ(format.str(), "--.--");
    EXPECT_EQ(acronym.canary, 0x5A5A5A5Au);
    EXPECT_EQ(description.canary, 0x5A5A5A5Au);
}

TEST_F(Lookups, MetadataStatusesInCheckOrder) {
    Connect();
    // Several rows are wrong in more than one way, and the status tells which check ran first.
    // {"NOPE", 7} gives 3 and not 11, so the name is looked up before the language is examined; a
    // change of that order changes what callers see.
    struct Case {
        const char* name;
        int32_t language;
        int32_t status;
    } cases[] = {
        {"", 7, 101},           // empty name first
        {"   ", 7, 101},        // only blanks is empty
        {"NOPE", 7, 3},         // unknown name before the language
        {" NACE", 0, 3},        // leading blanks are kept
        {"NACE", 2, 11},
        {"SIC87", 1, 2},        // no French row
    };
    for (const Case& c : cases) {
        Field<31> acronym;
        Field<256> title;
        Field<2001> description;
        Field<11> format;
        EXPECT_EQ(QOR_GetClassificationMetadata(c.name, c.language, acronym.bytes, title.bytes,
                                                description.bytes, format.bytes),
                  c.status)
            << "'" << c.name << "' " << c.language;
        // The first and the last output stand for all four: a call that does not give 1 must leave
        // the caller's texts alone.
        EXPECT_EQ(acronym.str(), "keep");
        EXPECT_EQ(format.str(), "keep");
    }
}

TEST_F(Lookups, MetadataOfAStoredNameWithAQuote) {
    // Two quotes inside an SQL literal stand for one, so the stored name is O'NEIL. The look-up
    // puts the name into its statement as a literal and must double the quote again, or the
    // literal would end after the O.
    Connect("insert into CLASSIFICATION values ('O''NEIL', 'ONEIL');"
            "insert into CLASSIFICATION_INFO values ('O''NEIL', 0, 'ON', 'Quoted', 'Q.', '--');");
    Field<31> acronym;
    Field<256> title;
    Field<2001> description;
    Field<11> format;
    ASSERT_EQ(QOR_GetClassificationMetadata("o'neil", 0, acronym.bytes, title.bytes,
                                            description.bytes, format.bytes),
              1)
        << Log();
    EXPECT_EQ(acronym.str(), "ON");
    EXPECT_EQ(title.str(), "Quoted");
}

TEST_F(Lookups, MetadataNullColumnsLeaveTheCallersFields) {
    // Only two of the four columns become NULL, so the test can see that each column is handled by
    // itself: ACRONYM is still written while TITLE and EMPTY_FORMAT are skipped.
    Connect("update CLASSIFICATION_INFO set TITLE = NULL, EMPTY_FORMAT = NULL "
            "where CLASSIFICATION_NAME = 'ISIC' and LANGUAGE = 0;");
    Field<31> acronym;
    Field<256> title;
    Field<2001> description;
    Field<11> format;
    ASSERT_EQ(QOR_GetClassificationMetadata("ISIC", 0, acronym.bytes, title.bytes,
                                            description.bytes, format.bytes),
              1);
    EXPECT_EQ(acronym.str(), "ISIC");
    EXPECT_EQ(title.str(), "keep");
    EXPECT_EQ(format.str(), "keep");
}

// ---------------------------------------------------------------------------
// Titles and details of a code

TEST_F(Lookups, ClassificationGivesBothLanguages) {
    Connect();
    Field<256> enTitle, frTitle;
    Field<2001> enDetails, frDetails;
    // Both keys are normalised before the query: the name matches in lower case, and the blanks
    // behind 0111 are dropped.
    ASSERT_EQ(QOR_GetClassification("sic-e80", "0111   ", enTitle.bytes, enDetails.bytes,
                                    frTitle.bytes, frDetails.bytes),
              1);
    EXPECT_EQ(enTitle.str(), "Wheat farms");
    EXPECT_EQ(enDetails.str(), "Wheat.");
    EXPECT_EQ(frTitle.str(), W("Fermes de blé"));
    EXPECT_EQ(frDetails.str(), W("Blé."));
}

TEST_F(Lookups, ClassificationNullColumnsAndLongDetails) {
    Connect();
    Field<256> enTitle, frTitle;
    Field<2001> enDetails, frDetails;
    // NULL French title and details keep the caller's texts.
    ASSERT_EQ(QOR_GetClassification("NAICS02", "339999", enTitle.bytes, enDetails.bytes,
                                    frTitle.bytes, frDetails.bytes),
              1);
    // The English title is delivered although the French columns of the same row are NULL; one
    // missing value does not stop the others.
    EXPECT_EQ(enTitle.str(), "All other miscellaneous manufacturing");
    EXPECT_EQ(frTitle.str(), "keep");
    EXPECT_EQ(frDetails.str(), "keep");
    // Details of 2400 characters arrive cut to 2000.
    ASSERT_EQ(QOR_GetClassification("NAICS02", "722110", enTitle.bytes, enDetails.bytes,
                                    frTitle.bytes, frDetails.bytes),
              1);
    // 2000 characters and the terminator fill the 2001 bytes exactly, and the canary check that
    // follows shows the cut came before the end of the field. The cut is silent for the caller:
    // the status is still 1.
    EXPECT_EQ(enDetails.str().size(), 2000u);
    EXPECT_EQ(enDetails.canary, 0x5A5A5A5Au);
}

TEST_F(Lookups, ClassificationStatuses) {
    Connect();
    struct Case {
        const char* name;
        const char* code;
        int32_t status;
    } cases[] = {
        {"", "", 101}, {"NACE", "    ", 102}, {"NOPE", "01", 3},
        {"NACE", "99.99", 2}, // not in the table: fields untouched
        {"ISIC", "O'12", 1},  // a quote in the code
    };
    for (const Case& c : cases) {
        Field<256> enTitle, frTitle;
        Field<2001> enDetails, frDetails;
        EXPECT_EQ(QOR_GetClassification(c.name, c.code, enTitle.bytes, enDetails.bytes,
                                        frTitle.bytes, frDetails.bytes),
                  c.status)
            << c.name << " " << c.code;
        // Only a found row may write. The four fields are joined so that one comparison covers
        // them: four untouched markers give "keepkeepkeepkeep".
        if (c.status != 1) {
            EXPECT_EQ(enTitle.str() + enDetails.str() + frTitle.str() + frDetails.str(),
                      "keepkeepkeepkeep");
        } else {
            EXPECT_EQ(enTitle.str(), "Code with a quote");
        }
    }
}

TEST_F(Lookups, ClassificationDescriptionByLanguage) {
    Connect();
    Field<256> title;
    Field<2001> details;
    ASSERT_EQ(QOR_GetClassificationDescription("NACE", "01.23", 1, title.bytes, details.bytes), 1);
    EXPECT_EQ(title.str(), W("Élevage de porcins"));
    EXPECT_EQ(details.str(), "Porcins.");
    // Same code, other language, same buffers: the English title has to replace the French one
    // left by the call before.
    ASSERT_EQ(QOR_GetClassificationDescription("NACE", "01.23", 0, title.bytes, details.bytes), 1);
    EXPECT_EQ(title.str(), "Farming of swine");
}

TEST_F(Lookups, CheckOrderDiffersBetweenDescriptionAndMajorActivity) {
    Connect();
    Field<256> title;
    Field<2001> details;
    Field<31> activity;
    // The description look-up checks the name before the language ...
    EXPECT_EQ(QOR_GetClassificationDescription("NOPE", "01", 5, title.bytes, details.bytes), 3);
    // ... the major-activity and parent look-ups the language first.
    EXPECT_EQ(QOR_GetMajorActivity("NOPE", "01", 5, activity.bytes, title.bytes), 11);
    Field<11> parent;
    EXPECT_EQ(QOR_GetParentCode("NOPE", "01", 5, parent.bytes, title.bytes), 11);
    // With a valid language the same unknown name now gives 3, which shows that the 11 above came
    // from the order of the checks and not from the name being ignored.
    EXPECT_EQ(QOR_GetParentCode("NOPE", "01", 0, parent.bytes, title.bytes), 3);
    // An empty code is reported before a wrong language, and an empty name before both, as the
    // next line shows. These two checks need no database.
    EXPECT_EQ(QOR_GetClassificationDescription("NACE", "", 5, title.bytes, details.bytes), 102);
    EXPECT_EQ(QOR_GetClassificationDescription("", "", 5, title.bytes, details.bytes), 101);
    // None of the failing calls above got as far as writing an output, although the fields were
    // shared by all of them.
    EXPECT_EQ(parent.str(), "keep");
    EXPECT_EQ(title.str(), "keep");
}

// ---------------------------------------------------------------------------
// Parent codes

TEST_F(Lookups, ParentCodes) {
    Connect();
    // The parent is the code without its last character, and without a dot left at the end: "12.3"
    // becomes "12." and then "12", while "01.23" becomes "01.2". Trailing blanks go first, so
    // "722410 " gives "72241" and not "722410".
    struct Case {
        const char* name;
        const char* code;
        int32_t status;
        const char* parent;
        const char* title;
    } cases[] = {
        {"SIC-E80", "1234", 1, "123", "Test group"},
        {"NACE", "12.3", 1, "12", "Test division"},
        {"NACE", "01.23", 1, "01.2", "Farming of animals"},
        {"NAICS02", "722410 ", 2, "72241", "keep"}, // no row for 72241: 2, parent written
        {"SIC-E80", "1", 2, "", "keep"},            // one character: empty parent
    };
    for (const Case& c : cases) {
        Field<11> parent;
        Field<256> title;
        EXPECT_EQ(QOR_GetParentCode(c.name, c.code, 0, parent.bytes, title.bytes), c.status)
            << c.code;
        // Checked for status 2 as well: the parent is worked out from the code alone and is handed
        // over whether or not the table has a row for it. Only the title depends on that row.
        EXPECT_EQ(parent.str(), c.parent) << c.code;
        EXPECT_EQ(title.str(), c.title) << c.code;
        EXPECT_EQ(parent.canary, 0x5A5A5A5Au);
    }
}

TEST_F(Lookups, ParentStandsOnALaterFailure) {
    // A title column the code table lacks: the statement fails after the
    // parent was written.
    Connect("update SYSTEM_COLUMN_NAME set COLUMN_NAME = 'NO_SUCH_TITLE' "
            "where TABLE_ID = 'SICE1980' and COLUMN_ID = 'TITLE' and LANGUAGE = 1;");
    Field<11> parent;
    Field<256> title;
    // -2 means that a statement failed, where 2 means that it ran and found nothing.
    // SYSTEM_COLUMN_NAME supplies the physical column for a logical one by table and language, so
    // the altered row is met only when the French title of this table is asked for.
    EXPECT_EQ(QOR_GetParentCode("SIC-E80", "1234", 1, parent.bytes, title.bytes), -2);
    EXPECT_EQ(parent.str(), "123");
    EXPECT_EQ(title.str(), "keep");
    const std::string log = Log();
    // The log must name the ODBC call that failed and quote the statement, so that a wrong column
    // name in the system table can be found from the log alone.
    EXPECT_NE(log.find("SQLExecDirect (HStmt, QueryDef, SQL_NTS): "), std::string::npos) << log;
    EXPECT_NE(log.find("select NO_SUCH_TITLE from SICE1980 where CODE = '123'"), std::string::npos)
        << log;
}

// ---------------------------------------------------------------------------
// Major activities

TEST_F(Lookups, MajorActivityOfACode) {
    Connect();
    Field<31> name;
    Field<256> text;
    // The activity is the row whose FROM_CODE and TO_CODE enclose the code, compared as text; the
    // trace test further down shows the condition.
    ASSERT_EQ(QOR_GetMajorActivity("SIC87", "0111", 0, name.bytes, text.bytes), 1);
    EXPECT_EQ(name.str(), "AGRICULTURE");
    EXPECT_EQ(text.str(), "Agriculture");
    // A NULL text leaves the caller's text.
    name.Set("keep");
    text.Set("keep");
    ASSERT_EQ(QOR_GetMajorActivity("SIC87", "7699", 1, name.bytes, text.bytes), 1);
    // The name is still delivered from the row whose text is NULL, so a caller has to preset the
    // text to recognise this case.
    EXPECT_EQ(name.str(), "SERVICES");
    EXPECT_EQ(text.str(), "keep");
    // A quote in the code reaches the statement doubled.
    EXPECT_EQ(QOR_GetMajorActivity("ISIC", "O'12", 0, name.bytes, text.bytes), 2) << Log();
}

TEST_F(Lookups, MajorActivityOutsideEveryRangeIsNeverAll) {
    Connect();
    Field<31> name;
    Field<256> text;
    // 5812 lies only in the range of "(ALL)".
    EXPECT_EQ(QOR_GetMajorActivity("SIC-E80", "5812", 0, name.bytes, text.bytes), 2);
    EXPECT_EQ(name.str(), "keep");
    EXPECT_EQ(QOR_GetMajorActivity("SIC-E80", "", 0, name.bytes, text.bytes), 102);
    EXPECT_EQ(QOR_GetMajorActivity("", "0111", 0, name.bytes, text.bytes), 101);
    EXPECT_EQ(QOR_GetMajorActivity("SIC-E80", "0111", 2, name.bytes, text.bytes), 11);
}

// A caller's array for one page of major activities, with one record more than the page size, so
// that a write past max lands in memory the test owns and can inspect.
struct Page {
    explicit Page(int size) : records(size + 1) {
        std::memset(records.data(), 'x', records.size() * sizeof(MajorActivityRecord));
    }
    // The length is bounded by the 31 bytes of the field, because a record the engine never
    // touched holds only 'x' and has no terminator to stop at.
    std::string Name(int i) const { return std::string(records[i].Name, strnlen(records[i].Name, 31)); }
    std::vector<MajorActivityRecord> records;
    int32_t count = -1;
};

TEST_F(Lookups, MajorActivitiesPagesOf150) {
    Connect();
    Page first(100);
    // 13 says that the page came back full, so more rows may follow; 1 says that it came back
    // short and is therefore the last; 2 says that no row lies at or after start.
    ASSERT_EQ(QOR_AllMajorActivities("nace", 0, 0, 100, &first.count, first.records.data()), 13)
        << Log();
    ASSERT_EQ(first.count, 100);
    EXPECT_EQ(first.Name(0), "(ALL)");
    EXPECT_EQ(first.Name(1), "AGRICULTURE");
    EXPECT_EQ(first.Name(2), "GROUP 001");
    // "(ALL)" and "AGRICULTURE" take the first two places, so from index 2 on row i is GROUP i -
    // 1: row 99 is GROUP 098. The expected names on the later pages follow from the same sum.
    EXPECT_EQ(first.Name(99), "GROUP 098");
    EXPECT_STREQ(first.records[99].Text, "Group 98");
    EXPECT_EQ(first.records[100].Name[0], 'x'); // nothing past max

    Page second(100);
    // The test data has 150 rows for NACE, so a page of 100 from row 100 gets 50: rows 100 to 149,
    // GROUP 099 to GROUP 148.
    ASSERT_EQ(QOR_AllMajorActivities("NACE", 1, 100, 100, &second.count, second.records.data()),
              1);
    ASSERT_EQ(second.count, 50); // the second block's rows only, no stale rows
    EXPECT_EQ(second.Name(0), "GROUP 099");
    EXPECT_EQ(second.Name(49), "GROUP 148");
    EXPECT_STREQ(second.records[49].Text, "Groupe 148");
    EXPECT_EQ(second.records[50].Name[0], 'x');

    // A page across the two blocks.
    Page across(60);
    // Rows 70 to 129 are wanted while the blocks meet at row 100, so 30 rows come from each block.
    // GROUP 069 first and GROUP 128 last show that none was lost or repeated at the seam.
    ASSERT_EQ(QOR_AllMajorActivities("NACE", 0, 70, 60, &across.count, across.records.data()), 13);
    EXPECT_EQ(across.Name(0), "GROUP 069");
    EXPECT_EQ(across.Name(59), "GROUP 128");

    Page beyond(10);
    // 150 is the first row that does not exist, the nearest start that must give 2.
    EXPECT_EQ(QOR_AllMajorActivities("NACE", 0, 150, 10, &beyond.count, beyond.records.data()), 2);
    EXPECT_EQ(beyond.count, 0);
    // A start far beyond the end behaves the same as one just behind it.
    EXPECT_EQ(QOR_AllMajorActivities("NACE", 0, 250, 10, &beyond.count, beyond.records.data()), 2);
}

TEST_F(Lookups, MajorActivitiesExactlyOneFullPage) {
    Connect();
    Page page(100);
    // Exactly 100 rows exist, so nothing follows this page and the status is still 13. A caller
    // paging through must be ready for a next page with status 2 and count 0.
    EXPECT_EQ(QOR_AllMajorActivities("ISIC", 0, 0, 100, &page.count, page.records.data()), 13);
    EXPECT_EQ(page.count, 100);
    EXPECT_EQ(page.Name(99), "GROUP 098");
    EXPECT_EQ(QOR_AllMajorActivities("ISIC", 0, 100, 100, &page.count, page.records.data()), 2);
    EXPECT_EQ(page.count, 0);
    // A short page that is full still gives 13.
    Page five(5);
    // Rows 95 to 99 fill the page of five to its last place, with the final row of the table in
    // it.
    EXPECT_EQ(QOR_AllMajorActivities("ISIC", 0, 95, 5, &five.count, five.records.data()), 13);
    EXPECT_EQ(five.Name(4), "GROUP 098");
}

TEST_F(Lookups, MajorActivitiesNullTextInABlock) {
    Connect();
    Page page(10);
    ASSERT_EQ(QOR_AllMajorActivities("SIC87", 1, 0, 10, &page.count, page.records.data()), 1);
    ASSERT_EQ(page.count, 3);
    EXPECT_EQ(page.Name(0), "(ALL)");
    EXPECT_STREQ(page.records[0].Text, W("Toutes les activités").c_str());
    // The NULL text is empty; the name of the same row is still read.
    EXPECT_EQ(page.Name(2), "SERVICES");
    // The single look-up treats the same row differently: QOR_GetMajorActivity leaves the caller's
    // text for this NULL, while the list writes an empty one.
    EXPECT_STREQ(page.records[2].Text, "");
}

TEST_F(Lookups, MajorActivitiesStatuses) {
    Connect();
    struct Case {
        const char* name;
        int32_t language, start, max, status;
    } cases[] = {
        {"", 9, -1, 0, 23},   // start first
        {"", 9, 0, 0, 22},    // then max
        {"", 9, 0, 101, 22},
        {"", 9, 0, 1, 11},    // then the language
        {"", 0, 0, 1, 3},     // an empty name is unknown, not 101
        {"NOPE", 0, 0, 1, 3},
    };
    for (const Case& c : cases) {
        Page page(2);
        // A value no call would give, so the 0 expected below shows that count is reset before the
        // arguments are checked, whichever check then fails.
        page.count = 77;
        EXPECT_EQ(QOR_AllMajorActivities(c.name, c.language, c.start, c.max, &page.count,
                                         page.records.data()),
                  c.status)
            << c.start << " " << c.max;
        EXPECT_EQ(page.count, 0);
        // The records, unlike the count, are not touched when an argument is refused.
        EXPECT_EQ(page.records[0].Name[0], 'x');
    }
}

TEST_F(Lookups, MajorActivitiesTruncatedTextIsLoggedAndUsed) {
    // hex(zeroblob(150)) is 300 zeros, and replacing each of the 150 pairs with "ab" leaves a text
    // of 300 characters, 45 more than the 255 the record can hold.
    Connect(
        "update MAJOR_ACTIVITY set ENGLISH_TEXT = replace(hex(zeroblob(150)), '00', 'ab') "
        "where CLASSIFICATION_INTERNAL_NAME = 'USSIC1987' and MAJOR_ACTIVITY_NAME = 'SERVICES';");
    Page page(10);
    ASSERT_EQ(QOR_AllMajorActivities("SIC87", 0, 0, 10, &page.count, page.records.data()), 1);
    ASSERT_EQ(page.count, 3);
    EXPECT_EQ(std::strlen(page.records[2].Text), 255u);
    // 01004 is the ODBC state for a text cut on the right. It is a warning: the row is used with
    // its shortened text and the page still gives 1, but the loss is on record.
    EXPECT_NE(Log().find("SQLSTATE = 01004"), std::string::npos) << Log();
}

TEST_F(Lookups, MissingLogicalColumnFails) {
    Connect("delete from SYSTEM_COLUMN_NAME where TABLE_ID = 'MAJOR_ACTIVITY' and LANGUAGE = 1;");
    Page page(10);
    // Only the French column names are gone. A column that cannot be resolved is a failure, not an
    // empty result, and the count is 0 all the same.
    EXPECT_EQ(QOR_AllMajorActivities("NACE", 1, 0, 10, &page.count, page.records.data()), -2);
    EXPECT_EQ(page.count, 0);
    EXPECT_NE(Log().find("A subroutine failed"), std::string::npos);
    Field<31> name;
    Field<256> text;
    EXPECT_EQ(QOR_GetMajorActivity("NACE", "01.11", 1, name.bytes, text.bytes), -2);
    // English works on the same connection right after the French failures, so the column names
    // are resolved for the language asked for and a failure does not spoil later calls.
    EXPECT_EQ(QOR_GetMajorActivity("NACE", "01.11", 0, name.bytes, text.bytes), 1);
}

// ---------------------------------------------------------------------------
// BADs

TEST_F(Lookups, BadWithDateAndComposedTexts) {
    Connect();
    int32_t concordance = -1;
    Field<15> date;
    Field<256> en, fr;
    ASSERT_EQ(QOR_GetBAD(1, &concordance, date.bytes, en.bytes, fr.bytes), 1);
    EXPECT_EQ(concordance, 1);
    EXPECT_EQ(date.str(), "20010203040506");
    // The text is composed as description, ", except ", exclusion; the French one uses ", à
    // l'exception de " in the same place.
    EXPECT_EQ(en.str(), "Hog farms, except hog breeding services");
    EXPECT_EQ(fr.str(), W("Élevage de porcs, à l'exception de services de reproduction porcine"));
    EXPECT_EQ(date.canary, 0x5A5A5A5Au);

    ASSERT_EQ(QOR_GetBAD(2, &concordance, date.bytes, en.bytes, fr.bytes), 1);
    EXPECT_EQ(date.str(), "20030517140209");
    // Without an exclusion the joining words are left out as well, so the text does not end in
    // "except".
    EXPECT_EQ(en.str(), "Hog and pig services"); // NULL exclusion
}

TEST_F(Lookups, BadNullAndEmptyValuesGiveEmptyTexts) {
    Connect();
    int32_t concordance = -1;
    Field<15> date;
    Field<256> en, fr;
    ASSERT_EQ(QOR_GetBAD(3, &concordance, date.bytes, en.bytes, fr.bytes), 1);
    // NULL is handled otherwise here than in the classification look-ups: the date and the texts
    // are emptied, so nothing of the caller's or of an earlier BAD remains.
    EXPECT_EQ(date.str(), ""); // NULL date
    EXPECT_EQ(en.str(), "Pig farming"); // empty exclusion
    ASSERT_EQ(QOR_GetBAD(9, &concordance, date.bytes, en.bytes, fr.bytes), 1);
    // The fields held BAD 3's texts, so "" proves that this call wrote the field.
    EXPECT_EQ(en.str(), ""); // NULL description
    EXPECT_EQ(fr.str(), "Sans description anglaise");
    // Left out of the concordance search, still read here.
    ASSERT_EQ(QOR_GetBAD(11, &concordance, date.bytes, en.bytes, fr.bytes), 1);
    EXPECT_EQ(en.str(), "Hog slaughtering");
}

TEST_F(Lookups, BadLongDescriptionWithExclusion) {
    Connect();
    int32_t concordance = -1;
    Field<15> date;
    Field<256> en, fr;
    ASSERT_EQ(QOR_GetBAD(10, &concordance, date.bytes, en.bytes, fr.bytes), 1);
    ASSERT_EQ(en.str().size(), 255u);
    // Twelve times 20 characters and the 15 of "Lengthy descrip" make 255, which is all the field
    // can hold before any exclusion is added.
    const std::string description =
        "Lengthy description Lengthy description Lengthy description Lengthy description "
        "Lengthy description Lengthy description Lengthy description Lengthy description "
        "Lengthy description Lengthy description Lengthy description Lengthy description "
        "Lengthy descrip";
    ASSERT_EQ(description.size(), 255u);
    // The exclusion no longer fits, and three dots replace the last three characters to show that
    // something is missing: 252 + 3 = 255.
    EXPECT_EQ(en.str(), description.substr(0, 252) + "...");
    EXPECT_EQ(en.canary, 0x5A5A5A5Au);
}

TEST_F(Lookups, UnknownBadLeavesEveryOutput) {
    Connect();
    int32_t concordance = -7;
    Field<15> date;
    Field<256> en, fr;
    EXPECT_EQ(QOR_GetBAD(999999, &concordance, date.bytes, en.bytes, fr.bytes), 2);
    // A negative id is not refused by a check of its own; it is looked up like any other and
    // simply has no row.
    EXPECT_EQ(QOR_GetBAD(-5, &concordance, date.bytes, en.bytes, fr.bytes), 2);
    EXPECT_EQ(concordance, -7);
    EXPECT_EQ(date.str() + en.str() + fr.str(), "keepkeepkeep");
    EXPECT_EQ(QOR_GetBADDescription(999999, 0, &concordance, date.bytes, en.bytes), 2);
    // The language is checked before the BAD is looked up, so an unknown BAD with a wrong language
    // gives 11 and not 2.
    EXPECT_EQ(QOR_GetBADDescription(999999, 3, &concordance, date.bytes, en.bytes), 11);
    EXPECT_EQ(concordance, -7);
    EXPECT_EQ(date.str() + en.str(), "keepkeep");
}

// A damaged BAD row: its concordance id reads as 0 when it is NULL, no
// number, or past int32, with one entry naming the BAD; a valid id reads as
// it is, with nothing logged. No output keeps the caller's value.
TEST_F(Lookups, BadConcordanceIdThatIsNoIdReadsAsZero) {
    // BAD without its NOT NULL, so that a row can hold anything.
    Connect("alter table BAD rename to BAD_FULL;"
            "create table BAD (BAD_ID INTEGER PRIMARY KEY, CONCORDANCE_ID, DATE_CHANGED, "
            "ENGLISH_DESCRIPTION, FRENCH_DESCRIPTION, ENGLISH_EXCLUSION, FRENCH_EXCLUSION, "
            "CODING_ASSIST_ENABLED, ENGLISH_MAX_WEIGHT, FRENCH_MAX_WEIGHT);"
            "insert into BAD select * from BAD_FULL;"
            "update BAD set CONCORDANCE_ID = case BAD_ID when 1 then NULL when 2 then 'abc' "
            "when 3 then 9999999999 when 4 then 2147483648 when 5 then '12x' "
            "when 6 then 2147483647 when 7 then -5 when 8 then 12.0 end where BAD_ID <= 8;");
    // The ids bracket the int32 limit: 2147483647 is the largest that fits and is kept, 2147483648
    // is one more and reads as 0. A negative id is valid, and so is 12.0, which reads as 12.
    struct Case {
        int32_t bad;
        int32_t id;
        const char* logged; // the entry's message, or null for none
    } cases[] = {
        {1, 0, "BAD 1: CONCORDANCE_ID is NULL; it reads as 0."},
        {2, 0, "BAD 2: CONCORDANCE_ID 'abc' is no valid id; it reads as 0."},
        {3, 0, "BAD 3: CONCORDANCE_ID '9999999999' is no valid id; it reads as 0."},
        {4, 0, "BAD 4: CONCORDANCE_ID '2147483648' is no valid id; it reads as 0."},
        {5, 0, "BAD 5: CONCORDANCE_ID '12x' is no valid id; it reads as 0."},
        {6, 2147483647, nullptr},
        {7, -5, nullptr},
        {8, 12, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        // Clears the log before each case, since the entries are counted below and those of the
        // case before would be counted too.
        std::remove(cwd.file("server.log").c_str());
        // Both start at a value that no case expects, so a 0 can only have been written by the
        // call.
        int32_t both = -7, one = -7;
        Field<15> date;
        Field<256> en, fr, text;
        ASSERT_EQ(QOR_GetBAD(c.bad, &both, date.bytes, en.bytes, fr.bytes), 1);
        ASSERT_EQ(QOR_GetBADDescription(c.bad, 1, &one, date.bytes, text.bytes), 1);
        EXPECT_EQ(both, c.id);
        EXPECT_EQ(one, c.id);
        const std::string log = Log();
        if (c.logged) {
            // One entry per look-up, each naming the BAD.
            const std::string message = std::string("\n") + c.logged + "\n";
            // Three searches count the entries: the first two must succeed, one for each look-up
            // above, and the third must fail. The newlines around the message make it match a
            // whole line, and each search starts one character past the last match.
            const size_t first = log.find(message);
            ASSERT_NE(first, std::string::npos) << log;
            EXPECT_NE(log.find(message, first + 1), std::string::npos) << log;
            EXPECT_EQ(log.find(message, log.find(message, first + 1) + 1), std::string::npos);
        } else {
            // Valid ids must leave the log empty, not merely free of this message.
            EXPECT_EQ(log, "");
        }
    }
    // The search's rows read their concordance ids the same way.
    std::remove(cwd.file("server.log").c_str());
    SearchResultRecord rows[20];
    int32_t count = 0, total = 0;
    ASSERT_EQ(QOR_SearchBAD("hog pig", "", "", 0, 0, 0, 20, 1, &count, &total, rows), 1);
    std::map<int32_t, int32_t> found;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t bad = rows[i].BADId; // a copy: the record is packed
        found[bad] = rows[i].ConcordanceId;
    }
    // Has to come before the comparisons: found[1] on a missing key would insert a 0 and pass even
    // if the search had never returned BAD 1.
    ASSERT_TRUE(found.count(1) && found.count(2));
    EXPECT_EQ(found[1], 0);
    EXPECT_EQ(found[2], 0);
    EXPECT_NE(Log().find("\nBAD 1: CONCORDANCE_ID is NULL; it reads as 0.\n"), std::string::npos);
}

TEST_F(Lookups, BadDescriptionOfOneLanguage) {
    Connect();
    int32_t concordance = -1;
    Field<15> date;
    Field<256> text;
    ASSERT_EQ(QOR_GetBADDescription(5, 1, &concordance, date.bytes, text.bytes), 1);
    EXPECT_EQ(concordance, 5);
    EXPECT_EQ(date.str(), "20020115083000");
    // The joining words are put in as they stand, with no elision: "de autobus" is what the engine
    // gives, and the expected text must keep it.
    EXPECT_EQ(text.str(), W("Services d'autobus, à l'exception de autobus scolaires"));
    ASSERT_EQ(QOR_GetBADDescription(5, 0, &concordance, date.bytes, text.bytes), 1);
    EXPECT_EQ(text.str(), "Bus services, except school buses");
}

// ---------------------------------------------------------------------------
// Concordances

std::vector<ConcordanceRecord> Records(const char* code = "keep") {
    // Twelve entries is the limit of the export; the thirteenth is a guard that must still hold
    // its markers afterwards.
    std::vector<ConcordanceRecord> records(13);
    for (auto& r : records) {
        // Name and code get different markers, since the engine may write the name of an entry and
        // yet leave its code.
        std::strcpy(r.ClassificationName, "old");
        std::strcpy(r.Code, code);
    }
    return records;
}

TEST_F(Lookups, ConcordanceInNameOrder) {
    Connect();
    auto records = Records();
    int32_t count = -1;
    ASSERT_EQ(QOR_GetConcordance(1, &count, records.data()), 1);
    ASSERT_EQ(count, 5);
    const char* names[] = {"ISIC", "NACE", "NAICS02", "SIC-E80", "SIC87"};
    // The codes line up with the names above them by index, so the test also catches a code
    // delivered under the wrong classification.
    const char* codes[] = {"0122", "01.23", "112210", "0213", "0213"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(records[i].ClassificationName, names[i]);
        EXPECT_STREQ(records[i].Code, codes[i]);
    }
    // The entry behind the last one reported is left as it was; unlike the list of names, this
    // export does not clear the rest of the array.
    EXPECT_STREQ(records[5].ClassificationName, "old");
}

TEST_F(Lookups, ConcordanceNullCodeKeepsTheCallersCode) {
    Connect();
    auto records = Records();
    int32_t count = -1;
    ASSERT_EQ(QOR_GetConcordance(3, &count, records.data()), 1);
    EXPECT_STREQ(records[4].ClassificationName, "SIC87");
    // A classification without a code keeps its entry and its place in the count. Callers that
    // reuse the array must clear the codes first, or an old code would look like the answer.
    EXPECT_STREQ(records[4].Code, "keep");
    EXPECT_STREQ(records[3].Code, "0213");
}

TEST_F(Lookups, UnknownConcordanceGivesNamesAndCount) {
    Connect();
    auto records = Records();
    int32_t count = -1;
    EXPECT_EQ(QOR_GetConcordance(424242, &count, records.data()), 2);
    // The names come from the list of classifications and not from the concordance row, so they
    // and the count are delivered with status 2 as well; only the codes are missing.
    EXPECT_EQ(count, 5);
    EXPECT_STREQ(records[0].ClassificationName, "ISIC");
    EXPECT_STREQ(records[4].ClassificationName, "SIC87");
    EXPECT_STREQ(records[0].Code, "keep");
}

// ---------------------------------------------------------------------------
// The statements, as the debug trace shows them before they run.

TEST_F(Lookups, DebugTraceShowsEachStatement) {
    // The second argument switches the debug trace on; the first one is empty because the standard
    // data will do.
    Connect("", "1");
    Field<31> a;
    Field<256> t1, t2;
    Field<2001> d1, d2;
    Field<11> f;
    Field<15> date;
    int32_t n = 0;
    auto records = std::vector<ConcordanceRecord>(12);
    std::vector<MajorActivityRecord> page(5);
    // The statuses of these calls are ignored on purpose: the test is about the text of the
    // statements, which is traced whether or not a row is found.
    QOR_GetClassificationMetadata("NACE", 1, a.bytes, t1.bytes, d1.bytes, f.bytes);
    QOR_GetClassification("ISIC", "O'12", t1.bytes, d1.bytes, t2.bytes, d2.bytes);
    QOR_GetClassificationDescription("NACE", "01.23", 1, t1.bytes, d1.bytes);
    QOR_GetParentCode("NACE", "12.3", 0, f.bytes, t1.bytes);
    QOR_GetMajorActivity("SIC87", "0111", 1, a.bytes, t1.bytes);
    QOR_AllMajorActivities("SIC87", 0, 0, 5, &n, page.data());
    QOR_GetBAD(7, &n, date.bytes, t1.bytes, t2.bytes);
    QOR_GetBADDescription(7, 1, &n, date.bytes, t1.bytes);
    // The minus sign has to appear in the statement as it is, so an id below zero is used.
    QOR_GetConcordance(-4, &n, records.data());
    QOR_Disconnect();
    const std::string trace = ReadFile(cwd.file("trace.log"));
    // Taken together these fix which columns are read, how quotes are doubled and where a language
    // selects the column, so a change to the building of a statement shows up here.
    const char* statements[] = {
        "select ACRONYM, TITLE, DESCRIPTION, EMPTY_FORMAT from CLASSIFICATION C inner join "
        "CLASSIFICATION_INFO CI on C.CLASSIFICATION_NAME = CI.CLASSIFICATION_NAME where "
        "C.CLASSIFICATION_NAME = 'NACE' and LANGUAGE = 1",
        "select ENGLISH_TITLE, ENGLISH_DETAILS, FRENCH_TITLE, FRENCH_DETAILS from ISIC3 where "
        "CODE = 'O''12'",
        "select FRENCH_TITLE, FRENCH_DETAILS from NACE1 where CODE = '01.23'",
        "select ENGLISH_TITLE from NACE1 where CODE = '12'",
        "select MAJOR_ACTIVITY_NAME, FRENCH_TEXT from MAJOR_ACTIVITY where MAJOR_ACTIVITY_NAME <> "
        "'(ALL)' and CLASSIFICATION_INTERNAL_NAME = 'USSIC1987' and FROM_CODE <= '0111' AND "
        "TO_CODE >= '0111'",
        "select MAJOR_ACTIVITY_NAME, ENGLISH_TEXT from MAJOR_ACTIVITY where "
        "CLASSIFICATION_INTERNAL_NAME = 'USSIC1987' order by MAJOR_ACTIVITY_NAME",
        "select BAD.CONCORDANCE_ID, BAD.DATE_CHANGED, BAD.ENGLISH_DESCRIPTION, "
        "BAD.FRENCH_DESCRIPTION, BAD.ENGLISH_EXCLUSION, BAD.FRENCH_EXCLUSION from BAD where "
        "BAD_ID = 7",
        "select BAD.CONCORDANCE_ID, BAD.DATE_CHANGED, BAD.FRENCH_DESCRIPTION, "
        "BAD.FRENCH_EXCLUSION from BAD where BAD_ID = 7",
        "select ISIC3,NACE1,NAICS2002,SICE1980,USSIC1987 from CONCORDANCE where "
        "CONCORDANCE_ID = -4",
    };
    // The added newline requires the statement to end there; without it "BAD_ID = 7" would also be
    // found at the start of "BAD_ID = 70", and an extra condition at the end would go unnoticed.
    for (const char* sql : statements)
        EXPECT_NE(trace.find(std::string(sql) + "\n"), std::string::npos) << sql << "\n" << trace;
}

// ---------------------------------------------------------------------------
// More than 12 classifications: nothing is written past the 12th entry.

std::string ThirteenClassifications() {
    std::string sql;
    // Eight more on top of the five in the test data make thirteen, one beyond the limit.
    for (int i = 0; i < 8; ++i) {
        std::string ext = "XTRA" + std::to_string(i);
        std::string in = "XTRA_INT" + std::to_string(i);
        sql += "insert into CLASSIFICATION values ('" + ext + "', '" + in + "');";
        // The concordance query selects one column per classification, named by its internal name,
        // so each new classification needs its column here or the query would fail.
        sql += "alter table CONCORDANCE add column " + in + " TEXT;";
        sql += "update CONCORDANCE set " + in + " = 'C" + std::to_string(i) + "';";
    }
    return sql;
}

TEST_F(Lookups, ThirteenClassificationsStayWithinTwelveEntries) {
    Connect(ThirteenClassifications());
    // Room for a thirteenth name, so that an engine that wrote one would change bytes the test
    // owns and not its stack.
    char names[13 * kNameField];
    std::memset(names, 'x', sizeof names);
    int32_t count = -1;
    ASSERT_EQ(QOR_AllClassificationNames(&count, names), 1);
    // The count is capped along with the entries: thirteen exist and 12 are reported, so a caller
    // can loop up to count without leaving its array.
    EXPECT_EQ(count, 12);
    EXPECT_EQ(names[12 * kNameField], 'x');

    auto records = Records();
    ASSERT_EQ(QOR_GetConcordance(1, &count, records.data()), 1) << Log();
    EXPECT_EQ(count, 12);
    // The guard entry must keep both markers, which shows that neither the names nor the codes
    // went past the twelfth.
    EXPECT_STREQ(records[12].ClassificationName, "old");
    EXPECT_STREQ(records[12].Code, "keep");
}

// ---------------------------------------------------------------------------
// Without a connection the checks still answer; what reads the database fails.

TEST(LookupsUnconnected, ChecksFirstThenFailure) {
    // The test runs in a directory of its own and does not connect, so the log it reads at the end
    // comes from these calls.
    ScopedTempCwd cwd;
    Field<256> a, c;
    Field<2001> b, d;
    EXPECT_EQ(QOR_GetClassification("", "1", a.bytes, b.bytes, c.bytes, d.bytes), 101);
    // The arguments pass their checks this time, and the call fails at its first use of the
    // database with -2 instead of reporting the code as not found.
    EXPECT_EQ(QOR_GetClassification("NACE", "1", a.bytes, b.bytes, c.bytes, d.bytes), -2);
    int32_t concordance = -1;
    Field<15> date;
    EXPECT_EQ(QOR_GetBADDescription(1, 4, &concordance, date.bytes, a.bytes), 11);
    EXPECT_EQ(QOR_GetBAD(1, &concordance, date.bytes, a.bytes, c.bytes), -2);
    // Neither the refused calls nor the failed ones wrote to the caller's texts.
    EXPECT_EQ(a.str() + date.str(), "keepkeep");
    int32_t count = -1;
    auto records = Records();
    EXPECT_EQ(QOR_GetConcordance(1, &count, records.data()), -2);
    // The count is set to 0 even when the list of classifications cannot be read, so a caller that
    // loops over it reads no entry.
    EXPECT_EQ(count, 0);
    EXPECT_NE(ReadFile(cwd.file("server.log")).find("A subroutine failed"), std::string::npos);
}

} // namespace
