// Scripted (headless) mode, selected by QUAM_SCRIPT=<file>: input events one a line, delivered
// when the program reads input, one at a time in order:
//   key NAME        ENTER ESC TAB BKSP F1..F12 UP DOWN LEFT RIGHT HOME END PGUP PGDN INS DEL,
//                   with SHIFT+ CTRL+ ALT+ prefixes, or one character
//   text CHARS      typed characters (UTF-8 in the script, CP437 to the program)
//   burst ITEMS     several keys at once, as a quick typist gives them: ITEMS are "key NAME" and
//                   "text CHARS" (no blanks; a blank is "key SPACE"), e.g.
//                   burst text PA5TUV key ENTER text NH key ENTER
//                   all pressed and queued together when the line is due, before the program
//                   reads the first, as a window without press stamps gives keys met at one
//                   look; they count as typed ahead, so "discard waiting keys" drops what is
//                   still unread, and so does a question no one expects (DiscardKeysUnseen),
//                   the first key too when there are several (every other line's input is never
//                   thrown away by a discard; keys and clicks given while a message that closes
//                   by itself shows, or due in the first moment after it closed by itself, are
//                   dropped as a window's are, see MessagePause)
//   typed MS ITEMS  the keys of ITEMS (as a burst's) as a typist presses them, for tests that
//                   depend on when a key was pressed: the first when the line is due, each next
//                   MS milliseconds (0 or more) after the one before, each queued at its moment
//                   of the virtual clock and pressed then, whether or not the program has read
//                   the ones before. Typed keys, as a burst's. The lines after it wait for its
//                   last key, and a wait counts from that one: "typed 30 text pa1aa key ENTER",
//                   "wait 0.25", "typed 0 text j" presses the "j" a quarter second after the
//                   Enter (see DiscardKeysUnseen). Each key carries its press stamp, as an X
//                   window's keys do (milliseconds of the virtual clock as a 32-bit count)
//   held MS SECONDS ITEMS  the keys of ITEMS pressed as a typed line's, MS ms apart, but met by
//                   the program all at once SECONDS after the first was pressed (or with the
//                   last, if later), as a window gives them to a program that was held up
//                   meanwhile: queued in one delivery, each with its press stamp. The lines
//                   after it wait for the delivery and a wait counts from it
//   down SECONDS ITEM  one key (ITEM as a burst's, e.g. "key ENTER" or "text j") pressed when
//                   the line is due and held down SECONDS, the display repeating it as an X
//                   server does by default (the first repeat 660 ms after the press, then 25 a
//                   second), then released: typed keys with their press stamps, as a typed
//                   line's, the repeats marked as a window marks them. The lines after it wait
//                   for the release and a wait counts from it: "down 0.68 key ENTER" gives an
//                   Enter and one repeat of it
//   click R C | dclick R C | rclick R C | mclick R C | press R C | release | move R C
//   wheel -1|1 | clip TEXT | close | wait SECONDS | dump NAME | # comment
// A dump is taken at an input read once the events before it have been taken; after a click,
// wait longer than the double-click window first, or the dump shows the screen of that wait.
// With QUAM_DUMP=<folder> "dump NAME" writes NAME.png, NAME.txt and NAME.attr; "final" is written
// when the program ends. When the script is exhausted and input reads have found nothing for
// 10 s of virtual time in a row, the program writes the final dump and ends with status 3 (2 when
// it stands in the run time's error report).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

bool IsScripted();

// Reads QUAM_SCRIPT (and QUAM_SCRIPT_LINE, the position handed on by a chained start).
void InitScript();

// Called by every input read: delivers the next due script event into the key or mouse queue
// when the queues are empty. Returns true when an event was delivered or acted on.
bool ScriptFeed();

// Called by every empty input read: counts idle virtual time; ends the program (status 3) after
// 10 s of nothing with the script exhausted.
void ScriptIdle();

// A parsed script line (exposed for the tests).
struct ScriptEvent {
    enum Kind { Key, Text, Burst, Typed, Held, Down, Press, Release, Move, Wheel, Clip, Close, Wait, Dump } kind;
    std::string text;  // key string, typed CP437 text, clip text, dump name
    std::vector<std::string> keys;  // the key strings of a burst, typed or held line, in order;
                                    // of a down line its press and each repeat
    double pace = 0;   // a typed or held line's seconds from one key to the next
    double hold = 0;   // a held line's seconds from its first press to its delivery; a down
                       // line's from its press to its release
    int row = 0, col = 0, button = 1, wheel = 0;
    double delay = 0;  // seconds after the previous event
};
// Parses one script line into events (a dclick gives four); false on a malformed line.
bool ParseScriptLine(std::string_view line, std::vector<ScriptEvent>& out);

}  // namespace platform
