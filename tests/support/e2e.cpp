/*
 * Runs the programs of the suite as child processes in a temporary copy of their folder and reads
 * back what they leave behind. Start writes the script, builds the environment and forks; the
 * Running it returns owns the child until that is reaped or killed, and Run is the two in one
 * call. Screen dumps, the record of started programs and the error output go beside the program
 * folder, where the Dump methods and Record read them. When the tests run as root, a run can be
 * given to an unprivileged user, after the tree has been handed to that user.
 */
#include "e2e.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace e2e {

std::string ProgramDir() {
    // The environment variable wins over the folder set at compile time; an empty value counts as
    // not set.
    if (const char* d = std::getenv("QUAM_PROGRAM_DIR"); d && *d) return d;
    return QUAM_PROGRAM_DIR;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty, so callers cannot tell it from an empty file.
    // Record relies on this when no program was started.
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A final line end adds no extra empty line, but empty lines in between are kept: "a\r\n\r\nb"
    // gives "a", "" and "b".
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string Cells(const std::string& row, int col, int len) {
    // Walk the UTF-8 row one character (one cell) at a time.
    size_t i = 0;
    int cell = 1;
    std::string out;
    while (i < row.size() && cell < col + len) {
        unsigned char c = static_cast<unsigned char>(row[i]);
        // The first byte of a UTF-8 character gives its length. The middle dot is C2 B7, so it
        // takes two bytes but counts as one cell.
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (cell >= col) out += row.substr(i, n);
        i += n;
        ++cell;
    }
    return out;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

namespace {

// asRoot is false when there is nothing to give up. A text in unavailable means that the change of
// user cannot be made, and uid and gid must then not be used.
struct Unprivileged {
    bool asRoot = false;
    uid_t uid = 0;
    gid_t gid = 0;
    std::string unavailable;
};

// In a child: become the unprivileged user, or end with 125.
void DropPrivileges(const Unprivileged& u) {
    if (!u.asRoot) return;
    // The order matters: once the user id has changed, the process no longer has the right to
    // change its groups.
    if (::setgroups(0, nullptr) != 0 || ::setgid(u.gid) != 0 || ::setuid(u.uid) != 0) _exit(125);
}

const Unprivileged& UnprivilegedUser() {
    // Worked out once and then kept. The trial below passes its own r to DropPrivileges, because
    // calling UnprivilegedUser here would enter this initialisation a second time.
    static const Unprivileged u = [] {
        Unprivileged r;
        if (::geteuid() != 0) return r;
        r.asRoot = true;
        const passwd* pw = ::getpwnam("nobody");
        if (!pw) {
            r.unavailable = "running as root and there is no user nobody";
            return r;
        }
        r.uid = pw->pw_uid;
        r.gid = pw->pw_gid;
        // Try it once: a container may withhold the right to change user.
        pid_t pid = fork();
        if (pid == 0) {
            DropPrivileges(r);
            _exit(::geteuid() == r.uid ? 0 : 125);
        }
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            r.unavailable = "running as root and cannot change to the user nobody";
        return r;
    }();
    return u;
}

std::string MakeRoot() {
    std::string tmpl = (fs::temp_directory_path() / "quam-e2e-XXXXXX").string();
    // mkdtemp fills in the X's in place, so it needs the string's own writable buffer, which then
    // holds the folder's name.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

void CopyEntry(const fs::path& from, const fs::path& to) {
    // Links (the fonts) stay links; everything else is copied.
    fs::create_directories(to.parent_path());
    // This test must come first, because is_directory follows links and would have a linked folder
    // copied in full.
    if (fs::is_symlink(from)) {
        fs::copy_symlink(from, to);
    } else if (fs::is_directory(from)) {
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks |
                               fs::copy_options::overwrite_existing);
    } else {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }
}

}  // namespace

// The program folder is a level below the root, so scripts, dumps and error output do not appear
// among the files a program sees in its own folder.
Sandbox::Sandbox() : root_(MakeRoot()), dir_(root_ + "/QUAM") {
    fs::create_directories(dir_);
    for (const auto& e : fs::directory_iterator(ProgramDir()))
        CopyEntry(e.path(), fs::path(dir_) / e.path().filename());
    fs::create_directories(root_ + "/dump");
}

Sandbox::Sandbox(std::initializer_list<std::string> parts)
    : root_(MakeRoot()), dir_(root_ + "/QUAM") {
    fs::create_directories(dir_);
    fs::create_directories(root_ + "/dump");
    for (const auto& p : parts) CopyIn(p);
}

Sandbox::~Sandbox() {
    const char* keep = std::getenv("QUAM_KEEP_E2E");
    if (keep && std::strcmp(keep, "1") == 0) return;
    std::error_code ec;
    // The error code keeps remove_all from throwing out of the destructor; a folder that cannot be
    // removed is left behind.
    fs::remove_all(root_, ec);
}

void Sandbox::Write(const std::string& rel, const std::string& bytes) const {
    fs::path p = fs::path(dir_) / rel;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Sandbox::Read(const std::string& rel) const { return ReadFile(Path(rel)); }

bool Sandbox::Exists(const std::string& rel) const {
    std::error_code ec;
    // Looks at the entry itself and not at what a link points to, so a dangling link also counts
    // as existing.
    return fs::exists(fs::symlink_status(Path(rel), ec));
}

void Sandbox::Remove(const std::string& rel) const {
    std::error_code ec;
    fs::remove_all(Path(rel), ec);
}

void Sandbox::CopyIn(const std::string& rel) const {
    fs::path from = fs::path(ProgramDir()) / rel;
    if (!fs::exists(fs::symlink_status(from)))
        throw std::runtime_error("not in the program folder: " + rel);
    CopyEntry(from, fs::path(dir_) / rel);
}

void Sandbox::CopyFileIn(const std::string& from, const std::string& rel) const {
    fs::path to = fs::path(dir_) / rel;
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

Sandbox::Running Sandbox::Start(const std::string& program,
                                const std::vector<std::string>& script,
                                const RunOptions& options) {
    // Each run gets its own script and error file by number. The dump folder and record.txt are
    // shared, so they still hold what earlier runs in this sandbox left.
    ++runs_;
    const std::string scriptPath = root_ + "/script" + std::to_string(runs_) + ".txt";
    {
        std::ofstream out(scriptPath, std::ios::binary | std::ios::trunc);
        for (const auto& line : script) out << line << '\n';
    }
    const std::string errPath = root_ + "/stderr" + std::to_string(runs_) + ".txt";

    // Later assignments replace earlier ones: first the inherited environment, then the values for
    // a scripted run, and last options.env, which can thus override any of them.
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        size_t eq = kv.find('=');
        if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    // A run must not inherit a scripted state of the test process itself.
    for (const char* k : {"QUAM_CHAIN", "QUAM_SCRIPT_LINE", "QUAM_TZ", "QUAM_CLOCK"}) env.erase(k);
    env["SDL_VIDEODRIVER"] = "dummy";
    env["SDL_AUDIODRIVER"] = "dummy";
    env["QUAM_SCRIPT"] = scriptPath;
    env["QUAM_DUMP"] = root_ + "/dump";
    env["QUAM_RECORD"] = root_ + "/record.txt";
    if (!options.clock.empty()) env["QUAM_CLOCK"] = options.clock;
    for (const auto& [k, v] : options.env) env[k] = v;
#if defined(__SANITIZE_ADDRESS__)
    if (options.memoryLimitMb > 0) {
        // AddressSanitizer reserves a very large address space, so a limit on that would stop the
        // program at once. Its own limit on resident memory is used instead, after a ":" when
        // there are options already.
        std::string& asan = env["ASAN_OPTIONS"];
        asan += (asan.empty() ? "" : ":") + std::string("hard_rss_limit_mb=") + std::to_string(options.memoryLimitMb);
    }
#endif

    std::vector<std::string> envStrings;
    for (const auto& [k, v] : env) envStrings.push_back(k + "=" + v);
    std::vector<char*> envp;
    // The pointers lead into envStrings, so that list must be complete before they are taken and
    // must live until execve. The same holds for args and argv.
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    if (options.unprivileged) {
        if (!UnprivilegedUnavailable().empty()) throw std::runtime_error(UnprivilegedUnavailable());
        // Comes after the script is written, so that the script file changes owner too, and before
        // the fork, so that the child finds everything handed over.
        HandToUnprivileged(root_);
    }

    std::string exe = dir_ + "/" + program;
    std::vector<std::string> args{exe};
    if (!options.word.empty()) args.push_back(options.word);
    std::vector<char*> argv;
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Opened before the change of user, since an open descriptor stays usable afterwards.
        // Input then comes from /dev/null and ordinary output is dropped.
        int fd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) dup2(fd, 2);
        int nul = open("/dev/null", O_RDWR);
        if (nul >= 0) { dup2(nul, 0); dup2(nul, 1); }
        if (chdir(dir_.c_str()) != 0) _exit(126);
        if (options.fileSizeLimit > 0) {
            // A write past the limit fails with "file too large" instead of ending the program.
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit {static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
#if !defined(__SANITIZE_ADDRESS__)
        if (options.memoryLimitMb > 0) {
            // Shifting by 20 turns megabytes into bytes: 64 gives 67108864.
            const auto bytes = static_cast<rlim_t>(options.memoryLimitMb) << 20;
            struct rlimit limit {bytes, bytes};
            setrlimit(RLIMIT_AS, &limit);
        }
#endif
        // Left until after the limits and the files, which are set up with the rights of the test
        // process.
        if (options.unprivileged) DropPrivileges(UnprivilegedUser());
        if (options.held) {
            // Makes the test process the tracer and stops the child before the program is loaded,
            // so Start returns while it is held. It goes on only when it is continued from
            // outside.
            ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            raise(SIGSTOP);
        }
        execve(exe.c_str(), argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and buffers copied from
        // the test process. Status 127 means not started, 126 no working folder and 125 no change
        // of user.
        _exit(127);
    }

    return Running(pid, errPath, options.timeoutSeconds);
}

RunResult Sandbox::Run(const std::string& program, const std::vector<std::string>& script,
                       const RunOptions& options) {
    return Start(program, script, options).Wait();
}

Sandbox::Running::Running(int pid, std::string errPath, double timeoutSeconds)
    : pid_(pid), errPath_(std::move(errPath)), timeoutSeconds_(timeoutSeconds) {}

Sandbox::Running::Running(Running&& o) noexcept
    : pid_(o.pid_), errPath_(std::move(o.errPath_)), timeoutSeconds_(o.timeoutSeconds_),
      done_(o.done_), result_(std::move(o.result_)) {
    // The new object owns the child now; marked as done, the old one does not kill it in its
    // destructor.
    o.done_ = true;
}

Sandbox::Running::~Running() {
    if (!done_) Kill();
}

bool Sandbox::Running::Finished() {
    if (done_) return true;
    int wstatus = 0;
    struct rusage usage {};
    // WNOHANG makes this a poll that returns 0 while the child still runs. wait4 also reaps the
    // child and gives its memory use. After that the process number may be reused, so done_ keeps
    // it from being waited for or killed again.
    if (wait4(pid_, &wstatus, WNOHANG, &usage) != pid_) return false;
    done_ = true;
    // A program ended by a signal has no exit status and is reported as -1.
    result_.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result_.stderrText = ReadFile(errPath_);
    result_.maxResidentKb = usage.ru_maxrss;
    return true;
}

RunResult Sandbox::Running::Kill() {
    if (!done_) {
        kill(pid_, SIGKILL);
        int wstatus = 0;
        // The killed child must still be reaped, or it would remain as a zombie. It also means
        // that the error file is complete when it is read.
        waitpid(pid_, &wstatus, 0);
        done_ = true;
        result_.status = -1;
        result_.stderrText = ReadFile(errPath_);
    }
    return result_;
}

RunResult Sandbox::Running::Wait() {
    // The steady clock is not moved by changes to the system time. A timeout of 1.5 seconds
    // becomes 1500 ms.
    auto limit = std::chrono::steady_clock::now() +
                 std::chrono::milliseconds(static_cast<long>(timeoutSeconds_ * 1000));
    while (!Finished()) {
        if (std::chrono::steady_clock::now() > limit) {
            Kill();
            // Kill has just filled in the error output, so the notice goes in front of it and the
            // program's own messages are kept.
            result_.stderrText = "killed after the real-time limit\n" + result_.stderrText;
            return result_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return result_;
}

std::vector<std::string> Sandbox::DumpRows(const std::string& name) const {
    return SplitLines(ReadFile(root_ + "/dump/" + name + ".txt"));
}

std::string Sandbox::DumpRow(const std::string& name, int row) const {
    auto rows = DumpRows(name);
    // Rows count from 1. A row outside the dump, or a dump that was never made, gives an empty
    // string.
    if (row < 1 || row > static_cast<int>(rows.size())) return {};
    return rows[row - 1];
}

std::string Sandbox::DumpCells(const std::string& name, int row, int col, int len) const {
    return TrimRight(Cells(DumpRow(name, row), col, len));
}

std::string Sandbox::DumpAttr(const std::string& name) const {
    return ReadFile(root_ + "/dump/" + name + ".attr");
}

std::string Sandbox::DumpCellAttr(const std::string& name, int row, int col) const {
    const std::vector<std::string> rows = SplitLines(DumpAttr(name));
    if (row < 1 || row > static_cast<int>(rows.size())) return {};
    const std::string& cells = rows[static_cast<size_t>(row - 1)];
    size_t at = 0;
    // Cells are separated by one blank, so column 3 starts after the second blank. Too few blanks
    // means that the column is not there, and the result is empty.
    for (int c = 1; c < col && at != std::string::npos; ++c) {
        at = cells.find(' ', at);
        if (at != std::string::npos) ++at;
    }
    if (at == std::string::npos) return {};
    // The last cell has no blank after it; the count is then very large and substr stops at the
    // end of the row.
    return cells.substr(at, cells.find(' ', at) - at);
}

bool Sandbox::DumpExists(const std::string& name) const {
    return fs::exists(root_ + "/dump/" + name + ".png") &&
           fs::exists(root_ + "/dump/" + name + ".txt");
}

Sandbox::Picture Sandbox::DumpPicture(const std::string& name) const {
    Picture p;
    SDL_Surface* loaded = IMG_Load((root_ + "/dump/" + name + ".png").c_str());
    // A picture that cannot be loaded or converted comes back without pixels.
    if (!loaded) return p;
    // This format has four bytes to a pixel with the colour in the low 24 bits, so rows can be
    // read as Uint32 whatever the layout of the PNG.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return p;
    p.width = s->w;
    p.height = s->h;
    p.rgb.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // The pitch is the length of a row in bytes and can include padding, so it finds the row
        // in the surface, while p.rgb is packed without gaps.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) p.rgb[static_cast<size_t>(y * s->w + x)] = row[x] & 0xFFFFFFu;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return p;
}

std::vector<std::string> Sandbox::Record() const {
    return SplitLines(ReadFile(root_ + "/record.txt"));
}

std::string UnprivilegedUnavailable() { return UnprivilegedUser().unavailable; }

void HandToUnprivileged(const std::string& folder) {
    const Unprivileged& u = UnprivilegedUser();
    if (!u.asRoot) return;
    // The iterator below visits only the contents, so the folder itself goes first. lchown changes
    // a link and not its target, so linked files outside the sandbox keep their owner.
    if (::lchown(folder.c_str(), u.uid, u.gid) != 0) throw std::runtime_error("lchown " + folder);
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
        if (::lchown(e.path().c_str(), u.uid, u.gid) != 0)
            throw std::runtime_error("lchown " + e.path().string());
}

int RunUnprivileged(const std::function<int()>& body) {
    const Unprivileged& u = UnprivilegedUser();
    if (!u.unavailable.empty()) throw std::runtime_error(u.unavailable);
    // Output still in a buffer would be copied by the fork and written twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        DropPrivileges(u);
        int r = 1;
        // An exception must not get out of the child, which would carry on as a second copy of the
        // test process. It ends with status 1 instead.
        try {
            r = body();
        } catch (...) {
        }
        // _exit does not flush the C streams, so what body printed has to be written out first.
        std::fflush(nullptr);
        _exit(r);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace e2e
