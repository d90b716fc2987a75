// The guard that every guarded procedure runs its statements through.
//
// A guarded procedure reports an unexpected failure with text 5008 (its
// number and description) and goes on with its next statement; it never
// passes a failure to its caller. A failing test of a conditional enters its
// first branch; a loop whose list cannot be fetched runs its body once.
#pragma once

#include <type_traits>

namespace guard_detail {
void ReportCurrent() noexcept;  // reports the exception being handled
}

// One statement of a guarded procedure: on failure report it and go on.
template <class F>
void Try(F&& statement) noexcept {
    try {
        statement();
    } catch (...) {
        guard_detail::ReportCurrent();
    }
}

// The test of a conditional of a guarded procedure: a failing test is
// reported and enters the first branch (returns true).
template <class F>
bool TryIf(F&& test) noexcept {
    try {
        return static_cast<bool>(test());
    } catch (...) {
        guard_detail::ReportCurrent();
        return true;
    }
}

// A loop over a list in a guarded procedure: when fetching the list fails,
// the failure is reported and the body runs once with an empty item (the
// first statement of the body follows the failing start); each step over a
// list held in memory cannot fail. The body's own statements use Try.
template <class GetList, class Body>
void TryForEach(GetList&& getList, Body&& body) noexcept {
    bool started = false;
    try {
        auto list = getList();
        started = true;
        for (const auto& item : list) body(item);
    } catch (...) {
        guard_detail::ReportCurrent();
        if (!started) {
            try {
                body(typename std::decay_t<decltype(getList())>::value_type{});
            } catch (...) {
                guard_detail::ReportCurrent();
            }
        }
    }
}
