// DOS's message texts for its error numbers.
#include <gtest/gtest.h>
#include <string.h>

#include "platform/DosContract.h"

namespace {

// The last five rows, from 14 up to 0xFFFF, show that numbers without a message share one fallback
// text instead of giving null.
TEST(DosErrorText, GivesDosMessages)
{
    struct Case {
        uint16_t error;
        const char *text;
    };
    const Case cases[] = {
        {0, "No error"},
        {doskit::kInvalidFunction, "Invalid function"},
        {doskit::kFileNotFound, "File not found"},
        {doskit::kPathNotFound, "Path not found"},
        {doskit::kTooManyOpenFiles, "Too many open files"},
        {doskit::kAccessDenied, "Access denied"},
        {doskit::kInvalidHandle, "Invalid handle"},
        {doskit::kNotEnoughMemory, "Insufficient memory"},
        {doskit::kInvalidDrive, "Invalid drive specification"},
        {doskit::kNoMoreFiles, "No more files"},
        {doskit::kWriteProtected, "Write protect error"},
        {doskit::kNotReady, "Not ready"},
        {doskit::kGeneralFailure, "General failure"},
        {doskit::kSharingViolation, "Sharing violation"},
        {doskit::kLockViolation, "Lock violation"},
        {doskit::kHandleDiskFull, "Insufficient disk space"},
        {doskit::kFileExists, "File exists"},
        {doskit::kNetworkDataFault, "Network data fault"},
        // Numbers DOS leaves undefined.
        {14, "Unknown error"},
        {40, "Unknown error"},
        {81, "Unknown error"},
        {89, "Unknown error"},
        {0xFFFF, "Unknown error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "error " << c.error);
        EXPECT_STREQ(c.text, doskit::DosErrorText(c.error));
    }
}

// Every number DOS defines from 1 to 88 has a message of its own.
TEST(DosErrorText, KnowsEveryDefinedNumber)
{
    // 14 is one of the undefined numbers, so its text serves as the fallback that the others are
    // compared with.
    const char *unknown = doskit::DosErrorText(14);
    for (uint16_t error = 1; error <= 88; ++error) {
        // That makes 19 numbers of the 88: 14, 40 to 49, 73 to 79 and 81. 80 and 82 sit next to
        // gaps and must have a message.
        bool undefined = error == 14 || (error >= 40 && error <= 49) || (error >= 73 && error <= 79) ||
                         error == 81;
        SCOPED_TRACE(testing::Message() << "error " << error);
        const char *text = doskit::DosErrorText(error);
        // A null text has to end the test here, since the next line reads its first character.
        ASSERT_NE(nullptr, text);
        EXPECT_NE(0, text[0]);
        if (undefined)
            EXPECT_STREQ(unknown, text);
        else
            EXPECT_STRNE(unknown, text);
    }
}

// A text stays where it is and as it is while others are asked for.
TEST(DosErrorText, TextsStayPut)
{
    const char *texts[90];
    char copies[90][40];
    for (uint16_t error = 0; error < 90; ++error) {
        texts[error] = doskit::DosErrorText(error);
        // Strictly less leaves a byte for the terminator, so a text may have up to 39 characters
        // before strcpy fills its row.
        ASSERT_LT(strlen(texts[error]), sizeof copies[error]);
        strcpy(copies[error], texts[error]);
    }
    // The test sees 90 down to 0 and the body gets 89 down to 0. An unsigned counter tested with
    // >= 0 would not end.
    for (uint16_t error = 90; error-- > 0;) {
        SCOPED_TRACE(testing::Message() << "error " << error);
        // The same pointer shows that the text has not moved; the saved copy shows that later
        // calls have not overwritten it, as a shared buffer would be.
        EXPECT_EQ(texts[error], doskit::DosErrorText(error));
        EXPECT_STREQ(copies[error], texts[error]);
    }
}

} // namespace
