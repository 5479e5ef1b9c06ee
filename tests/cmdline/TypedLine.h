// Checks the items ArgScanner finds in the test program's own command line,
// which the DOSBox runner types from the program's .args file.
#ifndef DOSKIT_TESTS_CMDLINE_TYPEDLINE_H
#define DOSKIT_TESTS_CMDLINE_TYPEDLINE_H

#include <gtest/gtest.h>

#include "cmdline/ArgScanner.h"
#include "platform/crt.h"
#include "support/Arguments.h"

struct TypedItem {
    INTEGER kind;
    char letter;      // checked for kinds 1 to 3
    uint16_t value;   // checked for kinds 2 and 3
    const char *text;
};

// program: the name DOS started, e.g. "ARGV.COM"; argv[0] is its path.
inline void ExpectTypedLine(const char *program, const TypedItem *items, int count)
{
    int argc = doskit_test::ArgumentCount();
    char **argv = doskit_test::ArgumentVector();
    size_t length = strlen(argv[0]), nameLength = strlen(program);
    ASSERT_GT(length, nameLength + 2);
    EXPECT_EQ(':', argv[0][1]);
    EXPECT_EQ('\\', argv[0][length - nameLength - 1]);
    EXPECT_STRCASEEQ(program, argv[0] + length - nameLength);

    ASSERT_EQ(count + 1, argc);
    ArgScanner scanner(argc, argv);
    ArgItem *item = nullptr;
    for (int i = 0; i < count; ++i) {
        const TypedItem &e = items[i];
        SCOPED_TRACE(argv[i + 1]);
        ASSERT_TRUE(scanner.Next(&item));
        EXPECT_EQ(e.kind, item->Kind());
        if (e.kind != FileArgument) {
            EXPECT_EQ(e.letter, item->Letter());
        }
        if (e.kind == SwitchValue || e.kind == BadSwitchValue) {
            EXPECT_EQ(e.value, item->Value());
        }
        EXPECT_STREQ(e.text, item->Text());
    }
    EXPECT_FALSE(scanner.Next(&item));
}

#endif
