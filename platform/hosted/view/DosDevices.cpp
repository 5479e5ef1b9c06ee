/*
 * Tells a device name from a file name by matching the part before the first dot, exactly and in
 * upper case, against a fixed table, so the name must be folded first.
 */
#include "platform/hosted/view/DosDevices.h"

#include <string.h>

namespace doskit {
namespace hosted {

DosDevice DeviceOfName(const std::string &dosName)
{
    struct Device {
        const char *name;
        size_t length;
        DosDevice device;
    };
    static const Device kDevices[] = {
        {"CON", 3, DosDevice::Console}, {"NUL", 3, DosDevice::Null},    {"AUX", 3, DosDevice::Null},
        {"PRN", 3, DosDevice::Null},    {"CLOCK$", 6, DosDevice::Null}, {"COM1", 4, DosDevice::Null},
        {"COM2", 4, DosDevice::Null},   {"COM3", 4, DosDevice::Null},   {"COM4", 4, DosDevice::Null},
        {"LPT1", 4, DosDevice::Null},   {"LPT2", 4, DosDevice::Null},   {"LPT3", 4, DosDevice::Null}};
    size_t dot = dosName.find('.');
    // "NUL.TAR.GZ" is cut to 3 characters and matches NUL; "COM10" keeps 5 and matches no row.
    size_t length = dot == std::string::npos ? dosName.size() : dot;
    // Equal lengths come first, so memcmp stays within both strings and an empty stem matches
    // nothing.
    for (const Device &device : kDevices)
        if (device.length == length && device.name[0] == dosName[0] &&
            memcmp(device.name, dosName.data(), length) == 0)
            return device.device;
    return DosDevice::None;
}

} // namespace hosted
} // namespace doskit
