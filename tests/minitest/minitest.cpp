// The runner of the freestanding GoogleTest subset: registration, failure
// and skip reports, and a main that runs every test and ends with
// "N passed, N failed, N skipped".
#include "gtest/gtest.h"

#include <stdio.h>
#include <string.h>

namespace testing {
namespace {

// Runs the registered tests one after another and prints each outcome to standard output. Register
// links the records into a list before main starts; RunAllTests walks it and clears the three
// flags before each test. Failed checks and skips report themselves at once and set those flags,
// from which the runner then takes its verdict. The traces in force form a second list, through
// objects in the scopes of the test, and are printed after each failure.
TestInfo *firstTest;
// Both ends of the list are zero before any static initialiser runs, so Register works whichever
// file's tests come first.
TestInfo *lastTest;
ScopedTrace *innermostTrace;
bool currentFailed;
// Set only together with currentFailed; it tells the runner not to start the body after a fatal
// failure in SetUp.
bool currentFatal;
bool currentSkipped;

void Write(const char *text) { fputs(text, stdout); }

void WriteLine(const char *a, const char *b = "", const char *c = "", const char *d = "")
{
    Write(a);
    Write(b);
    Write(c);
    Write(d);
    Write("\n");
    // Every line is out before the next test runs, should that one crash.
    fflush(stdout);
}

void WriteNumber(const char *before, long value, const char *after)
{
    Message m;
    m << before << value << after;
    WriteLine(m.c_str());
}

} // namespace

// Stands outside the unnamed namespace because ScopedTrace names testing::Reporting as its friend.
struct Reporting {
    static void Traces()
    {
        // Goes from the innermost scope outwards.
        for (ScopedTrace *t = innermostTrace; t != nullptr; t = t->outer_) {
            Message m;
            m << t->file_ << ":" << t->line_ << ": trace: " << t->message_.c_str();
            WriteLine(m.c_str());
        }
    }
};

Message::Message() : length_(0) { text_[0] = 0; }

Message::Message(const Message &other) : length_(0)
{
    text_[0] = 0;
    *this << other.c_str();
}

Message &Message::operator=(const Message &other)
{
    // Clearing the buffer first would lose the text if a message were assigned to itself.
    if (this != &other) {
        length_ = 0;
        text_[0] = 0;
        *this << other.c_str();
    }
    return *this;
}

Message &Message::operator<<(const char *text)
{
    if (text == nullptr)
        text = "(null)";
    // The + 1 keeps one byte for the terminator, so text_[length_] below is still inside the
    // buffer.
    while (*text != 0 && length_ + 1 < sizeof text_)
        text_[length_++] = *text++;
    text_[length_] = 0;
    return *this;
}

Message &Message::operator<<(char c)
{
    char one[2] = {c, 0};
    // A zero character would end the string and show nothing, so it is spelled out.
    if (c == 0)
        return *this << "\\0";
    return *this << one;
}

Message &Message::Unsigned(unsigned long long v)
{
    // The largest 64-bit value has 20 digits, so 24 places are enough, terminator included.
    char digits[24];
    int n = 0;
    // Division by ten through 32-bit halves: real mode has no 64-bit divide.
    do {
        // Divides the high half first and carries its remainder into the low half. For 4294967301
        // the halves are 1 and 5: qh is 0, rh is 1, and the loop gives ql 429496730 with r 1, the
        // last digit.
        uint32_t high = static_cast<uint32_t>(v >> 32), low = static_cast<uint32_t>(v);
        uint32_t qh = high / 10, rh = high % 10;
        uint64_t rest = (static_cast<uint64_t>(rh) << 32) | low;
        uint32_t ql = 0, r = 0;
        // rest < 10 * 2^32: long division by bits.
        for (int bit = 35; bit >= 0; --bit) {
            r = (r << 1) | static_cast<uint32_t>((rest >> bit) & 1u);
            // r was at most 9 before the shift and is at most 19 now, so one subtraction is
            // enough.
            if (r >= 10) {
                r -= 10;
                // The part of rest above bit 31 is at most 9, so no quotient bit arises there; the
                // test keeps the shift within 32 bits.
                if (bit < 32)
                    ql |= 1u << bit;
            }
        }
        // The digits come out last one first and are turned round below. The loop runs at least
        // once, so zero prints as 0.
        digits[n++] = static_cast<char>('0' + r);
        v = (static_cast<uint64_t>(qh) << 32) | ql;
    } while (v != 0);
    char text[24];
    for (int i = 0; i < n; ++i)
        text[i] = digits[n - 1 - i];
    text[n] = 0;
    return *this << text;
}

Message &Message::Signed(long long v)
{
    if (v < 0) {
        *this << "-";
        // Negating in unsigned arithmetic also works for the lowest value, whose positive
        // counterpart does not fit in a long long.
        return Unsigned(0ull - static_cast<unsigned long long>(v));
    }
    return Unsigned(static_cast<unsigned long long>(v));
}

Message &Message::operator<<(double v)
{
    // Only a NaN differs from itself.
    if (v != v)
        return *this << "nan";
    if (v < 0) {
        *this << "-";
        v = -v;
    }
    // Keeps the conversion below within the range of unsigned long long, and catches infinity too.
    // The sign is already out, so minus infinity prints as "-(huge)".
    if (v > 1e18)
        return *this << "(huge)";
    unsigned long long whole = static_cast<unsigned long long>(v);
    Unsigned(whole);
    double fraction = v - static_cast<double>(whole);
    *this << ".";
    // Gives nine places, cut off and not rounded: 2.5 prints as 2.500000000. Values that differ
    // further down look alike in a report.
    for (int i = 0; i < 9; ++i) {
        fraction *= 10.0;
        int digit = static_cast<int>(fraction);
        *this << static_cast<char>('0' + digit);
        fraction -= digit;
    }
    return *this;
}

Message &Message::operator<<(const void *p)
{
    if (p == nullptr)
        return *this << "(nullptr)";
    static const char hex[] = "0123456789ABCDEF";
    uintptr_t v = reinterpret_cast<uintptr_t>(p);
    char text[11] = "0x";
    // Takes the top four bits first, with shifts from 28 down to 0, so 0x1A2B prints as
    // 0x00001A2B.
    for (int i = 0; i < 8; ++i)
        text[2 + i] = hex[(v >> (28 - 4 * i)) & 15u];
    text[10] = 0;
    return *this << text;
}

bool Test::HasFailure() { return currentFailed; }
bool Test::HasFatalFailure() { return currentFatal; }
bool Test::IsSkipped() { return currentSkipped; }

void ScopedTrace::Push()
{
    outer_ = innermostTrace;
    innermostTrace = this;
}

// Right as long as traces end in the reverse order of their making, which holds for local objects.
ScopedTrace::~ScopedTrace() { innermostTrace = outer_; }

namespace internal {

bool Register(TestInfo *info)
{
    if (lastTest == nullptr)
        firstTest = info;
    else
        lastTest->next = info;
    // Adding at the end keeps the tests of one source file in the order in which they are written.
    lastTest = info;
    return true;
}

Failure::Failure(const char *file, int line, const Outcome &outcome, bool fatal)
    : file_(file), line_(line), outcome_(outcome), fatal_(fatal)
{
}

void Failure::operator=(const Message &message) const
{
    // Only the flags are set here; leaving the test is the work of the return in the ASSERT
    // macros.
    currentFailed = true;
    if (fatal_)
        currentFatal = true;
    Message m;
    m << file_ << ":" << line_ << ": Failure";
    WriteLine(m.c_str());
    WriteLine(outcome_.Text().c_str());
    // Empty when the user streamed nothing, and then no blank line is printed.
    if (message.c_str()[0] != 0)
        WriteLine(message.c_str());
    Reporting::Traces();
}

Outcome CheckBool(bool value, bool expected, const char *text)
{
    Outcome o(value == expected);
    if (!o)
        o.Text() << "Value of: " << text << "\n  Actual: " << value << "\nExpected: " << expected;
    return o;
}

Outcome CheckStrEQ(const char *x, const char *y, const char *a, const char *b, bool equal, bool ignoreCase)
{
    bool same;
    // strcmp may not be given a null pointer. Two nulls count as equal, and a null differs from
    // any string, the empty one included.
    if (a == nullptr || b == nullptr)
        same = a == b;
    else
        same = (ignoreCase ? strcasecmp(a, b) : strcmp(a, b)) == 0;
    Outcome o(same == equal);
    if (!o)
        o.Text() << "Expected: (" << x << ") " << (equal ? "==" : "!=") << " (" << y << "), actual: \""
                 << a << "\" vs \"" << b << "\"";
    return o;
}

Outcome CheckDoubleEQ(const char *x, const char *y, double a, double b)
{
    // Equal within 4 units in the last place, as GoogleTest defines it.
    int64_t ia, ib;
    // Copies the bits of each double into an integer, in which neighbouring values of the same
    // sign differ by 1.
    memcpy(&ia, &a, sizeof ia);
    memcpy(&ib, &b, sizeof ib);
    // Negative doubles count upwards as they move away from zero. This turns them round so that
    // the integers order like the values, and -0.0 becomes 0, equal to +0.0.
    if (ia < 0)
        ia = INT64_MIN - ia;
    if (ib < 0)
        ib = INT64_MIN - ib;
    int64_t distance = ia > ib ? ia - ib : ib - ia;
    // The comparisons of a and b with themselves make a NaN fail, whatever its bits.
    bool ok = a == a && b == b && distance <= 4;
    return Relation(ok, "==", x, y, a, b);
}

Outcome CheckNear(const char *x, const char *y, double a, double b, double limit)
{
    double d = a > b ? a - b : b - a;
    // A difference of exactly limit passes; a NaN fails, since its comparison is false.
    return Relation(d <= limit, "near", x, y, a, b);
}

void Skip::operator=(const Message &reason) const
{
    currentSkipped = true;
    Message m;
    m << file_ << ":" << line_ << ": Skipped";
    WriteLine(m.c_str());
    if (reason.c_str()[0] != 0)
        WriteLine(reason.c_str());
}

Outcome Fail(const char *text)
{
    Outcome o(false);
    o.Text() << text;
    return o;
}

} // namespace internal

int RunAllTests()
{
    long passed = 0, failed = 0, skipped = 0;
    WriteLine("[==========] Running tests.");
    for (TestInfo *t = firstTest; t != nullptr; t = t->next) {
        WriteLine("[ RUN      ] ", t->suite, ".", t->name);
        // Cleared before the object is made, so a failed check in a fixture's constructor counts
        // for this test.
        currentFailed = false;
        currentFatal = false;
        currentSkipped = false;
        Test *test = t->make();
        if (test == nullptr) {
            WriteLine("out of memory for the test object");
            currentFailed = true;
        } else {
            test->SetUp();
            // An ordinary EXPECT failure in SetUp does not stop the body; a fatal one or a skip
            // does.
            if (!currentFatal && !currentSkipped)
                test->TestBody();
            // Runs in every case, so a fixture must be able to clean up after a SetUp that stopped
            // halfway.
            test->TearDown();
            // Deleted before the verdict is formed, so failures in TearDown or the destructor
            // still count.
            delete test;
        }
        // A test that failed before it skipped has failed, as in GoogleTest.
        const char *verdict = currentFailed    ? "[  FAILED  ] "
                              : currentSkipped ? "[  SKIPPED ] "
                                               : "[       OK ] ";
        Message m;
        // The time is a fixed text; nothing is measured.
        m << verdict << t->suite << "." << t->name << " (0 ms)";
        WriteLine(m.c_str());
        if (currentFailed)
            ++failed;
        else if (currentSkipped)
            ++skipped;
        else
            ++passed;
    }
    WriteNumber("[==========] ", passed + failed + skipped, " tests ran.");
    Message summary;
    summary << passed << " passed, " << failed << " failed, " << skipped << " skipped";
    WriteLine(summary.c_str());
    // Skipped tests do not make the run fail.
    return failed == 0 ? 0 : 1;
}

} // namespace testing

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
