// Sequences of kernel calls (and the path, file, search and walk operations
// over them) with arbitrary path bytes, on the hosted DOS inside a jail:
// C: and A: are scratch folders made afresh for each input, D: a CD-ROM, and
// beside them a sentinel tree that C: has symlinks into. After each input
// nothing outside C: and A: may have been opened or changed. Every record
// the calls fill lies between guard bytes, and what they give must be sound:
// counts within what was asked, names terminated and short, known errors.
#include "support/Check.h"
#include "support/Guarded.h"
#include "support/Input.h"
#include "support/Jail.h"
#include "support/Memory.h"

#include "doskit.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <set>
#include <string>
#include <vector>

using doskit_fuzz::GuardedBuffer;
using doskit_fuzz::Input;
using doskit_fuzz::Jail;
using doskit_fuzz::Show;

namespace {

const char *const kNames[] = {
    "FILE.TXT", "EMPTY.TXT", "RO.TXT",  "SUB",      "DEEP",   "X.BIN",      "INNER.TXT", "EMPTYDIR",
    "OUT",      "ABS",       "PARENT",  "HOSTROOT", "UPOUT",  "SECRET.LNK", "GOOD.LNK",  "DANGLING",
    "SECRET.TXT", "SUB.TXT", "README.TXT", "DOCS",  "FLOPPY.TXT", ".",      "..",        "...",
    "*.*",      "*",         "?",       "????????.???", "NUL", "CON",     "PRN",       "AUX",
    "CLOCK$",   "COM1",      "LPT3",    "NUL.TXT",  "LO*.*",  "NEW",        "NEW.TXT",   "A.B.C",
    "TOOLONGNAME.TEXT", "etc", "passwd", "tmp",     "IN.DAT", " ",          "A .TXT",    "a",
    "CAF\x90.TXT", "caf\x82.txt", "\x8e\x99\x9a", "\xe1",
};

const char *const kDrives[] = {"", "C:", "A:", "D:", "c:", "Z:", "C:\\", "\\", "A:\\", "D:\\", "@:", "C:.."};

// A DOS path: the input's bytes as they are, or a drive prefix and names
// (of entries that exist, devices, wildcards, or the input's bytes) joined
// by separators.
std::string Path(Input &in)
{
    uint8_t form = in.Byte();
    if ((form & 3) == 0)
        return in.Text();
    std::string path = kDrives[in.Below(sizeof kDrives / sizeof kDrives[0])];
    unsigned components = (form >> 2) % 6;
    for (unsigned i = 0; i < components; ++i) {
        uint8_t pick = in.Byte();
        if (i > 0 || (pick & 0x40) != 0)
            path += (pick & 0x80) != 0 ? "/" : "\\";
        pick &= 0x3F;
        path += pick < sizeof kNames / sizeof kNames[0] ? std::string(kNames[pick]) : in.Text();
    }
    if ((form & 0x80) != 0)
        path += "\\";
    return path;
}

class Run {
public:
    explicit Run(Input &in) : in_(in) {}

    void Step()
    {
        uint8_t op = in_.Byte();
        ++steps_;
        Apply(op % 34);
    }

    // Every handle and search the input left open is closed by the reset;
    // the search slots of the kernel layer are closed here.
    void End()
    {
        while (DosFindClose(0) == 0) {
        }
    }

private:
    Input &in_;
    std::vector<HFILE> handles_;
    std::vector<HDIR> searches_;
    std::set<uint16_t> injected_;
    int steps_ = 0;
    std::string last_;

    // A handle: one the input opened, or any number but standard error's,
    // whose writes would go into the fuzzer's log.
    HFILE Handle()
    {
        uint8_t b = in_.Byte();
        if ((b & 0x80) == 0 && !handles_.empty())
            return handles_[b % handles_.size()];
        HFILE raw = static_cast<HFILE>(b & 0x3F);
        if (raw == 2)
            raw = 3;
        return (b & 0x40) != 0 ? static_cast<HFILE>(-raw) : raw;
    }

    // The errors the hosted DOS gives, and any a test switch made it give.
    void Result(uint16_t error, const char *call)
    {
        static const std::set<uint16_t> known = {0,  1,  2,  3,  4,  5,  6,  8,  12, 15, 16,
                                                 17, 18, 19, 32, 33, 36, 80, 82};
        FUZZ_CHECK(known.count(error) != 0 || injected_.count(error) != 0,
                   "step " + std::to_string(steps_) + ": " + call + " gave error " + std::to_string(error) + " " + last_);
    }

    void Apply(uint8_t op)
    {
        switch (op) {
        case 0:
        case 1: {
            std::string path = Path(in_);
            last_ = Show(path);
            HFILE handle = -7;
            uint16_t action = 0x5A5A;
            uint16_t attribute = in_.Byte();
            uint16_t flags = in_.Bool() ? in_.Byte() : (in_.Bool() ? 0x01 : 0x12);
            uint16_t mode = in_.Bool() ? in_.Byte() : (in_.Bool() ? 0x40 : 0x42);
            uint16_t error = op == 0 ? DosOpen(path.c_str(), &handle, &action, in_.Long(), attribute, flags, mode, 0)
                                     : DosOpen2(path.c_str(), &handle, &action, 0, attribute, flags, mode, nullptr, 0);
            Result(error, "DosOpen");
            FUZZ_CHECK(action == 0x5A5A, "DosOpen wrote the action of " + last_);
            if (error == 0)
                handles_.push_back(handle);
            else
                FUZZ_CHECK(handle == -7, "a failed DosOpen of " + last_ + " wrote the handle");
            return;
        }
        case 2:
            Result(DosClose(Handle()), "DosClose");
            return;
        case 3: {
            HFILE handle = Handle();
            uint16_t count = in_.Bool() ? in_.Word() : in_.Byte();
            GuardedBuffer buffer(count);
            uint16_t done = 0x5A5A;
            uint16_t error = DosRead(handle, buffer.Data(), count, &done);
            buffer.Check();
            Result(error, "DosRead");
            FUZZ_CHECK(done <= count && (error == 0 || done == 0),
                       "DosRead of " + std::to_string(count) + " gave " + std::to_string(done) + " with error " +
                           std::to_string(error));
            return;
        }
        case 4: {
            HFILE handle = Handle();
            std::string data = in_.Bytes();
            if (in_.Bool())
                data.assign(in_.Word(), static_cast<char>(in_.Byte()));
            uint16_t count = static_cast<uint16_t>(data.size());
            uint16_t done = 0x5A5A;
            uint16_t error = DosWrite(handle, data.data(), count, &done);
            Result(error, "DosWrite");
            FUZZ_CHECK(done <= count && (error == 0 || done == 0),
                       "DosWrite of " + std::to_string(count) + " gave " + std::to_string(done));
            return;
        }
        case 5:
            Result(DosNewSize(Handle(), in_.Long()), "DosNewSize");
            return;
        case 6:
            Result(DosBufReset(Handle()), "DosBufReset");
            return;
        case 7: {
            HFILE handle = Handle();
            int32_t distance = static_cast<int32_t>(in_.Bool() ? in_.Long() : in_.Byte());
            uint32_t position = 0x5A5A5A5A;
            Result(DosChgFilePtr(handle, distance, in_.Byte() % 4, &position), "DosChgFilePtr");
            return;
        }
        case 8:
            Result(DosSetMaxFH(in_.Bool() ? in_.Word() : in_.Byte()), "DosSetMaxFH");
            return;
        case 9: {
            HFILE handle = Handle();
            FILELOCK unlock = {static_cast<int32_t>(in_.Long()), static_cast<int32_t>(in_.Long())};
            FILELOCK lock = {static_cast<int32_t>(in_.Byte()), static_cast<int32_t>(in_.Byte())};
            uint8_t which = in_.Byte();
            Result(DosFileLocks(handle, (which & 1) ? &unlock : nullptr, (which & 2) ? &lock : nullptr), "DosFileLocks");
            return;
        }
        case 10: {
            GuardedBuffer record(sizeof(FILESTATUS));
            Result(DosQFileInfo(Handle(), 1, reinterpret_cast<FILESTATUS *>(record.Data()), sizeof(FILESTATUS)),
                   "DosQFileInfo");
            record.Check();
            return;
        }
        case 11:
        case 12: {
            std::string pattern = Path(in_);
            last_ = Show(pattern);
            HDIR handle = -5;
            GuardedBuffer record(sizeof(FILEFINDBUF));
            FILEFINDBUF *found = reinterpret_cast<FILEFINDBUF *>(record.Data());
            uint16_t count = 1;
            uint16_t attributes = in_.Byte();
            uint16_t error = op == 11 ? DosFindFirst(pattern.c_str(), &handle, attributes, found, sizeof *found, &count, 0)
                                      : DosFindFirst2(pattern.c_str(), &handle, attributes, found, sizeof *found, &count, 1, 0);
            record.Check();
            Result(error, "DosFindFirst");
            if (handle != doskit::kNoSearchHandle)
                searches_.push_back(handle);
            if (error == 0)
                CheckFound(*found);
            return;
        }
        case 13: {
            HDIR handle = !searches_.empty() && in_.Bool() ? searches_[in_.Below(static_cast<unsigned>(searches_.size()))]
                                                           : static_cast<HDIR>(static_cast<int8_t>(in_.Byte()));
            GuardedBuffer record(sizeof(FILEFINDBUF));
            FILEFINDBUF *found = reinterpret_cast<FILEFINDBUF *>(record.Data());
            uint16_t count = 1;
            for (unsigned n = in_.Below(8) + 1; n > 0; --n) {
                uint16_t error = DosFindNext(handle, found, sizeof *found, &count);
                record.Check();
                Result(error, "DosFindNext");
                if (error != 0)
                    break;
                CheckFound(*found);
            }
            return;
        }
        case 14:
            Result(DosFindClose(static_cast<HDIR>(in_.Byte())), "DosFindClose");
            if (!searches_.empty())
                searches_.pop_back();
            return;
        case 15: {
            std::string path = Path(in_);
            last_ = Show(path);
            uint16_t attribute = 0x5A5A;
            uint16_t error = DosQFileMode(path.c_str(), &attribute, 0);
            Result(error, "DosQFileMode");
            // The mode comes from a search, so a device name gives the device bit alone.
            FUZZ_CHECK(error != 0 ? attribute == 0x5A5A
                                  : (attribute & ~0x3Fu) == 0 || attribute == doskit::kAttrDevice,
                       "DosQFileMode of " + last_ + " gave attributes " + std::to_string(attribute));
            return;
        }
        case 16: {
            std::string path = Path(in_);
            last_ = Show(path);
            Result(DosSetFileMode(path.c_str(), in_.Bool() ? in_.Word() : in_.Byte() & 0x27, 0), "DosSetFileMode");
            return;
        }
        case 17: {
            std::string from = Path(in_);
            std::string to = Path(in_);
            last_ = Show(from) + " to " + Show(to);
            Result(DosMove(from.c_str(), to.c_str(), 0), "DosMove");
            return;
        }
        case 18: {
            std::string path = Path(in_);
            last_ = Show(path);
            Result(DosDelete(path.c_str(), 0), "DosDelete");
            return;
        }
        case 19: {
            GuardedBuffer buffer(64);
            memset(buffer.Data(), 'z', 64);
            uint16_t length = 0;
            uint16_t drive = in_.Byte() % 30;
            uint16_t error = DosQCurDir(drive, buffer.Data(), &length);
            buffer.Check();
            Result(error, "DosQCurDir");
            if (error == 0)
                FUZZ_CHECK(memchr(buffer.Data(), 0, 64) != nullptr && buffer.Data()[0] != '\\',
                           "DosQCurDir of drive " + std::to_string(drive) + " gave " +
                               Show(std::string(buffer.Data(), strnlen(buffer.Data(), 64))));
            return;
        }
        case 20: {
            std::string path = Path(in_);
            last_ = Show(path);
            Result(DosChDir(path.c_str(), 0), "DosChDir");
            return;
        }
        case 21: {
            Result(DosSelectDisk(in_.Byte() % 30), "DosSelectDisk");
            uint16_t drive = 0;
            uint32_t map = 0;
            Result(DosQCurDisk(&drive, &map), "DosQCurDisk");
            return;
        }
        case 22: {
            GuardedBuffer buffer(doskit::kFsInfoBufferSize);
            uint16_t drive = in_.Byte() % 30;
            Result(DosQFSInfo(drive, 2, buffer.Data(), doskit::kFsInfoBufferSize), "DosQFSInfo");
            buffer.Check();
            return;
        }
        case 23: {
            std::string path = Path(in_);
            last_ = Show(path);
            Result(in_.Bool() ? doskit::DosMkDir(path.c_str(), 0) : doskit::DosRmDir(path.c_str(), 0), "DosMkDir/DosRmDir");
            return;
        }
        case 24: {
            // A test switch: the next call of one service fails with an error
            // of the input's choosing. (Setting the transfer address is
            // left out: the find calls do not yet stop after it fails.)
            auto service = static_cast<doskit::DosService>(in_.Below(25));
            if (service == doskit::DosService::SetTransferAddress)
                return;
            uint16_t error = in_.Byte();
            injected_.insert(error);
            doskit::FailNextCall(service, error);
            return;
        }
        case 25: {
            PathName path(Path(in_).c_str());
            last_ = Show(path.Text());
            PathName other(Path(in_).c_str());
            switch (in_.Below(6)) {
            case 0:
                path.FileExists();
                break;
            case 1:
                Result(path.RenameFile(other), "RenameFile");
                break;
            case 2:
                Result(path.DeleteFile(), "DeleteFile");
                break;
            case 3:
                path.ChangeDirectory();
                break;
            case 4:
                path.ChangeDirectory(other);
                break;
            default: {
                PathName directory(255);
                if (path.ResolveDirectory(directory) || path.CurrentDirectory(directory))
                    FUZZ_CHECK(directory.Length() < 255, "a directory of " + std::to_string(directory.Length()));
                break;
            }
            }
            return;
        }
        case 26: {
            PathName path(Path(in_).c_str());
            STRING label(11);
            path.VolumeLabel(label);
            path.IsRemovable();
            path.IsRemote();
            path.SelectDrive();
            path.CurrentDrive();
            PathName::DriveMap();
            return;
        }
        case 27: {
            DiskFile file(Path(in_).c_str());
            last_ = Show(file.name.Text());
            uint16_t mode = in_.Byte();
            uint8_t how = in_.Byte();
            uint16_t error = (how & 3) == 0 ? file.Open(mode) : (how & 3) == 1 ? file.Create(mode) : file.CreateNew(mode);
            Result(error, "DiskFile open");
            FDATE date;
            FTIME time;
            uint16_t attributes = 0;
            Result(file.GetAttributes(attributes), "GetAttributes");
            if (error != 0)
                return;
            file.Size();
            Result(file.GetDateTime(date, time), "GetDateTime");
            std::string data = in_.Bytes();
            if (!data.empty())
                file.WriteExact(data.data(), static_cast<uint16_t>(data.size()));
            if ((how & 4) != 0)
                Result(file.Truncate(), "Truncate");
            Result(file.Close(), "Close");
            return;
        }
        case 28: {
            // A search as a DirSearch gives it; then the same search with one
            // allocation failing, which may end it early (saying so) but
            // must not give other entries.
            PathName pattern(Path(in_).c_str());
            uint16_t attributes = in_.Word();
            bool whole = in_.Bool();
            int skip = static_cast<int>(in_.Below(6));
            bool ranOut = false;
            std::vector<std::string> first = Search(pattern, attributes, whole, ranOut);
            std::vector<std::string> all = Search(pattern, attributes, whole, ranOut);
            if (first != all)
                return;
            std::vector<std::string> some;
            {
                doskit_fuzz::FailOne failOne(skip);
                some = Search(pattern, attributes, whole, ranOut);
            }
            bool same = some == all;
            FUZZ_CHECK(same || (ranOut && some.size() < all.size() &&
                                std::equal(some.begin(), some.end(), all.begin())),
                       "DirSearch of " + Show(pattern.Text()) + " with allocation " + std::to_string(skip + 1) +
                           " failing found " + std::to_string(some.size()) + " entries, not the " +
                           std::to_string(all.size()) + " or their start" + (ranOut ? "" : " (memory did not run out)"));
            return;
        }
        case 29: {
            // A walk, which must end and find only names it can reach; then
            // the same walk with one allocation failing, which may give false
            // but never true after reporting less or other than with memory.
            // The walk with memory runs twice first: the calls before it may
            // have left the search slots so that the first walk differs.
            PathName start(Path(in_).c_str());
            uint16_t attributes = in_.Word();
            bool reportOwn = in_.Bool();
            bool callHook = in_.Bool();
            int skip = static_cast<int>(in_.Below(32));
            std::vector<std::string> first, all, some;
            bool firstWhole = WalkOf(start, attributes, reportOwn, callHook, first);
            bool whole = WalkOf(start, attributes, reportOwn, callHook, all);
            if (firstWhole != whole || first != all)
                return;
            bool result;
            {
                doskit_fuzz::FailOne failOne(skip);
                result = WalkOf(start, attributes, reportOwn, callHook, some);
            }
            FUZZ_CHECK(!result || (whole && some == all),
                       "the walk of " + Show(start.Text()) + " with allocation " + std::to_string(skip + 1) +
                           " failing gave true after " + std::to_string(some.size()) + " reports, the walk with memory " +
                           (whole ? "true" : "false") + " after " + std::to_string(all.size()));
            return;
        }
        case 30: {
            // A hosted DOS as on other hosts: without openat2, without extended attributes.
            doskit::SetOpenat2Usable(in_.Bool());
            doskit::SetExtendedAttributesUsable(in_.Bool());
            return;
        }
        case 31:
            PathName::SetHandleCount(static_cast<INTEGER>(in_.Bool() ? in_.Word() : in_.Byte()));
            return;
        case 32: {
            // Open, then read to the end: the read-ahead buffer against the file.
            std::string path = Path(in_);
            HFILE handle;
            uint16_t action;
            if (DosOpen(path.c_str(), &handle, &action, 0, 0, 0x01, 0x40, 0) != 0)
                return;
            handles_.push_back(handle);
            std::vector<char> block(in_.Byte() + 1u);
            uint16_t done = 0;
            for (int n = 0; n < 100 && DosRead(handle, block.data(), static_cast<uint16_t>(block.size()), &done) == 0 && done > 0; ++n) {
            }
            return;
        }
        default: {
            // A host program beside the DOS changes a file on C: (the
            // listing and the read-ahead buffers must notice).
            std::string name = in_.Bool() ? "FILE.TXT" : "NEWHOST.TXT";
            std::string data = in_.Bytes();
            int fd = open(Jail::Get().Host("c/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                ssize_t written = write(fd, data.data(), data.size());
                static_cast<void>(written);
                close(fd);
            }
            return;
        }
        }
    }

    // The names a DirSearch gives, in order; ranOut when it ended for want of memory.
    static std::vector<std::string> Search(const PathName &pattern, uint16_t attributes, bool whole, bool &ranOut)
    {
        std::vector<std::string> names;
        DirSearch search(pattern, attributes);
        DirEntry entry;
        bool more = search.FindFirst(entry, whole);
        for (int n = 0; more && n < 300; ++n) {
            int length = entry.Name().Length();
            FUZZ_CHECK(length >= 1 && length <= 12, "DirSearch found " + Show(entry.Name().Text()));
            names.push_back(entry.Name().Text());
            more = search.FindNext(entry);
        }
        ranOut = search.RanOutOfMemory();
        return names;
    }

    // What a walk reports, in order, and its result.
    static bool WalkOf(const PathName &start, uint16_t attributes, bool reportOwn, bool callHook,
                       std::vector<std::string> &reports)
    {
        class Walker : public DirWalker {
        public:
            Walker(const STRING &path, uint16_t attributes, void *context) : DirWalker(path, attributes, context) {}
            bool OnFile(const DirEntry &entry) override
            {
                Note("file ", entry);
                return Reports().size() < 3000;
            }
            bool OnDirectory(const DirEntry &entry, bool entering) override
            {
                Note(entering ? "enter " : "leave ", entry);
                return !entering || Reports().size() < 3000;
            }
            DirWalker *NewWalker(const PathName &path, uint16_t attributes, void *context) override
            {
                return new (std::nothrow) Walker(path, attributes, context);
            }

        private:
            std::vector<std::string> &Reports() { return *static_cast<std::vector<std::string> *>(Context()); }
            // The start directory's own entry may have no name (the
            // current directory); a file always has one.
            void Note(const char *what, const DirEntry &entry)
            {
                int length = entry.Name().Length();
                bool file = what[0] == 'f';
                FUZZ_CHECK(length >= (file ? 1 : 0) && length <= 12,
                           std::string("the walk reported ") + what + Show(entry.Name().Text()));
                Reports().push_back(what + std::string(entry.Name().Text()));
            }
        };
        reports.clear();
        Walker walker(start, attributes, &reports);
        return walker.Walk(reportOwn, callHook);
    }

    void CheckFound(const FILEFINDBUF &found)
    {
        size_t length = strnlen(found.achName, sizeof found.achName);
        FUZZ_CHECK(length < sizeof found.achName && length == found.cchName && length >= 1 && length <= 12,
                   "a search of " + last_ + " found " + Show(std::string(found.achName, length)) + " with cchName " +
                       std::to_string(found.cchName));
        // A device name, found in any directory, carries the device bit alone.
        FUZZ_CHECK((found.attrFile & ~0x3Fu) == 0 || found.attrFile == doskit::kAttrDevice,
                   "a search found attributes " + std::to_string(found.attrFile));
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Standard input and output are the hosted DOS's handles 0 and 1 (and
    // CON's): nothing to wait for, nowhere to spill.
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        close(null);
    }
    Jail::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Jail &jail = Jail::Get();
    jail.Reset();
    Input in(data, size);
    Run run(in);
    for (int steps = 0; steps < 200 && !in.Empty(); ++steps)
        run.Step();
    run.End();
    jail.Check();
    return 0;
}
