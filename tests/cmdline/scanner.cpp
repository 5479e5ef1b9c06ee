// ArgScanner: each argument form gives its kind, letter, value and text; the
// item and its text follow the scanner's calling rules.
#include <gtest/gtest.h>

#include "cmdline/ArgScanner.h"
#include "platform/crt.h"

namespace {

// An argument vector over copies of the given texts, as main receives one.
class Vector {
public:
    // Packs the copies one after another in storage_ and ends the pointers with a null, as
    // argv[argc] is. Nothing checks the room: count may be at most 7, because the eighth pointer
    // is the closing null, and the texts with their terminators must fit in 640 bytes.
    Vector(const char *const *texts, int count) : count_(count)
    {
        char *at = storage_;
        for (int i = 0; i < count; ++i) {
            size_t length = strlen(texts[i]);
            memcpy(at, texts[i], length + 1);
            pointers_[i] = at;
            at += length + 1;
        }
        pointers_[count] = nullptr;
    }
    int Count() const { return count_; }
    // The pointers lead into this object's own storage_, so the Vector must outlive any scanner
    // over it, and a copied Vector would still point at the texts of the first one.
    char **Pointers() { return pointers_; }

private:
    int count_;
    char *pointers_[8];
    char storage_[640];
};

// One argument and the item it must give. For a FileArgument the letter and value are placeholders
// that the test does not compare.
struct Case {
    const char *argument;
    INTEGER kind;
    char letter;      // checked for kinds 1 to 3
    uint16_t value;   // checked for kinds 2 and 3
    const char *text;
};

// Values are hexadecimal and taken modulo 65536, the sign applied as well: "-x:-1" gives 65536 - 1
// = 65535, "-x:-0X10" gives 65536 - 16 = 0xFFF0, and "-x:-10001" keeps 0x0001 of the digits and
// negates it to 0xFFFF. Reading stops at the first character that does not fit, so "-o:file.txt"
// is the number 15 from its f, while "-o:name" has no digit to start with and becomes a word.
const Case kCases[] = {
    // Numbers: "%x" after the colon.
    {"-x:10", SwitchValue, 'x', 16, ""},
    {"-x:ff", SwitchValue, 'x', 255, ""},
    {"-X:FF", SwitchValue, 'x', 255, ""},
    {"-x:-1", SwitchValue, 'x', 65535, ""},
    {"-x:-8000", SwitchValue, 'x', 0x8000, ""},
    {"-x:+7", SwitchValue, 'x', 7, ""},
    {"-x:12g", SwitchValue, 'x', 18, ""},
    {"-x: \t1f", SwitchValue, 'x', 31, ""},
    {"-x:0x1F", SwitchValue, 'x', 31, ""},
    {"-x:-0X10", SwitchValue, 'x', 0xFFF0, ""},
    {"-x:0x", SwitchValue, 'x', 0, ""},
    {"-x:0xg", SwitchValue, 'x', 0, ""},   // the x is read, the g left
    {"-x:00x5", SwitchValue, 'x', 0, ""},  // an x only after the first 0
    {"-x:\v\f\r\n5", SwitchValue, 'x', 5, ""},
    {"/n:0", SwitchValue, 'n', 0, ""},
    // Too large for 16 bits: the low 16 bits, however many digits.
    {"-x:10000", SwitchValue, 'x', 0, ""},
    {"-x:12345", SwitchValue, 'x', 0x2345, ""},
    {"-x:deadBEEF", SwitchValue, 'x', 0xBEEF, ""},
    {"-x:123456789", SwitchValue, 'x', 0x6789, ""},
    {"-x:123456789abcdef0123", SwitchValue, 'x', 0x0123, ""},
    {"-x:fffffffffffffffffffff", SwitchValue, 'x', 0xFFFF, ""},
    {"-x:-123456789abcdef00001", SwitchValue, 'x', 0xFFFF, ""},
    {"-x:-10001", SwitchValue, 'x', 0xFFFF, ""},
    {"-x:0000000000000000000000ff", SwitchValue, 'x', 255, ""},
    {"-x:0x00000000000000000000ab", SwitchValue, 'x', 0xAB, ""},
    // A value that starts with a hexadecimal digit is a number.
    {"-o:file.txt", SwitchValue, 'o', 15, ""},
    {"-o:bad", SwitchValue, 'o', 0xBAD, ""},
    // Words: "%s" when no digit was read.
    {"-o:name", SwitchValue, 'o', 0, "name"},
    {"-o: name", SwitchValue, 'o', 0, "name"},
    {"-o:name two", SwitchValue, 'o', 0, "name"},
    {"-o:-", SwitchValue, 'o', 0, "-"},
    {"-o:-name", SwitchValue, 'o', 0, "-name"},
    {"-o:x12", SwitchValue, 'o', 0, "x12"},
    {"-o:-+5", SwitchValue, 'o', 0, "-+5"},  // one sign only
    {"-o:+", SwitchValue, 'o', 0, "+"},
    {"-a::5", SwitchValue, 'a', 0, ":5"},
    // Nothing to read.
    {"-x:", BadSwitchValue, 'x', 0, ""},
    {"/x:   ", BadSwitchValue, 'x', 0, ""},
    {"-x:\t", BadSwitchValue, 'x', 0, ""},
    // Switches.
    {"/I", Switch, 'i', 0, ""},
    {"-i", Switch, 'i', 0, ""},
    {"-", Switch, '\0', 0, ""},
    {"/", Switch, '\0', 0, ""},
    {"-abc", Switch, 'a', 0, ""},
    {"-x;5", Switch, 'x', 0, ""},
    {"-1", Switch, '1', 0, ""},
    {"/?", Switch, '?', 0, ""},
    {"-\xC9", Switch, '\xC9', 0, ""},  // only A-Z are lower-cased
    {"-:x", Switch, ':', 0, ""},
    // File arguments.
    {"C:\\DATA", FileArgument, 0, 0, "C:\\DATA"},
    {":abc", FileArgument, 0, 0, ":abc"},
    {"\\DOS\\EDIT.COM", FileArgument, 0, 0, "\\DOS\\EDIT.COM"},
    {"a-b/c", FileArgument, 0, 0, "a-b/c"},
    {"My File.TXT", FileArgument, 0, 0, "My File.TXT"},
    {"", FileArgument, 0, 0, ""},
};

} // namespace

TEST(ArgScanner, EachArgumentFormGivesItsItem)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.argument);
        // The scanner passes over entry 0, the program's name, so the argument under test is the
        // first item.
        const char *texts[] = {"PROG", c.argument};
        Vector argv(texts, 2);
        ArgScanner scanner(argv.Count(), argv.Pointers());
        ArgItem *item = nullptr;
        ASSERT_TRUE(scanner.Next(&item));
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(c.kind, item->Kind());
        if (c.kind != FileArgument) {
            EXPECT_EQ(c.letter, item->Letter());
        }
        if (c.kind == SwitchValue || c.kind == BadSwitchValue) {
            EXPECT_EQ(c.value, item->Value());
        }
        EXPECT_STREQ(c.text, item->Text());
        // One argument gives one item, even when part of it was not read: the g of "-x:12g" must
        // not come back as a second item.
        EXPECT_FALSE(scanner.Next(&item));
    }
}

// Next stores the item pointer even when it returns false, so a caller may look at the item after
// a scan that found nothing.
TEST(ArgScanner, NoArgumentsStillSetsTheItem)
{
    const char *texts[] = {"PROG"};
    Vector argv(texts, 1);
    ArgScanner scanner(argv.Count(), argv.Pointers());
    ArgItem *item = nullptr;
    EXPECT_FALSE(scanner.Next(&item));
    ASSERT_NE(nullptr, item);
    EXPECT_STREQ("", item->Text());
}

// The scanner hands out the same record each time. A caller that needs an item's text or value
// after the following call to Next must copy it first.
TEST(ArgScanner, ItemIsOneRecordReusedByEveryCall)
{
    const char *texts[] = {"PROG", "a.txt", "-X", "-o:name", "-v:1f"};
    Vector argv(texts, 5);
    ArgScanner scanner(static_cast<INTEGER>(argv.Count()), argv.Pointers());
    ArgItem *first = nullptr;
    ASSERT_TRUE(scanner.Next(&first));
    EXPECT_STREQ("a.txt", first->Text());

    ArgItem *item = nullptr;
    ASSERT_TRUE(scanner.Next(&item));
    // The same address as before, so first now describes "-X" and no longer "a.txt".
    EXPECT_EQ(first, item);
    EXPECT_EQ(Switch, item->Kind());
    EXPECT_STREQ("", item->Text());  // the file argument's text is gone

    ASSERT_TRUE(scanner.Next(&item));
    EXPECT_STREQ("name", item->Text());
    ASSERT_TRUE(scanner.Next(&item));
    EXPECT_EQ(31, item->Value());
    EXPECT_STREQ("", item->Text());  // a number leaves the text empty

    // Past the end: false every time, the text emptied, the rest kept.
    for (int i = 0; i < 3; ++i) {
        // Cleared on each pass, so the comparison with first shows that every failing call stores
        // the pointer again.
        item = nullptr;
        EXPECT_FALSE(scanner.Next(&item));
        EXPECT_EQ(first, item);
        EXPECT_EQ(SwitchValue, item->Kind());
        EXPECT_EQ('v', item->Letter());
        EXPECT_EQ(31, item->Value());
    }
    // The scan above ended on a number, whose text was empty already. This one ends on a word, so
    // only here can the emptying of the text at the end be seen.
    const char *named[] = {"PROG", "-o:name"};
    Vector last(named, 2);
    ArgScanner words(last.Count(), last.Pointers());
    ASSERT_TRUE(words.Next(&item));
    EXPECT_FALSE(words.Next(&item));
    EXPECT_STREQ("", item->Text());
}

// Holds the kinds to fixed numbers, so reordering the enumerators fails here. The last check is
// that a kind can also be named through ArgItem.
TEST(ArgScanner, KindsKeepTheirNumbers)
{
    EXPECT_EQ(0, FileArgument);
    EXPECT_EQ(1, Switch);
    EXPECT_EQ(2, SwitchValue);
    EXPECT_EQ(3, BadSwitchValue);
    EXPECT_EQ(Switch, ArgItem::Switch);
}

// The count includes the program's name, so 0 and negative counts leave no arguments. Next must
// then return false and still supply an item.
TEST(ArgScanner, CountsThatLeaveNothingToScan)
{
    const char *texts[] = {"PROG", "a.txt"};
    Vector argv(texts, 2);
    const INTEGER counts[] = {0, -1, INT16_MIN};
    for (INTEGER count : counts) {
        SCOPED_TRACE(count);
        // The vector does hold "a.txt" after the name, so a scanner that ignored the count would
        // find it and return true.
        ArgScanner scanner(count, argv.Pointers());
        ArgItem *item = nullptr;
        EXPECT_FALSE(scanner.Next(&item));
        EXPECT_NE(nullptr, item);
    }
    // The count promises one argument but there is no vector. The scan has to end at once instead
    // of reading through the null pointer.
    ArgScanner none(2, nullptr);
    ArgItem *item = nullptr;
    EXPECT_FALSE(none.Next(&item));
    EXPECT_NE(nullptr, item);
}

// An item's text holds 79 characters and a terminator. Longer file names and words are cut there,
// and the item keeps its kind.
TEST(ArgScanner, LongTextsKeepTheir79FirstCharacters)
{
    char longName[200];
    memset(longName, 'n', sizeof longName - 1);
    longName[sizeof longName - 1] = 0;
    // The one character unlike the rest, so a text taken from anywhere but the start of longName
    // fails the comparison below.
    longName[0] = 'F';
    char longWord[130] = "-o:";
    // Fills 126 w after "-o:" and leaves the last byte for the terminator: 130 - 4 = 126.
    memset(longWord + 3, 'w', sizeof longWord - 4);
    longWord[sizeof longWord - 1] = 0;
    // longName has 199 characters, so starting at offset 200 - 80 = 120 leaves 79, which fits
    // whole, and offset 119 leaves 80, the shortest name that loses a character.
    const struct {
        const char *argument;
        INTEGER kind;
        size_t length;
    } cases[] = {
        {longName + sizeof longName - 80, FileArgument, 79},  // exactly 79: whole
        {longName + sizeof longName - 81, FileArgument, 79},
        {longName, FileArgument, 79},
        {longWord, SwitchValue, 79},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.argument);
        const char *texts[] = {"PROG", c.argument};
        Vector argv(texts, 2);
        ArgScanner scanner(argv.Count(), argv.Pointers());
        ArgItem *item = nullptr;
        ASSERT_TRUE(scanner.Next(&item));
        EXPECT_EQ(c.kind, item->Kind());
        EXPECT_EQ(c.length, strlen(item->Text()));
        // A word's text starts after the three characters of "-o:", a file name's at the
        // argument's first character.
        const char *source = c.kind == FileArgument ? c.argument : c.argument + 3;
        // Compares only the kept length, since the source may run on past the cut.
        EXPECT_EQ(0, memcmp(source, item->Text(), c.length));
    }
}

TEST(ArgScanner, MainsIntCountIsAccepted)
{
    const char *texts[] = {"PROG", "-q"};
    Vector argv(texts, 2);
    // The count goes in as a plain int, without the cast to INTEGER used in
    // ItemIsOneRecordReusedByEveryCall.
    int argc = argv.Count();
    ArgScanner scanner(argc, argv.Pointers());
    ArgItem *item;
    ASSERT_TRUE(scanner.Next(&item));
    EXPECT_EQ('q', item->Letter());
}

// For a plain switch the rest begins after its letter, for a number at the first character not
// read, and for a word at the blank that ended it. "-abc:5" has no colon right after its letter,
// so it is a plain switch and leaves "bc:5". In "-x:0x0x" the first 0x is the prefix and the next
// 0 the digit, which leaves "x".
TEST(ArgScanner, RestIsWhatTheItemLeftOfTheArgument)
{
    const struct {
        const char *argument;
        const char *rest;
    } cases[] = {
        {"/SX", "X"},
        {"/S", ""},
        {"-abc", "bc"},
        {"-abc:5", "bc:5"},
        {"-x;5", ";5"},
        {"-", ""},
        {"/", ""},
        {"-x:12g", "g"},
        {"-x:ff", ""},
        {"-x: \t1f", ""},
        {"-x:1f ", " "},
        {"-x:-8000z", "z"},
        {"-x:0xg", "g"},
        {"-x:00x5", "x5"},
        {"-x:+0x", ""},
        {"-x:0x0x", "x"},
        {"-o:-+5 z", " z"},
        {"-o:name", ""},
        {"-o:name two", " two"},
        {"-o: name", ""},
        {"-x:", ""},
        {"/x:   ", ""},
        {"C:\\DATA", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.argument);
        const char *texts[] = {"PROG", c.argument};
        Vector argv(texts, 2);
        ArgScanner scanner(argv.Count(), argv.Pointers());
        ArgItem *item = nullptr;
        ASSERT_TRUE(scanner.Next(&item));
        EXPECT_STREQ(c.argument, scanner.Argument());
        EXPECT_STREQ(c.rest, scanner.Rest());
        // The rest is the argument's own tail, not a copy.
        const char *argument = scanner.Argument();
        // The rest must end where the argument ends: for "-x:12g", 6 characters with a rest of 1,
        // it points at offset 5.
        EXPECT_EQ(argument + strlen(argument) - strlen(c.rest), scanner.Rest());
    }
}

// Before the first Next and after the last, Argument and Rest give empty strings and not null, so
// they can be read at any time.
TEST(ArgScanner, ArgumentFollowsEachNext)
{
    char longName[120];
    memset(longName, 'n', sizeof longName - 1);
    longName[sizeof longName - 1] = 0;
    char longWord[100] = "/o:";
    memset(longWord + 3, 'w', sizeof longWord - 4);
    longWord[sizeof longWord - 1] = 0;
    const char *texts[] = {"PROG", longName, "/Q", longWord};
    Vector argv(texts, 4);
    ArgScanner scanner(argv.Count(), argv.Pointers());
    EXPECT_STREQ("", scanner.Argument());
    EXPECT_STREQ("", scanner.Rest());

    // Nothing is cut from the argument; the rest is what the text lost.
    ArgItem *item = nullptr;
    ASSERT_TRUE(scanner.Next(&item));
    EXPECT_STREQ(longName, scanner.Argument());
    // 119 characters less the 79 kept leave 40.
    EXPECT_EQ(sizeof longName - 1 - 79, strlen(scanner.Rest()));
    // A null pointer is allowed when the item is not wanted; the scan moves on all the same.
    ASSERT_TRUE(scanner.Next(nullptr));
    EXPECT_STREQ("/Q", scanner.Argument());
    ASSERT_TRUE(scanner.Next(&item));
    EXPECT_STREQ(longWord, scanner.Argument());
    // 96 w follow "/o:", so 96 - 79 = 17 are left.
    EXPECT_EQ(sizeof longWord - 4 - 79, strlen(scanner.Rest()));

    // Past the end nothing is being scanned.
    EXPECT_FALSE(scanner.Next(&item));
    EXPECT_STREQ("", scanner.Argument());
    EXPECT_STREQ("", scanner.Rest());

    // A null entry in the vector reads as an empty file argument.
    char *holes[] = {nullptr, nullptr, nullptr};
    // The count, not a null entry, decides where the scan ends: with a count of 2, the null at
    // index 1 is still scanned as an argument.
    ArgScanner sparse(2, holes);
    ASSERT_TRUE(sparse.Next(&item));
    EXPECT_EQ(FileArgument, item->Kind());
    EXPECT_STREQ("", sparse.Argument());
    EXPECT_STREQ("", sparse.Rest());
}
