// The C locale for the length of one export call: the engine is loaded by
// programs that set a locale of their own, and neither the engine nor the
// ODBC driver manager and driver under it may read texts by its rules.
#pragma once

#include <locale.h>

// Makes the C locale current for the calling thread (uselocale) and gives
// the caller's locale back when it goes out of scope; the process locale
// (setlocale) is never touched, so other threads keep theirs. Nesting adds
// nothing but a second save and restore.
class CLocaleScope {
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_; // the thread's locale before, null when none was changed
};
