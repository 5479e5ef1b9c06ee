// The 8.3 names under which DOS sees the entries of one host folder.
//
// A host name that is a legal 8.3 name once upper-cased through the drive's
// code page (CodePage.h) is seen under that name; of several case variants
// ("README.TXT", "readme.txt", "café.txt" and "CAFÉ.TXT") the byte-wise
// smallest keeps it. Every other name gets an alias built from the whole host
// name: the first two characters DOS allows of its name part, four hex digits
// of a hash of the whole name, "~1", and the first three characters DOS
// allows of what follows its last dot ("longfilename.text" => "LO1C2D~1.TEX").
// A character with a DOS form keeps it in an alias ("élan vital" => "ÉL..."),
// any other becomes "_".
// Two names with the same alias are settled by sorting the host names
// byte-wise: the first keeps ~1, the next takes ~2 and so on, skipping names
// already taken. So an alias depends on the host name alone unless another
// name collides with it, and stays the same while the folder is unchanged.
#ifndef DOSKIT_PLATFORM_HOSTED_VIEW_SHORTNAMES_H
#define DOSKIT_PLATFORM_HOSTED_VIEW_SHORTNAMES_H

#include "platform/hosted/view/CodePage.h"
#include "platform/hosted/view/NameIndex.h"
#include "platform/hosted/view/NameRules.h"

#include <string>
#include <vector>

namespace doskit {
namespace hosted {

// Gives a folder's host names the names DOS sees them under: fcbs[i] becomes
// the 11-character form of hostNames[i]'s, or starts with a zero byte when
// DOS sees none (no alias is left after 999 collisions), and `index` is made
// anew to find each i by that form.
void NameFolder(const std::vector<const std::string *> &hostNames, const CodePage &page,
                char (*fcbs)[kFcbNameSize], NameIndex &index);

// The alias of a host name with collision number `number` (1 and up):
// ("longfilename.text", 1) => "LO1C2D~1.TEX".
std::string AliasOf(const std::string &hostName, int number, const CodePage &page = CodePage::Default());

} // namespace hosted
} // namespace doskit

#endif
