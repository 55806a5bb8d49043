/*
 * Describes the key-or-click waits of the settings program and runs them. A mode word selects a
 * list of hot spots, each with a way to draw itself highlighted and normal, and either a key
 * string to return or a function to run. The description is built anew for each wait, handed to
 * the shared wait routine, and the resulting key replaces the mode word in the caller's string.
 * The drawing functions hold a reference to the settings state, so that state must outlive the
 * wait. Positions, texts and colours repeat what the screens have drawn; a change to one side must
 * be made on the other as well.
 */
#include "settings/settings_wait.h"

#include "common/hand_off.h"
#include "common/cell_text.h"
#include "common/colour_preset.h"
#include "platform/keys.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "settings/screen_routines.h"

namespace settings {

namespace {

using common::CellLabel;
using common::HotSpot;

// These equal the strings a typed TAB or ENTER gives, so the dispatch cannot tell a click from a
// key.
const std::string kTab(1, '\t');
const std::string kEnter(1, '\r');

// Starting from a std::string makes this a joining of text; a bare literal plus a char would be
// pointer arithmetic.
std::string Framed(char symbol) { return std::string(" ") + symbol + " "; }

// Every highlighted label made here is colour 14 on 4, so callers give colours only for the normal
// look.
CellLabel Hi(int row, int col, std::string text) { return {row, col, std::move(text), 14, 4}; }
CellLabel Lo(int row, int col, std::string text, int fg, int bg) {
    return {row, col, std::move(text), fg, bg};
}

// A menu text of the list font, centred on its row in pixels; the grid font comes back after.
std::function<void()> DrawListItem(SettingsState& st, int row, std::string_view text, int fg,
                                   int bg) {
    // The text is captured as a view, not as a copy, so it must point at storage that lasts as
    // long as the function; the constant menu arrays do.
    return [&st, row, text, fg, bg] {
        platform::SetColour(fg, bg);
        platform::SelectFont(st.ctx.ListFont);
        common::PrintCentredPixel(st.ctx, static_cast<float>(row), text);
        platform::SelectFont(st.ctx.MainFont);
    };
}

// Both looks print the same text on the same row and differ only in colours, so drawing one covers
// the other exactly.
HotSpot ItemSpot(SettingsState& st, int row, std::string_view text, int fg, int bg, int hiFg,
                 int hiBg, std::string key) {
    HotSpot s;
    s.row = row;
    // Columns 23 to 57 lie evenly around column 40 and serve both menus, whatever the length of
    // the item's text.
    s.columnFirst = 23;
    s.columnLast = 57;
    s.drawHighlighted = DrawListItem(st, row, text, hiFg, hiBg);
    s.drawNormal = DrawListItem(st, row, text, fg, bg);
    s.key = std::move(key);
    s.pauseBeforeReturn = 0.5;
    return s;
}

// A spot that runs a function instead of returning a key. Its normal look has background 5, the
// colour of the panel beneath, so the label blends in again when the mouse leaves.
HotSpot LinkSpot(int row, int first, int last, int col, const std::string& label, int fg,
                 std::function<void()> open) {
    return common::LabelSpotRun(row, first, last, Hi(row, col, label), {Lo(row, col, label, fg, 5)},
                                std::move(open));
}

}  // namespace

// The settings up to the clock hold for every mode; only the spots depend on the mode word.
common::KeyClickVariant SettingsKeyClickVariant(SettingsState& st, const std::string& mode) {
    const std::string heart = Framed('\x03');
    const std::string back = Framed('\x11');
    const std::string forward = Framed('\x10');
    const std::string f10 = platform::ExtKey(platform::key::F10);
    auto colourSwitch = [&st] { common::CycleColourScheme(st.ctx); };

    common::KeyClickVariant v;
    v.mouse = common::MouseTaking::AllQueued;
    v.order = common::PassOrder::MouseClockKey;
    v.upperCase = common::UpperCaseRule::AllBytes;
    v.closingStepsAfterSpot = false;
    v.restoreCursor = true;
    v.hideCursor = false;
    v.discardKeysAfter = true;
    v.clock = [&st] { ShowTopBarClockSettings(st); };

    if (mode == "BEGIN") {
        const Links& l = st.links;
        // The host is copied into the function, so it does not depend on the local reference to
        // the links. The clickable columns 4 to 16 are fixed and do not follow the length of the
        // host text.
        v.spots.push_back(LinkSpot(11, 4, 16, 4, l.SocietySiteHost, 7, [&st, host = l.SocietySiteHost] {
            common::HandOffUrl(st.ctx, "http://" + host);
        }));
        v.spots.push_back(LinkSpot(11, 62, 78, 62, l.ContestSiteHost, 7, [&st, host = l.ContestSiteHost] {
            common::HandOffUrl(st.ctx, "http://" + host);
        }));
        v.spots.push_back(LinkSpot(15, 67, 73, 67, " Q3TRLX ", 15, [&st, mail = l.ContactMailAddress] {
            common::HandOffMail(st.ctx, mail);
        }));
        v.spots.push_back(common::LabelSpotRun(1, 68, 71, Hi(1, 68, heart), {Lo(1, 68, heart, 3, 0)},
                                               colourSwitch));
        v.spots.push_back(common::LabelSpot(1, 65, 66, Hi(1, 65, Framed('\x0F')),
                                            {Lo(1, 65, Framed('\x0F'), 3, 0)}, kTab));
        v.spots.push_back(common::LabelSpot(2, 74, 77, Hi(2, 74, back), {Lo(2, 74, back, 4, 1)}, f10));
        {
            // Highlighted, the word is one label; in its normal look it is two, because the E has
            // its own colour. The second part therefore starts one column further, at 40.
            HotSpot extra;
            extra.row = 25;
            extra.columnFirst = 39;
            extra.columnLast = 43;
            extra.drawHighlighted = common::DrawCellLabels({Hi(25, 39, "Extra")});
            extra.drawNormal = common::DrawCellLabels({Lo(25, 39, "E", 14, 0), Lo(25, 40, "xtra", 7, 0)});
            // SettingsAct answers "I" with the Extra step.
            extra.key = "I";
            v.spots.push_back(std::move(extra));
        }
        {
            HotSpot end;
            end.row = 25;
            end.columnFirst = 26;
            end.columnLast = 36;
            end.drawHighlighted = common::DrawCellLabels({Hi(25, 26, "F10Afsluiten")});
            // "F10" takes three cells from column 26, so the rest starts at 29.
            end.drawNormal =
                common::DrawCellLabels({Lo(25, 26, "F10", 14, 0), Lo(25, 29, "Afsluiten", 7, 0)});
            end.key = f10;
            v.spots.push_back(std::move(end));
        }
        v.spots.push_back(common::LabelSpot(24, 74, 77, Hi(24, 74, forward),
                                            {Lo(24, 74, forward, 3, 1)}, kEnter));
        // Rows and normal colours are written out here and must equal kMenuRows and kMenuColours:
        // item 5 has row 20 and colour 12 in both. A difference would show as soon as a highlight
        // is taken away.
        v.spots.push_back(ItemSpot(st, 15, kMenuItems[0], 7, 0, 4, 7, kTab));
        v.spots.push_back(ItemSpot(st, 20, kMenuItems[5], 12, 0, 14, 4, kEnter));
        v.spots.push_back(ItemSpot(st, 17, kMenuItems[2], 3, 0, 1, 3, "D"));
        v.spots.push_back(ItemSpot(st, 18, kMenuItems[3], 3, 0, 1, 3, "W"));
        v.spots.push_back(ItemSpot(st, 16, kMenuItems[1], 3, 0, 1, 3, "S"));
        v.spots.push_back(ItemSpot(st, 19, kMenuItems[4], 3, 0, 1, 3, f10));
        // A single cell that returns a word instead of a key string; SettingsAct matches "FONT" to
        // open the font choice.
        HotSpot font = common::LabelSpot(24, 80, 80, CellLabel{24, 80, ".", 14, -1},
                                         {Lo(24, 80, ".", 3, 0)}, "FONT");
        font.pauseBeforeReturn = 0.5;
        v.spots.push_back(std::move(font));
    } else if (mode == "INFO") {
        v.spots.push_back(common::LabelSpotRun(1, 68, 71, Hi(1, 68, heart), {Lo(1, 68, heart, 3, 0)},
                                               colourSwitch));
        v.spots.push_back(common::LabelSpot(2, 74, 77, Hi(2, 74, back), {Lo(2, 74, back, 3, 1)}, f10));
        v.spots.push_back(common::LabelSpot(21, 56, 59, Hi(21, 56, back), {Lo(21, 56, back, 8, 0)}, f10));
        // Runs parallel to kExtraItems and kExtraRows, and each letter is the one printed at the
        // end of its item: i = 2 is "M" on row 15.
        const char* keys[] = {"C", "O", "M", "U"};
        for (int i = 0; i < 4; ++i)
            v.spots.push_back(ItemSpot(st, kExtraRows[i], kExtraItems[i], 3, 0, 1, 3, keys[i]));
        v.spots.push_back(common::LabelSpot(24, 74, 77, Hi(24, 74, forward),
                                            {Lo(24, 74, forward, 3, 1)}, kEnter));
    }
    return v;
}

void WaitKeyOrClickSettings(SettingsState& st, std::string& key) {
    // The mode is read completely while the spots are built, and none of them keeps a reference to
    // it, so the next line may overwrite the same string with the answer.
    const common::KeyClickVariant v = SettingsKeyClickVariant(st, key);
    key = common::WaitKeyOrClick(st.ctx, v).key;
}

}  // namespace settings
