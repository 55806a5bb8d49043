#include "platform/carried_access.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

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

// Whether `e` is the named entry (ACL_USER or ACL_GROUP) of `id`.
bool IsEntryOf(acl_entry_t e, acl_tag_t tag, id_t id) {
    if (TagOf(e) != tag) return false;
    void* q = acl_get_qualifier(e);
    const bool is = q && *static_cast<id_t*>(q) == id;
    acl_free(q);
    return is;
}

bool InGroupClass(acl_tag_t tag) { return tag == ACL_USER || tag == ACL_GROUP_OBJ || tag == ACL_GROUP; }

// A named entry for `id` that gives nothing yet.
bool NewEntry(acl_t& acl, acl_tag_t tag, id_t id, acl_entry_t& e) {
    if (acl_create_entry(&acl, &e) != 0 || acl_set_tag_type(e, tag) != 0 || acl_set_qualifier(e, &id) != 0)
        return false;
    SetBits(e, 0);
    return true;
}

// Every entry of the group class keeps only what it gave under the mask: the mask, made anew,
// then takes nothing away, and gives nothing more.
void WithinMask(acl_t acl) {
    mode_t mask = 07;
    acl_entry_t e;
    for (int at = ACL_FIRST_ENTRY; acl_get_entry(acl, at, &e) == 1; at = ACL_NEXT_ENTRY)
        if (TagOf(e) == ACL_MASK) mask = BitsOf(e);
    for (int at = ACL_FIRST_ENTRY; acl_get_entry(acl, at, &e) == 1; at = ACL_NEXT_ENTRY)
        if (InGroupClass(TagOf(e))) SetBits(e, BitsOf(e) & mask);
}

// Makes the old file's ACL (within its mask) over for a new owning group. The old group keeps
// what it gave as an entry of its own, nothing included: its members must never fall to "other".
// The owning-group entry gives no member of the new group more than that member had: where the
// new group had an entry of its own, all its members matched it, and had at least that; else a
// member may have been in any group with an entry, or in none, and had at least what all of those
// and "other" gave alike. Narrower than before for some, never wider for anyone.
bool ForNewGroup(acl_t& acl, gid_t oldGroup, gid_t newGroup) {
    mode_t alike = 07;
    acl_entry_t owning = nullptr, ofNew = nullptr, ofOld = nullptr, e;
    for (int at = ACL_FIRST_ENTRY; acl_get_entry(acl, at, &e) == 1; at = ACL_NEXT_ENTRY) {
        const acl_tag_t tag = TagOf(e);
        if (tag == ACL_GROUP_OBJ) owning = e;
        if (IsEntryOf(e, ACL_GROUP, newGroup)) ofNew = e;
        if (IsEntryOf(e, ACL_GROUP, oldGroup)) ofOld = e;
        if (tag == ACL_GROUP_OBJ || tag == ACL_GROUP || tag == ACL_OTHER) alike &= BitsOf(e);
    }
    if (!owning) return false;
    const mode_t oldGroupBits = BitsOf(owning);
    SetBits(owning, ofNew ? BitsOf(ofNew) : alike);
    if (ofNew) acl_delete_entry(acl, ofNew);  // the owning-group entry speaks for it now
    if (!ofOld && !NewEntry(acl, ACL_GROUP, oldGroup, ofOld)) return false;
    SetBits(ofOld, BitsOf(ofOld) | oldGroupBits);
    return true;
}

// Makes the ACL over for a new owner, the writer. The old owner, which the file cannot go back
// to, keeps exactly what it had as an entry of its own, nothing included: else it would fall to
// the group class or "other". An entry it had gave it nothing (the owner's came first). The
// writer, who made the file, may go on reading and writing it: as its owner it could give itself
// that anyway.
bool KeepOldOwner(acl_t& acl, uid_t oldOwner) {
    acl_entry_t owner = nullptr, ofOld = nullptr, e;
    for (int at = ACL_FIRST_ENTRY; acl_get_entry(acl, at, &e) == 1; at = ACL_NEXT_ENTRY) {
        if (TagOf(e) == ACL_USER_OBJ) owner = e;
        if (IsEntryOf(e, ACL_USER, oldOwner)) ofOld = e;
    }
    if (!owner) return false;
    const mode_t ownerBits = BitsOf(owner);
    SetBits(owner, ownerBits | 06);  // read and write
    if (!ofOld && !NewEntry(acl, ACL_USER, oldOwner, ofOld)) return false;
    SetBits(ofOld, ownerBits);
    return true;
}

// The mask made anew: what the entries of the group class give together. Linux reads none of
// those entries while the mask gives nothing (they fall to the permission bits, so to "other"):
// where they all give nothing, the mask gives execute, which none of them has, so that they go on
// holding their users back.
bool MaskMadeAnew(acl_t& acl) {
    if (acl_calc_mask(&acl) != 0) return false;
    acl_entry_t e;
    for (int at = ACL_FIRST_ENTRY; acl_get_entry(acl, at, &e) == 1; at = ACL_NEXT_ENTRY)
        if (TagOf(e) == ACL_MASK && BitsOf(e) == 0) SetBits(e, 1);
    return true;
}

// The old file's ACL made over for the owner and group the new file has (`old`: the old file's
// status, `now`: the new one's); null where that cannot be done.
acl_t MadeOver(acl_t oldAcl, const struct stat& old, const struct stat& now) {
    acl_t acl = acl_dup(oldAcl);
    if (!acl || (now.st_uid == old.st_uid && now.st_gid == old.st_gid)) return acl;
    WithinMask(acl);
    if ((now.st_gid != old.st_gid && !ForNewGroup(acl, old.st_gid, now.st_gid)) ||
        (now.st_uid != old.st_uid && !KeepOldOwner(acl, old.st_uid)) || !MaskMadeAnew(acl) ||
        acl_valid(acl) != 0) {
        acl_free(acl);
        return nullptr;
    }
    return acl;
}

// Whether the user `uid` is a member of the group `gid` (as its own group or one of its others);
// nothing where the user is not known.
std::optional<bool> MemberOf(uid_t uid, gid_t gid) {
    const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    int error;
    // The buffer must hold every line read on the way to the user's: a long one asks for more.
    while ((error = ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (size_t{1} << 24))
        buffer.resize(buffer.size() * 2);
    if (error != 0 || !found) return std::nullopt;
    if (entry.pw_gid == gid) return true;
    std::vector<gid_t> groups(64);
    for (;;) {
        int count = static_cast<int>(groups.size());
        if (::getgrouplist(entry.pw_name, entry.pw_gid, groups.data(), &count) >= 0) {
            groups.resize(static_cast<size_t>(count));
            break;
        }
        if (static_cast<size_t>(count) <= groups.size()) return std::nullopt;
        groups.resize(static_cast<size_t>(count));
    }
    return std::find(groups.begin(), groups.end(), gid) != groups.end();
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

bool CarriedAccess::ApplyTo(int fd, mode_t mode) const {
    // Where the access cannot be carried, the file stays its owner's alone.
    const auto withheld = [&] {
        (void)::fchmod(fd, mode & S_IRWXU);
        return false;
    };
    struct stat now {};
    if (state_ == Acl::Unknown || ::fstat(fd, &now) != 0) return withheld();
    const mode_t special = mode & 07000;
    if (state_ == Acl::Known) {
        const auto old = static_cast<acl_t>(acl_);
        acl_t acl = MadeOver(old, old_, now);
        const bool set = acl && acl_set_fd(fd, acl) == 0;
        const int error = acl ? errno : EINVAL;
        if (acl) acl_free(acl);
        if (set) {
            // The ACL set the permission bits; the set-id bits go with them.
            if (special && ::fstat(fd, &now) == 0) (void)::fchmod(fd, (now.st_mode & 0777) | special);
            return true;
        }
        // Only an ACL that says no more than the bits may be carried by the bits alone.
        if (!NotKept(error) || acl_equiv_mode(old, nullptr) != 0) return withheld();
    }
    // The bits alone. Where the group changes, the old group's members fall to "other", which the
    // new group's get; where the owner changes, the old owner falls to the group the file has now
    // (where it is a member) or to "other". Carried only where each keeps exactly what it had:
    // more would be access it never had, less a log its owner or group can no longer write.
    const mode_t owner = (mode >> 6) & 07, group = (mode >> 3) & 07, other = mode & 07;
    mode_t bits = mode & 07777;
    if (now.st_gid != old_.st_gid) {
        if (other != group) return withheld();
        bits = (bits & ~S_IRWXG) | (other << 3);
    }
    // Root, the old owner, may do anything with the file whatever its bits say.
    if (now.st_uid != old_.st_uid && old_.st_uid != 0) {
        const mode_t asGroup = (bits >> 3) & 07;
        const std::optional<bool> member = MemberOf(old_.st_uid, now.st_gid);
        const bool keeps = member ? (*member ? asGroup : other) == owner : asGroup == owner && other == owner;
        if (!keeps) return withheld();
    }
    if (now.st_uid != old_.st_uid) bits |= S_IRUSR | S_IWUSR;  // the writer's, as with an ACL
    (void)::fchmod(fd, bits);
    return true;
}

void CarriedAccess::CopyAttributesTo(int fd) const {
    for (const auto& [name, value] : attributes_) (void)::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
}

}  // namespace platform
