#include "platform/errors.h"

#include <cerrno>

namespace platform {

int ClassicNumberForErrno(int e) noexcept {
    switch (e) {
    case ENOENT: return err::FileNotFound;
    case ENOTDIR: return err::PathNotFound;
    case EEXIST:
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ENOTEMPTY:
    case EISDIR:
    case ETXTBSY: return err::PathFileAccess;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::DiskFull;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return err::DiskNotReady;
    case ENAMETOOLONG:
    case EINVAL: return err::BadFileName;
    case EMFILE:
    case ENFILE: return 67;  // too many files
    case EIO: return 57;     // device I/O error
    case ENOMEM: return err::OutOfMemory;
    default: return err::DeviceUnavailable;
    }
}

}  // namespace platform
