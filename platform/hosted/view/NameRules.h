// DOS's 8.3 names: which characters a name may hold, how DOS cuts a longer
// name, which host names DOS sees as they stand, and wildcard matching in the
// 11-character form DOS compares ("README  TXT").
#ifndef DOSKIT_PLATFORM_HOSTED_VIEW_NAMERULES_H
#define DOSKIT_PLATFORM_HOSTED_VIEW_NAMERULES_H

#include <string>

namespace doskit {
namespace hosted {

const int kFcbNameSize = 11;

// Whether DOS takes the character in a name or a label: printable ASCII but
// blank and "*+,./:;<=>?[\]|.
bool IsNameCharacter(char c);

// One path component as DOS reads it: "readme.text" => "README.TEX",
// "longfilename.c" => "LONGFILE.C". Wildcards pass only when allowed, and then
// `hasWildcards` says whether there were any. => false for a name DOS refuses:
// empty name part, more than one dot, blanks, control characters, bytes
// above 0x7E (they have no faithful host spelling) or any of "*+,/:;<=>?[\]|.
bool ParseDosName(const std::string &component, bool allowWildcards, std::string &name, bool &hasWildcards);

// The DOS name under which a host name is seen, when it is a legal 8.3 name
// once upper-cased: "readme.txt" => "README.TXT"; "longfilename.txt",
// "a.b.c", ".profile" => false (such names get no DOS name yet).
bool DosNameOfHostName(const char *hostName, std::string &dosName);

// "README.TXT" => "README  TXT"; "." => ".          "; ".." => "..         ".
void ToFcbForm(const std::string &name, char fcb[kFcbNameSize]);
// "*.*" => "???????????"; "A*.T?" => "A???????T? "; "*" => "????????   ".
void PatternToFcbForm(const std::string &pattern, char fcb[kFcbNameSize]);
// DOS's comparison: '?' in the pattern matches any character, the padding blank too.
bool FcbMatches(const char pattern[kFcbNameSize], const char name[kFcbNameSize]);

} // namespace hosted
} // namespace doskit

#endif
