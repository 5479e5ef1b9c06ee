// Which DOS the tests run on, for the checks an emulator cannot pass. Each
// departure is listed in tests/DOSBOX.md with what the emulator does instead.
#ifndef DOSKIT_TESTS_TARGET_H
#define DOSKIT_TESTS_TARGET_H

#include <gtest/gtest.h>

namespace doskit_test {

// Ways a DOS emulator was seen to differ from DOS.
enum class Departure {
    NoFileSharing,                   // locks never conflict; every sharing mode succeeds
    LockCallUnsupported,             // 5Ch fails with 1, also for a handle that is not open
    AttributesNotKept,               // 4301h succeeds and stores nothing
    HiddenEntriesListed,             // searches for ordinary files list hidden and system ones
    ReadOnlyNotEnforced,             // a read-only file can be deleted and opened for writing
    MissingDirectoryMisreported,     // 2 or 5 where a missing directory in the path gives 3
    DirectoryOverFileIsPathNotFound, // making a directory a file's name holds gives 3, not 5
    AttributeBitsUnchecked,          // 4301h takes the directory bit, gives 2 for the label bit
    CreatedAttributesNotKept,        // a file created with attributes has none
    PhantomDriveB,                   // IOCTL 4409h answers for B:, which nothing else knows
    EveryDriveLabelled,              // a drive made without a label has one
    NoNetworkDrives,                 // a network drive is mounted as a local one
    InvalidAccessIsAccessDenied,     // an open with access code 3 gives 5, not 12
    CommitUnseenByOtherHandles,      // a second handle reads the file as it was at its open
    RefusalsDiffer,                  // opens, makes and deletes DOS refuses give other errors or succeed
    LongDoubleAsDouble,              // the x87 keeps only a double's 53 bits of a long double
    CodePageNamesRefused,            // most bytes above 7Fh in a name give 3; none is upper-cased
    ExtendedErrorDetailsDiffer,      // 59h gives other actions and loci than DOS
    FileDateNotSet,                  // 5701h stores nothing; 5700h and 5701h take any handle
    LabelsNotSet,                    // the FCB calls for volume labels change nothing
    CodePageCaseKept,                // bytes above 7Fh name files but are not upper-cased
    DatesWithSlash,                  // the United States' dates are separated by '/', not '-'
    InheritedFilesTrap,              // a program that ends holding files it inherited may trap
    StandardOutputOnConsole,         // the runner leaves handle 1 on the console (it keeps the output)
};

// The emulator the real-mode tests run under, from DOSKIT_EMULATOR in the DOS
// environment ("dosbox", "dosbox-x"); null on the host and on a DOS that
// names none.
const char *Emulator();

// True where the DOS the tests run on departs from DOS in this way.
bool Departs(Departure departure);

// "DOSBox 0.74: 4301h stores no attributes", for a skip's reason.
const char *EmulatorTitle();
const char *Describe(Departure departure);

} // namespace doskit_test

// Skips the test where the DOS it runs on departs from DOS in the way named.
#define SKIP_WHERE_DOS_DEPARTS(departure)                                                          \
    switch (0)                                                                                     \
    case 0:                                                                                        \
    default:                                                                                       \
        if (!::doskit_test::Departs(::doskit_test::Departure::departure))                          \
            ;                                                                                      \
        else                                                                                       \
            GTEST_SKIP() << ::doskit_test::EmulatorTitle() << ": "                                 \
                         << ::doskit_test::Describe(::doskit_test::Departure::departure)           \
                         << " (tests/DOSBOX.md)"

#endif
