#include "platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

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

// fork + exec with an argument vector. A pipe that closes on exec tells the parent whether the
// exec worked. Detached: an intermediate child starts the program and ends at once, so the program
// is nobody's child here and leaves no zombie.
int Spawn(const std::vector<std::string>& args, bool detached) {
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
                int e = errno;
                (void)!::write(pipefd[1], &e, sizeof e);
                ::_exit(127);
            }
            if (inner > 0) ::_exit(0);
        }
        ::execvp(argv[0], argv.data());
        int e = errno;
        (void)!::write(pipefd[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(pipefd[1]);
    int childErrno = 0;
    ssize_t n;
    do {
        n = ::read(pipefd[0], &childErrno, sizeof childErrno);
    } while (n < 0 && errno == EINTR);
    ::close(pipefd[0]);
    int status = 0;
    // Detached: this waits only for the intermediate child, which ends at once.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (n > 0) return -1;  // exec failed
    if (detached) return 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// A text or address handed to xdg-open must not look like one of its options.
bool SafeArgument(std::string_view s) {
    if (s.empty() || s[0] == '-') return false;
    for (unsigned char c : s)
        if (c < 32 || c == 127) return false;
    return true;
}

// The viewer's copy: CP437 to UTF-8, line ends as LF; tabs and form feeds stay.
std::string ViewerCopy(const std::string& cp437) {
    std::string out;
    out.reserve(cp437.size() + cp437.size() / 4);
    for (size_t i = 0; i < cp437.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(cp437[i]);
        if (c == '\r') {
            if (i + 1 < cp437.size() && cp437[i + 1] == '\n') continue;
            out += '\n';
        } else if (c == '\n' || c == '\t' || c == '\f') {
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
bool RunDetached(const std::vector<std::string>& argv) { return Spawn(argv, true) == 0; }

bool OpenTextInViewer(std::string_view path, bool wait) {
    std::string resolved = ResolvePath(path);
    if (IsRecording()) {
        AppendRecordLine("open-text " + RelativeToProgramFolder(resolved));
        return true;
    }
    std::string copy;
    try {
        std::string temp = ResolvePath(ProgramFolder() + "/temp");
        if (!FolderExists(temp)) MakeFolder(temp);
        copy = ResolvePath(temp + "/" + BaseName(resolved) + ".utf8.txt");
        WriteWholeFile(copy, ViewerCopy(ReadWholeFile(resolved)));
    } catch (const RunError&) {
        return false;
    }
    std::vector<std::string> argv = SplitBlanks(GetEnv("QUAM_TEXT_VIEWER"));
    if (argv.empty()) argv = {"xdg-open"};
    argv.push_back(copy);
    return wait ? RunAndWait(argv) >= 0 : RunDetached(argv);
}

namespace {

// Files and folders the explorer would have opened go to xdg-open.
bool HandToDesktop(const char* kind, std::string_view path) {
    std::string resolved = ResolvePath(path);
    if (IsRecording()) {
        AppendRecordLine(std::string(kind) + " " + RelativeToProgramFolder(resolved));
        return true;
    }
    std::string abs = resolved[0] == '/' ? resolved : CurrentFolder() + "/" + resolved;
    return RunDetached({"xdg-open", abs});
}

}  // namespace

bool OpenFile(std::string_view path) { return HandToDesktop("open-file", path); }
bool OpenFolder(std::string_view path) { return HandToDesktop("open-folder", path); }

bool OpenUrl(std::string_view url) {
    std::string u(url);
    if (IsRecording()) {
        AppendRecordLine("open-url " + u);
        return true;
    }
    // Only web addresses: anything else could make xdg-open run a local file.
    bool web = u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0;
    if (!web || !SafeArgument(u)) return false;
    return RunDetached({"xdg-open", u});
}

bool OpenMail(std::string_view address) {
    std::string a(address);
    if (IsRecording()) {
        AppendRecordLine("open-mail " + a);
        return true;
    }
    if (!SafeArgument(a) || a.find(' ') != std::string::npos) return false;
    return RunDetached({"xdg-open", a.rfind("mailto:", 0) == 0 ? a : "mailto:" + a});
}

}  // namespace platform
