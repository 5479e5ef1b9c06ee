// STRING beside the standard library on the same inputs, in the same run:
// appending, searching, and integer and real conversions.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "strings/DosString.h"

#include "Paired.h"

namespace {

// The append benchmarks ask for this much room or append this many characters, and the searched
// line is exactly this long. The word loops divide it by 8.
const int kLineLength = 255;
// None of its characters is an F or an X, so both the piece and the character searched for are
// first met after all the repeated words. The 8 in Haystack and in the word loops is this length
// written out, so a word of another length needs those changed too.
const char kWord[] = "SEGMENT ";  // eight characters

// A 255-character line with the searched piece near its end.
std::string Haystack()
{
    std::string text;
    // The last word goes in at size 232, since 232 + 8 is below 243; at 240 the loop ends, after
    // 30 words. The piece then starts at index 240 and ends at 248, and the resize adds seven dots
    // to reach 255.
    while (text.size() + 8 < kLineLength - 12)
        text += kWord;
    text += "FILE.EXE";
    text.resize(kLineLength, '.');
    return text;
}

// The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an int as
// a literal. It gives the longest text, "-2147483648": 11 characters, or 12 with a terminator,
// which is what sizes the character buffers below.
const int32_t kLongs[] = {0, 7, -42, 1234, -32768, 65535, 100000, -9999999, 2147483647, -2147483647 - 1};
const double kReals[] = {0.0, 3.14159, -2.5, 123.456, 99.99, 1e6 + 0.25, -0.001, 65536.125};
const int kLongCount = sizeof kLongs / sizeof kLongs[0];
const int kRealCount = sizeof kReals / sizeof kReals[0];

// --- appending: characters into room made first, words, and exact growth
// from empty (one allocation per character by design).

void StringAppendCharacters(benchmark::State &state)
{
    for (auto _ : state) {
        STRING s(kLineLength);
        // The letters run through the alphabet again and again; the last, at i = 254, is 'A' + 20,
        // a 'U'. The cast makes the appended value a char, where the sum alone would be an int.
        for (int i = 0; i < kLineLength; ++i)
            s += static_cast<char>('A' + i % 26);
        benchmark::DoNotOptimize(s.Text());
    }
}

void StdAppendCharacters(benchmark::State &state)
{
    for (auto _ : state) {
        std::string s;
        // Reserving inside the timed loop matches the STRING side, which also makes its room anew
        // in each iteration, so both sides pay for getting and releasing it.
        s.reserve(kLineLength);
        for (int i = 0; i < kLineLength; ++i)
            s += static_cast<char>('A' + i % 26);
        benchmark::DoNotOptimize(s.data());
    }
}

void StringAppendWords(benchmark::State &state)
{
    const STRING word(kWord);
    for (auto _ : state) {
        STRING s(kLineLength);
        // 255 / 8 gives 31 words, 248 characters, which stays within the room asked for.
        for (int i = 0; i < kLineLength / 8; ++i)
            s += word;
        benchmark::DoNotOptimize(s.Text());
    }
}

void StdAppendWords(benchmark::State &state)
{
    const std::string word(kWord);
    for (auto _ : state) {
        std::string s;
        s.reserve(kLineLength);
        for (int i = 0; i < kLineLength / 8; ++i)
            s += word;
        benchmark::DoNotOptimize(s.data());
    }
}

// Compared with StdAppendGrowing this measures two ways of growing more than the appending itself:
// std::string follows its library's own growth policy, which usually allocates far less often than
// once per character.
void StringAppendGrowing(benchmark::State &state)
{
    for (auto _ : state) {
        STRING s(0);
        for (int i = 0; i < kLineLength; ++i)
            s += static_cast<char>('A' + i % 26);
        benchmark::DoNotOptimize(s.Text());
    }
}

void StdAppendGrowing(benchmark::State &state)
{
    for (auto _ : state) {
        std::string s;
        for (int i = 0; i < kLineLength; ++i)
            s += static_cast<char>('A' + i % 26);
        benchmark::DoNotOptimize(s.data());
    }
}

// --- searching a 255-character line.

void StringFindPiece(benchmark::State &state)
{
    // The line and the piece are built before the loop, so that only the search is timed.
    const STRING line(Haystack().c_str());
    const STRING piece("FILE.EXE");
    for (auto _ : state)
        benchmark::DoNotOptimize(line.Find(piece, 0));
}

void StdFindPiece(benchmark::State &state)
{
    const std::string line = Haystack();
    const std::string piece("FILE.EXE");
    for (auto _ : state)
        benchmark::DoNotOptimize(line.find(piece, 0));
}

// The first X is the one in "FILE.EXE", at index 246, so the search passes over nearly the whole
// line.
void StringFindCharacter(benchmark::State &state)
{
    const STRING line(Haystack().c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(line.Find('X', 0));
}

void StdFindCharacter(benchmark::State &state)
{
    const std::string line = Haystack();
    for (auto _ : state)
        benchmark::DoNotOptimize(line.find('X', 0));
}

// --- 32-bit integers, ten values each pass, written and read back.

void StringFromLong(benchmark::State &state)
{
    STRING s(12);
    for (auto _ : state) {
        for (int32_t v : kLongs) {
            s.FromLong(v, 0, 10, false);
            benchmark::DoNotOptimize(s.Text());
        }
    }
}

void StdToChars(benchmark::State &state)
{
    char buffer[12];
    for (auto _ : state) {
        // to_chars writes no terminator but returns the end of the digits in ptr, where the zero
        // goes. The longest value fills 11 of the 12 bytes; in a smaller buffer ptr could be the
        // buffer's end and the zero would land outside it.
        for (int32_t v : kLongs) {
            *std::to_chars(buffer, buffer + sizeof buffer, v).ptr = 0;
            benchmark::DoNotOptimize(buffer);
        }
    }
}

void StringToLong(benchmark::State &state)
{
    // One initializer stands here for each value of kLongs; when values are added, this list and
    // the one in ToLongBesideFromChars must grow with them.
    STRING texts[kLongCount] = {STRING(12), STRING(12), STRING(12), STRING(12), STRING(12),
                                STRING(12), STRING(12), STRING(12), STRING(12), STRING(12)};
    for (int i = 0; i < kLongCount; ++i)
        texts[i].FromLong(kLongs[i], 0, 10, false);
    for (auto _ : state) {
        for (const STRING &t : texts) {
            int32_t v = 0;
            // Both the call's result and the number read are kept, so the compiler cannot drop
            // either part of the work.
            benchmark::DoNotOptimize(t.ToLong(v));
            benchmark::DoNotOptimize(v);
        }
    }
}

void StdFromChars(benchmark::State &state)
{
    std::string texts[kLongCount];
    for (int i = 0; i < kLongCount; ++i)
        texts[i] = std::to_string(kLongs[i]);
    for (auto _ : state) {
        for (const std::string &t : texts) {
            int32_t v = 0;
            // from_chars takes a range and needs no terminator.
            benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), v).ec);
            benchmark::DoNotOptimize(v);
        }
    }
}

// --- reals with two decimals, eight values each pass.

void StringFromReal(benchmark::State &state)
{
    // Called before the first conversion and outside the loop, so its cost is not in the timing.
    STRING::SetDecimalPoint();
    STRING s(24);
    for (auto _ : state) {
        for (double v : kReals) {
            s.FromReal(v, 0, 2);
            benchmark::DoNotOptimize(s.Text());
        }
    }
}

void StdToCharsFixed(benchmark::State &state)
{
    char buffer[24];
    for (auto _ : state) {
        // The range given to to_chars ends one byte early, which leaves room for the zero. The
        // longest text here, "1000000.25", takes 10 characters.
        for (double v : kReals) {
            *std::to_chars(buffer, buffer + sizeof buffer - 1, v, std::chars_format::fixed, 2).ptr = 0;
            benchmark::DoNotOptimize(buffer);
        }
    }
}

void StringToReal(benchmark::State &state)
{
    STRING::SetDecimalPoint();
    STRING texts[kRealCount] = {STRING(24), STRING(24), STRING(24), STRING(24),
                                STRING(24), STRING(24), STRING(24), STRING(24)};
    // The texts carry two decimals, so what is read back is the rounded value: 3.14159 is parsed
    // as 3.14.
    for (int i = 0; i < kRealCount; ++i)
        texts[i].FromReal(kReals[i], 0, 2);
    for (auto _ : state) {
        for (const STRING &t : texts) {
            double v = 0;
            benchmark::DoNotOptimize(t.ToReal(v));
            benchmark::DoNotOptimize(v);
        }
    }
}

// Parses texts made in the same way as those of StringToReal, so the two differ in the parser
// alone. strtod stops at the first character that cannot belong to the number, so the texts must
// use the decimal point of the current C locale: with '.' expected, "3,14" would give 3.
void Strtod(benchmark::State &state)
{
    STRING::SetDecimalPoint();
    std::string texts[kRealCount];
    for (int i = 0; i < kRealCount; ++i) {
        STRING s(24);
        s.FromReal(kReals[i], 0, 2);
        texts[i] = s.Text();
    }
    for (auto _ : state) {
        for (const std::string &t : texts) {
            char *end;
            benchmark::DoNotOptimize(std::strtod(t.c_str(), &end));
            benchmark::DoNotOptimize(end);
        }
    }
}

// --- the same conversions in paired rounds: each round 1000 passes over the
// ten values on each side, the sides in alternating order.

const int kPassesPerRound = 1000;

// The values as the program sees them at run time, not as constants the
// compiler could fold into the reference's inlined code.
void OpaqueLongs(int32_t (&values)[kLongCount])
{
    // The parameter is a reference to the whole array, so DoNotOptimize below is given the ten
    // values and not just a pointer to them.
    for (int i = 0; i < kLongCount; ++i)
        values[i] = kLongs[i];
    benchmark::DoNotOptimize(values);
    benchmark::ClobberMemory();
}

void FromLongBesideToChars(benchmark::State &state)
{
    STRING s(12);
    char buffer[12];
    int32_t values[kLongCount];
    OpaqueLongs(values);
    // Run multiplies seconds per pass by the unit, 1e9 / (1000 * 10) = 1e5, which gives
    // nanoseconds per conversion: a side that takes 0.0001 s for its 10,000 conversions is
    // reported as 10.
    paired::Run(
        state,
        [&] {
            for (int pass = 0; pass < kPassesPerRound; ++pass)
                for (int32_t v : values) {
                    s.FromLong(v, 0, 10, false);
                    benchmark::DoNotOptimize(s.Text());
                    // Makes the compiler treat memory as read and changed here, so the text is
                    // really written for each value and no pass can reuse the work of the one
                    // before. The reference side does the same, to keep the two alike.
                    benchmark::ClobberMemory();
                }
        },
        [&] {
            for (int pass = 0; pass < kPassesPerRound; ++pass)
                for (int32_t v : values) {
                    *std::to_chars(buffer, buffer + sizeof buffer, v).ptr = 0;
                    benchmark::DoNotOptimize(buffer);
                    benchmark::ClobberMemory();
                }
        },
        1e9 / (kPassesPerRound * kLongCount));
}

void ToLongBesideFromChars(benchmark::State &state)
{
    STRING texts[kLongCount] = {STRING(12), STRING(12), STRING(12), STRING(12), STRING(12),
                                STRING(12), STRING(12), STRING(12), STRING(12), STRING(12)};
    std::string plain[kLongCount];
    for (int i = 0; i < kLongCount; ++i) {
        texts[i].FromLong(kLongs[i], 0, 10, false);
        // Each side parses text written by its own library, prepared before the rounds start.
        plain[i] = std::to_string(kLongs[i]);
    }
    paired::Run(
        state,
        [&] {
            for (int pass = 0; pass < kPassesPerRound; ++pass)
                for (const STRING &t : texts) {
                    int32_t v = 0;
                    benchmark::DoNotOptimize(t.ToLong(v));
                    benchmark::DoNotOptimize(v);
                }
        },
        [&] {
            for (int pass = 0; pass < kPassesPerRound; ++pass)
                for (const std::string &t : plain) {
                    int32_t v = 0;
                    benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), v).ec);
                    benchmark::DoNotOptimize(v);
                }
        },
        1e9 / (kPassesPerRound * kLongCount));
}

} // namespace

BENCHMARK(StringAppendCharacters);
BENCHMARK(StdAppendCharacters);
BENCHMARK(StringAppendWords);
BENCHMARK(StdAppendWords);
BENCHMARK(StringAppendGrowing);
BENCHMARK(StdAppendGrowing);
BENCHMARK(StringFindPiece);
BENCHMARK(StdFindPiece);
BENCHMARK(StringFindCharacter);
BENCHMARK(StdFindCharacter);
BENCHMARK(StringFromLong);
BENCHMARK(StdToChars);
BENCHMARK(StringToLong);
BENCHMARK(StdFromChars);
BENCHMARK(StringFromReal);
BENCHMARK(StdToCharsFixed);
BENCHMARK(StringToReal);
BENCHMARK(Strtod);
// An iteration is one paired round here, so the count is fixed instead of left to the library.
// Being odd, it makes each median a round actually measured and not the mean of two; STRING goes
// first in 21 rounds and the reference in 20.
BENCHMARK(FromLongBesideToChars)->Iterations(41);
BENCHMARK(ToLongBesideFromChars)->Iterations(41);
