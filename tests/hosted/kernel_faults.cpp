// The kernel calls when DOS refuses one of the steps they make: a call goes
// no further than the step that failed, and leaves nothing behind that a
// later call could trip over.
#include "HostedFixture.h"

#include "kernel/DosCalls.h"

#include <functional>
#include <string.h>

using doskit::DosService;
using doskit::FailNextCall;
using doskit_test::HostedDos;
namespace dos = doskit::dos;

namespace {

const uint16_t kInsufficientMemory = 8;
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
         DosService::FindFirst, kInsufficientMemory},
        {"find next", [&] { return DosFindNext(open, &found, sizeof found, &count); }, DosService::FindNext,
         kInsufficientMemory},
        {"file mode", [&] { return DosQFileMode("C:\\FILE.TXT", &attribute, 0); }, DosService::FindFirst,
         kInsufficientMemory},
        {"label",
         [&] {
             char info[doskit::kFsInfoBufferSize];
             return DosQFSInfo(3, 2, info, sizeof info);
         },
         DosService::FindFirst, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FailNextCall(DosService::SetTransferAddress, kInsufficientMemory);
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

} // namespace
