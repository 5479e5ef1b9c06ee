// qsort orders items of any size by the caller's comparison, and bsearch
// finds them in the sorted items.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

namespace {

// The difference of the two tests gives 1, 0 or -1: for 9 and -9 it is 1 - 0. Subtracting y from x
// would overflow for the INT32_MAX and INT32_MIN that the tests sort.
int CompareInts(const void *a, const void *b)
{
    int x = *static_cast<const int *>(a), y = *static_cast<const int *>(b);
    return (x > y) - (x < y);
}

int CompareTexts(const void *a, const void *b)
{
    // The items are pointers, so the comparison gets a pointer to a pointer and follows it once to
    // reach the text.
    return strcmp(*static_cast<const char *const *>(a), *static_cast<const char *const *>(b));
}

// Three-byte records, ordered by their middle byte.
struct Record {
    char first, key, last;
};
static_assert(sizeof(Record) == 3, "an odd size");

int CompareRecords(const void *a, const void *b)
{
    // Both keys widen to int before the subtraction, so it cannot overflow.
    return static_cast<const Record *>(a)->key - static_cast<const Record *>(b)->key;
}

} // namespace

TEST(Qsort, SortsIntsWhateverTheirOrder)
{
    const struct {
        // Only the first count items take part; the rest of both arrays is zero and is not looked
        // at.
        int count;
        int items[8];
        int sorted[8];
    } cases[] = {
        {0, {}, {}},
        {1, {5}, {5}},
        {2, {9, -9}, {-9, 9}},
        {6, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
        {7, {7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7}},
        {8, {3, 1, 3, 2, 1, 3, 2, 1}, {1, 1, 1, 2, 2, 3, 3, 3}},
        {5, {4, 4, 4, 4, 4}, {4, 4, 4, 4, 4}},
        {4, {INT32_MAX, INT32_MIN, 0, -1}, {INT32_MIN, -1, 0, INT32_MAX}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        int items[8];
        // qsort works in place and the table is const, so each case sorts a copy.
        memcpy(items, c.items, sizeof items);
        qsort(items, static_cast<size_t>(c.count), sizeof items[0], CompareInts);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(c.sorted[i], items[i]) << "at " << i;
    }
}

TEST(Qsort, SortsTextsAndOddSizedRecords)
{
    const char *words[] = {"pear", "apple", "fig", "banana", "apple", "cherry"};
    qsort(words, 6, sizeof words[0], CompareTexts);
    const char *sorted[] = {"apple", "apple", "banana", "cherry", "fig", "pear"};
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(sorted[i], words[i]);

    // The two letters of a record match, so a record put together from two others would show. The
    // keys 1, 2, 5, 7, 9 give the order d, b, a, e, c.
    Record records[] = {{'a', 5, 'A'}, {'b', 2, 'B'}, {'c', 9, 'C'}, {'d', 1, 'D'}, {'e', 7, 'E'}};
    qsort(records, 5, sizeof records[0], CompareRecords);
    const char order[] = "dbaec";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(order[i], records[i].first);  // each record moved whole
        EXPECT_EQ(order[i] - 'a' + 'A', records[i].last);
    }
}

TEST(Qsort, ManyItemsEndInOrderAndAllThere)
{
    static int items[600];
    uint32_t state = 7, sum = 0;
    for (int &item : items) {
        state = state * 1103515245u + 12345u;
        // The shift leaves 24 bits, so the cast stays positive and the items run from -500 to 499.
        item = static_cast<int>(state >> 8) % 1000 - 500;
        // The sum wraps modulo 2^32 and does not depend on the order, so it must be the same after
        // sorting.
        sum += static_cast<uint32_t>(item);
    }
    qsort(items, 600, sizeof items[0], CompareInts);
    uint32_t after = static_cast<uint32_t>(items[0]);
    for (int i = 1; i < 600; ++i) {
        ASSERT_LE(items[i - 1], items[i]) << "at " << i;
        after += static_cast<uint32_t>(items[i]);
    }
    EXPECT_EQ(sum, after);
}

TEST(Bsearch, FindsEachItemAndNothingElse)
{
    const int items[] = {-40, -3, 0, 8, 15, 16, 23, 42, 108};
    const size_t count = sizeof items / sizeof items[0];
    // Searches every leading part of the items, from none to all nine, so that odd, even and empty
    // ranges are tried.
    for (size_t n = 0; n <= count; ++n) {
        SCOPED_TRACE(n);
        for (size_t i = 0; i < n; ++i)
            EXPECT_EQ(&items[i], bsearch(&items[i], items, n, sizeof items[0], CompareInts));
        // Values below the first item, in gaps between items and above the last.
        const int absent[] = {-41, -4, 1, 17, 41, 109};
        for (int missing : absent)
            EXPECT_EQ(nullptr, bsearch(&missing, items, n, sizeof items[0], CompareInts)) << missing;
    }
}
