// A tree walk over 100,000 files in 5,000 directories, printing each file's
// full path, size and date: a DirWalker over the hosted DOS beside
// `find DIR -printf '%p %s %T@\n'` over the same tree, in the same run, and
// beside a walk in C (readdir + fstatat, and getxattr for a first walk) in
// paired rounds. All print to /dev/null; the tree is walked once before the
// timing starts.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include "Paired.h"
#include "dirs/DirWalker.h"
#include "platform/hosted/HostDos.h"
#include "platform/hosted/state/SharedKeptBits.h"

namespace {

// 50 directories of 99 subdirectories each (5,000 with the 50), 20 files in
// every one of them.
const int kTop = 50;
const int kBelow = 99;
const int kFilesPerDirectory = 20;
const int kDirectories = kTop + kTop * kBelow;
const int kFiles = kDirectories * kFilesPerDirectory;

struct Scratch {
    std::string folder;
    std::string keptBits;
    ~Scratch()
    {
        if (!folder.empty() && system(("rm -rf '" + folder + "'").c_str()) != 0)
            fprintf(stderr, "could not remove %s\n", folder.c_str());
        if (!keptBits.empty())
            shm_unlink(keptBits.c_str());
    }
};

void MakeFiles(const std::string &directory)
{
    if (mkdir(directory.c_str(), 0777) != 0)
        abort();
    for (int i = 0; i < kFilesPerDirectory; ++i) {
        char name[32];
        // Half of them *.TXT, half *.DAT.
        snprintf(name, sizeof name, i < kFilesPerDirectory / 2 ? "/FILE%02d.TXT" : "/FILE%02d.DAT", i);
        int fd = open((directory + name).c_str(), O_WRONLY | O_CREAT, 0644);
        // Sizes from 0 to 19 bytes, so that each file's size is its own.
        if (fd < 0 || write(fd, "0123456789012345678", static_cast<size_t>(i)) != i)
            abort();
        close(fd);
    }
}

// The tree, made once and removed at exit: C:\TREE\D00\S00\FILE00.TXT and so on.
const std::string &Tree()
{
    static Scratch scratch;
    std::string &folder = scratch.folder;
    if (folder.empty()) {
        const char *tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/doskit-bench-walk-XXXXXX";
        if (mkdtemp(&pattern[0]) == nullptr)
            abort();
        std::string tree = pattern + "/TREE";
        if (mkdir(tree.c_str(), 0777) != 0)
            abort();
        for (int top = 0; top < kTop; ++top) {
            char name[16];
            snprintf(name, sizeof name, "/D%02d", top);
            std::string directory = tree + name;
            MakeFiles(directory);
            for (int below = 0; below < kBelow; ++below) {
                snprintf(name, sizeof name, "/S%02d", below);
                MakeFiles(directory + name);
            }
        }
        if (!doskit::SetDrives(("C=" + pattern).c_str()))
            abort();
        folder = pattern;
        // The kept bits the hosted DOS processes share, in a table of the
        // bench's own: another program of the user that empties or fills
        // the user's table while the bench runs does not move its figures.
        scratch.keptBits = "/doskit-kept-bits-bench-" + std::to_string(getpid());
        doskit::hosted::UseSharedKeptBitsTable(scratch.keptBits.c_str());
    }
    return folder;
}

struct Output {
    FILE *file;
    int64_t files;
};

// Prints "C:\TREE\D00\S00\FILE00.TXT 0 2026-12-22 10:15:00" for each file.
class Printer : public DirWalker {
public:
    Printer(const STRING &path, uint16_t attributes, Output *output) : DirWalker(path, attributes, output) {}

    bool OnFile(const DirEntry &entry) override
    {
        Output &output = *static_cast<Output *>(Context());
        const FDATE &date = entry.Date();
        const FTIME &time = entry.Time();
        fprintf(output.file, "%s %u %04u-%02u-%02u %02u:%02u:%02u\n", entry.FullPath().Text(),
                static_cast<unsigned>(entry.Size()), date.Year(), date.Month(), date.Day(),
                time.Hours(), time.Minutes(), time.Seconds());
        ++output.files;
        return true;
    }

    DirWalker *NewWalker(const PathName &path, uint16_t attributes, void *context) override
    {
        return new (std::nothrow) Printer(path, attributes, static_cast<Output *>(context));
    }
};

int64_t WalkOnce(FILE *out)
{
    Output output{out, 0};
    Printer walker(STRING("C:\\TREE\\*.*"), 0x0010, &output);
    walker.Walk(false, false);
    fflush(out);
    return output.files;
}

void DirWalkerPrint(benchmark::State &state)
{
    Tree();
    FILE *out = fopen("/dev/null", "w");
    if (out == nullptr || WalkOnce(out) != kFiles) {
        state.SkipWithError("the walk missed files");
        return;
    }
    for (auto _ : state) {
        if (WalkOnce(out) != kFiles)
            state.SkipWithError("the walk missed files");
    }
    fclose(out);
    state.SetItemsProcessed(state.iterations() * kFiles);
}

// The same walk as a program just started makes it: no folder listed yet
// (the attributes the hosted DOS processes share are still known).
void DirWalkerPrintFirstInProcess(benchmark::State &state)
{
    const std::string &tree = Tree();
    FILE *out = fopen("/dev/null", "w");
    if (out == nullptr) {
        state.SkipWithError("no /dev/null");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        doskit::ResetHostDos();
        if (!doskit::SetDrives(("C=" + tree).c_str()))
            state.SkipWithError("no drive C:");
        state.ResumeTiming();
        if (WalkOnce(out) != kFiles)
            state.SkipWithError("the walk missed files");
    }
    fclose(out);
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void FindPrintf(benchmark::State &state)
{
    std::string command = "find '" + Tree() + "/TREE' -printf '%p %s %T@\\n' > /dev/null";
    if (system(command.c_str()) != 0) {
        state.SkipWithError("find failed");
        return;
    }
    for (auto _ : state) {
        if (system(command.c_str()) != 0)
            state.SkipWithError("find failed");
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}


// ---- Paired rounds beside a C walk ----------------------------------------

// A walk in C of the same tree: readdir, an fstatat of each entry whose name
// matches (and of each folder, to go into it), and the same line printed for
// each file with localtime_r; with `attributes`, a getxattr of user.DOSATTRIB
// of each file too, as a first walk of the hosted DOS reads them.
struct CWalk {
    FILE *out;
    const char *suffix; // ".TXT", or null for every file
    bool attributes;
    int64_t files;

    void Folder(int parent, const char *name, std::string &path)
    {
        int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return;
        DIR *dir = fdopendir(fd);
        size_t length = path.size();
        while (struct dirent *entry = readdir(dir)) {
            const char *entryName = entry->d_name;
            if (entryName[0] == '.' && (entryName[1] == 0 || (entryName[1] == '.' && entryName[2] == 0)))
                continue;
            bool folder = entry->d_type == DT_DIR;
            if (!folder && entry->d_type != DT_UNKNOWN && !Matches(entryName))
                continue;
            struct stat status;
            if (fstatat(fd, entryName, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            path += '/';
            path += entryName;
            if (S_ISDIR(status.st_mode)) {
                Folder(fd, entryName, path);
            } else if (Matches(entryName)) {
                if (attributes) {
                    char text[64];
                    benchmark::DoNotOptimize(lgetxattr(path.c_str(), "user.DOSATTRIB", text, sizeof text));
                }
                struct tm local;
                localtime_r(&status.st_mtime, &local);
                fprintf(out, "%s %u %04d-%02d-%02d %02d:%02d:%02d\n", path.c_str(),
                        static_cast<unsigned>(status.st_size), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour, local.tm_min, local.tm_sec);
                ++files;
            }
            path.resize(length);
        }
        closedir(dir);
    }

    bool Matches(const char *name) const
    {
        if (suffix == nullptr)
            return true;
        size_t length = strlen(name), want = strlen(suffix);
        return length >= want && strcmp(name + length - want, suffix) == 0;
    }
};

int64_t CWalkOnce(FILE *out, const char *suffix, bool attributes)
{
    CWalk walk{out, suffix, attributes, 0};
    std::string path = Tree() + "/TREE";
    walk.Folder(AT_FDCWD, path.c_str(), path);
    fflush(out);
    return walk.files;
}

int64_t WalkPattern(FILE *out, const char *pattern)
{
    Output output{out, 0};
    Printer walker(STRING(pattern), 0x0010, &output);
    walker.Walk(false, false);
    fflush(out);
    return output.files;
}

// What the hosted DOS knows of the tree when a walk starts.
enum class Start {
    Known,     // it walked the tree before, in this process
    First,     // a program just started after another one walked it: only
               // what the hosted DOS processes share is left
    FirstCold, // nothing at all, as after a restart of the machine
};

// Paired rounds (the two sides in turn, in alternating order) of a DirWalker
// walk beside the C walk; for a first walk what the hosted DOS holds is
// dropped before each pass, untimed, and the C walk then reads the kept
// attributes too. Reported in milliseconds per walk.
void WalkBesideC(benchmark::State &state, const char *pattern, const char *suffix, Start start)
{
    const std::string &tree = Tree();
    FILE *out = fopen("/dev/null", "w");
    const int64_t expected = suffix == nullptr ? kFiles : kFiles / 2;
    const bool first = start != Start::Known;
    bool missed = out == nullptr || WalkPattern(out, pattern) != expected || CWalkOnce(out, suffix, first) != expected;
    paired::Run(
        state, [&] { missed |= WalkPattern(out, pattern) != expected; },
        [&] { missed |= CWalkOnce(out, suffix, first) != expected; }, 1e3, nullptr,
        [&] {
            if (first) {
                doskit::ResetHostDos();
                if (!doskit::SetDrives(("C=" + tree).c_str()))
                    missed = true;
            }
            if (start == Start::FirstCold)
                doskit::EmptySharedAttributeMemo();
        });
    if (out != nullptr)
        fclose(out);
    if (missed)
        state.SkipWithError("a walk missed files");
}

} // namespace

BENCHMARK_CAPTURE(WalkBesideC, AllKnown, "C:\\TREE\\*.*", nullptr, Start::Known)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WalkBesideC, AllFirst, "C:\\TREE\\*.*", nullptr, Start::First)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WalkBesideC, AllFirstCold, "C:\\TREE\\*.*", nullptr, Start::FirstCold)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WalkBesideC, TxtKnown, "C:\\TREE\\*.TXT", ".TXT", Start::Known)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WalkBesideC, TxtFirst, "C:\\TREE\\*.TXT", ".TXT", Start::First)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WalkBesideC, TxtFirstCold, "C:\\TREE\\*.TXT", ".TXT", Start::FirstCold)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(DirWalkerPrint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DirWalkerPrintFirstInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FindPrintf)->Unit(benchmark::kMillisecond)->UseRealTime();
