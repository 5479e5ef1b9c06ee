// Handles and files: the handle table, open actions, the file pointer,
// zero-byte writes, folders by name, fault injection and running out of memory.
#include "HostedFixture.h"

#include "support/FailingAllocator.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace doskit;
using doskit_test::HostedDos;

namespace {

// Runs the DOS file calls, by handle and by path, against host folders mapped as drives. A test
// sets up host files through the fixture, acts through the dos calls, then checks the returned
// registers and what is left on the host. A call that fails sets carry and puts its error in AX;
// an open that succeeds puts the handle there. Many tables are sequences, each row starting from
// the files or the file pointer that earlier rows left. HostSize gives -1 when the file cannot be
// examined, so that a missing file is not taken for an empty one.
off_t HostSize(const std::string &path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

TEST_F(HostedDos, TwentyHandlesByDefaultRaisedBySetHandleCount)
{
    MakeHostFile('C', "F.TXT");
    std::vector<uint16_t> handles;
    // Only a refused open ends the loop, so the table's limit is found by filling it.
    for (;;) {
        dos::Registers r = Open("C:\\F.TXT", kAccessRead | kShareDenyNone);
        if (r.carry) {
            EXPECT_EQ(r.ax, kTooManyOpenFiles);
            break;
        }
        handles.push_back(r.ax);
    }
    // Twenty handles less the five standard ones leave 15, numbered 5 to 19.
    ASSERT_EQ(handles.size(), 15u) << "0-4 are the standard devices";
    EXPECT_EQ(handles.front(), 5);
    EXPECT_FALSE(dos::SetHandleCount(30).carry);
    dos::Registers more = Open("C:\\F.TXT", kAccessRead | kShareDenyNone);
    EXPECT_FALSE(more.carry);
    // Handles 0 to 19 are all still taken, so the first number gained by the larger table is 20.
    EXPECT_EQ(more.ax, 20);
    EXPECT_FALSE(dos::SetHandleCount(10).carry) << "a smaller count changes nothing";
    EXPECT_FALSE(dos::CloseHandle(more.ax).carry);
    // The first close freed the number, so a second close of it is refused, just like 999, which
    // was never opened.
    EXPECT_EQ(dos::CloseHandle(more.ax).ax, kInvalidHandle);
    EXPECT_EQ(dos::CloseHandle(999).ax, kInvalidHandle);
    for (uint16_t h : handles)
        dos::CloseHandle(h);
}

TEST_F(HostedDos, StandardHandlesAreTheHostStreams)
{
    // A write of no bytes checks the handle without adding anything to the test's own output.
    EXPECT_EQ(dos::WriteHandle(1, "", 0).ax, 0);
    EXPECT_EQ(dos::WriteHandle(3, "aux", 3).ax, 3) << "AUX swallows";
    char c;
    EXPECT_EQ(dos::ReadHandle(4, &c, 1).ax, 0);
    EXPECT_EQ(dos::ReadHandle(1, &c, 1).ax, 5) << "standard output is not for reading";
    // Closing handle 2 frees it for a file; the host's stream stays open.
    MakeHostFile('C', "F.TXT");
    ASSERT_FALSE(dos::CloseHandle(2).carry);
    // On success AX is the handle. The lowest free number is now 2, which is also the number of
    // the error named here.
    EXPECT_EQ(Open("C:\\F.TXT", kAccessRead | kShareDenyNone).ax, kFileNotFound);
}

TEST_F(HostedDos, OpenActionsAndModes)
{
    MakeHostFile('C', "OLD.TXT", "content");
    MakeHostFolder('C', "DIR");
    struct Case {
        const char *path;
        // The low digit of the action is for a file that exists (0 fail, 1 open, 2 replace), the
        // high digit for one that doesn't (0 fail, 1 create). In the mode, the low three bits are
        // the access and bits 4 to 6 the sharing: 0x43 has access 3, 0x52 has sharing 5 and 0x4A
        // sets the reserved bit 3, so each of them gives error 12.
        uint16_t mode, action;
        bool carry;
        // With carry set this is the error in AX; otherwise it is the action taken in CX: 1
        // opened, 2 created, 3 replaced.
        uint16_t axOrActionTaken;
    };
    // The order matters for NEW.TXT: it is missing in the third row, created by the fourth and so
    // replaced by the fifth. A wildcard in the last part of a path is a file not found (2), one in
    // a folder's place a path not found (3).
    const Case cases[] = {
        {"C:\\OLD.TXT", 0x40, 0x01, false, 1},
        {"C:\\OLD.TXT", 0x40, 0x10, true, 80},
        {"C:\\NEW.TXT", 0x40, 0x01, true, 2},
        {"C:\\NEW.TXT", 0x42, 0x10, false, 2},
        {"C:\\NEW.TXT", 0x42, 0x12, false, 3},
        {"C:\\NOPE\\NEW.TXT", 0x42, 0x12, true, 3},
        {"C:\\DIR", 0x40, 0x01, true, 5},
        {"C:\\DIR", 0x42, 0x12, true, 5},
        {"C:\\OLD.TXT", 0x43, 0x01, true, 12},
        {"C:\\OLD.TXT", 0x52, 0x01, true, 12},
        {"C:\\OLD.TXT", 0x4A, 0x01, true, 12},
        {"C:\\OLD.TXT", 0x40, 0x03, true, 1},
        {"C:\\OLD.TXT", 0x40, 0x21, true, 1},
        {"C:\\*.TXT", 0x40, 0x01, true, 2},
        {"C:\\DIR\\*\\X", 0x40, 0x01, true, 3},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(std::string(test.path) + " mode " + std::to_string(test.mode) + " action " +
                     std::to_string(test.action));
        dos::Registers r = Open(test.path, test.mode, test.action);
        EXPECT_EQ(r.carry, test.carry);
        EXPECT_EQ(r.carry ? r.ax : r.cx, test.axOrActionTaken);
        if (!r.carry)
            dos::CloseHandle(r.ax);
    }
    // The seven bytes of "content" are still there: no refused open, whatever its action, has
    // emptied the file.
    EXPECT_EQ(HostSize(Host('C', "OLD.TXT")), 7);
    uint16_t h = MustOpen("C:\\OLD.TXT", kAccessRead | kShareDenyNone);
    EXPECT_EQ(dos::WriteHandle(h, "x", 1).ax, 5) << "a read handle does not write";
    dos::CloseHandle(h);
    h = MustOpen("C:\\OLD.TXT", kAccessWrite | kShareDenyNone);
    char c;
    EXPECT_EQ(dos::ReadHandle(h, &c, 1).ax, 5) << "a write handle does not read";
    dos::CloseHandle(h);
}

TEST_F(HostedDos, FilePointerAndZeroByteWrites)
{
    uint16_t h = MustOpen("C:\\P.BIN", kAccessReadWrite | kShareDenyNone, kCreateOrReplace);
    ASSERT_EQ(dos::WriteHandle(h, "0123456789", 10).ax, 10);
    struct Case {
        uint8_t method;
        int32_t distance;
        uint32_t position;
    };
    // The rows share one handle, and method 1 counts from where the row before left the pointer: 4
    // + 2 is 6. Method 2 counts from the end of the ten bytes: 10 - 1 is 9, and 10 + 5 is 15, past
    // the end.
    const Case cases[] = {
        {0, 4, 4}, {1, 2, 6}, {2, -1, 9}, {2, 5, 15}, {0, 0, 0},
        {1, -3, 0xFFFFFFFDu},  // DOS lets the pointer go before the start
        {0, 0x7FFFFFFF, 0x7FFFFFFFu},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(std::to_string(test.method) + " " + std::to_string(test.distance));
        dos::Registers r = dos::MoveFilePointer(h, test.method, test.distance);
        ASSERT_FALSE(r.carry);
        // The new position comes back in two halves, the high word in DX and the low word in AX.
        EXPECT_EQ((static_cast<uint32_t>(r.dx) << 16) | r.ax, test.position);
    }
    // An unknown method must also leave the pointer alone: the read and write below count on it
    // still being at 0x7FFFFFFF.
    EXPECT_EQ(dos::MoveFilePointer(h, 3, 0).ax, 1);
    char buffer[4];
    EXPECT_EQ(dos::ReadHandle(h, buffer, 4).ax, 0) << "far past the end reads nothing";
    // One byte at 0x7FFFFFFF would make the file 0x80000000 bytes long, so the count written is 0
    // and the length stays 10.
    EXPECT_EQ(dos::WriteHandle(h, "x", 1).ax, 0) << "nothing is written at 2 GiB";
    EXPECT_EQ(HostSize(Host('C', "P.BIN")), 10);
    // A write of nothing sets the length to the pointer, shorter or longer.
    dos::MoveFilePointer(h, 0, 4);
    // With a count of zero the buffer is not needed, so null is accepted. The ten bytes are cut to
    // four.
    EXPECT_FALSE(dos::WriteHandle(h, nullptr, 0).carry);
    EXPECT_EQ(HostSize(Host('C', "P.BIN")), 4);
    // A pointer gone before the start (4 GiB - 16): no larger file than a write could make.
    dos::MoveFilePointer(h, 0, -16);
    EXPECT_FALSE(dos::WriteHandle(h, "", 0).carry);
    // The pointer is at 0xFFFFFFF0, but the length stops at 0x7FFFFFFF.
    EXPECT_EQ(HostSize(Host('C', "P.BIN")), 0x7FFFFFFF);
    dos::MoveFilePointer(h, 0, 20);
    EXPECT_FALSE(dos::WriteHandle(h, "", 0).carry);
    EXPECT_EQ(HostSize(Host('C', "P.BIN")), 20);
    dos::MoveFilePointer(h, 0, 0);
    EXPECT_EQ(dos::ReadHandle(h, buffer, 4).ax, 4);
    // The first four bytes have outlived every change of length, since none went below 4.
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_FALSE(dos::CommitFile(h).carry);
    dos::CloseHandle(h);
    // Once closed, the number is refused by every call that takes a handle here, with error 6.
    EXPECT_EQ(dos::CommitFile(h).ax, kInvalidHandle);
    EXPECT_EQ(dos::MoveFilePointer(h, 0, 0).ax, 6);
    EXPECT_EQ(dos::GetFileDateTime(h).ax, kInvalidHandle);
}

// DOS keeps sizes in 32 bits: a larger host file shows the largest size DOS
// has, the same to a search and to a seek from its end.
TEST_F(HostedDos, FilesBeyondFourGibibytesShowOneClampedSize)
{
    // The low 32 bits alone would show the second size as 0 and the third as 5; both must give
    // 0xFFFFFFFF instead. The first still fits and is shown exactly.
    const struct {
        off_t hostSize;
        uint32_t dosSize;
    } cases[] = {
        {0xFFFFFFFE, 0xFFFFFFFEu},
        {0x100000000, 0xFFFFFFFFu},
        {0x100000005, 0xFFFFFFFFu},
    };
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    for (const auto &test : cases) {
        SCOPED_TRACE(std::to_string(test.hostSize));
        MakeHostFile('C', "HUGE.BIN", "");
        // truncate sets the length without any data being written, so the test need not write 4
        // GiB.
        ASSERT_EQ(truncate(Host('C', "HUGE.BIN").c_str(), test.hostSize), 0);
        ASSERT_FALSE(dos::FindFirst("C:\\HUGE.BIN", 0).carry);
        uint32_t foundSize = record.size;  // a packed field: copied, not bound
        EXPECT_EQ(foundSize, test.dosSize);
        uint16_t h = MustOpen("C:\\HUGE.BIN", 0x40);
        dos::Registers end = dos::MoveFilePointer(h, 2, 0);
        EXPECT_EQ((static_cast<uint32_t>(end.dx) << 16) | end.ax, test.dosSize);
        dos::Registers back = dos::MoveFilePointer(h, 2, -4);
        // The distance counts from the size DOS sees, not the host's: for the last two rows that
        // is 0xFFFFFFFF - 4, or 0xFFFFFFFB.
        EXPECT_EQ((static_cast<uint32_t>(back.dx) << 16) | back.ax, test.dosSize - 4);
        dos::CloseHandle(h);
    }
}

// DOS keeps a drive's current directory within 64 bytes with its terminator,
// so a folder whose path from the root is longer than 63 characters can be
// neither made nor entered; one made that deep on the host can still be
// searched and its files opened, by paths of up to 127 characters.
TEST_F(HostedDos, FoldersBeyondTheCurrentDirectoryLimitAreReadNotEntered)
{
    // Seven levels of eight characters are 62 characters from the root, eight 71.
    std::string host = "ABCDEFGH/ABCDEFGH/ABCDEFGH/ABCDEFGH/ABCDEFGH/ABCDEFGH/ABCDEFGH";
    std::string dos = "C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH";
    MakeHostFile('C', host + "/F.TXT");
    MakeHostFile('C', host + "/ABCDEFGH/F.TXT");
    struct Case {
        std::string folder;
        bool enterable;
    };
    const Case cases[] = {{dos, true}, {dos + "\\ABCDEFGH", false}};
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    for (const Case &test : cases) {
        SCOPED_TRACE(test.folder);
        EXPECT_FALSE(dos::FindFirst((test.folder + "\\*.TXT").c_str(), 0).carry);
        // The longest path here is 3 + 71 + 6 = 80 characters, well within 127 although its folder
        // is beyond the limit for entering.
        dos::Registers open = Open((test.folder + "\\F.TXT").c_str(), 0x40);
        EXPECT_FALSE(open.carry);
        dos::CloseHandle(open.ax);
        EXPECT_EQ(dos::ChangeDirectory(test.folder.c_str()).carry, !test.enterable);
    }
    // A folder made in the one of 62 characters would have 64 or more.
    EXPECT_EQ(dos::MakeDirectory((dos + "\\X").c_str()).ax, 3);
    // The first case left C: inside the deep folder, so this goes back to the root.
    EXPECT_FALSE(dos::ChangeDirectory("C:\\").carry);
}

TEST_F(HostedDos, FoldersAndNamesByPath)
{
    MakeHostFile('C', "A.TXT");
    struct Step {
        const char *what;
        // One signature serves every step. The lambdas capture nothing, so they convert to this
        // plain pointer, and they ignore the second path; Rename fits as it is.
        dos::Registers (*call)(const char *, const char *);
        const char *first, *second;
        // This is compared with AX without looking at carry, so 0 stands for success.
        uint16_t error;
    };
    auto mkdir = [](const char *p, const char *) { return dos::MakeDirectory(p); };
    auto rmdir = [](const char *p, const char *) { return dos::RemoveDirectory(p); };
    auto del = [](const char *p, const char *) { return dos::DeleteFile(p); };
    auto chdir = [](const char *p, const char *) { return dos::ChangeDirectory(p); };
    // Each step needs the tree left by those before it. D1 receives D2 and then B.TXT, D2 becomes
    // D3, and the refused move leaves D3 inside D1. Both must be gone before D1 can be removed,
    // and the current directory must be moved out of D2 before that folder is renamed.
    const Step steps[] = {
        {"mkdir", mkdir, "C:\\D1", nullptr, 0},
        {"mkdir again", mkdir, "C:\\d1", nullptr, 5},
        {"mkdir over a file", mkdir, "C:\\A.TXT", nullptr, 5},
        {"mkdir, no parent", mkdir, "C:\\NO\\D2", nullptr, 3},
        {"mkdir, bad name", mkdir, "C:\\A*B", nullptr, 3},
        {"mkdir D1\\D2", mkdir, "C:\\D1\\D2", nullptr, 0},
        {"rmdir, not empty", rmdir, "C:\\D1", nullptr, 5},
        {"rmdir a file", rmdir, "C:\\A.TXT", nullptr, 3},
        {"rmdir, missing", rmdir, "C:\\NONE", nullptr, 3},
        {"chdir D1\\D2", chdir, "C:\\D1\\D2", nullptr, 0},
        {"rmdir the current one", rmdir, "C:\\D1\\D2", nullptr, 16},
        {"chdir back", chdir, "C:\\", nullptr, 0},
        {"rename a file", dos::Rename, "C:\\A.TXT", "C:\\D1\\B.TXT", 0},
        {"rename, gone", dos::Rename, "C:\\A.TXT", "C:\\C.TXT", 2},
        {"rename onto a file", dos::Rename, "C:\\D1\\B.TXT", "C:\\D1\\b.txt", 5},
        {"rename across drives", dos::Rename, "C:\\D1\\B.TXT", "A:\\B.TXT", 17},
        {"rename a folder in place", dos::Rename, "C:\\D1\\D2", "C:\\D1\\D3", 0},
        {"move a folder", dos::Rename, "C:\\D1\\D3", "C:\\D3", 5},
        {"delete a folder", del, "C:\\D1\\D3", nullptr, 5},
        {"delete", del, "C:\\D1\\B.TXT", nullptr, 0},
        {"delete again", del, "C:\\D1\\B.TXT", nullptr, 2},
        {"delete, no folder", del, "C:\\NO\\B.TXT", nullptr, 3},
        {"rmdir D3", rmdir, "C:\\D1\\D3", nullptr, 0},
        {"rmdir D1", rmdir, "C:\\D1", nullptr, 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.call(step.first, step.second).ax, step.error);
    }
    EXPECT_FALSE(HostExists(Host('C', "D1")));
}

TEST_F(HostedDos, InjectedFaultsFailOnceAndDoNothing)
{
    FailNextCall(DosService::MakeDirectory, kCannotMake);
    EXPECT_EQ(dos::MakeDirectory("C:\\X").ax, kCannotMake);
    EXPECT_FALSE(HostExists(Host('C', "X")));
    EXPECT_FALSE(dos::MakeDirectory("C:\\X").carry) << "only the next call fails";
    uint16_t h = MustOpen("C:\\F.TXT", kAccessReadWrite | kShareDenyNone, kCreateOrReplace);
    // The fault is set after the open and names one service, so it is the write below that meets
    // it.
    FailNextCall(DosService::WriteHandle, kAccessDenied);
    dos::Registers r = dos::WriteHandle(h, "abc", 3);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, kAccessDenied);
    // A length of 0 shows that none of the three bytes reached the host.
    EXPECT_EQ(HostSize(Host('C', "F.TXT")), 0);
    dos::CloseHandle(h);
}

TEST_F(HostedDos, RunningOutOfMemoryIsErrorEight)
{
    MakeHostFile('C', "SUB/F.TXT");
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    // Declared outside the block so that the results can be checked once allocation works again;
    // the checks may need memory themselves.
    dos::Registers find, open;
    {
        doskit_test::FailingAllocations failing;
        find = dos::FindFirst("C:\\SUB\\*.*", 0);
        open = Open("C:\\SUB\\F.TXT", kAccessRead | kShareDenyNone);
    }
    EXPECT_EQ(doskit_test::Describe(find), "error 8");
    EXPECT_EQ(doskit_test::Describe(open), "error 8");
    // The same search now succeeds, so the failed one left nothing behind that blocks it.
    EXPECT_FALSE(dos::FindFirst("C:\\SUB\\*.*", 0).carry) << "and all is well afterwards";
}

} // namespace

namespace {

// A program may end with files open, as DOS programs do; the host closes them.
TEST_F(HostedDos, AProgramEndingWithFilesOpenEndsCleanly)
{
    MakeHostFile('C', "KEPT.TXT");
    // The child's exit code comes back here, so 7 shows that it got as far as its own exit call
    // with both files open.
    int status = InChild(
        [](void *) -> int {
            dos::ExtendedOpen("C:\\KEPT.TXT", kAccessReadWrite | kShareDenyReadWrite, 0, kOpenExisting);
            dos::ExtendedOpen("C:\\NEW.TXT", kAccessReadWrite | kShareDenyNone, 0, kCreateNew);
            exit(7); // runs the exit handlers, unlike _exit
        },
        nullptr);
    EXPECT_EQ(status, 7);
    // This open denies all sharing, so it would be refused if the child's open of the same file
    // still counted.
    EXPECT_FALSE(Open("C:\\KEPT.TXT", kAccessReadWrite | kShareDenyReadWrite).carry) << "nothing of the child's opens is left";
}

} // namespace

namespace {

// Device names reach DOS's devices in every folder, never a host file.
TEST_F(HostedDos, DeviceNamesOpenDevicesNotFiles)
{
    MakeHostFolder('C', "SUB");
    // The names come with and without a folder or an extension, and in either case, since none of
    // these stops a name from meaning the device.
    const char *names[] = {"NUL", "C:\\SUB\\nul.txt", "AUX", "PRN.DAT", "COM1", "LPT3", "CLOCK$"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        dos::Registers r = Create(name);
        ASSERT_FALSE(r.carry) << doskit_test::Describe(r);
        // The device takes all four bytes, yet the read below gives none of them back.
        EXPECT_EQ(dos::WriteHandle(r.ax, "gone", 4).ax, 4);
        char c;
        dos::Registers read = dos::ReadHandle(r.ax, &c, 1);
        EXPECT_EQ(read.ax, 0);
        EXPECT_FALSE(dos::CloseHandle(r.ax).carry);
        // kCreateNew asks for a file that does not exist yet, but with a device it opens what is
        // there.
        EXPECT_FALSE(Open(name, kAccessRead | kShareDenyNone, kCreateNew).carry) << "a device always exists";
        EXPECT_EQ(dos::DeleteFile(name).ax, kAccessDenied);
        EXPECT_EQ(dos::SetAttributes(name, 0).ax, kAccessDenied);
        EXPECT_EQ(dos::MakeDirectory(name).ax, kAccessDenied);
    }
    // A device name is refused as the new name too, so no host folder can end up called NUL.
    EXPECT_EQ(dos::Rename("C:\\SUB", "C:\\NUL").ax, kAccessDenied);
    EXPECT_EQ(Open("C:\\NOWHERE\\NUL").ax, kPathNotFound) << "the folder must still exist";
    for (const char *host : {"NUL", "SUB/NUL.TXT", "AUX", "PRN.DAT", "COM1", "LPT3", "CLOCK$"})
        EXPECT_FALSE(HostExists(Host('C', host))) << host;
    dos::Registers console = Open("CON", kAccessWrite | kShareDenyNone);
    ASSERT_FALSE(console.carry);
    EXPECT_EQ(dos::WriteHandle(console.ax, "", 0).ax, 0);
    dos::CloseHandle(console.ax);
    // Names that only begin like a device are files.
    dos::Registers file = Create("C:\\NULL.TXT");
    ASSERT_FALSE(file.carry);
    dos::CloseHandle(file.ax);
    EXPECT_TRUE(HostExists(Host('C', "NULL.TXT")));
}

// CON opened for reading and writing is the console both ways: what is
// written goes to standard output, what is read comes from standard input.
TEST_F(HostedDos, ConsoleOpenedBothWaysReadsInputAndWritesOutput)
{
    int input[2], output[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(output), 0);
    // Text still buffered would otherwise be written into the pipe and be read as the console's
    // output.
    fflush(stdout);
    // These copies keep the real streams reachable while 0 and 1 stand for the pipes.
    int savedIn = dup(0), savedOut = dup(1);
    dup2(input[0], 0);
    dup2(output[1], 1);
    // The byte is put in before the read, which would otherwise wait for ever.
    ASSERT_EQ(write(input[1], "k", 1), 1);
    dos::Registers console = Open("CON", kAccessReadWrite | kShareDenyNone);
    char c = 0;
    dos::Registers read = dos::ReadHandle(console.ax, &c, 1);
    dos::Registers written = dos::WriteHandle(console.ax, "w", 1);
    dos::CloseHandle(console.ax);
    // The streams are restored before anything is checked: an assertion leaves the test at once,
    // and its message has to reach the real output.
    dup2(savedIn, 0);
    dup2(savedOut, 1);
    // With no writer left, a write that never came reads as end of file.
    close(output[1]);
    char out = 0;
    // The local variable read hides the host function, hence the leading colons.
    ssize_t got = ::read(output[0], &out, 1);
    // output[1] is left out because it is closed already.
    for (int fd : {input[0], input[1], output[0], savedIn, savedOut})
        close(fd);
    ASSERT_FALSE(console.carry);
    EXPECT_EQ(doskit_test::Describe(read), "ok 1");
    EXPECT_EQ(c, 'k');
    EXPECT_EQ(doskit_test::Describe(written), "ok 1");
    EXPECT_EQ(got, 1);
    EXPECT_EQ(out, 'w');
}

} // namespace
