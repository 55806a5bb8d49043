/*
 * Runs a list window: it saves the screen, paints the frame once, then alternates between
 * redrawing the rows and waiting for a key or click until the user chooses or gives up. Mouse
 * actions are mostly turned into the keys they stand for, so one loop does the moving and
 * choosing; a click on another row instead moves the selection in its own handler. The position is
 * two numbers, the first record shown and the selected row counted from 0, and redraw corrects
 * both against the current record count.
 */
#include "common/code_picker.h"

#include <algorithm>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/mouse_waits.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/screen.h"

namespace common {

namespace {
constexpr int kPickerPage = 3;   // the screen under the window
constexpr int kRows = 11;        // rows of the list
constexpr int kRecordLength = 66;
const std::string kEsc(1, '\x1B');
const std::string kEnter(1, '\r');
const std::string kNoChoice = "==";

std::string Arrow() { return std::string(" ") + static_cast<char>(17) + " "; }
}  // namespace

CodePickerVariant NewContestPicker() { return {}; }

CodePickerVariant BaseDataPicker() {
    CodePickerVariant v;
    v.clearRight = 77;
    v.countTail = " records";
    v.enterLabel = "[ENTER]";
    v.enterColumn = 53;
    v.enterLast = 59;
    return v;
}

// Built anew on each call, so a caller can append its own spots without changing the wait of
// another window.
KeyClickVariant BaseDataWindowWait() {
    KeyClickVariant wait;
    wait.mouse = MouseTaking::AllQueued;
    wait.order = PassOrder::KeyClockMouse;
    wait.upperCase = UpperCaseRule::OrdinaryKeysOnly;
    wait.restoreCursor = false;
    wait.hideCursor = false;
    wait.spots.push_back(LabelSpot(2, 74, 77, {2, 74, Arrow(), 14, 4}, {{2, 74, Arrow(), 4, 5}},
                                   kEsc));
    return wait;
}

// Records 1..11 of 30 give character 25 (more below), 20..30 give 24 (more above) and 5..15 give
// 18 (both).
char CodePickerScrollMark(int first, int last, int count) {
    if (last < 10) return ' ';
    if (first == 1) return 25;
    if (last == count) return 24;
    return 18;
}

void PickFromCodeListWith(ScreenContext& ctx, const CodePickerVariant& v,
                          std::string_view listFile, CodePickArray& codePick) {
    // Saved before the help line and the window are printed, so that the restore at the end brings
    // back the screen as the caller left it.
    platform::SavePage(kPickerPage);
    ShowHelpLine(ctx, "[Cursor]Kiezen [ENTER]Keuze [ESC]terug");
    // The title is the path without its last four characters: "Inifiles\Categ.ini" shows as
    // "Inifiles\Categ". A name shorter than four gives an empty title instead of a wrapped length.
    const std::string title(listFile.substr(0, listFile.size() >= 4 ? listFile.size() - 4 : 0));
    const int handle = platform::FreeHandle();
    platform::OpenFile(handle, listFile, platform::FileMode::RandomReadOnly, kRecordLength);
    int first = 1;
    int sel = 0;

    platform::SetColour(5, 5);
    DrawBox(ctx, 5, 3, 20, static_cast<float>(v.clearRight));
    platform::SetColour(8, 8);
    DrawBoxHaloFramed(ctx, 6, 4, 20, 77);
    platform::SetColour(0, 0);
    DrawBox(ctx, 6, 4, 20, 77);
    platform::SetColour(15, 4);
    PrintCentred(ctx, 6, " " + title + " ");

    int count = 0;
    auto redraw = [&] {
        // Counted again at every redraw because the file may change while the window is open. With
        // 30 records first can be at most 20; with 11 or fewer it is 1.
        count = static_cast<int>(platform::RecordCountOf(handle));
        // A list shortened by another workstation: the window never starts beyond its end.
        first = std::max(1, std::min(first, count - (kRows - 1)));
        platform::SetColour(8, 0);
        PrintCentred(ctx, 20, " Inhoud" + platform::Str(count) + std::string(v.countTail));
        const int last = std::min(first + kRows - 1, count);
        // On an empty list first is 1 and last is 0, so sel becomes -1 here and the next line
        // lifts it back to 0; the row loop then draws nothing.
        if (sel > last - first) sel = last - first;
        if (sel < 0) sel = 0;
        platform::SetColour(8, 0);
        platform::Locate(20, 7);
        platform::Print(std::string(1, CodePickerScrollMark(first, last, count)));
        for (int rec = first; rec <= last; ++rec) {
            const std::string r = platform::GetRecord(handle, rec);
            const std::string code = r.substr(0, 2), text = r.substr(2, 64);
            // Record first stands on row 8 and the eleventh on row 18; the click handler subtracts
            // the same 8.
            platform::Locate(rec - first + 8, 6);
            if (rec - first == sel) {
                platform::SetColour(4, 7);
                platform::Print(" " + code + "  " + text);
                platform::SetColour(8, 0);
                platform::Locate(20, 10);
                platform::Print(platform::Str(rec) + " " + static_cast<char>(196) +
                                platform::Str(count) + " ");
            } else {
                platform::SetColour(7, 0);
                platform::Print(" ");
                platform::SetColour(11, 0);
                platform::Print(code);
                platform::SetColour(7, 0);
                platform::Print("  " + text);
            }
        }
    };

    // The list handler refers to first, sel, count and redraw, all local to this call, so this
    // wait must not outlive it.
    KeyClickVariant wait = BaseDataWindowWait();
    wait.spots.push_back(LabelSpot(24, 68, 76, {24, 69, Arrow(), 14, 4},
                                   {{24, 69, Arrow(), 7, 5}}, kEsc));
    HotSpot list;
    list.row = 7, list.rowLast = 19, list.columnFirst = 6, list.columnLast = 75;
    list.doubleClick = false;
    list.onPointer = [&](const KeyClickMouse& m) -> std::optional<std::string> {
        // The wheel is passed on as a cursor key, so the loop below applies its limits to both.
        if (m.wheel < 0) return platform::ExtKey(platform::key::Up);
        if (m.wheel > 0) return platform::ExtKey(platform::key::Down);
        if (!m.left) return std::nullopt;
        int clicked = 0;
        MouseClicked(ctx, clicked);
        if (!clicked) return std::nullopt;
        // A click on the row already selected confirms it; a click on another row only selects.
        if (m.row - 8 == sel) return kEnter;
        const int last = std::min(first + kRows - 1, count);
        // The spot also takes in rows 7 and 19, which hold no record: row 7 selects the first row
        // shown, row 19 the last.
        sel = std::clamp(m.row - 8, 0, std::max(0, last - first));
        redraw();
        return std::nullopt;
    };
    wait.spots.push_back(list);
    const std::string label(v.enterLabel);
    wait.spots.push_back(LabelSpot(24, v.enterColumn, v.enterLast,
                                   {24, v.enterColumn, label, 14, 4},
                                   {{24, v.enterColumn, label, 7, 5}}, kEnter));

    for (;;) {
        redraw();
        const std::string key = WaitKeyOrClick(ctx, wait).key;
        if (key == kEsc || (key == kEnter && count == 0)) {
            // Nothing to choose from an empty list: Enter gives up like ESC.
            codePick[0] = kNoChoice;
            break;
        }
        if (key == kEnter) {
            // Both numbers were bounded at the last redraw; first 5 with sel 3 reads record 8.
            const std::string r = platform::GetRecord(handle, first + sel);
            codePick[0] = r.substr(0, 2);
            codePick[1] = r.substr(2, 64);
            break;
        }
        // Every key other than ESC, Enter and Up steps down. On a list of 4 records sel can reach
        // 4 this way, and the next redraw brings it back to 3.
        if (key == platform::ExtKey(platform::key::Up)) {
            if (--sel < 0) {
                sel = 0;
                if (first > 1) --first;
            }
        } else if (++sel > kRows - 1) {
            // At the bottom row the selection stays put and the window moves instead: with 30
            // records first goes from 19 to 20 and stops there.
            sel = kRows - 1;
            if (first < count - (kRows - 1)) ++first;
        }
    }
    platform::CloseFile(handle);
    platform::RestorePage(kPickerPage);
}

void PickFromCodeList(ScreenContext& ctx, std::string_view listFile, CodePickArray& codePick) {
    PickFromCodeListWith(ctx, NewContestPicker(), listFile, codePick);
}

void PickFromCodeListBaseData(ScreenContext& ctx, std::string_view listFile,
                              CodePickArray& codePick) {
    PickFromCodeListWith(ctx, BaseDataPicker(), listFile, codePick);
}

}  // namespace common
