// DOS's character devices, which a name reaches in any folder and with any
// extension: NUL, AUX, PRN, CLOCK$, COM1-COM4 and LPT1-LPT3 read nothing and
// swallow what is written; CON is the host's standard input (for reading) and
// output (for writing). Find first gives a device name as an entry of its own
// in every folder.
#ifndef DOSKIT_PLATFORM_HOSTED_VIEW_DOSDEVICES_H
#define DOSKIT_PLATFORM_HOSTED_VIEW_DOSDEVICES_H

#include <string>

namespace doskit {
namespace hosted {

enum class DosDevice { None, Null, Console };

// "NUL" => Null, "nul.txt" (folded: "NUL.TXT") => Null, "CON" => Console, "README.TXT" => None.
DosDevice DeviceOfName(const std::string &dosName);

} // namespace hosted
} // namespace doskit

#endif
