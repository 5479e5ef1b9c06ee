// Sorting and searching sorted items. qsort is a heap sort: no recursion and
// no memory, and n log n comparisons whatever the order of the items.
#include <stdlib.h>

namespace {

typedef int (*Compare)(const void *, const void *);

void Swap(char *a, char *b, size_t size)
{
    for (; size != 0; --size, ++a, ++b) {
        char t = *a;
        *a = *b;
        *b = t;
    }
}

// Moves the item at root down until the items below it are not greater.
void SiftDown(char *items, size_t root, size_t count, size_t size, Compare compare)
{
    for (;;) {
        size_t child = 2 * root + 1;
        if (child >= count)
            return;
        if (child + 1 < count && compare(items + child * size, items + (child + 1) * size) < 0)
            ++child;
        if (compare(items + root * size, items + child * size) >= 0)
            return;
        Swap(items + root * size, items + child * size, size);
        root = child;
    }
}

} // namespace

extern "C" {

void qsort(void *base, size_t count, size_t size, Compare compare)
{
    char *items = static_cast<char *>(base);
    if (count < 2 || size == 0)
        return;
    for (size_t root = count / 2; root-- != 0;)
        SiftDown(items, root, count, size, compare);
    for (size_t last = count - 1; last != 0; --last) {
        Swap(items, items + last * size, size);
        SiftDown(items, 0, last, size, compare);
    }
}

void *bsearch(const void *key, const void *base, size_t count, size_t size, Compare compare)
{
    const char *items = static_cast<const char *>(base);
    while (count != 0) {
        const char *middle = items + (count / 2) * size;
        int order = compare(key, middle);
        if (order == 0)
            return const_cast<char *>(middle);
        if (order > 0) {
            items = middle + size;
            count -= count / 2 + 1;
        } else {
            count /= 2;
        }
    }
    return nullptr;
}

} // extern "C"
