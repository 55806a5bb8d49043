#include "platform/atomic.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/paths.h"

namespace platform {

namespace {

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

mode_t CurrentUmask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace

AtomicReplace::AtomicReplace(std::string_view target) : target_(ResolvePath(target)) {
    std::string folder = FolderOf(target_);
    // Hidden, so folder listings never show a half-written file.
    std::string pattern = (folder.empty() ? "" : folder + "/") + "." + BaseName(target_) + ".XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    int fd = ::mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0) ThrowForFolderErrno(errno, "cannot write beside " + target_);
    temp_ = buf.data();
    // The new file keeps the old one's permissions, or the usual ones for a new file.
    std::optional<struct ::stat> st;
    try {
        st = StatIfPresent(target_);
    } catch (const RunError&) {
        ::close(fd);
        ::unlink(temp_.c_str());
        throw;
    }
    existed_ = st.has_value();
    ::fchmod(fd, existed_ ? (st->st_mode & 07777) : (0666 & ~CurrentUmask()));
    ::close(fd);
}

void AtomicReplace::SetNewFileMode(unsigned mode) {
    if (!existed_) ::chmod(temp_.c_str(), mode & 0777 & ~CurrentUmask());
}

AtomicReplace::~AtomicReplace() {
    if (!done_) Abandon();
}

void AtomicReplace::Append(std::string_view bytes) {
    if (done_) throw RunError(err::BadFileNumber, "replacement already finished");
    int fd = ::open(temp_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) ThrowForErrno(errno, temp_);
    size_t put = 0;
    while (put < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            ThrowForErrno(e, temp_);
        }
        put += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) ThrowForErrno(errno, temp_);
}

void AtomicReplace::Commit() {
    if (done_) throw RunError(err::BadFileNumber, "replacement already finished");
    int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowForErrno(errno, temp_);
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        ThrowForErrno(e, temp_);
    }
    ::close(fd);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) ThrowForErrno(errno, target_);
    SyncFolder(FolderOf(target_));
    done_ = committed_ = true;
}

void AtomicReplace::Abandon() {
    if (done_) return;
    ::unlink(temp_.c_str());
    done_ = true;
}

}  // namespace platform
