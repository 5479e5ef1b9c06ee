// The directory-search calls and their 40 search slots, handed out as a stack.
#include "kernel/DosCalls.h"

#include "kernel/FolderSearch.h"
#include "kernel/Result.h"
#include "platform/platform.h"
#include "platform/crt.h"

using doskit::dos::FindRecord;
namespace dos = doskit::dos;
namespace kernel = doskit::kernel;

namespace {

FindRecord slots[doskit::kSearchSlots];
uint16_t slotsInUse;
// Searches started while every slot was taken: each holds no slot and is
// closed before any search below it.
uint16_t overflowed;

// Copies the entry of a DOS find record; the creation fields and cbFileAlloc
// keep what the caller's record held.
void Fill(FILEFINDBUF *pfindbuf, const FindRecord &record)
{
    if (!pfindbuf)
        return;
    FDATE date(record.date);
    FTIME time(record.time);
    pfindbuf->fdateLastWrite = date;
    pfindbuf->fdateLastAccess = date;
    pfindbuf->ftimeLastWrite = time;
    pfindbuf->ftimeLastAccess = time;
    pfindbuf->cbFile = record.size;
    pfindbuf->attrFile = kernel::SignExtended(record.attribute);
    uint16_t length = dos::FindNameLength(record);
    memcpy(pfindbuf->achName, record.name, length);
    pfindbuf->achName[length] = 0;
    pfindbuf->cchName = static_cast<uint8_t>(length);
}

// `hints`: dos::kFindFoldersOnly or 0, beside the attribute's low byte.
uint16_t FindFirst(const char *pattern, HDIR *phdir, uint16_t attribute, FILEFINDBUF *pfindbuf, uint16_t hints)
{
    if (slotsInUse == doskit::kSearchSlots) {
        ++overflowed;
        if (phdir)
            *phdir = doskit::kNoSearchHandle;
        return doskit::kTooManyOpenFiles;
    }
    HDIR handle = static_cast<HDIR>(slotsInUse++);
    if (phdir)
        *phdir = handle;
    FindRecord &slot = slots[handle];
    // A slot starts clean, so a failed search leaves nothing of the last one
    // for a find next to continue.
    memset(&slot, 0, sizeof slot);
    uint16_t attributes = static_cast<uint16_t>((attribute & 0xFF) | hints);
    uint16_t result = kernel::SearchAt(slot, [&] { return dos::FindFirst(pattern, attributes); });
    Fill(pfindbuf, slot);
    return result;
}

} // namespace

uint16_t doskit::kernel::FindFirstFolders(const char *pattern, HDIR *phdir, uint16_t attribute, FILEFINDBUF *pfindbuf)
{
    return FindFirst(pattern, phdir, attribute, pfindbuf, dos::kFindFoldersOnly);
}

FindRecord &doskit::kernel::OwnSearchRecord()
{
    static FindRecord record;
    return record;
}

uint16_t DosFindFirst(const char *pszFileSpec, HDIR *phdir, uint16_t usAttribute,
                      FILEFINDBUF *pfindbuf, uint16_t, uint16_t *, uint32_t)
{
    return FindFirst(pszFileSpec, phdir, usAttribute, pfindbuf, 0);
}

uint16_t DosFindFirst2(const char *pszFileSpec, HDIR *phdir, uint16_t usAttribute,
                       FILEFINDBUF *pfindbuf, uint16_t, uint16_t *, uint16_t, uint32_t)
{
    return FindFirst(pszFileSpec, phdir, usAttribute, pfindbuf, 0);
}

uint16_t DosFindNext(HDIR hdir, FILEFINDBUF *pfindbuf, uint16_t, uint16_t *)
{
    if (hdir < 0 || hdir >= static_cast<HDIR>(slotsInUse))
        return doskit::kInvalidHandle;
    FindRecord &slot = slots[hdir];
    uint16_t result = kernel::SearchAt(slot, [] { return dos::FindNext(); });
    Fill(pfindbuf, slot);
    return result;
}

uint16_t DosFindClose(HDIR)
{
    if (overflowed > 0) {
        --overflowed;
        return 0;
    }
    if (slotsInUse == 0)
        return doskit::kInvalidHandle;
    --slotsInUse;
    return 0;
}
