// What a replaced file gave others beyond its permission bits - its access ACL - and its user
// attributes (`user.*`), carried to the file that replaces it, so that a rewrite gives nobody
// but the writer read or write access they did not have, and takes none of the file's own ACL
// or attributes away. Where the new file cannot keep the old one's owner or group, every entry
// that held someone below "other" (the old owner, the old group, a named group) keeps doing so,
// as an entry of its own; the new owning group gives no member more than that member had
// (narrower is allowed); the writer, now its owner, may read and write it.
// Where that cannot be carried - the ACL cannot be made or set (no room for more entries), the
// old one could not be read, or, on a file system without ACLs, the bits alone would give the old
// group's members or the old owner more - the rewrite is refused (AtomicReplace).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {

class CarriedAccess {
public:
    // Reads them from the file open at `pathFd` (an O_PATH descriptor of the file being
    // replaced, `old` its status).
    CarriedAccess(int pathFd, const struct stat& old);
    ~CarriedAccess();
    CarriedAccess(const CarriedAccess&) = delete;
    CarriedAccess& operator=(const CarriedAccess&) = delete;

    // Gives the new file open at `fd` (its owner's, or root's) the old file's access for the
    // owner and group it has now, and the set-id bits of `mode` (the old file's permission bits).
    // False where that access cannot be carried so: the file is then left its owner's alone.
    bool ApplyTo(int fd, mode_t mode) const;
    // Gives the new file the old file's user attributes (those the file system takes).
    void CopyAttributesTo(int fd) const;

private:
    enum class Acl { None, Known, Unknown };  // None: the file system keeps none, or no plain file
    struct stat old_ {};
    Acl state_ = Acl::None;
    void* acl_ = nullptr;  // acl_t
    std::vector<std::pair<std::string, std::string>> attributes_;
};

}  // namespace platform
