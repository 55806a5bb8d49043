/*
 * Prepares window, screen and contest data for an output program. Run errors from the colour file
 * and from the contest files are swallowed, so a start goes on with whatever was set or read by
 * then.
 */
#include "common/output_startup.h"

#include <optional>

#include "common/colour_preset.h"
#include "common/screen_fonts.h"
#include "common/settings_files.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace common {

void ClaimWindowOutput() {
    platform::HideWindow();
    platform::ShowMousePointer(true);
    platform::BlockClose();
    platform::ShowWindow();
}

void SetupOutputScreen(ScreenContext& ctx, std::string_view title) {
    SetupScreenFonts(ctx);
    struct Entry {
        int entry, r, g, b;
    };
    static const Entry kPalette[] = {{1, 0, 0, 50},      {6, 100, 200, 200}, {17, 80, 80, 150},
                                     {23, 180, 140, 90}, {24, 40, 0, 90},    {26, 30, 30, 30},
                                     {28, 100, 200, 250}, {35, 200, 250, 200}, {40, 30, 30, 80}};
    for (const Entry& e : kPalette) platform::SetPalette(e.entry, e.r, e.g, e.b);
    try {
        // The pointer is null for a profile that names no colour file.
        if (ctx.Profile->colour) ApplyColourSchemeFile(ctx, *ctx.Profile->colour);
    } catch (const platform::RunError&) {
    }
    platform::SetWindowTitle(title);
}

void ReadContestInWork(std::string& dataFolder, ContestBaseData& contest) {
    try {
        const std::optional<std::string> folder = ReadDataFolderSetting();
        // A missing setting leaves by the same way as a read error, before dataFolder or contest
        // is touched.
        if (!folder) throw platform::RunError(platform::err::FileNotFound);
        dataFolder = DataFolderPrefix(*folder);
        ReadContestBaseData(WorkFile, contest);
    } catch (const platform::RunError&) {
    }
    // Stands after the handler, so files left open by a failed read are closed too.
    platform::CloseAllFiles();
}

}  // namespace common
