#include "platform/hosted/view/ShortNames.h"

#include <algorithm>
#include <stdint.h>
#include <string.h>

namespace doskit {
namespace hosted {

namespace {

// Upper-cased; blanks and dots dropped; a character with no DOS form, or
// one DOS refuses, becomes '_'.
std::string CleanPart(const std::string &text, const CodePage &page)
{
    std::string clean;
    for (size_t at = 0; at < text.size();) {
        int byte = page.NextDosByte(text, at);
        if (byte == ' ' || byte == '.')
            continue;
        clean += byte >= 0 && IsNameByte(static_cast<char>(byte)) ? static_cast<char>(byte) : '_';
    }
    return clean;
}

uint16_t NameHash(const std::string &name)
{
    uint32_t hash = 2166136261u; // FNV-1a
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<uint16_t>(hash ^ (hash >> 16));
}

// "5716~1": the hash in four hex digits, then the collision number.
std::string AliasTail(uint16_t hash, int number)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string tail;
    for (int shift = 12; shift >= 0; shift -= 4)
        tail += kDigits[(hash >> shift) & 0xF];
    tail += '~';
    tail += std::to_string(number);
    return tail;
}

} // namespace

std::string AliasOf(const std::string &hostName, int number, const CodePage &page)
{
    size_t start = hostName.find_first_not_of('.');
    std::string stripped = start == std::string::npos ? std::string() : hostName.substr(start);
    size_t dot = stripped.rfind('.');
    std::string base = CleanPart(stripped.substr(0, dot), page);
    std::string extension = dot == std::string::npos ? std::string() : CleanPart(stripped.substr(dot + 1), page);
    std::string tail = AliasTail(NameHash(hostName), number);
    size_t keep = 8 - tail.size() < 2 ? 8 - tail.size() : 2;
    std::string alias = base.substr(0, keep) + tail;
    if (!extension.empty())
        alias += "." + extension.substr(0, 3);
    return alias;
}

void NameFolder(const std::vector<const std::string *> &hostNames, const CodePage &page,
                char (*fcbs)[kFcbNameSize], NameIndex &index)
{
    index.Reset(hostNames.size());
    // Legal names first: of the host names with the same one, the byte-wise
    // smallest keeps it; the others, and the names that are no legal DOS
    // name, take aliases in the byte order of their host names.
    std::vector<uint32_t> needAlias;
    for (uint32_t at = 0; at < hostNames.size(); ++at) {
        if (!DosNameOfHostName(*hostNames[at], page, fcbs[at])) {
            fcbs[at][0] = '\0';
            needAlias.push_back(at);
            continue;
        }
        uint32_t holder = index.Add(fcbs[at], at);
        if (holder == at)
            continue;
        if (*hostNames[at] < *hostNames[holder]) {
            index.Replace(fcbs[at], at);
            fcbs[holder][0] = '\0';
            needAlias.push_back(holder);
        } else {
            fcbs[at][0] = '\0';
            needAlias.push_back(at);
        }
    }
    std::sort(needAlias.begin(), needAlias.end(),
              [&](uint32_t a, uint32_t b) { return *hostNames[a] < *hostNames[b]; });
    for (uint32_t at : needAlias) {
        for (int number = 1; number <= 999; ++number) {
            char fcb[kFcbNameSize];
            ToFcbForm(AliasOf(*hostNames[at], number, page), fcb);
            if (index.Add(fcb, at) == at) {
                memcpy(fcbs[at], fcb, kFcbNameSize);
                break;
            }
        }
    }
}

} // namespace hosted
} // namespace doskit
