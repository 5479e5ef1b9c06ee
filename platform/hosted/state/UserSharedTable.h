// A table in shared memory that every hosted DOS process of the user maps by
// one name. It is made 0600 where none stands; one another user owns, or
// that others could write, is not to be trusted and is not used.
#ifndef DOSKIT_PLATFORM_HOSTED_STATE_USERSHAREDTABLE_H
#define DOSKIT_PLATFORM_HOSTED_STATE_USERSHAREDTABLE_H

#include <stddef.h>

namespace doskit {
namespace hosted {

// => the first `bytes` bytes of the shared-memory object `name` ("/..."),
// grown to that size where it is smaller, or null when there is no such
// table to be had or it is not to be trusted.
void *MapUserSharedTable(const char *name, size_t bytes);

} // namespace hosted
} // namespace doskit

#endif
