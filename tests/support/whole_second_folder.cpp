/*
 * Builds a 4 MB ext2 image in a scratch folder, mounts it and keeps it only if a new file's change
 * time has no nanoseconds. Each failing step sets unavailable_ and leaves mounted_ empty, while
 * root_ stays set so that the destructor still clears the scratch folder. The destructor unmounts
 * first and deletes afterwards.
 */
#include "whole_second_folder.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

// Runs a tool by its argument vector (found on PATH or in the system folders), quietly; true when
// it ended with status 0.
bool Ran(std::vector<std::string> args) {
    const std::string tool = args[0];
    // The empty folder leaves a bare name, which execvp looks up on PATH; the other two make a
    // full path.
    for (const std::string& folder : {std::string(), std::string("/usr/sbin/"), std::string("/sbin/")}) {
        args[0] = folder + tool;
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
        // The child ends with 127 when execvp finds nothing to run, which moves on to the next
        // folder. Status 0 gives true, and 1, say, gives false without another try.
        if (WEXITSTATUS(status) != 127) return WEXITSTATUS(status) == 0;
    }
    return false;
}

}  // namespace

WholeSecondFolder::WholeSecondFolder() {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) {
        unavailable_ = "mounting a whole-second file system needs root";
        return;
    }
    root_ = (fs::temp_directory_path() / ("whole-second-" + std::to_string(::getpid()))).string();
    // Clears what an earlier process with the same id may have left.
    fs::remove_all(root_);
    fs::create_directories(root_ + "/mnt");
    const std::string image = root_ + "/ext2.img";
    if (!Ran({"mke2fs", "-q", "-F", "-t", "ext2", "-I", "128", image, "4M"})) {
        unavailable_ = "no mke2fs to make an ext2 image";
        return;
    }
    if (!Ran({"mount", "-o", "loop", image, root_ + "/mnt"})) {
        unavailable_ = "no loop device to mount an ext2 image";
        return;
    }
    mounted_ = root_ + "/mnt";
    // Only a file system that really drops the nanoseconds will do.
    const std::string probe = mounted_ + "/probe";
    struct stat st {};
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
    // A probe that cannot be opened or examined counts as a refusal too, with the same reason.
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_ctim.tv_nsec != 0) unavailable_ = "the ext2 image keeps nanoseconds";
    if (fd >= 0) ::close(fd);
    ::unlink(probe.c_str());
    // Clearing mounted_ tells the destructor that there is nothing left to unmount.
    if (!unavailable_.empty()) mounted_.clear(), ::umount2((root_ + "/mnt").c_str(), MNT_DETACH);
}

WholeSecondFolder::~WholeSecondFolder() {
    // The lazy unmount is the fallback for a mount still in use; remove_all below must not reach
    // into it.
    if (!mounted_.empty() && ::umount2(mounted_.c_str(), 0) != 0) ::umount2(mounted_.c_str(), MNT_DETACH);
    if (!root_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
}
