// The kept bits remembered between processes: a program sees every change
// made since another one read them, trusts no table it does not own alone,
// and takes nothing from a slot that is torn or garbage.
#include "HostedFixture.h"

#include "platform/hosted/state/SharedKeptBits.h"

#include <fcntl.h>
#include <functional>
#include <random>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace doskit;
using doskit_test::HostedDos;

namespace {

class SharedAttributes : public HostedDos {
protected:
    void SetUp() override
    {
        HostedDos::SetUp();
        // A table of this process's own, so that tests running beside it
        // keep theirs.
        name_ = "/doskit-kept-bits-test-" + std::to_string(getpid());
        hosted::UseSharedKeptBitsTable(name_.c_str());
        MakeHostFile('C', "PROBE");
        xattrs_ = setxattr(Host('C', "PROBE").c_str(), "user.probe", "1", 1, 0) == 0;
        dos::SetTransferAddress(&record_);
    }

    void TearDown() override
    {
        HostedDos::TearDown();
        hosted::UseSharedKeptBitsTable(nullptr);
        shm_unlink(name_.c_str());
    }

    // As a program just started: nothing the hosted DOS held is left but
    // what the processes share.
    void AsNewProgram()
    {
        ResetHostDos();
        ASSERT_TRUE(SetDrives(table_.c_str()));
        dos::SetTransferAddress(&record_);
    }

    // The attribute byte find first reports, or -1.
    int AttributesOf(const char *path)
    {
        return dos::FindFirst(path, kAttrHidden | kAttrSystem | kAttrDirectory).carry ? -1 : record_.attribute;
    }

    struct stat StatusOf(const std::string &host)
    {
        struct stat status = {};
        EXPECT_EQ(stat(host.c_str(), &status), 0) << host;
        return status;
    }

    // Whether the table holds bits for the host file as it stands, and which.
    int Shared(const std::string &host)
    {
        uint8_t bits;
        return hosted::FindSharedKeptBits(StatusOf(host), bits) ? bits : -1;
    }

    // The change time of a file made now is too recent to be relied on.
    static void Settle() { usleep(50 * 1000); }

    // The table as this test maps it itself.
    uint64_t *MapTable()
    {
        hosted::EmptySharedKeptBits(); // which makes it, if need be
        int fd = shm_open(name_.c_str(), O_RDWR, 0);
        EXPECT_GE(fd, 0);
        void *mapped = mmap(nullptr, hosted::SharedKeptBitsTableBytes(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        EXPECT_NE(mapped, MAP_FAILED);
        return mapped == MAP_FAILED ? nullptr : static_cast<uint64_t *>(mapped);
    }

    std::string name_;
    dos::FindRecord record_;
    bool xattrs_ = false;
};

int ChildAttributesOf(void *path)
{
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    if (dos::FindFirst(static_cast<const char *>(path), kAttrHidden | kAttrSystem | kAttrDirectory).carry)
        return 255;
    return record.attribute;
}

// One program reads a file's attributes when they have settled, the file is
// changed right after, and the next program must see the change: made on
// the host, by another program, through another name of the file.
TEST_F(SharedAttributes, AChangeBetweenTwoProgramsIsSeen)
{
    if (!xattrs_)
        GTEST_SKIP() << "this file system keeps no user extended attributes";
    MakeHostFile('C', "K/F.TXT");
    ASSERT_EQ(link(Host('C', "K/F.TXT").c_str(), Host('C', "K/LINKED.TXT").c_str()), 0);
    const std::string file = Host('C', "K/F.TXT");
    struct Case {
        const char *what;
        int (*change)(void *);  // run in a child: another program
        const char *kept;       // or user.DOSATTRIB set on the host, "" to remove it
        const char *hostName;   // the name the host changes it through
        int mode;               // or its mode, 0 to keep it
        int seen;
    };
    const Case cases[] = {
        {"set on the host", nullptr, "0x24", "K/F.TXT", 0, 0x24},
        {"set by another program",
         [](void *) { return dos::SetAttributes("C:\\K\\F.TXT", 0x22).carry ? 1 : 0; }, nullptr, nullptr, 0,
         0x22},
        {"removed on the host", nullptr, "", "K/F.TXT", 0, 0x20},
        {"set through another name", nullptr, "0x6", "K/LINKED.TXT", 0, 0x06},
        {"made read-only on the host", nullptr, nullptr, nullptr, 0444, 0x07},
        {"cleared by another program",
         [](void *) { return dos::SetAttributes("C:\\K\\LINKED.TXT", 0x00).carry ? 1 : 0; }, nullptr, nullptr,
         0, 0x00},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        Settle();
        int before = InChild(ChildAttributesOf, const_cast<char *>("C:\\K\\F.TXT"));
        ASSERT_NE(before, 255);
        // What a program started now would find without reading the file.
        ASSERT_EQ(Shared(file), before & ~kAttrReadOnly);
        if (test.change != nullptr)
            ASSERT_EQ(InChild(test.change, nullptr), 0);
        else if (test.kept != nullptr && test.kept[0] != '\0')
            ASSERT_EQ(setxattr(Host('C', test.hostName).c_str(), "user.DOSATTRIB", test.kept, strlen(test.kept), 0), 0);
        else if (test.kept != nullptr)
            ASSERT_EQ(removexattr(Host('C', test.hostName).c_str(), "user.DOSATTRIB"), 0);
        else
            ASSERT_EQ(chmod(file.c_str(), static_cast<mode_t>(test.mode)), 0);
        AsNewProgram();
        EXPECT_EQ(AttributesOf("C:\\K\\F.TXT"), test.seen);
        EXPECT_EQ(AttributesOf("C:\\K\\LINKED.TXT"), test.seen);
        EXPECT_EQ(InChild(ChildAttributesOf, const_cast<char *>("C:\\K\\LINKED.TXT")), test.seen);
        // Read so soon after the change, the bits are not filed.
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        struct stat status = StatusOf(file);
        if ((now.tv_sec - status.st_ctim.tv_sec) * 1000000000L + now.tv_nsec - status.st_ctim.tv_nsec < 15000000L) {
            EXPECT_EQ(Shared(file), -1);
        }
    }
}

// A table planted with bits no file keeps is believed only when it is this
// user's own and no one else may write it, and only while extended
// attributes are in use at all.
TEST_F(SharedAttributes, OnlyATableOfTheUsersOwnIsTrusted)
{
    MakeHostFile('C', "F.TXT");
    Settle();
    const std::string file = Host('C', "F.TXT");
    struct Case {
        const char *what;
        mode_t mode;
        uid_t owner;  // 0: the user's own
        bool xattrs;
        int seen;
    };
    const uid_t nobody = 65534;
    const Case cases[] = {
        {"own, 0600", 0600, 0, true, 0x06},
        {"own, 0666", 0666, 0, true, 0x20},
        {"own, group may write", 0620, 0, true, 0x20},
        {"another user's, 0600", 0600, nobody, true, 0x20},
        {"own, extended attributes off", 0600, 0, false, 0x20},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        if (test.owner != 0 && geteuid() != 0)
            continue; // giving the table to another user needs root
        hosted::UseSharedKeptBitsTable(name_.c_str());
        hosted::EmptySharedKeptBits();
        hosted::KeepSharedKeptBits(StatusOf(file), kAttrHidden | kAttrSystem);
        ASSERT_EQ(Shared(file), kAttrHidden | kAttrSystem);
        int fd = shm_open(name_.c_str(), O_RDWR, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(fchmod(fd, test.mode), 0);
        ASSERT_EQ(fchown(fd, test.owner != 0 ? test.owner : getuid(), static_cast<gid_t>(-1)), 0);
        hosted::UseSharedKeptBitsTable(name_.c_str());
        AsNewProgram();
        SetExtendedAttributesUsable(test.xattrs);
        EXPECT_EQ(AttributesOf("C:\\F.TXT"), test.seen);
        EXPECT_EQ(fchmod(fd, 0600), 0);
        EXPECT_EQ(fchown(fd, getuid(), static_cast<gid_t>(-1)), 0);
        close(fd);
    }
}

// Entries made of the words of two writes, and a table of garbage, give the
// true bits: read from the file again, never taken from the table.
TEST_F(SharedAttributes, TornAndGarbageEntriesAreMisses)
{
    if (!xattrs_)
        GTEST_SKIP() << "this file system keeps no user extended attributes";
    MakeHostFile('C', "F.TXT");
    MakeHostFile('C', "G.TXT");
    ASSERT_EQ(setxattr(Host('C', "F.TXT").c_str(), "user.DOSATTRIB", "0x22", 4, 0), 0);
    Settle(); // another change time
    ASSERT_EQ(setxattr(Host('C', "G.TXT").c_str(), "user.DOSATTRIB", "0x24", 4, 0), 0);
    Settle();
    const std::string f = Host('C', "F.TXT"), g = Host('C', "G.TXT");
    uint64_t *table = MapTable();
    ASSERT_NE(table, nullptr);
    const size_t words = hosted::SharedKeptBitsTableBytes() / sizeof(uint64_t);

    // The words one filing puts in an empty table, in the table's order.
    struct Filed {
        std::vector<size_t> at;
        std::vector<uint64_t> words;
    };
    auto filedBy = [&](const std::function<void()> &file) {
        EmptySharedAttributeMemo();
        AsNewProgram();
        EXPECT_EQ(Shared(f), -1);
        EXPECT_EQ(Shared(g), -1);
        file();
        Filed filed;
        for (size_t at = 0; at < words; ++at)
            if (table[at] != 0) {
                filed.at.push_back(at);
                filed.words.push_back(table[at]);
            }
        return filed;
    };
    const Filed fFiled = filedBy([&] { AttributesOf("C:\\F.TXT"); });
    ASSERT_EQ(Shared(f), 0x22);
    ASSERT_FALSE(filedBy([&] { AttributesOf("C:\\G.TXT"); }).at.empty());
    ASSERT_EQ(Shared(g), 0x24);

    // What another program would file in the same places: for a file of a
    // later inode of F's device (as far on as a few pages of the table), and
    // for F at another change time.
    struct Other {
        const char *what;
        ino_t inodeStep;
        time_t secondsStep;
    };
    const Other others[] = {
        {"another file", 31 * 8 * 3, 0},
        {"another change time", 0, 1},
    };
    for (const Other &other : others) {
        struct stat status = StatusOf(f);
        status.st_ino += other.inodeStep;
        status.st_ctim.tv_sec += other.secondsStep;
        const Filed oFiled = filedBy([&] { hosted::KeepSharedKeptBits(status, kAttrSystem); });
        ASSERT_EQ(oFiled.words.size(), fFiled.words.size()) << other.what;
        // Each mix of some of F's words with the others of the other write,
        // in F's places (those of F's words alone aside).
        for (unsigned mask = 1; mask < (1u << fFiled.words.size()); ++mask) {
            SCOPED_TRACE(std::string(other.what) + ", words of the other: " + std::to_string(mask));
            EmptySharedAttributeMemo();
            bool mixed = false;
            for (size_t i = 0; i < fFiled.words.size(); ++i) {
                table[fFiled.at[i]] = (mask >> i & 1) != 0 ? oFiled.words[i] : fFiled.words[i];
                mixed |= table[fFiled.at[i]] != fFiled.words[i];
            }
            if (!mixed)
                continue;
            EXPECT_EQ(Shared(f), -1);
            AsNewProgram();
            EXPECT_EQ(AttributesOf("C:\\F.TXT"), 0x22);
            EXPECT_EQ(Shared(f), 0x22) << "the true bits are filed again";
        }
    }

    std::mt19937_64 random(12345);
    for (size_t at = 0; at < words; ++at)
        table[at] = random();
    EXPECT_EQ(Shared(f), -1);
    EXPECT_EQ(Shared(g), -1);
    AsNewProgram();
    EXPECT_EQ(AttributesOf("C:\\F.TXT"), 0x22);
    EXPECT_EQ(AttributesOf("C:\\G.TXT"), 0x24);
    munmap(table, hosted::SharedKeptBitsTableBytes());
}

// More files than the table has room for, filed at one change time: what is
// found is the file's own bits, whatever took its place before or after.
TEST_F(SharedAttributes, AFullTableAnswersOnlyForWhatItHolds)
{
    hosted::EmptySharedKeptBits();
    struct stat status = {};
    status.st_dev = 0x0803;
    status.st_mode = S_IFREG | 0644;
    status.st_ctim.tv_sec = 1767225600;
    status.st_ctim.tv_nsec = 123456789;
    auto bitsOf = [](uint64_t inode) { return static_cast<uint8_t>((inode * 0x9E3779B1u) >> 24 & 0x27); };
    const uint64_t first = 1000003, files = 800000;
    for (int pass = 0; pass < 2; ++pass)
        for (uint64_t inode = first; inode < first + files; inode += pass == 0 ? 1 : 7) {
            status.st_ino = static_cast<ino_t>(inode);
            hosted::KeepSharedKeptBits(status, bitsOf(inode));
        }
    uint64_t found = 0, wrong = 0;
    for (uint64_t inode = first; inode < first + files; ++inode) {
        status.st_ino = static_cast<ino_t>(inode);
        uint8_t bits;
        if (hosted::FindSharedKeptBits(status, bits)) {
            ++found;
            wrong += bits != bitsOf(inode) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_GT(found, files / 4) << "the table holds a good part of them";
    EXPECT_LT(found, files) << "more than the table holds";
}

} // namespace
