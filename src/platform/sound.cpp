#include "platform/sound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/paths.h"
#include "platform/script.h"
#include "platform/sound_internal.h"
#include "platform/tone.h"

namespace platform {

namespace {

constexpr int kRate = 44100;
constexpr int kToneChannel = 0;  // reserved for tones and note strings

struct Sound {
    Mix_Chunk* chunk = nullptr;
    double seconds = 0;
    int channel = -1;
    bool started = false, looping = false;
    double startedAt = 0;
    double volume = 1;
};

struct Audio {
    bool tried = false, ok = false;
    std::vector<std::unique_ptr<Sound>> sounds;
    Mix_Chunk* toneChunk = nullptr;
    std::vector<std::int16_t> toneSamples;
};

Audio& A() {
    static Audio a;
    return a;
}

bool StartAudio() {
    Audio& a = A();
    if (a.tried) return a.ok;
    a.tried = true;
    if (IsScripted()) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        std::fprintf(stderr, "sound: no audio device (%s); staying silent\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    Mix_ReserveChannels(1);
    a.ok = true;
    return true;
}

Sound* Get(SoundHandle h) {
    auto& l = A().sounds;
    if (h < 1 || h > static_cast<int>(l.size())) return nullptr;
    return l[h - 1].get();
}

// Length of a WAV file without an audio device.
double WavSeconds(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) return -1;
    SDL_FreeWAV(buf);
    int bytes = SDL_AUDIO_BITSIZE(spec.format) / 8;
    if (spec.freq <= 0 || spec.channels == 0 || bytes == 0) return 0;
    return static_cast<double>(len) / (spec.freq * spec.channels * bytes);
}

// Plays spans on the tone channel and, in the foreground, waits until they have sounded.
void PlaySpans(const std::vector<NoteSpan>& spans, bool foreground) {
    double total = 0;
    for (const auto& s : spans) total += s.seconds;
    if (total <= 0) return;
    Audio& a = A();
    if (StartAudio()) {
        Mix_HaltChannel(kToneChannel);
        if (a.toneChunk) Mix_FreeChunk(a.toneChunk);
        a.toneChunk = nullptr;
        a.toneSamples.clear();
        for (const auto& s : spans) RenderSpan(s, kRate, 0.5, a.toneSamples);
        a.toneChunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(a.toneSamples.data()),
                                        static_cast<Uint32>(a.toneSamples.size() * 2));
        if (a.toneChunk) Mix_PlayChannel(kToneChannel, a.toneChunk, 0);
    }
    if (foreground) Pause(total);
}

}  // namespace

SoundHandle SoundOpen(std::string_view path) {
    std::string disk = ResolvePath(path);
    auto s = std::make_unique<Sound>();
    if (StartAudio()) {
        s->chunk = Mix_LoadWAV(disk.c_str());
        if (!s->chunk) return 0;
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        int bytes = SDL_AUDIO_BITSIZE(format) / 8;
        if (freq > 0 && channels > 0 && bytes > 0)
            s->seconds = static_cast<double>(s->chunk->alen) / (freq * channels * bytes);
    } else {
        s->seconds = WavSeconds(disk);
        if (s->seconds < 0) return 0;
    }
    auto& l = A().sounds;
    l.push_back(std::move(s));
    return static_cast<SoundHandle>(l.size());
}

void SoundClose(SoundHandle h) {
    Sound* s = Get(h);
    if (!s) return;
    SoundStop(h);
    if (s->chunk) Mix_FreeChunk(s->chunk);
    A().sounds[h - 1].reset();
}

namespace {
void Start(SoundHandle h, bool loop) {
    Sound* s = Get(h);
    if (!s) return;
    SoundStop(h);
    s->started = true;
    s->looping = loop;
    s->startedAt = MonotonicSeconds();
    if (s->chunk && A().ok) {
        s->channel = Mix_PlayChannel(-1, s->chunk, loop ? -1 : 0);
        if (s->channel >= 0) Mix_Volume(s->channel, static_cast<int>(s->volume * MIX_MAX_VOLUME));
    }
}
}  // namespace

void SoundPlay(SoundHandle h) { Start(h, false); }
void SoundLoop(SoundHandle h) { Start(h, true); }

void SoundStop(SoundHandle h) {
    Sound* s = Get(h);
    if (!s) return;
    if (s->channel >= 0 && A().ok && Mix_GetChunk(s->channel) == s->chunk)
        Mix_HaltChannel(s->channel);
    s->channel = -1;
    s->started = false;
}

void SoundVolume(SoundHandle h, double volume) {
    Sound* s = Get(h);
    if (!s) return;
    s->volume = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    if (s->chunk) Mix_VolumeChunk(s->chunk, static_cast<int>(s->volume * MIX_MAX_VOLUME));
}

bool SoundPlaying(SoundHandle h) {
    Sound* s = Get(h);
    if (!s || !s->started) return false;
    if (s->chunk && A().ok)
        return s->channel >= 0 && Mix_Playing(s->channel) && Mix_GetChunk(s->channel) == s->chunk;
    // Without a device the sound plays on the clock alone.
    return s->looping || MonotonicSeconds() - s->startedAt < s->seconds;
}

void Tone(double frequency, double ticks) {
    if (!(ticks > 0)) return;
    double seconds = ticks / kTicksPerSecond;
    PlaySpans({{frequency >= 37 ? frequency : 0, seconds}}, true);
}

void Beep() { Tone(800, 0.25 * kTicksPerSecond); }

void PlayNotes(std::string_view notes) {
    bool background = false;
    for (size_t i = 0; i + 1 < notes.size(); ++i)
        if ((notes[i] == 'M' || notes[i] == 'm') && (notes[i + 1] == 'B' || notes[i + 1] == 'b'))
            background = true;
        else if ((notes[i] == 'M' || notes[i] == 'm') && (notes[i + 1] == 'F' || notes[i + 1] == 'f'))
            background = false;
    PlaySpans(ParseNotes(notes), !background);
}

namespace detail {

void FreeAllSounds() {
    Audio& a = A();
    for (size_t i = 0; i < a.sounds.size(); ++i)
        if (a.sounds[i]) SoundClose(static_cast<SoundHandle>(i + 1));
    a.sounds.clear();
    if (a.ok) Mix_HaltChannel(kToneChannel);
    ResetNoteState();
}

void ShutdownAudio() {
    Audio& a = A();
    FreeAllSounds();
    if (a.ok) {
        if (a.toneChunk) Mix_FreeChunk(a.toneChunk);
        a.toneChunk = nullptr;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    a.ok = false;
    a.tried = true;
}

}  // namespace detail

}  // namespace platform
