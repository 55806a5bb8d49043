/*
 * Drives a child process from one system call to the next through ptrace. Construction waits for
 * the child's first stop; RunTo then lets it go on until a callback picks a call, and leaves it
 * held at that call's entry, where TextAt can read its memory. Release lets it run on untraced,
 * and Kill ends it. A pid_ of -1 marks a child that is ended, released or moved away.
 */
#include "held_child.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <string_view>

namespace {

// Waits for the child's first stop and asks for its system calls (and its program start, which
// is then no signal of its own) to be reported.
void Attach(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
}

}  // namespace

HeldChild::HeldChild(pid_t pid, bool own) : pid_(pid), own_(own) { Attach(pid_); }

HeldChild::HeldChild(const std::function<int()>& body) {
    // The child stops itself before `body`, so Attach has its options set before the first call of
    // `body`.
    pid_ = ::fork();
    if (pid_ == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        ::_exit(body());
    }
    Attach(pid_);
}

HeldChild HeldChild::Of(pid_t started) { return HeldChild(started, false); }

HeldChild::HeldChild(HeldChild&& o) noexcept : pid_(o.pid_), own_(o.own_), ended_(o.ended_) { o.pid_ = -1; }

// A child started elsewhere is only let go, since its starter still has to wait for it.
HeldChild::~HeldChild() {
    if (pid_ <= 0) return;
    if (own_) {
        Kill();
    } else {
        Release();
    }
}

bool HeldChild::RunTo(const std::function<bool(long number)>& stopAt) {
    return RunTo([&](long number, const uint64_t*) { return stopAt(number); });
}

bool HeldChild::RunTo(const std::function<bool(long number, const uint64_t* args)>& stopAt) {
    // Starts at 0, so the SIGSTOP that first held the child is dropped, not delivered.
    int pass = 0;  // a signal the child is to get
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, pid_, nullptr, pass);
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_ || !WIFSTOPPED(status)) {
            ended_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            pid_ = -1;
            return false;
        }
        pass = 0;
        if (WSTOPSIG(status) == SIGTRAP && (status >> 16) != 0) continue;  // the program started
        // PTRACE_O_TRACESYSGOOD sets bit 0x80 on system call stops; any other stop is a signal,
        // handed on at the next resume.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pass = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        ::ptrace(PTRACE_GET_SYSCALL_INFO, pid_, sizeof info, &info);
        // Each call stops twice, at entry and at exit; only the entry is offered, before the call
        // has taken effect.
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY &&
            stopAt(static_cast<long>(info.entry.nr), reinterpret_cast<const uint64_t*>(info.entry.args)))
            return true;
    }
}

int HeldChild::Release() {
    if (pid_ <= 0) return ended_;
    ::ptrace(PTRACE_DETACH, pid_, nullptr, 0);
    const pid_t pid = pid_;
    pid_ = -1;
    if (!own_) return 0;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string HeldChild::TextAt(uint64_t address) const {
    std::string text;
    const int fd = ::open(("/proc/" + std::to_string(pid_) + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    // Page by page: the page after the text's end may not be there.
    char page[4096];
    while (text.size() < 65536) {
        // Bytes left in this page: an address ending in 0xff0 gives 16, and later reads start on a
        // page boundary.
        const size_t room = sizeof page - address % sizeof page;
        const ssize_t got = ::pread(fd, page, room, static_cast<off_t>(address));
        if (got <= 0) break;
        const std::string_view read(page, static_cast<size_t>(got));
        const size_t end = read.find('\0');
        text += read.substr(0, end);
        if (end != std::string_view::npos) break;
        address += static_cast<uint64_t>(got);
    }
    ::close(fd);
    return text;
}

void HeldChild::Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}
