// Under a Turkish or Azerbaijani LC_CTYPE tolower('I') is not 'i', and the
// driver manager's case-blind match of the connection string's keywords
// then fails ("Driver" is no keyword); decimal commas, collation and the
// like would change other results. Every export runs under C instead.
#include "util_locale.h"

namespace {

// Made once for the life of the process: a new locale for every call would
// cost an allocation. Null when it cannot be made; calls then run under the
// caller's locale, as they did before.
locale_t CLocale() {
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

} // namespace

CLocaleScope::CLocaleScope() {
    const locale_t c = CLocale();
    previous_ = c ? ::uselocale(c) : static_cast<locale_t>(0);
}

CLocaleScope::~CLocaleScope() {
    if (previous_) ::uselocale(previous_);
}
