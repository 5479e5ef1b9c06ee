// A find first for callers that keep only the folders they find, such as a
// tree walk's pass over the subdirectories.
#ifndef DOSKIT_KERNEL_FOLDERSEARCH_H
#define DOSKIT_KERNEL_FOLDERSEARCH_H

#include <stdint.h>

#include "kernel/DosTypes.h"

namespace doskit {
namespace kernel {

// As DosFindFirst, with the same slot, record and result, and DosFindNext
// goes on with it; a DOS that knows an entry's type before it looks at the
// entry may leave out what is no folder, and "." and ".." after the first
// entry. Real DOS gives every entry, so the caller still skips the files and
// those two.
uint16_t FindFirstFolders(const char *pattern, HDIR *phdir, uint16_t attribute, FILEFINDBUF *pfindbuf);

} // namespace kernel
} // namespace doskit

#endif
