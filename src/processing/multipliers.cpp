/*
 * Fills the program's multiplier table from its file and shows the error screen when that fails.
 * LoadMultiplierListProcessing names the handler in the state and then reads; an error thrown by
 * the read is what brings up MultiplierFileErrorScreen. Whatever was read stays in the table, so
 * the program can go on with a partial list.
 */
#include "processing/multipliers.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "processing/waits.h"

namespace processing {

namespace {
constexpr int kSubscriptOutOfRange = 9;
}

void ReadMultiplierTable(std::vector<common::MultiplierEntry>& entries, std::string_view path) {
    // Read into a local list first, so that both the failure path and the normal path can cut it
    // to the limit before it reaches the caller.
    common::MultiplierList list;
    entries.clear();
    try {
        common::ReadMultiplierList(list, path);
    } catch (const platform::RunError&) {
        // The entries before the failure stay, as far as the table holds them.
        if (list.entries.size() > kMultiplierLimit) list.entries.resize(kMultiplierLimit);
        entries = std::move(list.entries);
        throw;
    }
    // The table ends at 700: a longer list keeps its first 700 and is reported.
    const bool tooLong = list.entries.size() > kMultiplierLimit;
    if (tooLong) list.entries.resize(kMultiplierLimit);
    entries = std::move(list.entries);
    // Thrown after the move, so the caller already holds the shortened table when the error
    // arrives.
    if (tooLong) throw platform::RunError(kSubscriptOutOfRange, "more than 700 multipliers");
}

void LoadMultiplierListProcessing(ProcessingState& s) {
    // Set before the read, because the handler in force at the moment of the error decides which
    // screen follows.
    s.handler = Handler::MultiplierFile;
    ReadMultiplierTable(s.multipliers);
}

void MultiplierFileErrorScreen(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::CloseAllFiles();
    // With the handler cleared, an error raised while this screen is up does not lead back into
    // it.
    s.handler = Handler::None;
    common::DrawStandardFrames(ctx);
    platform::SetColour(15, 5);
    common::PrintCentred(ctx, 6, " MULTI - PREF lijst niet goed? ");
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 8, 5, 20, 75);
    platform::SetColour(12);
    common::PrintCentred(ctx, 9, "Foutmelding ");
    platform::SetColour(7);
    common::PrintCentred(ctx, 15, "Kijk in de QUAM map MPL of daar aanwezig  ");
    common::PrintCentred(ctx, 16, "zijn het Multi.zmt en MUinfo.zmt datafile.");
    platform::SetColour(11);
    common::PrintCentred(ctx, 18, "Met de aanwezige Multi editor kunnen de files gewijzigd worden.");
    platform::SetColour(15);
    common::PrintCentred(ctx, 13, "Of de Multi en Prefix files zijn onjuist of niet aanwezig.");
    platform::SetColour(14);
    common::PrintCentred(ctx, 11, "Programma toch niet dubbel geopend?");
    common::ShowHelpLine(ctx, "MULTI. of MUINFO. wordt niet gelezen. [ESC]Einde");
    s.menuKey.clear();
    WaitKeyOrClickProcessing(ctx, s.menuKey);
    if (s.menuKey == "\x1B") platform::NormalEnd();
}

}  // namespace processing
