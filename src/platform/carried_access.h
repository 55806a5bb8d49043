// What a replaced file gave others beyond its permission bits - its access ACL - and its user
// attributes (`user.*`), carried to the file that replaces it, so that a rewrite gives nobody
// but the writer access they did not have, and takes none of the file's own ACL or attributes
// away. A file system that keeps no ACL or attributes has none to carry: the permission bits
// alone then count.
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
    // owner and group it has now, and the set-id bits of `mode`. Where the old group could not be
    // kept, the owning group gets what members of the new group had on the old file, and the old
    // group keeps its access as an entry of its own; so does the old owner where the file is
    // no longer its own (where ACLs are kept; without them the group bits get what "other" had,
    // and an old owner keeps nothing). Where the old ACL could not be read at all, only the owner keeps
    // access: less, never more. Failures leave the file as it is.
    void ApplyTo(int fd, mode_t mode) const;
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
