/*
 * Makes a file system image, mounts it through a loop device and takes both away again. The
 * constructor goes in steps (root check, scratch folder, image, mount), and a step that fails
 * stores its reason and returns with mounted_ still empty, so mounted_ tells the later code
 * whether there is anything to unmount. The derived folder probes the mounted file system and
 * takes it back through Refuse(), which the destructor also uses.
 */
#include "image_folder.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

namespace {

// Runs a tool by its argument vector (found on PATH or in the system folders), quietly; true when
// it ended with status 0.
bool Ran(std::vector<std::string> args) {
    // Kept apart because args[0] is overwritten with a folder in front on each round.
    const std::string tool = args[0];
    for (const std::string& folder : {std::string(), std::string("/usr/sbin/"), std::string("/sbin/")}) {
        args[0] = folder + tool;
        // The pointers lead into the strings of args, so they are gathered again after args[0]
        // changes.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return false;
        // 127 is what the child returns when execvp fails, so only then is the next folder tried;
        // another status is the tool's own answer.
        if (WEXITSTATUS(status) != 127) return WEXITSTATUS(status) == 0;
    }
    return false;
}

}  // namespace

ImageFolder::ImageFolder(const std::vector<std::string>& mke2fs, const std::string& size, const std::string& at) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) {
        unavailable_ = "mounting a file system image needs root";
        return;
    }
    // Numbers the folders within the process, so that several can live at once under one process
    // id.
    static std::atomic<int> made{0};
    root_ = (fs::temp_directory_path() /
             ("image-folder-" + std::to_string(::getpid()) + "-" + std::to_string(made++)))
                .string();
    fs::remove_all(root_);
    fs::create_directories(root_ + "/mnt");
    const std::string image = root_ + "/fs.img";
    std::vector<std::string> make = {"mke2fs", "-q", "-F"};
    make.insert(make.end(), mke2fs.begin(), mke2fs.end());
    make.push_back(image);
    make.push_back(size);
    if (!Ran(make)) {
        unavailable_ = "no mke2fs to make a file system image";
        return;
    }
    const std::string point = at.empty() ? root_ + "/mnt" : at;
    if (!Ran({"mount", "-o", "loop", image, point})) {
        unavailable_ = "no loop device to mount a file system image";
        return;
    }
    mounted_ = point;
}

void ImageFolder::Refuse(const std::string& why) {
    unavailable_ = why;
    // A plain unmount fails while something still uses the mount; the lazy one then detaches it
    // from the folder tree at once.
    if (!mounted_.empty() && ::umount2(mounted_.c_str(), 0) != 0) ::umount2(mounted_.c_str(), MNT_DETACH);
    mounted_.clear();
}

ImageFolder::~ImageFolder() {
    // Unmounting must come before remove_all, which would otherwise descend into the mounted file
    // system.
    Refuse({});
    if (!root_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
}

WholeSecondFolder::WholeSecondFolder() : ImageFolder({"-t", "ext2", "-I", "128"}, "4M") {
    if (Path().empty()) return;
    // Only a file system that really drops the nanoseconds will do.
    const std::string probe = Path() + "/probe";
    struct stat st {};
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
    const bool whole = fd >= 0 && ::fstat(fd, &st) == 0 && st.st_ctim.tv_nsec == 0;
    if (fd >= 0) ::close(fd);
    ::unlink(probe.c_str());
    // Comes after the probe is closed, as an open file would keep the plain unmount from
    // succeeding.
    if (!whole) Refuse("the ext2 image keeps nanoseconds");
}
