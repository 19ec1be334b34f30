// sorvela-export <document> <picture path>: a picture of every page;
// sorvela-export --midi <file.mid> <document>: the song as a MIDI file.
// Each mode is a program of its own beside this one, which runs it in its
// place: the MIDI export loads only Qt Core, the pictures need the widgets,
// and this front loads nothing that either would pay for.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char kUsage[] =
    "usage: sorvela-export <document> <picture path>\n"
    "       sorvela-export --midi <file.mid> <document>\n";

// Runs the program of this name from this program's own folder with the
// arguments; returns only when it cannot.
int runBeside(const char* program, char** args) {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::perror("sorvela-export: cannot find its own folder");
        return 127;
    }
    std::string path(self, static_cast<size_t>(length));
    path.resize(path.rfind('/') + 1);
    path += program;
    args[0] = path.data();
    execv(path.c_str(), args);
    std::fprintf(stderr, "sorvela-export: cannot run %s: %s\n", path.c_str(), std::strerror(errno));
    return 127;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--midi") == 0) return runBeside("sorvela-export-midi", argv + 1);
    if (argc == 3 && argv[1][0] != '-') return runBeside("sorvela-export-pictures", argv);
    std::fputs(kUsage, stderr);
    return 2;
}
