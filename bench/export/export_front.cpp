// sorvela-export <document> <picture path>: a picture of every page;
// sorvela-export --midi <file.mid> <document>: the song as a MIDI file.
// Each mode is a program of its own beside this one, which runs it in its
// place: the MIDI export loads only Qt Core, the pictures need the widgets,
// and this front, on the C library alone, adds next to nothing to either.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kUsage[] =
    "usage: sorvela-export <document> <picture path>\n"
    "       sorvela-export --midi <file.mid> <document>\n";

// Runs the program of this name from this program's own folder with the
// arguments; returns only when it cannot.
int runBeside(const char* program, char** args) {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    const char* slash = length > 0 ? static_cast<const char*>(memrchr(path, '/', static_cast<size_t>(length))) : nullptr;
    const size_t folder = slash ? static_cast<size_t>(slash - path) + 1 : 0;
    if (!slash || folder + std::strlen(program) >= sizeof path) {
        std::fputs("sorvela-export: cannot find its own folder\n", stderr);
        return 127;
    }
    std::strcpy(path + folder, program);
    args[0] = path;
    execv(path, args);
    std::fprintf(stderr, "sorvela-export: cannot run %s: %s\n", path, std::strerror(errno));
    return 127;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--midi") == 0) return runBeside("sorvela-export-midi", argv + 1);
    if (argc == 3 && argv[1][0] != '-') return runBeside("sorvela-export-pictures", argv);
    std::fputs(kUsage, stderr);
    return 2;
}
