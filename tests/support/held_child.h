// A child process held (as a debugger holds it) at the entry of its system calls, so that what
// it does can be stopped, or the child killed, between any two of them: a writer killed at any
// point, another program's write at the worst moment. The child is one this process forks to run
// a function, or a program binary started held (e2e::RunOptions::held).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

class HeldChild {
public:
    // Forks a child that runs `body` (its result the exit status), held before its first call.
    explicit HeldChild(const std::function<int()>& body);
    // A child started held (it stopped itself once it asked to be traced); it is let go, not
    // killed, when this ends, and its own end is for its starter to wait for.
    static HeldChild Of(pid_t started);
    HeldChild(HeldChild&& o) noexcept;
    ~HeldChild();
    HeldChild(const HeldChild&) = delete;
    HeldChild& operator=(const HeldChild&) = delete;
    HeldChild& operator=(HeldChild&&) = delete;

    // Runs the child up to the entry of the next system call `stopAt` accepts (by its number):
    // true when held there, false when the child ended first (its status then in Ended()).
    bool RunTo(const std::function<bool(long number)>& stopAt);
    // The same deciding by the call's number and its six arguments.
    bool RunTo(const std::function<bool(long number, const uint64_t* args)>& stopAt);
    // The text at `address` in the held child, up to its closing zero (a path a call names).
    std::string TextAt(uint64_t address) const;
    // Lets the held child go on by itself. A forked child is waited for: its exit status, -1 when
    // it did not end by itself; a started one is only let go (0).
    int Release();
    void Kill();  // a forked child, waited for
    int Ended() const { return ended_; }

private:
    HeldChild(pid_t pid, bool own);
    pid_t pid_ = -1;
    bool own_ = true;
    int ended_ = -1;
};
