// Started by the process tests in place of a suite program or a viewer: writes its arguments,
// its working folder and QUAM_CLOCK, one a line, to probe.out in the working folder, plus the
// bytes of a file given as its last argument when that exists.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

int main(int argc, char** argv) {
    char cwd[4096];
    std::ofstream out("probe.out", std::ios::binary);
    for (int i = 1; i < argc; ++i) out << "arg " << argv[i] << "\n";
    out << "cwd " << (::getcwd(cwd, sizeof cwd) ? cwd : "?") << "\n";
    const char* clock = std::getenv("QUAM_CLOCK");
    out << "clock " << (clock ? clock : "") << "\n";
    if (argc > 1) {
        std::ifstream in(argv[argc - 1], std::ios::binary);
        if (in) out << "file " << std::string(std::istreambuf_iterator<char>(in), {});
    }
    return 7;
}
