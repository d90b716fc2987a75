// Runs a test body in a child process of its own: tuning parameters, once
// read, stay cached for the life of the process, so cases that need other
// values (or none) cannot share one.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace search_test {

// In the child: writes the failures of the current test to stderr (which
// the parent shows) and ends with 0 only when there were none.
[[noreturn]] inline void ReportAndExit() {
    const testing::TestResult* result =
        testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i) {
        const testing::TestPartResult& part = result->GetTestPartResult(i);
        if (part.failed())
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "",
                         part.line_number(), part.message());
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(testing::Test::HasFailure() ? 1 : 0);
}

inline void InFreshProcess(const std::function<void()>& body) {
    EXPECT_EXIT(
        {
            body();
            ReportAndExit();
        },
        testing::ExitedWithCode(0), "");
}

} // namespace search_test
