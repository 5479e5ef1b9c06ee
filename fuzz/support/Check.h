// Checks of the fuzz targets: a broken expectation prints what was seen and
// aborts, which libFuzzer reports as a crash and keeps the input for.
#ifndef DOSKIT_FUZZ_CHECK_H
#define DOSKIT_FUZZ_CHECK_H

#include <string>

namespace doskit_fuzz {

[[noreturn]] void Fail(const char *file, int line, const char *condition, const std::string &detail);

// "abc\x01" => "\"abc\\x01\"": a text with its unprintable bytes in hex; of a
// long text only its start, its length and its end.
std::string Show(const std::string &text);
std::string Show(const char *text);

} // namespace doskit_fuzz

// `detail` is only evaluated when the check fails.
#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::doskit_fuzz::Fail(__FILE__, __LINE__, #condition, (detail));                        \
    } while (0)

#endif
