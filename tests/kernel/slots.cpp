// The 40 search slots, handed out as a stack by DosFindFirst and given back by
// DosFindClose, and what happens beyond them.
#include <gtest/gtest.h>

#include "kernel/DosCalls.h"
#include "support/ScratchFiles.h"
#include "ScratchDir.h"

namespace {

// Checks that searches take slots from the bottom up and give them back from the top down. Start
// begins a search of the three files that SetUp makes, so a search has further names to continue
// with, and the handle it gets is the index of its slot. A search that finds nothing takes a slot
// as well, and so needs its own close. The slots belong to no single test: each test closes as
// many searches as it starts, and the next one counts on getting handle 0 first.
class SlotTest : public ScratchDir {
public:
    SlotTest() : ScratchDir("C:\\K_SLOTS") {}

protected:
    void SetUp() override
    {
        // The base goes first, since the files below are made in the directory it looks after.
        ScratchDir::SetUp();
        ASSERT_EQ(0, doskit_test::WriteFile(At("A.TXT"), "a"));
        ASSERT_EQ(0, doskit_test::WriteFile(At("B.TXT"), "bb"));
        ASSERT_EQ(0, doskit_test::WriteFile(At("C.TXT"), "ccc"));
    }

    // Starts a search of the test's *.TXT files: its result, the handle in *handle.
    uint16_t Start(HDIR *handle, FILEFINDBUF *found)
    {
        // One entry is asked for, to match the single record that found points to.
        uint16_t count = 1;
        return DosFindFirst(At("*.TXT"), handle, 0, found, sizeof *found, &count, 0);
    }
};

// Either code is accepted for a search without a match: in DOS 2 is file not found and 18 is no
// more files.
bool IsNoMatch(uint16_t result) { return result == 2 || result == 18; }

TEST_F(SlotTest, HandlesAreTheCountOfSlotsInUse)
{
    FILEFINDBUF found = {};
    // No search here gets 99, so each handle compared below must have been stored by the call.
    HDIR first = 99, second = 99, third = 99;
    EXPECT_EQ(0, Start(&first, &found));
    EXPECT_EQ(0, first);
    EXPECT_EQ(0, Start(&second, &found));
    EXPECT_EQ(1, second);
    EXPECT_EQ(0, DosFindClose(second));
    EXPECT_EQ(0, Start(&third, &found));
    EXPECT_EQ(1, third);
    // The handle passed does not choose: the most recent slot is released.
    EXPECT_EQ(0, DosFindClose(first));
    // Getting 1 shows that slot 1 was the one released, although the close was given handle 0.
    EXPECT_EQ(0, Start(&third, &found));
    EXPECT_EQ(1, third);
    EXPECT_EQ(0, DosFindClose(third));
    EXPECT_EQ(0, DosFindClose(first));
}

TEST_F(SlotTest, FailedSearchStillTakesASlot)
{
    FILEFINDBUF found = {};
    HDIR failed = 99, next = 99;
    uint16_t count = 1;
    EXPECT_TRUE(IsNoMatch(DosFindFirst(At("*.XYZ"), &failed, 0, &found, sizeof found, &count, 0)));
    EXPECT_EQ(0, failed);
    // A missing directory gives another error than a missing file, but the search takes slot 1 all
    // the same.
    EXPECT_EQ(doskit::kPathNotFound, DosFindFirst("C:\\K_SLOTS\\NODIR\\*.*", &next, 0, &found, sizeof found, &count, 0));
    EXPECT_EQ(1, next);
    // A failed search has nothing for a find next to continue.
    EXPECT_EQ(doskit::kNoMoreFiles, DosFindNext(failed, &found, sizeof found, &count));
    EXPECT_EQ(0, DosFindClose(next));
    EXPECT_EQ(0, DosFindClose(failed));
    // Handle 0 shows that the two closes gave back both slots of the failed searches.
    EXPECT_EQ(0, Start(&next, &found));
    EXPECT_EQ(0, next);
    EXPECT_EQ(0, DosFindClose(next));
}

TEST_F(SlotTest, CloseWithNothingOpenChangesNothing)
{
    EXPECT_EQ(doskit::kInvalidHandle, DosFindClose(0));
    EXPECT_EQ(doskit::kInvalidHandle, DosFindClose(doskit::kNoSearchHandle));
    FILEFINDBUF found = {};
    HDIR handle = 99;
    EXPECT_EQ(0, Start(&handle, &found));
    EXPECT_EQ(0, handle);
    EXPECT_EQ(0, DosFindClose(handle));
    // A second close is refused, so the count of slots in use does not go below zero.
    EXPECT_EQ(doskit::kInvalidHandle, DosFindClose(handle));
}

TEST_F(SlotTest, FindNextNeedsAnOpenSearch)
{
    FILEFINDBUF found = {};
    uint16_t count = 1;
    EXPECT_EQ(doskit::kInvalidHandle, DosFindNext(0, &found, sizeof found, &count));
    HDIR handle = 99;
    ASSERT_EQ(0, Start(&handle, &found));
    // With only slot 0 in use, these are the next slot, the last slot, the first number past it, a
    // far one and two negative ones, down to the lowest 16-bit value.
    const HDIR notOpen[] = {1, 39, 40, 1000, -1, -32768};
    for (HDIR h : notOpen) {
        SCOPED_TRACE(testing::Message() << "handle " << h);
        EXPECT_EQ(doskit::kInvalidHandle, DosFindNext(h, &found, sizeof found, &count));
    }
    // The refused calls have not disturbed the open search, which goes on to its second file.
    EXPECT_EQ(0, DosFindNext(handle, &found, sizeof found, &count));
    EXPECT_EQ(0, DosFindClose(handle));
}

TEST_F(SlotTest, BeyondFortySlotsNothingBelowIsTouched)
{
    FILEFINDBUF found = {};
    HDIR handles[doskit::kSearchSlots];
    char firstName[16];
    for (uint16_t i = 0; i < doskit::kSearchSlots; ++i) {
        ASSERT_EQ(0, Start(&handles[i], &found));
        ASSERT_EQ(static_cast<HDIR>(i), handles[i]);
    }
    // All 40 searches look for the same pattern, so this name stands for the first match of each.
    strcpy(firstName, found.achName);

    // Two searches past the last slot: no slot, an invalid handle, error 4.
    for (int extra = 0; extra < 2; ++extra) {
        SCOPED_TRACE(testing::Message() << "extra search " << extra);
        FILEFINDBUF untouched = {};
        // Markers that show whether a refused search writes to the caller's record.
        untouched.cbFile = 0xABCD;
        untouched.achName[0] = 'Q';
        HDIR over = 99;
        EXPECT_EQ(4, Start(&over, &untouched));
        EXPECT_EQ(doskit::kNoSearchHandle, over);
        EXPECT_EQ(0xFFFF, static_cast<uint16_t>(over));
        EXPECT_EQ(0xABCDu, untouched.cbFile);
        EXPECT_EQ('Q', untouched.achName[0]);
        uint16_t count = 1;
        EXPECT_EQ(doskit::kInvalidHandle, DosFindNext(over, &untouched, sizeof untouched, &count));
    }
    // Their closes release no slot: the top search goes on where it was.
    EXPECT_EQ(0, DosFindClose(doskit::kNoSearchHandle));
    EXPECT_EQ(0, DosFindClose(doskit::kNoSearchHandle));
    uint16_t count = 1;
    EXPECT_EQ(0, DosFindNext(handles[doskit::kSearchSlots - 1], &found, sizeof found, &count));
    EXPECT_STRNE(firstName, found.achName);
    // The bottom slot has kept its own place too: its first find next gives a name other than the
    // first.
    EXPECT_EQ(0, DosFindNext(handles[0], &found, sizeof found, &count));
    EXPECT_STRNE(firstName, found.achName);

    // With one slot free, the next search takes it.
    EXPECT_EQ(0, DosFindClose(handles[doskit::kSearchSlots - 1]));
    HDIR again = 99;
    EXPECT_EQ(0, Start(&again, &found));
    EXPECT_EQ(static_cast<HDIR>(doskit::kSearchSlots - 1), again);

    // Goes from handle 39 down to 0, the order in which the slots are really released.
    for (uint16_t i = 0; i < doskit::kSearchSlots; ++i)
        EXPECT_EQ(0, DosFindClose(handles[doskit::kSearchSlots - 1 - i]));
    EXPECT_EQ(doskit::kInvalidHandle, DosFindClose(0));
}

} // namespace
