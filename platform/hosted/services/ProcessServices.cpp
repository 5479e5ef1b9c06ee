// The program's world on the host: the DOS version the hosted DOS answers
// as, the environment block DOS would give the program (the process's
// environment, then the program's path in DOS form), and the command tail
// DOS would give it (the arguments joined as they were typed).
#include "platform/hosted/services/HostServices.h"

#include "platform/hosted/posix/Containment.h"
#include "platform/hosted/services/ServiceResult.h"
#include "platform/hosted/state/DriveTable.h"
#include "platform/hosted/view/FolderView.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace doskit {
namespace hosted {

namespace {

const uint8_t kDefaultMajor = 6;
const uint8_t kDefaultMinor = 22;
uint8_t versionMajor = kDefaultMajor;
uint8_t versionMinor = kDefaultMinor;

// DOS gives a program's path in at most 80 bytes, terminator included.
const size_t kLongestProgramPath = 79;

// The host path's DOS form on the drive whose folder holds it, each name as
// DOS sees it there (a long name under its short alias): "" when no drive
// holds it.
std::string DosFormOf(const std::string &hostPath)
{
    for (int index = 0; index < kDriveCount; ++index) {
        Drive *drive = DriveAt(index);
        if (drive == nullptr || drive->rootFd < 0 || hostPath.compare(0, drive->folder.size(), drive->folder) != 0 ||
            hostPath.size() <= drive->folder.size() + 1 || hostPath[drive->folder.size()] != '/')
            continue;
        std::string dos(1, static_cast<char>('A' + index));
        dos += ':';
        std::string relative;
        size_t at = drive->folder.size() + 1;
        while (at <= hostPath.size()) {
            size_t end = hostPath.find('/', at);
            if (end == std::string::npos)
                end = hostPath.size();
            std::string name = hostPath.substr(at, end - at);
            UniqueFd folder(OpenBeneath(drive->rootFd, relative, O_PATH | O_DIRECTORY));
            std::shared_ptr<FolderListing> listing =
                folder.Valid() ? ListingOf(HostFolder{drive->rootFd, relative, folder.Get(), drive->codePage, nullptr}) : nullptr;
            const FolderEntry *found = nullptr;
            if (listing != nullptr)
                for (const FolderEntry &entry : listing->entries)
                    if (entry.hostName == name)
                        found = &entry;
            if (found == nullptr)
                return "";
            dos += '\\';
            dos += found->DosName();
            relative = JoinHostPath(relative, name);
            at = end + 1;
        }
        return dos;
    }
    return "";
}

std::string ProgramPath()
{
    std::unique_ptr<char, void (*)(void *)> self(realpath("/proc/self/exe", nullptr), free);
    std::string path = self ? DosFormOf(self.get()) : "";
    return path.size() > kLongestProgramPath ? "" : path;
}

// The strings "NAME=value", an empty one, a word (1: the program's path
// follows, 0: nothing does), then the path. Strings that would take the
// block past DOS's 32 KB are left out.
std::string EnvironmentBlock()
{
    std::string path = ProgramPath();
    size_t room = dos::kEnvironmentLimit - (1 + 2 + path.size() + 1);
    std::string block;
    for (char **entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        size_t length = strlen(*entry);
        if (length == 0 || strchr(*entry, '=') == nullptr || block.size() + length + 1 > room)
            continue;
        block.append(*entry, length + 1);
    }
    block += '\0';
    block += static_cast<char>(path.empty() ? 0 : 1);
    block += '\0';
    if (!path.empty())
        block.append(path.c_str(), path.size() + 1);
    return block;
}

// The arguments after the program's name, each after a blank; one that
// holds a blank or a tab, or is empty, in double quotes, so that splitting
// the tail gives it back.
std::vector<std::string> givenArguments;
bool argumentsGiven = false;

std::vector<std::string> ProcessArguments()
{
    if (argumentsGiven)
        return givenArguments;
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    size_t at = all.find('\0');
    while (at != std::string::npos && at + 1 < all.size()) {
        size_t end = all.find('\0', at + 1);
        arguments.push_back(all.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1));
        at = end;
    }
    return arguments;
}

std::string CommandTail()
{
    std::string tail;
    for (const std::string &argument : ProcessArguments()) {
        bool quote = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
        tail += ' ';
        tail += quote ? "\"" + argument + "\"" : argument;
    }
    return tail;
}

} // namespace

Registers GetDosVersion()
{
    return Success(static_cast<uint16_t>(versionMinor << 8 | versionMajor));
}

void SetDosVersionNow(uint8_t major, uint8_t minor)
{
    versionMajor = major;
    versionMinor = minor;
}

void ResetDosVersion()
{
    SetDosVersionNow(kDefaultMajor, kDefaultMinor);
}

void SetArgumentsNow(int count, const char *const *arguments)
{
    givenArguments.clear();
    argumentsGiven = arguments != nullptr;
    for (int i = 1; argumentsGiven && i < count; ++i)
        givenArguments.push_back(arguments[i] != nullptr ? arguments[i] : "");
}

// The block is made afresh at offset 0, so each pass over it from the start
// sees the environment as it is then.
Registers ReadEnvironment(uint16_t offset, char *buffer, uint16_t count)
{
    static std::string block;
    if (offset == 0 || block.empty())
        block = EnvironmentBlock();
    if (buffer == nullptr || offset >= block.size())
        return Success(0);
    size_t copied = block.size() - offset < count ? block.size() - offset : count;
    memcpy(buffer, block.data() + offset, copied);
    return Success(static_cast<uint16_t>(copied));
}

Registers ReadCommandTail(char *buffer)
{
    if (buffer == nullptr)
        return Failure(kInvalidFunction);
    // DOS keeps 126 characters and the carriage return that ends them.
    std::string tail = CommandTail().substr(0, dos::kCommandTailRoom - 2);
    memcpy(buffer, tail.c_str(), tail.size() + 1);
    return Success(static_cast<uint16_t>(tail.size()));
}

} // namespace hosted
} // namespace doskit
