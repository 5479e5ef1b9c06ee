// Runs a piece of a test in a child process that stands for another DOS
// program: it first closes the handles the test process holds (they are not
// the child's), and reports through its exit status.
#ifndef DOSKIT_TESTS_HOSTED_CHILDPROCESS_H
#define DOSKIT_TESTS_HOSTED_CHILDPROCESS_H

#include "platform/platform.h"

#include <stdint.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace doskit_test {

// => the child's exit status (what `work` returned), 255 when it did not exit.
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
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return 255;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

} // namespace doskit_test

#endif
