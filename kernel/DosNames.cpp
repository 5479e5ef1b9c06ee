// The kernel calls on files by name, and the directory calls doskit adds.
#include "kernel/DosCalls.h"

#include "kernel/Result.h"
#include "platform/platform.h"

using doskit::kernel::ResultOf;
namespace dos = doskit::dos;
namespace kernel = doskit::kernel;

uint16_t DosQFileMode(const char *pszFileName, uint16_t *pusAttribute, uint32_t)
{
    // Search attribute 0 finds only ordinary files: a hidden or system file
    // or a directory gives the search's error.
    dos::FindRecord &record = kernel::OwnSearchRecord();
    record = {};
    uint16_t result = kernel::SearchAt(record, [&] { return dos::FindFirst(pszFileName, 0); });
    if (result != 0)
        return result;
    if (pusAttribute)
        *pusAttribute = kernel::SignExtended(record.attribute);
    return 0;
}

uint16_t DosSetFileMode(const char *pszFileName, uint16_t usAttribute, uint32_t)
{
    return ResultOf(dos::SetAttributes(pszFileName, usAttribute));
}

uint16_t DosMove(const char *pszOldName, const char *pszNewName, uint32_t)
{
    return ResultOf(dos::Rename(pszOldName, pszNewName));
}

uint16_t DosDelete(const char *pszFileName, uint32_t)
{
    return ResultOf(dos::DeleteFile(pszFileName));
}

namespace doskit {

uint16_t DosMkDir(const char *pszDirPath, uint32_t)
{
    return ResultOf(dos::MakeDirectory(pszDirPath));
}

uint16_t DosRmDir(const char *pszDirPath, uint32_t)
{
    return ResultOf(dos::RemoveDirectory(pszDirPath));
}

} // namespace doskit
