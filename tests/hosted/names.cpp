// The 8.3 view of host folders: case-insensitive lookup, host names seen as
// they stand, names DOS creates cut to 8.3 and upper-cased.
#include "HostedFixture.h"

#include "platform/hosted/view/ShortNames.h"

#include <map>
#include <set>
#include <string.h>
#include <unistd.h>
#include <vector>

using namespace doskit;
using doskit_test::HostedDos;

namespace {

// One host file is reached through three spellings by open, create, change directory and delete.
// The steps share that file, so the delete has to stay last.
TEST_F(HostedDos, LookupsIgnoreCase)
{
    MakeHostFile('C', "Mixed/readme.txt", "lower");
    const char *spellings[] = {"C:\\MIXED\\README.TXT", "C:\\mixed\\readme.txt", "c:\\MiXeD\\ReAdMe.TxT"};
    for (const char *path : spellings) {
        SCOPED_TRACE(path);
        dos::Registers r = Open(path, kAccessRead | kShareDenyNone);
        ASSERT_FALSE(r.carry) << doskit_test::Describe(r);
        dos::CloseHandle(r.ax);
        EXPECT_EQ(Create(path, 0, 0x42).carry, false) << "create over the same file";
    }
    // Create over kept the host's spelling.
    EXPECT_TRUE(HostExists(Host('C', "Mixed/readme.txt")));
    // Were create to miss the lower-case file, it would add this upper-case one beside it. The
    // check needs a host file system that tells case apart.
    EXPECT_FALSE(HostExists(Host('C', "Mixed/README.TXT")));
    EXPECT_FALSE(dos::ChangeDirectory("c:\\MIXED").carry);
    // The bare name is looked up in the directory just entered, so ignoring case is tried on a
    // relative path too.
    EXPECT_FALSE(dos::DeleteFile("README.txt").carry);
    EXPECT_FALSE(HostExists(Host('C', "Mixed/readme.txt")));
}

// Every host name is seen: as itself when it is a legal 8.3 name once
// upper-cased, else under its alias; each reaches its own file.
TEST_F(HostedDos, HostNamesAreSeenAsThemselvesOrUnderTheirAlias)
{
    struct Case {
        const char *hostName;
        const char *seenAs;
    };
    // An alias is two characters of the name, four more, and ~1, then the extension cut to three.
    // Leading dots, inner dots and spaces drop out, so "a.b.c" starts with AB and keeps .C, while
    // a character such as "[" turns into "_". In "name.text" the base would fit; the extension
    // alone forces the alias.
    const Case cases[] = {
        {"readme.txt", "README.TXT"},
        {"A", "A"},
        {"x1-_!.{}~", "X1-_!.{}~"},
        {"longfilename.txt", "LO5716~1.TXT"},
        {"a.b.c", "AB8501~1.C"},
        {".profile", "PR6839~1"},
        {"a b.txt", "AB6C55~1.TXT"},
        {"[x].txt", "_X560E~1.TXT"},
        {"name.text", "NAB8D1~1.TEX"},
        {"trail.", "TR43E3~1"},
        {"caf\xc3\xa9.txt", "CAF\x90.TXT"},      // through code page 437
        {"\xc3\xa0 la carte.txt", "_LA6F3~1.TXT"}, // 437 has no capital of its first letter
    };
    // Each file holds its own host name, so reading through an alias shows which file it led to.
    for (const Case &test : cases)
        MakeHostFile('C', std::string("view/") + test.hostName, test.hostName);
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    std::set<std::string> seen;
    // Attribute 0 asks for plain files, which keeps the folder's "." and ".." entries out of the
    // set. Each search overwrites the record, so the name is copied before the next one.
    for (dos::Registers r = dos::FindFirst("C:\\VIEW\\*.*", 0); !r.carry; r = dos::FindNext())
        seen.insert(record.name);
    std::set<std::string> expected;
    for (const Case &test : cases) {
        SCOPED_TRACE(test.hostName);
        expected.insert(test.seenAs);
        std::string path = std::string("C:\\VIEW\\") + test.seenAs;
        dos::Registers r = Open(path.c_str(), kAccessRead | kShareDenyNone);
        ASSERT_FALSE(r.carry) << doskit_test::Describe(r);
        // Zero-filled and read one byte short of its size, the buffer always ends in a null for
        // the string comparison.
        char buffer[32] = {};
        dos::ReadHandle(r.ax, buffer, sizeof buffer - 1);
        EXPECT_STREQ(buffer, test.hostName);
        dos::CloseHandle(r.ax);
    }
    // Comparing whole sets catches a name that is missing as well as one that should not be
    // listed, and also a search that ended early on an error.
    EXPECT_EQ(seen, expected);
}

// All three names become README.TXT once upper-cased, so only one can be seen under it. By bytes
// "README.TXT" comes first, as "E" (0x45) sorts before "e" (0x65).
TEST_F(HostedDos, CaseVariantsAreSeparateEntriesEachReachable)
{
    MakeHostFile('C', "pair/readme.txt", "lower");
    MakeHostFile('C', "pair/README.TXT", "upper");
    MakeHostFile('C', "pair/ReadMe.txt", "mixed");
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    // A vector keeps repeats, so the listing has to give exactly three entries; the set of
    // contents below then proves that they lead to three different files.
    std::vector<std::string> names;
    for (dos::Registers r = dos::FindFirst("C:\\PAIR\\*.*", 0); !r.carry; r = dos::FindNext())
        names.push_back(record.name);
    ASSERT_EQ(names.size(), 3u);
    std::set<std::string> contents;
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        dos::Registers r = Open(("C:\\PAIR\\" + name).c_str(), 0x40);
        ASSERT_FALSE(r.carry);
        char buffer[8] = {};
        dos::ReadHandle(r.ax, buffer, sizeof buffer - 1);
        contents.insert(buffer);
        if (name == "README.TXT") {
            EXPECT_STREQ(buffer, "upper") << "the byte-wise smallest spelling keeps the name";
        }
        dos::CloseHandle(r.ax);
    }
    EXPECT_EQ(contents, (std::set<std::string>{"lower", "upper", "mixed"}));
}

// Two host names whose aliases collide: byte order settles who keeps ~1.
TEST_F(HostedDos, AliasCollisionsAreSettledByByteOrder)
{
    std::string first, second;
    std::map<std::string, std::string> byAlias;
    // Tries collision0.text, collision1.text and so on until two names give the same alias. The
    // emplace refuses a key already present and returns the earlier entry, which is the other half
    // of the pair.
    for (int i = 0; first.empty(); ++i) {
        std::string name = "collision" + std::to_string(i) + ".text";
        auto [at, fresh] = byAlias.emplace(hosted::AliasOf(name, 1), name);
        if (!fresh) {
            // The names are ordered by bytes, not by when they were found: "collision10.text"
            // sorts before "collision9.text", since "1" is less than "9".
            first = std::min(at->second, name);
            second = std::max(at->second, name);
        }
    }
    // The larger name is created first, so an order taken from creation would give the wrong owner
    // of ~1.
    MakeHostFile('C', "col/" + second, "second");
    MakeHostFile('C', "col/" + first, "first");
    std::string one = hosted::AliasOf(first, 1), two = hosted::AliasOf(second, 2);
    for (auto [alias, content] : {std::make_pair(one, "first"), std::make_pair(two, "second")}) {
        SCOPED_TRACE(alias);
        dos::Registers r = Open(("C:\\COL\\" + alias).c_str(), 0x40);
        ASSERT_FALSE(r.carry);
        char buffer[8] = {};
        dos::ReadHandle(r.ax, buffer, sizeof buffer - 1);
        EXPECT_STREQ(buffer, content);
        dos::CloseHandle(r.ax);
    }
    // A host file spelt as an alias keeps its own name; the alias moves on.
    MakeHostFile('C', "col/" + one, "literal");
    // The name in one is already a legal upper-case 8.3 name, so the new file is seen as itself
    // and takes precedence over the alias computed for first.
    dos::Registers r = Open(("C:\\COL\\" + one).c_str(), 0x40);
    char buffer[8] = {};
    dos::ReadHandle(r.ax, buffer, sizeof buffer - 1);
    EXPECT_STREQ(buffer, "literal");
    dos::CloseHandle(r.ax);
}

// The steps build on each other: each one needs the current directory, attributes or names that
// the step before it left.
TEST_F(HostedDos, AliasesWorkForEveryServiceByName)
{
    MakeHostFile('C', "Long Folder Name/long file name.text", "x");
    MakeHostFile('C', "Long Folder Name/another long name.txt", "y");
    std::string folder = hosted::AliasOf("Long Folder Name", 1);
    std::string file = hosted::AliasOf("long file name.text", 1);
    std::string other = hosted::AliasOf("another long name.txt", 1);
    ASSERT_FALSE(dos::ChangeDirectory(("C:\\" + folder).c_str()).carry);
    char current[64];
    // Drive 3 is C. DOS gives the path without drive letter or leading backslash, so one level
    // below the root it is just the folder's alias.
    dos::GetCurrentDirectory(3, current);
    EXPECT_EQ(std::string(current), folder);
    ASSERT_FALSE(dos::SetAttributes(file.c_str(), 0x01).carry);
    EXPECT_EQ(dos::DeleteFile(file.c_str()).ax, kAccessDenied) << "read-only now";
    // Setting only the archive bit clears read-only again; otherwise the create and the delete
    // below would be refused.
    ASSERT_FALSE(dos::SetAttributes(file.c_str(), 0x20).carry);
    dos::Registers r = Create(file.c_str());
    ASSERT_FALSE(r.carry) << "create over the alias";
    // Action 3 means an existing file was replaced; 2 would mean that the alias was taken for a
    // new name.
    EXPECT_EQ(r.cx, 3);
    dos::CloseHandle(r.ax);
    EXPECT_TRUE(HostExists(Host('C', "Long Folder Name/long file name.text")));
    EXPECT_FALSE(dos::Rename(other.c_str(), "SHORT.TXT").carry);
    EXPECT_TRUE(HostExists(Host('C', "Long Folder Name/SHORT.TXT")));
    EXPECT_FALSE(dos::DeleteFile(file.c_str()).carry);
    EXPECT_FALSE(HostExists(Host('C', "Long Folder Name/long file name.text")));
    // DOS does not remove the current directory, nor one that still holds files, so the test
    // leaves the folder and deletes its last file first.
    dos::ChangeDirectory("C:\\");
    EXPECT_FALSE(dos::DeleteFile(("C:\\" + folder + "\\SHORT.TXT").c_str()).carry);
    EXPECT_FALSE(dos::RemoveDirectory(("C:\\" + folder).c_str()).carry);
    EXPECT_FALSE(HostExists(Host('C', "Long Folder Name")));
}

TEST_F(HostedDos, ChangesMadeOnTheHostAreSeenAtOnce)
{
    MakeHostFile('C', "LIVE/A.TXT");
    // Opening a file here first has the folder looked up before the host changes it, so a listing
    // remembered from this lookup would show up as stale below.
    EXPECT_FALSE(Open("C:\\LIVE\\A.TXT", kAccessRead | kShareDenyNone).carry);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // A new name each round keeps an answer remembered from an earlier round from passing for
        // this one.
        std::string name = "new" + std::to_string(round) + ".txt";
        MakeHostFile('C', "LIVE/" + name);
        dos::Registers r = Open(("C:\\LIVE\\" + name).c_str(), 0x40);
        ASSERT_FALSE(r.carry);
        dos::CloseHandle(r.ax);
        // The file is removed behind DOS's back, and the very next open has to miss it.
        ASSERT_EQ(unlink(Host('C', "LIVE/" + name).c_str()), 0);
        EXPECT_EQ(Open(("C:\\LIVE\\" + name).c_str(), 0x40).ax, kFileNotFound);
    }
}

TEST_F(HostedDos, NamesDosCreatesAreCutTo83AndUpperCased)
{
    struct Case {
        const char *dosName;
        const char *hostName;
    };
    // Unlike the view of long host names, creating makes no alias: the base is cut to eight
    // characters and the extension to three, so "longfilename.text" becomes LONGFILE.TEX.
    const Case cases[] = {
        {"C:\\new.txt", "NEW.TXT"},
        {"C:\\longfilename.text", "LONGFILE.TEX"},
        {"C:\\abc", "ABC"},
        {"C:\\abcdefghi", "ABCDEFGH"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.dosName);
        dos::Registers r = Create(test.dosName);
        ASSERT_FALSE(r.carry) << doskit_test::Describe(r);
        EXPECT_EQ(r.cx, 2) << "action taken: created";
        dos::CloseHandle(r.ax);
        EXPECT_TRUE(HostExists(Host('C', test.hostName)));
        // The long spelling reaches the same file, as DOS cuts it on open too.
        r = Open(test.dosName, kAccessRead | kShareDenyNone);
        EXPECT_FALSE(r.carry);
        dos::CloseHandle(r.ax);
    }
    EXPECT_FALSE(dos::MakeDirectory("C:\\folder.longext").carry);
    EXPECT_TRUE(HostExists(Host('C', "FOLDER.LON")));
    // Renames the file that the first case created, so that case has to stay in the table. The new
    // name is cut in the same way.
    EXPECT_FALSE(dos::Rename("C:\\new.txt", "C:\\renamedfile.txt2").carry);
    EXPECT_TRUE(HostExists(Host('C', "RENAMEDF.TXT")));
}

} // namespace
