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

void AtomicReplace::Flush() {
    if (done_) throw RunError(err::BadFileNumber, "replacement already finished");
    int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowForErrno(errno, temp_);
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        ThrowForErrno(e, temp_);
    }
    ::close(fd);
}

void AtomicReplace::Commit() {
    Flush();
    if (::rename(temp_.c_str(), target_.c_str()) != 0) ThrowForErrno(errno, target_);
    SyncFolder(FolderOf(target_));
    done_ = committed_ = true;
}

void AtomicReplace::CommitUnsynced() {
    if (done_) throw RunError(err::BadFileNumber, "replacement already finished");
    if (::rename(temp_.c_str(), target_.c_str()) != 0) ThrowForErrno(errno, target_);
    done_ = committed_ = true;
}

void AtomicReplace::Abandon() {
    if (done_) return;
    ::unlink(temp_.c_str());
    done_ = true;
}

AtomicReplace& AtomicReplaceSet::Add(std::string_view target) {
    files_.push_back(std::make_unique<AtomicReplace>(target));
    return *files_.back();
}

void AtomicReplaceSet::Flush() {
    failed_ = -1;
    for (size_t i = 0; i < files_.size(); ++i) {
        try {
            files_[i]->Flush();
        } catch (const RunError&) {
            failed_ = static_cast<int>(i);
            Abandon();
            throw;
        }
    }
}

void AtomicReplaceSet::Abandon() {
    for (auto& f : files_) f->Abandon();
}

void AtomicReplaceSet::Commit() {
    failed_ = -1;
    // An old file stays reachable under a second name (a hard link beside it) until the whole
    // unit is in place, so a failing rename can put it back.
    struct Renamed {
        std::string target, keep;
        bool existed;
    };
    std::vector<Renamed> renamed;
    for (size_t i = 0; i < files_.size(); ++i) {
        AtomicReplace& f = *files_[i];
        std::string keep;
        if (f.TargetExisted()) {
            keep = f.TempPath() + ".old";
            if (::link(f.TargetPath().c_str(), keep.c_str()) != 0) keep.clear();  // no links here
        }
        try {
            f.Commit();
        } catch (const RunError&) {
            failed_ = static_cast<int>(i);
            Abandon();
            if (!keep.empty()) ::unlink(keep.c_str());
            for (auto r = renamed.rbegin(); r != renamed.rend(); ++r) {
                if (!r->keep.empty())
                    ::rename(r->keep.c_str(), r->target.c_str());
                else if (!r->existed)
                    ::unlink(r->target.c_str());
            }
            throw;
        }
        renamed.push_back({f.TargetPath(), keep, f.TargetExisted()});
    }
    for (const Renamed& r : renamed)
        if (!r.keep.empty()) ::unlink(r.keep.c_str());
}

}  // namespace platform
