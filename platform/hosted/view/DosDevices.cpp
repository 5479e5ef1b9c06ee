#include "platform/hosted/view/DosDevices.h"

#include <string.h>

namespace doskit {
namespace hosted {

DosDevice DeviceOfName(const std::string &dosName)
{
    static const char *const kNullDevices[] = {"NUL", "AUX", "PRN", "CLOCK$", "COM1", "COM2", "COM3",
                                               "COM4", "LPT1", "LPT2", "LPT3"};
    size_t dot = dosName.find('.');
    size_t length = dot == std::string::npos ? dosName.size() : dot;
    auto is = [&](const char *device) { return strlen(device) == length && memcmp(dosName.data(), device, length) == 0; };
    if (is("CON"))
        return DosDevice::Console;
    for (const char *device : kNullDevices)
        if (is(device))
            return DosDevice::Null;
    return DosDevice::None;
}

} // namespace hosted
} // namespace doskit
