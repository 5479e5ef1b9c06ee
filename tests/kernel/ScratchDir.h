// A fixture for the kernel-call tests: a fresh directory on C: for each test,
// removed again afterwards, and paths of names inside it.
#ifndef DOSKIT_TESTS_KERNEL_SCRATCHDIR_H
#define DOSKIT_TESTS_KERNEL_SCRATCHDIR_H

#include <gtest/gtest.h>

#include "platform/crt.h"
#include "support/ScratchFiles.h"

class ScratchDir : public testing::Test {
protected:
    explicit ScratchDir(const char *directory) : directory_(directory) {}

    void SetUp() override
    {
        ASSERT_EQ(0, doskit_test::RemoveTree(directory_));
        ASSERT_EQ(0, doskit_test::MakeDir(directory_));
    }
    void TearDown() override { EXPECT_EQ(0, doskit_test::RemoveTree(directory_)); }

    // "NAME" => "C:\DIR\NAME". Four results stay valid at a time, so a call
    // can take two paths.
    const char *At(const char *name)
    {
        char *path = paths_[next_];
        next_ = (next_ + 1) % kPaths;
        strcpy(path, directory_);
        size_t length = strlen(path);
        path[length] = '\\';
        strcpy(path + length + 1, name);
        return path;
    }

    const char *Dir() const { return directory_; }

private:
    static const int kPaths = 4;
    const char *directory_;
    char paths_[kPaths][80];
    int next_ = 0;
};

#endif
