// A scripted program held at its system calls: the tests act on its files between two of its
// steps, found by the paths they name (a dump's name marks a point of the script).
#pragma once

#include <sys/syscall.h>

#include <cstdint>
#include <functional>
#include <string>

#include "held_child.h"

namespace heldtest {

// The path a file system call of the held program names, "" for any other call.
inline std::string PathOfCall(const HeldChild& program, long number, const uint64_t* args) {
    switch (number) {
        case SYS_openat:
        case SYS_newfstatat:
        case SYS_statx:
        case SYS_faccessat:
#ifdef SYS_faccessat2
        case SYS_faccessat2:
#endif
            return program.TextAt(args[1]);
#ifdef SYS_open
        case SYS_open:
        case SYS_stat:
        case SYS_lstat:
        case SYS_access:
            return program.TextAt(args[0]);
#endif
        default:
            return {};
    }
}

// A stop at the first call whose path holds `part` ("/box." for the dump named box, "Dataquam").
inline std::function<bool(long, const uint64_t*)> Naming(const HeldChild& program, std::string part) {
    return [&program, part](long number, const uint64_t* args) {
        return PathOfCall(program, number, args).find(part) != std::string::npos;
    };
}

}  // namespace heldtest
