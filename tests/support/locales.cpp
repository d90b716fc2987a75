// Generates each missing locale into a folder of its own first and renames
// it into place, so that test programs run side by side never see half a
// locale and never make one twice over each other.
#include "locales.h"

#include <fcntl.h>
#include <filesystem>
#include <locale.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tempdir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char kLocaleFolder[] = ORVEN_BINARY_DIR "/tests/locales";

bool SystemHas(const std::string& name) {
    const locale_t locale = ::newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
    if (!locale) return false;
    ::freelocale(locale);
    return true;
}

// A compiled locale is a folder holding LC_CTYPE among its categories.
bool Compiled(const fs::path& folder) { return fs::exists(folder / "LC_CTYPE"); }

// localedef -i <input> -f <charmap> <output>, its output in log; its exit
// status, or -1 when it could not be run.
int RunLocaledef(const std::string& input, const std::string& charmap, const fs::path& output,
                 const fs::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> args{"localedef", "-i", input, "-f", charmap, output.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "localedef", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

std::string LocalePath(const std::string& name) {
    if (SystemHas(name)) return "";
    const fs::path folder = kLocaleFolder;
    const fs::path target = folder / name;
    if (Compiled(target)) return folder.string();

    const size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
        throw std::runtime_error("locale " + name + ": no language_territory.charmap name");
    const fs::path work = folder / (".new-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const fs::path log = work / "localedef.log";
    const int status = RunLocaledef(name.substr(0, dot), name.substr(dot + 1), work / name, log);
    // localedef ends with 1 after mere warnings, with the locale made.
    if (status < 0 || status > 1 || !Compiled(work / name)) {
        const std::string output = ReadFile(log.string());
        fs::remove_all(work);
        throw std::runtime_error("locale " + name + " could not be generated (localedef status " +
                                 std::to_string(status) +
                                 "; the locales package of scripts/install-deps.sh provides "
                                 "its sources):\n" + output);
    }
    std::error_code error;
    fs::rename(work / name, target, error); // fails when another program made it meanwhile
    fs::remove_all(work);
    if (!Compiled(target)) throw std::runtime_error("locale " + name + " missing from " + target.string());
    return folder.string();
}
