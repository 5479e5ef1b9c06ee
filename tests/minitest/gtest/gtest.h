// A freestanding subset of GoogleTest's macros for the real-mode test
// programs: TEST, TEST_F, the EXPECT_ and ASSERT_ comparisons, string and
// floating-point checks, SCOPED_TRACE, GTEST_SKIP and streamed messages.
// Parameterised tests, death tests and matchers are not offered.
#ifndef DOSKIT_MINITEST_GTEST_H
#define DOSKIT_MINITEST_GTEST_H

#include <stddef.h>
#include <stdint.h>

namespace testing {

// A failure message built with <<; it keeps what fits into its buffer.
class Message {
public:
    Message();
    Message(const Message &other);
    Message &operator=(const Message &other);
    Message &operator<<(const char *text);
    // Without this overload a plain char pointer would match the template below better than const
    // char *, and print as "(object)".
    Message &operator<<(char *text) { return *this << static_cast<const char *>(text); }
    Message &operator<<(char c);
    // Signed and unsigned char print as numbers, so a uint8_t of 3 shows as 3; only plain char
    // prints as a character.
    Message &operator<<(signed char v) { return Signed(v); }
    Message &operator<<(unsigned char v) { return Unsigned(v); }
    Message &operator<<(short v) { return Signed(v); }
    Message &operator<<(unsigned short v) { return Unsigned(v); }
    Message &operator<<(int v) { return Signed(v); }
    Message &operator<<(unsigned v) { return Unsigned(v); }
    Message &operator<<(long v) { return Signed(v); }
    Message &operator<<(unsigned long v) { return Unsigned(v); }
    Message &operator<<(long long v) { return Signed(v); }
    Message &operator<<(unsigned long long v) { return Unsigned(v); }
    Message &operator<<(bool v) { return *this << (v ? "true" : "false"); }
    Message &operator<<(double v);
    Message &operator<<(float v) { return *this << static_cast<double>(v); }
    Message &operator<<(decltype(nullptr)) { return *this << "(nullptr)"; }
    // Takes const void * alone. Apart from the char pointers, other object pointers match the
    // template better and print as "(object)".
    Message &operator<<(const void *p);
    Message &operator<<(const Message &other) { return *this << other.c_str(); }
    // Catches every type without an overload of its own, so a check on such values still compiles.
    template <class T> Message &operator<<(const T &value) { return Other(value); }
    // The pointer is into this object: it is good only while the message lives, and later
    // streaming changes the text behind it.
    const char *c_str() const { return text_; }

private:
    template <class T> Message &Other(const T &value)
    {
        // if constexpr drops the cast for types that are not enums, where it might not compile.
        // The compiler's own __is_enum does without a library header.
        if constexpr (__is_enum(T))
            return Signed(static_cast<long long>(value));
        else
            return *this << "(object)";
    }
    Message &Signed(long long v);
    Message &Unsigned(unsigned long long v);
    // Holds 319 characters and the terminator; what goes beyond is dropped without notice.
    char text_[320];
    // Characters in use, not counting the terminator.
    size_t length_;
};

class Test {
public:
    // Virtual because the runner deletes each test through a Test pointer.
    virtual ~Test() {}
    virtual void SetUp() {}
    virtual void TearDown() {}
    virtual void TestBody() = 0;
    // These three tell of the test now running; the runner clears the flags behind them before it
    // makes the next test.
    static bool HasFailure();
    static bool HasFatalFailure();
    static bool IsSkipped();
};

// One static record for each test. The records are themselves the links of the list, so
// registering allocates nothing.
struct TestInfo {
    const char *suite;
    const char *name;
    // Makes the test object just before its run, so fixtures do not all exist at once.
    Test *(*make)();
    // Filled in by Register when a later test is added. A record may be registered only once, or
    // the list would run in a circle.
    TestInfo *next;
};

// Takes no options; it is here so that a main written for GoogleTest compiles.
inline void InitGoogleTest(int *, char **) {}
int RunAllTests();

class ScopedTrace {
public:
    // Turns the message into text at once, so later changes to the variables in it do not show in
    // the trace.
    template <class T> ScopedTrace(const char *file, int line, const T &message) : file_(file), line_(line)
    {
        message_ << message;
        Push();
    }
    ~ScopedTrace();
    // The list of live traces holds the address of this object, so a copy would upset the list
    // when it is destroyed.
    ScopedTrace(const ScopedTrace &) = delete;
    ScopedTrace &operator=(const ScopedTrace &) = delete;

private:
    void Push();
    Message message_;
    // Only the pointer is kept, which is enough for the __FILE__ literal that SCOPED_TRACE passes.
    const char *file_;
    int line_;
    // The trace that was innermost before this one, put back by the destructor.
    ScopedTrace *outer_;
    friend struct Reporting;
};

namespace internal {

// The result carries no news: it gives the macro a value with which to initialise a static, and so
// a way to run this before main.
bool Register(TestInfo *info);

// The outcome of one check: true, or false with a description of the values.
class Outcome {
public:
    explicit Outcome(bool ok) : ok_(ok) {}
    // Being explicit, it works in the condition of DK_CHECK_ but does not let an outcome slip into
    // arithmetic.
    explicit operator bool() const { return ok_; }
    Message &Text() { return text_; }
    const Message &Text() const { return text_; }

private:
    bool ok_;
    Message text_;
};

// Receives the streamed user message and reports the failure.
class Failure {
public:
    Failure(const char *file, int line, const Outcome &outcome, bool fatal);
    // An assignment binds more weakly than <<, so everything the user streams is gathered in the
    // Message before this runs. It returns void so that an ASSERT can write return in front of it.
    void operator=(const Message &message) const;

private:
    const char *file_;
    int line_;
    // A reference is enough: the outcome is declared in the condition of the if in DK_CHECK_ and
    // lives until its else branch is done.
    const Outcome &outcome_;
    bool fatal_;
};

// The comparison is already made when this is called; the values are turned into text only when it
// failed.
template <class A, class B>
Outcome Relation(bool ok, const char *op, const char *aText, const char *bText, const A &a, const B &b)
{
    Outcome o(ok);
    if (!ok)
        o.Text() << "Expected: (" << aText << ") " << op << " (" << bText << "), actual: " << a << " vs "
                 << b;
    return o;
}

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
// The operands arrive as references, so each macro argument is evaluated once even though its text
// is shown too. They compare by the usual conversions of the language, so -1 equals the largest
// unsigned int.
template <class A, class B> Outcome CheckEQ(const char *x, const char *y, const A &a, const B &b)
{
    return Relation(a == b, "==", x, y, a, b);
}
template <class A, class B> Outcome CheckNE(const char *x, const char *y, const A &a, const B &b)
{
    return Relation(a != b, "!=", x, y, a, b);
}
template <class A, class B> Outcome CheckLT(const char *x, const char *y, const A &a, const B &b)
{
    return Relation(a < b, "<", x, y, a, b);
}
template <class A, class B> Outcome CheckLE(const char *x, const char *y, const A &a, const B &b)
{
    return Relation(a <= b, "<=", x, y, a, b);
}
template <class A, class B> Outcome CheckGT(const char *x, const char *y, const A &a, const B &b)
{
    return Relation(a > b, ">", x, y, a, b);
}
template <class A, class B> Outcome CheckGE(const char *x, const char *y, const A &a, const B &b)
{
    return Relation(a >= b, ">=", x, y, a, b);
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

Outcome CheckBool(bool value, bool expected, const char *text);
// The flag equal is the result wanted, so the same function serves STREQ with true and STRNE with
// false.
Outcome CheckStrEQ(const char *x, const char *y, const char *a, const char *b, bool equal, bool ignoreCase);
Outcome CheckDoubleEQ(const char *x, const char *y, double a, double b);
Outcome CheckNear(const char *x, const char *y, double a, double b, double limit);
Outcome Fail(const char *text);

// Receives the streamed reason of a skip and reports it.
class Skip {
public:
    Skip(const char *file, int line) : file_(file), line_(line) {}
    // Returns void for the same reason as Failure: GTEST_SKIP puts return in front of it.
    void operator=(const Message &reason) const;

private:
    const char *file_;
    int line_;
};

} // namespace internal
} // namespace testing

// Two tests with the same suite and name in one scope give the same class name, and do not
// compile.
#define DK_TEST_CLASS_(suite, name) suite##_##name##_Test

// Each test's name, "Suite.Name", in a section that is not loaded: the
// build reads the list from the linked program, as a host build asks a
// GoogleTest program for its tests.
#define DK_LIST_TEST_(suite, name)                                                                 \
    asm(".pushsection .dk_tests,\"\",@progbits\n\t.asciz \"" #suite "." #name "\"\n\t.popsection");

// Makes a class for the test, its record, and a static whose initialiser registers the record
// before main. It ends in the head of TestBody, so the braces after TEST become the body. The
// record has to be defined before the static that passes it on.
#define DK_TEST_(suite, name, base)                                                                \
    class DK_TEST_CLASS_(suite, name) : public base {                                             \
    public:                                                                                        \
        void TestBody() override;                                                                  \
        static ::testing::Test *Make() { return new DK_TEST_CLASS_(suite, name); }                 \
        static ::testing::TestInfo info;                                                           \
        static bool registered;                                                                    \
    };                                                                                             \
    ::testing::TestInfo DK_TEST_CLASS_(suite, name)::info = {#suite, #name,                        \
                                                             &DK_TEST_CLASS_(suite, name)::Make,   \
                                                             nullptr};                             \
    bool DK_TEST_CLASS_(suite, name)::registered =                                                 \
        ::testing::internal::Register(&DK_TEST_CLASS_(suite, name)::info);                         \
    DK_LIST_TEST_(suite, name)                                                                     \
    void DK_TEST_CLASS_(suite, name)::TestBody()

#define TEST(suite, name) DK_TEST_(suite, name, ::testing::Test)
// The fixture name serves twice, as the suite shown in the report and as the base class.
#define TEST_F(fixture, name) DK_TEST_(fixture, name, fixture)

// The switch keeps an else after an unbraced if with a check in it from joining the if inside the
// macro. The outcome is declared in the condition, so it is evaluated once and is still there in
// the else. The macro ends in an open Message, to which the user's own << can be added.
#define DK_CHECK_(outcome, fatal, on_failure)                                                      \
    switch (0)                                                                                     \
    case 0:                                                                                        \
    default:                                                                                       \
        if (const ::testing::internal::Outcome dk_outcome_ = (outcome))                            \
            ;                                                                                      \
        else                                                                                       \
            on_failure ::testing::internal::Failure(__FILE__, __LINE__, dk_outcome_, fatal) =      \
                ::testing::Message()

// With on_failure empty, the function goes on after the failure.
#define DK_EXPECT_(outcome) DK_CHECK_(outcome, false, )
// The return leaves only the function it stands in, which must return void. In a helper, the
// calling test goes on unless it asks HasFatalFailure.
#define DK_ASSERT_(outcome) DK_CHECK_(outcome, true, return)

// The double negation makes a bool of anything with a truth value, pointers and explicit
// conversions included.
#define EXPECT_TRUE(c) DK_EXPECT_(::testing::internal::CheckBool(!!(c), true, #c))
#define EXPECT_FALSE(c) DK_EXPECT_(::testing::internal::CheckBool(!!(c), false, #c))
#define ASSERT_TRUE(c) DK_ASSERT_(::testing::internal::CheckBool(!!(c), true, #c))
#define ASSERT_FALSE(c) DK_ASSERT_(::testing::internal::CheckBool(!!(c), false, #c))

#define EXPECT_EQ(a, b) DK_EXPECT_(::testing::internal::CheckEQ(#a, #b, a, b))
#define EXPECT_NE(a, b) DK_EXPECT_(::testing::internal::CheckNE(#a, #b, a, b))
#define EXPECT_LT(a, b) DK_EXPECT_(::testing::internal::CheckLT(#a, #b, a, b))
#define EXPECT_LE(a, b) DK_EXPECT_(::testing::internal::CheckLE(#a, #b, a, b))
#define EXPECT_GT(a, b) DK_EXPECT_(::testing::internal::CheckGT(#a, #b, a, b))
#define EXPECT_GE(a, b) DK_EXPECT_(::testing::internal::CheckGE(#a, #b, a, b))
#define ASSERT_EQ(a, b) DK_ASSERT_(::testing::internal::CheckEQ(#a, #b, a, b))
#define ASSERT_NE(a, b) DK_ASSERT_(::testing::internal::CheckNE(#a, #b, a, b))
#define ASSERT_LT(a, b) DK_ASSERT_(::testing::internal::CheckLT(#a, #b, a, b))
#define ASSERT_LE(a, b) DK_ASSERT_(::testing::internal::CheckLE(#a, #b, a, b))
#define ASSERT_GT(a, b) DK_ASSERT_(::testing::internal::CheckGT(#a, #b, a, b))
#define ASSERT_GE(a, b) DK_ASSERT_(::testing::internal::CheckGE(#a, #b, a, b))

// The last two arguments are the result wanted and whether case is ignored.
#define EXPECT_STREQ(a, b) DK_EXPECT_(::testing::internal::CheckStrEQ(#a, #b, a, b, true, false))
#define EXPECT_STRNE(a, b) DK_EXPECT_(::testing::internal::CheckStrEQ(#a, #b, a, b, false, false))
#define EXPECT_STRCASEEQ(a, b) DK_EXPECT_(::testing::internal::CheckStrEQ(#a, #b, a, b, true, true))
#define ASSERT_STREQ(a, b) DK_ASSERT_(::testing::internal::CheckStrEQ(#a, #b, a, b, true, false))
#define ASSERT_STRNE(a, b) DK_ASSERT_(::testing::internal::CheckStrEQ(#a, #b, a, b, false, false))

#define EXPECT_DOUBLE_EQ(a, b) DK_EXPECT_(::testing::internal::CheckDoubleEQ(#a, #b, a, b))
#define ASSERT_DOUBLE_EQ(a, b) DK_ASSERT_(::testing::internal::CheckDoubleEQ(#a, #b, a, b))
#define EXPECT_NEAR(a, b, limit) DK_EXPECT_(::testing::internal::CheckNear(#a, #b, a, b, limit))
#define ASSERT_NEAR(a, b, limit) DK_ASSERT_(::testing::internal::CheckNear(#a, #b, a, b, limit))

// Records a failure and goes on, while FAIL also leaves the function.
#define ADD_FAILURE() DK_EXPECT_(::testing::internal::Fail("Failed"))
#define FAIL() DK_ASSERT_(::testing::internal::Fail("Failed"))
#define SUCCEED() static_cast<void>(0)
// Ends the test (or, from SetUp, skips its body) as skipped, with the reason streamed.
#define GTEST_SKIP() return ::testing::internal::Skip(__FILE__, __LINE__) = ::testing::Message()

#define DK_CONCAT2_(a, b) a##b
#define DK_CONCAT_(a, b) DK_CONCAT2_(a, b)
// Declares a local object, so the trace holds until the end of the enclosing block. Two in one
// block must stand on different lines to get different names.
#define SCOPED_TRACE(message)                                                                      \
    ::testing::ScopedTrace DK_CONCAT_(dk_trace_, __LINE__)(__FILE__, __LINE__, message)

#define RUN_ALL_TESTS() ::testing::RunAllTests()

#endif
