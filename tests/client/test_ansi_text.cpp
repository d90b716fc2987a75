// The client's texts to and from Windows-1252: as the box shows them, never
// longer than typed, never a wildcard.
#include "test_fakes.h"

#include "AnsiText.h"
#include "cp1252.h"
#include "invisible_characters.h"

#include <random>

namespace {

TEST(AnsiText, Windows1252BothWays) {
    const QString accented = QString::fromUtf8("Café-bar de Zoë, d'œufs, 5 €");
    const QByteArray bytes = AnsiFromText(accented);
    EXPECT_EQ(bytes, QByteArray("Caf\xE9-bar de Zo\xEB, d'\x9C" "ufs, 5 \x80"));
    EXPECT_EQ(TextFromAnsi(bytes), accented);
    // The five undefined bytes round-trip.
    const QByteArray odd("\x81\x8D\x8F\x90\x9D", 5);
    EXPECT_EQ(AnsiFromText(TextFromAnsi(odd)), odd);
}

TEST(AnsiText, UnrepresentableCharactersBecomeBlanksNeverWildcards) {
    const QString text = QString::fromUtf8("shoe\u2603s \U0001F600x \u0100");
    const QByteArray bytes = AnsiFromText(text);
    EXPECT_EQ(bytes, QByteArray("shoe s  x  "));
    EXPECT_FALSE(bytes.contains('?'));
}

// Text goes out as it shows: composed, and without the characters that
// show nothing; what the code page holds stays as it is.
TEST(AnsiText, ComposedAndWithoutInvisibleCharacters) {
    const struct {
        const char* text;
        QByteArray bytes;
    } cases[] = {
        {"e\u0301levage", "\xE9levage"},          // e and a combining acute
        {"pe\u0302che", "p\xEA" "che"},             // e and a combining circumflex
        {"E\u0301levage", "\xC9levage"},
        {"\u00E9le\u200Bvage", "\xE9levage"},     // zero-width space
        {"\u00E9le\u200Cva\u200Dge", "\xE9levage"},  // zero-width non-joiner and joiner
        {"\u2060\u00E9levage\uFEFF", "\xE9levage"},  // word joiner, byte order mark
        {"e\u200B\u0301levage", "\xE9levage"},     // no letter parted from its accent
        {"l\u2019\u00E9levage", "l\x92\xE9levage"},  // a typographic apostrophe
        {"porc\u00A0\u00E9levage", "porc\xA0\xE9levage"},  // a non-breaking space
        {"\u212Bngstr\u00F6m", "\xC5ngstr\xF6m"},  // the angstrom sign is Å
        {"e\u0303", " "},                          // composed, still none of the code page's
        // Characters that composing splits in two stay one blank each.
        {"a\u0958e\u0301", "a \xE9"},              // Devanagari qa
        {"\uFB2A\u0344", "  "},                    // a Hebrew presentation form, U+0344
        // Marks that composing reorders would lengthen these: as typed.
        {"\u01D5\u031B", "  "},                    // U with diaeresis and macron, a horn
        {"\u01D8\u0323", "  "},                    // u with diaeresis and acute, a dot below
        {"\u1E14\u0323", "  "},                    // E with macron and grave, a dot below
        {"caf\u00E9\u0344s", "caf\xE9 s"},          // one that composing splits, after a letter
        {"u\u0344", " "},                          // one that composes: u with diaeresis and acute
        {"bak\u2009ery", "bak ery"},              // a thin space shows: a blank
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AnsiFromText(QString::fromUtf8(c.text)), c.bytes);
    }
    // An emoji and two CJK characters go as blanks, as the engine gets them.
    EXPECT_EQ(TextAsSent(QString::fromUtf8("\U0001F600 \u4E2D\u6587")), "    ");
}

// Pasted inside a word (or before it, after it, between a letter and its
// accent), a character that shows nothing leaves the word whole.
TEST(AnsiText, CharactersThatShowNothingPartNoWord) {
    for (const QString& c : InvisibleCharacters()) {
        SCOPED_TRACE(CodeName(c));
        EXPECT_EQ(AnsiFromText("bak" + c + "ery"), QByteArray("bakery"));
        EXPECT_EQ(AnsiFromText(c + "bakery " + c + c + "e" + c + QChar(0x0301) + c),
                  QByteArray("bakery \xE9"));
    }
}

// Latin letters: Latin-1 to Latin Extended-B and Latin Extended Additional.
std::vector<char32_t> LatinLetters() {
    std::vector<char32_t> letters;
    for (const auto& [first, last] : {std::pair<char32_t, char32_t>{0x41, 0x24F}, {0x1E00, 0x1EFF}})
        for (char32_t c = first; c <= last; ++c)
            if (QChar::isLetter(c)) letters.push_back(c);
    return letters;
}

// The combining diacritical marks; the grapheme joiner among them shows
// nothing and is dropped (the test of those characters has it).
std::vector<char32_t> CombiningMarks() {
    std::vector<char32_t> marks;
    for (char32_t c = 0x300; c <= 0x36F; ++c)
        if (c != 0x34F) marks.push_back(c);
    return marks;
}

// Every Latin letter with each combining mark, and with each two of them.
// Qt's own composer gives a second opinion: each comes out composed where
// that is no longer than typed, else character by character, and never in
// more bytes than characters.
TEST(AnsiText, LettersWithMarksNeverGrow) {
    long checked = 0, grown = 0;
    QStringList wrong;
    // One text holds many such letters, parted by '|', which composing never
    // joins to anything and which no letter's byte or blank is.
    auto check = [&](const QString& text) {
        const QList<QByteArray> sent = AnsiFromText(text).split('|');
        const QStringList typed = text.split('|');
        const QStringList composed = text.normalized(QString::NormalizationForm_C).split('|');
        ASSERT_EQ(sent.size(), typed.size());
        ASSERT_EQ(composed.size(), typed.size());
        for (qsizetype i = 0; i < typed.size(); ++i) {
            ++checked;
            if (sent[i].size() > typed[i].size()) ++grown;
            QByteArray expected;
            for (const uint u : (composed[i].size() <= typed[i].size() ? composed[i] : typed[i]).toUcs4())
                expected += static_cast<char>(Cp1252FromUnicode(u).value_or(' '));
            if (sent[i] != expected && wrong.size() < 10)
                wrong << QString::fromStdString(CodeName(typed[i])) + " gave " + sent[i].toHex(' ');
        }
    };
    const std::vector<char32_t> marks = CombiningMarks();
    for (const char32_t letter : LatinLetters()) {
        QString one;
        for (const char32_t mark : marks) {
            const char32_t typed[] = {letter, mark};
            one += QString::fromUcs4(typed, 2) + '|';
            QString two;
            for (const char32_t second : marks) {
                const char32_t both[] = {letter, mark, second};
                two += QString::fromUcs4(both, 3) + '|';
            }
            two.chop(1);
            check(two);
        }
        one.chop(1);
        check(one);
    }
    EXPECT_EQ(grown, 0);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
    // 709 letters with 111 marks, once alone and then with each second mark.
    EXPECT_EQ(checked, 709L * 111 * (1 + 111));
}

// Short random texts of letters, marks, characters that show nothing or
// that composing splits: never more bytes than the characters left once
// those that show nothing are dropped, and never a wildcard.
TEST(AnsiText, RandomTextsNeverGrow) {
    const std::vector<char32_t> letters = LatinLetters();
    const std::vector<char32_t> marks = CombiningMarks();
    const char32_t others[] = {U' ', 0x0344, 0x0958, 0xFB2A, 0x1D15E, 0x212B, 0x1100, 0x1161};
    const std::vector<QString> invisible = InvisibleCharacters();
    std::mt19937 generator(20261217);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(generator); };
    long grown = 0;
    for (int run = 0; run < 300000; ++run) {
        QString text;
        qsizetype shown = 0;  // UTF-16 units of the characters that show
        for (size_t n = 1 + pick(6); n > 0; --n) {
            QString c;
            switch (pick(5)) {
            case 0:
            case 1: c = QString::fromUcs4(&letters[pick(letters.size())], 1); break;
            case 2:
            case 3: c = QString::fromUcs4(&marks[pick(marks.size())], 1); break;
            default:
                if (pick(2)) {
                    text += invisible[pick(invisible.size())];
                    continue;
                }
                c = QString::fromUcs4(&others[pick(std::size(others))], 1);
            }
            text += c;
            shown += c.size();
        }
        const QByteArray sent = AnsiFromText(text);
        if (sent.size() > shown && ++grown <= 10) ADD_FAILURE() << CodeName(text);
        if (sent.contains('?')) ADD_FAILURE() << CodeName(text) << " gave a wildcard";
    }
    EXPECT_EQ(grown, 0);
}

}  // namespace
