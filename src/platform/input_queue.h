// Internal glue between the key and mouse queues, the event pump and the scripted driver.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::detail {

// Every input read: pumps window events and presents the screen when due.
void BeforeRead();
// A read that found nothing: waits (or advances the virtual clock) and lets the scripted driver
// notice a run that has gone dry.
enum class Reader { Keys, Mouse };
void EmptyRead(Reader reader);
void DropInputOfClosingMoment(Reader reader);
// A read that found something.
void InputFound(Reader reader);
// Lets the scripted driver deliver its next due event when nothing is queued.
void FeedScript();

// The wait of the idle reads on the real clock (a window event or a sleep of up to ms
// milliseconds; true when an event ended it). Tests put in their own; nullptr restores it.
using WaitFunction = bool (*)(int ms);
void SetWaitFunction(WaitFunction f);

// The keys and mouse events read in the first `seconds` from the next key read (or discard) on
// are dropped; every read calls DropInputOfClosingMoment first.
void DropKeysOfNextScreensFirstMoment(double seconds);
// A question no one expects is on screen from the first frame the window sends after it opened.
// True while it waits for that frame, which then asks the display for its stamp.
bool QuestionAwaitsFrame();
// The window sent a frame; frameStamp numbers the display's stamp asked for with it (0: none).
void NoteFramePresented(std::uint32_t frameStamp);
// The display's stamp of the frame numbered n, on its clock of the keys' press stamps: the
// question that frame showed is judged by it against the keys' stamps, so a program held up
// before it noted the frame does not take that hold as time the operator had not yet seen it.
void NoteFrameStamp(std::uint32_t n, std::uint32_t stamp);

// A key as the program met it when it looked at the window system: its key string, the moment it
// met it (on the clock MonotonicSeconds reads), where the window system stamps its keys, the
// stamp of the press (milliseconds of the window system's clock, a 32-bit count that wraps), and
// whether it repeats a key held down; or a key let go (`released`: no key string, the stamp that
// of the release).
struct MetKey {
    std::string keys;
    double met = 0;
    std::optional<std::uint32_t> pressStamp;
    bool repeat = false;
    bool released = false;
};
// Queues, in order, the keys met together at one look at the window system, as typed keys. A
// stamped key was pressed at its stamp (on the program's clock, never after it was met), and the
// pause before it is the difference of its stamp and the one before: a question no one expects
// (DiscardKeysUnseen) judges its reading pause by when keys were pressed. Where that cannot be
// known, keys met together count as typed ahead, the first too (pause 0: the program was held up
// and met them at once, so any may have come on the heels of the key before); a lone key met
// without a stamp counts as pressed when it was met. A repeat of a held key is typed ahead
// whenever it comes: it is the press it repeats, never a fresh one; and the pause before the
// next fresh key counts from its press or from the moment the key before was let go, whichever
// came later (a key typed on the heels of a held key's release runs on from it).
void QueueMetKeys(const std::vector<MetKey>& keys);

void PushScriptedKey(const std::string& keyString);
bool KeyQueueEmpty();
int ScriptedKeysWaiting();
void ClearKeyQueue();
bool MouseQueueEmpty();
int ScriptedMouseWaiting();
void ClearMouseQueue();

}  // namespace platform::detail

namespace platform {
struct MouseEvent;
}
namespace platform::detail {
void PushScriptedMouse(const MouseEvent& e);
void PushMouseMotion(const MouseEvent& e);
const MouseEvent& LastMouse();
}  // namespace platform::detail
