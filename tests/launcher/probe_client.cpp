// A stand-in client for the launcher's real-start tests: copied beside a
// launcher under a client's name, it writes into client-started.txt of the
// folder it runs in that folder, its number of arguments and the name it
// was started by, then ends.
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string cwd(4096, '\0');
    if (!getcwd(cwd.data(), cwd.size())) return 2;
    cwd.resize(cwd.find('\0'));
    // Written under another name first, so that a reader never sees half.
    std::FILE* out = std::fopen("client-started.tmp", "w");
    if (!out) return 3;
    std::fprintf(out, "%s\n%d\n%s\n", cwd.c_str(), argc - 1, argv[0]);
    if (std::fclose(out) != 0) return 4;
    return std::rename("client-started.tmp", "client-started.txt") == 0 ? 0 : 5;
}
