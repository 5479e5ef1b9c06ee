// DOS's 8.3 names: which characters a name may hold, how DOS cuts a longer
// name, which host names DOS sees as they stand, and wildcard matching in the
// 11-character form DOS compares ("README  TXT").
#ifndef DOSKIT_PLATFORM_HOSTED_VIEW_NAMERULES_H
#define DOSKIT_PLATFORM_HOSTED_VIEW_NAMERULES_H

#include "platform/hosted/view/CodePage.h"

#include <stdint.h>
#include <string.h>
#include <string>

namespace doskit {
namespace hosted {

const int kFcbNameSize = 11;

// Whether DOS takes the ASCII character in a name or a label: printable
// ASCII but blank and "*+,./:;<=>?[\]|.
bool IsNameCharacter(char c);
// The same for any name byte: bytes 80h-FFh are the code page's characters,
// all of which DOS takes.
bool IsNameByte(char c);

// One path component as DOS reads it, upper-cased through the code page's
// case map: "readme.text" => "README.TEX", "longfilename.c" => "LONGFILE.C",
// "a .txt" => "A.TXT" (blanks before the dot or the end are padding).
// Wildcards pass only when allowed, and then `hasWildcards` says whether there
// were any. => false for a name DOS refuses: empty name part, more than one
// dot, a blank within a name, control characters, 7Fh or any of
// "*+,/:;<=>?[\]|.
bool ParseDosName(const std::string &component, const CodePage &page, bool allowWildcards, std::string &name,
                  bool &hasWildcards);
// The same for a component of `size` bytes that need not end in a zero.
bool ParseDosName(const char *component, size_t size, const CodePage &page, bool allowWildcards, std::string &name,
                  bool &hasWildcards);

// The DOS name under which a host name is seen, in the 11-character form,
// when it is a legal 8.3 name once upper-cased through the code page:
// "readme.txt" => "README  TXT", "café.txt" => "CAF\x90    TXT";
// "longfilename.txt", "a.b.c", ".profile", "a .txt", "à.txt" in 437 => false
// (such names get an alias).
bool DosNameOfHostName(const std::string &hostName, const CodePage &page, char fcb[kFcbNameSize]);

// The name the 11-character form of a legal name stands for: "README  TXT"
// => "README.TXT", "MAKEFILE   " => "MAKEFILE".
void NameOfFcbForm(const char fcb[kFcbNameSize], std::string &name);
// The same into a buffer of kDosNameRoom bytes, terminated. => its length.
const size_t kDosNameRoom = kFcbNameSize + 2;
size_t NameOfFcbForm(const char fcb[kFcbNameSize], char name[kDosNameRoom]);

// "README.TXT" => "README  TXT"; "." => ".          "; ".." => "..         ".
void ToFcbForm(const std::string &name, char fcb[kFcbNameSize]);
// "*.*" => "???????????"; "A*.T?" => "A???????T? "; "*" => "????????   ".
void PatternToFcbForm(const std::string &pattern, char fcb[kFcbNameSize]);
// DOS's comparison: '?' in the pattern matches any character, the padding blank too.
bool FcbMatches(const char pattern[kFcbNameSize], const char name[kFcbNameSize]);

// A pattern in the 11-character form made ready to be matched against many
// names, eight and three bytes at a time: the bytes a name must have, and
// where ('?' asks for none).
struct FcbPattern {
    uint64_t head = 0;
    uint64_t headMask = 0;
    uint32_t tail = 0;
    uint32_t tailMask = 0;
};

FcbPattern CompileFcbPattern(const char pattern[kFcbNameSize]);

// The same as FcbMatches with the pattern `compiled` was made from.
inline bool FcbMatches(const FcbPattern &compiled, const char name[kFcbNameSize])
{
    uint64_t head;
    memcpy(&head, name, 8);
    uint32_t tail = static_cast<uint32_t>(static_cast<unsigned char>(name[8])) |
                    static_cast<uint32_t>(static_cast<unsigned char>(name[9])) << 8 |
                    static_cast<uint32_t>(static_cast<unsigned char>(name[10])) << 16;
    return ((head ^ compiled.head) & compiled.headMask) == 0 && ((tail ^ compiled.tail) & compiled.tailMask) == 0;
}

} // namespace hosted
} // namespace doskit

#endif
