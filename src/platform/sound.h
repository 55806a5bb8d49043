// Sound: WAV files through the mixer, and the tone generator for beeps and note strings.
// Everything is silent when there is no audio device or the file is missing; a tone or note
// string still takes its time on the (virtual) clock, pumping events meanwhile.
#pragma once

#include <string_view>

namespace platform {

using SoundHandle = int;  // 0: none (missing file, no audio)

// Loads a WAV file (program path) whole into memory.
SoundHandle SoundOpen(std::string_view path);
void SoundClose(SoundHandle h);
void SoundPlay(SoundHandle h);  // once
void SoundLoop(SoundHandle h);  // endlessly
void SoundStop(SoundHandle h);
void SoundVolume(SoundHandle h, double volume);  // 0..1
bool SoundPlaying(SoundHandle h);

// A tone of a frequency for a number of clock ticks (18.2 a second); returns when it is over.
void Tone(double frequency, double ticks);

// The short beep.
void Beep();

// Plays a note string in the foreground (commands MF/MB, T n, L n, N n, P n, O n, A..G; see
// tone.h); returns when the notes have sounded.
void PlayNotes(std::string_view notes);

}  // namespace platform
