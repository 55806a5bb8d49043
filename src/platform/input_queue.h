// Internal glue between the key and mouse queues, the event pump and the scripted driver.
#pragma once

#include <string>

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
// The window sent a frame: a question no one expects is on screen from its first one.
void NoteFramePresented();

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
