#include "platform/hosted/view/NameRules.h"

#include "platform/Ascii.h"

#include <array>
#include <string.h>

namespace doskit {
namespace hosted {

namespace {

// Which bytes may stand in a name: bytes 80h-FFh, and printable ASCII but
// blank and "*+,./:;<=>?[\]|.
constexpr std::array<bool, 256> NameBytes()
{
    std::array<bool, 256> table{};
    for (int byte = 0x21; byte < 0x100; ++byte)
        table[static_cast<size_t>(byte)] = byte != 0x7F;
    for (const char *refused = "\"*+,./:;<=>?[\\]|"; *refused != '\0'; ++refused)
        table[static_cast<unsigned char>(*refused)] = false;
    return table;
}

constexpr std::array<bool, 256> kNameBytes = NameBytes();

// What each ASCII byte of a host name is in a DOS name: itself upper-cased
// when DOS takes it, '.' for the dot, 0 when DOS refuses it.
constexpr std::array<unsigned char, 128> AsciiForms()
{
    std::array<unsigned char, 128> table{};
    for (int byte = 0; byte < 128; ++byte) {
        char upper = ascii::ToUpper(static_cast<char>(byte));
        table[static_cast<size_t>(byte)] =
            byte == '.' ? '.' : kNameBytes[static_cast<unsigned char>(upper)] ? static_cast<unsigned char>(upper) : 0;
    }
    return table;
}

constexpr std::array<unsigned char, 128> kAsciiForms = AsciiForms();

// Each byte of a host name as the scan of a whole name takes it: what it is
// in a DOS name when DOS takes it (never below 21h), or what else it is.
const unsigned char kRefused = 0;
const unsigned char kNonAscii = 1; // starts a character seen through the code page
const unsigned char kDot = 2;
const unsigned char kFirstNameByte = 0x21;

constexpr std::array<unsigned char, 256> HostForms()
{
    std::array<unsigned char, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[static_cast<size_t>(byte)] = byte >= 0x80 ? kNonAscii
                                           : byte == '.' ? kDot
                                                         : kAsciiForms[static_cast<size_t>(byte)];
    return table;
}

constexpr std::array<unsigned char, 256> kHostForms = HostForms();

// Cuts one field (name or extension) of `length` bytes to `limit`
// characters, upper-cased, onto `out`; blanks at its end are padding.
bool ParseField(const char *text, size_t length, const CodePage &page, size_t limit, bool allowWildcards,
                std::string &out, bool &hasWildcards)
{
    while (length > 0 && text[length - 1] == ' ')
        --length;
    size_t kept = 0;
    for (size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (c == '*' || c == '?') {
            if (!allowWildcards)
                return false;
            hasWildcards = true;
        } else if (!IsNameByte(c))
            return false;
        if (kept < limit) {
            out += page.Upper(c);
            ++kept;
        }
    }
    return true;
}

// Copies up to `size` bytes of a field into its blank-padded place in the
// 11-character form; with `expandStar`, a '*' fills the rest with '?'.
void FillField(const char *text, size_t length, char *field, size_t size, bool expandStar)
{
    memset(field, ' ', size);
    for (size_t i = 0; i < length && i < size; ++i) {
        if (expandStar && text[i] == '*') {
            memset(field + i, '?', size - i);
            return;
        }
        field[i] = text[i];
    }
}

// The 11-character form of a name or pattern split at its first dot.
void FillFcbForm(const std::string &name, char fcb[kFcbNameSize], bool expandStar)
{
    size_t dot = name.find('.');
    size_t baseLength = dot == std::string::npos ? name.size() : dot;
    FillField(name.data(), baseLength, fcb, 8, expandStar);
    if (dot == std::string::npos)
        FillField(nullptr, 0, fcb + 8, 3, expandStar);
    else
        FillField(name.data() + dot + 1, name.size() - dot - 1, fcb + 8, 3, expandStar);
}

// The DOS name of a host name with characters beyond ASCII, as below, each
// of those seen through the code page. Kept out of line, so that the scan
// of an ASCII name stays free of calls.
[[gnu::noinline]] bool DosNameOfMixedName(const std::string &hostName, const CodePage &page, char fcb[kFcbNameSize])
{
    memset(fcb, ' ', kFcbNameSize);
    const unsigned char *text = reinterpret_cast<const unsigned char *>(hostName.data());
    const size_t size = hostName.size();
    size_t out = 0, fieldEnd = 8;
    for (size_t at = 0; at < size;) {
        unsigned char byte = kHostForms[text[at]];
        if (byte < kFirstNameByte) {
            if (byte == kRefused)
                return false;
            if (byte == kDot) {
                if (fieldEnd == kFcbNameSize || out == 0)
                    return false;
                ++at;
                out = 8;
                fieldEnd = kFcbNameSize;
                continue;
            }
            // Through a copy, so that the scan's own place stays in a register.
            size_t next = at;
            int shown = page.NextDosByte(hostName, next);
            if (shown < 0)
                return false;
            at = next;
            byte = static_cast<unsigned char>(shown);
        } else {
            ++at;
        }
        if (out == fieldEnd)
            return false;
        fcb[out++] = static_cast<char>(byte);
    }
    // "NAME." and "" are no names.
    return fieldEnd == kFcbNameSize ? out != 8 : out != 0;
}

} // namespace

bool ParseDosName(const char *component, size_t size, const CodePage &page, bool allowWildcards, std::string &name,
                  bool &hasWildcards)
{
    hasWildcards = false;
    name.clear();
    const char *dot = static_cast<const char *>(memchr(component, '.', size));
    size_t baseLength = dot == nullptr ? size : static_cast<size_t>(dot - component);
    if (dot != nullptr && memchr(dot + 1, '.', size - baseLength - 1) != nullptr)
        return false;
    if (!ParseField(component, baseLength, page, 8, allowWildcards, name, hasWildcards) || name.empty())
        return false;
    if (dot == nullptr)
        return true;
    size_t mark = name.size();
    name += '.';
    if (!ParseField(dot + 1, size - baseLength - 1, page, 3, allowWildcards, name, hasWildcards)) {
        name.resize(mark);
        return false;
    }
    if (name.size() == mark + 1)
        name.resize(mark);
    return true;
}

bool ParseDosName(const std::string &component, const CodePage &page, bool allowWildcards, std::string &name,
                  bool &hasWildcards)
{
    return ParseDosName(component.data(), component.size(), page, allowWildcards, name, hasWildcards);
}

bool DosNameOfHostName(const std::string &hostName, const CodePage &page, char fcb[kFcbNameSize])
{
    // One pass over the host name: each byte's kind and DOS form come from
    // one table, and each DOS byte goes straight to its place in the
    // 11-character form. A name is legal when no byte is refused and the
    // fields fit: 1 to 8 bytes, then optionally a dot and 1 to 3 bytes. A
    // byte above 7Fh starts a character seen through the code page: such a
    // name is scanned again by the routine that does that, which keeps this
    // one, for the common ASCII names, free of calls.
    memset(fcb, ' ', kFcbNameSize);
    const unsigned char *text = reinterpret_cast<const unsigned char *>(hostName.data());
    const size_t size = hostName.size();
    size_t out = 0, fieldEnd = 8;
    for (size_t at = 0; at < size; ++at) {
        unsigned char byte = kHostForms[text[at]];
        if (byte < kFirstNameByte) {
            if (byte == kDot) {
                if (fieldEnd == kFcbNameSize || out == 0)
                    return false;
                out = 8;
                fieldEnd = kFcbNameSize;
                continue;
            }
            return byte == kNonAscii && DosNameOfMixedName(hostName, page, fcb);
        }
        if (out == fieldEnd)
            return false;
        fcb[out++] = static_cast<char>(byte);
    }
    // "NAME." and "" are no names.
    return fieldEnd == kFcbNameSize ? out != 8 : out != 0;
}

size_t NameOfFcbForm(const char fcb[kFcbNameSize], char name[kDosNameRoom])
{
    size_t length = 8;
    while (length > 0 && fcb[length - 1] == ' ')
        --length;
    size_t extension = 3;
    while (extension > 0 && fcb[8 + extension - 1] == ' ')
        --extension;
    // Whole fields are copied (the room holds them wherever they land), then
    // the name is ended where its fields do.
    memcpy(name, fcb, 8);
    if (extension != 0) {
        name[length++] = '.';
        memcpy(name + length, fcb + 8, 3);
        length += extension;
    }
    name[length] = '\0';
    return length;
}

void NameOfFcbForm(const char fcb[kFcbNameSize], std::string &name)
{
    char text[kDosNameRoom];
    name.assign(text, NameOfFcbForm(fcb, text));
}

void ToFcbForm(const std::string &name, char fcb[kFcbNameSize])
{
    // Each field's bytes copied into its blank-padded place, cut to its size.
    const char *text = name.data();
    size_t size = name.size();
    memset(fcb, ' ', kFcbNameSize);
    if ((size == 1 || size == 2) && text[0] == '.' && text[size - 1] == '.') {
        memcpy(fcb, text, size); // "." and ".."
        return;
    }
    const char *dot = static_cast<const char *>(memchr(text, '.', size));
    size_t base = dot == nullptr ? size : static_cast<size_t>(dot - text);
    memcpy(fcb, text, base < 8 ? base : 8);
    if (dot != nullptr) {
        size_t extension = size - base - 1;
        memcpy(fcb + 8, dot + 1, extension < 3 ? extension : 3);
    }
}

void PatternToFcbForm(const std::string &pattern, char fcb[kFcbNameSize])
{
    FillFcbForm(pattern, fcb, true);
}

bool FcbMatches(const char pattern[kFcbNameSize], const char name[kFcbNameSize])
{
    for (int i = 0; i < kFcbNameSize; ++i)
        if (pattern[i] != '?' && pattern[i] != name[i])
            return false;
    return true;
}

FcbPattern CompileFcbPattern(const char pattern[kFcbNameSize])
{
    // The head is laid out as a name's first eight bytes are when read, the
    // tail as it is put together from the last three.
    char head[8], headMask[8];
    FcbPattern compiled;
    for (int i = 0; i < kFcbNameSize; ++i) {
        bool any = pattern[i] == '?';
        if (i < 8) {
            head[i] = any ? '\0' : pattern[i];
            headMask[i] = any ? '\0' : '\xFF';
        } else if (!any) {
            compiled.tail |= static_cast<uint32_t>(static_cast<unsigned char>(pattern[i])) << (8 * (i - 8));
            compiled.tailMask |= 0xFFu << (8 * (i - 8));
        }
    }
    memcpy(&compiled.head, head, 8);
    memcpy(&compiled.headMask, headMask, 8);
    return compiled;
}

bool IsNameCharacter(char c)
{
    return static_cast<unsigned char>(c) < 0x80 && kNameBytes[static_cast<unsigned char>(c)];
}

bool IsNameByte(char c)
{
    return kNameBytes[static_cast<unsigned char>(c)];
}

} // namespace hosted
} // namespace doskit
