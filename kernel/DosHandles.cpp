// The kernel calls on handles beyond reading and writing: dates and times,
// duplicates and the device information word.
#include "kernel/DosExtras.h"

#include "kernel/Result.h"
#include "platform/platform.h"

namespace doskit {

using kernel::ResultOf;

uint16_t DosQFileDateTime(HFILE hf, FDATE *pfdate, FTIME *pftime)
{
    dos::Registers r = dos::GetFileDateTime(static_cast<uint16_t>(hf));
    if (r.carry)
        return r.ax;
    if (pfdate)
        *pfdate = FDATE(r.dx);
    if (pftime)
        *pftime = FTIME(r.cx);
    return 0;
}

uint16_t DosSetFileDateTime(HFILE hf, FDATE fdate, FTIME ftime)
{
    return ResultOf(dos::SetFileDateTime(static_cast<uint16_t>(hf), ftime.word, fdate.word));
}

uint16_t DosDuplicateHandle(HFILE hf, HFILE *phfNew)
{
    dos::Registers r = dos::DuplicateHandle(static_cast<uint16_t>(hf));
    if (r.carry)
        return r.ax;
    if (phfNew)
        *phfNew = static_cast<HFILE>(r.ax);
    return 0;
}

uint16_t DosForceDuplicateHandle(HFILE hf, HFILE hfTarget)
{
    return ResultOf(dos::ForceDuplicateHandle(static_cast<uint16_t>(hf), static_cast<uint16_t>(hfTarget)));
}

uint16_t DosQHandleInfo(HFILE hf, uint16_t *pusInfo)
{
    dos::Registers r = dos::IoctlDeviceInfo(static_cast<uint16_t>(hf));
    if (r.carry)
        return r.ax;
    if (pusInfo)
        *pusInfo = r.dx;
    return 0;
}

uint16_t DosQRedirected(HFILE hf, bool *pfRedirected)
{
    uint16_t info = 0;
    uint16_t error = DosQHandleInfo(hf, &info);
    if (error != 0)
        return error;
    bool console = (info & kHandleIsDevice) != 0 && (info & (kDeviceConsoleInput | kDeviceConsoleOutput)) != 0;
    if (pfRedirected)
        *pfRedirected = !console;
    return 0;
}

} // namespace doskit
