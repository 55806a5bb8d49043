// The editing screen: its frames, the paints the editor model asks for, and the input wait
// with the blinking cursor, the clickable labels, the wheel and the cursor placement by mouse.
#include <optional>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/clock_bar.h"
#include "common/colour_preset.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/logo.h"
#include "common/mouse_state.h"
#include "common/mouse_waits.h"
#include "common/screen_fonts.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "soapbox/editor_model.h"
#include "soapbox/screens.h"
#include "soapbox/text_files.h"

namespace soapbox {

namespace fonts = common::output_fonts;

namespace {

const std::string kEsc(1, '\x1B');

// Window row 1 is screen row 4, and the blank printed at column 7 puts text column 1 at screen
// column 8. BlinkCursor, the mouse test in EditorInputWait and TryPressTextArea rest on the same
// shift, so they have to change together.
void PrintRow(int windowRow, const std::string& text, int fg, int bg) {
    platform::SetColour(fg, bg);
    platform::Locate(windowRow + 3, 7);
    platform::Print(" " + text);
}

void ShowModeLabel(const EditorState& ed) {
    platform::Locate(3, 68);
    platform::SetColour(23, 5);
    platform::Print(ed.InsertMode ? " ins " : " ovr ");
}

// The paints must run in the order given: a wrap, for example, asks for Text first and CursorLine
// afterwards, so the highlight ends up on top of the plain rows. Text and rows come from the paint
// itself, not from the current editor state.
void Replay(SoapboxProgram& s, const Repaints& paints) {
    for (const Repaint& p : paints) {
        switch (p.kind) {
            case Repaint::Kind::Text:
                for (size_t r = 0; r < p.rows.size(); ++r) PrintRow(static_cast<int>(r) + 1, p.rows[r], 24, 5);
                break;
            case Repaint::Kind::PlainRow: PrintRow(p.row, p.text, 24, 5); break;
            case Repaint::Kind::CursorLine: PrintRow(p.row, p.text, 11, 41); break;
            case Repaint::Kind::Status:
                platform::SetColour(23, 5);
                platform::Locate(23, 6);
                platform::Print(p.text);
                break;
            case Repaint::Kind::ModeLabel:
                platform::Locate(3, 68);
                platform::SetColour(23, 5);
                platform::Print(p.text);
                break;
            case Repaint::Kind::HelpLine: ShowEditorHelpLine(s); break;
        }
    }
}

// The hint takes screen rows 18 to about 20, which are window rows 15 to 17, so it is left out
// once LineCount passes 13. It is not a Repaint: a later Text paint writes those rows without it.
void ShowEntryHint(SoapboxProgram& s) {
    if (s.ed.LineCount > 13) return;
    SelectFont(s, fonts::FontMonoSmall);
    platform::SetColour(7);
    common::PrintAtCell(s.ctx, 18, 23, "       Tekst bestemd voor de soapbox      ");
    common::PrintAtCell(s.ctx, 19, 23, "[F8]     Afsluiten zonder opslaan.        ");
    common::PrintAtCell(s.ctx, 19.9f, 23, "[ESCAPE] Afsluiten. Tekst wordt opgeslagen");
    SelectFont(s, fonts::FontScreen);
}

// A label of the editing screen: where it reacts and its two looks.
struct EditorLabel {
    // The columns first and last are inclusive and held apart from the printed text, so the two
    // widths may differ: the second label prints three cells from column 74 but reacts on 74 to
    // 77.
    int row, first, last;
    common::CellLabel normal, highlighted;
};

// HandleLabels picks the action by the index in this table, so a label that is added or moved
// needs the same change in its switch.
const EditorLabel kLabels[] = {
    {3, 62, 66, {3, 62, " o/i ", 23, 5}, {3, 62, " o/i ", 14, 4}},
    {2, 74, 77, {2, 74, std::string(" ") + '\x11' + " ", 4, 1}, {2, 74, std::string(" ") + '\x11' + " ", 14, 4}},
    {2, 70, 73, {2, 70, std::string(" ") + '\x03' + " ", 4, 1}, {2, 70, std::string(" ") + '\x03' + " ", 14, 4}},
    {23, 58, 67, {23, 58, " [Gereed] ", 23, 5}, {23, 59, "[Gereed]", 14, 4}},
    {23, 71, 74, {23, 71, " [F8] ", 23, 5}, {23, 71, " [F8] ", 14, 4}},
    {25, 18, 20, {25, 18, "TAB", 14, 0}, {25, 18, "TAB", 14, 4}},
};

// DrawCellLabels hands back a callable; the second pair of brackets runs it at once.
void DrawLabel(const common::CellLabel& l) { common::DrawCellLabels({l})(); }

// One mouse event outside the text area (or inside it without wheel or press): the labels are
// painted, and the one under the pointer acts on a press. A value ends the wait.
std::optional<std::string> HandleLabels(SoapboxProgram& s) {
    const common::ScreenContext& ctx = s.ctx;
    // Copied before the loop, so that MouseClicked, which is given the same context, cannot change
    // the position while the labels are still being compared.
    const int row = ctx.MouseRow, col = ctx.MouseColumn;
    const bool left = ctx.MouseButton1 != 0;
    for (size_t i = 0; i < std::size(kLabels); ++i) {
        const EditorLabel& l = kLabels[i];
        const bool on = row == l.row && col >= l.first && col <= l.last;
        // Labels that miss are painted too, so that one the pointer has just left goes back to its
        // normal look.
        DrawLabel(on ? l.highlighted : l.normal);
        if (!on || !left) continue;
        int clicked = 0;
        common::MouseClicked(s.ctx, clicked);
        // A click is returned as a key string in the keyboard's own form, so TryKey needs no
        // separate path for the mouse.
        switch (i) {
            case 0:
                if (clicked) return platform::ExtKey(platform::key::Ins);
                break;
            case 1:
                if (clicked) return kEsc;
                break;
            case 2:
                // This gives no key: the loop runs on and the input wait continues.
                if (clicked) common::CycleColourScheme(s.ctx);
                break;
            case 3:  // " [Gereed] " answers a single press too
                if (clicked) DrawLabel({23, 58, " [Gereed] ", 3, 5});
                return kEsc;
            case 4:
                if (clicked) return platform::ExtKey(platform::key::F8);
                break;
            case 5:
                if (clicked) return std::string(1, '\t');
                break;
        }
    }
    return std::nullopt;
}

// The cell alternates: for the first 0.2 seconds after blinkStart the cursor sign is drawn, after
// that the character itself. EditorInputWait starts the next round once 0.4 seconds have passed.
void BlinkCursor(const EditorState& ed, double blinkStart, double now) {
    const int row = ed.CursorRow + 3, col = ed.CursorColumn + 7;
    platform::SetColour(11, 41);
    // The cursor may stand just after the last character, where the line has nothing to show; the
    // cell then counts as a blank.
    const char c = ed.CursorColumn >= 1 && static_cast<size_t>(ed.CursorColumn) <= ed.CursorLineText.size()
                           ? ed.CursorLineText[static_cast<size_t>(ed.CursorColumn) - 1]
                           : ' ';
    platform::Locate(row, col);
    if (now > blinkStart + 0.2) platform::Print(std::string(1, c));
    // Keep is meant for the cursor sign alone. Fill has to be back before the return, since
    // PrintRow sets no print mode of its own.
    platform::SetPrintMode(platform::PrintMode::Keep);
    if (now < blinkStart + 0.2) {
        if (!ed.InsertMode) {
            platform::Locate(row, col);
            platform::Print("\xDB");
        } else {
            platform::SetColour(24);
            platform::Locate(row, col);
            platform::Print("_");
        }
    }
    platform::SetPrintMode(platform::PrintMode::Fill);
    platform::Locate(row, col);
}

// The next key of the editing screen; a press in the text area moves the cursor at once and
// the wait goes on.
std::string EditorInputWait(SoapboxProgram& s) {
    double blinkStart = platform::MonotonicSeconds();
    std::string key;
    for (;;) {
        std::optional<std::string> mouseKey;
        // Mouse events are taken until none is left or one yields a key; the keyboard is read only
        // after that.
        while (!mouseKey && common::ReadMouseState(s.ctx)) {
            const common::ScreenContext& ctx = s.ctx;
            const bool inText = ctx.MouseRow >= 4 && ctx.MouseRow <= 22 && ctx.MouseColumn >= 8 &&
                                ctx.MouseColumn <= 71;
            // The wheel turns into an arrow key, so it moves the cursor by a line and the window
            // follows only when the cursor leaves it.
            if (inText && ctx.MouseWheel == -1) {
                mouseKey = platform::ExtKey(platform::key::Up);
            } else if (inText && ctx.MouseWheel == 1) {
                mouseKey = platform::ExtKey(platform::key::Down);
            } else if (inText && ctx.MouseButton1 != 0) {
                Repaints paints;
                if (TryPressTextArea(s.ed, ctx.MouseRow, ctx.MouseColumn, paints)) Replay(s, paints);
                // Restarting the blink shows the cursor sign at once on the pressed cell.
                blinkStart = platform::MonotonicSeconds();
            } else {
                mouseKey = HandleLabels(s);
            }
        }
        if (mouseKey) {
            // A click that gave the key is let go of before the key is acted on.
            common::WaitButton1ReleaseIfDown(s.ctx);
            key = *mouseKey;
            break;
        }
        // A key ends the wait at once: the update that follows repaints the cursor cell.
        key = platform::InKey();
        if (!key.empty()) break;
        common::ShowTopBarClock(s.ctx);
        const double now = platform::MonotonicSeconds();
        BlinkCursor(s.ed, blinkStart, now);
        if (now > blinkStart + 0.4) blinkStart = now;
        platform::WakeForBlink(blinkStart, now, 0.2);  // the idle wait sleeps until its next step
    }
    platform::ShowCursor(false);
    return key;
}

}  // namespace

void ShowEditorHelpLine(SoapboxProgram& s) { common::ShowHelpLine(s.ctx, kEditorHelpLine); }

Step EnterSoapboxEditor(SoapboxProgram& s) {
    s.handler = Handler::ErrorScreen;
    EditorState& ed = s.ed;
    // The four start at 1 before LoadSoapboxText runs, so whatever the load sets among them is
    // kept.
    ed.CursorColumn = ed.CursorRow = ed.TopLine = ed.LineCount = 1;
    platform::SetColour(7, 0);
    LoadSoapboxText(ed);
    return Step::EditorScreen;
}

Step ShowEditingScreen(SoapboxProgram& s) {
    common::ScreenContext& ctx = s.ctx;
    s.handler = Handler::ErrorScreen;
    common::DrawStandardFrames(ctx);
    platform::SetColour(1, 1);
    common::DrawBox(ctx, 2, 1, 24, 80);
    ShowCallsignMorse(s);
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 3, 3, 23, 78);
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 3, 3, 23, 78);
    common::DrawLogo(ctx, "Ormixlogo.png", 1, 4, 4, 5.5);
    ShowModeLabel(s.ed);

    platform::SetColour(12, 1);
    platform::SetPrintMode(platform::PrintMode::Keep);
    SelectFont(s, fonts::FontMonoLarge);
    common::PrintCentredPixel(ctx, 2.4f, " Tekst voor soapbox ");
    SelectFont(s, fonts::FontScreen);
    platform::SetPrintMode(platform::PrintMode::Fill);
    SelectFont(s, fonts::FontMonoMedium);
    platform::SetColour(23, 5);
    common::PrintCentredPixel(ctx, 23, s.ed.CallsignLabel);
    SelectFont(s, fonts::FontScreen);
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 4, 6, 22, 75);

    Repaints paints;
    Repaint text;
    text.rows = WindowRows(s.ed);
    // The plain rows go first. EnterKeyLoop asks for the highlighted cursor line, which these rows
    // would cover if they were painted after it.
    Replay(s, {text});
    ShowEntryHint(s);
    EnterKeyLoop(s.ed, paints);
    Replay(s, paints);
    return Step::EditorWait;
}

// One step handles one key, and EditorWait asks for the next. The refused flag needs no test here:
// a refused key comes back as Edited without paints, just like a key that does nothing.
Step EditorKeyLoop(SoapboxProgram& s) {
    const std::string key = EditorInputWait(s);
    Repaints paints;
    const KeyResult r = TryKey(s.ed, key, paints);
    Replay(s, paints);
    switch (r.action) {
        case KeyAction::Edited: return Step::EditorWait;
        case KeyAction::SaveDialog: return ExitSaveDialog(s);
        case KeyAction::Help:
            ShowEditorHelp(s);
            return Step::EditorWait;
        case KeyAction::LeaveWithoutSaving: return Step::Setup;
        case KeyAction::SaveAndPrint: return Step::SaveAndPrint;
    }
    return Step::EditorWait;
}

}  // namespace soapbox
