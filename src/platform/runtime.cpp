/*
 * Carries a program from start to exit: RunProgram sets up the clock, the script and the at-end
 * hooks, then hands control to the body. Every way out shown here goes through EndProgram, so the
 * hooks run before the process exits. An error that leaves the body becomes lines on the bottom
 * rows, a wait for a key and status 2. The command word and the file error report live in function
 * statics shared by these routines.
 */
#include "platform/runtime.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <exception>

#include "platform/clock.h"
#include "platform/dump.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/font_cache.h"
#include "platform/input.h"
#include "platform/input_queue.h"
#include "platform/keys.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/screen_model.h"
#include "platform/script.h"
#include "platform/script_driver.h"
#include "platform/sound_internal.h"
#include "platform/window.h"
#include "platform/window_sdl.h"

namespace platform {

namespace {

std::string& Word() {
    static std::string w;
    return w;
}

// Writes a line of the run time's own on the given row in 7 on 0, whatever the program set.
void RunTimeLine(int row, const std::string& text) {
    SetColour(7, 0);
    SetPrintMode(PrintMode::Fill);
    FillBox(0, (row - 1) * GridCellHeight(), ScreenWidth() - 1, row * GridCellHeight() - 1, 0);
    PrintAtPixel(0, (row - 1) * GridCellHeight(), text);
}

// Null until SetFileErrorReport is called; RunProgram then reports a FileError by number through
// ErrorEnd.
FileErrorLines& FileErrorReport() {
    static FileErrorLines lines = nullptr;
    return lines;
}

[[noreturn]] void WaitKeyThenEnd(int status) {
    while (InKey().empty()) {
    }
    EndProgram(status);
}

// The end after an error no handler took: the report's lines on the bottom rows, a key, status 2.
[[noreturn]] void EndOnLines(const std::vector<std::string>& lines) {
    // This runs inside RunProgram's catch handlers, so a failure to close is swallowed: thrown on,
    // it would replace the report of the first error.
    try {
        CloseAllFiles();
    } catch (...) {
    }
    if (!WindowShown()) ShowWindow();
    // The last line lands on the bottom row: with 25 rows and two lines, row starts at 23 and the
    // lines go on 24 and 25.
    int row = kGridRows - static_cast<int>(lines.size());
    for (const std::string& line : lines) RunTimeLine(++row, line);
    SetDryRunStatus(2);
    WaitKeyThenEnd(2);
}

}  // namespace

const std::string& CommandWord() { return Word(); }

int RunProgram(int argc, char** argv,
               const std::function<void(const std::vector<std::string>& args)>& body) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    for (size_t i = 0; i < args.size(); ++i) Word() += (i ? " " : "") + args[i];

    // Termination signals must keep ending the program whatever SDL part starts later.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InitClock();
    InitScript();
    // Under a virtual clock each timer read moves time on by 0.01, so a loop that polls the timer
    // until a moment passes does come to its end.
    SetTimerReadHook([] {
        PumpEvents();
        if (IsVirtualClock()) AdvanceVirtual(0.01);
    });
    // The final dump is written before the window is shut down.
    RegisterAtEnd([] {
        WriteDump("final");
        detail::ShutdownAudio();
        detail::ShutdownWindow();
    });
    try {
        body(args);
        EndAtOnce();
    } catch (const FileError& e) {
        // ErrorEnd does not return, so the lines below run only with a report set.
        if (!FileErrorReport()) ErrorEnd(e.number());
        std::fprintf(stderr, "Unhandled error #%d: %s\n", e.number(), e.what());
        EndOnLines(FileErrorReport()(e));
    } catch (const RunError& e) {
        ErrorEnd(e.number());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unhandled exception: %s\n", e.what());
        ErrorEnd(ClassicNumberOf(e));
    }
}

void NormalEnd() {
    CloseAllFiles();
    if (!WindowShown()) EndProgram(0);
    RunTimeLine(kGridRows, "Press any key to continue");
    WaitKeyThenEnd(0);
}

void ErrorEnd(int errorNumber) {
    std::fprintf(stderr, "Unhandled error #%d: %s\n", errorNumber, ErrorName(errorNumber).c_str());
    char line[96];
    // Cut to 95 characters for the screen; stderr gets the whole text.
    std::snprintf(line, sizeof line, "Unhandled error #%d: %s", errorNumber, ErrorName(errorNumber).c_str());
    EndOnLines({line, "Press any key to continue"});
}

void SetFileErrorReport(FileErrorLines lines) { FileErrorReport() = lines; }

void ResetRunTime() {
    CloseAllFiles();
    detail::FreeAllSounds();
    detail::FreeAllImages();
    detail::FreeAllFonts();
    detail::ResetScreenModel();
}

}  // namespace platform
