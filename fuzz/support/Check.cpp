/*
 * Prints a failed check to stderr and aborts, and renders texts for such messages in quotes, with
 * quotes, backslashes and bytes outside printable ASCII as hex.
 */
#include "Check.h"

#include <stdio.h>
#include <stdlib.h>

namespace doskit_fuzz {

void Fail(const char *file, int line, const char *condition, const std::string &detail)
{
    fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", file, line, condition, detail.c_str());
    fflush(stderr);
    abort();
}

namespace {

std::string Quoted(const std::string &text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out + "\"";
}

} // namespace

std::string Show(const std::string &text)
{
    const size_t kHead = 48, kTail = 16;
    // Up to 80 characters are shown whole, so a shortened text leaves out at least 17: of 81, the
    // first 48 and last 16 remain.
    if (text.size() <= kHead + kTail + 16)
        return Quoted(text);
    return Quoted(text.substr(0, kHead)) + " ... (" + std::to_string(text.size()) + " characters) ... " +
           Quoted(text.substr(text.size() - kTail));
}

std::string Show(const char *text)
{
    return text == nullptr ? std::string("null") : Show(std::string(text));
}

} // namespace doskit_fuzz
