// malloc, calloc, realloc and free: blocks of their own, contents kept
// through a realloc, and null with errno ENOMEM when a block cannot be had.
#include <gtest/gtest.h>

#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

namespace {

void Fill(unsigned char *block, size_t size, unsigned char seed)
{
    for (size_t i = 0; i < size; ++i)
        block[i] = static_cast<unsigned char>(seed + i);
}

// The index of the first byte that Fill did not put there, or size.
size_t Intact(const unsigned char *block, size_t size, unsigned char seed)
{
    size_t i = 0;
    while (i < size && block[i] == static_cast<unsigned char>(seed + i))
        ++i;
    return i;
}

// A size the compiler cannot see, so that it does not warn of it.
size_t Hide(size_t size)
{
    volatile size_t hidden = size;
    return hidden;
}

} // namespace

TEST(Malloc, BlocksDoNotOverlap)
{
    const size_t sizes[] = {0, 1, 3, 16, 100, 1000};
    unsigned char *blocks[6];
    for (int i = 0; i < 6; ++i) {
        blocks[i] = static_cast<unsigned char *>(malloc(sizes[i]));
        ASSERT_NE(nullptr, blocks[i]) << sizes[i];
        Fill(blocks[i], sizes[i], static_cast<unsigned char>(i * 40));
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(sizes[i], Intact(blocks[i], sizes[i], static_cast<unsigned char>(i * 40))) << sizes[i];
        free(blocks[i]);
    }
    free(nullptr);
}

TEST(Malloc, CallocClearsAndRefusesAnOverflowingSize)
{
    unsigned char *used = static_cast<unsigned char *>(malloc(64));
    ASSERT_NE(nullptr, used);
    memset(used, 0xFF, 64);
    free(used);
    unsigned char *cleared = static_cast<unsigned char *>(calloc(16, 4));
    ASSERT_NE(nullptr, cleared);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(0, cleared[i]) << "at " << i;
    free(cleared);

    errno = 0;
    EXPECT_EQ(nullptr, calloc(Hide(SIZE_MAX / 2), 4));
    EXPECT_EQ(ENOMEM, errno);
}

TEST(Malloc, TooLargeABlockIsNull)
{
    errno = 0;
    EXPECT_EQ(nullptr, malloc(Hide(SIZE_MAX)));
    EXPECT_EQ(ENOMEM, errno);
    errno = 0;
    EXPECT_EQ(nullptr, malloc(Hide(SIZE_MAX - 2)));
    EXPECT_EQ(ENOMEM, errno);
}

TEST(Realloc, KeepsTheContents)
{
    unsigned char *block = static_cast<unsigned char *>(realloc(nullptr, 10));
    ASSERT_NE(nullptr, block);
    Fill(block, 10, 1);
    // Something after it, so that growing may not be done where it lies.
    void *after = malloc(10);
    const size_t sizes[] = {11, 200, 3000, 50, 5};
    size_t kept = 10;
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        block = static_cast<unsigned char *>(realloc(block, size));
        ASSERT_NE(nullptr, block);
        if (size < kept)
            kept = size;
        EXPECT_EQ(kept, Intact(block, kept, 1));
        Fill(block, size, 1);
        kept = size;
    }
    free(after);
    free(block);
}

// A block realloc could not grow is still the caller's: the test reads it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

TEST(Realloc, AFailedGrowthLeavesTheBlock)
{
    unsigned char *block = static_cast<unsigned char *>(malloc(32));
    ASSERT_NE(nullptr, block);
    Fill(block, 32, 9);
    errno = 0;
    EXPECT_EQ(nullptr, realloc(block, Hide(SIZE_MAX - 8)));
    EXPECT_EQ(ENOMEM, errno);
    EXPECT_EQ(32u, Intact(block, 32, 9));
    // A size of 0 frees the block and gives null.
    EXPECT_EQ(nullptr, realloc(block, 0));
}

TEST(Realloc, GrowsPastAFreedNeighbourAndLeavesTheNextBlock)
{
    // Round after round, so that space a growth takes in and gives back is
    // not lost: the heap of a .COM would run out.
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        unsigned char *block = static_cast<unsigned char *>(malloc(100));
        void *neighbour = malloc(100);
        unsigned char *next = static_cast<unsigned char *>(malloc(100));
        ASSERT_TRUE(block != nullptr && neighbour != nullptr && next != nullptr);
        Fill(block, 100, 3);
        Fill(next, 100, 5);
        free(neighbour);
        block = static_cast<unsigned char *>(realloc(block, 180));
        ASSERT_NE(nullptr, block);
        EXPECT_EQ(100u, Intact(block, 100, 3));
        Fill(block, 180, 3);
        block = static_cast<unsigned char *>(realloc(block, 400));
        ASSERT_NE(nullptr, block);
        EXPECT_EQ(180u, Intact(block, 180, 3));
        EXPECT_EQ(100u, Intact(next, 100, 5));
        free(block);
        free(next);
    }
}
