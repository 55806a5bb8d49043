/*
 * Sets up the shared key wait, field editor and message panels for this program and leaves the
 * waiting, editing and drawing to the common code. Each wait fills a variant record with rules, a
 * clock and hot spots; a mode word or mode number decides which spots belong to it. The key-wait
 * variants are built anew for each call, because their clock holds the caller's context by
 * reference. The field editor's variant is built once and gets the context as an argument instead.
 */
#include "processing/waits.h"

#include "common/clock_bar.h"
#include "common/colour_preset.h"
#include "common/message_panel.h"
#include "common/screen_fonts.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace processing {
namespace {

using common::CellLabel;
using common::FieldSpot;
using common::HotSpot;
using common::LabelSpot;

const std::string kEsc(1, '\x1B');
const std::string kEnter(1, '\r');
// Three cells: a blank, the left-pointing triangle (code 17) and a blank, so a spot over columns
// 54 to 56 covers the text exactly.
const std::string kArrow = std::string(" ") + '\x11' + " ";
const std::string kHeart = std::string(" ") + '\x03' + " ";

CellLabel Hot(int row, int col, std::string text) { return CellLabel{row, col, std::move(text), 14, 4}; }
CellLabel Plain(int row, int col, std::string text, int fg, int bg) {
    return CellLabel{row, col, std::move(text), fg, bg};
}

// A label that is the same text in both looks.
HotSpot Label(int row, int first, int last, int col, const std::string& text, int fg, int bg,
              const std::string& key) {
    // The reacting columns and the text are placed separately: the "CHECK" arrow reacts from
    // column 58 to 66, while its text fills only 59 to 61.
    return LabelSpot(row, first, last, Hot(row, col, text), {Plain(row, col, text, fg, bg)}, key);
}

}  // namespace

// --- Key-or-click wait ---------------------------------------------------------------------

HotSpot ColourSwitchHotspot(common::ScreenContext& ctx) {
    // Takes a step to run where the other labels take a key. The step holds ctx by reference, so
    // the spot must not outlive the context.
    return common::LabelSpotRun(1, 68, 70, Hot(1, 68, kHeart), {Plain(1, 68, kHeart, 3, 0)},
                                [&ctx] { common::CycleColourScheme(ctx); });
}

// Sets the rules shared by all modes, then adds the spots of the one mode word that matches
// exactly. An unknown word is no error: it gets the same rules without labels.
common::KeyClickVariant ProcessingKeyClickVariant(common::ScreenContext& ctx, const std::string& mode) {
    common::KeyClickVariant v;
    v.mouse = common::MouseTaking::AllQueued;
    v.order = common::PassOrder::KeyClockMouse;
    v.doubleClickElsewhereEsc = true;
    v.upperCase = common::UpperCaseRule::AllBytes;
    v.closingStepsAfterSpot = false;
    v.restoreCursor = false;
    v.hideCursor = false;
    v.clock = [&ctx] { common::ShowTopBarClockProcessing(ctx); };
    auto& spots = v.spots;
    // Only the resting text differs between the two uses. " [Afdruk] " from column 11 and
    // "[Afdruk]" from column 12 both put the bracket in column 12, where the hot text has it too,
    // so the label does not shift.
    auto afdruk = [](const std::string& normal, int normalColumn) {
        return LabelSpot(20, 11, 18, Hot(20, 12, "[Afdruk]"), {Plain(20, normalColumn, normal, 8, 0)}, "A");
    };
    if (mode == "INF") {
        spots.push_back(ColourSwitchHotspot(ctx));
        spots.push_back(LabelSpot(20, 54, 62, Hot(20, 56, "[Zones]"), {Plain(20, 55, " [Zones] ", 8, 0)}, "Z"));
        spots.push_back(afdruk(" [Afdruk] ", 11));
        spots.push_back(Label(20, 64, 66, 64, kArrow, 8, 0, kEsc));
    } else if (mode == "INF1") {
        spots.push_back(ColourSwitchHotspot(ctx));
        spots.push_back(afdruk("[Afdruk]", 12));
        spots.push_back(Label(20, 64, 66, 64, kArrow, 8, 0, kEsc));
    } else if (mode == "MED") {
        spots.push_back(Label(22, 54, 56, 54, kArrow, 8, 0, kEsc));
    } else if (mode == "MEDD") {
        spots.push_back(Label(21, 48, 51, 49, kArrow, 8, 0, kEsc));
    } else if (mode == "DUBB") {
        spots.push_back(Label(17, 43, 46, 44, "[J]a", 15, 51, "J"));
        // A click here gives ESC, whereas a typed n arrives as "N"; a caller has to take both as a
        // refusal.
        spots.push_back(Label(17, 48, 51, 49, "[N]ee", 15, 51, kEsc));
    } else if (mode == "CHECK") {
        spots.push_back(Label(18, 44, 47, 45, "[O]", 7, 0, "O"));
        spots.push_back(Label(20, 58, 66, 59, kArrow, 8, 0, kEsc));
    } else if (mode == "CSV") {
        spots.push_back(Label(17, 36, 40, 37, "[O]", 8, 0, "O"));
        spots.push_back(ColourSwitchHotspot(ctx));
    }
    return v;
}

void WaitKeyOrClickProcessing(common::ScreenContext& ctx, std::string& keyText) {
    // The mode word must be read before the clear, since the same string carries the answer back.
    const common::KeyClickVariant v = ProcessingKeyClickVariant(ctx, keyText);
    keyText.clear();
    keyText = common::WaitKeyOrClick(ctx, v).key;
}

void WaitAfterFailureProcessing(common::ScreenContext& ctx) {
    common::KeyClickVariant v = ProcessingKeyClickVariant(ctx, "MED");
    v.dropUnseenKeys = true;
    // The key is dropped: whichever one ends the wait, the caller goes on the same way.
    common::WaitKeyOrClick(ctx, v);
}

common::KeyClickVariant ProcessingLoopWait(common::ScreenContext& ctx, common::PassOrder order) {
    // Differs from ProcessingKeyClickVariant in that the double click off the labels and the
    // closing steps keep the variant's defaults, and no spots are added.
    common::KeyClickVariant v;
    v.mouse = common::MouseTaking::AllQueued;
    v.order = order;
    v.upperCase = common::UpperCaseRule::AllBytes;
    v.restoreCursor = false;
    v.hideCursor = false;
    v.clock = [&ctx] { common::ShowTopBarClockProcessing(ctx); };
    return v;
}

// --- Field editor --------------------------------------------------------------------------

common::FieldEditorVariant ProcessingFieldVariant() {
    common::FieldEditorVariant v;
    v.keys.clear = common::FieldClearRule::FromCursor;
    v.keys.clearKey = platform::key::F6;
    v.keys.downExitCode = 9;
    v.keys.extraExitCodes = {45};  // Alt+X
    // Only a blank, "/", digits, "=", letters and "{" are typed; anything else is ignored.
    for (int c = 33; c < 256; ++c) {
        // "{" directly follows "z" in the character set, so one range takes both: 122 and 123
        // pass, 124 is ignored. The loop starts at 33, which leaves the blank and the control
        // codes off the ignored list.
        const bool typed = c == '/' || (c >= '0' && c <= '9') || c == '=' || (c >= 'A' && c <= 'Z') ||
                           (c >= 'a' && c <= '{');
        if (!typed) v.keys.ignoredChars += static_cast<char>(c);
    }

    // Every key of a spot ends the wait at once.
    auto spot = [](int mode, int row, int first, int last, int col, const std::string& text, int fg,
                   int bg, const std::string& key) {
        FieldSpot s = common::LabelFieldSpot(mode, row, first, last, col, text, fg, bg, key);
        s.keyEndsPass = true;
        return s;
    };
    const std::string f1 = platform::ExtKey(platform::key::F1);
    const std::string f2 = platform::ExtKey(platform::key::F2);
    auto& spots = v.spots;

    FieldSpot heart = spot(-1, 1, 68, 70, 68, kHeart, 3, 0, "");
    // Takes the context as an argument and captures nothing, because EditFieldProcessing keeps
    // this variant between calls; a captured context could be gone by then.
    heart.run = [](common::ScreenContext& ctx) { common::CycleColourScheme(ctx); };
    spots.push_back(heart);

    spots.push_back(spot(1, 20, 58, 66, 59, kArrow, 8, 0, kEsc));

    spots.push_back(spot(3, 2, 74, 76, 74, kArrow, 4, 1, kEsc));
    // Each spot is copied out of the list, whose elements are constant, so that its label font can
    // still be changed.
    for (FieldSpot small : {spot(3, 21, 53, 57, 53, kArrow, 8, 0, kEsc), spot(3, 21, 51, 51, 50, " F1 ", 8, 0, f1),
                            spot(3, 21, 47, 49, 47, " F2 ", 8, 0, f2)}) {
        small.labelFont = common::SlotClockSeconds;  // FontLibSmallMinus3
        spots.push_back(small);
    }

    for (int mode : {4, 5}) {
        spots.push_back(spot(mode, 2, 74, 76, 74, kArrow, 4, 1, kEsc));
        spots.push_back(spot(mode, 22, 54, 56, 54, kArrow, 8, 0, kEsc));
    }

    spots.push_back(spot(6, 25, 43, 45, 43, "F1", 14, 0, f1));
    spots.push_back(spot(6, 22, 48, 51, 48, " F1 ", 8, 0, f1));
    spots.push_back(spot(6, 22, 54, 56, 54, kArrow, 8, 0, kEsc));
    spots.push_back(spot(6, 2, 74, 76, 74, kArrow, 4, 1, kEsc));

    spots.push_back(spot(13, 19, 56, 58, 56, kArrow, 8, 0, kEsc));
    // Rows 1 to 25 and columns 1 to 80 are the whole screen, so in mode 13 a wheel step down
    // counts as Enter wherever the pointer is.
    FieldSpot anywhere = spot(13, 1, 1, 80, 0, "", 0, 0, "");
    anywhere.rowLast = 25;
    anywhere.wheelDownKey = kEnter;
    spots.push_back(anywhere);

    for (int mode = 15; mode <= 19; ++mode) {
        spots.push_back(spot(mode, 2, 74, 76, 74, kArrow, 4, 1, kEsc));
        spots.push_back(spot(mode, 19, 46, 52, 46, "[Enter]", 8, 0, kEnter));
        FieldSpot back = spot(mode, 19, 56, 58, 56, kArrow, 8, 0, kEsc);
        if (mode == 19) back.wheelDownKey = kEnter;  // the date field: down only on the arrow
        spots.push_back(back);
        // The form area, rows 9 to 22, also surrounds the [Enter] and arrow labels on row 19.
        // Wheel up gives ESC in all five modes; wheel down gives Enter in 15 to 18 only.
        FieldSpot form = spot(mode, 9, 20, 62, 0, "", 0, 0, "");
        form.rowLast = 22;
        form.wheelUpKey = kEsc;
        if (mode != 19) form.wheelDownKey = kEnter;
        spots.push_back(form);
    }

    // The opposite of the key wait, where a double click off the labels gives ESC: here it
    // confirms the field.
    v.doubleClickElsewhere = kEnter;
    v.drainAfterWheel = true;
    v.trimStartText = true;
    v.mouseBeforeClock = true;
    v.dotsInFieldColour = true;
    v.endFg = 11;
    v.endOnFieldBg = true;
    v.clock = [](common::ScreenContext& ctx) { common::ShowTopBarClockProcessing(ctx); };
    return v;
}

void EditFieldProcessing(common::ScreenContext& ctx, int maxLength, int& code, std::string& text, int fg,
                         int bg) {
    // Built at the first call and shared by all later fields, so nothing in it may depend on one
    // call's context, mode or colours.
    static const common::FieldEditorVariant variant = ProcessingFieldVariant();
    common::EditFieldWith(ctx, variant, maxLength, code, 1, text, fg, bg);
}

void EditFieldAtCursor(ProcessingState& s) {
    // Taken before the editor runs, because editing moves the cursor and the text is printed again
    // from this spot.
    const int row = platform::CursorRow();
    const int col = platform::CursorCol();
    // editCode goes in as the mode and comes back as the exit code, so it must be set again before
    // the next field.
    EditFieldProcessing(s.ctx, s.editLength, s.editCode, s.editText, 14, 4);
    platform::SetColour(7, 0);
    platform::Locate(row, col);
    // The six blanks wipe what the field left behind a shorter text: "AB" at column 10 clears
    // columns 12 to 17.
    platform::Print(s.editText + "      ");
}

// --- Dialog panels ---------------------------------------------------------------------------

namespace {
//                                         measured halo  panel           rule       square         mark
const common::MessagePanelLayout kDialog{true, 8, 8, 13, 15, 23, 66, 0, 0, 0, 17, 18, 21, 24, 21, 18,
                                         common::PanelMark::RedBlanks, 15, 0};
// The values are positional and must follow the order of the layout's fields. The last pair is the
// colour left behind, here 8 on 0.
const common::MessagePanelLayout kSearch{true, 8, 8, 15, 25, 21, 56, 17, 27, 28, 0, 0, 0, 0, 0, 0,
                                         common::PanelMark::None, 8, 0};
}  // namespace

void DrawMessagePanelDialog(common::ScreenContext& ctx) { common::DrawMessagePanelWith(ctx, kDialog); }

void DrawMessagePanelSearch(common::ScreenContext& ctx) { common::DrawMessagePanelWith(ctx, kSearch); }

void WaitButton2Release(common::ScreenContext&) {
    // The button is tested only after a mouse event has been taken, so the loop does not decide on
    // a state read earlier. It has no time limit and looks at no keys.
    do {
        platform::MouseInput();
    } while (platform::MouseButton(2));
}

}  // namespace processing
