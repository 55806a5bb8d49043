#include "platform/carried_access.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace platform {

namespace {

bool NotKept(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

// The read, write and execute bits of an ACL entry, as in a mode's "other" bits.
mode_t BitsOf(acl_entry_t e) {
    acl_permset_t ps;
    if (acl_get_permset(e, &ps) != 0) return 0;
    return (acl_get_perm(ps, ACL_READ) == 1 ? 4 : 0) | (acl_get_perm(ps, ACL_WRITE) == 1 ? 2 : 0) |
           (acl_get_perm(ps, ACL_EXECUTE) == 1 ? 1 : 0);
}

void SetBits(acl_entry_t e, mode_t bits) {
    acl_permset_t ps;
    if (acl_get_permset(e, &ps) != 0) return;
    acl_clear_perms(ps);
    if (bits & 4) acl_add_perm(ps, ACL_READ);
    if (bits & 2) acl_add_perm(ps, ACL_WRITE);
    if (bits & 1) acl_add_perm(ps, ACL_EXECUTE);
    acl_set_permset(e, ps);
}

acl_tag_t TagOf(acl_entry_t e) {
    acl_tag_t tag = ACL_UNDEFINED_TAG;
    acl_get_tag_type(e, &tag);
    return tag;
}

bool IsGroupEntry(acl_entry_t e, gid_t gid) {
    if (TagOf(e) != ACL_GROUP) return false;
    void* q = acl_get_qualifier(e);
    const bool is = q && *static_cast<gid_t*>(q) == gid;
    acl_free(q);
    return is;
}

// The old file's ACL made over for a new owning group: every entry of the group class keeps what
// it gave under the old mask, the owning-group entry gives what members of the new group had (its
// entry of its own, else "other"), the old group keeps what it had as an entry of its own, and
// the mask is what those entries give together - so nobody in the group class gains anything.
acl_t ForNewGroup(acl_t old, gid_t oldGroup, gid_t newGroup) {
    acl_t acl = acl_dup(old);
    if (!acl) return nullptr;
    mode_t mask = 07, other = 0, oldGroupBits = 0;
    acl_entry_t owning = nullptr, ofNew = nullptr, ofOld = nullptr, e;
    for (int at = ACL_FIRST_ENTRY; acl_get_entry(acl, at, &e) == 1; at = ACL_NEXT_ENTRY) {
        switch (TagOf(e)) {
            case ACL_MASK: mask = BitsOf(e); break;
            case ACL_OTHER: other = BitsOf(e); break;
            case ACL_GROUP_OBJ: owning = e; break;
            case ACL_GROUP:
                if (IsGroupEntry(e, newGroup)) ofNew = e;
                if (IsGroupEntry(e, oldGroup)) ofOld = e;
                break;
            default: break;
        }
    }
    if (!owning) {
        acl_free(acl);
        return nullptr;
    }
    oldGroupBits = BitsOf(owning) & mask;
    const mode_t newGroupBits = ofNew ? BitsOf(ofNew) & mask : other;
    for (int at = ACL_FIRST_ENTRY; acl_get_entry(acl, at, &e) == 1; at = ACL_NEXT_ENTRY)
        if (TagOf(e) == ACL_USER || TagOf(e) == ACL_GROUP) SetBits(e, BitsOf(e) & mask);
    SetBits(owning, newGroupBits);
    if (ofNew) acl_delete_entry(acl, ofNew);  // the owning-group entry speaks for it now
    if (oldGroupBits) {
        if (!ofOld && acl_create_entry(&acl, &ofOld) == 0) {
            acl_set_tag_type(ofOld, ACL_GROUP);
            acl_set_qualifier(ofOld, &oldGroup);
            SetBits(ofOld, 0);
        }
        if (ofOld) SetBits(ofOld, BitsOf(ofOld) | oldGroupBits);
    }
    if (acl_calc_mask(&acl) != 0 || acl_valid(acl) != 0) {
        acl_free(acl);
        return nullptr;
    }
    return acl;
}

// The old owner, which a rewrite by another user cannot give the file back to, keeps what it had
// as an entry of its own: every entry of the group class keeps what it gave under the mask, and
// the mask is what they give together, so nobody else gains anything. False when it cannot be
// made so (the caller then gives no ACL).
bool KeepOldOwner(acl_t& acl, uid_t oldOwner) {
    mode_t mask = 07, ownerBits = 0;
    acl_entry_t ofOld = nullptr, e;
    for (int at = ACL_FIRST_ENTRY; acl_get_entry(acl, at, &e) == 1; at = ACL_NEXT_ENTRY) {
        switch (TagOf(e)) {
            case ACL_MASK: mask = BitsOf(e); break;
            case ACL_USER_OBJ: ownerBits = BitsOf(e); break;
            case ACL_USER: {
                void* q = acl_get_qualifier(e);
                if (q && *static_cast<uid_t*>(q) == oldOwner) ofOld = e;
                acl_free(q);
                break;
            }
            default: break;
        }
    }
    if (!ownerBits) return true;
    for (int at = ACL_FIRST_ENTRY; acl_get_entry(acl, at, &e) == 1; at = ACL_NEXT_ENTRY)
        if (TagOf(e) == ACL_USER || TagOf(e) == ACL_GROUP || TagOf(e) == ACL_GROUP_OBJ) SetBits(e, BitsOf(e) & mask);
    if (!ofOld) {
        if (acl_create_entry(&acl, &ofOld) != 0) return false;
        acl_set_tag_type(ofOld, ACL_USER);
        acl_set_qualifier(ofOld, &oldOwner);
        SetBits(ofOld, 0);
    }
    SetBits(ofOld, BitsOf(ofOld) | ownerBits);
    return acl_calc_mask(&acl) == 0 && acl_valid(acl) == 0;
}

// The user attributes of the file at `fd` (or, with `path`, at that path): name and value.
std::vector<std::pair<std::string, std::string>> UserAttributesOf(int fd, const char* path) {
    std::vector<std::pair<std::string, std::string>> out;
    const auto list = [&](char* buf, size_t size) { return path ? ::listxattr(path, buf, size) : ::flistxattr(fd, buf, size); };
    const auto get = [&](const char* name, void* buf, size_t size) {
        return path ? ::getxattr(path, name, buf, size) : ::fgetxattr(fd, name, buf, size);
    };
    const ssize_t size = list(nullptr, 0);
    if (size <= 0) return out;
    std::string names(static_cast<size_t>(size), '\0');
    const ssize_t got = list(names.data(), names.size());
    if (got <= 0) return out;
    names.resize(static_cast<size_t>(got));
    for (size_t at = 0; at < names.size();) {
        const std::string name = names.c_str() + at;
        at += name.size() + 1;
        if (!std::string_view(name).starts_with("user.")) continue;
        const ssize_t length = get(name.c_str(), nullptr, 0);
        if (length < 0) continue;
        std::string value(static_cast<size_t>(length), '\0');
        const ssize_t read = get(name.c_str(), value.data(), value.size());
        if (read < 0) continue;
        value.resize(static_cast<size_t>(read));
        out.emplace_back(name, value);
    }
    return out;
}

}  // namespace

CarriedAccess::CarriedAccess(int pathFd, const struct stat& old) : old_(old) {
    if (!S_ISREG(old.st_mode)) return;
    // Read through a descriptor of its own where the file may be read (the calls for descriptors),
    // else through the O_PATH descriptor's name in /proc; either is the very file `old` describes.
    const std::string procName = "/proc/self/fd/" + std::to_string(pathFd);
    const int fd = ::open(procName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat opened {};
    const bool own = fd >= 0 && ::fstat(fd, &opened) == 0 && opened.st_dev == old.st_dev && opened.st_ino == old.st_ino;
    acl_t acl = own ? acl_get_fd(fd) : acl_get_file(procName.c_str(), ACL_TYPE_ACCESS);
    if (acl) {
        acl_ = acl;
        state_ = Acl::Known;
    } else {
        state_ = NotKept(errno) ? Acl::None : Acl::Unknown;
    }
    attributes_ = UserAttributesOf(fd, own ? nullptr : procName.c_str());
    if (fd >= 0) ::close(fd);
}

CarriedAccess::~CarriedAccess() {
    if (acl_) acl_free(acl_);
}

void CarriedAccess::ApplyTo(int fd, mode_t mode) const {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return;
    const bool sameGroup = now.st_gid == old_.st_gid;
    const mode_t special = mode & 07000;
    if (state_ == Acl::Known) {
        const auto old = static_cast<acl_t>(acl_);
        acl_t acl = sameGroup ? acl_dup(old) : ForNewGroup(old, old_.st_gid, now.st_gid);
        if (acl && now.st_uid != old_.st_uid && !KeepOldOwner(acl, old_.st_uid)) {
            acl_free(acl);
            acl = nullptr;
        }
        bool set = false;
        int error = EINVAL;
        if (acl) {
            set = acl_set_fd(fd, acl) == 0;
            error = errno;
            acl_free(acl);
        }
        if (set) {
            // The ACL set the permission bits; the set-id bits go with them.
            if (special && ::fstat(fd, &now) == 0) (void)::fchmod(fd, (now.st_mode & 0777) | special);
            return;
        }
        if (!NotKept(error)) {
            (void)::fchmod(fd, mode & (S_IRWXU | 07000));
            return;
        }
    }
    mode_t bits = mode & 07777;
    if (state_ == Acl::Unknown) {
        bits &= S_IRWXU | 07000;
    } else if (!sameGroup) {
        bits = (bits & ~S_IRWXG) | ((bits & S_IRWXO) << 3);
    }
    (void)::fchmod(fd, bits);
}

void CarriedAccess::CopyAttributesTo(int fd) const {
    for (const auto& [name, value] : attributes_) (void)::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
}

}  // namespace platform
