// Medians for the benchmarks' tables, and the console's colours.
#include "benchreport.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace benchreport {

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        // With repetitions, other aggregates such as mean and stddev are skipped. Single
        // iterations are stored too, but a median reported after them overwrites their values
        // under the same name.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
        // Without repetitions the single run stands for the median.
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        for (const auto& [name, counter] : run.counters)
            counterMedians[run.run_name.function_name][name] = counter.value;
    }
}

benchmark::ConsoleReporter::OutputOptions ConsoleOptions(int argc, char** argv) {
    std::string color = "auto";
    // The last such flag wins; 18 is the length of the prefix, so what remains is the value.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_color=", 18) == 0) color = argv[i] + 18;
    for (char& c : color) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char* term = std::getenv("TERM");
    // An unset TERM does not turn colours off; only "dumb" does. Any value outside the accepted
    // ones, such as "false", means no colours.
    bool on = color == "auto" ? isatty(STDOUT_FILENO) && !(term && std::strcmp(term, "dumb") == 0)
                              : color == "true" || color == "yes" || color == "on" || color == "1";
    return on ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
}

}  // namespace benchreport
