// Exercises the screen half of the platform: fonts, cursor and pixel text, palette, shapes,
// pages, keys, mouse with double clicks, wheel, clipboard, tones, window, the two ends and the
// error report. Each input event is echoed on its own row (rows 10..24) so a dump shows it.
#include <cstdio>
#include <string>

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/window.h"

using namespace platform;

namespace {

int eventRow = 10;

void Echo(const std::string& text) {
    if (eventRow > 24) eventRow = 10;
    SetColour(15, 1);
    Locate(eventRow++, 1);
    std::string line = text;
    line.resize(40, ' ');
    Print(line);
}

std::string Codes(const std::string& k) {
    std::string s;
    for (unsigned char c : k) s += (s.empty() ? "" : ",") + std::to_string(c);
    return s;
}

// Left-button double clicks measured against the two windows the programs use.
struct Clicks {
    bool wasDown = false;
    double releasedAt = -100;
    void On() {
        bool down = MouseButton(1);
        if (down && !wasDown) {
            double gap = MonotonicSeconds() - releasedAt;
            if (gap <= 0.3) Echo("dclick 0.3");
            else if (gap <= 0.4) Echo("dclick 0.4");
        }
        if (!down && wasDown) releasedAt = MonotonicSeconds();
        wasDown = down;
    }
};

void Body(const std::vector<std::string>& args) {
    SetWindowTitle("QUAM demo");
    MoveWindow(123, 45);
    FontHandle main = LoadFont("\\Fonts\\LiberationMono-Regular.ttf", 15.5, "monospace");
    SelectFont(main);
    InitScreen(FontCellWidth(), FontCellHeight());
    if (args.empty() || args[0] != "OPEN") BlockClose();

    SetColour(14, 1);
    Locate(1, 1);
    Print("QUAM demo ");
    Print(args.empty() ? "-" : args[0]);
    PrintLine("");
    Print("\xC9\xCD\xBB \x03 \x11\x10 \x18\x19 \xB0\xB1\xB2\xDB");  // box, heart, arrows, blocks

    FontHandle small = LoadFont(FindFontFile("LiberationMono-Regular.ttf"), 10, "");
    SelectFont(small);
    SetColour(11, 1);
    PrintAtPixel(GridCellWidth() * 49.5, GridCellHeight() * 1.0, "small");
    SelectFont(main);

    FillBox(0, GridCellHeight() * 3, GridCellWidth() * 20 - 1, GridCellHeight() * 5 - 1, 5);
    SetPrintMode(PrintMode::Keep);
    SetColour(15, 0);
    Locate(4, 3);
    Print("keep over box");
    SetPrintMode(PrintMode::Fill);
    DrawLine(GridCellWidth() * 30, GridCellHeight() * 3, GridCellWidth() * 40, GridCellHeight() * 5, 12);
    DrawCircle(GridCellWidth() * 45, GridCellHeight() * 4, GridCellHeight(), 10);
    FillCircle(GridCellWidth() * 50, GridCellHeight() * 4, GridCellHeight() / 2, 13);
    SetColour(7, 0);
    Locate(6, 1);
    char pos[64];
    std::snprintf(pos, sizeof pos, "window %d %d cell %dx%d", WindowX(), WindowY(), GridCellWidth(),
                  GridCellHeight());
    Print(pos);

    // A page copy restores both the image and the text grid.
    SavePage(1);
    Locate(7, 1);
    Print("scratch on page 0");
    RestorePage(1);

    // Deferred wrap: the 80th column stays on row 8, the next character starts row 9.
    Locate(8, 75);
    Print("abcdefg");

    for (;;) {
        std::string k = InKey();
        if (!k.empty()) {
            if (k == "\x1b") NormalEnd();
            if (k == ExtKey(key::F2)) {
                Echo("clip " + ClipboardText());
                continue;
            }
            if (k == ExtKey(key::F3)) throw RunError(err::FileNotFound);
            if (k == ExtKey(key::F4)) {
                SetPalette(5, 255, 0, 0);
                Echo("palette 5 red");
                continue;
            }
            if (k == ExtKey(key::F5)) {
                double t0 = MonotonicSeconds();
                PlayNotes("MFT144L30N50P36");
                Tone(800, 18.2);
                char buf[48];
                std::snprintf(buf, sizeof buf, "sound %.3f s", MonotonicSeconds() - t0);
                Echo(buf);
                continue;
            }
            if (k == ExtKey(key::F6)) {
                char buf[48];
                std::snprintf(buf, sizeof buf, "closes %d", CloseRequests());
                Echo(buf);
                continue;
            }
            if (k == ExtKey(key::F7)) EndAtOnce();
            if (k == ExtKey(key::F9)) StartProgram("DEMO.exe", "NEXT");
            if (k == ExtKey(key::F10)) StartProgram("nothere", "");
            if (k == ExtKey(key::F11)) {
                // A loop that watches nothing but the timer.
                float until = Timer() + 1;
                while (Timer() < until) {
                }
                Echo("timer loop ended");
                continue;
            }
            if (k == "\x17") {  // Ctrl+W: a wait for a key, however long
                SleepSeconds(0);
                Echo("sleep ended by key");
                continue;
            }
            if (k == ExtKey(key::F8)) {
                bool key = PauseForKey(5);
                Echo(key ? "pause ended by key" : "pause ran out");
                continue;
            }
            Echo("key " + Codes(k));
        }
        static Clicks clicks;
        while (MouseInput()) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "mouse %d %d %d%d%d %d", MouseRow(), MouseColumn(),
                          MouseButton(1), MouseButton(2), MouseButton(3), MouseWheel());
            Echo(buf);
            clicks.On();
        }
    }
}

}  // namespace

int main(int argc, char** argv) { return RunProgram(argc, argv, Body); }
