// Injected faults at the seam: every service fails as told and changes
// nothing; failing the nth call of a workload of DiskFile, PathName and
// DirWalker operations is reported by the results and leaves no search slot
// or handle behind.
#include "HostedFixture.h"

#include "dirs/DirWalker.h"
#include "files/DiskFile.h"
#include "paths/PathName.h"
#include "platform/hosted/services/Faults.h"
#include "platform/hosted/state/DriveTable.h"
#include "platform/hosted/state/ErrorState.h"
#include "support/ScratchFiles.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <new>
#include <set>
#include <stdlib.h>
#include <sstream>
#include <string.h>
#include <sys/stat.h>
#include <vector>

using namespace doskit;
using doskit_test::HostedDos;

namespace {

// An error no service gives on its own.
const uint16_t kInjected = kNetworkDataFault;

// What the services of the table work on.
struct Scene {
    uint16_t handle;        // C:\F.TXT, its pointer at 2
    // A second handle on the same file shows whether a lock taken through the first one is in
    // force; it is also the target of the forced duplicate.
    uint16_t second;        // C:\F.TXT again
    dos::FindRecord record; // the transfer area, holding a search of C:\*.*
    dos::FindRecord other;
    char out[64];           // where a service would write its answer
    char tail[kCommandTailSize];
    dos::ExtendedFcb fcb;   // C:'s volume label
};
// At file scope because the lambdas in the table become plain function pointers and so cannot
// capture anything.
Scene scene;

// Pairs a service with a call that has to reach that service, or the fault set for it would stay
// pending and the call would run.
struct Row {
    DosService service;
    dos::Registers (*call)();
};

// Each call would change something, or write into the scene, if it ran.
const Row kRows[] = {
    {DosService::SelectDisk, [] { return dos::SelectDisk(0); }},
    {DosService::CurrentDisk, [] { return dos::CurrentDisk(); }},
    {DosService::SetTransferAddress, [] { return dos::SetTransferAddress(&scene.other); }},
    {DosService::MakeDirectory, [] { return dos::MakeDirectory("C:\\NEW"); }},
    {DosService::RemoveDirectory, [] { return dos::RemoveDirectory("C:\\EMPTY"); }},
    {DosService::ChangeDirectory, [] { return dos::ChangeDirectory("C:\\SUB"); }},
    {DosService::CloseHandle, [] { return dos::CloseHandle(scene.handle); }},
    {DosService::ReadHandle, [] { return dos::ReadHandle(scene.handle, scene.out, 4); }},
    {DosService::WriteHandle, [] { return dos::WriteHandle(scene.handle, "xy", 2); }},
    {DosService::DeleteFile, [] { return dos::DeleteFile("C:\\F.TXT"); }},
    {DosService::MoveFilePointer, [] { return dos::MoveFilePointer(scene.handle, kSeekFromStart, 5); }},
    {DosService::SetAttributes, [] { return dos::SetAttributes("C:\\F.TXT", kAttrHidden); }},
    {DosService::IoctlIsRemovable, [] { return dos::IoctlIsRemovable(1); }},
    {DosService::IoctlIsRemote, [] { return dos::IoctlIsRemote(14); }},
    {DosService::GetCurrentDirectory, [] { return dos::GetCurrentDirectory(3, scene.out); }},
    {DosService::FindFirst, [] { return dos::FindFirst("C:\\SUB\\*.*", 0); }},
    {DosService::FindNext, [] { return dos::FindNext(); }},
    {DosService::Rename, [] { return dos::Rename("C:\\F.TXT", "C:\\G.TXT"); }},
    {DosService::GetFileDateTime, [] { return dos::GetFileDateTime(scene.handle); }},
    {DosService::LockRange, [] { return dos::LockRange(scene.handle, false, 0, 1); }},
    {DosService::SetHandleCount, [] { return dos::SetHandleCount(40); }},
    {DosService::CommitFile, [] { return dos::CommitFile(scene.handle); }},
    {DosService::ExtendedOpen,
     [] { return dos::ExtendedOpen("C:\\NEW.TXT", kAccessReadWrite | kShareDenyNone, 0, kCreateNew); }},
    {DosService::CdromInstalled, [] { return dos::CdromInstalled(); }},
    {DosService::CdromDriveCheck, [] { return dos::CdromDriveCheck(3); }},
    {DosService::GetCountryInfo,
     [] { return dos::GetCountryInfo(reinterpret_cast<dos::CountryRecord *>(scene.out)); }},
    {DosService::GetExtendedError, [] { return dos::GetExtendedError(); }},
    {DosService::HookCriticalErrors, [] { return dos::HookCriticalErrors(true); }},
    {DosService::HookBreak, [] { return dos::HookBreak(true); }},
    {DosService::TakeBreak, [] { return dos::TakeBreak(); }},
    {DosService::GetBreakCheck, [] { return dos::GetBreakCheck(); }},
    {DosService::SetBreakCheck, [] { return dos::SetBreakCheck(true); }},
    {DosService::GetDosVersion, [] { return dos::GetDosVersion(); }},
    {DosService::GetFreeSpace, [] { return dos::GetFreeSpace(3); }},
    {DosService::GetExtendedFreeSpace,
     [] { return dos::GetExtendedFreeSpace("C:\\", reinterpret_cast<dos::ExtendedFreeSpace *>(scene.out)); }},
    {DosService::SetFileDateTime, [] { return dos::SetFileDateTime(scene.handle, 0, 0x2821); }},
    {DosService::TrueName, [] { return dos::TrueName("C:\\SUB", scene.out); }},
    {DosService::DuplicateHandle, [] { return dos::DuplicateHandle(scene.handle); }},
    {DosService::ForceDuplicateHandle, [] { return dos::ForceDuplicateHandle(scene.handle, scene.second); }},
    {DosService::IoctlDeviceInfo, [] { return dos::IoctlDeviceInfo(scene.handle); }},
    {DosService::FcbClose, [] { return dos::FcbClose(&scene.fcb); }},
    {DosService::FcbDelete, [] { return dos::FcbDelete(&scene.fcb); }},
    {DosService::FcbCreate, [] { return dos::FcbCreate(&scene.fcb); }},
    {DosService::ReadEnvironment, [] { return dos::ReadEnvironment(0, scene.out, sizeof scene.out); }},
    {DosService::ReadCommandTail, [] { return dos::ReadCommandTail(scene.tail); }},
};
// The count cannot tell when two rows are swapped, so the test also compares each row's service
// with its index.
static_assert(sizeof kRows / sizeof kRows[0] == hosted::kServiceCount, "a row for every service");

// The handles open above the standard ones, as "5 6 ".
std::string OpenHandles()
{
    std::string open;
    // Moving by zero from the current position leaves an open handle's pointer alone and fails on
    // a closed one, so probing has no side effect. Handles from 5 to 63 are tried in ascending
    // order.
    for (uint16_t h = 5; h < 64; ++h)
        if (!dos::MoveFilePointer(h, kSeekFromCurrent, 0).carry)
            open += std::to_string(h) + " ";
    return open;
}

// Compares a text snapshot of the DOS state taken before a faulted call with one taken after it.
// Prepare builds the scene anew for each service, since the repeated call without a fault may
// really delete, rename or close something.
class InjectedFaults : public HostedDos {
protected:
    // The host files of drive C:, with their modes and contents.
    std::string HostTree(const std::string &relative = "")
    {
        std::string folder = Host('C', relative);
        std::vector<std::string> names;
        if (DIR *dir = opendir(folder.c_str())) {
            while (dirent *entry = readdir(dir))
                if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
                    names.push_back(entry->d_name);
            closedir(dir);
        }
        // readdir promises no order, so the names are sorted to make two snapshots of an unchanged
        // folder equal.
        std::sort(names.begin(), names.end());
        std::string tree;
        for (const std::string &name : names) {
            std::string path = folder + "/" + name;
            struct stat status;
            // lstat describes a link itself and not its target, so the recursion below does not
            // follow links out of the tree.
            lstat(path.c_str(), &status);
            tree += relative + "/" + name + " " + std::to_string(status.st_mode) + " " +
                    std::to_string(status.st_mtime) + "\n";
            if (S_ISDIR(status.st_mode)) {
                // The relative path grows with a leading slash at each level, so an inner file is
                // listed as "/SUB/INNER.TXT".
                tree += HostTree(relative + "/" + name);
            } else {
                std::ifstream in(path);
                std::stringstream content;
                content << in.rdbuf();
                tree += content.str() + "\n";
            }
        }
        return tree;
    }

    // Everything a service of the table could change, read with no fault pending.
    std::string State()
    {
        std::ostringstream state;
        state << HostTree() << "disk " << dos::CurrentDisk().ax << "\n";
        char directory[64] = {};
        dos::GetCurrentDirectory(3, directory);
        state << "C: \\" << directory << "\n";
        // This index counts drives from 0, so C: is 2, while the directory call above counts from
        // 1 and takes 3 for the same drive.
        state << "label " << hosted::DriveAt(2)->label << "\n";
        state << "critical-error handler " << hosted::FailHandlerIn() << "\n";
        state << "break check " << dos::GetBreakCheck().dx << "\n";
        state << "tail " << std::string(scene.tail, sizeof scene.tail) << "\n";
        // A zero move reads the pointer without changing it; after Prepare it gives 2.
        state << "pointer " << dos::MoveFilePointer(scene.handle, kSeekFromCurrent, 0).ax << "\n";
        state << "handles " << OpenHandles() << "\n";
        // A lock on byte 0 would keep the second handle from reading it.
        dos::MoveFilePointer(scene.second, kSeekFromStart, 0);
        char byte;
        // The read moves the second handle's pointer, which is why it is set back to the start
        // before each one. Without that, repeated snapshots would read different positions.
        state << "second reads " << !dos::ReadHandle(scene.second, &byte, 1).carry << "\n";
        // The raw bytes are compared, so a change anywhere in these areas shows, whichever field
        // it falls in.
        state << "record " << std::string(reinterpret_cast<const char *>(&scene.record), sizeof scene.record)
              << "\nother " << std::string(reinterpret_cast<const char *>(&scene.other), sizeof scene.other)
              << "\nout " << std::string(scene.out, sizeof scene.out) << "\n";
        return state.str();
    }

    void Prepare()
    {
        ResetHostDos();
        ASSERT_TRUE(SetDrives(table_.c_str()));
        // Writing the file again restores its name and content after an earlier row changed them.
        // Leftovers such as G.TXT do no harm, since the first snapshot is taken after this and
        // holds them too.
        MakeHostFile('C', "F.TXT", "content");
        MakeHostFile('C', "SUB/INNER.TXT", "inner");
        MakeHostFolder('C', "EMPTY");
        scene.handle = MustOpen("C:\\F.TXT");
        // Starting at 2 makes a call that ran by mistake visible: reading 4 bytes of "content"
        // would give "nten" and leave the pointer at 6, and writing "xy" would turn the file into
        // "coxyent".
        ASSERT_FALSE(dos::MoveFilePointer(scene.handle, kSeekFromStart, 2).carry);
        scene.second = MustOpen("C:\\F.TXT");
        memset(&scene.record, 0, sizeof scene.record);
        memset(&scene.other, 0, sizeof scene.other);
        // A filler other than zero also reveals a service that only writes zeros or a terminator.
        memset(scene.out, 'Z', sizeof scene.out);
        memset(scene.tail, 'Z', sizeof scene.tail);
        memset(&scene.fcb, 0, sizeof scene.fcb);
        scene.fcb.flag = dos::kExtendedFcbFlag;
        scene.fcb.attribute = kAttrVolumeLabel;
        scene.fcb.drive = 3;
        // Question marks in all eleven places match any volume label, so the delete row would find
        // the label of C: if it ran.
        memcpy(scene.fcb.name, "???????????", sizeof scene.fcb.name);
        // The transfer address has to be set before the search, which keeps its state in that
        // area. The open search is what the FindNext row would continue.
        dos::SetTransferAddress(&scene.record);
        ASSERT_FALSE(dos::FindFirst("C:\\*.*", kAttrDirectory).carry);
    }
};

TEST_F(InjectedFaults, EveryServiceFailsAsToldAndChangesNothing)
{
    for (int i = 0; i < hosted::kServiceCount; ++i) {
        const Row &row = kRows[i];
        SCOPED_TRACE(testing::Message() << "service " << i);
        ASSERT_EQ(static_cast<int>(row.service), i) << "the rows follow DosService";
        Prepare();
        // State calls services itself, so it has to run before the fault is set and again only
        // after the row has taken it. A fault still pending would hit the snapshot instead.
        std::string before = State();
        FailNextCall(row.service, kInjected);
        dos::Registers failed = row.call();
        EXPECT_TRUE(failed.carry);
        EXPECT_EQ(failed.ax, kInjected);
        EXPECT_EQ(State(), before);
        // The repeated call may succeed or fail for a reason of its own; only the injected error
        // is ruled out.
        dos::Registers again = row.call();
        EXPECT_FALSE(again.carry && again.ax == kInjected) << "a fault is taken once";
    }
    Prepare();
    // Values outside the range of services must set no fault at all, neither for some other
    // service nor by writing beyond a table.
    FailNextCall(DosService::Count, kInjected);
    FailNextCall(static_cast<DosService>(-1), kInjected);
    FailNextCall(static_cast<DosService>(1000), kInjected);
    // The rows run one after another on a single scene, so later ones may fail by themselves: once
    // CloseHandle has run, for instance, its handle is gone for the rows that follow. Only the
    // injected error counts here.
    for (const Row &row : kRows) {
        dos::Registers r = row.call();
        EXPECT_FALSE(r.carry && r.ax == kInjected) << "no fault was set";
    }
}

// One step of the workload: whether it reported a failure, the DOS error it
// gave (0 for a truth value), and what it produced.
struct Step {
    std::string what;
    bool failed = false;
    uint16_t error = 0;
    std::string data;
};

// Collects every file and directory of a walk, as full paths.
class Collector : public DirWalker {
public:
    // The context is the vector of paths that the whole walk fills; the caller keeps it alive
    // until the walk ends.
    Collector(const STRING &path, uint16_t attributes, void *context) : DirWalker(path, attributes, context) {}
    bool OnFile(const DirEntry &entry) override
    {
        Seen().push_back(entry.FullPath().Text());
        return true;
    }
    bool OnDirectory(const DirEntry &entry, bool entering) override
    {
        // Recording only the entering call lists a directory once, and the trailing backslash
        // tells it from a file.
        if (entering)
            Seen().push_back(std::string(entry.FullPath().Text()) + "\\");
        return true;
    }
    DirWalker *NewWalker(const PathName &path, uint16_t attributes, void *context) override
    {
        // Nested walkers get the same context, so their entries land in the same vector. With
        // nothrow, a failed allocation gives a null pointer instead of an exception.
        return new (std::nothrow) Collector(path, attributes, context);
    }

private:
    std::vector<std::string> &Seen() { return *static_cast<std::vector<std::string> *>(Context()); }
};

// Runs a fixed series of operations and records one step for each, going on after failures. The
// number of steps is therefore the same in every run, and a faulted run can be compared with the
// clean one index by index.
struct Workload {
    std::vector<Step> steps;
    std::vector<std::string> walked;
    // Handles whose close reported an error; the test expects exactly these to be open after the
    // run.
    std::set<int> handlesLeftByFailedCloses;
    size_t walkStep = 0;

    void Coded(const char *what, uint16_t error, const std::string &data = "")
    {
        // Data is dropped on failure, so an undefined result is not recorded as if it had been
        // produced.
        steps.push_back({what, error != 0, error, error == 0 ? data : ""});
    }
    void Truth(const char *what, bool ok, const std::string &data = "")
    {
        // A failed truth value keeps error 0, which tells the test that there is no DOS code to
        // compare.
        steps.push_back({what, !ok, 0, ok ? data : ""});
    }
    void Close(const char *what, DiskFile &file)
    {
        // The handle is noted before closing, because Close may change the member. A value of -1
        // means the file was never opened, so a failing close leaves no handle behind.
        HFILE handle = file.handle;
        uint16_t error = file.Close();
        if (error != 0 && handle != -1)
            handlesLeftByFailedCloses.insert(handle);
        Coded(what, error);
    }

    void Run()
    {
        const uint16_t kReadWrite = kAccessReadWrite | kShareDenyNone;
        DiskFile made("C:\\TREE\\NEW.TXT");
        Coded("create", made.Create(kReadWrite));
        uint16_t done = 0;
        uint16_t error = made.Write("hello", 5, done);
        // A short write counts as a failure too, even when no error is given.
        Truth("write", error == 0 && done == 5);
        Close("close", made);

        DiskFile read("C:\\TREE\\NEW.TXT");
        Coded("open", read.Open(kAccessRead | kShareDenyNone));
        uint32_t size = read.Size();
        // Size returns only the number, so its error is taken from the object right after the
        // call. Without a fault the data is "5".
        Coded("size", read.lastError, std::to_string(size));
        char buffer[16];
        error = read.Read(buffer, sizeof buffer, done);
        // The buffer is neither cleared nor terminated, so the text is built from the count of
        // bytes read, and from none after an error.
        Coded("read", error, std::string(buffer, error == 0 ? done : 0));
        FDATE date;
        FTIME time;
        // Only the error is recorded; the date and time depend on when the test runs and would
        // differ from the clean run.
        Coded("date", read.GetDateTime(date, time));
        Close("close again", read);

        Coded("rename", PathName("C:\\TREE\\NEW.TXT").RenameFile(PathName("C:\\TREE\\MOVED.TXT")));
        Truth("exists", PathName("C:\\TREE\\MOVED.TXT").FileExists());

        // Index of the walk among the steps: ten steps come before it, so it is 10.
        walkStep = steps.size();
        {
            // The inner block destroys the walker before the next steps, so whatever it holds is
            // released by then.
            Collector walker(STRING("C:\\TREE\\*.*"), kWalkSubdirectories, &walked);
            Truth("walk", walker.Walk(false, false));
        }

        Truth("change directory", PathName("C:\\TREE\\SUB").ChangeDirectory());
        PathName directory(64);
        bool known = PathName("C:").CurrentDirectory(directory);
        Truth("current directory", known, known ? directory.Text() : "");
        Truth("back to the root", PathName("C:\\").ChangeDirectory());
        Coded("delete", PathName("C:\\TREE\\MOVED.TXT").DeleteFile());
    }
};

class CallFaults : public HostedDos {
protected:
    void Prepare()
    {
        ResetHostDos();
        ASSERT_TRUE(SetDrives(table_.c_str()));
        // An earlier run may have stopped short of its delete and left NEW.TXT or MOVED.TXT
        // behind, depending on the call that failed. Either would change what the next run sees.
        ASSERT_EQ(system(("rm -rf '" + Host('C', "TREE") + "'").c_str()), 0);
        MakeHostFile('C', "TREE/A.TXT", "a");
        MakeHostFile('C', "TREE/SUB/B.TXT", "b");
        MakeHostFile('C', "TREE/SUB/DEEP/C.TXT", "c");
    }
};

// Measures a clean run first, then repeats the workload with call 1 failing, then call 2, and so
// on until a run ends before its fault is reached. Each faulted run is compared with the clean one
// up to its first reported failure.
TEST_F(CallFaults, FailingTheNthCallIsReportedAndLeavesNothingOpen)
{
    Prepare();
    Workload clean;
    clean.Run();
    for (const Step &step : clean.steps)
        ASSERT_FALSE(step.failed) << step.what;
    // The six are A.TXT, MOVED.TXT, SUB, SUB\B.TXT, SUB\DEEP and SUB\DEEP\C.TXT.
    ASSERT_EQ(clean.walked.size(), 6u);

    uint32_t n = 1;
    for (;; ++n) {
        SCOPED_TRACE(testing::Message() << "call " << n << " fails");
        Prepare();
        // Set after Prepare, so that the count covers the calls of the workload.
        FailNthCall(n, kGeneralFailure);
        Workload faulted;
        faulted.Run();
        // A fault still pending means the workload made fewer than n calls, so every position has
        // been tried.
        bool reached = !NthCallFaultPending();
        // Cleared before the checks below and the next Prepare, whose own calls could otherwise
        // run into it.
        FailNthCall(0, 0);
        if (!reached)
            break;

        ASSERT_EQ(faulted.steps.size(), clean.steps.size());
        // Up to the first step that reports a failure, every step gives what
        // it gives without the fault; that step passes the injected error up
        // if it gives DOS errors. What follows may differ as a consequence.
        size_t first = 0;
        while (first < faulted.steps.size() && !faulted.steps[first].failed) {
            const Step &got = faulted.steps[first];
            EXPECT_EQ(got.data, clean.steps[first].data) << got.what << " gave a wrong result as a success";
            ++first;
        }
        // No reported failure is accepted here, as an operation may cope with a failed call,
        // provided its data matched above.
        if (first < faulted.steps.size() && faulted.steps[first].error != 0) {
            EXPECT_EQ(faulted.steps[first].error, kGeneralFailure) << faulted.steps[first].what;
        }
        // A walk that meets an error counts the directory as empty: it may
        // see less, never an entry that is not there, nor one twice.
        if (first >= faulted.walkStep) {
            std::set<std::string> unique(faulted.walked.begin(), faulted.walked.end());
            EXPECT_EQ(unique.size(), faulted.walked.size()) << "an entry reported twice";
            for (const std::string &path : faulted.walked)
                EXPECT_NE(std::find(clean.walked.begin(), clean.walked.end(), path), clean.walked.end()) << path;
        }

        EXPECT_EQ(doskit_test::SearchSlotsInUse(), 0);
        std::string expected;
        // The set iterates in ascending order, which gives the same "5 6 " form that OpenHandles
        // builds.
        for (int handle : faulted.handlesLeftByFailedCloses)
            expected += std::to_string(handle) + " ";
        EXPECT_EQ(OpenHandles(), expected) << "only a handle whose close failed stays open";
    }
    // The loop ends with n one above the number of calls made, so this asks for at least 30 calls.
    // It guards against a workload that hardly reaches the services and would pass without testing
    // much.
    EXPECT_GT(n, 30u) << "the workload makes a few dozen calls";
}

} // namespace
