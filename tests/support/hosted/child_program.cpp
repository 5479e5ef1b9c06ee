// Runs the host build of the child as a process of its own, with standard
// output and error in one temporary file.
#include "support/ChildProgram.h"

#include <spawn.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace doskit_test {
namespace {

// The arguments split at blanks, as the child's DOS start-up splits them.
std::vector<std::string> Split(const char *arguments)
{
    // Runs of blanks make no empty words: "a  b " gives "a" and "b". Only the space separates; a
    // tab stays in its word.
    std::vector<std::string> words;
    std::string word;
    for (const char *p = arguments;; ++p) {
        // The terminator counts as a blank, so the last word is stored before the return.
        if (*p == ' ' || *p == 0) {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            if (*p == 0)
                return words;
        } else {
            word += *p;
        }
    }
}

} // namespace

bool RunChild(const char *arguments, const char *input, const char *const *environment, ChildRun *run)
{
    // Set first, so that an early return leaves an empty result.
    run->code = -1;
    run->length = 0;
    run->output[0] = 0;
    FILE *in = tmpfile();
    FILE *out = tmpfile();
    if (in == nullptr || out == nullptr)
        return false;
    fputs(input, in);
    // The child reads through the descriptor, not this stream: the text must have left the buffer
    // and the offset be back at 0.
    fflush(in);
    rewind(in);

    std::vector<std::string> words = Split(arguments);
    std::vector<char *> argv = {const_cast<char *>(CRT_CHILD_PROGRAM)};
    // These pointers lead into words, which must stay unchanged until the spawn.
    for (std::string &w : words)
        argv.push_back(&w[0]);
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileno(in), 0);
    posix_spawn_file_actions_adddup2(&actions, fileno(out), 1);
    // Handles 1 and 2 share one file offset, so neither overwrites the other's output.
    posix_spawn_file_actions_adddup2(&actions, fileno(out), 2);
    pid_t child;
    int failed = posix_spawn(&child, CRT_CHILD_PROGRAM, &actions, nullptr, argv.data(),
                             const_cast<char *const *>(environment));
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    bool ran = failed == 0 && waitpid(child, &status, 0) == child;
    // A child ended by a signal keeps code -1, though the result is still true.
    if (ran && WIFEXITED(status))
        run->code = WEXITSTATUS(status);
    rewind(out);
    // Longer output is cut, leaving room for the zero.
    run->length = fread(run->output, 1, sizeof run->output - 1, out);
    run->output[run->length] = 0;
    fclose(in);
    fclose(out);
    return ran;
}

const char *LineEnd() { return "\n"; }

bool ChildHasDoskitRuntime() { return false; }

} // namespace doskit_test
