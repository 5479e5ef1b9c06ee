// Static constructors run with the heap already made: a global object may
// allocate as it does on the host.
#include <gtest/gtest.h>

#include <new>

namespace {

struct MadeEarly {
    char *block = new (std::nothrow) char[100];
};

MadeEarly early;

} // namespace

TEST(Startup, StaticConstructorsCanAllocate)
{
    ASSERT_NE(nullptr, early.block);
    early.block[99] = 1;
    char *later = new (std::nothrow) char[100];
    ASSERT_NE(nullptr, later);
    EXPECT_TRUE(later + 100 <= early.block || early.block + 100 <= later);
    delete[] later;
}
