// Runs a piece of a test in a child process made by fork that stands for
// another DOS program, and waits for it a bounded time: a child that never
// ends fails its test instead of holding the whole run.
#ifndef DOSKIT_TESTS_HOSTED_CHILDPROCESS_H
#define DOSKIT_TESTS_HOSTED_CHILDPROCESS_H

#include "platform/platform.h"

#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace doskit_test {

// How long a test waits for a child's answer or end: far beyond what any
// child takes on a loaded machine under the sanitizers.
const int kChildSeconds = 60;

// => the exit status of `child`, 255 when it ended by a signal or did not
// end within `seconds` (it is then killed). The child is reaped either way.
inline int WaitForChild(pid_t child, int seconds = kChildSeconds)
{
    if (child <= 0)
        return 255;
    int status = 0;
    for (int tick = 0; tick < seconds * 100; ++tick) {
        pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
        if (ended < 0)
            return 255;
        const timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    fprintf(stderr, "child %d did not end within %d s: killed\n", static_cast<int>(child), seconds);
    return 255;
}

// => the child's exit status (what `work` returned), 255 when it did not exit.
// The child first closes the handles the test process holds (they are not
// the child's).
template <typename Work>
int RunInChild(const std::vector<uint16_t> &parentHandles, Work work)
{
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        for (uint16_t handle : parentHandles)
            doskit::dos::CloseHandle(handle);
        _exit(work());
    }
    return WaitForChild(child);
}

// A child made by fork that the test talks with by single bytes over a pipe
// each way. Each side closes the other's ends at once, so a side that dies
// gives the other end of file, never a read that waits for ever; a child
// still running when the object goes (a failed assertion returned early) is
// killed and reaped.
class TalkingChild {
public:
    // Forks; the child runs body(*this) and exits with what it returns.
    template <typename Body>
    explicit TalkingChild(Body body)
    {
        int toChild[2] = {-1, -1}, toParent[2] = {-1, -1};
        if (pipe(toChild) != 0 || pipe(toParent) != 0) {
            CloseAll(toChild, toParent);
            return;
        }
        fflush(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            close(toChild[1]);
            close(toParent[0]);
            hearing_ = toChild[0];
            telling_ = toParent[1];
            _exit(body(*this));
        }
        if (pid_ < 0) {
            CloseAll(toChild, toParent);
            return;
        }
        close(toChild[0]);
        close(toParent[1]);
        hearing_ = toParent[0];
        telling_ = toChild[1];
    }

    ~TalkingChild()
    {
        Close(telling_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        Close(hearing_);
    }

    TalkingChild(const TalkingChild &) = delete;
    TalkingChild &operator=(const TalkingChild &) = delete;

    bool Started() const { return telling_ >= 0; }

    // Sends a byte to the other side. => whether it went.
    bool Tell(char byte) { return telling_ >= 0 && write(telling_, &byte, 1) == 1; }

    // => the other side's next byte; 0 when it ended without sending one or
    // sent none within `seconds`. (The bytes sent are never 0.)
    char Hear(int seconds = kChildSeconds)
    {
        pollfd ready = {hearing_, POLLIN, 0};
        char byte = 0;
        if (hearing_ < 0 || poll(&ready, 1, seconds * 1000) != 1 || read(hearing_, &byte, 1) != 1)
            return 0;
        return byte;
    }

    void Kill(int signal)
    {
        if (pid_ > 0)
            kill(pid_, signal);
    }

    // => the child's exit status, as WaitForChild gives it.
    int Wait(int seconds = kChildSeconds)
    {
        int status = WaitForChild(pid_, seconds);
        pid_ = -1;
        return status;
    }

private:
    static void Close(int &fd)
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }

    static void CloseAll(int (&toChild)[2], int (&toParent)[2])
    {
        for (int *fd : {&toChild[0], &toChild[1], &toParent[0], &toParent[1]})
            Close(*fd);
    }

    pid_t pid_ = -1;
    int hearing_ = -1;
    int telling_ = -1;
};

} // namespace doskit_test

#endif
