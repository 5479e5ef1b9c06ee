#include "platform/hosted/state/DriveTable.h"

#include "platform/Ascii.h"
#include "platform/hosted/posix/Interrupted.h"
#include "platform/hosted/view/NameRules.h"

#include <array>
#include <errno.h>
#include <fcntl.h>
#include <memory>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace doskit {
namespace hosted {

namespace {

struct Table {
    std::array<std::unique_ptr<Drive>, kDriveCount> drives;
    int current = 2;
    bool loaded = false;
    std::string refusal;  // why DOSKIT_DRIVES was refused, "" when it was taken
    bool told = false;    // the refusal was written to standard error
    uint32_t changes = 0;
};

Table &TheTable()
{
    static Table table;
    return table;
}

void EnsureLoaded()
{
    if (!TheTable().loaded)
        LoadDefaultDrives();
}

// A label is host text spelt in the drive's code page, as a name is: upper-
// cased, each character one DOS may have in a name (blanks are allowed too),
// at most 11 of them.
bool NormalizeLabel(const std::string &text, const CodePage &page, std::string &label)
{
    label.clear();
    for (size_t at = 0; at < text.size();) {
        int byte = page.NextDosByte(text, at);
        if (byte < 0 || (byte != ' ' && !IsNameByte(static_cast<char>(byte))))
            return false;
        label += static_cast<char>(byte);
    }
    return label.size() <= 11;
}

// Why a drive was not made, for the user: "the folder /x: No such file or directory".
std::string FolderRefusal(const std::string &folder, int error)
{
    return "the folder " + folder + ": " + strerror(error);
}

// "floppy" => "/process/directory/floppy"; an absolute folder stays as it is.
std::string AbsoluteFolder(const std::string &folder)
{
    if (folder[0] == '/')
        return folder;
    std::unique_ptr<char, void (*)(void *)> here(getcwd(nullptr, 0), free);
    return here ? std::string(here.get()) + "/" + folder : folder;
}

std::unique_ptr<Drive> MakeDrive(const std::string &folder, DriveKind kind, const std::string &labelText,
                                 bool readOnly, const CodePage &page, std::string &why)
{
    std::string label;
    if (folder.empty()) {
        why = "no folder is given";
        return nullptr;
    }
    if (!NormalizeLabel(labelText, page, label)) {
        why = "\"" + labelText + "\" is not a volume label (at most 11 characters DOS allows in a name, blanks included)";
        return nullptr;
    }
    // A removable drive may be mapped to a folder that is not there yet: it
    // is a drive without its disk (state/Media.h).
    bool mayBeMissing = kind == DriveKind::Removable;
    std::unique_ptr<char, void (*)(void *)> real(realpath(folder.c_str(), nullptr), free);
    if (!real && !mayBeMissing) {
        why = FolderRefusal(folder, errno);
        return nullptr;
    }
    // A folder the user may not list or look into could give nothing but
    // errors: it maps no drive.
    if (real && faccessat(AT_FDCWD, real.get(), R_OK | X_OK, AT_EACCESS) != 0) {
        why = FolderRefusal(folder, errno);
        return nullptr;
    }
    std::unique_ptr<Drive> drive(new Drive);
    drive->folder = real ? std::string(real.get()) : AbsoluteFolder(folder);
    drive->rootFd = open(drive->folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (drive->rootFd < 0 && !mayBeMissing) {
        why = FolderRefusal(folder, errno);
        return nullptr;
    }
    drive->kind = kind;
    drive->label = label;
    drive->readOnly = readOnly || kind == DriveKind::Cdrom;
    drive->codePage = &page;
    return drive;
}

std::vector<std::string> SplitOn(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// "D=/cd,cdrom,label=DATA,cp=850" => index 3, a CD-ROM drive over /cd
// labelled DATA whose names are in code page 850. false with why set when
// the entry cannot be taken.
bool ParseEntry(const std::string &entry, int &index, std::unique_ptr<Drive> &drive, std::string &why)
{
    if (entry.size() < 3 || entry[1] != '=') {
        why = "it is not LETTER=FOLDER[,OPTION...]";
        return false;
    }
    index = LetterIndex(entry[0]);
    if (index < 0) {
        why = std::string("\"") + entry[0] + "\" is not a drive letter (A to Z)";
        return false;
    }
    std::vector<std::string> fields = SplitOn(entry.substr(2), ',');
    // Each option may come once: a second one would leave it open which of
    // the two the user meant.
    DriveKind kind = DriveKind::Fixed;
    bool kindGiven = false;
    bool readOnly = false;
    bool labelGiven = false;
    std::string label;
    const CodePage *codePage = nullptr;
    for (size_t i = 1; i < fields.size(); ++i) {
        const std::string &option = fields[i];
        DriveKind named;
        if (option == "fixed")
            named = DriveKind::Fixed;
        else if (option == "removable")
            named = DriveKind::Removable;
        else if (option == "cdrom")
            named = DriveKind::Cdrom;
        else if (option == "network")
            named = DriveKind::Network;
        else if (option == "readonly") {
            if (readOnly) {
                why = "readonly is given twice";
                return false;
            }
            readOnly = true;
            continue;
        } else if (option.compare(0, 6, "label=") == 0) {
            // Checked when the drive is made, in the entry's code page.
            if (labelGiven) {
                why = "a label is given twice";
                return false;
            }
            label = option.substr(6);
            labelGiven = true;
            continue;
        } else if (option.compare(0, 3, "cp=") == 0) {
            if (codePage != nullptr) {
                why = "a code page is given twice";
                return false;
            }
            std::string number = option.substr(3);
            codePage = number == "437" ? CodePage::Numbered(437) : number == "850" ? CodePage::Numbered(850) : nullptr;
            if (codePage == nullptr) {
                why = "\"" + number + "\" is no code page (437, 850)";
                return false;
            }
            continue;
        } else {
            why = "\"" + option + "\" is no option (fixed, removable, cdrom, network, readonly, label=TEXT, cp=437, cp=850)";
            return false;
        }
        if (kindGiven) {
            why = "it names two drive kinds";
            return false;
        }
        kind = named;
        kindGiven = true;
    }
    drive = MakeDrive(fields[0], kind, label, readOnly, codePage != nullptr ? *codePage : CodePage::Default(), why);
    return drive != nullptr;
}

} // namespace

DosError WriteRefusal(const Drive &drive)
{
    return drive.kind == DriveKind::Cdrom ? kAccessDenied : kWriteProtected;
}

int LetterIndex(char letter)
{
    char upper = ascii::ToUpper(letter);
    return ascii::IsUpper(upper) ? upper - 'A' : -1;
}

Drive::~Drive()
{
    if (rootFd >= 0)
        close(rootFd);
}

Drive *DriveAt(int index)
{
    EnsureLoaded();
    if (index < 0 || index >= kDriveCount)
        return nullptr;
    return TheTable().drives[index].get();
}

int CurrentDrive()
{
    EnsureLoaded();
    return TheTable().current;
}

void SetCurrentDrive(int index)
{
    EnsureLoaded();
    TheTable().current = index;
}

int LastDrive()
{
    EnsureLoaded();
    int last = 5;
    for (int i = 0; i < kDriveCount; ++i)
        if (TheTable().drives[i] && i + 1 > last)
            last = i + 1;
    return last;
}

bool ParseDriveTable(const char *text, std::string &why)
{
    std::array<std::unique_ptr<Drive>, kDriveCount> drives;
    int first = -1;
    for (const std::string &entry : SplitOn(text == nullptr ? "" : text, ';')) {
        if (entry.empty())
            continue;
        int index = -1;
        std::unique_ptr<Drive> drive;
        std::string reason;
        bool taken = ParseEntry(entry, index, drive, reason);
        if (taken && drives[index]) {
            taken = false;
            reason = std::string("drive ") + ascii::ToUpper(entry[0]) + ": is mapped twice";
        }
        if (!taken) {
            why = "the entry \"" + entry + "\" is refused: " + reason;
            return false;
        }
        drives[index] = std::move(drive);
        if (first < 0)
            first = index;
    }
    Table &table = TheTable();
    table.drives = std::move(drives);
    ++table.changes;
    table.current = first < 0 ? 2 : first;
    table.loaded = true;
    return true;
}

bool MapOneDrive(int index, const char *folder, DriveKind kind, const char *label, bool readOnly)
{
    EnsureLoaded();
    if (index < 0 || index >= kDriveCount || folder == nullptr)
        return false;
    std::string why;
    std::unique_ptr<Drive> drive = MakeDrive(folder, kind, label == nullptr ? "" : label, readOnly, CodePage::Default(), why);
    if (!drive)
        return false;
    TheTable().drives[index] = std::move(drive);
    ++TheTable().changes;
    return true;
}

void UnmapOneDrive(int index)
{
    EnsureLoaded();
    if (index >= 0 && index < kDriveCount)
        TheTable().drives[index].reset();
    ++TheTable().changes;
}

uint32_t DriveTableChanges()
{
    return TheTable().changes;
}

const std::string &DriveTableRefusal()
{
    EnsureLoaded();
    return TheTable().refusal;
}

void LoadDefaultDrives()
{
    Table &table = TheTable();
    table.loaded = true;
    ++table.changes;
    const char *text = getenv("DOSKIT_DRIVES");
    table.refusal.clear();
    if (text != nullptr) {
        if (!ParseDriveTable(text, table.refusal)) {
            // A table that does not parse maps nothing rather than guessing,
            // and says so once in the process: every program would otherwise
            // only report an invalid drive.
            for (auto &drive : table.drives)
                drive.reset();
            table.current = 2;
            if (!table.told) {
                table.told = true;
                std::string message = "DOSKIT_DRIVES: " + table.refusal + "; no drive is mapped\n";
                RetryInterrupted([&] { return write(2, message.data(), message.size()); });
            }
        }
        return;
    }
    for (auto &drive : table.drives)
        drive.reset();
    table.drives[2] = MakeDrive(".", DriveKind::Fixed, "", false, CodePage::Default(), table.refusal);
    table.refusal.clear();
    table.current = 2;
}

} // namespace hosted
} // namespace doskit
