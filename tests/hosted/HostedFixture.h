// Shared fixture of the hosted DOS's tests: fresh host folders mapped as
// C: (fixed, label HOSTTEST), A: (removable), D: (CD-ROM, label DATA) and
// N: (network), with small helpers over the seam.
#ifndef DOSKIT_TESTS_HOSTED_HOSTEDFIXTURE_H
#define DOSKIT_TESTS_HOSTED_HOSTEDFIXTURE_H

#include "platform/hosted/HostDos.h"
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <string>

namespace doskit_test {

class HostedDos : public ::testing::Test {
protected:
    static const uint16_t kReadWrite = doskit::kAccessReadWrite | doskit::kShareDenyNone;

    void SetUp() override;
    void TearDown() override;

    // The host folder behind a drive letter ('C', 'A', 'D', 'N') and a path in it.
    std::string Host(char drive, const std::string &relative = "") const;
    // Makes a host file with the given content (folders on the way too).
    void MakeHostFile(char drive, const std::string &relative, const std::string &content = "x");
    void MakeHostFolder(char drive, const std::string &relative);
    bool HostExists(const std::string &path) const;

    // The seam, with the usual arguments.
    doskit::dos::Registers Open(const char *path, uint16_t mode = kReadWrite,
                                uint16_t action = doskit::kOpenExisting);
    doskit::dos::Registers Create(const char *path, uint16_t attributes = 0, uint16_t mode = kReadWrite);
    // => the handle, failing the test when the open fails.
    uint16_t MustOpen(const char *path, uint16_t mode = kReadWrite, uint16_t action = doskit::kOpenExisting);

    // Runs `body` in a child process with a hosted DOS of its own over the same
    // drives. => the child's exit status (body's result), or -1.
    int InChild(int (*body)(void *), void *context);

    std::string base_;
    std::string table_;
};

// "Registers{carry, ax}" for messages.
std::string Describe(const doskit::dos::Registers &registers);

} // namespace doskit_test

#endif
