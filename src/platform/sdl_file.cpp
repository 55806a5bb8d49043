/*
 * Turns a read-only descriptor from OpenRegularFile first into a C stream and then into an SDL
 * stream, with nullptr for a step that fails.
 */
#include "platform/sdl_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/errors.h"
#include "platform/fileops.h"

namespace platform {

SDL_RWops* OpenRegularFileStream(const std::string& resolvedPath) {
    int fd = -1;
    try {
        fd = OpenRegularFile(resolvedPath, O_RDONLY);
    } catch (const RunError&) {
        return nullptr;
    }
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE);
    // On success closing rw closes f too.
    if (!rw) std::fclose(f);
    return rw;
}

}  // namespace platform
