/*
 * Plays WAV files and rendered tones through a mixer library bound at run time, or keeps their
 * timing on the clock when no device is in use. The state sits in the one Audio object behind A(),
 * and StartAudio decides once whether a device is used. Opened sounds live in a list that handles
 * index from 1; Start and SoundStop tie a sound to a mixer channel and undo that. Tone and
 * PlayNotes both end in PlaySpans, which has a channel of its own.
 */
#include "platform/sound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/paths.h"
#include "platform/script.h"
#include "platform/sdl_file.h"
#include "platform/sound_internal.h"
#include "platform/tone.h"

namespace platform {

namespace {

constexpr int kRate = 44100;
constexpr int kToneChannel = 0;  // reserved for tones and note strings

// The mixer library is opened on the first sound, so programs that never sound (and every
// start-up) do not pay for loading it and its many codec libraries.
struct MixerApi {
    int (*OpenAudioDevice)(int, Uint16, int, int, const char*, int);
    int (*AllocateChannels)(int);
    int (*ReserveChannels)(int);
    int (*HaltChannel)(int);
    void (*FreeChunk)(Mix_Chunk*);
    Mix_Chunk* (*QuickLoad_RAW)(Uint8*, Uint32);
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int);
    int (*QuerySpec)(int*, Uint16*, int*);
    int (*Volume)(int, int);
    int (*VolumeChunk)(Mix_Chunk*, int);
    int (*Playing)(int);
    Mix_Chunk* (*GetChunk)(int);
    void (*CloseAudio)();
};

MixerApi mix{};

bool LoadMixer() {
    void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    bool ok = true;
    // Each pointer takes its type from the MixerApi field, so that declaration must match the
    // library's function; one missing name fails the whole load.
    auto get = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
        ok = ok && fn != nullptr;
    };
    get(mix.OpenAudioDevice, "Mix_OpenAudioDevice");
    get(mix.AllocateChannels, "Mix_AllocateChannels");
    get(mix.ReserveChannels, "Mix_ReserveChannels");
    get(mix.HaltChannel, "Mix_HaltChannel");
    get(mix.FreeChunk, "Mix_FreeChunk");
    get(mix.QuickLoad_RAW, "Mix_QuickLoad_RAW");
    get(mix.PlayChannelTimed, "Mix_PlayChannelTimed");
    get(mix.LoadWAV_RW, "Mix_LoadWAV_RW");
    get(mix.QuerySpec, "Mix_QuerySpec");
    get(mix.Volume, "Mix_Volume");
    get(mix.VolumeChunk, "Mix_VolumeChunk");
    get(mix.Playing, "Mix_Playing");
    get(mix.GetChunk, "Mix_GetChunk");
    get(mix.CloseAudio, "Mix_CloseAudio");
    return ok;
}

struct Sound {
    Mix_Chunk* chunk = nullptr;
    double seconds = 0;
    // -1 while no mixer channel is assigned, also when the mixer had none free.
    int channel = -1;
    bool started = false, looping = false;
    double startedAt = 0;
    double volume = 1;
};

struct Audio {
    bool tried = false, ok = false;
    std::vector<std::unique_ptr<Sound>> sounds;
    Mix_Chunk* toneChunk = nullptr;
    // The mixer plays toneChunk straight out of this buffer without copying it, so the samples
    // must stay unchanged until that chunk is halted and freed.
    std::vector<std::int16_t> toneSamples;
};

Audio& A() {
    static Audio a;
    return a;
}

bool StartAudio() {
    Audio& a = A();
    // The first outcome stands, failure included, so later calls neither retry nor print the
    // message again.
    if (a.tried) return a.ok;
    a.tried = true;
    if (IsScripted()) return false;
    if (!LoadMixer()) {
        std::fprintf(stderr, "sound: the mixer library is missing; staying silent\n");
        return false;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Mono 16-bit at kRate is the layout PlaySpans hands over as raw samples; the final 0 allows
    // no deviation, so SDL converts for a differing device.
    if (mix.OpenAudioDevice(kRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        std::fprintf(stderr, "sound: no audio device (%s); staying silent\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix.AllocateChannels(16);
    // Keeps channel 0 out of the free-channel search that Start asks for with -1.
    mix.ReserveChannels(1);
    a.ok = true;
    return true;
}

Sound* Get(SoundHandle h) {
    auto& l = A().sounds;
    // A closed sound's slot holds null, so a stale handle gives nullptr just as one out of range
    // does.
    if (h < 1 || h > static_cast<int>(l.size())) return nullptr;
    return l[h - 1].get();
}

// Length of a WAV file without an audio device.
double WavSeconds(const std::string& path) {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    SDL_RWops* rw = OpenRegularFileStream(path);
    // The 1 makes SDL close rw even when loading fails. -1 means no readable WAV, which SoundOpen
    // turns into handle 0.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) return -1;
    SDL_FreeWAV(buf);
    int bytes = SDL_AUDIO_BITSIZE(wav.format) / 8;
    if (wav.freq <= 0 || wav.channels == 0 || bytes == 0) return 0;
    // For example 88200 bytes of 16-bit mono at 44100 Hz last 88200 / (44100 * 1 * 2) = 1 second.
    return static_cast<double>(len) / (wav.freq * wav.channels * bytes);
}

// Plays spans on the tone channel and, in the foreground, waits until they have sounded.
void PlaySpans(const std::vector<NoteSpan>& spans, bool foreground) {
    double total = 0;
    for (const auto& s : spans) total += s.seconds;
    if (total <= 0) return;
    Audio& a = A();
    if (StartAudio()) {
        // The order matters: halt the channel, free the chunk, and only then refill the samples it
        // pointed into.
        mix.HaltChannel(kToneChannel);
        if (a.toneChunk) mix.FreeChunk(a.toneChunk);
        a.toneChunk = nullptr;
        a.toneSamples.clear();
        for (const auto& s : spans) RenderSpan(s, kRate, 0.5, a.toneSamples);
        a.toneChunk = mix.QuickLoad_RAW(reinterpret_cast<Uint8*>(a.toneSamples.data()),
                                        static_cast<Uint32>(a.toneSamples.size() * 2));
        if (a.toneChunk) mix.PlayChannelTimed(kToneChannel, a.toneChunk, 0, -1);
    }
    // Waits the full length even without a device, so silent runs keep the same timing.
    if (foreground) Pause(total);
}

}  // namespace

SoundHandle SoundOpen(std::string_view path) {
    std::string disk = ResolvePath(path);
    auto s = std::make_unique<Sound>();
    if (StartAudio()) {
        SDL_RWops* rw = OpenRegularFileStream(disk);
        s->chunk = rw ? mix.LoadWAV_RW(rw, 1) : nullptr;
        if (!s->chunk) return 0;
        int freq = 0, channels = 0;
        Uint16 format = 0;
        // Loading converted the samples to the mixer's output format, so the length in seconds
        // follows from that format and not from the file's own.
        mix.QuerySpec(&freq, &format, &channels);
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
    if (s->chunk) mix.FreeChunk(s->chunk);
    // Empties the slot but keeps it in the list, since erasing it would shift the handles of later
    // sounds.
    A().sounds[h - 1].reset();
}

namespace {
void Start(SoundHandle h, bool loop) {
    Sound* s = Get(h);
    if (!s) return;
    // Playing a sound again restarts it; without this stop the earlier channel would go on with
    // nothing pointing to it.
    SoundStop(h);
    s->started = true;
    s->looping = loop;
    s->startedAt = detail::MonotonicNow();
    if (s->chunk && A().ok) {
        s->channel = mix.PlayChannelTimed(-1, s->chunk, loop ? -1 : 0, -1);
        if (s->channel >= 0) mix.Volume(s->channel, static_cast<int>(s->volume * MIX_MAX_VOLUME));
    }
}
}  // namespace

void SoundPlay(SoundHandle h) { Start(h, false); }
void SoundLoop(SoundHandle h) { Start(h, true); }

void SoundStop(SoundHandle h) {
    Sound* s = Get(h);
    if (!s) return;
    // A finished sound's channel may have been given to another sound since; comparing chunks
    // avoids cutting that one off.
    if (s->channel >= 0 && A().ok && mix.GetChunk(s->channel) == s->chunk)
        mix.HaltChannel(s->channel);
    s->channel = -1;
    s->started = false;
}

void SoundVolume(SoundHandle h, double volume) {
    Sound* s = Get(h);
    if (!s) return;
    s->volume = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    if (s->chunk) mix.VolumeChunk(s->chunk, static_cast<int>(s->volume * MIX_MAX_VOLUME));
}

bool SoundPlaying(SoundHandle h) {
    Sound* s = Get(h);
    if (!s || !s->started) return false;
    if (s->chunk && A().ok)
        return s->channel >= 0 && mix.Playing(s->channel) && mix.GetChunk(s->channel) == s->chunk;
    // Without a device the sound plays on the clock alone.
    if (s->looping) return true;
    // A 1.5 second sound started at 10.0 counts as playing until the clock reaches 11.5.
    if (detail::MonotonicNow() - s->startedAt >= s->seconds) return false;
    WakeAt(s->startedAt + s->seconds);
    return true;
}

void Tone(double frequency, double ticks) {
    // Written as a negation so that a NaN length is turned away too.
    if (!(ticks > 0)) return;
    double seconds = ticks / kTicksPerSecond;
    // A frequency under 37 becomes 0, but the span keeps its full length.
    PlaySpans({{frequency >= 37 ? frequency : 0, seconds}}, true);
}

// Tone divides by kTicksPerSecond again, which leaves a quarter of a second.
void Beep() { Tone(800, 0.25 * kTicksPerSecond); }

void PlayNotes(std::string_view notes) {
    // The last MB or MF decides for the whole string: "MBCMFD" sets background, then clears it,
    // and so is waited for.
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
    // Handles start again at 1 after this, so ones kept from before must not be used.
    a.sounds.clear();
    if (a.ok) mix.HaltChannel(kToneChannel);
    ResetNoteState();
}

void ShutdownAudio() {
    Audio& a = A();
    // Must run while ok is still true and the mixer open, because SoundStop halts channels only
    // then.
    FreeAllSounds();
    if (a.ok) {
        if (a.toneChunk) mix.FreeChunk(a.toneChunk);
        a.toneChunk = nullptr;
        mix.CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    a.ok = false;
    // With tried set and ok false, a later sound request stays silent and does not reopen the
    // device.
    a.tried = true;
}

}  // namespace detail

}  // namespace platform
