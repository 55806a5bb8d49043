// Idle handling, pauses and the loop-rate limit. Every wait keeps pumping events and presenting
// the screen; a close request that is not claimed ends the program at once, also inside waits.
#pragma once

namespace platform {

// Pumps window events into the key and mouse queues and presents the screen when it changed
// (at most about 60 frames a second). Never blocks.
void PumpEvents();

// Blocks up to the given milliseconds for an event (real clock), then pumps; in scripted mode
// advances the virtual clock by 10 ms instead. Used by every empty input read.
void IdleWait(int milliseconds = 10);

// Plain pause of some seconds.
void Pause(double seconds);

// Pause ended early by a key; the key is consumed. Returns true when a key ended it.
bool PauseForKey(double seconds);

// Pause ended early by a key that stays waiting to be read. Returns true when a key ended it.
bool PauseUntilKey(double seconds);

// The first moment of the screen after a message that closed by itself: the key or click the
// user gave to close the message arrives in it.
inline constexpr double kFirstMoment = 0.4;

// The pause of a message that closes by itself ("Elke toets"): ended early by a key, which is
// consumed. Clicks do not close it, and those made on it go with it. Closed by itself, the key
// (or click) the user gave to close it may arrive just after: what reaches the next screen in its
// first moment (from its first read, when it shows) was meant for the message and is dropped,
// so none starts what the screen offers. Returns true when a key closed it.
bool MessagePause(double seconds);

// The classic whole-second pause: seconds rounded to a whole number, ended by a key which is
// consumed; 0 waits for a key.
void SleepSeconds(double seconds);

// Loop-rate limit: call once per pass; keeps a polling loop at no more than passesPerSecond.
void LimitRate(int passesPerSecond);

}  // namespace platform
