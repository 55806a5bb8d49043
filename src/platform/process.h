// Starting programs, hand-offs to outside viewers, and ending.
//
// Nothing here interprets a command string: every process gets an argument vector.
//
// Scripted runs: with QUAM_RECORD=<file>, every start and hand-off is appended to that file as one
// line and not performed ("start QUAMBEG", "start Quamverw START", "open-text temp/Result",
// "open-file doc/QUAM informatie.pdf", "open-folder Files", "open-url http://...",
// "open-mail adres@..."; paths relative to the program folder in their on-disk spelling); after a
// recorded start the caller ends at once with status 0. A start of a missing program still raises
// 53. With QUAM_CHAIN=1 as well, starts are performed (still recorded): the next program gets
// QUAM_CLOCK set to the current virtual time, and the before-exec hooks hand over the rest.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Hooks. Before-exec hooks run just before a started program replaces this one (the input layer
// exports the script position). At-end hooks run once when the program ends by any route of this
// header: EndProgram/EndAtOnce, StartProgram (before it records or execs), the error exit.
void RegisterBeforeExec(std::function<void()> hook);
void RegisterAtEnd(std::function<void()> hook);
// Runs the at-end hooks now (once per process; later calls do nothing).
void RunAtEndHooks();

// Starts the suite program `name` from the program folder (= working folder) and ends this one.
// The name is matched without regard to case and a ".exe" is dropped; `word` is passed on as the
// command line ("" for none). Missing program -> RunError 53 in the caller (nothing has ended).
[[noreturn]] void StartProgram(std::string_view name, std::string_view word = {});
// The on-disk file name of a program of the program folder ("" when missing).
std::string FindProgram(std::string_view name);

// Ends the program: runs the at-end hooks, closes all files, exits with `status`
// (0 own end, 2 after the run time's standard error report, 3 script exhausted).
[[noreturn]] void EndProgram(int status);
[[noreturn]] inline void EndAtOnce() { EndProgram(0); }
// The exit after the run time's standard error report (status 2).
[[noreturn]] inline void ExitAfterErrorReport() { EndProgram(2); }

// Hand-offs. The text file is shown in a plain-text viewer as a UTF-8 copy in temp (the file
// itself stays byte-exact); the viewer is QUAM_TEXT_VIEWER (a program and its fixed words,
// separated by blanks; the copy's path is added last) or else xdg-open. With wait, this returns
// when the viewer has ended. The others go to xdg-open, detached.
//
// A hand-off failed when its program could not be started, or ended with a non-zero status:
// a waited one at any time, a detached one within kHandOffQuickSeconds (xdg-open without a
// desktop or a handler ends so, after reading the desktop's handler lists). The caller waits
// for a detached one until it ends or that time has passed, whichever comes first: a viewer
// that stays open costs the whole time once, one that fails later goes unreported. A failed hand-off names what the user
// can open by hand: the full path (for a text, the viewer's copy when it was made) or the
// address. Scripted runs: with QUAM_HANDOFF_FAILS=1 as well as QUAM_RECORD, every recorded
// hand-off reports that it failed.
enum class HandOffKind { Text, File, Folder, Url, Mail };
struct HandOff {
    HandOffKind kind = HandOffKind::File;
    bool started = false;
    std::string target;
    explicit operator bool() const { return started; }
};
inline constexpr double kHandOffQuickSeconds = 2;

HandOff OpenTextInViewer(std::string_view path, bool wait);
HandOff OpenFile(std::string_view path);
HandOff OpenFolder(std::string_view path);
HandOff OpenUrl(std::string_view url);
HandOff OpenMail(std::string_view address);

// Runs a program with an argument vector (argv[0] is looked up in PATH unless it has a "/").
// Returns its exit status, or -1 when it could not be started. Descriptors of this process are
// not inherited.
int RunAndWait(const std::vector<std::string>& argv);
// Starts it detached (no zombie is left); false when it could not be started, or when it ended
// with a non-zero status within watchSeconds (0: only the start is checked). Waits at most
// watchSeconds, less when the program ends sooner.
bool RunDetached(const std::vector<std::string>& argv, double watchSeconds = 0);

// Scripted-run settings, read from the environment when first needed.
bool IsRecording();        // QUAM_RECORD set
bool IsChaining();         // QUAM_CHAIN=1 with QUAM_RECORD
void AppendRecordLine(std::string_view line);  // no-op unless recording

}  // namespace platform
