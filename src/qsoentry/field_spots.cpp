/*
 * Builds the table of clickable spots for the field being edited and handles the pointer over the
 * band list. EntryFieldSpots picks the table by context; Area makes a bare spot, and Button adds a
 * label that can be redrawn lit. A spot yields a key, a command word, or an action of its own. The
 * closures hold EntryState by reference, so the state must outlive the table. The call field also
 * routes its list area to BandListPointer, which keeps the pointed entry, the pin and the panel
 * flags in that state between calls.
 */
#include "qsoentry/field_spots.h"

#include "common/cell_text.h"
#include "common/mouse_waits.h"
#include "common/record_text.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/recordfile.h"
#include "platform/screen.h"
#include "qsoentry/band_list.h"
#include "qsoentry/fonts.h"
#include "qsoentry/state.h"

namespace qsoentry {

namespace {

using common::FieldSpot;

const std::string kEnter = "\r";
const std::string kEsc = "\x1B";
const std::string kTab = "\t";
constexpr int kCell = -1;  // a label at a whole cell in FontScreen

std::string Ext(int code) { return platform::ExtKey(code); }
std::string Symbol(char c) { return std::string(" ") + c + " "; }

// One run of a label: text at a cell (font kCell) or pixel text at a fractional cell.
struct Run {
    // Whole numbers for a kCell run, since the cast in DrawRun drops a fraction; pixel runs may
    // use one, such as row 7.8.
    float row, column;
    std::string text;
    int font = kCell;
    int fg = 0, bg = 0;
    bool keepColours = false;  // the same colours while lit
};

void DrawRun(EntryState& s, const Run& r, bool hot) {
    // A lit run turns to colour 14 on 4 unless it keeps its colours.
    const bool lit = hot && !r.keepColours;
    platform::SetColour(lit ? 14 : r.fg, lit ? 4 : r.bg);
    if (r.font == kCell) {
        platform::Locate(static_cast<int>(r.row), static_cast<int>(r.column));
        platform::Print(r.text);
        return;
    }
    // A kCell run prints in whatever font is selected, so the screen font must be put back after
    // each pixel run or the next label would come out in the wrong font.
    Select(s, r.font);
    common::PrintAtCell(s.ctx, r.row, r.column, r.text);
    SelectScreenFont(s);
}

// An area without a label: columns first-last, rows row-rowLast.
FieldSpot Area(int row, int rowLast, int first, int last, std::string key) {
    // Callers pass rowLast 0 for a spot of one row. An empty key is for spots that act through
    // run, onPointer or the wheel keys instead.
    FieldSpot f;
    f.row = row;
    f.rowLast = rowLast;
    f.columnFirst = first;
    f.columnLast = last;
    f.key = std::move(key);
    f.keyEndsPass = true;
    return f;
}

// A labelled button on one row.
FieldSpot Button(EntryState& s, int row, int first, int last, std::vector<Run> runs, std::string key) {
    // The clickable cells and the label are set separately, so a label may be drawn on another row
    // or start at another column than the span that reacts. The closure owns its runs but only
    // refers to the state.
    FieldSpot f = Area(row, 0, first, last, std::move(key));
    f.draw = [&s, runs = std::move(runs)](common::ScreenContext&, bool hot) {
        for (const Run& r : runs) DrawRun(s, r, hot);
    };
    return f;
}
FieldSpot Button(EntryState& s, int row, int first, int last, Run run, std::string key) {
    return Button(s, row, first, last, std::vector<Run>{std::move(run)}, std::move(key));
}

// The back arrow at the band list's top right (drawn by the entry screen at pixel row 7.8).
FieldSpot PanelArrow(EntryState& s) {
    return Button(s, 8, 76, 78, {7.8f, 77, Symbol('\x11'), FontDejaSmall, 3, 6}, kEsc);
}

// The index is compared with the band button in force and the command is the number sent after
// BND#. They run in opposite directions and add up to 6: 160 metres has index 1 and sends BND#5,
// 10 metres has index 6 and sends BND#0.
FieldSpot BandButton(EntryState& s, int index, int column, int first, int last, const char* text,
                     int command) {
    FieldSpot f = Button(s, 23, first, last, {23, static_cast<float>(column), text, kCell, 15, 5},
                         "BND#" + std::to_string(command));
    f.command = true;
    // The button of the band already in force is left out, so it neither lights nor sends its
    // command.
    f.condition = [&s, index] { return s.BandButton != index; };
    return f;
}

// The mode is kept as a bare pointer for the later comparison, so it must outlive the spot;
// callers pass literals. With command set the key is a word such as MOD#CW, otherwise it is an
// ordinary key. The mode in force has no active button.
FieldSpot ModeButton(EntryState& s, const char* mode, int column, int last, const char* text,
                     std::string key, bool command) {
    FieldSpot f = Button(s, 23, column, last, {23, static_cast<float>(column), text, kCell, 15, 5},
                         std::move(key));
    f.command = command;
    f.condition = [&s, mode] { return s.CurrentModeText != mode; };
    return f;
}

FieldSpot ModeLabel(EntryState& s, std::string key) {
    // The small-font label is drawn at row 18 but reacts on rows 17 to 19.
    FieldSpot f = Button(s, 17, 15, 19, {18, 15, "Mode", FontMonoSmall, 10, 0}, std::move(key));
    f.rowLast = 19;
    return f;
}

std::vector<FieldSpot> CallFieldSpots(EntryState& s) {
    std::vector<FieldSpot> spots;
    FieldSpot band = Button(s, 17, 9, 13, {18, 9, "Band", FontMonoSmall, 10, 0}, Ext(platform::key::PgUp));
    band.rowLast = 19;
    spots.push_back(band);
    spots.push_back(ModeLabel(s, Ext(platform::key::PgDn)));
    spots.push_back(Button(s, 25, 51, 53, {25, 51, "TAB", kCell, 14, 0}, kTab));
    spots.push_back(PanelArrow(s));
    // The key is empty because run does the whole job. It first sets the selector to 1, so that
    // CycleColourSchemeEntry steps the panels and not the body.
    FieldSpot colours = Button(s, 1, 64, 67, {1, 64, Symbol('\x06'), kCell, 3, 0}, "");
    colours.run = [&s](common::ScreenContext&) {
        s.ColourSchemeSelector = 1;
        CycleColourSchemeEntry(s);
    };
    spots.push_back(colours);
    // The help symbol is back in its own colours before the help screen takes over.
    FieldSpot help = Button(s, 1, 60, 62, {1, 60, Symbol('\x0F'), kCell, 3, 0}, kTab);
    // The closure takes its own copy of draw, because the local spot is gone by the time the click
    // comes.
    help.run = [draw = help.draw](common::ScreenContext& ctx) { draw(ctx, false); };
    spots.push_back(help);
    spots.push_back(Button(s, 20, 40, 41, {20, 40, "~", kCell, 7, 0}, Ext(platform::key::F3)));
    spots.push_back(Area(20, 0, 27, 39, Ext(platform::key::F7)));
    FieldSpot workstation = Button(s, 25, 16, 18, {25, 16, "F6", kCell, 14, 0}, Ext(platform::key::F6));
    // The F6 label works only in category D1 or E. Trailing blanks are trimmed for the second
    // test, so an E padded with blanks still matches.
    workstation.condition = [&s] {
        return s.CategoryCode == "D1" || common::TrimTrailingBlanks(s.CategoryCode) == "E";
    };
    spots.push_back(workstation);
    spots.push_back(Button(s, 8, 74, 75, {7.8f, 74, Symbol('\xF7'), FontDejaSmall, 3, 6},
                           Ext(platform::key::F12)));
    const std::string ctrlF12 = Ext(138);
    spots.push_back(Button(s, 8, 68, 70, {7.8f, 68, Symbol('\xF0'), FontDejaSmall, 3, 6}, ctrlF12));
    // Only the first run lights up; Hmenu keeps colour 7 on 0 under the pointer.
    spots.push_back(Button(s, 25, 70, 79,
                           {{25, 69, "Ct+F12", kCell, 14, 0}, {25, 75, "Hmenu", kCell, 7, 0, true}},
                           ctrlF12));
    spots.push_back(Button(s, 8, 71, 72, {7.8f, 71, Symbol('\x04'), FontDejaSmall, 3, 6}, Ext(133)));
    // The label text is copied when the table is built, so a changed LastQsoFields shows up only
    // in a newly built table.
    spots.push_back(Button(s, 19, 27, 34, {19, 27, s.LastQsoFields[1], FontMonoSmall, 12, 0},
                           Ext(platform::key::F1)));
    FieldSpot workMode = Button(s, 17, 67, 71, {17, 67, "Werkmode:", FontBold, 15, 5}, "WMODE");
    workMode.command = true;
    spots.push_back(workMode);
    spots.push_back(BandButton(s, 1, 25, 25, 28, "160 ", 5));
    spots.push_back(BandButton(s, 2, 29, 29, 31, " 80 ", 4));
    spots.push_back(BandButton(s, 3, 33, 33, 36, " 40 ", 3));
    spots.push_back(BandButton(s, 4, 37, 37, 40, " 20 ", 2));
    spots.push_back(BandButton(s, 5, 41, 41, 44, " 15 ", 1));
    spots.push_back(BandButton(s, 6, 45, 45, 48, " 10 ", 0));
    spots.push_back(ModeButton(s, "SSB", 50, 52, "SSB", "MOD#SSB", true));
    spots.push_back(ModeButton(s, "CW", 53, 56, " CW ", "MOD#CW", true));
    // This span is in screen cells and only decides when the handler runs. BandListPointer works
    // out its own row and column from the list font.
    FieldSpot list = Area(3, 7, 3, 78, "");
    list.onPointer = [&s](common::ScreenContext&, const common::FieldMouse&) {
        return BandListPointer(s);
    };
    spots.push_back(list);
    // This area also covers the F1 label on row 19 and the F7 and ~ spots on row 20, so it has to
    // stay last. Row 19, column 36 then gives ENTER, while row 20, column 40 still gives F3.
    spots.push_back(Area(19, 20, 27, 41, kEnter));
    return spots;
}

// Serves contexts 12 to 16, where the context number is also used as the screen row of the spot at
// columns 39 to 47.
std::vector<FieldSpot> QsoEditorSpots(EntryState& s, int context) {
    std::vector<FieldSpot> spots;
    spots.push_back(Area(8, 18, 25, 60, kEnter));
    FieldSpot wheel = Area(8, 19, 25, 60, "");
    wheel.settle = true;
    // Context 16 gets no wheel-down key, so turning the wheel cannot send the ENTER that ends the
    // last of these fields. Wheel up gives ESC in all five.
    if (context <= 15) wheel.wheelDownKey = kEnter;
    wheel.wheelUpKey = kEsc;
    spots.push_back(wheel);
    spots.push_back(Button(s, 19, 46, 52, {19, 46, "[ENTER]", kCell, 8, 0}, kEnter));
    spots.push_back(Button(s, 19, 56, 58, {19, 56, Symbol('\x11'), kCell, 8, 0}, kEsc));
    spots.push_back(Area(context, 0, 39, 47, kEnter));
    return spots;
}

}  // namespace

// The list has five column groups of seven rows, filled downwards, so each offset is 7 more than
// the one before. With firstEntry 36, row 6 and column 30 give 36 + 6 - 5 + 8 = 45. The gaps
// between groups give 0. The result is not held against the number of records; BandListPointer
// does that before opening an entry.
int32_t BandListEntryAt(int32_t firstEntry, int row, int column) {
    static const struct {
        int first, last, offset;
    } kGroups[] = {{9, 19, 1}, {28, 38, 8}, {47, 57, 15}, {66, 76, 22}, {85, 95, 29}};
    if (row < 4 || row > 10) return 0;
    for (const auto& g : kGroups)
        if (column >= g.first && column <= g.last) return firstEntry + row - 5 + g.offset;
    return 0;
}

std::optional<std::string> BandListPointer(EntryState& s) {
    // A wheel step further down sets this flag. Whichever comes first, this function or
    // ColourSwitchHotspotEntry, clears it and drains once.
    if (s.MouseDrainPending == 1) {
        s.MouseDrainPending = 0;
        common::DrainMouseSlow(s.ctx);
    }
    // The metrics are those of the selected font, so the list's font must be selected before they
    // are read. With cells 8 pixels wide, pixel 80 lies in column 11. A zero width or height gives
    // cell 0, and row 0 returns just below.
    Select(s, FontBold);
    int32_t w = 0, h = 0;
    common::GetCellMetrics(s.ctx, w, h);
    SelectScreenFont(s);
    const int column = w > 0 ? platform::MouseX() / w + 1 : 0;
    const int row = h > 0 ? platform::MouseY() / h + 1 : 0;
    if (row <= 3) return std::nullopt;
    const bool left = s.MouseState.Button1 != 0;
    const int wheel = s.MouseState.Wheel;

    if (s.BandListPinned == 1 && s.QsoPanelShown == 1) {
        // The [W] label is tested in screen cells from MouseState, not in the list-font row and
        // column used for the entries.
        const bool onW = s.MouseState.Row == 7 && s.MouseState.Column >= 52 && s.MouseState.Column <= 55;
        // The explicit length keeps the leading zero byte, which would otherwise end the literal.
        // Returning here also keeps the press from reaching the pin toggle below.
        if (onW && left) return std::string("\0\x06", 2);
        platform::SetColour(onW ? 14 : 8, onW ? 4 : 28);
        Select(s, FontBold);
        common::PrintAtCell(s.ctx, 7.2f, 53, " [W] ");
        SelectScreenFont(s);
    }
    const int32_t pointed = BandListEntryAt(s.BandListFirstEntry, row, column);
    // Probing with a fixed valid row leaves only the column to decide, and firstEntry 1 makes
    // every hit nonzero.
    const bool inGroup = BandListEntryAt(1, 5, column) != 0;
    // The highlight follows the pointer only while no panel is open.
    if (s.QsoPanelShown == 0) {
        s.BandListPointedEntry = row <= 10 && inGroup ? pointed : 0;
        ShowBandList(s, 4);
    }
    if (wheel != 0) {
        s.MouseDrainPending = 1;
        return Ext(wheel > 0 ? platform::key::Down : platform::key::Up);
    }
    if (left) {
        // Each left press flips the pin between 0 and 1. A press that sets it may open the panel;
        // a press that clears it removes highlight and panel and redraws the list.
        s.BandListPinned = static_cast<int16_t>(1 - s.BandListPinned);
        if (s.BandListPinned != 0 && row <= 10) {
            const int32_t count = platform::RecordCountOfPath(kBandListFile, kBandListRecordLength);
            // Empty cells and cells past the end of the file open nothing: with 40 records, entry
            // 41 is refused.
            if (pointed >= 1 && count >= pointed) {
                s.ChosenBandListEntry = pointed;
                ShowLastQsoPanel(s, pointed);
                s.QsoPanelShown = 1;
                s.QsoPanelRestorePending = 1;
            }
        } else {
            s.BandListPointedEntry = 0;
            s.QsoPanelShown = 0;
            ShowBandList(s, 4);
        }
    }
    return std::nullopt;
}

// Builds a new table on each call, so labels and conditions match the current state. A context
// without a case gets an empty table, which leaves the mouse without spots there.
std::vector<FieldSpot> EntryFieldSpots(EntryState& s, int context) {
    std::vector<FieldSpot> spots;
    switch (context) {
        case 1: return CallFieldSpots(s);
        case 2:
            spots.push_back(ModeLabel(s, Ext(platform::key::PgDn)));
            spots.push_back(Button(s, 20, 48, 50, {20, 49, "\x11", kCell, 14, 0}, kEsc));
            // Here the mode buttons send a plain PgDn, where the call field sends a command word.
            spots.push_back(ModeButton(s, "SSB", 50, 52, "SSB", Ext(platform::key::PgDn), false));
            spots.push_back(ModeButton(s, "CW", 53, 56, " CW ", Ext(platform::key::PgDn), false));
            spots.push_back(PanelArrow(s));
            // The back arrow at row 20, columns 48 to 50 lies inside this area and so has to come
            // before it to give ESC.
            spots.push_back(Area(19, 20, 42, 50, kEnter));
            break;
        case 3:
            spots.push_back(PanelArrow(s));
            spots.push_back(Area(20, 0, 51, 57, kEnter));
            spots.push_back(Button(s, 20, 57, 59, {20, 58, "\x11", kCell, 14, 0}, kEsc));
            spots.push_back(Button(s, 25, 36, 39, {25, 36, "ESC", kCell, 14, 0}, kEsc));
            break;
        case 4: {
            spots.push_back(PanelArrow(s));
            FieldSpot f1 = Button(s, 25, 27, 28, {25, 27, "F1", kCell, 14, 0}, Ext(platform::key::F1));
            f1.press = f1.settle = true;
            spots.push_back(f1);
            FieldSpot f2 = Button(s, 25, 44, 45, {25, 44, "F2", kCell, 14, 0}, Ext(platform::key::F2));
            f2.press = f2.settle = true;
            spots.push_back(f2);
            spots.push_back(Button(s, 20, 63, 65, {20, 64, "\x11", kCell, 14, 0}, kEsc));
            spots.push_back(Button(s, 25, 61, 64, {25, 61, "ESC", kCell, 14, 0}, kEsc));
            // The wheel gives the same keys as the F1 and F2 labels, down for F1 and up for F2.
            // The arrow comes earlier in the table, so row 20, column 63 gives ESC and not ENTER.
            FieldSpot time = Area(19, 20, 59, 64, kEnter);
            time.wheelDownKey = Ext(platform::key::F1);
            time.wheelUpKey = Ext(platform::key::F2);
            spots.push_back(time);
            break;
        }
        case 6:
            spots.push_back(Button(s, 2, 74, 76, {2, 74, Symbol('\x11'), kCell, 4, 1}, kEsc));
            spots.push_back(Button(s, 18, 60, 66, {18, 58, " [ENTER] ", kCell, 8, 0}, kEnter));
            spots.push_back(Button(s, 18, 68, 71, {18, 68, Symbol('\x11'), kCell, 8, 0}, kEsc));
            break;
        case 12:
        case 13:
        case 14:
        case 15:
        case 16: return QsoEditorSpots(s, context);
        case 17:
            spots.push_back(Button(s, 2, 74, 76, {2, 74, Symbol('\x11'), kCell, 15, 6}, kEsc));
            spots.push_back(Area(19, 20, 21, 27, kEnter));
            break;
        default: break;
    }
    return spots;
}

}  // namespace qsoentry
