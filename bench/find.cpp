// A search over a folder of 100,000 files: DosFindFirst/DosFindNext over the
// hosted DOS beside readdir + fstatat over the same folder, in the same run.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/DosCalls.h"
#include "platform/hosted/HostDos.h"

namespace {

// Times a full listing of one large folder three ways and checks each count against kEntries, so a
// short listing is reported as an error and not as a fast time. Folder() builds the files on its
// first call, from whichever benchmark runs first, and maps drive C: to them. The DOS searches go
// through SearchAll and depend on that mapping, while the readdir loop uses the host path
// directly.
const int kEntries = 100000;

struct Scratch {
    std::string folder;
    ~Scratch()
    {
        if (!folder.empty() && system(("rm -rf '" + folder + "'").c_str()) != 0)
            fprintf(stderr, "could not remove %s\n", folder.c_str());
    }
};

// The folder, made once and removed at exit: C:\BIG\F0000000.TXT .. F0099999.TXT.
const std::string &Folder()
{
    static Scratch scratch;
    std::string &folder = scratch.folder;
    if (folder.empty()) {
        const char *tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/doskit-bench-find-XXXXXX";
        // mkdtemp replaces the six X's in place, so from here on pattern is the real folder name.
        if (mkdtemp(&pattern[0]) == nullptr)
            abort();
        std::string big = pattern + "/BIG";
        mkdir(big.c_str(), 0777);
        for (int i = 0; i < kEntries; ++i) {
            char name[32];
            // F and seven digits make an eight-character name that fits 8.3: i = 42 gives
            // /F0000042.TXT.
            snprintf(name, sizeof name, "/F%07d.TXT", i);
            int fd = open((big + name).c_str(), O_WRONLY | O_CREAT, 0644);
            if (fd < 0)
                abort();
            close(fd);
        }
        if (!doskit::SetDrives(("C=" + pattern).c_str()))
            abort();
        // Stored last, because an empty folder means "not built yet" to the test above and
        // "nothing to remove" to the destructor.
        folder = pattern;
    }
    return folder;
}

// C:\BIG\*.* from first to last. => the entries found.
int64_t SearchAll()
{
    HDIR hdir;
    FILEFINDBUF found;
    uint16_t count = 1;
    int64_t seen = 0;
    // One entry is asked for per call, so each zero result adds one to seen. An error ends the
    // loop just as the end of the folder does; the callers tell them apart by the count.
    for (uint16_t result = DosFindFirst("C:\\BIG\\*.*", &hdir, 0, &found, sizeof found, &count, 0); result == 0;
         result = DosFindNext(hdir, &found, sizeof found, &count))
        ++seen;
    DosFindClose(hdir);
    benchmark::DoNotOptimize(found);
    return seen;
}

void DosFind(benchmark::State &state)
{
    Folder();
    for (auto _ : state) {
        if (SearchAll() != kEntries)
            state.SkipWithError("the search missed entries");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// The same search as a program just started makes it: the folder not listed yet.
void DosFindFirstInProcess(benchmark::State &state)
{
    const std::string &folder = Folder();
    for (auto _ : state) {
        // The reset and the new mapping stay out of the time; C: has to be mapped again before
        // SearchAll uses it.
        state.PauseTiming();
        doskit::ResetHostDos();
        if (!doskit::SetDrives(("C=" + folder).c_str()))
            state.SkipWithError("no drive C:");
        state.ResumeTiming();
        if (SearchAll() != kEntries)
            state.SkipWithError("the search missed entries");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void ReaddirFstatat(benchmark::State &state)
{
    std::string big = Folder() + "/BIG";
    for (auto _ : state) {
        DIR *dir = opendir(big.c_str());
        int64_t seen = 0;
        struct stat status;
        while (struct dirent *entry = readdir(dir)) {
            // Skips "." and ".."; the made files all start with F, so none of them is lost here.
            if (entry->d_name[0] == '.')
                continue;
            // The stat fetches size and times for each name. Going through dirfd resolves the name
            // against the open folder, with no full path to join.
            if (fstatat(dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
                ++seen;
        }
        closedir(dir);
        if (seen != kEntries)
            state.SkipWithError("readdir missed entries");
        benchmark::DoNotOptimize(status);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

BENCHMARK(DosFind)->Unit(benchmark::kMillisecond);
BENCHMARK(DosFindFirstInProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(ReaddirFstatat)->Unit(benchmark::kMillisecond);

} // namespace
