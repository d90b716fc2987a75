// The settings' INI text worked out in memory against what QSettings itself
// writes: the line of a text value, for chosen texts and many random ones,
// and a file written afresh, read back by QSettings as the values given.
#include "IniText.h"

#include "tempdir.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

// The bytes QSettings writes after "vN=" for each text (N its place in
// values), all in one new file.
std::map<int, QByteArray> WrittenByQSettings(const QString& file, const QStringList& values) {
    {
        QSettings settings(file, QSettings::IniFormat);
        for (int i = 0; i < values.size(); ++i) settings.setValue(QStringLiteral("s/v%1").arg(i), values[i]);
    }
    std::map<int, QByteArray> written;
    QFile text(file);
    if (!text.open(QIODevice::ReadOnly)) return written;
    // No value is written over more than one line: line ends are escaped.
    for (const QByteArray& line : text.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (line.startsWith('v') && eq > 0) written[line.mid(1, eq - 1).toInt()] = line.mid(eq + 1);
    }
    return written;
}

// Texts that hold every kind of character the format treats apart: ',', ';'
// and '=' (quoted), blanks at the ends, control characters, NUL and the hex
// digits after it, '"' and '\', a first '@', letters beyond ASCII, lone
// surrogates and pairs.
QString RandomText(std::mt19937& generator) {
    static const char16_t pieces[] = {u'a', u'Z', u'0', u'9', u'f', u'F', u'g', u' ', u',',  u';',
                                      u'=', u'"', u'\\', u'@', u'#', u'\0', u'\x01', u'\t',
                                      u'\n', u'\r', u'\x1f', u'\x7f', u'\xa0', u'\xe9', u'\x2028',
                                      u'\xfeff', u'\xd83d', u'\xde00', u'\xfffd', u'(', u')'};
    std::uniform_int_distribution<size_t> length(0, 12), piece(0, std::size(pieces) - 1);
    QString text;
    for (size_t n = length(generator); n > 0; --n) text += QChar(pieces[piece(generator)]);
    return text;
}

TEST(IniText, AValueIsWrittenAsQSettingsWritesIt) {
    const ScopedTempCwd dir;
    QStringList values = {"ISIC,NACE,NAICS 2002", "-t shoes, boots", "True", "20", "",
                          " lead and trail ", "a=b;c\"d\\e", QString::fromUtf8("Zoë"), "@Invalid()",
                          "@@x", QString("a") + QChar(0) + "1f", QString(QChar(1)) + "Ab",
                          "tab\tand\nline", QString::fromUtf8("x\u00a0")};
    std::mt19937 generator(20240611);
    for (int i = 0; i < 2000; ++i) values << RandomText(generator);
    const std::map<int, QByteArray> written =
        WrittenByQSettings(QString::fromStdString(dir.file("values.ini")), values);
    ASSERT_EQ(written.size(), size_t(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i].toUtf8().toHex(' ').toStdString());
        EXPECT_EQ(ini_text::EscapedValue(values[i]), written.at(i));
        EXPECT_EQ(ini_text::WrittenValue(values[i]), QString::fromUtf8(written.at(i)).trimmed());
    }
}

TEST(IniText, AFileWrittenAfreshReadsBackAsItsValues) {
    const ScopedTempCwd dir;
    const QString file = QString::fromStdString(dir.file("fresh.ini"));
    const QList<QPair<QString, QString>> values = {
        {"frmSearch/top", "1500"},
        {"search/selectedClassifications", "NACE,ISIC"},
        {"frmSearch/left", "2250"},
        {"main/CommandLineParameters", " -t \"shoes\"; boots "},
        {"General/k", "a section named General"},
        {"root", "no section"},
        {"odd section!/key with blanks", QString::fromUtf8("é")},
        {QString::fromUtf8("Zoë/naïve/deeper"), "a key with a slash"},
        {"search/readLimit", "20"},
        {"search/readLimit", "30"},  // the last text stays
    };
    WriteFile(file.toStdString(), ini_text::FileText(values).toStdString());
    QSettings read(file, QSettings::IniFormat);
    QStringList expectedKeys;
    for (const auto& [path, text] : values) {
        if (path == "search/readLimit") continue;
        expectedKeys << path;
        EXPECT_EQ(read.value(path).toString(), text) << path.toStdString();
    }
    expectedKeys << "search/readLimit";
    EXPECT_EQ(read.value("search/readLimit").toString(), "30");
    EXPECT_EQ(read.status(), QSettings::NoError);
    QStringList keys = read.allKeys();
    keys.sort();
    expectedKeys.sort();
    EXPECT_EQ(keys, expectedKeys);
}

}  // namespace
