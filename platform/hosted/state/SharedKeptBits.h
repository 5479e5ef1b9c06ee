// The hidden, system and archive bits files keep in their extended
// attribute, remembered for every hosted DOS process of the user, so that a
// program started after another one has read a file's attributes need not
// read them again. An entry is keyed by the file's device, inode and change
// time (nanoseconds): every change of an extended attribute, as of the inode
// at all, moves the change time, so an entry found is still true. Only reads
// whose change time had settled when the read began are kept (the rule of the
// per-process memo, FolderView.h's SettledBefore), so that a change made
// after the read cannot have kept the change time the entry is filed under.
//
// The table lives in shared memory ("/doskit-kept-bits-b-<uid>", mode 0600):
// blocks chosen by device and inode, each naming the consecutive inodes of
// one device whose entries it holds, each entry two words written with
// single atomic stores, the change time and the bits under a check over the
// whole key. Processes write at once, so a block may hold words of several
// writes; a reader takes an entry only when its block names the file's
// inodes, its change time is the file's and its check holds over what it
// read, and anything else is a miss. The table is outside input: its content
// only ever decides whether an entry is taken, never where a read goes. A
// table another user owns, or that others could write, is not used; then
// only the per-process memo serves.
#ifndef DOSKIT_PLATFORM_HOSTED_STATE_SHAREDKEPTBITS_H
#define DOSKIT_PLATFORM_HOSTED_STATE_SHAREDKEPTBITS_H

#include <stddef.h>
#include <stdint.h>
#include <sys/stat.h>

namespace doskit {
namespace hosted {

// => true and the bits kept for the file `status` describes, when some
// process has read them at its present change time.
bool FindSharedKeptBits(const struct stat &status, uint8_t &bits);

// Files the bits a settled, lasting read gave for the file `status`
// described before the read. Nothing happens without the table, or for a key
// it cannot hold (a device above 32 bits, a change time before 1970).
void KeepSharedKeptBits(const struct stat &status, uint8_t bits);

// Empties the table for every process of the user.
void EmptySharedKeptBits();

// Tests: the shared-memory object the table is mapped from, mapped anew at
// its next use; null or "" for the user's own.
void UseSharedKeptBitsTable(const char *name);
// The size of the table, in bytes.
size_t SharedKeptBitsTableBytes();

} // namespace hosted
} // namespace doskit

#endif
