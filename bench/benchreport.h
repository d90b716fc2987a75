// What the benchmarks share in reporting: the console output of Google
// Benchmark, the median of each benchmark (time and counters) kept for the
// table a program prints at its end, and colours only on a terminal.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace benchreport {

// Keeps the console output and remembers each benchmark's median.
class TableReporter : public benchmark::ConsoleReporter {
public:
    explicit TableReporter(OutputOptions options) : ConsoleReporter(options) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    // Real time in the benchmark's time unit, by benchmark name.
    std::map<std::string, double> medians;
    // The median of each counter, by benchmark name and counter name.
    std::map<std::string, std::map<std::string, double>> counterMedians;
};

// The library's --benchmark_color reaches only its own reporter, so ours
// decides the same way: colours on a terminal ("auto", the default) or when
// asked for, never in a file or a pipe unless asked for.
benchmark::ConsoleReporter::OutputOptions ConsoleOptions(int argc, char** argv);

}  // namespace benchreport
