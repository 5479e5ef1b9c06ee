// The drive-kind services of the seam that no kernel call makes: the IOCTL
// drive tests and the CD-ROM checks, on the test drives C: (fixed),
// A: (removable) and D: (CD-ROM).
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

namespace dos = doskit::dos;

const uint8_t kDriveA = 1, kDriveC = 3, kDriveD = 4, kDriveQ = 17;

TEST(SeamDriveKinds, RemovableMedium)
{
    dos::Registers a = dos::IoctlIsRemovable(kDriveA);
    EXPECT_FALSE(a.carry);
    EXPECT_EQ(0, a.ax);
    dos::Registers c = dos::IoctlIsRemovable(kDriveC);
    EXPECT_FALSE(c.carry);
    EXPECT_EQ(doskit::kInvalidFunction, c.ax);
    dos::Registers q = dos::IoctlIsRemovable(kDriveQ);
    EXPECT_TRUE(q.carry);
    EXPECT_EQ(doskit::kInvalidDrive, q.ax);
}

TEST(SeamDriveKinds, RemoteDrive)
{
    const uint8_t local[] = {kDriveA, kDriveC};
    for (uint8_t drive : local) {
        SCOPED_TRACE(testing::Message() << "drive " << drive);
        dos::Registers r = dos::IoctlIsRemote(drive);
        EXPECT_FALSE(r.carry);
        EXPECT_EQ(0, r.dx & 0x1000);
    }
    dos::Registers q = dos::IoctlIsRemote(kDriveQ);
    EXPECT_TRUE(q.carry);
    EXPECT_EQ(doskit::kInvalidDrive, q.ax);
}

TEST(SeamDriveKinds, CdromExtensions)
{
    // Drive numbers count from 0 for A here.
    dos::Registers installed = dos::CdromInstalled();
    EXPECT_GE(installed.bx, 1);
    EXPECT_LE(installed.cx, kDriveD - 1);
    EXPECT_GT(installed.cx + installed.bx, kDriveD - 1);
    EXPECT_NE(0, dos::CdromDriveCheck(kDriveD - 1).ax);
    EXPECT_EQ(0, dos::CdromDriveCheck(kDriveC - 1).ax);
    EXPECT_EQ(0, dos::CdromDriveCheck(kDriveA - 1).ax);
}

} // namespace
