// Helpers shared by every fuzz target: failing with a message, bounded-text
// checks, picking values from the input.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <vector>

// Prints the finding (with the end of server.log when there is one) and
// aborts, so libFuzzer keeps the input as a crash reproducer.
#define FUZZ_FAIL(...)                                                  \
    do {                                                                \
        std::fprintf(stderr, "FUZZ FINDING %s:%d: ", __FILE__, __LINE__); \
        std::fprintf(stderr, __VA_ARGS__);                              \
        std::fprintf(stderr, "\n");                                     \
        FuzzPrintServerLog();                                           \
        std::abort();                                                   \
    } while (0)

inline void FuzzPrintServerLog() {
    std::ifstream in("server.log", std::ios::binary);
    if (!in) return;
    std::stringstream s;
    s << in.rdbuf();
    const std::string log = s.str();
    // The folder stays after a finding, with the logs and the database.
    std::fprintf(stderr, "--- end of server.log in %s ---\n%s\n",
                 std::filesystem::current_path().c_str(),
                 log.substr(log.size() > 4000 ? log.size() - 4000 : 0).c_str());
}

// True when the field of width bytes holds a NUL.
inline bool NulWithin(const char* field, size_t width) {
    return std::memchr(field, '\0', width) != nullptr;
}

// Engine texts are NUL-terminated: what lies after a NUL never arrives.
inline std::string CutAtNul(const std::string& s) { return s.substr(0, s.find('\0')); }

// A heap copy of exactly text's bytes and its NUL, so that a read past the
// NUL is an AddressSanitizer report.
struct ExactText {
    explicit ExactText(const std::string& text)
        : bytes(static_cast<char*>(std::malloc(text.size() + 1))) {
        std::memcpy(bytes, text.c_str(), text.size() + 1);
    }
    ~ExactText() { std::free(bytes); }
    ExactText(const ExactText&) = delete;
    ExactText& operator=(const ExactText&) = delete;
    char* bytes;
};

// One of the texts, or the empty text when there are none.
template <class Provider>
std::string PickOne(Provider& in, const std::vector<std::string>& texts) {
    if (texts.empty()) return "";
    return texts[in.template ConsumeIntegralInRange<size_t>(0, texts.size() - 1)];
}

// A small integer most of the time, now and then any 32-bit value.
template <class Provider>
int32_t SmallOrAny(Provider& in, int32_t low, int32_t high) {
    if (in.template ConsumeIntegralInRange<int>(0, 15) == 0)
        return in.template ConsumeIntegral<int32_t>();
    return in.template ConsumeIntegralInRange<int32_t>(low, high);
}
