#include "platform/hosted/view/ShortNames.h"

#include "platform/hosted/view/NameRules.h"

#include <algorithm>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <unordered_map>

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

} // namespace

std::string AliasOf(const std::string &hostName, int number, const CodePage &page)
{
    size_t start = hostName.find_first_not_of('.');
    std::string stripped = start == std::string::npos ? std::string() : hostName.substr(start);
    size_t dot = stripped.rfind('.');
    std::string base = CleanPart(stripped.substr(0, dot), page);
    std::string extension = dot == std::string::npos ? std::string() : CleanPart(stripped.substr(dot + 1), page);
    char tail[16];
    snprintf(tail, sizeof tail, "%04X~%d", NameHash(hostName), number);
    size_t keep = 8 - strlen(tail) < 2 ? 8 - strlen(tail) : 2;
    std::string alias = base.substr(0, keep) + tail;
    if (!extension.empty())
        alias += "." + extension.substr(0, 3);
    return alias;
}

std::vector<std::string> DosNamesOfFolder(const std::vector<const std::string *> &hostNames, const CodePage &page)
{
    std::vector<std::string> dosNames(hostNames.size());
    // Legal names first: of the host names with the same one, the byte-wise
    // smallest keeps it; the others, and the names that are no legal DOS
    // name, take aliases in the byte order of their host names.
    std::unordered_map<std::string, size_t> taken;
    taken.reserve(hostNames.size() * 2);
    std::vector<size_t> needAlias;
    for (size_t index = 0; index < hostNames.size(); ++index) {
        std::string name;
        if (!DosNameOfHostName(*hostNames[index], page, name)) {
            needAlias.push_back(index);
            continue;
        }
        auto [at, fresh] = taken.emplace(name, index);
        if (fresh) {
            dosNames[index] = std::move(name);
        } else if (*hostNames[index] < *hostNames[at->second]) {
            dosNames[at->second].clear();
            needAlias.push_back(at->second);
            at->second = index;
            dosNames[index] = std::move(name);
        } else
            needAlias.push_back(index);
    }
    std::sort(needAlias.begin(), needAlias.end(),
              [&](size_t a, size_t b) { return *hostNames[a] < *hostNames[b]; });
    for (size_t index : needAlias) {
        for (int number = 1; number <= 999; ++number) {
            std::string alias = AliasOf(*hostNames[index], number, page);
            if (taken.emplace(alias, index).second) {
                dosNames[index] = std::move(alias);
                break;
            }
        }
    }
    return dosNames;
}

} // namespace hosted
} // namespace doskit
