// What DOS defines, written down once: its error numbers and their messages,
// the attribute bits of directory entries, the open-mode and open-action bits
// of INT 21h 6C00h (and so of DosOpen), and the records its services write.
// The kernel calls, both halves of the seam and the tests all use these.
// The numbers and bits are public, in namespace doskit, so that a utility can
// compare a call's result with kFileNotFound; the record layouts belong to
// the seam, in namespace doskit::dos.
#ifndef DOSKIT_PLATFORM_DOSCONTRACT_H
#define DOSKIT_PLATFORM_DOSCONTRACT_H

#include <stddef.h>
#include <stdint.h>

namespace doskit {

// DOS error numbers, as every kernel call and DOS service reports them;
// 0 is success.
const uint16_t kInvalidFunction = 1;
const uint16_t kFileNotFound = 2;
const uint16_t kPathNotFound = 3;
const uint16_t kTooManyOpenFiles = 4;
const uint16_t kAccessDenied = 5;
const uint16_t kInvalidHandle = 6;
const uint16_t kMemoryBlocksDestroyed = 7;
const uint16_t kNotEnoughMemory = 8;
const uint16_t kInvalidMemoryBlock = 9;
const uint16_t kInvalidEnvironment = 10;
const uint16_t kInvalidFormat = 11;
const uint16_t kInvalidAccess = 12;          // an open mode DOS does not know
const uint16_t kInvalidData = 13;
const uint16_t kInvalidDrive = 15;
const uint16_t kCurrentDirectory = 16;       // removing a current directory
const uint16_t kNotSameDevice = 17;          // a rename across drives
const uint16_t kNoMoreFiles = 18;
const uint16_t kWriteProtected = 19;
const uint16_t kUnknownUnit = 20;
const uint16_t kNotReady = 21;
const uint16_t kUnknownCommand = 22;
const uint16_t kDataError = 23;              // a CRC error
const uint16_t kBadRequestLength = 24;
const uint16_t kSeekError = 25;
const uint16_t kUnknownMedia = 26;
const uint16_t kSectorNotFound = 27;
const uint16_t kOutOfPaper = 28;
const uint16_t kWriteFault = 29;
const uint16_t kReadFault = 30;
const uint16_t kGeneralFailure = 31;
const uint16_t kSharingViolation = 32;
const uint16_t kLockViolation = 33;
const uint16_t kInvalidDiskChange = 34;
const uint16_t kFcbUnavailable = 35;
const uint16_t kSharingBufferExceeded = 36;
const uint16_t kCodePageMismatch = 37;
const uint16_t kOutOfInput = 38;
const uint16_t kHandleDiskFull = 39;         // the disk is full
const uint16_t kNetworkNotSupported = 50;
const uint16_t kRemoteNotListening = 51;
const uint16_t kDuplicateNetworkName = 52;
const uint16_t kNetworkPathNotFound = 53;
const uint16_t kNetworkBusy = 54;
const uint16_t kNetworkDeviceGone = 55;
const uint16_t kNetworkCommandLimit = 56;
const uint16_t kNetworkAdapterError = 57;
const uint16_t kBadNetworkResponse = 58;
const uint16_t kUnexpectedNetworkError = 59;
const uint16_t kIncompatibleRemoteAdapter = 60;
const uint16_t kPrintQueueFull = 61;
const uint16_t kNoPrintSpace = 62;
const uint16_t kPrintFileDeleted = 63;
const uint16_t kNetworkNameDeleted = 64;
const uint16_t kNetworkAccessDenied = 65;
const uint16_t kBadNetworkDeviceType = 66;
const uint16_t kNetworkNameNotFound = 67;
const uint16_t kNetworkNameLimit = 68;
const uint16_t kNetworkSessionLimit = 69;
const uint16_t kSharingPaused = 70;
const uint16_t kNetworkRequestRefused = 71;
const uint16_t kRedirectionPaused = 72;
const uint16_t kFileExists = 80;
const uint16_t kCannotMake = 82;             // no room for a directory entry
const uint16_t kFailOnInt24 = 83;
const uint16_t kTooManyRedirections = 84;
const uint16_t kDuplicateRedirection = 85;
const uint16_t kInvalidPassword = 86;
const uint16_t kInvalidParameter = 87;
const uint16_t kNetworkDataFault = 88;

// DOS's message for an error number: kFileNotFound => "File not found",
// kInvalidDrive => "Invalid drive specification". 0 gives "No error", a
// number DOS does not define "Unknown error"; never null.
const char *DosErrorText(uint16_t error);

// Attribute bits of a directory entry (DosQFileMode, DirEntry::Attributes,
// the search attribute of DosFindFirst).
const uint16_t kAttrReadOnly = 0x01;
const uint16_t kAttrHidden = 0x02;
const uint16_t kAttrSystem = 0x04;
const uint16_t kAttrVolumeLabel = 0x08;
const uint16_t kAttrDirectory = 0x10;
const uint16_t kAttrArchive = 0x20;
// Not kept in a directory: the attribute find first gives a character device
// found by its name (NUL, PRN, ...).
const uint16_t kAttrDevice = 0x40;

// Open mode (DosOpen's fsOpenMode, DiskFile::Open's mode): one access, one
// sharing mode and any of the flags, or-ed: kAccessRead | kShareDenyNone.
const uint16_t kAccessRead = 0x00;
const uint16_t kAccessWrite = 0x01;
const uint16_t kAccessReadWrite = 0x02;
const uint16_t kAccessMask = 0x07;
const uint16_t kShareCompatibility = 0x00;
const uint16_t kShareDenyReadWrite = 0x10;
const uint16_t kShareDenyWrite = 0x20;
const uint16_t kShareDenyRead = 0x30;
const uint16_t kShareDenyNone = 0x40;
const uint16_t kShareMask = 0x70;
const uint16_t kNoInherit = 0x80;               // child processes do not get the handle
const uint16_t kFailOnCriticalError = 0x2000;   // an error instead of the INT 24h handler
const uint16_t kWriteThrough = 0x4000;          // every write reaches the disk

// Open action (DosOpen's fsOpenFlags): what to do when the file exists (low
// four bits: 0 fail with kFileExists) and when it does not (high four: 0 fail
// with kFileNotFound).
const uint16_t kOpenExisting = 0x01;
const uint16_t kReplaceExisting = 0x02;
const uint16_t kCreateNew = 0x10;
const uint16_t kOpenOrCreate = kOpenExisting | kCreateNew;
const uint16_t kCreateOrReplace = kReplaceExisting | kCreateNew;

// The buffers of a true name (DosQTrueName: the full name, terminator
// included) and of the command tail (DosQCommandTail: at most 127
// characters, then the terminator).
const uint16_t kTrueNameSize = 128;
const uint16_t kCommandTailSize = 128;

// The origin of a move of the file pointer (DosChgFilePtr's fsMethod).
const uint16_t kSeekFromStart = 0;
const uint16_t kSeekFromCurrent = 1;
const uint16_t kSeekFromEnd = 2;

namespace dos {

// What 6C00h reports in CX as the action it took.
const uint16_t kActionOpened = 1;
const uint16_t kActionCreated = 2;
const uint16_t kActionReplaced = 3;

// 4409h: DX bit 12 is set for a drive redirected to the network.
const uint16_t kRemoteDriveBit = 0x1000;
// INT 2Fh 150Bh: BX holds this when the CD-ROM extensions are loaded.
const uint16_t kCdromSignature = 0xADAD;

// 47h writes the current directory into 64 bytes, terminator included.
const uint16_t kCurrentDirectoryRoom = 64;

#pragma pack(push, 1)

// The 43-byte record that find first (4Eh) and find next (4Fh) write at the
// transfer address: DOS's own state of the search, then the entry found.
struct FindRecord {
    uint8_t reserved[21];  // the search's state: find next reads it back
    uint8_t attribute;
    uint16_t time;         // packed as FTIME
    uint16_t date;         // packed as FDATE
    uint32_t size;
    char name[13];         // "NAME.EXT", zero-terminated
};

// The 34-byte record that get country information (3800h) writes at DS:DX.
// Each separator is one character and its terminator.
struct CountryRecord {
    uint16_t dateFormat;       // 0 month day year, 1 day month year, 2 year month day
    char currency[5];          // the currency symbol, zero-terminated
    char thousands[2];
    char decimal[2];
    char dateSeparator[2];
    char timeSeparator[2];
    uint8_t currencyFormat;
    uint8_t currencyDigits;
    uint8_t timeFormat;        // bit 0: 24-hour clock
    uint32_t caseMap;          // far address of DOS's case-mapping routine
    char listSeparator[2];
    uint8_t reserved[10];
};

#pragma pack(pop)

static_assert(sizeof(CountryRecord) == 34, "country record layout");
static_assert(offsetof(CountryRecord, thousands) == 7, "country record layout");
static_assert(offsetof(CountryRecord, timeFormat) == 17, "country record layout");
static_assert(offsetof(CountryRecord, listSeparator) == 22, "country record layout");

const uint8_t kTwentyFourHours = 0x01;

static_assert(sizeof(FindRecord) == 43, "find record layout");
static_assert(offsetof(FindRecord, attribute) == 21, "find record layout");
static_assert(offsetof(FindRecord, time) == 22, "find record layout");
static_assert(offsetof(FindRecord, date) == 24, "find record layout");
static_assert(offsetof(FindRecord, size) == 26, "find record layout");
static_assert(offsetof(FindRecord, name) == 30, "find record layout");

const uint16_t kFindRecordSize = sizeof(FindRecord);
// The name field: 12 characters and the terminator.
const uint16_t kFindNameRoom = sizeof(FindRecord::name);

// Beside the search attribute of find first, above the low byte that is all
// DOS is given: the caller keeps only the subfolders the search finds, so a
// DOS that knows an entry's type before it looks at the entry may leave out
// the others, and after the first entry "." and "..": the first entry stays,
// so that whether the search finds anything is as on DOS. Real DOS gives
// every entry; the caller skips what is no subfolder.
const uint16_t kFindFoldersOnly = 0x8000;

// The name field's text, never more than 12 characters, whatever the record holds.
inline uint16_t FindNameLength(const FindRecord &record)
{
    uint16_t length = 0;
    while (length < kFindNameRoom - 1 && record.name[length] != 0)
        ++length;
    return length;
}

// The services behind doskit's own calls.

const uint16_t kTrueNameRoom = doskit::kTrueNameSize;
const uint16_t kCommandTailRoom = doskit::kCommandTailSize;
// DOS keeps an environment block within 32 KB.
const uint16_t kEnvironmentLimit = 0x8000;

// 36h: AX when the drive does not exist.
const uint16_t kNoSuchDrive = 0xFFFF;

// 4400h: the device information word in DX.
const uint16_t kInfoIsDevice = 0x0080;      // a character device, not a file
const uint16_t kInfoDriveMask = 0x003F;     // a file: its drive (0 = A)
const uint16_t kInfoNotWritten = 0x0040;    // a file: not written since it was opened
const uint16_t kInfoConsoleInput = 0x0001;  // a device: the console's input
const uint16_t kInfoConsoleOutput = 0x0002; // a device: the console's output
const uint16_t kInfoNullDevice = 0x0004;    // a device: NUL

// What the FCB services give in AL.
const uint8_t kFcbDone = 0x00;
const uint8_t kFcbFailed = 0xFF;
const uint8_t kExtendedFcbFlag = 0xFF;

#pragma pack(push, 1)

// An extended FCB: a flag byte of FFh and an attribute before the FCB, so
// that the FCB services reach entries with that attribute (a volume label).
struct ExtendedFcb {
    uint8_t flag;            // kExtendedFcbFlag
    uint8_t reserved[5];
    uint8_t attribute;
    uint8_t drive;           // 0 = current, 1 = A
    char name[11];           // "NAME    EXT", blank-padded; '?' matches any
    uint16_t currentBlock;
    uint16_t recordSize;
    uint32_t fileSize;
    uint16_t date;
    uint16_t time;
    uint8_t dosUse[8];
    uint8_t currentRecord;
    uint32_t randomRecord;
};

// The record 7303h fills: the free space of a FAT32-capable DOS in 32-bit counts.
struct ExtendedFreeSpace {
    uint16_t size;           // of the record DOS filled
    uint16_t version;        // 0
    uint32_t sectorsPerCluster;
    uint32_t bytesPerSector;
    uint32_t freeClusters;
    uint32_t totalClusters;
    uint32_t freeSectors;
    uint32_t totalSectors;
    uint32_t freeUnits;
    uint32_t totalUnits;
    uint8_t reserved[8];
};

#pragma pack(pop)

static_assert(sizeof(ExtendedFcb) == 44, "extended FCB layout");
static_assert(offsetof(ExtendedFcb, attribute) == 6, "extended FCB layout");
static_assert(offsetof(ExtendedFcb, drive) == 7, "extended FCB layout");
static_assert(offsetof(ExtendedFcb, name) == 8, "extended FCB layout");
static_assert(offsetof(ExtendedFcb, fileSize) == 23, "extended FCB layout");
static_assert(offsetof(ExtendedFcb, randomRecord) == 40, "extended FCB layout");
static_assert(sizeof(ExtendedFreeSpace) == 44, "extended free space layout");
static_assert(offsetof(ExtendedFreeSpace, sectorsPerCluster) == 4, "extended free space layout");
static_assert(offsetof(ExtendedFreeSpace, freeClusters) == 12, "extended free space layout");
static_assert(offsetof(ExtendedFreeSpace, totalClusters) == 16, "extended free space layout");
static_assert(offsetof(ExtendedFreeSpace, reserved) == 36, "extended free space layout");

} // namespace dos
} // namespace doskit

#endif
