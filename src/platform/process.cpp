#include "platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/atomic.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/env.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace platform {

namespace {

std::vector<std::function<void()>>& BeforeExecHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

std::vector<std::function<void()>>& AtEndHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

void RunHooks(const std::vector<std::function<void()>>& hooks) {
    for (const auto& h : hooks) {
        try {
            h();
        } catch (...) {
            // An ending program must still end; a failing hook cannot stop it.
        }
    }
}

bool IsExecutableFile(const std::string& path) {
    auto st = StatIfPresent(path);
    return st && S_ISREG(st->st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// What a started child tells its parent through the start pipe, as two ints each (writes this
// small are atomic, so the messages of two writers never mix).
enum : int { kExecFailed = 1, kEnded = 2 };

void Report(int fd, int what, int value) {
    const int message[2] = {what, value};
    (void)!::write(fd, message, sizeof message);
}

// Runs in the intermediate child (only async-signal-safe calls): waits up to `seconds` for the
// started program to end, without polling, and reports its wait status if it did.
void WatchBriefly(pid_t child, int reportFd, double seconds) {
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    if (pidfd < 0) return;  // no way to wait with a limit: the start alone was checked
    pollfd p{pidfd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&p, 1, static_cast<int>(seconds * 1000));
    } while (ready < 0 && errno == EINTR);
    int status = 0;
    if (ready == 1 && ::waitpid(child, &status, 0) == child) Report(reportFd, kEnded, status);
    ::close(pidfd);
}

// fork + exec with an argument vector. A pipe that closes on exec tells the parent whether the
// exec worked. Detached: an intermediate child starts the program and ends at once (or after
// watching it for watchSeconds), so the program is nobody's child here and leaves no zombie.
// Returns -1 when the exec failed; else the exit status (waited), or for a detached program the
// status it ended with within the watch (0 when it is still running).
int Spawn(const std::vector<std::string>& args, bool detached, double watchSeconds = 0) {
    if (args.empty()) return -1;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipefd[2];
    if (::pipe2(pipefd, O_CLOEXEC) != 0) return -1;
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipefd[0]);
        ::close(pipefd[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(pipefd[0]);
        if (detached) {
            ::setsid();
            pid_t inner = ::fork();
            if (inner < 0) {
                Report(pipefd[1], kExecFailed, errno);
                ::_exit(127);
            }
            if (inner > 0) {
                if (watchSeconds > 0) WatchBriefly(inner, pipefd[1], watchSeconds);
                ::_exit(0);
            }
        }
        ::execvp(argv[0], argv.data());
        Report(pipefd[1], kExecFailed, errno);
        ::_exit(127);
    }
    ::close(pipefd[1]);
    // Until every writer has closed: the exec (or its failure), and the end of the watch.
    std::string said;
    char buffer[64];
    for (;;) {
        ssize_t n = ::read(pipefd[0], buffer, sizeof buffer);
        if (n > 0) {
            said.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(pipefd[0]);
    int status = 0;
    // Detached: this waits only for the intermediate child, which ends by itself.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    int endedWith = 0;
    for (size_t at = 0; at + 2 * sizeof(int) <= said.size(); at += 2 * sizeof(int)) {
        int message[2];
        std::memcpy(message, said.data() + at, sizeof message);
        if (message[0] == kExecFailed) return -1;
        if (message[0] == kEnded) endedWith = message[1];
    }
    if (detached) status = endedWith;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// A text or address handed to xdg-open must not look like one of its options.
bool SafeArgument(std::string_view s) {
    if (s.empty() || s[0] == '-') return false;
    for (unsigned char c : s)
        if (c < 32 || c == 127) return false;
    return true;
}

// The viewer's copy of one block of the file: CP437 to UTF-8, line ends as LF; tabs and form
// feeds stay. `afterCr` carries a CR at the end of one block to the next, so a CR LF split
// between two blocks is one line end.
std::string ViewerCopy(std::string_view cp437, bool& afterCr) {
    std::string out;
    out.reserve(cp437.size() + cp437.size() / 4);
    for (size_t i = 0; i < cp437.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(cp437[i]);
        const bool lineEndGiven = afterCr;
        afterCr = c == '\r';
        if (c == '\r') {
            out += '\n';
        } else if (c == '\n') {
            if (!lineEndGiven) out += '\n';
        } else if (c == '\t' || c == '\f') {
            out += static_cast<char>(c);
        } else if (c == 0) {
            out += ' ';
        } else {
            out += Utf8Of(Cp437ToUnicode(c));
        }
    }
    return out;
}

std::vector<std::string> SplitBlanks(const std::string& s) {
    std::vector<std::string> words;
    std::string w;
    for (char c : s) {
        if (c == ' ' || c == '\t') {
            if (!w.empty()) words.push_back(w), w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty()) words.push_back(w);
    return words;
}

}  // namespace

void RegisterBeforeExec(std::function<void()> hook) { BeforeExecHooks().push_back(std::move(hook)); }
void RegisterAtEnd(std::function<void()> hook) { AtEndHooks().push_back(std::move(hook)); }

void RunAtEndHooks() {
    static bool ran = false;
    if (ran) return;
    ran = true;
    RunHooks(AtEndHooks());
}

bool IsRecording() { return !GetEnv("QUAM_RECORD").empty(); }
bool IsChaining() { return IsRecording() && EnvFlag("QUAM_CHAIN"); }

void AppendRecordLine(std::string_view line) {
    std::string file = GetEnv("QUAM_RECORD");
    if (file.empty()) return;
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return;  // a record that cannot be written must not stop the program
    std::string text(line);
    text += '\n';
    (void)!::write(fd, text.data(), text.size());
    ::close(fd);
}

std::string FindProgram(std::string_view name) {
    std::string n(name);
    if (n.size() > 4 && EqualsNoCase(std::string_view(n).substr(n.size() - 4), ".exe")) n.resize(n.size() - 4);
    if (!IsSafePathName(n)) return {};
    std::string folder = ProgramFolder();
    if (IsExecutableFile(folder + "/" + n)) return n;
    std::string best;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string_view f = e->d_name;
            if (EqualsNoCase(f, n) && (best.empty() || f < best) && IsExecutableFile(folder + "/" + std::string(f)))
                best = f;
        }
        ::closedir(d);
    }
    return best;
}

void StartProgram(std::string_view name, std::string_view word) {
    std::string file = FindProgram(name);
    if (file.empty()) throw RunError(err::FileNotFound, "program not found: " + std::string(name));
    std::string line = "start " + file;
    if (!word.empty()) line += " " + std::string(word);
    if (IsRecording()) {
        AppendRecordLine(line);
        if (!IsChaining()) EndProgram(0);
    }
    RunAtEndHooks();
    RunHooks(BeforeExecHooks());
    if (IsVirtualClock()) ::setenv("QUAM_CLOCK", VirtualClockText().c_str(), 1);
    CloseAllFiles();
    std::string folder = ProgramFolder();
    if (::chdir(folder.c_str()) != 0) {
        // Stay where we are; the exec below uses the full path anyway.
    }
    std::string path = folder + "/" + file;
    std::vector<std::string> args{file};
    if (!word.empty()) args.emplace_back(word);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    ::execv(path.c_str(), argv.data());
    // The program was there a moment ago; whatever stopped it, this one cannot go on.
    std::fprintf(stderr, "cannot start %s\n", path.c_str());
    std::_Exit(2);
}

void EndProgram(int status) {
    RunAtEndHooks();
    CloseAllFiles();
    std::fflush(nullptr);
    std::exit(status);
}

int RunAndWait(const std::vector<std::string>& argv) { return Spawn(argv, false); }
bool RunDetached(const std::vector<std::string>& argv, double watchSeconds) {
    return Spawn(argv, true, watchSeconds) == 0;
}

namespace {

bool HandOffsFail() { return EnvFlag("QUAM_HANDOFF_FAILS"); }

std::string Absolute(const std::string& resolved) {
    return !resolved.empty() && resolved[0] == '/' ? resolved : CurrentFolder() + "/" + resolved;
}

// A recorded hand-off: one line, not performed.
HandOff Recorded(HandOffKind kind, const std::string& line, std::string target) {
    AppendRecordLine(line);
    return {kind, !HandOffsFail(), std::move(target)};
}

bool StartDetached(const std::vector<std::string>& argv) {
    return RunDetached(argv, kHandOffQuickSeconds);
}

}  // namespace

HandOff OpenTextInViewer(std::string_view path, bool wait) {
    std::string resolved = ResolvePath(path);
    std::string temp = ProgramFolder() + "/temp";
    std::string copyName = BaseName(resolved) + ".utf8.txt";
    if (IsRecording())
        return Recorded(HandOffKind::Text, "open-text " + RelativeToProgramFolder(resolved),
                        Absolute(ResolvePath(temp + "/" + copyName)));
    std::string copy;
    try {
        temp = ResolvePath(temp);
        if (!FolderExists(temp)) MakeFolder(temp);
        copy = ResolvePath(temp + "/" + copyName);
        // Block by block: an output of a long log may be any size.
        AtomicReplace out(copy);
        bool afterCr = false;
        ReadFileBlocks(resolved, [&](std::string_view block) { out.Append(ViewerCopy(block, afterCr)); });
        out.Commit();
    } catch (const RunError&) {
        return {HandOffKind::Text, false, Absolute(resolved)};
    }
    std::vector<std::string> argv = SplitBlanks(GetEnv("QUAM_TEXT_VIEWER"));
    if (argv.empty()) argv = {"xdg-open"};
    argv.push_back(copy);
    bool started = wait ? RunAndWait(argv) == 0 : StartDetached(argv);
    return {HandOffKind::Text, started, Absolute(copy)};
}

namespace {

// Files and folders the explorer would have opened go to xdg-open.
HandOff HandToDesktop(HandOffKind kind, const char* word, std::string_view path) {
    std::string resolved = ResolvePath(path);
    std::string abs = Absolute(resolved);
    if (IsRecording()) return Recorded(kind, std::string(word) + " " + RelativeToProgramFolder(resolved), abs);
    return {kind, StartDetached({"xdg-open", abs}), abs};
}

}  // namespace

HandOff OpenFile(std::string_view path) { return HandToDesktop(HandOffKind::File, "open-file", path); }
HandOff OpenFolder(std::string_view path) { return HandToDesktop(HandOffKind::Folder, "open-folder", path); }

HandOff OpenUrl(std::string_view url) {
    std::string u(url);
    if (IsRecording()) return Recorded(HandOffKind::Url, "open-url " + u, u);
    // Only web addresses: anything else could make xdg-open run a local file.
    bool web = u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0;
    if (!web || !SafeArgument(u)) return {HandOffKind::Url, false, u};
    return {HandOffKind::Url, StartDetached({"xdg-open", u}), u};
}

HandOff OpenMail(std::string_view address) {
    std::string a(address);
    if (IsRecording()) return Recorded(HandOffKind::Mail, "open-mail " + a, a);
    if (!SafeArgument(a) || a.find(' ') != std::string::npos) return {HandOffKind::Mail, false, a};
    return {HandOffKind::Mail, StartDetached({"xdg-open", a.rfind("mailto:", 0) == 0 ? a : "mailto:" + a}), a};
}

}  // namespace platform
