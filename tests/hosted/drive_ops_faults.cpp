// PathName's drive and directory operations when DOS refuses a step: the
// CD-ROM extensions' part in IsRemovable, outputs left as they were, the
// current directory left alone, and DOS errors passed up unchanged.
#include "HostedFixture.h"

#include "kernel/DosCalls.h"
#include "paths/PathName.h"

using doskit::DosService;
using doskit::FailNextCall;
using doskit::kInvalidDrive;
using doskit::kInvalidFunction;
using doskit::kNoMoreFiles;
using doskit::kNotEnoughMemory;
using doskit_test::HostedDos;

namespace {

const uint16_t kC = 3;

std::string DirectoryOfC()
{
    char text[256] = {};
    uint16_t size = sizeof text;
    return DosQCurDir(kC, text, &size) == 0 ? text : "?";
}

TEST_F(HostedDos, IsRemovableAsksTheCdromExtensionsOnlyWhenDosRefuses)
{
    struct Case {
        const char *path;
        bool refuseIoctl;       // 4408h fails for this drive
        bool noExtensions;      // 1500h reports no CD-ROM drives
        bool removable;
    };
    const Case cases[] = {
        {"A:", true, false, false},  // refused, and not a drive of the extensions
        {"C:", true, false, false},
        {"D:", true, false, true},   // the extensions claim it
        {"D:", true, true, false},   // nobody claims it
        {"D:", false, true, false},  // DOS refuses the CD-ROM drive by itself
        {"N:", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.refuseIoctl ? " refused" : "") +
                     (c.noExtensions ? " without extensions" : ""));
        if (c.refuseIoctl)
            FailNextCall(DosService::IoctlIsRemovable, kInvalidFunction);
        if (c.noExtensions)
            FailNextCall(DosService::CdromInstalled, kInvalidFunction);
        EXPECT_EQ(c.removable, PathName(c.path).IsRemovable());
    }
    // When DOS answers, the extensions are not asked: the failure set up for
    // them is still waiting.
    FailNextCall(DosService::CdromInstalled, kInvalidFunction);
    EXPECT_TRUE(PathName("A:").IsRemovable());
    EXPECT_TRUE(doskit::dos::CdromInstalled().carry);
}

TEST_F(HostedDos, IsRemoteIsFalseWhenDosRefuses)
{
    FailNextCall(DosService::IoctlIsRemote, kInvalidDrive);
    EXPECT_FALSE(PathName("N:").IsRemote());
    EXPECT_TRUE(PathName("N:").IsRemote());
}

TEST_F(HostedDos, OutputsWhenDosRefuses)
{
    PathName directory("KEEP", 255);
    FailNextCall(DosService::GetCurrentDirectory, kInvalidDrive);
    EXPECT_FALSE(PathName("C:").CurrentDirectory(directory));
    EXPECT_STREQ("KEEP", directory.Text());

    STRING label("OLD", 255);
    FailNextCall(DosService::FindFirst, kNoMoreFiles);
    EXPECT_FALSE(PathName("C:").VolumeLabel(label));
    EXPECT_STREQ("", label.Text());
    EXPECT_TRUE(PathName("C:").VolumeLabel(label));
    EXPECT_STREQ("HOSTTEST", label.Text());

    FailNextCall(DosService::SetHandleCount, kNotEnoughMemory);
    EXPECT_FALSE(PathName::SetHandleCount(40));
}

TEST_F(HostedDos, ResolveDirectoryChangesNothingWhenItCannotReadWhereTheDriveStands)
{
    MakeHostFolder('C', "X/Y");
    ASSERT_EQ(0, DosChDir("C:\\X\\Y", 0));
    const char *const arguments[] = {"..", "\\X", ""};
    for (const char *argument : arguments) {
        SCOPED_TRACE(argument);
        PathName directory(argument, 255);
        FailNextCall(DosService::GetCurrentDirectory, kInvalidDrive);
        EXPECT_FALSE(PathName("C:").ResolveDirectory(directory));
        EXPECT_STREQ(argument, directory.Text());
        EXPECT_EQ("X\\Y", DirectoryOfC());
    }
}

TEST_F(HostedDos, RenameFileAndDeleteFilePassEveryDosErrorUp)
{
    MakeHostFile('C', "FILE.TXT");
    const uint16_t errors[] = {doskit::kAccessDenied, doskit::kWriteProtected, doskit::kSharingViolation,
                               doskit::kCannotMake};
    for (uint16_t error : errors) {
        SCOPED_TRACE(error);
        FailNextCall(DosService::Rename, error);
        EXPECT_EQ(error, PathName("C:\\FILE.TXT").RenameFile(PathName("C:\\NEW.TXT")));
        FailNextCall(DosService::DeleteFile, error);
        EXPECT_EQ(error, PathName("C:\\FILE.TXT").DeleteFile());
    }
    EXPECT_TRUE(PathName("C:\\FILE.TXT").FileExists());
    FailNextCall(DosService::FindFirst, kNoMoreFiles);
    EXPECT_FALSE(PathName("C:\\FILE.TXT").FileExists());
}

} // namespace
