// Volume labels as DOS gives them: a search (4Eh) of "d:\*.*" with search
// attribute 08h, whose first entry is the label when its attribute has the
// label bit.
#include <gtest/gtest.h>

#include "kernel/DosCalls.h"
#include "paths/PathName.h"
#include "platform/DosContract.h"
#include "platform/crt.h"
#include "support/realmode/DosIntercept.h"

namespace {

using namespace doskit; // DOS's error numbers and attribute bits
using doskit::dos::FindRecord;
using doskit_test::DosError;
using doskit_test::DosIntercept;
using doskit_test::DosReply;
using doskit_test::DosSuccess;

// FSINFO and the byte a 12-character label's terminator takes.
const uint16_t kRecordRoom = kFsInfoBufferSize;

// A find record for the entry DOS found: its attribute byte and name field.
FindRecord Entry(uint8_t attribute, const char *name)
{
    FindRecord record;
    memset(&record, 0xEE, sizeof record);
    record.attribute = attribute;
    strcpy(record.name, name);
    return record;
}

DosReply Found(const FindRecord &record)
{
    return DosSuccess(0).Writes(doskit_test::kAtTransferAddress, &record, sizeof record);
}

TEST(FsInfo, LabelSearchOfTheDrivesRoot)
{
    struct Case {
        uint16_t drive;
        const char *pattern;
    };
    const Case cases[] = {{1, "A:\\*.*"}, {3, "C:\\*.*"}, {26, "Z:\\*.*"}};
    FindRecord label = Entry(kAttrVolumeLabel, "DOSKIT");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        DosIntercept dos;
        dos.Take(0x4E);
        dos.Reply(Found(label));
        char info[kRecordRoom] = {};
        EXPECT_EQ(0, DosQFSInfo(c.drive, 2, info, sizeof info));
        EXPECT_STREQ("DOSKIT", info + offsetof(FSINFO, szVolLabel));
        ASSERT_EQ(1, dos.Calls());
        EXPECT_EQ(0x4E00, dos.Call(0).in.ax);
        EXPECT_EQ(kAttrVolumeLabel, dos.Call(0).in.cx);
        EXPECT_STREQ(c.pattern, dos.Call(0).atDsDx);
    }
}

TEST(FsInfo, WhatTheSearchFoundDecidesTheLabel)
{
    FindRecord mixedCase = Entry(kAttrVolumeLabel, "Lab.el");
    FindRecord withArchive = Entry(kAttrVolumeLabel | kAttrArchive, "ARCHIVED");
    FindRecord full = Entry(kAttrVolumeLabel, "ABCDEFGH.IJK");
    FindRecord ordinaryFile = Entry(kAttrArchive, "FILE.TXT");
    FindRecord directory = Entry(kAttrDirectory, "SUBDIR");
    struct Case {
        const char *what;
        DosReply reply;
        uint16_t result;
        const char *label; // at szVolLabel when the result is 0
    };
    const Case cases[] = {
        {"letters upper-cased", Found(mixedCase), 0, "LAB.EL"},
        {"other bits beside the label bit", Found(withArchive), 0, "ARCHIVED"},
        {"twelve characters", Found(full), 0, "ABCDEFGH.IJK"},
        // Some DOSes hand out ordinary entries to a label search when there is no label.
        {"an ordinary file", Found(ordinaryFile), kInvalidFunction, nullptr},
        {"a directory", Found(directory), kInvalidFunction, nullptr},
        // Whatever DOS reported, a failed search is no label.
        {"no more files", DosError(kNoMoreFiles), kInvalidFunction, nullptr},
        {"file not found", DosError(kFileNotFound), kInvalidFunction, nullptr},
        {"invalid drive", DosError(kInvalidDrive), kInvalidFunction, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DosIntercept dos;
        dos.Take(0x4E);
        dos.Reply(c.reply);
        char info[kRecordRoom + 4];
        memset(info, 'x', sizeof info);
        EXPECT_EQ(c.result, DosQFSInfo(3, 2, info, kRecordRoom));
        EXPECT_EQ(1, dos.Calls());
        size_t offset = offsetof(FSINFO, szVolLabel);
        if (c.label != nullptr) {
            EXPECT_STREQ(c.label, info + offset);
            offset += strlen(c.label) + 1;
        }
        // Nothing else of the record, and nothing past it, is written.
        for (size_t i = 0; i < sizeof info; ++i) {
            if (i < offsetof(FSINFO, szVolLabel) || i >= offset) {
                EXPECT_EQ('x', info[i]) << "byte " << static_cast<int>(i);
            }
        }
    }
}

TEST(FsInfo, DrivesOutsideAToZAskDosNothing)
{
    const uint16_t drives[] = {0, 27, 0x0103};
    for (uint16_t drive : drives) {
        SCOPED_TRACE(testing::Message() << "drive " << drive);
        DosIntercept dos;
        dos.Take(0x4E);
        char info[kRecordRoom] = {};
        EXPECT_EQ(kInvalidFunction, DosQFSInfo(drive, 2, info, sizeof info));
        EXPECT_EQ(0, dos.Calls());
    }
}

TEST(FsInfo, VolumeLabelIsTheFoundLabelOrFalse)
{
    FindRecord label = Entry(kAttrVolumeLabel, "Work");
    FindRecord file = Entry(kAttrArchive, "FILE.TXT");
    struct Case {
        DosReply reply;
        bool found;
        const char *label;
    };
    const Case cases[] = {
        {Found(label), true, "WORK"},
        {Found(file), false, ""},
        {DosError(kNoMoreFiles), false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        DosIntercept dos;
        dos.Take(0x4E);
        dos.Reply(c.reply);
        STRING text("before", 20);
        EXPECT_EQ(c.found, PathName("D:\\DIR\\FILE.TXT").VolumeLabel(text));
        EXPECT_STREQ(c.label, text.Text());
        ASSERT_EQ(1, dos.Calls());
        EXPECT_STREQ("D:\\*.*", dos.Call(0).atDsDx);
    }
}

} // namespace
