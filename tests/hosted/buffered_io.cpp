// Reads through a handle's read-ahead buffer stay exact: what every handle
// reads, where its pointer is, and what the host file holds match a file
// without any buffer, whatever other handles and other processes do between
// two one-byte reads.
#include "ChildProcess.h"
#include "doskit.h"
#include "HostedFixture.h"

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace doskit;
using doskit_test::HostedDos;

namespace {

std::string HostContent(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string ReadBytes(uint16_t handle, uint16_t count, dos::Registers &result)
{
    std::string bytes(count, '\0');
    result = dos::ReadHandle(handle, &bytes[0], count);
    bytes.resize(result.carry ? 0 : result.ax);
    return bytes;
}

uint32_t Pointer(uint16_t handle)
{
    dos::Registers r = dos::MoveFilePointer(handle, 1, 0);
    return uint32_t(r.dx) << 16 | r.ax;
}

// Two handles of one file; every step is checked against a plain model of
// the file and of each handle's pointer, and the host file against the model.
TEST_F(HostedDos, OneByteReadsSeeEveryChangeMadeThroughAnotherHandle)
{
    std::string model = "0123456789abcdefghij";
    MakeHostFile('C', "MIX.TXT", model);
    uint16_t handles[2] = {MustOpen("C:\\MIX.TXT", kAccessReadWrite | kShareDenyNone), MustOpen("C:\\MIX.TXT", kAccessReadWrite | kShareDenyNone)};
    uint32_t pointers[2] = {0, 0};
    enum Op { Read, Write, Seek, Cut, Lock, Unlock, Commit };
    struct Step {
        Op op;
        int handle;         // 0 is A, 1 is B
        uint32_t number;    // read count, seek target, lock start
        const char *text;   // bytes written; lock length is its length
        uint16_t error;     // of a read
    };
    const Step steps[] = {
        {Read, 0, 1, "", 0}, {Read, 0, 1, "", 0},
        {Write, 1, 0, "XY", 0},                          // behind A's pointer
        {Seek, 0, 0, "", 0}, {Read, 0, 1, "", 0}, {Read, 0, 1, "", 0},
        {Seek, 1, 5, "", 0}, {Write, 1, 0, "!", 0},      // ahead of A's pointer
        {Read, 0, 1, "", 0}, {Read, 0, 1, "", 0}, {Read, 0, 1, "", 0}, {Read, 0, 1, "", 0},
        {Write, 0, 0, "w", 0},                           // A writes at its own pointer
        {Read, 0, 1, "", 0}, {Read, 1, 3, "", 0},
        {Seek, 1, 8, "", 0}, {Cut, 1, 0, "", 0},         // B cuts the file at 8
        {Read, 0, 1, "", 0}, {Read, 0, 1, "", 0}, {Read, 0, 1, "", 0},
        {Write, 1, 0, "tail", 0},                        // and lengthens it again
        {Read, 0, 1, "", 0}, {Read, 0, 2, "", 0}, {Read, 0, 1, "", 0}, {Read, 0, 1, "", 0},
        {Seek, 0, 2, "", 0}, {Read, 0, 1, "", 0},
        {Lock, 1, 4, "....", 0},                         // B locks 4..7 under A's buffer
        {Read, 0, 1, "", 0}, {Read, 0, 1, "", 33}, {Read, 0, 3, "", 33},
        {Unlock, 1, 4, "....", 0}, {Read, 0, 1, "", 0}, {Read, 0, 1, "", 0},
        {Seek, 0, 100, "", 0}, {Read, 0, 1, "", 0},       // past the end
        {Seek, 0, 0, "", 0}, {Read, 0, 1, "", 0}, {Commit, 0, 0, "", 0}, {Read, 0, 12, "", 0},
    };
    int index = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        uint16_t handle = handles[step.handle];
        uint32_t &pointer = pointers[step.handle];
        std::string text = step.text;
        switch (step.op) {
        case Read: {
            dos::Registers result;
            std::string got = ReadBytes(handle, static_cast<uint16_t>(step.number), result);
            if (step.error != 0) {
                EXPECT_TRUE(result.carry);
                EXPECT_EQ(result.ax, step.error);
                break;
            }
            std::string expected = pointer < model.size() ? model.substr(pointer, step.number) : "";
            EXPECT_FALSE(result.carry) << doskit_test::Describe(result);
            EXPECT_EQ(got, expected);
            pointer += static_cast<uint32_t>(got.size());
            break;
        }
        case Write:
            ASSERT_EQ(dos::WriteHandle(handle, step.text, static_cast<uint16_t>(text.size())).ax, text.size());
            if (model.size() < pointer + text.size())
                model.resize(pointer + text.size());
            model.replace(pointer, text.size(), text);
            pointer += static_cast<uint32_t>(text.size());
            break;
        case Seek:
            dos::MoveFilePointer(handle, 0, static_cast<int32_t>(step.number));
            pointer = step.number;
            break;
        case Cut:
            ASSERT_FALSE(dos::WriteHandle(handle, "", 0).carry);
            model.resize(pointer);
            break;
        case Lock:
        case Unlock:
            ASSERT_FALSE(dos::LockRange(handle, step.op == Unlock, step.number,
                                        static_cast<uint32_t>(text.size())).carry);
            break;
        case Commit:
            ASSERT_FALSE(dos::CommitFile(handle).carry);
            break;
        }
        EXPECT_EQ(Pointer(handles[0]), pointers[0]);
        EXPECT_EQ(Pointer(handles[1]), pointers[1]);
        // Nothing waits in the process: the host file already holds every write.
        EXPECT_EQ(HostContent(Host('C', "MIX.TXT")), model);
    }
    dos::CloseHandle(handles[0]);
    dos::CloseHandle(handles[1]);
}

// Reads of many sizes, across the buffer's edges and the file's end, give
// the file's bytes in order.
// A one-byte read that the read-ahead already holds never outlives the
// handle (a file opened later under the same number gives its own bytes),
// and still fails as told, keeping the pointer where a failed read leaves it.
TEST_F(HostedDos, AOneByteReadFromTheBufferMeetsClosedHandlesAndFaults)
{
    MakeHostFile('C', "FIRST.TXT", "abcdef");
    MakeHostFile('C', "SECOND.TXT", "xyz");
    uint16_t handle = MustOpen("C:\\FIRST.TXT", kAccessRead | kShareDenyNone);
    dos::Registers result;
    ASSERT_EQ(ReadBytes(handle, 1, result), "a");
    ASSERT_EQ(ReadBytes(handle, 1, result), "b");
    ASSERT_FALSE(dos::CloseHandle(handle).carry);
    ReadBytes(handle, 1, result);
    EXPECT_TRUE(result.carry && result.ax == kInvalidHandle) << doskit_test::Describe(result);
    ASSERT_EQ(MustOpen("C:\\SECOND.TXT", kAccessRead | kShareDenyNone), handle) << "the lowest free handle";
    EXPECT_EQ(ReadBytes(handle, 1, result), "x");
    EXPECT_EQ(ReadBytes(handle, 1, result), "y");
    EXPECT_EQ(Pointer(handle), 2u) << "the bytes read from the buffer count";
    ASSERT_EQ(ReadBytes(handle, 1, result), "z");
    dos::MoveFilePointer(handle, 0, 1);
    ASSERT_EQ(ReadBytes(handle, 1, result), "y");
    FailNextCall(DosService::ReadHandle, kAccessDenied);
    ReadBytes(handle, 1, result);
    EXPECT_TRUE(result.carry && result.ax == kAccessDenied) << doskit_test::Describe(result);
    EXPECT_EQ(Pointer(handle), 2u);
    EXPECT_EQ(ReadBytes(handle, 1, result), "z");
}

TEST_F(HostedDos, ReadsOfEverySizeGiveTheFileInOrder)
{
    std::string content(300 * 1024 + 17, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    MakeHostFile('C', "BIG.BIN", content);
    uint16_t handle = MustOpen("C:\\BIG.BIN", kAccessRead | kShareDenyNone);
    const uint16_t sizes[] = {1, 1, 1, 3, 100, 1, 9000, 1, 65535, 1, 511, 8191, 8192, 1, 40000};
    std::string got;
    for (size_t step = 0; got.size() < content.size(); ++step) {
        dos::Registers result;
        std::string bytes = ReadBytes(handle, sizes[step % (sizeof sizes / sizeof sizes[0])], result);
        ASSERT_FALSE(result.carry);
        ASSERT_FALSE(bytes.empty()) << "at " << got.size();
        got += bytes;
        ASSERT_EQ(Pointer(handle), got.size());
    }
    EXPECT_TRUE(got == content) << "the bytes read differ from the file";
    dos::Registers result;
    EXPECT_EQ(ReadBytes(handle, 1, result), "");
    EXPECT_FALSE(result.carry);
    dos::CloseHandle(handle);
}

// Files of /proc are regular files of size 0 whose reads stop short long
// before their end (a page of records at a time): a short read is the end
// of a file only where the file ended when it was opened.
TEST_F(HostedDos, AFileTheHostGivesInShortReadsIsReadToItsEnd)
{
    ASSERT_TRUE(MapDrive('P', "/proc/self", DriveKind::Fixed, nullptr));
    uint16_t handle = MustOpen("P:\\SMAPS", kAccessRead | kShareDenyNone);
    dos::Registers result;
    std::string got = ReadBytes(handle, 4096, result);
    EXPECT_EQ(got.size(), 4096u) << "a process has pages of them";
    for (std::string more = got; !more.empty(); got += more)
        more = ReadBytes(handle, 4096, result);
    EXPECT_FALSE(result.carry);
    EXPECT_GT(got.size(), 8192u);
    EXPECT_EQ(got.back(), '\n');
    dos::CloseHandle(handle);
}

// ReadLine reads each character inline from the read window: a write through
// another handle, a fault armed between two lines (the next call or the nth)
// and the pointer a failed read leaves are met there as by the seam's read.
TEST_F(HostedDos, ReadLineMeetsWritesAndFaultsBetweenItsReads)
{
    MakeHostFile('C', "LINES.TXT", "one\ntwo\nthree\nfour\n");
    DiskFile reader("C:\\LINES.TXT");
    ASSERT_EQ(reader.Open(kAccessRead | kShareDenyNone), 0);
    uint16_t writer = MustOpen("C:\\LINES.TXT", kAccessReadWrite | kShareDenyNone);
    STRING line(static_cast<INTEGER>(80));
    bool atEnd = false;
    ASSERT_EQ(line.ReadLine(reader, 80, atEnd), 0);
    ASSERT_STREQ(line.Text(), "one");
    dos::MoveFilePointer(writer, 0, 4);
    ASSERT_EQ(dos::WriteHandle(writer, "TWO", 3).ax, 3);
    ASSERT_EQ(line.ReadLine(reader, 80, atEnd), 0);
    EXPECT_STREQ(line.Text(), "TWO") << "the write ahead of the reader is seen";

    FailNextCall(DosService::ReadHandle, kAccessDenied);
    EXPECT_EQ(line.ReadLine(reader, 80, atEnd), 1);
    EXPECT_EQ(reader.lastError, kAccessDenied);
    EXPECT_EQ(Pointer(static_cast<uint16_t>(reader.handle)), 8u);
    ASSERT_EQ(line.ReadLine(reader, 80, atEnd), 0);
    EXPECT_STREQ(line.Text(), "three");

    FailNthCall(3, kGeneralFailure);
    EXPECT_EQ(line.ReadLine(reader, 80, atEnd), 1);
    EXPECT_EQ(reader.lastError, kGeneralFailure);
    EXPECT_STREQ(line.Text(), "fo");
    EXPECT_EQ(Pointer(static_cast<uint16_t>(reader.handle)), 16u);
    ASSERT_EQ(line.ReadLine(reader, 80, atEnd), 0);
    EXPECT_STREQ(line.Text(), "ur");
    EXPECT_FALSE(atEnd);
    dos::CloseHandle(writer);
    reader.Close();
}

// Another process writes, cuts and locks the file between two one-byte reads
// of this one; each change is seen at the next read.
class OtherProcess : public HostedDos {
protected:
    template <typename Work>
    int InChild(Work work)
    {
        return doskit_test::RunInChild(held_, work);
    }

    std::vector<uint16_t> held_;
};

TEST_F(OtherProcess, WritesCutsAndLocksAreSeenAtTheNextRead)
{
    MakeHostFile('C', "SHARED.TXT", "abcdefghijklmnopqrst");
    uint16_t handle = MustOpen("C:\\SHARED.TXT", kAccessReadWrite | kShareDenyNone);
    held_.push_back(handle);
    dos::Registers result;
    ASSERT_EQ(ReadBytes(handle, 1, result), "a");

    EXPECT_EQ(InChild([] {
                  dos::Registers open = dos::ExtendedOpen("C:\\SHARED.TXT", kAccessReadWrite | kShareDenyNone, 0, kOpenExisting);
                  if (open.carry)
                      return 1;
                  dos::MoveFilePointer(open.ax, 0, 2);
                  return dos::WriteHandle(open.ax, "ZZ", 2).ax == 2 ? 0 : 2;
              }), 0);
    EXPECT_EQ(ReadBytes(handle, 1, result), "b");
    EXPECT_EQ(ReadBytes(handle, 1, result), "Z");
    EXPECT_EQ(ReadBytes(handle, 1, result), "Z");

    // A lock held by a child that waits to be told to end.
    doskit_test::TalkingChild locker([handle](doskit_test::TalkingChild &parent) {
        dos::CloseHandle(handle);
        dos::Registers open = dos::ExtendedOpen("C:\\SHARED.TXT", kAccessReadWrite | kShareDenyNone, 0, kOpenExisting);
        char locked = open.carry || dos::LockRange(open.ax, false, 6, 4).carry ? 'n' : 'y';
        if (!parent.Tell(locked) || parent.Hear() != 'x')
            return 3;
        return 0;
    });
    ASSERT_TRUE(locker.Started());
    ASSERT_EQ(locker.Hear(), 'y') << "whether the child locked the range ('\\0': it ended without saying)";
    EXPECT_EQ(ReadBytes(handle, 1, result), "e");
    EXPECT_EQ(ReadBytes(handle, 1, result), "f");
    ReadBytes(handle, 1, result);
    EXPECT_TRUE(result.carry && result.ax == kLockViolation) << doskit_test::Describe(result);
    EXPECT_TRUE(locker.Tell('x'));
    EXPECT_EQ(locker.Wait(), 0) << "the locker's end";
    EXPECT_EQ(ReadBytes(handle, 1, result), "g") << "the lock went with the child";

    EXPECT_EQ(InChild([] {
                  dos::Registers open = dos::ExtendedOpen("C:\\SHARED.TXT", kAccessReadWrite | kShareDenyNone, 0, kOpenExisting);
                  if (open.carry)
                      return 1;
                  dos::MoveFilePointer(open.ax, 0, 8);
                  return dos::WriteHandle(open.ax, "", 0).carry ? 2 : 0;
              }), 0);
    EXPECT_EQ(ReadBytes(handle, 1, result), "h");
    EXPECT_EQ(ReadBytes(handle, 1, result), "") << "cut at 8 by the child";
    EXPECT_FALSE(result.carry);

    // A replace-open by another process empties the file for this reader too.
    dos::MoveFilePointer(handle, 0, 0);
    ASSERT_EQ(ReadBytes(handle, 1, result), "a");
    EXPECT_EQ(InChild([] {
                  dos::Registers open = dos::ExtendedOpen("C:\\SHARED.TXT", kAccessReadWrite | kShareDenyNone, 0, kCreateOrReplace);
                  return open.carry ? 1 : 0;
              }), 0);
    EXPECT_EQ(ReadBytes(handle, 1, result), "");
    dos::CloseHandle(handle);
}

// Output redirected to a file is a write to that file like any other: it
// lands inside the bytes a reader of the file has buffered.
TEST_F(HostedDos, WritesToRedirectedOutputAreSeenByAReaderOfTheFile)
{
    MakeHostFile('C', "OUT.TXT", "....");
    std::string table = "C=" + Host('C');
    std::string file = Host('C', "OUT.TXT");
    int status = doskit_test::RunInChild({}, [&table, &file] {
        int fd = open(file.c_str(), O_WRONLY);
        if (fd < 0 || dup2(fd, 1) != 1)
            return 1;
        ResetHostDos();
        if (!SetDrives(table.c_str()))
            return 2;
        dos::Registers open = dos::ExtendedOpen("C:\\OUT.TXT", kAccessRead | kShareDenyNone, 0, kOpenExisting);
        char byte = 0;
        if (open.carry || dos::ReadHandle(open.ax, &byte, 1).ax != 1)
            return 3;
        dos::MoveFilePointer(open.ax, 0, 0);
        for (char written : {'a', 'b', 'c'}) {
            if (dos::WriteHandle(1, &written, 1).ax != 1)
                return 4;
            dos::Registers read = dos::ReadHandle(open.ax, &byte, 1);
            if (read.carry || read.ax != 1 || byte != written)
                return 10 + written - 'a';
        }
        return 0;
    });
    EXPECT_EQ(status, 0) << "1-4 set-up, 10+ the read after the n-th write";
}

// A program outside the hosted DOS moves no change counter: its writes are
// seen once the buffer is refilled, at the latest after a commit.
TEST_F(HostedDos, CommitMakesTheNextReadGoToTheFile)
{
    MakeHostFile('C', "OUTSIDE.TXT", "abcdef");
    uint16_t handle = MustOpen("C:\\OUTSIDE.TXT", kAccessRead | kShareDenyNone);
    dos::Registers result;
    ASSERT_EQ(ReadBytes(handle, 1, result), "a");
    int fd = open(Host('C', "OUTSIDE.TXT").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, "B", 1, 1), 1);
    close(fd);
    ASSERT_FALSE(dos::CommitFile(handle).carry);
    EXPECT_EQ(ReadBytes(handle, 1, result), "B");
    dos::CloseHandle(handle);
}

} // namespace
