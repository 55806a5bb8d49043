// The key-or-click waits: one engine that waits for a key or for a double click on a key
// label (a hot spot) and hands back a key string. Every program's named wait is a thin entry
// point that builds a KeyClickVariant (its hot spots per mode word and the few rules in which
// the members of the family differ) and calls WaitKeyOrClick.
//
// Adding a member: write a function that returns the variant for a mode word (see
// MainMenuKeyClickVariant) and a named entry point that calls WaitKeyOrClick with it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/screen_context.h"

namespace common {

// The mouse event the engine took, in grid cells (row and column from 1).
struct KeyClickMouse {
    int row = 0;
    int column = 0;
    bool left = false;
    bool right = false;
    bool middle = false;
    int wheel = 0;  // -1 away from the user, +1 towards the user
};
// The event the context's mouse state holds.
KeyClickMouse KeyClickMouseOf(const ScreenContext& ctx);

// A label drawn through the cursor in text cells. A background of -1 keeps the current one.
struct CellLabel {
    int row = 0;
    int column = 0;
    std::string text;  // code page 437 bytes
    int fg = 7;
    int bg = 0;
};

// Draws the labels in order (a label may be drawn in two colour runs, e.g. "V" + "erwijderen").
std::function<void()> DrawCellLabels(std::vector<CellLabel> labels);

// One clickable spot: an area of the grid, its label in two looks and what it does.
struct HotSpot {
    int row = 0;
    int rowLast = 0;  // 0: the spot is one row high
    int columnFirst = 0;
    int columnLast = 0;

    std::function<void()> drawHighlighted;  // on every event with the pointer on the spot
    std::function<void()> drawNormal;       // on every event with the pointer elsewhere

    // Called (after drawHighlighted) for every event with the pointer on the spot. A value
    // ends the wait with that key string, which may be empty (the main menu's "pointer moved
    // onto an item"). No value: the double-click test below follows.
    std::function<std::optional<std::string>(const KeyClickMouse&)> onPointer;

    // The double click: with the left button down in the event and MouseClicked reporting a
    // second press, either the wait ends with `key` (after `pauseBeforeReturn` seconds), or,
    // when `run` is set, it runs (colour switch, a link) and the wait goes on.
    bool doubleClick = true;
    std::string key;
    std::function<void()> run;
    double pauseBeforeReturn = 0;

    // The spot is there only while this holds (empty: always); otherwise nothing of it is
    // drawn and it does nothing.
    std::function<bool()> condition;
    // A press (the left button down in the event) gives `key` at once, once the mouse has come
    // to rest (WaitMouseIdle), in place of the double click.
    bool press = false;
    // A turn of the wheel inside the area gives these keys ("" none), after `beforeWheelKey`
    // (a wait for the mouse to rest, a drain).
    std::string wheelUpKey, wheelDownKey;
    std::function<void()> beforeWheelKey;
    // Runs just before a press or a double click ends the wait with `key`.
    std::function<void()> beforeKey;

    bool Contains(int r, int c) const {
        int last = rowLast ? rowLast : row;
        return r >= row && r <= last && c >= columnFirst && c <= columnLast;
    }
};

// A spot drawn as `highlighted` while the pointer is on it (the suite's highlight is 14 on 4)
// and as the `normal` labels otherwise.
HotSpot LabelSpot(int row, int columnFirst, int columnLast, CellLabel highlighted,
                  std::vector<CellLabel> normal, std::string key);
// The same with a colour-switch (or any other) action that keeps the wait going.
HotSpot LabelSpotRun(int row, int columnFirst, int columnLast, CellLabel highlighted,
                     std::vector<CellLabel> normal, std::function<void()> run);

enum class UpperCaseRule {
    None,               // hand the key back as typed
    AllBytes,           // a..z become A..Z in every byte, the code of an extended key included
    OrdinaryKeysOnly,   // only a one-byte key is upper-cased; an extended key comes back unchanged
};

enum class MouseTaking {
    None,        // the mouse is not read at all
    OnePerPass,  // at most one event per pass (main menu)
    AllQueued,   // every queued event before the key is read
};

enum class PassOrder {
    MouseKeyClock,  // mouse, key, clock
    KeyClockMouse,  // key, clock, mouse
    MouseClockKey,  // mouse, then clock and key (settings)
};

struct KeyClickResult;

struct KeyClickVariant {
    std::vector<HotSpot> spots;
    MouseTaking mouse = MouseTaking::OnePerPass;
    PassOrder order = PassOrder::MouseKeyClock;
    // A right press anywhere ends the wait at once with this key (ESC in the main menu, "H" in
    // the QSO entry program), after onRightPress (e.g. waiting for the button to come up).
    std::optional<std::string> rightButtonKey;
    std::function<void()> onRightPress;
    bool doubleClickElsewhereEsc = false;  // after the spots, any double click gives ESC ...
    std::string doubleClickElsewhereKey = "\x1B";  // ... or this key instead
    UpperCaseRule upperCase = UpperCaseRule::AllBytes;
    // When a spot returns a key: false = return at once, skipping the closing steps below
    // (no cursor restore, no upper-casing, no discard).
    bool closingStepsAfterSpot = true;
    bool restoreCursor = true;  // put the cursor back where it was on entry
    bool hideCursor = true;     // ... and hide it
    int endFg = -1;             // colours set on return (-1: leave as they are)
    int endBg = -1;
    bool discardKeysAfter = false;
    // Keys typed before the wait began are dropped (a question must not take an answer typed
    // before it showed); false: they answer it as if typed once it is open, for a wait that
    // always follows the keys before it.
    bool discardKeysBefore = true;
    // With discardKeysBefore, for a wait no one expects: a typed key that reaches it goes too
    // unless the user can have read it first (platform::DiscardKeysUnseen): keys that run on in
    // a burst were meant for what came before it. A script's own lines are kept, as by every
    // discard.
    bool dropUnseenKeys = false;
    int startFg = -1;                   // colours set on entry (-1: leave as they are)
    int startBg = -1;
    int passesPerSecond = 0;            // a limit on the passes of the loop (0: none)
    bool rateLimitBeforeKey = false;    // the limit is kept before the keyboard poll, not after
    std::function<void()> clock;        // the program's top-bar clock; empty: ShowTopBarClock
    std::function<void()> beforeSpots;  // run for every mouse event before the spots
    // Reads the next mouse event; empty: common::ReadMouseState on the screen context.
    std::function<bool(KeyClickMouse&)> readMouse;
    // A program's own hot-spot routine, asked for every mouse event after the spots: a value
    // ends the wait with that key (which may be empty).
    std::function<std::optional<std::string>(const KeyClickMouse&)> hotspots;
    // Runs last, on the finished result (a menu behind "H"); may change it. False: the wait goes
    // on (the keys typed before the wait are not discarded again).
    std::function<bool(KeyClickResult&)> afterKey;
};

struct KeyClickResult {
    std::string key;       // the key string (empty only when a spot ended the wait so)
    std::string typed;     // the same key as it came, before the upper-casing rule
    bool bySpot = false;   // true when a hot spot produced it
};

// The engine. Discards the keys typed before the call (unless the variant takes them), then
// polls until a key is pressed or a spot ends the wait. Waits block briefly on events (no busy loop).
KeyClickResult WaitKeyOrClick(ScreenContext& ctx, const KeyClickVariant& variant);

// --- QSO entry (Quaminpt) ----------------------------------------------------------------
// One mouse event per pass, then the keyboard, then the clock; a right press anywhere gives "H"
// (a menu behind it is the program's afterKey); every byte upper-cased; colours 7 on 0 when the
// wait begins. The program adds its mouse reading, hot spots, clock and menu.
KeyClickVariant EntryKeyClickVariant();

// --- Main menu (QUAMBEG) -----------------------------------------------------------------
// Mode words "AA" (open or delete), "VA" (delete confirmation), "INF" (results and WAC/CQ
// screens), "INF1" (ITU screen); any other word, the empty one included, leaves the keyboard.
// The colour spots run the program's CycleColourScheme.
KeyClickVariant MainMenuKeyClickVariant(ScreenContext& ctx, const std::string& mode);
// On entry `keyText` holds the mode word, on return the key string in upper case.
void WaitKeyOrClickMainMenu(ScreenContext& ctx, std::string& keyText);

// --- Multiplier program (BONUSMRK) ---------------------------------------------------------
// WaitKeyOrClickResult: any key, or a double click anywhere (ESC). Under the mode word "RES"
// an [OK] label on row 22 follows the pointer (a double click on it is ESC as well). Keys,
// clock, then every queued mouse event; the key comes back upper-cased.
KeyClickVariant MultiplierResultKeyClickVariant(ScreenContext& ctx, const std::string& mode);
// On entry `keyText` holds the mode word, on return the key string.
void WaitKeyOrClickResult(ScreenContext& ctx, std::string& keyText);
// The question before existing multiplier numbers are replaced: the two back arrows (ESC) and
// "[J]a" (J) react to a double click.
KeyClickVariant MultiplierMarksKeyClickVariant(ScreenContext& ctx);

// --- The list editors (INDEXEN, REGIOLST) -----------------------------------------------
// The heart is their mouse reader (one event a pass), the loop is held to 300 passes a second,
// the clock is the "hh:mm:ss" text at row 1, column 71. Besides key labels, the browse list
// ("B1") and the choice menu ("KEUZE") have mouse areas that report the row pointed at in
// ctx.ClickedListRow. A key typed comes back upper-cased (extended codes included); what a
// spot returns is handed back as it is.

// Prefix index editor modes: "B1" the browse, "KEUZE" the choice menu, "J1" and "VERW" the
// yes-or-no questions, "NG" the not-found notice, "TEST" the look-up result; any other word
// enables no place (the heart and the clock still work).
KeyClickVariant IndexKeyClickVariant(ScreenContext& ctx, const std::string& mode);
// On entry `keyText` holds the mode word, on return the key string ("" only together with a
// ClickedListRow above 0).
void WaitKeyOrClickIndex(ScreenContext& ctx, std::string& keyText);

// Province list editor modes: "B1" the list (rows 7-17, ClickedListRow 1-11), "KEUZE" the
// action menu (rows 12-16, ClickedListRow 1-5), "VERW" the yes-or-no questions, "AANW" the
// code-exists notice, "INFO" the key help. Unlike the index editor's wait: no page bars, no back
// arrow in "KEUZE", the rate limit before the keyboard poll, and 7 on 0 set after a key.
KeyClickVariant ProvinceKeyClickVariant(ScreenContext& ctx, const std::string& mode);
void WaitKeyOrClickProvince(ScreenContext& ctx, std::string& keyText);

// --- Soapbox editor (Quamsumm) -----------------------------------------------------------
// The mode word "OPSLG" (the save dialog) has two buttons on row 22: " Opslaan " (columns
// 26-34, Enter) and " Terug zonder opslaan " (columns 35-52, "T"); every other word has none.
// In every mode a double click elsewhere is ESC. Every queued mouse event is taken before the
// next key read; every byte of the key comes back upper-cased.
KeyClickVariant SaveDialogKeyClickVariant(const std::string& mode);
// On entry `keyText` holds the mode word, on return the key string. The clock redraws at once.
void WaitKeyOrClickSaveDialog(ScreenContext& ctx, std::string& keyText);

// --- Duplicate check (DUPESCAN) ----------------------------------------------------------
// Mode words "GEV" (the action menu: back arrow, [O]ngeldig, [V]erwijderen, [A]fdrukken),
// "TERUG" (back arrow), "STRT" (back arrow, [J]a); any other word, the empty one included,
// enables none. One mouse event a pass, then the key, then the clock; a pass without a mouse
// event lets a held left button go first. A spot's key returns at once; a typed key comes back
// upper-cased (extended codes included), with 7 on 0 and the cursor put back and hidden.
KeyClickVariant DupCheckKeyClickVariant(ScreenContext& ctx, const std::string& mode);
// On entry `keyText` holds the mode word, on return the key string.
void WaitKeyOrClickDupCheck(ScreenContext& ctx, std::string& keyText);

// --- Updater (Quamupd1) -------------------------------------------------------------------
// The mode word "AA" has three arrow buttons: the back arrows on row 2 (columns 74-77) and row
// 23 (64-66) give ESC, the forward arrow on row 23 (70-72) Enter; any other word has none. One
// mouse event a pass; the clock is the text clock with the program's last second. Keys and
// clicks alike come back upper-cased, and keys still waiting afterwards are dropped.
KeyClickVariant UpdaterKeyClickVariant(const std::string& mode, int& lastClockSecond);
// On entry `keyText` holds the mode word, on return the key string.
void WaitKeyOrClickUpdater(ScreenContext& ctx, std::string& keyText, int& lastClockSecond);

// --- ADIF and text log programs (QUAMADIF, QUAMTLOG) -------------------------------------
// Their waits for the overwrite question (mode word "CHECK": the "[O]" label gives "O", the back
// arrow of row 20 ESC) and for any key (every other word). A double click anywhere else gives
// ESC in the ADIF program and Enter in the text log program. Every byte of a typed key comes
// back upper-cased; on return the cursor is back where it was, hidden.
KeyClickVariant AdifKeyClickVariant(const std::string& mode);
KeyClickVariant OverwriteKeyClickVariant(const std::string& mode);
// On entry `keyText` holds the mode word, on return the key string.
void WaitKeyOrClickAdif(ScreenContext& ctx, std::string& keyText);
void WaitKeyOrClickOverwrite(ScreenContext& ctx, std::string& keyText);

}  // namespace common
