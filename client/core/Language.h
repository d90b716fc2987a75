// Texts of the build's own table, fetched by number, with placeholders.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <initializer_list>

// The text of id with the pairs (placeholder, value) applied in order. Id
// 4900 is always answered with 4902. An id that the table lacks throws
// ClientError (not guarded: the caller reports it).
QString LoadText(int16_t id, std::initializer_list<QVariant> items = {});
// The same, with the items in a list built at run time.
QString LoadText(int16_t id, const QList<QVariant>& items);

// Compile-time choices of a build (BuildLanguage.cpp, compiled once per
// language).
namespace build {
int32_t LanguageNumber();      // 0 English, 1 French
QString HelpFileName();        // a bare file name
// The table's text for id, or nullptr when the table lacks it.
const char* TableText(int16_t id);
}  // namespace build
