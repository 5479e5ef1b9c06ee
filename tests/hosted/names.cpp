// The 8.3 view of host folders: case-insensitive lookup, host names seen as
// they stand, names DOS creates cut to 8.3 and upper-cased.
#include "HostedFixture.h"

#include <string.h>

using namespace doskit;
using doskit_test::HostedDos;

namespace {

TEST_F(HostedDos, LookupsIgnoreCase)
{
    MakeHostFile('C', "Mixed/readme.txt", "lower");
    const char *spellings[] = {"C:\\MIXED\\README.TXT", "C:\\mixed\\readme.txt", "c:\\MiXeD\\ReAdMe.TxT"};
    for (const char *path : spellings) {
        SCOPED_TRACE(path);
        dos::Registers r = Open(path, 0x40);
        ASSERT_FALSE(r.carry) << doskit_test::Describe(r);
        dos::CloseHandle(r.ax);
        EXPECT_EQ(Create(path, 0, 0x42).carry, false) << "create over the same file";
    }
    // Create over kept the host's spelling.
    EXPECT_TRUE(HostExists(Host('C', "Mixed/readme.txt")));
    EXPECT_FALSE(HostExists(Host('C', "Mixed/README.TXT")));
    EXPECT_FALSE(dos::ChangeDirectory("c:\\MIXED").carry);
    EXPECT_FALSE(dos::DeleteFile("README.txt").carry);
    EXPECT_FALSE(HostExists(Host('C', "Mixed/readme.txt")));
}

TEST_F(HostedDos, OnlyHostNamesLegalAs83AreSeen)
{
    struct Case {
        const char *hostName;
        const char *seenAs; // null: not seen
    };
    const Case cases[] = {
        {"readme.txt", "README.TXT"}, {"A", "A"}, {"x1-_!.{}~", "X1-_!.{}~"},
        {"longfilename.txt", nullptr}, {"a.b.c", nullptr}, {".profile", nullptr},
        {"a b.txt", nullptr}, {"[x].txt", nullptr}, {"name.text", nullptr},
        {"trail.", nullptr}, {"caf\xc3\xa9.txt", nullptr},
    };
    for (const Case &test : cases)
        MakeHostFile('C', std::string("view/") + test.hostName);
    uint8_t record[dos::kFindRecordSize];
    dos::SetTransferAddress(record);
    std::string seen;
    for (dos::Registers r = dos::FindFirst("C:\\VIEW\\*.*", 0); !r.carry; r = dos::FindNext())
        seen += std::string("[") + reinterpret_cast<char *>(record + 30) + "]";
    for (const Case &test : cases) {
        SCOPED_TRACE(test.hostName);
        if (test.seenAs != nullptr) {
            EXPECT_NE(seen.find(std::string("[") + test.seenAs + "]"), std::string::npos) << seen;
        }
    }
    EXPECT_EQ(seen.size(), strlen("[README.TXT][A][X1-_!.{}~]")) << seen;
}

TEST_F(HostedDos, CaseVariantsShowOneEntryTheSmallestHostName)
{
    MakeHostFile('C', "pair/readme.txt", "lower");
    MakeHostFile('C', "pair/README.TXT", "upper");
    MakeHostFile('C', "pair/ReadMe.txt", "mixed");
    dos::Registers r = Open("C:\\PAIR\\readme.txt", 0x40);
    ASSERT_FALSE(r.carry);
    char buffer[8] = {};
    dos::ReadHandle(r.ax, buffer, sizeof buffer - 1);
    EXPECT_STREQ(buffer, "upper");
    dos::CloseHandle(r.ax);
    uint8_t record[dos::kFindRecordSize];
    dos::SetTransferAddress(record);
    ASSERT_FALSE(dos::FindFirst("C:\\PAIR\\*.*", 0).carry);
    EXPECT_EQ(dos::FindNext().ax, 18);
}

TEST_F(HostedDos, NamesDosCreatesAreCutTo83AndUpperCased)
{
    struct Case {
        const char *dosName;
        const char *hostName;
    };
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
        r = Open(test.dosName, 0x40);
        EXPECT_FALSE(r.carry);
        dos::CloseHandle(r.ax);
    }
    EXPECT_FALSE(dos::MakeDirectory("C:\\folder.longext").carry);
    EXPECT_TRUE(HostExists(Host('C', "FOLDER.LON")));
    EXPECT_FALSE(dos::Rename("C:\\new.txt", "C:\\renamedfile.txt2").carry);
    EXPECT_TRUE(HostExists(Host('C', "RENAMEDF.TXT")));
}

} // namespace
