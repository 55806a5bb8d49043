/*
 * Looks up a call in the prefix index for two uses: ShowDxInfo draws the result in a box,
 * LookupDxInfoEntry only fills fields in EntryState. Both trim the call, turn away what
 * NotLookedUp names and treat a null entry as empty texts.
 */
#include "qsoentry/dx_info.h"

#include <algorithm>
#include <string>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/prefix_index.h"
#include "common/record_text.h"
#include "platform/screen.h"
#include "qsoentry/fonts.h"
#include "qsoentry/state.h"

namespace qsoentry {

namespace {

// An empty call is not held back: the empty() test only keeps call[0] in range.
bool NotLookedUp(std::string_view call) {
    return !call.empty() && (call[0] == '/' || call[0] == '?');
}

}  // namespace

void ShowDxInfo(EntryState& s, std::string_view callIn) {
    const std::string call = common::TrimTrailingBlanks(callIn);
    if (NotLookedUp(call)) return;
    const common::PrefixEntry* e =
        common::LookupCallEntry(s.PrefixIndex, call, common::DefaultEntry::Use);
    const std::string country = e ? e->Country() : std::string();
    const std::string bearing = e ? common::TrimTrailingBlanks(e->Bearing()) : std::string();
    s.DxInfoTexts[1] = country;

    common::ScreenContext& ctx = s.ctx;
    // Nothing here restores page 6, so the box stays up on return. SendMorseMessage saves into the
    // same page.
    platform::SavePage(6);
    platform::SetColour(9, 9);
    common::DrawBoxHalo(ctx, 12, 57, 15, 74);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 12, 57, 15, 74);
    if (e) {
        Select(s, FontMonoSmall);
        platform::SetColour(12);
        common::PrintAtCell(ctx, 12.4f, 59, common::PadText(country, 17) + " ");
        platform::SetColour(7);
        common::PrintAtCell(ctx, 13.2f, 59, call);
        platform::SetColour(2);
        // An empty or "-" bearing leaves its row blank; the zone keeps its own row.
        if (!bearing.empty() && bearing != "-")
            common::PrintAtCell(ctx, 14, 59, "Antenne: " + bearing + " gr.");
        common::PrintAtCell(ctx, 14.8f, 59,
                            "Zone   : " + e->Continent() + " " +
                                common::TrimTrailingBlanks(e->CqZone()) + " " +
                                common::TrimTrailingBlanks(e->ItuZone()));
    }
    SelectScreenFont(s);
}

void LookupDxInfoEntry(EntryState& s) {
    const std::string call = common::TrimTrailingBlanks(s.DxLookupCall);
    if (NotLookedUp(call)) return;
    s.handler = Handler::DxLookup;
    const common::PrefixEntry* e =
        common::LookupCallEntry(s.PrefixIndex, call, common::DefaultEntry::Skip);
    // Without an entry this gives empty strings, so the five fields below lose the values of an
    // earlier call. Element 4 is not touched.
    auto field = [e](int i) { return e ? common::TrimTrailingBlanks(e->fields[i]) : std::string(); };
    s.DxInfoFields[1] = field(1);
    s.DxInfoFields[2] = field(2);
    s.DxInfoFields[3] = field(3);
    s.DxInfoFields[5] = field(5);
    s.DxInfoFields[6] = field(6);
}

}  // namespace qsoentry
