// A change counter per host file, shared by every hosted DOS process of the
// user, so that a read-ahead buffer can tell without a system call whether
// anything that could alter what a read returns (a write, a cut, a lock) has
// happened to its file since it was filled, in this process or another.
//
// The counters live in a small shared-memory table indexed by a hash of the
// file's device and inode; two files on one slot only cost each other's
// buffers a refill. Each word holds the number of changes under way in its
// top 16 bits and the number of changes done below. A change raises the
// first before it touches the file and, in one step, lowers it and raises the
// second after, so a reader that finds the same settled word before filling,
// after filling and before each use of its buffer has read nothing that a
// finished or running change could have made stale. A process killed in the
// middle of a change leaves its slot unsettled: buffering then stays off for
// the files of that slot, which costs speed and never correctness. A process
// that cannot map the table keeps no buffers, and its changes move no word.
//
// Beside each change word the table keeps a count of the byte-range locks
// that hosted DOS processes hold on the files of the slot, so that a read or
// write can tell without a system call that no hosted DOS process holds a
// lock it must respect. A lock raises the count before it is taken and
// lowers it once it is given back, so a query that finds 0 comes before the
// lock, as a host query made at that moment would. A process killed while
// holding locks leaves the count raised: the files of that slot are then
// asked about at every access, as they were before, which costs speed and
// never correctness. Without the table every access asks the host.
#ifndef DOSKIT_PLATFORM_HOSTED_STATE_FILECHANGES_H
#define DOSKIT_PLATFORM_HOSTED_STATE_FILECHANGES_H

#include <stdint.h>
#include <sys/types.h>

namespace doskit {
namespace hosted {

// => the file's change word, or null when the shared table cannot be had
// (then no buffer may be kept for the file).
const uint64_t *ChangeWordOf(dev_t device, ino_t inode);

// => the word's current value.
inline uint64_t ChangeStamp(const uint64_t *word) { return __atomic_load_n(word, __ATOMIC_SEQ_CST); }

// Whether no change is under way at the moment the stamp was taken.
inline bool Settled(uint64_t stamp) { return (stamp >> 48) == 0; }

// Whether no hosted DOS process, this one included, holds a byte-range lock
// on the file (or on another file of its slot). False when the table cannot
// be had: then only the host can say.
bool NoLocksHeld(dev_t device, ino_t inode);
// Raised by one before a lock on the file is taken, lowered by one after a
// lock taken by this process is given back (or was not taken after all).
void CountLockTaken(dev_t device, ino_t inode);
void CountLockGiven(dev_t device, ino_t inode);

// Looks anew, at the next write, at what the standard streams lead to.
void ForgetStreamFiles();

// Brackets one change of a file's content, length or locks.
class FileChange {
public:
    FileChange(dev_t device, ino_t inode);
    // A write to the standard stream `fd` (0-2): a change of the file it
    // leads to when that is a regular file, looked up at the first write.
    explicit FileChange(int streamFd);
    ~FileChange();
    FileChange(const FileChange &) = delete;
    FileChange &operator=(const FileChange &) = delete;

private:
    uint64_t *word_;
};

} // namespace hosted
} // namespace doskit

#endif
