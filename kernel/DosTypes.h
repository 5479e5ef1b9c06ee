// The kernel-call types and records: HFILE, HDIR, FDATE, FTIME, FILEFINDBUF,
// FILESTATUS, FILELOCK, FSINFO, EAOP. Little-endian, byte-packed, no gaps.
#ifndef DOSKIT_KERNEL_DOSTYPES_H
#define DOSKIT_KERNEL_DOSTYPES_H

#include <stddef.h>
#include <stdint.h>

// 16-bit DOS file handle; -1 for none.
typedef int16_t HFILE;
// 16-bit search handle: the index of a search slot, 0 to 39; -1 for none.
typedef int16_t HDIR;

#pragma pack(push, 1)

// DOS packed date: bits 0-4 day (1-31), 5-8 month (1-12), 9-15 year - 1980.
// A default-made date is all zero.
struct FDATE {
    uint16_t word = 0;

    FDATE() = default;
    constexpr explicit FDATE(uint16_t packed) : word(packed) {}
    // (1995, 7, 14) => the packed date of 14 July 1995; fields out of range are cut to their bits.
    static constexpr FDATE Make(uint16_t year, uint16_t month, uint16_t day)
    {
        return FDATE(static_cast<uint16_t>((((year - 1980) & 0x7F) << 9) | ((month & 0x0F) << 5) |
                                           (day & 0x1F)));
    }
    constexpr uint16_t Day() const { return word & 0x1F; }
    constexpr uint16_t Month() const { return (word >> 5) & 0x0F; }
    // The calendar year, 1980 to 2107.
    constexpr uint16_t Year() const { return static_cast<uint16_t>(1980 + (word >> 9)); }
};

// DOS packed time: bits 0-4 seconds / 2 (0-29), 5-10 minutes, 11-15 hours.
// A default-made time is all zero.
struct FTIME {
    uint16_t word = 0;

    FTIME() = default;
    constexpr explicit FTIME(uint16_t packed) : word(packed) {}
    // (13, 45, 30) => the packed time 13:45:30; an odd second is rounded down.
    static constexpr FTIME Make(uint16_t hours, uint16_t minutes, uint16_t seconds)
    {
        return FTIME(static_cast<uint16_t>(((hours & 0x1F) << 11) | ((minutes & 0x3F) << 5) |
                                           ((seconds / 2) & 0x1F)));
    }
    constexpr uint16_t TwoSeconds() const { return word & 0x1F; }
    constexpr uint16_t Seconds() const { return static_cast<uint16_t>((word & 0x1F) * 2); }
    constexpr uint16_t Minutes() const { return (word >> 5) & 0x3F; }
    constexpr uint16_t Hours() const { return word >> 11; }
};

// File information, level 1 (22 bytes).
struct FILESTATUS {
    FDATE fdateCreation;
    FTIME ftimeCreation;
    FDATE fdateLastAccess;
    FTIME ftimeLastAccess;
    FDATE fdateLastWrite;
    FTIME ftimeLastWrite;
    uint32_t cbFile;     // size in bytes
    uint32_t cbFileAlloc; // space allocated
    uint16_t attrFile;   // DOS attribute bits
};

// One entry of a directory search (279 bytes): FILESTATUS's layout, then the name.
struct FILEFINDBUF {
    FDATE fdateCreation;
    FTIME ftimeCreation;
    FDATE fdateLastAccess;
    FTIME ftimeLastAccess;
    FDATE fdateLastWrite;
    FTIME ftimeLastWrite;
    uint32_t cbFile;
    uint32_t cbFileAlloc;
    uint16_t attrFile;
    uint8_t cchName;     // length of achName's text
    char achName[256];   // zero-terminated name
};

// A byte range of a file (8 bytes).
struct FILELOCK {
    int32_t lOffset;
    int32_t lRange;
};

// File-system information, level 2 (17 bytes): the volume label. DosQFSInfo
// writes up to 13 bytes from szVolLabel on, so it takes a buffer of 18 bytes.
struct FSINFO {
    FDATE fdateCreation;
    FTIME ftimeCreation;
    uint8_t cchVolLabel;
    char szVolLabel[12];
};

// The extended-attribute operation record of DosOpen2; only its address
// passes through the kernel calls, its contents are never read.
// The lists are far pointers in segment:offset form, so the record is the same
// 12 bytes on both targets.
struct EAOP {
    uint32_t fpGEAList;
    uint32_t fpFEAList;
    uint32_t oError;
};

#pragma pack(pop)

static_assert(sizeof(FDATE) == 2, "FDATE is a 16-bit word");
static_assert(sizeof(FTIME) == 2, "FTIME is a 16-bit word");

static_assert(sizeof(FILESTATUS) == 22, "FILESTATUS layout");
static_assert(offsetof(FILESTATUS, fdateCreation) == 0, "FILESTATUS layout");
static_assert(offsetof(FILESTATUS, ftimeCreation) == 2, "FILESTATUS layout");
static_assert(offsetof(FILESTATUS, fdateLastAccess) == 4, "FILESTATUS layout");
static_assert(offsetof(FILESTATUS, ftimeLastAccess) == 6, "FILESTATUS layout");
static_assert(offsetof(FILESTATUS, fdateLastWrite) == 8, "FILESTATUS layout");
static_assert(offsetof(FILESTATUS, ftimeLastWrite) == 10, "FILESTATUS layout");
static_assert(offsetof(FILESTATUS, cbFile) == 12, "FILESTATUS layout");
static_assert(offsetof(FILESTATUS, cbFileAlloc) == 16, "FILESTATUS layout");
static_assert(offsetof(FILESTATUS, attrFile) == 20, "FILESTATUS layout");

static_assert(sizeof(FILEFINDBUF) == 279, "FILEFINDBUF layout");
static_assert(offsetof(FILEFINDBUF, fdateCreation) == 0, "FILEFINDBUF layout");
static_assert(offsetof(FILEFINDBUF, ftimeCreation) == 2, "FILEFINDBUF layout");
static_assert(offsetof(FILEFINDBUF, fdateLastAccess) == 4, "FILEFINDBUF layout");
static_assert(offsetof(FILEFINDBUF, ftimeLastAccess) == 6, "FILEFINDBUF layout");
static_assert(offsetof(FILEFINDBUF, fdateLastWrite) == 8, "FILEFINDBUF layout");
static_assert(offsetof(FILEFINDBUF, ftimeLastWrite) == 10, "FILEFINDBUF layout");
static_assert(offsetof(FILEFINDBUF, cbFile) == 12, "FILEFINDBUF layout");
static_assert(offsetof(FILEFINDBUF, cbFileAlloc) == 16, "FILEFINDBUF layout");
static_assert(offsetof(FILEFINDBUF, attrFile) == 20, "FILEFINDBUF layout");
static_assert(offsetof(FILEFINDBUF, cchName) == 22, "FILEFINDBUF layout");
static_assert(offsetof(FILEFINDBUF, achName) == 23, "FILEFINDBUF layout");

static_assert(sizeof(FILELOCK) == 8, "FILELOCK layout");
static_assert(offsetof(FILELOCK, lOffset) == 0, "FILELOCK layout");
static_assert(offsetof(FILELOCK, lRange) == 4, "FILELOCK layout");

static_assert(sizeof(FSINFO) == 17, "FSINFO layout");
static_assert(offsetof(FSINFO, fdateCreation) == 0, "FSINFO layout");
static_assert(offsetof(FSINFO, ftimeCreation) == 2, "FSINFO layout");
static_assert(offsetof(FSINFO, cchVolLabel) == 4, "FSINFO layout");
static_assert(offsetof(FSINFO, szVolLabel) == 5, "FSINFO layout");

static_assert(sizeof(EAOP) == 12, "EAOP layout");
static_assert(offsetof(EAOP, fpGEAList) == 0, "EAOP layout");
static_assert(offsetof(EAOP, fpFEAList) == 4, "EAOP layout");
static_assert(offsetof(EAOP, oError) == 8, "EAOP layout");

namespace doskit {

// The handle DosFindFirst stores when all 40 search slots are in use.
const HDIR kNoSearchHandle = -1;
// The number of search slots.
const uint16_t kSearchSlots = 40;
// The room DosQFSInfo needs: an FSINFO and one byte more for a 12-character label.
const uint16_t kFsInfoBufferSize = 18;
// DosQFSInfo's result when the record size given cannot hold the label and
// its terminator at offset 5 (the number OS/2 gives for a buffer too small).
const uint16_t kBufferOverflow = 111;

} // namespace doskit

#endif
