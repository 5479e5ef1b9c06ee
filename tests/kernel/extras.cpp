// The extended error, the critical-error and break handlers, break checking,
// dates by handle, free space, true names, volume labels, duplicate handles
// and the device information word. C: is labelled DOSKIT, D: is a CD-ROM.
#include <gtest/gtest.h>

#include "kernel/DosCalls.h"
#include "kernel/DosExtras.h"
#include "support/ScratchFiles.h"
#include "support/Target.h"
#include "ScratchDir.h"

using namespace doskit;

namespace {

// Drives count from A: as 1, so C: is 3 and Q: is 17; 0 stands for the current drive. The tests
// need Q: to be absent.
const uint16_t kDriveC = 3, kDriveD = 4, kDriveQ = 17;
const uint16_t kReadWrite = kAccessReadWrite | kShareDenyNone;

class ExtraTest : public ScratchDir {
public:
    ExtraTest() : ScratchDir("C:\\EXTRAS") {}

protected:
    void TearDown() override
    {
        // TrueNames makes the scratch directory current. Going back to the root first lets the
        // base class tear down a directory that is no longer in use.
        EXPECT_EQ(0, DosChDir("C:\\", 0));
        ScratchDir::TearDown();
    }

    // A failed open is reported but does not stop the test. The caller owns the handle and has to
    // close it.
    HFILE Create(const char *name)
    {
        HFILE handle = -1;
        uint16_t action;
        EXPECT_EQ(0, DosOpen(At(name), &handle, &action, 0, 0, kCreateOrReplace, kReadWrite, 0));
        return handle;
    }

    // Folds two results into one number: the error if the call failed, otherwise the bytes
    // written. Writing "abc" in full gives 3, as the terminator is not sent.
    uint16_t Write(HFILE handle, const char *text)
    {
        uint16_t done = 0;
        uint16_t error = DosWrite(handle, text, static_cast<uint16_t>(strlen(text)), &done);
        return error != 0 ? error : done;
    }
};

// A null label means that the drive should have none, and then the query itself has to fail.
void ExpectLabel(uint16_t drive, const char *label)
{
    uint8_t buffer[24];
    // The call is told of 17 of the 24 bytes, so zeros remain behind its part and the string
    // compare finds an end.
    memset(buffer, 0, sizeof buffer);
    if (label == nullptr) {
        EXPECT_NE(0, DosQFSInfo(drive, 2, buffer, 17));
        return;
    }
    // A failure here leaves this helper, not the test that called it.
    ASSERT_EQ(0, DosQFSInfo(drive, 2, buffer, 17));
    EXPECT_STREQ(label, reinterpret_cast<const FSINFO *>(buffer)->szVolLabel);
}

} // namespace

TEST_F(ExtraTest, ExtendedErrorTellsOfTheLastFailure)
{
    HFILE handle = -1;
    uint16_t action;
    ASSERT_EQ(kFileNotFound, DosOpen(At("NONE.TXT"), &handle, &action, 0, 0, kOpenExisting, kReadWrite, 0));
    // None of these values is an expected answer, so a field that the call does not fill fails its
    // check.
    ExtendedError info = {0xFFFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(0, DosQExtendedError(&info));
    EXPECT_EQ(kFileNotFound, info.error);
    EXPECT_EQ(8, info.errorClass);                 // not found
    // Targets may differ in the suggested action and the locus, but the error and its class are
    // checked on every one.
    if (!doskit_test::Departs(doskit_test::Departure::ExtendedErrorDetailsDiffer)) {
        EXPECT_EQ(3, info.action);                 // ask the user again
        EXPECT_EQ(2, info.locus);                  // a disk
    }
    // 77 is not an open handle. This second failure has to replace the first one in what the next
    // query tells.
    EXPECT_EQ(kInvalidHandle, DosClose(77));
    EXPECT_EQ(0, DosQExtendedError(&info));
    EXPECT_EQ(kInvalidHandle, info.error);
}

TEST_F(ExtraTest, HandlersGoInAndOutAndLeaveCallsAsTheyWere)
{
    EXPECT_EQ(0, DosInstallCriticalErrorHandler());
    EXPECT_EQ(0, DosInstallCriticalErrorHandler());   // a second time changes nothing
    EXPECT_EQ(0, DosInstallBreakHandler());
    EXPECT_FALSE(DosBreakSeen());
    // Create, write and close run while both handlers are in place, which shows that ordinary
    // calls still give their usual results.
    HFILE handle = Create("F.TXT");
    EXPECT_EQ(3, Write(handle, "abc"));
    EXPECT_EQ(0, DosClose(handle));
    // The handlers come out in the reverse order of going in. Restoring one that is already out
    // also succeeds, so cleanup code may call it twice.
    EXPECT_EQ(0, DosRestoreBreakHandler());
    EXPECT_EQ(0, DosRestoreBreakHandler());
    EXPECT_EQ(0, DosRestoreCriticalErrorHandler());
    EXPECT_EQ(0, DosRestoreCriticalErrorHandler());
    EXPECT_FALSE(DosBreakSeen());
}

TEST_F(ExtraTest, BreakCheckingTurnsOnAndOff)
{
    bool before = true;
    // The setting outlives the test, so the test stops here if it cannot learn the value that the
    // last line puts back.
    ASSERT_EQ(0, DosQBreakCheck(&before));
    // Three steps cover both changes, on to off and off to on, whatever the setting was before.
    const bool settings[] = {true, false, true};
    for (bool on : settings) {
        EXPECT_EQ(0, DosSetBreakCheck(on));
        // Starting from the opposite value makes the comparison fail if the query succeeds without
        // storing anything.
        bool now = !on;
        EXPECT_EQ(0, DosQBreakCheck(&now));
        EXPECT_EQ(on, now);
    }
    EXPECT_EQ(0, DosSetBreakCheck(before));
}

TEST_F(ExtraTest, DateAndTimeByHandle)
{
    const FDATE date = FDATE::Make(2001, 2, 3);
    // DOS keeps the seconds of a file time in steps of two, so the even 6 can come back exactly.
    const FTIME time = FTIME::Make(4, 5, 6);
    HFILE handle = Create("DATED.TXT");
    EXPECT_EQ(5, Write(handle, "dated"));
    // Set after the write and before the close, so the check further down also shows that closing
    // a written file does not stamp it anew.
    EXPECT_EQ(0, DosSetFileDateTime(handle, date, time));
    EXPECT_EQ(0, DosClose(handle));
    // Recognisable patterns, so that a failed query which still wrote to its outputs would show.
    FDATE readDate(0x1234);
    FTIME readTime(0x5678);
    if (!doskit_test::Departs(doskit_test::Departure::FileDateNotSet)) {
        // The handle was closed above. Both calls have to refuse it, and the query must leave the
        // caller's date alone.
        EXPECT_EQ(kInvalidHandle, DosSetFileDateTime(handle, date, time));
        EXPECT_EQ(kInvalidHandle, DosQFileDateTime(handle, &readDate, &readTime));
        EXPECT_EQ(0x1234, readDate.word);          // left as it was
    }

    uint16_t action;
    // A fresh handle reads the stamp as it was stored, not what the closed handle may have
    // remembered.
    ASSERT_EQ(0, DosOpen(At("DATED.TXT"), &handle, &action, 0, 0, kOpenExisting, kReadWrite, 0));
    EXPECT_EQ(0, DosQFileDateTime(handle, &readDate, &readTime));
    EXPECT_EQ(0, DosClose(handle));
    FILEFINDBUF entry;
    HDIR search = -1;
    uint16_t count = 1;
    ASSERT_EQ(0, DosFindFirst(At("DATED.TXT"), &search, 0, &entry, sizeof entry, &count, 0));
    DosFindClose(search);
    EXPECT_EQ(entry.fdateLastWrite.word, readDate.word);   // the directory entry agrees
    EXPECT_EQ(entry.ftimeLastWrite.word, readTime.word);
    // The agreement with the directory entry holds on every target. The exact stamp can be checked
    // only where setting it works.
    SKIP_WHERE_DOS_DEPARTS(FileDateNotSet);
    EXPECT_EQ(date.word, readDate.word);
    EXPECT_EQ(time.word, readTime.word);
}

TEST_F(ExtraTest, FreeSpaceOfEachDrive)
{
    uint32_t free = 0, total = 0;
    ASSERT_EQ(0, DosQFreeSpace(kDriveC, &free, &total));
    EXPECT_GT(total, 0u);
    EXPECT_LE(free, total);
    uint32_t current = 0;
    // The total may be left out by passing null.
    EXPECT_EQ(0, DosQFreeSpace(0, &current, nullptr));    // C: is current
    EXPECT_GT(current, 0u);
    uint64_t free64 = 0, total64 = 0;
    ASSERT_EQ(0, DosQFreeSpace64(kDriveC, &free64, &total64));
    // At least, not equal: the 32-bit call may report less than the true size of a large drive.
    EXPECT_GE(total64, total);
    EXPECT_LE(free64, total64);
    EXPECT_EQ(0, DosQFreeSpace(kDriveD, &free, &total));
    EXPECT_EQ(0u, free);                                  // a CD-ROM has no room
    // Three ways to be wrong: Q: is absent, 27 is one past Z:, and 0x103 has 3 as its low byte, so
    // it would pass for C: if the high byte were dropped.
    const uint16_t missing[] = {kDriveQ, 27, 0x103};
    for (uint16_t drive : missing) {
        SCOPED_TRACE(drive);
        EXPECT_EQ(kInvalidDrive, DosQFreeSpace(drive, &free, &total));
        EXPECT_EQ(kInvalidDrive, DosQFreeSpace64(drive, &free64, &total64));
    }
}

TEST_F(ExtraTest, TrueNames)
{
    ASSERT_EQ(0, doskit_test::MakeDir(At("SUB")));
    // The relative names in the table start from this directory, and those without a drive letter
    // from C:.
    ASSERT_EQ(0, DosChDir(Dir(), 0));
    struct Case {
        const char *path;
        const char *name;
    } cases[] = {
        {"x.txt", "C:\\EXTRAS\\X.TXT"},
        {"sub\\..\\x.txt", "C:\\EXTRAS\\X.TXT"},
        {"c:.\\SUB\\y", "C:\\EXTRAS\\SUB\\Y"},
        {"C:\\extras\\sub\\..\\..", "C:\\"},
        {"\\", "C:\\"},
        {"d:\\", "D:\\"},
    };
    // For "sub\..\x.txt" the current directory goes in front, ".." takes SUB away again and the
    // rest is put in capitals, giving C:\EXTRAS\X.TXT. A path that climbs to the root keeps its
    // backslash, as in "C:\".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        char name[kTrueNameSize];
        // Filled with a letter, so a result without its terminator does not match by luck.
        memset(name, 'x', sizeof name);
        EXPECT_EQ(0, DosQTrueName(c.path, name));
        EXPECT_STREQ(c.name, name);
    }
    char name[kTrueNameSize];
    EXPECT_EQ(0, DosQTrueName("\\nosuch\\x", name));       // nothing need exist
    EXPECT_STREQ("C:\\NOSUCH\\X", name);
    EXPECT_EQ(kFileNotFound, DosQTrueName("", name));
    // A drive that does not exist counts as a bad path here, not as an invalid drive.
    EXPECT_EQ(kPathNotFound, DosQTrueName("Q:\\X", name));
}

TEST_F(ExtraTest, VolumeLabels)
{
    // The first has 12 characters, one more than a label holds; the others have a dot or a
    // wildcard.
    const char *const bad[] = {"TWELVE CHARS", "A.B", "A*", "A?B"};
    for (const char *label : bad) {
        SCOPED_TRACE(label);
        EXPECT_EQ(kInvalidParameter, DosSetVolumeLabel(kDriveC, label));
    }
    EXPECT_EQ(kInvalidDrive, DosSetVolumeLabel(27, "X"));
    // The refused calls must have left the old label in place.
    ExpectLabel(kDriveC, "DOSKIT");
    EXPECT_EQ(0, DosSetVolumeLabel(kDriveC, "new lbl"));
    if (!doskit_test::Departs(doskit_test::Departure::LabelsNotSet)) {
        ExpectLabel(kDriveC, "NEW LBL");
        // Drive 0 is the current one, so this changes the label of C:, again in capitals.
        EXPECT_EQ(0, DosSetVolumeLabel(0, "Other"));
        ExpectLabel(kDriveC, "OTHER");
        EXPECT_EQ(0, DosSetVolumeLabel(kDriveC, ""));
        ExpectLabel(kDriveC, nullptr);
        // The CD-ROM refuses a new label and keeps the one it has.
        EXPECT_EQ(kAccessDenied, DosSetVolumeLabel(kDriveD, "CD"));
        ExpectLabel(kDriveD, "DATA");
    }
    // Put back because this test expects DOSKIT at its start, and a search test in find.cpp
    // queries the label of C: and needs one to be there.
    EXPECT_EQ(0, DosSetVolumeLabel(kDriveC, "DOSKIT"));
    ExpectLabel(kDriveC, "DOSKIT");
}

TEST_F(ExtraTest, DuplicateHandlesShareTheFile)
{
    HFILE first = Create("DUP.TXT");
    HFILE second = -1;
    ASSERT_EQ(0, DosDuplicateHandle(first, &second));
    EXPECT_NE(first, second);
    EXPECT_EQ(2, Write(first, "ab"));
    EXPECT_EQ(2, Write(second, "cd"));             // one file pointer
    EXPECT_EQ(0, DosClose(first));
    EXPECT_EQ(1, Write(second, "e"));              // still open
    HFILE other = Create("OTHER.TXT");
    // From here three handles have been used for two files, and both second and other lead to
    // DUP.TXT. Each needs its own close.
    EXPECT_EQ(0, DosForceDuplicateHandle(second, other));
    EXPECT_EQ(1, Write(other, "f"));               // OTHER.TXT was closed, DUP.TXT gets it
    EXPECT_EQ(0, DosClose(other));
    EXPECT_EQ(0, DosClose(second));
    // The pieces "ab", "cd", "e" and "f" went through three handles and still lie end to end,
    // because each write moved the shared pointer.
    EXPECT_TRUE(doskit_test::FileHolds(At("DUP.TXT"), "abcdef"));
    EXPECT_TRUE(doskit_test::FileHolds(At("OTHER.TXT"), ""));
    // DOS gives out the lowest free handle, so OTHER.TXT may have taken the number of first. The
    // check therefore waits until all the handles are closed.
    EXPECT_EQ(kInvalidHandle, DosDuplicateHandle(first, &second));
    EXPECT_EQ(kInvalidHandle, DosForceDuplicateHandle(first, 1));
}

TEST_F(ExtraTest, ReadsThroughEitherHandleMoveTheOnePointer)
{
    HFILE first = Create("READ.TXT");
    EXPECT_EQ(6, Write(first, "abcdef"));
    // Writing left the pointer at 6, the end of the file, where a read would give nothing.
    ASSERT_EQ(0, DosChgFilePtr(first, 0, kSeekFromStart, nullptr));
    char byte = 0;
    uint16_t read = 0;
    ASSERT_EQ(0, DosRead(first, &byte, 1, &read));     // a read before the copy is made
    EXPECT_EQ('a', byte);
    HFILE second = -1;
    ASSERT_EQ(0, DosDuplicateHandle(first, &second));
    // Turns change and also repeat. With a pointer per handle, the second read, through first,
    // would give 'b' again instead of 'c'.
    const HFILE order[] = {second, first, first, second, first};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(0, DosRead(order[i], &byte, 1, &read));
        EXPECT_EQ(1, read);
        EXPECT_EQ("bcdef"[i], byte);
    }
    EXPECT_EQ(0, DosClose(first));
    EXPECT_EQ(0, DosClose(second));
}

TEST_F(ExtraTest, DeviceInformationTellsFilesFromDevices)
{
    HFILE file = Create("INFO.TXT");
    uint16_t info = 0xFFFF;
    ASSERT_EQ(0, DosQHandleInfo(file, &info));
    EXPECT_EQ(0, info & kHandleIsDevice);
    // For a file the low six bits hold the drive counted from A: as 0, so C: is 2 here while the
    // other calls number it 3.
    EXPECT_EQ(kDriveC - 1, info & 0x3F);
    bool redirected = false;
    EXPECT_EQ(0, DosQRedirected(file, &redirected));
    // Whatever is not the console counts as redirected, so a plain file does too.
    EXPECT_TRUE(redirected);
    EXPECT_EQ(0, DosClose(file));
    EXPECT_EQ(kInvalidHandle, DosQHandleInfo(file, &info));

    HFILE nul = -1;
    uint16_t action;
    ASSERT_EQ(0, DosOpen("NUL", &nul, &action, 0, 0, kOpenExisting, kReadWrite, 0));
    ASSERT_EQ(0, DosQHandleInfo(nul, &info));
    // The mask leaves out the other bits, which may differ between targets.
    EXPECT_EQ(kHandleIsDevice | kDeviceNull, info & (kHandleIsDevice | kDeviceNull));
    EXPECT_EQ(0, DosClose(nul));
    // The runners send standard output to a file.
    EXPECT_EQ(0, DosQRedirected(1, &redirected));
    // Where output stays on the console, only the success of the query is checked.
    if (!doskit_test::Departs(doskit_test::Departure::StandardOutputOnConsole)) {
        EXPECT_TRUE(redirected);
    }
}
