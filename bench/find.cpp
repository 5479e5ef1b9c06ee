// Searches over folders of 1,000 to 100,000 files: DosFindFirst/DosFindNext
// over the hosted DOS beside readdir + fstatat over the same folder, in the
// same run; and a search of a folder the host changes while it goes on beside
// the same search of the folder standing still, in paired rounds.
#include <benchmark/benchmark.h>

#include <chrono>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Paired.h"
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

void MakeFolder(const std::string &path, int entries)
{
    mkdir(path.c_str(), 0777);
    for (int i = 0; i < entries; ++i) {
        char name[32];
        snprintf(name, sizeof name, "/F%07d.TXT", i);
        int fd = open((path + name).c_str(), O_WRONLY | O_CREAT, 0644);
        if (fd < 0)
            abort();
        close(fd);
    }
}

// The folders, made once and removed at exit: C:\BIG\F0000000.TXT ..
// F0099999.TXT, and C:\N1000, C:\N10000 and C:\CHURN (10,000) alike.
const std::string &Folder()
{
    static Scratch scratch;
    std::string &folder = scratch.folder;
    if (folder.empty()) {
        const char *tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/doskit-bench-find-XXXXXX";
        if (mkdtemp(&pattern[0]) == nullptr)
            abort();
        MakeFolder(pattern + "/BIG", kEntries);
        MakeFolder(pattern + "/N1000", 1000);
        MakeFolder(pattern + "/N10000", 10000);
        MakeFolder(pattern + "/CHURN", 10000);
        if (!doskit::SetDrives(("C=" + pattern).c_str()))
            abort();
        folder = pattern;
    }
    return folder;
}

// `pattern` from first to last, `between` called after each find next.
// => the entries found.
template <class Between> int64_t Search(const char *pattern, Between between)
{
    HDIR hdir;
    FILEFINDBUF found;
    uint16_t count = 1;
    int64_t seen = 0;
    for (uint16_t result = DosFindFirst(pattern, &hdir, 0, &found, sizeof found, &count, 0); result == 0;
         result = DosFindNext(hdir, &found, sizeof found, &count)) {
        ++seen;
        between(seen);
    }
    DosFindClose(hdir);
    benchmark::DoNotOptimize(found);
    return seen;
}

int64_t SearchAll()
{
    return Search("C:\\BIG\\*.*", [](int64_t) {});
}

// readdir + fstatat of every entry of the host folder. => the entries found.
int64_t ReadFolder(const std::string &path)
{
    DIR *dir = opendir(path.c_str());
    int64_t seen = 0;
    struct stat status;
    while (struct dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        if (fstatat(dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
            ++seen;
    }
    closedir(dir);
    benchmark::DoNotOptimize(status);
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
        if (ReadFolder(big) != kEntries)
            state.SkipWithError("readdir missed entries");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// Paired rounds over a folder of state.range(0) entries: a search of it
// through the hosted DOS (listed before) beside readdir + fstatat. Reported
// in nanoseconds per entry.
void FindBesideReaddir(benchmark::State &state)
{
    const int entries = static_cast<int>(state.range(0));
    const std::string name = entries == kEntries ? "BIG" : "N" + std::to_string(entries);
    const std::string host = Folder() + "/" + name;
    const std::string pattern = "C:\\" + name + "\\*.*";
    bool missed = Search(pattern.c_str(), [](int64_t) {}) != entries;
    paired::Run(
        state,
        [&] { missed |= Search(pattern.c_str(), [](int64_t) {}) != entries; },
        [&] { missed |= ReadFolder(host) != entries; }, 1e9 / entries);
    if (missed)
        state.SkipWithError("a search missed entries");
}

// Paired rounds over C:\CHURN (10,000 files): a search during which the host
// makes a file after every 10th entry given, so that the folder is changed a
// thousand times in each search, beside the same search of the folder standing
// still. With state.range(0) 1 the host also removes the file it made before
// (two changes each time). Each search starts from a listing the hosted DOS
// has read since the last change. Reported in milliseconds per search;
// doskit_own and ratio_own leave out the host's own system calls, timed as
// they are made.
void FindChurnBesideStill(benchmark::State &state)
{
    const std::string host = Folder() + "/CHURN";
    const bool removeToo = state.range(0) != 0;
    const int entries = 10000;
    int made = 0;
    double churnSeconds = 0;
    auto remove = [&](int which) {
        char name[32];
        snprintf(name, sizeof name, "/NEW%05d.DAT", which);
        unlink((host + name).c_str());
    };
    auto churn = [&](int64_t seen) {
        if (seen % 10 != 0)
            return;
        const auto start = std::chrono::steady_clock::now();
        char name[32];
        snprintf(name, sizeof name, "/NEW%05d.DAT", made);
        int fd = open((host + name).c_str(), O_WRONLY | O_CREAT, 0644);
        if (fd >= 0)
            close(fd);
        if (removeToo && made > 0)
            remove(made - 1);
        ++made;
        churnSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // The files the churn left are removed after each search, timed as the
    // host's work too.
    auto tidy = [&] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = removeToo ? made - 1 : 0; i >= 0 && i < made; ++i)
            remove(i);
        made = 0;
        churnSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    bool missed = false;
    paired::Run(
        state,
        [&] {
            // Every file that stood throughout is given once; of those made
            // during the search, at most one each.
            int64_t seen = Search("C:\\CHURN\\*.*", churn);
            missed |= seen < entries || seen > entries + made;
            tidy();
        },
        [&] { missed |= Search("C:\\CHURN\\*.*", [](int64_t) {}) != entries; }, 1e3, &churnSeconds,
        // Each side meets the folder listed after the last change.
        [&] { Search("C:\\CHURN\\*.*", [](int64_t) {}); });
    if (missed)
        state.SkipWithError("a search missed entries or gave too many");
}

BENCHMARK(DosFind)->Unit(benchmark::kMillisecond);
BENCHMARK(DosFindFirstInProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(ReaddirFstatat)->Unit(benchmark::kMillisecond);
BENCHMARK(FindBesideReaddir)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(FindChurnBesideStill)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
