#include "platform/hosted/state/Sharing.h"

namespace doskit {
namespace hosted {

namespace {

// Whether a sharing mode lets another open have `access`: deny read-write
// allows nothing, deny write reading only, deny read writing only, deny none all.
bool Allows(uint8_t sharing, uint8_t access)
{
    bool reads = access == kAccessRead || access == kAccessReadWrite;
    bool writes = access == kAccessWrite || access == kAccessReadWrite;
    switch (sharing) {
    case kShareDenyReadWrite:
        return false;
    case kShareDenyWrite:
        return !writes;
    case kShareDenyRead:
        return !reads;
    case kShareDenyNone:
        return true;
    default:
        return false;
    }
}

} // namespace

uint8_t EffectiveSharing(uint8_t access, uint8_t sharing, bool readOnlyFile)
{
    if (sharing == kShareCompatibility && access == kAccessRead && readOnlyFile)
        return kShareDenyWrite;
    return sharing;
}

DosError CheckSharing(const std::vector<OpenFile *> &opens, uint8_t access, uint8_t sharing)
{
    for (const OpenFile *open : opens) {
        bool newCompatible = sharing == kShareCompatibility;
        bool oldCompatible = open->sharing == kShareCompatibility;
        // Compatibility opens of one process share freely with each other and
        // with nothing else.
        if (newCompatible || oldCompatible) {
            if (newCompatible && oldCompatible)
                continue;
            return kSharingViolation;
        }
        if (!Allows(open->sharing, access) || !Allows(sharing, open->access))
            return kSharingViolation;
    }
    return kOk;
}

} // namespace hosted
} // namespace doskit
