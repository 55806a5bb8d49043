// start: the suite's entry. It finds the folder its own executable lies in, makes that the
// working folder and starts the main menu there, so the suite can be started from a desktop
// launcher or any other folder. It draws nothing and writes nothing.
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/runtime.h"

namespace {

// The folder of this executable; "" when the system does not tell.
std::string OwnFolder() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash ? slash : 1);
}

}  // namespace

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        std::string folder = OwnFolder();
        if (!folder.empty()) {
            platform::ChangeFolder(folder);
            platform::ResetProgramFolder();
        }
        platform::StartProgram("quambeg.exe");
    });
}
