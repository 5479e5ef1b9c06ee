/*
 * Answers whether the DOS under the tests is known to differ from DOS in a given way, and supplies
 * the words for a skipped test's reason. A fixed table holds one bit mask of departures for each
 * emulator. Current matches the name from Emulator() against that table on each call, and Departs
 * and EmulatorTitle both go through it, so nothing is cached between them. Without a matching
 * entry no departure holds and the title is plain "DOS". Describe needs no emulator and depends on
 * its argument alone.
 */
#include "support/Target.h"

namespace doskit_test {
namespace {

// The enumerator's position is its bit number: NoFileSharing gives 1, LockCallUnsupported 2, and
// the last, StandardOutputOnConsole, 1u << 23. The shift must stay below the width of unsigned,
// which bounds how many departures the enum can hold.
constexpr unsigned Bit(Departure departure) { return 1u << static_cast<unsigned>(departure); }

struct EmulatorEntry {
    const char *name;  // as DOSKIT_EMULATOR gives it
    const char *title;
    // The Bit values of this emulator's departures, ORed together; a bit left out means the test
    // runs there and has to pass.
    unsigned departures;
};

// Entries are independent: a departure both emulators share has to be listed in each, since
// "dosbox-x" inherits nothing from "dosbox".
const EmulatorEntry kEmulators[] = {
    {"dosbox", "DOSBox 0.74",
     Bit(Departure::NoFileSharing) | Bit(Departure::LockCallUnsupported) |
         Bit(Departure::AttributesNotKept) |
         Bit(Departure::HiddenEntriesListed) | Bit(Departure::ReadOnlyNotEnforced) |
         Bit(Departure::MissingDirectoryMisreported) |
         Bit(Departure::DirectoryOverFileIsPathNotFound) | Bit(Departure::EveryDriveLabelled) |
         Bit(Departure::NoNetworkDrives) | Bit(Departure::InvalidAccessIsAccessDenied) |
         Bit(Departure::CommitUnseenByOtherHandles) | Bit(Departure::RefusalsDiffer) |
         Bit(Departure::LongDoubleAsDouble) |
         Bit(Departure::CodePageNamesRefused) |
         Bit(Departure::ExtendedErrorDetailsDiffer) | Bit(Departure::FileDateNotSet) |
         Bit(Departure::LabelsNotSet)},
    {"dosbox-x", "DOSBox-X",
     Bit(Departure::NoFileSharing) | Bit(Departure::HiddenEntriesListed) |
         Bit(Departure::ReadOnlyNotEnforced) | Bit(Departure::MissingDirectoryMisreported) |
         Bit(Departure::DirectoryOverFileIsPathNotFound) | Bit(Departure::AttributeBitsUnchecked) |
         Bit(Departure::CreatedAttributesNotKept) | Bit(Departure::PhantomDriveB) |
         Bit(Departure::RefusalsDiffer) | Bit(Departure::CodePageCaseKept) |
         Bit(Departure::DatesWithSlash) | Bit(Departure::InheritedFilesTrap) |
         Bit(Departure::ExtendedErrorDetailsDiffer) | Bit(Departure::FileDateNotSet) |
         Bit(Departure::LabelsNotSet) | Bit(Departure::StandardOutputOnConsole)},
};

bool SameText(const char *a, const char *b)
{
    // Stops at the first difference or at the end of a. If b ends first, its zero already differs
    // from *a, so neither text is read past its terminator.
    while (*a != 0 && *a == *b)
        ++a, ++b;
    // Equal only if both stopped at their zero: "dosbox" against "dosbox-x" ends comparing 0 with
    // '-', so a prefix does not match. Case counts too.
    return *a == *b;
}

const EmulatorEntry *Current()
{
    const char *name = Emulator();
    if (name == nullptr)
        return nullptr;
    for (const EmulatorEntry &entry : kEmulators)
        if (SameText(entry.name, name))
            return &entry;
    // A name the table lacks is treated like no name: tests run with nothing skipped.
    return nullptr;
}

} // namespace

bool Departs(Departure departure)
{
    const EmulatorEntry *entry = Current();
    // The null check comes first, as there is no mask to test without an entry.
    return entry != nullptr && (entry->departures & Bit(departure)) != 0;
}

const char *EmulatorTitle()
{
    const EmulatorEntry *entry = Current();
    return entry != nullptr ? entry->title : "DOS";
}

const char *Describe(Departure departure)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a departure added without its text.
    switch (departure) {
    case Departure::NoFileSharing:
        return "no file sharing (locks never conflict, every sharing mode succeeds)";
    case Departure::LockCallUnsupported:
        return "5Ch fails with 1, also for a handle that is not open";
    case Departure::AttributesNotKept:
        return "4301h stores no attributes";
    case Departure::HiddenEntriesListed:
        return "searches for ordinary files list hidden and system entries";
    case Departure::ReadOnlyNotEnforced:
        return "a read-only file can be deleted and opened for writing";
    case Departure::MissingDirectoryMisreported:
        return "a missing directory in a path gives 2 or 5, not 3";
    case Departure::DirectoryOverFileIsPathNotFound:
        return "making a directory where a file has the name gives 3, not 5";
    case Departure::AttributeBitsUnchecked:
        return "4301h takes the directory bit for a file and gives 2 for the label bit";
    case Departure::CreatedAttributesNotKept:
        return "a file created with attributes has none";
    case Departure::PhantomDriveB:
        return "IOCTL 4409h answers for B:, which no other service knows";
    case Departure::EveryDriveLabelled:
        return "every drive has a label";
    case Departure::NoNetworkDrives:
        return "no network drives";
    case Departure::InvalidAccessIsAccessDenied:
        return "an invalid access code gives 5, not 12";
    case Departure::CommitUnseenByOtherHandles:
        return "a second handle does not see what a commit wrote";
    case Departure::RefusalsDiffer:
        return "names DOS refuses to open, make or delete give other errors or succeed";
    case Departure::LongDoubleAsDouble:
        return "the x87 keeps only 53 bits of a long double's mantissa";
    case Departure::CodePageNamesRefused:
        return "most bytes above 7Fh in a name give 3, and none is upper-cased";
    case Departure::ExtendedErrorDetailsDiffer:
        return "59h gives other actions and loci than DOS";
    case Departure::FileDateNotSet:
        return "5701h stores no date and time";
    case Departure::LabelsNotSet:
        return "the FCB calls for volume labels change nothing";
    case Departure::CodePageCaseKept:
        return "bytes above 7Fh in a name are kept as given, not upper-cased";
    case Departure::DatesWithSlash:
        return "the United States' date separator is '/'";
    case Departure::InheritedFilesTrap:
        return "a program that ends holding files it inherited traps the emulator at random";
    case Departure::StandardOutputOnConsole:
        return "the runner keeps standard output with handle 1 on the console";
    }
    // Reached only for a value that is none of the cases above, so the caller gets a printable
    // text and not null.
    return "departs from DOS";
}

} // namespace doskit_test
