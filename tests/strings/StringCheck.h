// Checks shared by the string tests: a STRING's text together with the
// invariants every operation keeps.
#ifndef DOSKIT_TESTS_STRINGS_STRINGCHECK_H
#define DOSKIT_TESTS_STRINGS_STRINGCHECK_H

#include <gtest/gtest.h>

#include "platform/crt.h"
#include "strings/DosString.h"

namespace string_test {

// The text is `expected`, the length matches it, a zero follows it and the
// capacity leaves room for that zero.
inline void ExpectHolds(const char *expected, const STRING &s)
{
    ASSERT_TRUE(s.Text() != nullptr) << "expected \"" << expected << "\", the string has no buffer";
    EXPECT_STREQ(expected, s.Text());
    EXPECT_EQ(static_cast<int>(strlen(expected)), s.Length());
    EXPECT_LT(s.Length(), s.Capacity());
    EXPECT_EQ(0, s.Text()[s.Length()]);
}

inline void ExpectNoBuffer(const STRING &s)
{
    EXPECT_TRUE(s.Text() == nullptr);
    EXPECT_EQ(0, s.Capacity());
    EXPECT_EQ(0, s.Length());
}

} // namespace string_test

#define EXPECT_HOLDS(expected, s)                                                                  \
    do {                                                                                           \
        SCOPED_TRACE(expected);                                                                    \
        ::string_test::ExpectHolds(expected, s);                                                   \
    } while (0)

#define EXPECT_NO_BUFFER(s)                                                                        \
    do {                                                                                           \
        SCOPED_TRACE(#s " should have no buffer");                                                 \
        ::string_test::ExpectNoBuffer(s);                                                          \
    } while (0)

#endif
