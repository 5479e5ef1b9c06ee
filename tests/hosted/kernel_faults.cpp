// The kernel calls when DOS refuses one of the steps they make: a call goes
// no further than the step that failed, and leaves nothing behind that a
// later call could trip over.
#include "HostedFixture.h"

#include "files/DiskFile.h"
#include "kernel/DosCalls.h"

#include <functional>
#include <string.h>

using doskit::DosService;
using doskit::FailNextCall;
using doskit_test::HostedDos;
namespace dos = doskit::dos;

namespace {

// An error no service gives by itself, to see whether a step was made.
const uint16_t kMarker = 99;

// The search calls set the transfer address before each search; when that
// fails, they search nothing (DOS would write the entry wherever the address
// last pointed).
TEST_F(HostedDos, SearchCallsStopWhenTheTransferAddressCannotBeSet)
{
    MakeHostFile('C', "FILE.TXT");
    MakeHostFile('C', "OTHER.TXT");
    FILEFINDBUF found = {};
    HDIR open = -1;
    uint16_t count = 1;
    ASSERT_EQ(DosFindFirst("C:\\*.TXT", &open, 0, &found, sizeof found, &count, 0), 0);
    struct Case {
        const char *what;
        std::function<uint16_t()> call;
        DosService search;
        uint16_t result;
    };
    uint16_t attribute = 0x7777;
    const Case cases[] = {
        {"find first",
         [&] {
             HDIR handle = -1;
             uint16_t result = DosFindFirst("C:\\FILE.TXT", &handle, 0, &found, sizeof found, &count, 0);
             DosFindClose(handle);
             return result;
         },
         DosService::FindFirst, doskit::kNotEnoughMemory},
        {"find next", [&] { return DosFindNext(open, &found, sizeof found, &count); }, DosService::FindNext,
         doskit::kNotEnoughMemory},
        {"file mode", [&] { return DosQFileMode("C:\\FILE.TXT", &attribute, 0); }, DosService::FindFirst,
         doskit::kNotEnoughMemory},
        {"label",
         [&] {
             char info[doskit::kFsInfoBufferSize];
             return DosQFSInfo(3, 2, info, sizeof info);
         },
         DosService::FindFirst, doskit::kInvalidFunction},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FailNextCall(DosService::SetTransferAddress, doskit::kNotEnoughMemory);
        FailNextCall(c.search, kMarker);
        EXPECT_EQ(c.call(), c.result);
        // The search was not made: its failure is still waiting.
        dos::Registers unused = c.search == DosService::FindFirst ? dos::FindFirst("C:\\NONE", 0) : dos::FindNext();
        EXPECT_EQ(unused.ax, kMarker);
    }
    EXPECT_EQ(attribute, 0x7777);
    EXPECT_EQ(DosFindClose(open), 0);
}

// Runs one of the calls that search with a record of their own.
[[gnu::noinline]] void QueryByName(int which)
{
    if (which == 0) {
        uint16_t attribute = 0;
        DosQFileMode("C:\\FILE.TXT", &attribute, 0);
    } else {
        char info[doskit::kFsInfoBufferSize];
        DosQFSInfo(3, 2, info, sizeof info);
    }
}

// A search straight through DOS, with a frame that covers the stack where the
// call before it ran: true when the search wrote nothing into it.
[[gnu::noinline]] bool SearchLeavesThisFrameAlone()
{
    volatile uint8_t frame[4096];
    for (size_t i = 0; i < sizeof frame; ++i)
        frame[i] = 0x5A;
    dos::FindFirst("C:\\FILE.TXT", 0);
    for (size_t i = 0; i < sizeof frame; ++i)
        if (frame[i] != 0x5A)
            return false;
    return true;
}

// The transfer address stays where DOS keeps it between calls: once a call
// has returned, it points at no frame of that call.
TEST_F(HostedDos, NoCallLeavesTheTransferAddressOnItsOwnStack)
{
    MakeHostFile('C', "FILE.TXT");
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "file mode" : "label");
        QueryByName(which);
        EXPECT_TRUE(SearchLeavesThisFrameAlone());
    }
}

// The size query seeks to the end and back to the start, then reads the date
// and time. Whichever step fails, the pointer ends at the start; a size that
// was read is reported, and one that was not gives the seek's error.
TEST_F(HostedDos, FileInfoAlwaysRewindsAndKeepsASizeItRead)
{
    MakeHostFile('C', "SIX.TXT", "abcdef");
    struct Case {
        const char *what;
        DosService failing;
        uint16_t result;
        uint32_t size;
    };
    const Case cases[] = {
        {"date and time", DosService::GetFileDateTime, 0, 6},
        {"seek to the end", DosService::MoveFilePointer, kMarker, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HFILE handle = -1;
        uint16_t action = 0;
        ASSERT_EQ(DosOpen("C:\\SIX.TXT", &handle, &action, 0, 0, doskit::kOpenExisting,
                          doskit::kShareDenyNone, 0),
                  0);
        ASSERT_EQ(DosChgFilePtr(handle, 3, 0, nullptr), 0);
        FILESTATUS status = {};
        status.cbFile = 77;
        status.fdateLastWrite = FDATE(0x1234);
        FailNextCall(c.failing, kMarker);
        EXPECT_EQ(DosQFileInfo(handle, 1, &status, sizeof status), c.result);
        EXPECT_EQ(status.cbFile, c.size);
        EXPECT_EQ(status.fdateLastWrite.word, 0x1234) << "no stamp was read";
        char first = 0;
        uint16_t done = 0;
        EXPECT_EQ(DosRead(handle, &first, 1, &done), 0);
        EXPECT_EQ(first, 'a');
        EXPECT_EQ(DosClose(handle), 0);
    }
    DiskFile file("C:\\SIX.TXT");
    ASSERT_EQ(file.Open(doskit::kShareDenyNone), 0);
    FailNextCall(DosService::GetFileDateTime, kMarker);
    EXPECT_EQ(file.Size(), 6u);
    EXPECT_EQ(file.lastError, 0);
    file.Close();
}

} // namespace
