#include "platform/hosted/view/DosDevices.h"

namespace doskit {
namespace hosted {

DosDevice DeviceOfName(const std::string &dosName)
{
    static const char *const kNullDevices[] = {"NUL", "AUX", "PRN", "CLOCK$", "COM1", "COM2", "COM3",
                                               "COM4", "LPT1", "LPT2", "LPT3"};
    std::string base = dosName.substr(0, dosName.find('.'));
    if (base == "CON")
        return DosDevice::Console;
    for (const char *device : kNullDevices)
        if (base == device)
            return DosDevice::Null;
    return DosDevice::None;
}

} // namespace hosted
} // namespace doskit
