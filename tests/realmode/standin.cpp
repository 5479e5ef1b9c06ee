// The stand-in for DOS itself: what it takes, records and answers, what it
// leaves to DOS, and that DOS's vector is back once it is gone.
#include <gtest/gtest.h>

#include "platform/crt.h"
#include "support/realmode/DosIntercept.h"

namespace {

using doskit_test::DosError;
using doskit_test::DosIntercept;
using doskit_test::DosPassOn;
using doskit_test::DosSuccess;

struct Raw {
    uint16_t ax, bx, cx, dx, si, di;
    bool carry;
};

// INT 21h as the program itself makes it, with every register it may give.
Raw Int21(Raw in)
{
    Raw out = in;
    asm volatile("int $0x21"
                 : "+a"(out.ax), "+b"(out.bx), "+c"(out.cx), "+d"(out.dx), "+S"(out.si), "+D"(out.di),
                   "=@ccc"(out.carry)
                 :
                 : "memory");
    return out;
}

uint16_t Near(const void *pointer) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer)); }

// Function 35h: the INT 21h vector as segment << 16 | offset.
uint32_t Vector()
{
    uint16_t offset, segment;
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %%dx\n\tpopw %%es"
                 : "=b"(offset), "=d"(segment)
                 : "a"(0x3521)
                 : "memory", "cc");
    return static_cast<uint32_t>(segment) << 16 | offset;
}

uint16_t CodeSegment()
{
    uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

TEST(StandIn, DosVectorIsBackWhenItIsGone)
{
    uint32_t dos = Vector();
    ASSERT_NE(CodeSegment(), dos >> 16);
    {
        DosIntercept outer;
        ASSERT_TRUE(outer.Installed());
        EXPECT_EQ(CodeSegment(), Vector() >> 16);
        {
            // A second one at the same time does nothing, and takes nothing away.
            DosIntercept inner;
            EXPECT_FALSE(inner.Installed());
        }
        EXPECT_EQ(CodeSegment(), Vector() >> 16);
    }
    EXPECT_EQ(dos, Vector());
}

TEST(StandIn, ReplyGivesItsRegistersAndKeepsTheOthers)
{
    DosIntercept dos;
    dos.Take(0x5C);
    dos.Reply(DosSuccess(0x1234).Cx(0x5678));
    dos.Reply(DosError(33).Bx(1).Dx(2).Si(3).Di(4));
    Raw in = {0x5C00, 0x1111, 0x2222, 0x3333, 0x4444, 0x5555, false};

    Raw out = Int21(in);
    EXPECT_FALSE(out.carry);
    EXPECT_EQ(0x1234, out.ax);
    EXPECT_EQ(0x1111, out.bx);
    EXPECT_EQ(0x5678, out.cx);
    EXPECT_EQ(0x3333, out.dx);
    EXPECT_EQ(0x4444, out.si);
    EXPECT_EQ(0x5555, out.di);

    out = Int21(in);
    EXPECT_TRUE(out.carry);
    EXPECT_EQ(33, out.ax);
    EXPECT_EQ(1, out.bx);
    EXPECT_EQ(0x2222, out.cx);
    EXPECT_EQ(2, out.dx);
    EXPECT_EQ(3, out.si);
    EXPECT_EQ(4, out.di);

    ASSERT_EQ(2, dos.Calls());
    for (uint16_t n = 0; n < 2; ++n) {
        const doskit_test::DosRegisters &r = dos.Call(n).in;
        EXPECT_EQ(in.ax, r.ax);
        EXPECT_EQ(in.bx, r.bx);
        EXPECT_EQ(in.cx, r.cx);
        EXPECT_EQ(in.dx, r.dx);
        EXPECT_EQ(in.si, r.si);
        EXPECT_EQ(in.di, r.di);
        EXPECT_EQ(CodeSegment(), r.ds);
        EXPECT_EQ(CodeSegment(), r.es);
    }
}

TEST(StandIn, CallsWithoutAReplyAndOtherFunctionsReachDos)
{
    DosIntercept dos;
    dos.Take(0x19);        // current drive: C: under the test runner
    dos.Take(0x43, 0x01);  // set attributes, but not get them
    dos.Reply(DosSuccess(0x1905));
    dos.Reply(DosPassOn());

    EXPECT_EQ(0x05, Int21({0x1900, 0, 0, 0, 0, 0, false}).ax & 0xFF); // the reply
    EXPECT_EQ(0x02, Int21({0x1900, 0, 0, 0, 0, 0, false}).ax & 0xFF); // passed on
    EXPECT_EQ(0x02, Int21({0x1900, 0, 0, 0, 0, 0, false}).ax & 0xFF); // no reply left
    static const char missing[] = "C:\\NO_SUCH.FIL";
    Raw get = Int21({0x4300, 0, 0, Near(missing), 0, 0, false});
    EXPECT_TRUE(get.carry);
    EXPECT_EQ(2, get.ax);  // DOS's own answer
    EXPECT_EQ(3, dos.Calls());
    // A taken call with no reply left is recorded and carried out by DOS.
    Raw set = Int21({0x4301, 0, 0x20, Near(missing), 0, 0, false});
    EXPECT_TRUE(set.carry);
    EXPECT_EQ(4, dos.Calls());
    EXPECT_EQ(0x4301, dos.Call(3).in.ax);
    EXPECT_EQ(0, dos.Call(4).in.ax); // beyond the calls made
}

TEST(StandIn, RecordsTheTextBehindEachPointer)
{
    char longName[120];
    memset(longName, 'N', sizeof longName - 1);
    longName[sizeof longName - 1] = 0;
    DosIntercept dos;
    dos.Take(0x56);
    dos.Reply(DosError(5));
    dos.Reply(DosError(5));
    Int21({0x5600, 0, 0, Near("C:\\OLD.TXT"), Near("si text"), Near("C:\\NEW.TXT"), false});
    Int21({0x5600, 0, 0, Near(longName), Near(""), Near(longName), false});
    ASSERT_EQ(2, dos.Calls());
    EXPECT_STREQ("C:\\OLD.TXT", dos.Call(0).atDsDx);
    EXPECT_STREQ("si text", dos.Call(0).atDsSi);
    EXPECT_STREQ("C:\\NEW.TXT", dos.Call(0).atEsDi);
    // Cut to the room, and terminated.
    EXPECT_EQ(doskit_test::kCallTextRoom - 1, strlen(dos.Call(1).atDsDx));
    EXPECT_EQ(0, strncmp(longName, dos.Call(1).atDsDx, doskit_test::kCallTextRoom - 1));
    EXPECT_STREQ("", dos.Call(1).atDsSi);
}

TEST(StandIn, ReplyWritesItsBytesWhereItSays)
{
    struct Case {
        doskit_test::DosReplyTarget target;
        int buffer; // which of the buffers below receives the bytes
    };
    const Case cases[] = {
        {doskit_test::kAtDsDx, 0},
        {doskit_test::kAtDsSi, 1},
        {doskit_test::kAtEsDi, 2},
        {doskit_test::kAtTransferAddress, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << static_cast<int>(c.target));
        char buffers[4][8];
        memset(buffers, '-', sizeof buffers);
        Int21({0x1A00, 0, 0, Near(buffers[3]), 0, 0, false});
        DosIntercept dos;
        dos.Take(0x4E);
        dos.Reply(DosSuccess(0).Writes(c.target, "bytes", 5));
        Raw out = Int21({0x4E00, 0, 0, Near(buffers[0]), Near(buffers[1]), Near(buffers[2]), false});
        EXPECT_FALSE(out.carry);
        for (int b = 0; b < 4; ++b) {
            SCOPED_TRACE(testing::Message() << "buffer " << b);
            EXPECT_EQ(0, memcmp(b == c.buffer ? "bytes---" : "--------", buffers[b], 8));
        }
    }
}

} // namespace
