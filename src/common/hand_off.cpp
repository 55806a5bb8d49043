#include "common/hand_off.h"

#include <algorithm>

#include "common/boxes.h"
#include "platform/cp437.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace common {

namespace {

constexpr std::size_t kLineWidth = 74;  // columns 4 to 77, inside a frame on columns 2 and 79
constexpr std::size_t kMostTargetLines = 6;

const char* WhatFailed(platform::HandOffKind kind) {
    switch (kind) {
        case platform::HandOffKind::Text:
        case platform::HandOffKind::File:
            return "Het bestand kon niet worden geopend. Open het zelf:";
        case platform::HandOffKind::Folder:
            return "De map kon niet worden geopend. Open hem zelf:";
        case platform::HandOffKind::Url:
            return "De webpagina kon niet worden geopend. Open het adres zelf:";
        case platform::HandOffKind::Mail:
            return "Het e-mailprogramma kon niet worden gestart. Mail zelf naar:";
    }
    return "";
}

// The engine of the entry points: the screen as it stands goes on view first, since a detached
// hand-off may take a moment to show that it failed.
template <typename Start>
bool MakeHandOff(ScreenContext& ctx, Start start) {
    platform::PumpEvents();
    const platform::HandOff h = start();
    if (!h) ShowHandOffFailure(ctx, h);
    return static_cast<bool>(h);
}

}  // namespace

std::vector<std::string> HandOffFailureLines(const platform::HandOff& failed) {
    std::vector<std::string> lines{WhatFailed(failed.kind)};
    std::string target = platform::Utf8ToCp437(failed.target);
    // A path too long for the box keeps its end: the file's own name matters most.
    const std::size_t most = kLineWidth * kMostTargetLines;
    if (target.size() > most) target = "..." + target.substr(target.size() - (most - 3));
    for (std::size_t at = 0; at < target.size(); at += kLineWidth) lines.push_back(target.substr(at, kLineWidth));
    lines.push_back("");
    lines.push_back("[Elke toets] verder");
    return lines;
}

void ShowHandOffFailure(ScreenContext& ctx, const platform::HandOff& failed) {
    const std::vector<std::string> lines = HandOffFailureLines(failed);
    const int fg = platform::ForeColour(), bg = platform::BackColour();
    const platform::PrintMode mode = platform::CurrentPrintMode();
    const platform::FontHandle font = platform::CurrentFont();
    const int row = platform::CursorRow(), column = platform::CursorCol();
    const bool cursor = platform::CursorVisible();
    platform::SavePage(kHandOffPage);

    // The grid font, so the box lies in the 80 x 25 cells whatever font was last in use.
    const bool ownFont = !platform::IsTextScreen() && ctx.MainFont != 0 && font != ctx.MainFont;
    if (ownFont) platform::SelectFont(ctx.MainFont);
    platform::ShowCursor(false);
    platform::SetPrintMode(platform::PrintMode::Fill);
    platform::SetColour(15, 4);
    const int height = static_cast<int>(lines.size()) + 2;
    const int top = std::max(1, 13 - height / 2);
    DrawBox(ctx, static_cast<float>(top), 2, static_cast<float>(top + height - 1), 79);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        platform::Locate(top + 1 + static_cast<int>(i), 4);
        platform::Print(lines[i]);
    }
    // A key typed before the message showed must not close it unread.
    platform::DiscardKeys();
    platform::PauseForKey(kHandOffMessageSeconds);

    platform::RestorePage(kHandOffPage);
    if (ownFont) platform::SelectFont(font);
    platform::SetColour(fg, bg);
    platform::SetPrintMode(mode);
    platform::Locate(row, column);
    platform::ShowCursor(cursor);
}

bool HandOffText(ScreenContext& ctx, std::string_view path, bool wait) {
    return MakeHandOff(ctx, [&] { return platform::OpenTextInViewer(path, wait); });
}
bool HandOffFile(ScreenContext& ctx, std::string_view path) {
    return MakeHandOff(ctx, [&] { return platform::OpenFile(path); });
}
bool HandOffFolder(ScreenContext& ctx, std::string_view path) {
    return MakeHandOff(ctx, [&] { return platform::OpenFolder(path); });
}
bool HandOffUrl(ScreenContext& ctx, std::string_view url) {
    return MakeHandOff(ctx, [&] { return platform::OpenUrl(url); });
}
bool HandOffMail(ScreenContext& ctx, std::string_view address) {
    return MakeHandOff(ctx, [&] { return platform::OpenMail(address); });
}

}  // namespace common
