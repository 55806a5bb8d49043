// Files that SDL and its libraries read (fonts, logos, sounds) are opened by us, through the
// regular-file opener, and handed over as a stream: a pipe or device in a font's or logo's place
// is never waited on, and a folder there is no file either.
#pragma once

#include <SDL2/SDL_rwops.h>

#include <string>

namespace platform {

// A stream on a resolved path that holds a regular file (links followed), closed with the
// stream; nullptr for a missing file or anything else there, as SDL's own open would fail.
SDL_RWops* OpenRegularFileStream(const std::string& resolvedPath);

}  // namespace platform
