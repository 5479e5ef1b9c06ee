// Opens as DOS sees them: function 6C00h with BX the open mode (access,
// sharing, no inheritance, critical errors as results, write-through), CX
// the attribute, DX the open flags and DS:SI the name; DOS's AX is the handle,
// its CX (the action taken) is not looked at.
#include <gtest/gtest.h>

#include "files/DiskFile.h"
#include "kernel/DosCalls.h"
#include "platform/DosContract.h"
#include "support/realmode/DosIntercept.h"

namespace {

using namespace doskit; // DOS's error numbers, open modes and open actions
using doskit::dos::kActionCreated;
using doskit::dos::kActionOpened;
using doskit::dos::kActionReplaced;
using doskit_test::DosError;
using doskit_test::DosIntercept;
using doskit_test::DosReply;
using doskit_test::DosSuccess;

// Scripts DOS's answers with DosIntercept and checks both ends of every open: the registers and
// name that reach DOS, and the result and handle that come back. DosOpen and DosOpen2 share the
// rows of kOpenCases, while DiskFile has a table of its own because it picks the flags itself. For
// each row a new intercept takes function 6Ch and is given one reply before the open is made;
// ExpectOpenCall then demands exactly one recorded call. The handle starts as a marker, so a
// failed open can be told from one that stored something.
const HFILE kUntouched = 0x5A5A;
// Expected back even after a successful open: most rows answer with an action in CX, and a wrapper
// that stored it would overwrite this value.
const uint16_t kActionUntouched = 0xA5A5;

// What BX, CX and DX must hold, in that order, and the name. The three numbers have one type, so
// swapping two in an initializer still compiles.
struct OpenCall {
    uint16_t mode, attribute, flags;
    const char *name;
};

void ExpectOpenCall(const DosIntercept &dos, const OpenCall &expected)
{
    // Counted first, so an open that asks DOS twice fails here. The assertion leaves only this
    // helper; the calling loop goes on with its next row.
    ASSERT_EQ(1, dos.Calls());
    const doskit_test::DosCall &call = dos.Call(0);
    EXPECT_EQ(0x6C00, call.in.ax);
    EXPECT_EQ(expected.mode, call.in.bx);
    EXPECT_EQ(expected.attribute, call.in.cx);
    EXPECT_EQ(expected.flags, call.in.dx);
    // Compares the intercept's copy of the text, which is cut to kCallTextRoom - 1 characters, so
    // names used here have to be shorter than that.
    EXPECT_STREQ(expected.name, call.atDsSi);
}

// One scripted open: the first three fields go in, `reply` is DOS's answer, the last two are what
// the caller must get. DosSuccess(5) means result 0 and handle 5; DosError(kSharingViolation)
// means that number as the result and the handle still kUntouched.
struct OpenCase {
    uint16_t mode;
    uint16_t attribute;
    uint16_t flags;
    DosReply reply;
    uint16_t result;
    HFILE handle; // the handle out afterwards
};

// DOS's reply: AX the handle on success, CX the action it took, which no
// caller gets to see.
const OpenCase kOpenCases[] = {
    {kAccessRead | kShareDenyNone, 0, kOpenExisting, DosSuccess(5).Cx(kActionOpened), 0, 5},
    {kAccessWrite | kShareDenyReadWrite, kAttrReadOnly, kCreateOrReplace, DosSuccess(6).Cx(kActionCreated), 0, 6},
    {kAccessReadWrite | kShareDenyWrite | kNoInherit, kAttrArchive, kCreateNew, DosSuccess(19).Cx(kActionCreated),
     0, 19},
    {kAccessRead | kShareDenyRead | kFailOnCriticalError, 0, kOpenOrCreate, DosSuccess(0x7FFF).Cx(kActionReplaced),
     0, 0x7FFF},
    {kAccessReadWrite | kShareDenyNone | kWriteThrough | kFailOnCriticalError, 0x27, kCreateOrReplace,
     DosSuccess(7), 0, 7},
    {kAccessReadWrite | kShareDenyWrite, 0, kOpenExisting, DosError(kSharingViolation), kSharingViolation,
     kUntouched},
    {kAccessRead | kShareCompatibility, 0, kOpenExisting, DosError(kSharingViolation), kSharingViolation,
     kUntouched},
    {kAccessReadWrite | kShareDenyNone, 0, kCreateOrReplace, DosError(kAccessDenied), kAccessDenied, kUntouched},
    {kAccessReadWrite | kShareDenyNone, 0, kCreateNew, DosError(kFileExists), kFileExists, kUntouched},
    {0x03, 0, kOpenExisting, DosError(kInvalidAccess).Cx(kActionOpened), kInvalidAccess, kUntouched},
};

// The fourth and last arguments are conspicuous numbers that no row uses, so one that strayed into
// AX, BX, CX or DX would fail the comparison.
TEST(Opens, DosOpenHandsDosItsArgumentsUnchanged)
{
    for (const OpenCase &c : kOpenCases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", flags " << c.flags << ", attribute "
                                        << c.attribute);
        // Built anew for each row, so that Calls() starts at 0 and no reply is left over. A second
        // intercept alive at the same time would not install itself.
        DosIntercept dos;
        dos.Take(0x6C);
        // Has to be queued before the open: a taken call without a reply is carried out by DOS
        // itself.
        dos.Reply(c.reply);
        HFILE handle = kUntouched;
        uint16_t action = kActionUntouched;
        EXPECT_EQ(c.result, DosOpen("C:\\DIR\\OPEN.TXT", &handle, &action, 0x12345678, c.attribute, c.flags,
                                    c.mode, 0xFFFFFFFF));
        EXPECT_EQ(c.handle, handle);
        EXPECT_EQ(kActionUntouched, action);
        ExpectOpenCall(dos, {c.mode, c.attribute, c.flags, "C:\\DIR\\OPEN.TXT"});
    }
}

TEST(Opens, DosOpen2GivesDosTheLowHalfOfItsMode)
{
    // Filled with non-zero values to show that passing it changes neither the number of DOS calls
    // nor the registers compared.
    EAOP eaop = {1, 2, 3};
    for (const OpenCase &c : kOpenCases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", flags " << c.flags);
        DosIntercept dos;
        dos.Take(0x6C);
        dos.Reply(c.reply);
        HFILE handle = kUntouched;
        uint16_t action = kActionUntouched;
        // The high half is noise that must not reach DOS: for the row with mode 0x03 the argument
        // is 0xBEEF0003 and BX must be 0x0003.
        uint32_t wideMode = 0xBEEF0000u | c.mode;
        EXPECT_EQ(c.result, DosOpen2("OPEN2.TXT", &handle, &action, 0, c.attribute, c.flags, wideMode, &eaop, 0));
        EXPECT_EQ(c.handle, handle);
        EXPECT_EQ(kActionUntouched, action);
        ExpectOpenCall(dos, {c.mode, c.attribute, c.flags, "OPEN2.TXT"});
    }
}

TEST(Opens, DiskFileOpensWithTheirFlagsAndAttributeZero)
{
    // Selects the DiskFile method to call, and with it the flags expected in DX: kOpenExisting for
    // Open, kCreateNew for CreateNew, kCreateOrReplace for the two others.
    enum Kind { kByOpen, kByCreate, kByCreateNew, kByCreateWithEAs };
    struct Case {
        Kind kind;
        uint16_t mode;
        // The object's handle before the call: -1 for one that is not open, 9 for one that already
        // holds a handle.
        HFILE before;
        DosReply reply;
        uint16_t flags;
        uint16_t result;
        HFILE after;
    };
    const Case cases[] = {
        {kByOpen, kAccessRead | kShareDenyWrite, -1, DosSuccess(5).Cx(kActionOpened), kOpenExisting, 0, 5},
        {kByCreate, kAccessReadWrite | kShareDenyReadWrite, -1, DosSuccess(6).Cx(kActionReplaced), kCreateOrReplace,
         0, 6},
        {kByCreateNew, kAccessWrite | kShareDenyRead | kWriteThrough, -1, DosSuccess(7).Cx(kActionCreated),
         kCreateNew, 0, 7},
        {kByCreateWithEAs, kAccessReadWrite | kShareDenyNone | kFailOnCriticalError, -1,
         DosSuccess(8).Cx(kActionCreated), kCreateOrReplace, 0, 8},
        // A failed open keeps the handle the object held, open or not.
        {kByOpen, kAccessReadWrite | kShareDenyNone, -1, DosError(kSharingViolation), kOpenExisting,
         kSharingViolation, -1},
        {kByCreate, kAccessReadWrite, 9, DosError(kAccessDenied), kCreateOrReplace, kAccessDenied, 9},
        {kByCreateNew, kAccessReadWrite | kShareDenyNone, -1, DosError(kFileExists), kCreateNew, kFileExists, -1},
        {kByCreateWithEAs, kAccessReadWrite | kShareDenyWrite, 9, DosError(kSharingViolation), kCreateOrReplace,
         kSharingViolation, 9},
    };
    EAOP eaop = {};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "open kind " << static_cast<int>(c.kind) << ", mode " << c.mode);
        DiskFile file("C:\\FILES\\DATA.DAT");
        // Set directly, so no earlier open is needed and the intercept counts just the call under
        // test.
        file.handle = c.before;
        DosIntercept dos;
        dos.Take(0x6C);
        dos.Reply(c.reply);
        uint16_t result = 0;
        switch (c.kind) {
        case kByOpen: result = file.Open(c.mode); break;
        case kByCreate: result = file.Create(c.mode); break;
        case kByCreateNew: result = file.CreateNew(c.mode); break;
        case kByCreateWithEAs: result = file.CreateWithEAs(c.mode, &eaop); break;
        }
        EXPECT_EQ(c.result, result);
        // lastError repeats the returned value, the 0 of a success included.
        EXPECT_EQ(c.result, file.lastError);
        EXPECT_EQ(c.after, file.handle);
        // The mode is stored for failed opens too, although the handle is then left as it was.
        EXPECT_EQ(c.mode, file.openMode);
        ExpectOpenCall(dos, {c.mode, 0, c.flags, "C:\\FILES\\DATA.DAT"});
    }
}

} // namespace
