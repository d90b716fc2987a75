// The per-language part of a client build: compiled once with
// ORVEN_CLIENT_LANGUAGE 0 (English) and once with 1 (French).
#include "Language.h"
#include "TextTable.h"

#ifndef ORVEN_CLIENT_LANGUAGE
#error "ORVEN_CLIENT_LANGUAGE must be 0 (English) or 1 (French)"
#endif
#ifndef ORVEN_HELP_NAME
#error "ORVEN_HELP_NAME must name the build's help file (without .hlp)"
#endif

namespace {
constexpr TextEntry kTable[] = {
#define ORVEN_TEXT(id, text) {id, text},
#if ORVEN_CLIENT_LANGUAGE == 0
#include "texts_en.inc"
#elif ORVEN_CLIENT_LANGUAGE == 1
#include "texts_fr.inc"
#else
#error "unknown client language"
#endif
#undef ORVEN_TEXT
};

static_assert(SortedUnique(kTable), "text table ids must be ascending and unique");
}  // namespace

namespace build {
int32_t LanguageNumber() { return ORVEN_CLIENT_LANGUAGE; }

QString HelpFileName() { return QStringLiteral(ORVEN_HELP_NAME ".hlp"); }

const char* TableText(int16_t id) { return FindText(kTable, id); }
}  // namespace build
