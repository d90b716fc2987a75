// The text loader (English build) and the two text tables.
#include "test_fakes.h"

#include "testdb.h"
#include "tempdir.h"

#include <QRegularExpression>
#include <set>

namespace {

TEST(LoadText, ClosingAdviceIsAlwaysText4902) {
    EXPECT_EQ(LoadText(4900), LoadText(4902));
    EXPECT_TRUE(LoadText(4900).startsWith("Retry the operation, if it fails"));
}

TEST(LoadText, PlaceholderRules) {
    struct Case {
        int16_t id;
        std::vector<QVariant> items;
        QString expected;
    } cases[] = {
        {5008, {"|1", 13, "|2", "Type mismatch"}, "Unanticipated error # 13 occured:  'Type mismatch'. "},
        // A value holding its own placeholder is inserted once.
        {4507, {"|1", "|1"}, "Invalid return code: '|1' . "},
        // A placeholder that does not occur changes nothing.
        {4507, {"|7", "x"}, "Invalid return code: '|1' . "},
        // No pairs: the text as it stands, placeholders included.
        {4507, {}, "Invalid return code: '|1' . "},
        // A later pair fills what an earlier value brought in, every time.
        {4507, {"|1", "|2-|2", "|2", "ab"}, "Invalid return code: 'ab-ab' . "},
        // An odd count: the last placeholder takes the value before it.
        {6006, {"|1", "NACE", "|2"}, "The search for the NACE classification metadata returns an invalid code: 'NACE'. "},
        // The only item: its placeholder becomes empty.
        {4507, {"|1"}, "Invalid return code: '' . "},
        {4507, {"|1", -2}, "Invalid return code: '-2' . "},
    };
    for (const Case& c : cases) {
        QString got;
        switch (c.items.size()) {
        case 0: got = LoadText(c.id); break;
        case 1: got = LoadText(c.id, {c.items[0]}); break;
        case 2: got = LoadText(c.id, {c.items[0], c.items[1]}); break;
        case 3: got = LoadText(c.id, {c.items[0], c.items[1], c.items[2]}); break;
        default: got = LoadText(c.id, {c.items[0], c.items[1], c.items[2], c.items[3]}); break;
        }
        EXPECT_EQ(got, c.expected) << c.id;
        // The same items in a list built at run time.
        EXPECT_EQ(LoadText(c.id, QList<QVariant>(c.items.begin(), c.items.end())), c.expected)
            << c.id;
    }
}

TEST(LoadText, MissingIdIsAnUnexpectedFailure) {
    try {
        LoadText(1);
        FAIL() << "no failure";
    } catch (const ClientError& e) {
        EXPECT_EQ(e.number, ErrTextNotFound);
    }
}

class LoadTextGuarded : public ClientTest {};

TEST_F(LoadTextGuarded, MissingIdInAGuardedStatementShowsOneBox5008) {
    QString s = "kept";
    int after = 0;
    Try([&] { s = LoadText(1); });
    Try([&] { after = 1; });
    EXPECT_EQ(s, "kept");  // the failing statement assigns nothing
    EXPECT_EQ(after, 1);   // and the next one runs
    ASSERT_EQ(platform->boxes.size(), 1u);
    EXPECT_EQ(platform->boxes[0].text,
              Box5008(ErrTextNotFound, "Resource with identifier '1' not found"));
    EXPECT_EQ(platform->boxes[0].icon, MsgIcon::Critical);
}

TEST(LoadText, BuildChoices) {
    EXPECT_EQ(build::LanguageNumber(), 0);
    EXPECT_EQ(build::HelpFileName(), "MervoHelp.hlp");
    EXPECT_EQ(LoadText(5407), "Mervo");
}

// Both tables hold the same ids, each once.
TEST(TextTables, SameIdsInBothLanguages) {
    auto ids = [](const std::string& file) {
        std::set<int> out;
        const QString text = QString::fromStdString(ReadFile(SourcePath(file)));
        const QRegularExpression entry(QStringLiteral("^ORVEN_TEXT\\((\\d+), \""),
                                       QRegularExpression::MultilineOption);
        for (auto it = entry.globalMatch(text); it.hasNext();) {
            const int id = it.next().captured(1).toInt();
            EXPECT_TRUE(out.insert(id).second) << file << " repeats " << id;
        }
        return out;
    };
    const std::set<int> en = ids("client/texts/texts_en.inc");
    const std::set<int> fr = ids("client/texts/texts_fr.inc");
    EXPECT_GE(en.size(), 33u);
    EXPECT_EQ(en, fr);
    for (int id : {63, 64, 4008, 4009, 4507, 4514, 4522, 4900, 4902, 4951, 5002, 5008, 5407,
                   5800, 5801, 5802, 5902, 6000, 6006})
        EXPECT_TRUE(en.count(id)) << id;
}

}  // namespace
