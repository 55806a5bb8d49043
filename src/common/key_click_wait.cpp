/*
 * Waits for one key or one mouse action on a set of screen spots and returns either as key text,
 * so that callers treat both alike. WaitKeyOrClick is the engine: a KeyClickVariant gives it the
 * colours, polling order, clock, spots and closing steps, and HandleEvent matches each mouse event
 * against the spots. The remaining functions mostly build variants for particular screens, many
 * from a mode string. The wrappers that take a mode receive it in the same string that returns the
 * key, so the variant must be built before that string is overwritten.
 */
#include "common/key_click_wait.h"

#include "common/clock_bar.h"
#include "common/colour_preset.h"
#include "common/mouse_state.h"
#include "common/mouse_waits.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/numtext.h"
#include "platform/screen.h"

namespace common {
namespace {

const std::string kEsc(1, '\x1B');

// Returns false with m untouched when there is no event; otherwise m is filled from the context's
// mouse fields.
bool ReadMouseDefault(ScreenContext& ctx, KeyClickMouse& m) {
    if (!ReadMouseState(ctx)) return false;
    m = KeyClickMouseOf(ctx);
    return true;
}

// One mouse event against the variant's spots; a value ends the wait.
std::optional<std::string> HandleEvent(ScreenContext& ctx, const KeyClickVariant& v,
                                       const KeyClickMouse& m) {
    // Tested before the spots, so the right button answers wherever the pointer is.
    if (v.rightButtonKey && m.right) {
        if (v.onRightPress) v.onRightPress();
        return *v.rightButtonKey;
    }
    if (v.beforeSpots) v.beforeSpots();
    // Spots are tried in list order until one gives a key. Those the pointer is not on are drawn
    // normal on the way, so spots after the answering one keep the look they had.
    for (const HotSpot& spot : v.spots) {
        // A spot whose condition fails is neither drawn nor tested in this event.
        if (spot.condition && !spot.condition()) continue;
        if (!spot.Contains(m.row, m.column)) {
            if (spot.drawNormal) spot.drawNormal();
            continue;
        }
        if (spot.drawHighlighted) spot.drawHighlighted();
        if (spot.onPointer) {
            // A key from onPointer ends the wait before wheel or buttons are looked at; without
            // one the tests below still run.
            if (auto key = spot.onPointer(m)) return key;
        }
        if (m.wheel != 0) {
            // A negative wheel value is up. An empty key means the spot has no use for that
            // direction, and the event goes on to the button tests.
            const std::string& key = m.wheel < 0 ? spot.wheelUpKey : spot.wheelDownKey;
            if (!key.empty()) {
                if (spot.beforeWheelKey) spot.beforeWheelKey();
                return key;
            }
        }
        // A press spot answers to the left button alone. The spots further down also need
        // MouseClicked to confirm the click.
        if (spot.press) {
            if (!m.left) continue;
            WaitMouseIdle(ctx);
            if (spot.beforeKey) spot.beforeKey();
            return spot.key;
        }
        if (!spot.doubleClick || !m.left) continue;
        int clicked = 0;
        MouseClicked(ctx, clicked);
        if (!clicked) continue;
        // A spot with run does its work and gives no key, so the wait stays open.
        if (spot.run) {
            spot.run();
            continue;
        }
        if (spot.beforeKey) spot.beforeKey();
        if (spot.pauseBeforeReturn > 0) platform::Pause(spot.pauseBeforeReturn);
        return spot.key;
    }
    if (v.doubleClickElsewhereEsc && m.left) {
        int clicked = 0;
        MouseClicked(ctx, clicked);
        if (clicked) return v.doubleClickElsewhereKey;
    }
    // The variant's own handler sees only events that nothing above has answered; if it returns no
    // value either, the wait goes on.
    if (v.hotspots) return v.hotspots(m);
    return std::nullopt;
}

std::string UpperCased(const std::string& key, UpperCaseRule rule) {
    switch (rule) {
        case UpperCaseRule::None:
            return key;
        case UpperCaseRule::AllBytes:
            return platform::UpperCase(key);
        case UpperCaseRule::OrdinaryKeysOnly:
            // A key that starts with a zero byte holds a code, not a letter, in its second byte.
            // Upper-casing zero plus "h" would turn it into the different key zero plus "H", so
            // such keys pass unchanged.
            return (!key.empty() && key[0] == '\0') ? key : platform::UpperCase(key);
    }
    return key;
}

}  // namespace

// Makes a copy, so the event being handled stays the same when a later mouse read updates the
// context.
KeyClickMouse KeyClickMouseOf(const ScreenContext& ctx) {
    KeyClickMouse m;
    m.row = ctx.MouseRow;
    m.column = ctx.MouseColumn;
    m.left = ctx.MouseButton1 != 0;
    m.right = ctx.MouseButton2 != 0;
    m.middle = ctx.MouseButton3 != 0;
    m.wheel = static_cast<int>(ctx.MouseWheel);
    return m;
}

// The labels are moved into the returned function, which owns them and can be called again and
// again after the caller's vector is gone.
std::function<void()> DrawCellLabels(std::vector<CellLabel> labels) {
    return [labels = std::move(labels)] {
        for (const CellLabel& l : labels) {
            // A negative bg sets the foreground only.
            if (l.bg >= 0)
                platform::SetColour(l.fg, l.bg);
            else
                platform::SetColour(l.fg);
            platform::Locate(l.row, l.column);
            platform::Print(l.text);
        }
    };
}

// The reacting columns are given apart from the labels' own positions, so a spot may be wider or
// narrower than the text it draws. The highlighted look is a single label; the normal look may
// consist of several.
HotSpot LabelSpot(int row, int columnFirst, int columnLast, CellLabel highlighted,
                  std::vector<CellLabel> normal, std::string key) {
    HotSpot s;
    s.row = row;
    s.columnFirst = columnFirst;
    s.columnLast = columnLast;
    s.drawHighlighted = DrawCellLabels({std::move(highlighted)});
    s.drawNormal = DrawCellLabels(std::move(normal));
    s.key = std::move(key);
    return s;
}

HotSpot LabelSpotRun(int row, int columnFirst, int columnLast, CellLabel highlighted,
                     std::vector<CellLabel> normal, std::function<void()> run) {
    HotSpot s = LabelSpot(row, columnFirst, columnLast, std::move(highlighted),
                          std::move(normal), {});
    // The key was left empty above, because a spot with run acts on the click instead of returning
    // a key.
    s.run = std::move(run);
    return s;
}

KeyClickResult WaitKeyOrClick(ScreenContext& ctx, const KeyClickVariant& v) {
    // Noted before the wait draws anything, since the spots' labels move the cursor; restoreCursor
    // returns to this place.
    const int entryRow = platform::CursorRow();
    const int entryCol = platform::CursorCol();
    // A negative startFg leaves both colours alone; a negative startBg keeps only the background.
    if (v.startFg >= 0) {
        if (v.startBg >= 0)
            platform::SetColour(v.startFg, v.startBg);
        else
            platform::SetColour(v.startFg);
    }
    // A wait no one expects drops the typed keys no one can have pressed for it, until answered.
    const bool unseen = v.discardKeysBefore && v.dropUnseenKeys;
    if (unseen)
        platform::DiscardKeysUnseen();
    else if (v.discardKeysBefore)
        platform::DiscardKeys();
    // The destructor ends the unseen moment on every return and also on an exception, but only if
    // this wait started it.
    struct SeenOnReturn {
        bool on;
        ~SeenOnReturn() {
            if (on) platform::EndUnseenMoment();
        }
    } seenOnReturn{unseen};

    // A variant's own reader replaces the default one and must keep its contract: true with m
    // filled for an event, false when there is none.
    auto readMouse = [&](KeyClickMouse& m) {
        return v.readMouse ? v.readMouse(m) : ReadMouseDefault(ctx, m);
    };
    auto mousePhase = [&]() -> std::optional<std::string> {
        if (v.mouse == MouseTaking::None) return std::nullopt;
        KeyClickMouse m;
        // OnePerPass handles at most one event before keyboard and clock get their turn. AllQueued
        // goes on until a read finds nothing or an event gives a key.
        while (readMouse(m)) {
            if (auto key = HandleEvent(ctx, v, m)) return key;
            if (v.mouse == MouseTaking::OnePerPass) break;
        }
        return std::nullopt;
    };
    auto clock = [&] {
        if (v.clock)
            v.clock();
        else
            ShowTopBarClock(ctx);
    };

    // The keyboard poll, with the loop's rate limit before or after it.
    auto pollKey = [&] {
        // Exactly one of the two LimitRate calls runs, so each poll is paced once, whether or not
        // a key came.
        if (v.rateLimitBeforeKey) platform::LimitRate(v.passesPerSecond);
        std::string key = platform::InKey();
        if (!v.rateLimitBeforeKey) platform::LimitRate(v.passesPerSecond);
        return key;
    };

    // One key or spot: mouse, keyboard and clock in the variant's order.
    auto takeOneKey = [&] {
        KeyClickResult result;
        for (;;) {
            std::optional<std::string> spotKey;
            std::string key;
            // The phase that comes first wins. With the mouse first, a spot's answer skips the
            // poll and a typed key stays unread at this point; with the keyboard first, a key
            // leaves the mouse events unread for this pass.
            switch (v.order) {
                case PassOrder::MouseKeyClock:
                    spotKey = mousePhase();
                    if (!spotKey) {
                        key = pollKey();
                        clock();
                    }
                    break;
                case PassOrder::KeyClockMouse:
                    key = pollKey();
                    clock();
                    if (key.empty()) spotKey = mousePhase();
                    break;
                case PassOrder::MouseClockKey:
                    spotKey = mousePhase();
                    if (!spotKey) {
                        clock();
                        key = pollKey();
                    }
                    break;
            }
            if (spotKey) {
                result.key = *spotKey;
                result.bySpot = true;
                break;
            }
            if (!key.empty()) {
                result.key = key;
                break;
            }
        }
        return result;
    };

    for (;;) {
        KeyClickResult result = takeOneKey();
        // Keeps the key as it came, since result.key may be upper-cased below; afterKey receives
        // both.
        result.typed = result.key;
        // Without closing steps a spot's key goes back at once: no end colours, cursor changes or
        // upper-casing, and afterKey is not asked.
        if (result.bySpot && !v.closingStepsAfterSpot) return result;
        if (v.endFg >= 0) {
            if (v.endBg >= 0)
                platform::SetColour(v.endFg, v.endBg);
            else
                platform::SetColour(v.endFg);
        }
        if (v.restoreCursor) platform::Locate(entryRow, entryCol);
        if (v.hideCursor) platform::ShowCursor(false);
        result.key = UpperCased(result.key, v.upperCase);
        // Keys still queued are dropped as soon as an answer is taken, even if afterKey then
        // refuses it.
        if (v.discardKeysAfter) platform::DiscardKeys();
        // When afterKey returns false the key is refused and the wait goes on. The start colours
        // and the first discarding of keys are not repeated.
        if (!v.afterKey || v.afterKey(result)) return result;
    }
}

// --- QSO entry ---------------------------------------------------------------------------

KeyClickVariant EntryKeyClickVariant() {
    // Adds no spots of its own; a right click gives "H". The cursor's place and visibility are
    // left alone at the end.
    KeyClickVariant v;
    v.mouse = MouseTaking::OnePerPass;
    v.order = PassOrder::MouseKeyClock;
    v.rightButtonKey = "H";
    v.upperCase = UpperCaseRule::AllBytes;
    v.startFg = 7;
    v.startBg = 0;
    v.restoreCursor = false;
    v.hideCursor = false;
    return v;
}

// --- Main menu ---------------------------------------------------------------------------

KeyClickVariant MainMenuKeyClickVariant(ScreenContext& ctx, const std::string& mode) {
    // In code page 437, byte 17 is a left-pointing triangle and byte 3 a heart; a blank on either
    // side makes each label three columns wide.
    const std::string arrow = std::string(" ") + '\x11' + " ";
    const std::string heart = std::string(" ") + '\x03' + " ";
    auto hi = [](int row, int col, std::string text) {
        return CellLabel{row, col, std::move(text), 14, 4};
    };
    auto lo = [](int row, int col, std::string text, int fg, int bg) {
        return CellLabel{row, col, std::move(text), fg, bg};
    };
    // Holds the context by reference and is copied into the heart spot, so the context must
    // outlive the variant.
    auto colourSwitch = [&ctx] { CycleColourScheme(ctx); };
    // first and last bound the reaction and col places the drawing: with 74, 77 and 74 the arrow
    // covers 74 to 76 and one more column reacts.
    auto backArrow = [&](int row, int first, int last, int col, int fg, int bg) {
        return LabelSpot(row, first, last, hi(row, col, arrow), {lo(row, col, arrow, fg, bg)},
                         kEsc);
    };
    auto afdruk = [&] {
        return LabelSpot(20, 11, 18, hi(20, 12, "[Afdruk]"), {lo(20, 11, " [Afdruk] ", 8, 0)},
                         "A");
    };
    // The heart stays on columns 68 to 70 whatever first is. With 58 the ten columns to its left
    // react as well.
    auto heartSpot = [&](int first) {
        return LabelSpotRun(1, first, 70, hi(1, 68, heart), {lo(1, 68, heart, 3, 0)},
                            colourSwitch);
    };

    KeyClickVariant v;
    v.mouse = MouseTaking::OnePerPass;
    v.order = PassOrder::MouseKeyClock;
    v.upperCase = UpperCaseRule::AllBytes;
    v.endFg = 7;
    v.endBg = 0;
    v.discardKeysAfter = true;
    // The mode picks the spots; a mode not listed here adds none, and the keyboard still answers.
    if (mode == "AA") {
        v.rightButtonKey = kEsc;
        v.spots.push_back(LabelSpot(20, 43, 45, hi(20, 43, "[J]"), {lo(20, 43, "[J]", 15, 0)},
                                    "J"));
        v.spots.push_back(backArrow(2, 74, 77, 74, 4, 1));
        v.spots.push_back(backArrow(22, 60, 62, 60, 8, 0));
        // Built by hand because LabelSpot takes one highlighted label, while this one needs two:
        // the "V" in colour 14 and the rest in 7.
        HotSpot del;
        del.row = 25;
        del.columnFirst = 54;
        del.columnLast = 63;
        del.drawHighlighted = DrawCellLabels({lo(25, 54, "V", 14, 4), lo(25, 55, "erwijderen", 7, 4)});
        del.drawNormal = DrawCellLabels({lo(25, 54, "V", 14, 0), lo(25, 55, "erwijderen", 7, 0)});
        del.key = "V";
        v.spots.push_back(std::move(del));
    } else if (mode == "VA") {
        v.rightButtonKey = kEsc;
        v.spots.push_back(backArrow(2, 74, 77, 74, 4, 1));
        v.spots.push_back(backArrow(22, 60, 62, 60, 8, 0));
    } else if (mode == "INF") {
        v.spots.push_back(heartSpot(68));
        v.spots.push_back(LabelSpot(20, 54, 62, hi(20, 56, "[Zones]"),
                                    {lo(20, 55, " [Zones] ", 8, 0)}, "Z"));
        v.spots.push_back(afdruk());
        v.spots.push_back(backArrow(20, 68, 71, 68, 8, 0));
    } else if (mode == "INF1") {
        v.spots.push_back(afdruk());
        v.spots.push_back(backArrow(20, 68, 71, 68, 8, 0));
        v.spots.push_back(heartSpot(58));
    }
    return v;
}

void WaitKeyOrClickMainMenu(ScreenContext& ctx, std::string& keyText) {
    KeyClickVariant v = MainMenuKeyClickVariant(ctx, keyText);
    keyText.clear();
    keyText = WaitKeyOrClick(ctx, v).key;
}

// --- Multiplier program ------------------------------------------------------------------

namespace {

// The part both multiplier waits share: the keyboard goes first, then all queued mouse events. The
// clock function refers to ctx, which must outlive the variant.
KeyClickVariant MultiplierWaitBase(ScreenContext& ctx) {
    KeyClickVariant v;
    v.mouse = MouseTaking::AllQueued;
    v.order = PassOrder::KeyClockMouse;
    v.upperCase = UpperCaseRule::AllBytes;
    v.restoreCursor = false;
    v.hideCursor = false;
    v.clock = [&ctx] { ShowTopBarClockProcessing(ctx); };
    return v;
}

}  // namespace

KeyClickVariant MultiplierResultKeyClickVariant(ScreenContext& ctx, const std::string& mode) {
    KeyClickVariant v = MultiplierWaitBase(ctx);
    // A confirmed click that no spot answers ends the wait too, so the screen can be closed in
    // modes that have no button.
    v.doubleClickElsewhereEsc = true;
    if (mode == "RES")
        v.spots.push_back(LabelSpot(22, 53, 56, {22, 53, " [OK] ", 14, 4},
                                    {{22, 53, " [OK] ", 8, 0}}, kEsc));
    return v;
}

void WaitKeyOrClickResult(ScreenContext& ctx, std::string& keyText) {
    KeyClickVariant v = MultiplierResultKeyClickVariant(ctx, keyText);
    keyText.clear();
    keyText = WaitKeyOrClick(ctx, v).key;
}

KeyClickVariant MultiplierMarksKeyClickVariant(ScreenContext& ctx) {
    const std::string arrow = std::string(" ") + '\x11' + " ";
    KeyClickVariant v = MultiplierWaitBase(ctx);
    // The reacting columns of these three spots match their labels exactly: each arrow is three
    // wide, and "[J]a" runs from 55 to 58. Both arrows give Esc.
    v.spots.push_back(LabelSpot(2, 74, 76, {2, 74, arrow, 14, 4}, {{2, 74, arrow, 4, 1}}, kEsc));
    v.spots.push_back(LabelSpot(22, 64, 66, {22, 64, arrow, 14, 4}, {{22, 64, arrow, 8, 0}}, kEsc));
    v.spots.push_back(LabelSpot(18, 55, 58, {18, 55, "[J]a", 14, 4}, {{18, 55, "[J]a", 15, 0}}, "J"));
    return v;
}

// --- Soapbox editor ----------------------------------------------------------------------

KeyClickVariant SaveDialogKeyClickVariant(const std::string& mode) {
    KeyClickVariant v;
    v.mouse = MouseTaking::AllQueued;
    v.order = PassOrder::KeyClockMouse;
    v.upperCase = UpperCaseRule::AllBytes;
    v.doubleClickElsewhereEsc = true;
    v.restoreCursor = false;
    v.hideCursor = false;
    if (mode == "OPSLG") {
        const std::string back = " Terug zonder opslaan ";
        const std::string save = " Opslaan ";
        // The back button reacts on 18 of its 22 columns, up to where " Opslaan " would end.
        v.spots.push_back(LabelSpot(22, 35, 52, CellLabel{22, 35, back, 14, 4},
                                    {CellLabel{22, 35, back, 8, 0}}, "T"));
        // " Opslaan " is nine wide and fills columns 26 to 34, right up to the back button at 35,
        // so no column belongs to both. It returns a carriage return, the text of the Enter key.
        v.spots.push_back(LabelSpot(22, 26, 34, CellLabel{22, 26, save, 14, 4},
                                    {CellLabel{22, 26, save, 8, 0}}, std::string(1, '\r')));
    }
    return v;
}

void WaitKeyOrClickSaveDialog(ScreenContext& ctx, std::string& keyText) {
    KeyClickVariant v = SaveDialogKeyClickVariant(keyText);
    keyText.clear();
    ctx.LastClockSecond = 0;
    keyText = WaitKeyOrClick(ctx, v).key;
}

// --- Duplicate check ---------------------------------------------------------------------

KeyClickVariant DupCheckKeyClickVariant(ScreenContext& ctx, const std::string& mode) {
    const std::string arrow = std::string(" ") + '\x11' + " ";
    // first and last bound the reaction and column places the label. The normal look is on
    // background 0, so only its foreground is passed in.
    auto spot = [](int row, int first, int last, int column, const std::string& text, int fg,
                   const std::string& key) {
        return LabelSpot(row, first, last, {row, column, text, 14, 4}, {{row, column, text, fg, 0}}, key);
    };
    KeyClickVariant v;
    v.mouse = MouseTaking::OnePerPass;
    v.order = PassOrder::MouseKeyClock;
    v.upperCase = UpperCaseRule::AllBytes;
    // Spot keys go back as written, without upper-casing, so the keys given below must already be
    // capitals. The end colours apply to typed keys only.
    v.closingStepsAfterSpot = false;
    v.startFg = 7, v.startBg = 0;
    v.endFg = 7, v.endBg = 0;
    v.readMouse = [&ctx](KeyClickMouse& m) {
        if (ReadMouseDefault(ctx, m)) return true;
        // A pass without an event lets a button still held from the last event go. With the
        // button up it must not run: the press that arrives while the empty read waits would
        // be taken there and the double click lost.
        if (platform::MouseButton(1)) WaitButton1ReleaseIfDown(ctx);
        return false;
    };
    // The arrow is drawn on three columns but reacts on eight, 58 to 65.
    if (mode == "GEV" || mode == "TERUG" || mode == "STRT")
        v.spots.push_back(spot(22, 58, 65, 58, arrow, 8, kEsc));
    if (mode == "GEV") {
        // This spot and the next share the reacting columns 44 to 54, although "[O]ngeldig" ends
        // at 53 and "[V]erwijderen" at 56.
        v.spots.push_back(spot(20, 44, 54, 44, "[O]ngeldig", 11, "O"));
        v.spots.push_back(spot(19, 44, 54, 44, "[V]erwijderen", 11, "V"));
        v.spots.push_back(spot(22, 34, 48, 35, "[A]fdrukken", 8, "A"));
    } else if (mode == "STRT") {
        v.spots.push_back(spot(19, 48, 53, 48, "[J]a", 15, "J"));
    }
    return v;
}

void WaitKeyOrClickDupCheck(ScreenContext& ctx, std::string& keyText) {
    KeyClickVariant v = DupCheckKeyClickVariant(ctx, keyText);
    keyText.clear();
    keyText = WaitKeyOrClick(ctx, v).key;
}

// --- Updater -----------------------------------------------------------------------------

KeyClickVariant UpdaterKeyClickVariant(const std::string& mode, int& lastClockSecond) {
    const std::string back = std::string(" ") + '\x11' + " ";
    const std::string forward = std::string(" ") + '\x10' + " ";
    KeyClickVariant v;
    v.mouse = MouseTaking::OnePerPass;
    v.order = PassOrder::MouseKeyClock;
    v.upperCase = UpperCaseRule::AllBytes;
    v.discardKeysAfter = true;
    // Refers to the caller's variable, which must live as long as the variant; the last second is
    // thus kept between waits.
    v.clock = [&lastClockSecond] { ShowTopBarClockText(lastClockSecond); };
    if (mode == "AA") {
        v.spots.push_back(LabelSpot(2, 74, 77, {2, 74, back, 14, 4}, {{2, 74, back, 4, 1}}, kEsc));
        v.spots.push_back(
            LabelSpot(23, 64, 66, {23, 64, back, 14, 4}, {{23, 64, back, 7, 26}}, kEsc));
        // The forward arrow returns the text of the Enter key, so a caller needs one test for
        // both.
        v.spots.push_back(LabelSpot(23, 70, 72, {23, 70, forward, 14, 4},
                                    {{23, 70, forward, 7, 26}}, std::string(1, '\r')));
    }
    return v;
}

void WaitKeyOrClickUpdater(ScreenContext& ctx, std::string& keyText, int& lastClockSecond) {
    const KeyClickVariant v = UpdaterKeyClickVariant(keyText, lastClockSecond);
    // The variant keeps nothing of keyText, so the mode can stay there during the wait until the
    // key replaces it.
    keyText = WaitKeyOrClick(ctx, v).key;
}

// --- ADIF and text log programs ------------------------------------------------------------

namespace {

// The overwrite question's "[O]" and back arrow, at the rows and columns of one program.
void AddOverwriteSpots(KeyClickVariant& v, int labelRow, int arrowFirst, int arrowLast, int arrowColumn) {
    // labelRow moves only the "[O]" label; the arrow stays on row 20. "[O]" is drawn on 45 to 47
    // and reacts from 44.
    const std::string arrow = std::string(" ") + '\x11' + " ";
    v.spots.push_back(LabelSpot(labelRow, 44, 47, {labelRow, 45, "[O]", 14, 4}, {{labelRow, 45, "[O]", 7, 0}}, "O"));
    v.spots.push_back(LabelSpot(20, arrowFirst, arrowLast, {20, arrowColumn, arrow, 14, 4},
                                {{20, arrowColumn, arrow, 8, 0}}, kEsc));
}

}  // namespace

KeyClickVariant AdifKeyClickVariant(const std::string& mode) {
    KeyClickVariant v;
    v.mouse = MouseTaking::AllQueued;
    v.order = PassOrder::KeyClockMouse;
    v.upperCase = UpperCaseRule::AllBytes;
    v.doubleClickElsewhereEsc = true;
    v.startFg = 7;
    v.startBg = 0;
    v.endFg = 3;
    v.endBg = 0;
    // The arrow is drawn on 58 to 60 and reacts from 57 to 61, one spare column on each side.
    if (mode == "CHECK") AddOverwriteSpots(v, 17, 57, 61, 58);
    return v;
}

KeyClickVariant OverwriteKeyClickVariant(const std::string& mode) {
    KeyClickVariant v;
    v.mouse = MouseTaking::AllQueued;
    // The mouse goes first here, unlike in the ADIF wait, so a queued click on a spot wins over a
    // key already typed.
    v.order = PassOrder::MouseKeyClock;
    v.upperCase = UpperCaseRule::AllBytes;
    v.doubleClickElsewhereEsc = true;
    // The flag above only switches this reaction on; this is the key it returns, so a double click
    // outside the spots counts as Enter.
    v.doubleClickElsewhereKey = "\r";
    v.startFg = 7;
    v.startBg = 1;
    v.endFg = 3;
    v.endBg = 1;
    // The arrow covers 59 to 61 but reacts from 58 to 66, wider to the right than in the ADIF
    // wait.
    if (mode == "CHECK") AddOverwriteSpots(v, 18, 58, 66, 59);
    return v;
}

void WaitKeyOrClickAdif(ScreenContext& ctx, std::string& keyText) {
    const KeyClickVariant v = AdifKeyClickVariant(keyText);
    keyText = WaitKeyOrClick(ctx, v).key;
}

void WaitKeyOrClickOverwrite(ScreenContext& ctx, std::string& keyText) {
    const KeyClickVariant v = OverwriteKeyClickVariant(keyText);
    keyText = WaitKeyOrClick(ctx, v).key;
}

}  // namespace common
