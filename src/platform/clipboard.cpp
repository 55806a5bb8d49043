/*
 * Moves text between callers' CP437 and SDL's UTF-8 clipboard; in scripted runs, or without video,
 * both functions use one in-process string instead.
 */
#include "platform/clipboard.h"

#include <SDL2/SDL.h>

#include "platform/cp437.h"
#include "platform/script.h"
#include "platform/window_sdl.h"

namespace platform {

namespace {
std::string& Private() {
    static std::string clip;
    return clip;
}
}  // namespace

std::string ClipboardText() {
    if (IsScripted() || !detail::VideoAvailable()) return Private();
    char* t = SDL_GetClipboardText();
    // SDL may return null, from which no std::string may be built.
    std::string utf8 = t ? t : "";
    SDL_free(t);
    return Utf8ToCp437(utf8);
}

void SetClipboardText(std::string_view cp437) {
    if (IsScripted() || !detail::VideoAvailable()) {
        Private() = std::string(cp437);
        return;
    }
    SDL_SetClipboardText(Cp437ToUtf8(cp437).c_str());
}

}  // namespace platform
