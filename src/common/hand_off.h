// Hand-offs to the outside viewers as every program makes them: a text to the text viewer, a
// file, folder, web address or mail address to the desktop. When one cannot be started or fails
// at once (no desktop, no handler), a short message over the screen names the path or address,
// so the user can open it by hand; it stays until a key or kHandOffMessageSeconds, then the
// screen comes back as it was. Programs call these, never the platform hand-offs directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/screen_context.h"
#include "platform/process.h"

namespace common {

inline constexpr double kHandOffMessageSeconds = 20;
// The spare page that holds the screen under the message.
inline constexpr int kHandOffPage = 30;

// Each returns true when the hand-off was started (and did not fail at once).
bool HandOffText(ScreenContext& ctx, std::string_view path, bool wait = false);
bool HandOffFile(ScreenContext& ctx, std::string_view path);
bool HandOffFolder(ScreenContext& ctx, std::string_view path);
bool HandOffUrl(ScreenContext& ctx, std::string_view url);
bool HandOffMail(ScreenContext& ctx, std::string_view address);

// The message's lines (code page 437, each at most 74 characters): what failed, the path or
// address (a long one over several lines), and the key line.
std::vector<std::string> HandOffFailureLines(const platform::HandOff& failed);
// Shows the message for a failed hand-off and puts the screen back afterwards.
void ShowHandOffFailure(ScreenContext& ctx, const platform::HandOff& failed);

}  // namespace common
