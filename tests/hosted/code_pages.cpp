// Names through each drive's code page: which host names show under their own
// 8.3 name and which take an alias, how DOS's case map upper-cases the names a
// program gives, and that every byte a DOS name may hold comes back as it
// went in and lands inside the drive's folder as UTF-8.
#include "HostedFixture.h"

#include "platform/hosted/view/CodePage.h"

#include <dirent.h>
#include <map>
#include <set>
#include <string.h>
#include <vector>

using namespace doskit;
using doskit_test::HostedDos;

namespace {

// C: keeps the default code page 437; E: shows C:'s folder through 850.
class CodePages : public HostedDos {
protected:
    void SetUp() override
    {
        HostedDos::SetUp();
        ASSERT_TRUE(SetDrives((table_ + ";E=" + Host('C') + ",cp=850").c_str()));
    }

    // Each entry a search of the folder gives, by what the file holds.
    std::map<std::string, std::string> SeenByContent(const std::string &folder)
    {
        std::map<std::string, std::string> seen;
        dos::FindRecord record;
        dos::SetTransferAddress(&record);
        std::vector<std::string> names;
        for (dos::Registers r = dos::FindFirst((folder + "\\*.*").c_str(), 0); !r.carry; r = dos::FindNext())
            names.push_back(record.name);
        for (const std::string &name : names)
            seen[Content(folder + "\\" + name)] = name;
        return seen;
    }

    std::string Content(const std::string &path)
    {
        dos::Registers r = Open(path.c_str(), kAccessRead | kShareDenyNone);
        if (r.carry)
            return "(error " + std::to_string(r.ax) + ")";
        char buffer[64] = {};
        dos::ReadHandle(r.ax, buffer, sizeof buffer - 1);
        dos::CloseHandle(r.ax);
        return buffer;
    }

    std::vector<std::string> HostNames(const std::string &folder)
    {
        std::vector<std::string> names;
        DIR *dir = opendir(folder.c_str());
        if (dir == nullptr)
            return names;
        while (struct dirent *entry = readdir(dir))
            if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
                names.push_back(entry->d_name);
        closedir(dir);
        return names;
    }
};

bool IsAlias(const std::string &name)
{
    return name.find('~') != std::string::npos;
}

TEST_F(CodePages, HostNamesShowUnderTheirCodePageNameOrAnAlias)
{
    struct Case {
        const char *hostName;
        const char *seen437; // null: an alias
        const char *seen850;
    };
    const Case cases[] = {
        {"café.txt", "CAF\x90.TXT", "CAF\x90.TXT"},        // é shows as its capital in both
        {"naïve", nullptr, "NA\xD8VE"},                     // 437 has no Ï
        {"Über.txt", "\x9A" "BER.TXT", "\x9A" "BER.TXT"},
        {"straße", "STRA\xE1" "E", "STRA\xE1" "E"},         // ß has no capital and needs none
        {"ø.txt", nullptr, "\x9D.TXT"},                     // 437 has no ø
        {"σ.txt", "\xE5.TXT", nullptr},                     // DOS keeps 437's σ as it is; 850 has none
        {"÷±.txt", "\xF6\xF1.TXT", "\xF6\xF1.TXT"},
        {"\xc2\xa0.txt", "\xFF.TXT", "\xFF.TXT"},           // no-break space
        {"ÿ", nullptr, nullptr},                            // DOS makes it Y; neither has Ÿ
        {"ı.txt", nullptr, nullptr},                        // 850's map makes it I
        {"€.txt", nullptr, nullptr},                        // in neither code page
        {"caf\xe9.txt", nullptr, nullptr},                  // not UTF-8
        {"\xc1\x81.txt", nullptr, nullptr},                 // an overlong "A"
        {"\xed\xa0\x80.txt", nullptr, nullptr},             // a surrogate
        {"cafe\xcc\x81.txt", nullptr, nullptr},             // e and a combining accent
        {"élan vital.txt", nullptr, nullptr},               // a blank
        {"øre krone.txt", nullptr, nullptr},                // a blank; ø is 850's alone
    };
    for (const Case &test : cases)
        MakeHostFile('C', std::string("cp/") + test.hostName, test.hostName);
    std::map<std::string, std::string> on437 = SeenByContent("C:\\CP"), on850 = SeenByContent("E:\\CP");
    for (const Case &test : cases) {
        SCOPED_TRACE(test.hostName);
        for (auto [seen, expected] : {std::make_pair(&on437, test.seen437), std::make_pair(&on850, test.seen850)}) {
            ASSERT_EQ(seen->count(test.hostName), 1u) << "every host file is seen and reachable";
            const std::string &name = (*seen)[test.hostName];
            if (expected != nullptr) {
                EXPECT_EQ(name, expected);
            } else {
                EXPECT_TRUE(IsAlias(name)) << name;
            }
        }
    }
    // An alias keeps the characters that have a DOS form.
    EXPECT_EQ(on437["élan vital.txt"].substr(0, 2), "\x90L");
    EXPECT_EQ(on437["ÿ"].substr(0, 1), "_");
    // ... of the drive's own code page.
    EXPECT_EQ(on437["øre krone.txt"].substr(0, 1), "_");
    EXPECT_EQ(on850["øre krone.txt"].substr(0, 1), "\x9D");
}

TEST_F(CodePages, NamesAProgramGivesAreUpperCasedThroughTheDrivesCaseMap)
{
    ASSERT_FALSE(dos::MakeDirectory("C:\\T437").carry);
    ASSERT_FALSE(dos::MakeDirectory("E:\\T850").carry);
    struct Case {
        const char *given;
        const char *seen;
        const char *hostName;
    };
    const Case cases[] = {
        {"C:\\T437\\caf\x82.txt", "CAFE.TXT", "CAFE.TXT"},  // 437's map drops the accent
        {"E:\\T850\\caf\x82.txt", "CAF\x90.TXT", "CAFÉ.TXT"},
        {"C:\\T437\\\x85la", "ALA", "ALA"},
        {"E:\\T850\\\x85la", "\xB7LA", "ÀLA"},
        {"C:\\T437\\\x84pfel", "\x8E" "PFEL", "ÄPFEL"},     // ä has its capital in 437
        {"E:\\T850\\\x84pfel", "\x8E" "PFEL", "ÄPFEL"},
        {"C:\\T437\\\x98", "Y", "Y"},
        {"E:\\T850\\\x98", "Y", "Y"},
        {"E:\\T850\\\xD5.txt", "I.TXT", "I.TXT"},
        {"C:\\T437\\\xE5.txt", "\xE5.TXT", "σ.TXT"},
        {"E:\\T850\\\xE5.txt", "\xE5.TXT", "Õ.TXT"},
    };
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    for (const Case &test : cases) {
        SCOPED_TRACE(test.given);
        dos::Registers r = Create(test.given);
        ASSERT_FALSE(r.carry) << doskit_test::Describe(r);
        EXPECT_EQ(r.cx, 2) << "created";
        dos::CloseHandle(r.ax);
        std::string folder = test.given[0] == 'C' ? "T437/" : "T850/";
        EXPECT_TRUE(HostExists(Host('C', folder + test.hostName)));
        ASSERT_FALSE(dos::FindFirst(test.given, 0).carry);
        EXPECT_STREQ(record.name, test.seen);
        std::string seen = std::string(test.given).substr(0, 8) + test.seen;
        r = Open(seen.c_str(), kAccessRead | kShareDenyNone);
        EXPECT_FALSE(r.carry) << "found under the name it shows";
        dos::CloseHandle(r.ax);
    }
    // Folders and renames take the same spelling, and the current directory is in DOS's bytes.
    ASSERT_FALSE(dos::MakeDirectory("C:\\\x90t\x90").carry);
    EXPECT_TRUE(HostExists(Host('C', "ÉTÉ")));
    ASSERT_FALSE(dos::ChangeDirectory("C:\\\x90T\x90").carry);
    char current[64];
    ASSERT_FALSE(dos::GetCurrentDirectory(3, current).carry);
    EXPECT_STREQ(current, "\x90T\x90");
    EXPECT_FALSE(dos::Rename("C:\\T437\\ALA", "C:\\\x90T\x90\\\x87" "a").carry);
    EXPECT_TRUE(HostExists(Host('C', "ÉTÉ/ÇA")));
}

TEST_F(CodePages, NamesCompareThroughTheCaseMap)
{
    MakeHostFile('C', "CAFÉ.TXT", "capital");
    MakeHostFile('C', "café.txt", "small");
    // Both show as CAFÉ.TXT; the byte-wise smaller host name keeps it.
    struct Case {
        const char *path;
        const char *content; // null: not found
    };
    const Case cases[] = {
        {"C:\\CAF\x90.TXT", "capital"}, {"C:\\caf\x90.txt", "capital"}, {"E:\\CAF\x90.TXT", "capital"},
        {"E:\\caf\x82.txt", "capital"}, // 850: é is É
        {"C:\\caf\x82.txt", nullptr},   // 437: é is E
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.path);
        dos::Registers r = Open(test.path, kAccessRead | kShareDenyNone);
        if (test.content == nullptr) {
            EXPECT_EQ(r.ax, kFileNotFound);
            continue;
        }
        ASSERT_FALSE(r.carry) << doskit_test::Describe(r);
        dos::CloseHandle(r.ax);
        EXPECT_EQ(Content(test.path), test.content);
    }
    std::map<std::string, std::string> seen = SeenByContent("C:");
    EXPECT_EQ(seen["capital"], "CAF\x90.TXT");
    EXPECT_TRUE(IsAlias(seen["small"])) << seen["small"];
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    ASSERT_FALSE(dos::FindFirst("C:\\CAF?.TXT", 0).carry);
    EXPECT_STREQ(record.name, "CAF\x90.TXT");
    EXPECT_TRUE(dos::FindNext().carry);
}

// A path names its folders through its drive's code page as the drive is
// mapped at the call: the same text, searched again and again, reaches
// another folder once its drive is mapped with another code page.
TEST_F(CodePages, FoldersOnTheWayAreNamedThroughTheCodePageOfTheMoment)
{
    MakeHostFile('C', "CAFE/SUB/A.TXT");
    MakeHostFile('C', "CAFÉ/SUB/B.TXT");
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    auto found = [&record] {
        std::string names;
        for (dos::Registers r = dos::FindFirst("C:\\caf\x82\\SUB\\*.*", 0); !r.carry; r = dos::FindNext())
            names += std::string(record.name) + "|";
        return names;
    };
    for (const char *options : {"", ",cp=850", ""}) {
        SCOPED_TRACE(std::string("C:") + options);
        ASSERT_TRUE(SetDrives(("C=" + Host('C') + options).c_str()));
        const char *expected = *options == '\0' ? "A.TXT|" : "B.TXT|"; // 437: é is E; 850: é is É
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(found(), expected);
    }
}

// Every character up to FFFFh and every lone byte: what has a DOS form comes
// back to the same form from the host spelling of that form, and the form is
// upper case as DOS's map sees it; so a name a host file shows under is one a
// program can give and DOS makes under the same name again.
TEST_F(CodePages, DosFormsAreStableThroughTheHostSpelling)
{
    for (int number : {437, 850}) {
        const hosted::CodePage &page = *hosted::CodePage::Numbered(number);
        SCOPED_TRACE(number);
        std::set<int> bytesShown;
        auto check = [&](const std::string &hostCharacter) {
            std::string form;
            if (!page.DosForm(hostCharacter, form))
                return;
            ASSERT_EQ(form.size(), 1u);
            EXPECT_EQ(page.Upper(form[0]), form[0]) << "upper case as DOS sees it";
            std::string again;
            ASSERT_TRUE(page.DosForm(page.HostSpelling(form), again));
            EXPECT_EQ(again, form);
            bytesShown.insert(static_cast<unsigned char>(form[0]));
        };
        for (uint32_t c = 0x80; c <= 0xFFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            std::string utf8;
            if (c < 0x800)
                utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
            else
                utf8 = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                        static_cast<char>(0x80 | (c & 0x3F))};
            check(utf8);
        }
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            std::string lone(1, static_cast<char>(byte)), form;
            EXPECT_FALSE(page.DosForm(lone, form)) << "a lone byte " << byte << " is no UTF-8";
        }
        // Every byte the map keeps, and no other, is the form of some character.
        for (int byte = 0x80; byte <= 0xFF; ++byte)
            EXPECT_EQ(bytesShown.count(byte), page.Upper(static_cast<char>(byte)) == static_cast<char>(byte) ? 1u : 0u)
                << byte;
    }
}

// A label given in the drive table is host text spelt in the drive's code
// page as a name is, at most 11 DOS characters.
TEST_F(CodePages, LabelsAreSpeltInTheDrivesCodePage)
{
    struct Case {
        const char *options;
        const char *shown; // null: the table is refused
    };
    const Case cases[] = {
        {",label=Café", "CAF\x90"},
        {",label=ÉÉÉÉÉÉÉÉ ÉÉ", "\x90\x90\x90\x90\x90\x90\x90\x90.\x20\x90\x90"}, // 11 characters, 22 bytes
        {",label=ÉÉÉÉÉÉÉÉÉÉÉÉ", nullptr},                                 // 12 characters
        {",label=naïve", nullptr},                                        // 437 has no Ï
        {",cp=850,label=naïve", "NA\xD8VE"},
        {",label=naïve,cp=850", "NA\xD8VE"},
        {",label=€", nullptr},
        {",label=\xe9t\xe9", nullptr},                                   // not UTF-8
    };
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    for (const Case &test : cases) {
        SCOPED_TRACE(test.options);
        bool accepted = SetDrives(("L=" + Host('A') + test.options).c_str());
        ASSERT_EQ(accepted, test.shown != nullptr);
        if (!accepted)
            continue;
        ASSERT_FALSE(dos::FindFirst("L:\\*.*", kAttrVolumeLabel).carry);
        EXPECT_STREQ(record.name, test.shown);
    }
}

// Every byte 80h-FFh in a name, through both code pages: the file is made in
// the drive's folder under a UTF-8 name, found again under the name DOS's
// case map gives, by that name and by the one given, and nothing else appears.
TEST_F(CodePages, EveryCodePageByteRoundTrips)
{
    for (char drive : {'C', 'E'}) {
        const hosted::CodePage &page = *hosted::CodePage::Numbered(drive == 'C' ? 437 : 850);
        SCOPED_TRACE(page.Number());
        std::string folder = std::string(1, drive) + ":\\ALL" + drive;
        ASSERT_FALSE(dos::MakeDirectory(folder.c_str()).carry);
        std::set<std::string> expected;
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            std::string given = folder + "\\X" + static_cast<char>(byte) + ".CP";
            dos::Registers r = Create(given.c_str());
            ASSERT_FALSE(r.carry) << byte << " " << doskit_test::Describe(r);
            dos::CloseHandle(r.ax);
            expected.insert(std::string("X") + page.Upper(static_cast<char>(byte)) + ".CP");
        }
        std::vector<std::string> hostNames = HostNames(Host('C', std::string("ALL") + drive));
        EXPECT_EQ(hostNames.size(), expected.size());
        for (const std::string &name : hostNames) {
            SCOPED_TRACE(name);
            ASSERT_GE(name.size(), 4u);
            ASSERT_EQ(name.substr(name.size() - 3), ".CP");
            std::string character = name.substr(1, name.size() - 4);
            // ASCII when the map gave ASCII, else one character of two or three bytes.
            if (character.size() > 1) {
                unsigned char lead = static_cast<unsigned char>(character[0]);
                EXPECT_TRUE((character.size() == 2 && lead >= 0xC2 && lead <= 0xDF) ||
                            (character.size() == 3 && lead >= 0xE0 && lead <= 0xEF));
                for (size_t i = 1; i < character.size(); ++i)
                    EXPECT_EQ(static_cast<unsigned char>(character[i]) & 0xC0, 0x80);
            }
        }
        dos::FindRecord record;
        dos::SetTransferAddress(&record);
        std::set<std::string> seen;
        for (dos::Registers r = dos::FindFirst((folder + "\\X?.CP").c_str(), 0); !r.carry; r = dos::FindNext())
            seen.insert(record.name);
        EXPECT_EQ(seen, expected);
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            std::string given = folder + "\\X" + static_cast<char>(byte) + ".CP";
            dos::Registers r = Open(given.c_str(), kAccessRead | kShareDenyNone);
            EXPECT_FALSE(r.carry) << byte;
            dos::CloseHandle(r.ax);
        }
        for (const std::string &name : seen) {
            std::string path = folder + "\\" + name;
            EXPECT_FALSE(dos::DeleteFile(path.c_str()).carry) << name;
        }
        EXPECT_TRUE(HostNames(Host('C', std::string("ALL") + drive)).empty());
    }
    EXPECT_TRUE(HostNames(base_ + "/outside").empty());
    EXPECT_EQ(HostNames(base_).size(), 5u) << "only the drives' folders";
}

} // namespace
