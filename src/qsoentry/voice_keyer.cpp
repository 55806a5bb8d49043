#include "qsoentry/voice_keyer.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "qsoentry/clocks.h"
#include "qsoentry/state.h"

namespace qsoentry {

VoiceMessage VoiceMessageOf(double number) {
    if (number == 1) return {"Callquam.wav", " Callgever 1 "};
    return {"QRZquam.wav", " Callgever 2 "};
}

void RunVoiceKeyer(common::ScreenContext& ctx, double number,
                   const std::function<void()>& clocks) {
    const VoiceMessage message = VoiceMessageOf(number);
    const platform::SoundHandle sound = platform::SoundOpen(message.file);
    platform::SoundVolume(sound, 1);
    platform::SoundLoop(sound);
    const double started = platform::MonotonicSeconds();

    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, 15, 30, 19, 51);
    platform::SetColour(42, 42);
    common::DrawBoxEntry(ctx, 15, 30, 19, 51);
    platform::SetColour(14, 42);
    common::PrintCentredPixel(ctx, 15.7f, message.title);
    platform::SelectFont(ctx.ClockSecondsFont);
    platform::SetColour(8, 42);
    common::PrintCentredPixel(ctx, 18.3f, "Elke toets stop");
    platform::SelectFont(ctx.MainFont);

    std::string key;
    do {
        clocks();
        key = platform::InKey();
        if (!key.empty()) platform::SoundStop(sound);
        int seconds = 0;
        if (platform::SoundPlaying(sound)) {
            seconds = common::RoundEven(platform::MonotonicSeconds() - started);
            // The count goes up half a second past each whole second: the wait sleeps till then.
            platform::WakeAt(started + seconds + 0.501);
        }
        platform::SelectFont(ctx.ClockSecondsFont);
        platform::SetColour(15, 42);
        common::PrintCentredPixel(ctx, 17.1f, " " + std::to_string(seconds));
        platform::SelectFont(ctx.MainFont);
    } while (key.empty());
    // Each playing opens its file anew, so nothing stays loaded.
    platform::SoundClose(sound);
    // The box takes keys only: a click made on it is not for the entry screen under it.
    platform::DiscardMouseEvents();
}

void PlayVoiceMessage(EntryState& s, int message) {
    RunVoiceKeyer(s.ctx, message, [&s] { ShowTopBarClockAndDial(s); });
    platform::RestorePage(4);
    // The restored panel shows an old minute.
    s.ClockLastMinute = static_cast<int16_t>(s.ClockLastMinute - 1);
    DrawAnalogueClock(s, 1);
}

}  // namespace qsoentry
