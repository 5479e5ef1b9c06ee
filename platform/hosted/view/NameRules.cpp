#include "platform/hosted/view/NameRules.h"

#include <string.h>

namespace doskit {
namespace hosted {

namespace {

// Cuts one field (name or extension) to `limit` characters, upper-cased;
// blanks at its end are padding.
bool ParseField(std::string text, const CodePage &page, size_t limit, bool allowWildcards, std::string &out,
                bool &hasWildcards)
{
    text.erase(text.find_last_not_of(' ') + 1);
    for (char c : text) {
        bool wildcard = c == '*' || c == '?';
        if (wildcard) {
            if (!allowWildcards)
                return false;
            hasWildcards = true;
        } else if (!IsNameByte(c))
            return false;
        if (out.size() < limit)
            out += page.Upper(c);
    }
    return true;
}

void FillField(const std::string &text, char *field, size_t size, bool expandStar)
{
    memset(field, ' ', size);
    for (size_t i = 0; i < text.size() && i < size; ++i) {
        if (expandStar && text[i] == '*') {
            memset(field + i, '?', size - i);
            return;
        }
        field[i] = text[i];
    }
}

void SplitName(const std::string &name, std::string &base, std::string &extension)
{
    size_t dot = name.find('.');
    base = name.substr(0, dot);
    extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

} // namespace

bool ParseDosName(const std::string &component, const CodePage &page, bool allowWildcards, std::string &name,
                  bool &hasWildcards)
{
    hasWildcards = false;
    name.clear();
    size_t dot = component.find('.');
    if (dot != std::string::npos && component.find('.', dot + 1) != std::string::npos)
        return false;
    std::string base, extension;
    SplitName(component, base, extension);
    if (!ParseField(base, page, 8, allowWildcards, name, hasWildcards) || name.empty())
        return false;
    std::string cutExtension;
    if (!ParseField(extension, page, 3, allowWildcards, cutExtension, hasWildcards))
        return false;
    if (!cutExtension.empty())
        name += "." + cutExtension;
    return true;
}

bool DosNameOfHostName(const std::string &hostName, const CodePage &page, std::string &dosName)
{
    std::string upper;
    bool hasWildcards;
    return page.DosForm(hostName, upper) && ParseDosName(upper, page, false, dosName, hasWildcards) &&
           dosName == upper;
}

void ToFcbForm(const std::string &name, char fcb[kFcbNameSize])
{
    if (name == "." || name == "..") {
        FillField(name, fcb, 8, false);
        memset(fcb + 8, ' ', 3);
        return;
    }
    std::string base, extension;
    SplitName(name, base, extension);
    FillField(base, fcb, 8, false);
    FillField(extension, fcb + 8, 3, false);
}

void PatternToFcbForm(const std::string &pattern, char fcb[kFcbNameSize])
{
    std::string base, extension;
    SplitName(pattern, base, extension);
    FillField(base, fcb, 8, true);
    FillField(extension, fcb + 8, 3, true);
}

bool FcbMatches(const char pattern[kFcbNameSize], const char name[kFcbNameSize])
{
    for (int i = 0; i < kFcbNameSize; ++i)
        if (pattern[i] != '?' && pattern[i] != name[i])
            return false;
    return true;
}

bool IsNameCharacter(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7F && strchr("\"*+,./:;<=>?[\\]|", c) == nullptr;
}

bool IsNameByte(char c)
{
    return static_cast<unsigned char>(c) >= 0x80 || IsNameCharacter(c);
}

} // namespace hosted
} // namespace doskit
