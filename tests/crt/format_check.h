// ExpectFormat: one printf case, its expected text being what the host's C
// library prints. On the host the check proves the expectation against that
// library; in real mode it proves the runtime gives the same.
#ifndef DOSKIT_TESTS_CRT_FORMAT_CHECK_H
#define DOSKIT_TESTS_CRT_FORMAT_CHECK_H

#include <gtest/gtest.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

inline void ExpectFormat(const char *expected, const char *format, ...) __attribute__((format(printf, 2, 3)));

inline void ExpectFormat(const char *expected, const char *format, ...)
{
    static char text[800];
    va_list arguments;
    va_start(arguments, format);
    int length = vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    EXPECT_STREQ(expected, text) << "format " << format;
    EXPECT_EQ(static_cast<int>(strlen(expected)), length) << "format " << format;
}

#endif
