// A jail for the hosted DOS: a fresh folder holding the drives' folders and,
// beside them, a sentinel tree that no DOS call may reach.
//
//   <jail>/c        C:, fixed, label FUZZ; made afresh for every input
//   <jail>/a        A:, removable; made afresh for every input
//   <jail>/d        D:, CD-ROM, label DATA; never changes
//   <jail>/outside  the sentinel tree; C: holds symlinks that lead into it
//
// Check() compares everything but C: and A: with how it was made: each
// entry's type, mode, size, modification and change times and symlink
// target, and that nothing was added; and it reads the inotify events of the
// sentinel folders and of the jail, so that an open or a listing of anything
// outside the drives is caught too. Kept for the life of the process and
// removed at its exit.
#ifndef DOSKIT_FUZZ_JAIL_H
#define DOSKIT_FUZZ_JAIL_H

#include <string>

namespace doskit_fuzz {

class Jail {
public:
    // Made on the first call: the folders, the sentinel tree, DOSKIT_DRIVES
    // and the hosted DOS's drive table.
    static Jail &Get();

    const std::string &Root() const { return root_; }
    std::string Host(const std::string &relative) const { return root_ + "/" + relative; }

    // The start of an input: the hosted DOS back to its start-up state over
    // the jail's drives, and (unless remake is false) C: and A: as they were made.
    void Reset(bool remake = true);
    // Aborts with what changed when anything outside C: and A: did.
    void Check();

private:
    Jail();
    void MakeDrives();
    std::string Snapshot() const;
    std::string Drain();

    std::string root_;
    std::string snapshot_;
    int notify_ = -1;
};

} // namespace doskit_fuzz

#endif
