// The builder's progress line (see progress.h).
#include "progress.h"

#include <chrono>
#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
// A build shorter than this shows nothing; a longer one is redrawn this often.
constexpr auto kQuiet = std::chrono::seconds(2);
constexpr auto kRedraw = std::chrono::milliseconds(100);

const Clock::time_point gStart = Clock::now();

struct State {
    int active = -1; // -1 not yet known, then whether stderr is a terminal
    std::string stage;
    size_t total = 0, done = 0;
    Clock::time_point drawn;
};
State g;
volatile sig_atomic_t gShown = 0; // a line stands on the terminal

std::string Grouped(size_t n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void Draw(bool now) {
    const Clock::time_point t = Clock::now();
    if (t - gStart < kQuiet) return;
    if (!now && gShown && t - g.drawn < kRedraw) return;
    g.drawn = t;
    std::string line = "\rorven-dbbuild: " + g.stage;
    if (g.total) line += ": " + Grouped(g.done) + " of " + Grouped(g.total);
    line += "\033[K"; // clears what a longer line left behind
    std::fputs(line.c_str(), stderr);
    gShown = 1;
}

} // namespace

void ProgressStage(const std::string& stage, size_t total) {
    if (g.active < 0) g.active = isatty(STDERR_FILENO) ? 1 : 0;
    if (!g.active) return;
    g.stage = stage;
    g.total = total;
    g.done = 0;
    Draw(true);
}

void ProgressStep() {
    if (g.active != 1) return;
    // The clock is read every 256 rows only: a million rows cost nothing.
    if ((++g.done & 255) == 0) Draw(false);
}

void ProgressEnd() {
    if (gShown) std::fputs("\r\033[K", stderr);
    gShown = 0;
    g.active = 0;
}

void ProgressAbandonLine() noexcept {
    if (gShown) {
        ssize_t ignored = write(STDERR_FILENO, "\n", 1);
        (void)ignored;
    }
}
