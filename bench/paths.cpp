// Splitting paths into drive, directory, name and extension and joining them
// again: PathName's four-output Split and Merge beside std::filesystem::path
// on the same paths, in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "paths/PathName.h"

namespace {

// Times taking these paths apart and putting them back together, with PathName and with the
// standard class. The inputs of each benchmark are built before its loop: paths for the splits,
// ready-made parts for the merges. The result objects are also made outside the loop and reused
// from path to path. Rates are per path, since one pass handles kCount of them. The list mixes
// full paths with a bare name, a relative path, a trailing separator and a wildcard.
const char *const kPaths[] = {
    R"(C:\DOS\EDIT.COM)",
    R"(C:\TOOLS\BIN\MAKE.EXE)",
    R"(D:\SRC\PROJECT\LIB\STRINGS\STORAGE.CPP)",
    R"(README.TXT)",
    R"(..\INCLUDE\DOSKIT.H)",
    R"(A:\BACKUP\2024\12\ARCHIVE.ZIP)",
    R"(C:\WINDOWS\SYSTEM\)",
    R"(N:\SHARED\REPORTS\Q4\*.DOC)",
};
const int kCount = sizeof kPaths / sizeof kPaths[0];

// POSIX std::filesystem separates with '/' only, so it gets the same paths
// in that spelling.
std::vector<std::filesystem::path> FilesystemPaths()
{
    std::vector<std::filesystem::path> paths;
    for (const char *text : kPaths) {
        std::string spelled(text);
        // Left with backslashes, C:\DOS\EDIT.COM would be one single file name on POSIX and there
        // would be no directory to split off.
        std::replace(spelled.begin(), spelled.end(), '\\', '/');
        paths.emplace_back(spelled);
    }
    return paths;
}

struct Parts {
    PathName drive{255}, directory{255}, name{255}, extension{255};
};

void DoskitSplit(benchmark::State &state)
{
    std::vector<PathName> paths(std::begin(kPaths), std::end(kPaths));
    Parts parts;
    for (auto _ : state) {
        for (const PathName &path : paths) {
            benchmark::DoNotOptimize(
                path.Split(parts.drive, parts.directory, parts.name, parts.extension));
            // DoNotOptimize above covers just the value Split returns; this makes the compiler
            // treat memory as read, so the writes to parts count too.
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(DoskitSplit);

void FilesystemSplit(benchmark::State &state)
{
    const std::vector<std::filesystem::path> paths = FilesystemPaths();
    std::filesystem::path drive, directory, name, extension;
    for (auto _ : state) {
        for (const std::filesystem::path &path : paths) {
            // On POSIX a drive letter is no root name: for C:/DOS/EDIT.COM this is empty, and
            // parent_path gives C:/DOS with the drive still in it.
            drive = path.root_name();
            directory = path.parent_path();
            name = path.stem();
            extension = path.extension();
            benchmark::DoNotOptimize(extension);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(FilesystemSplit);

void DoskitMerge(benchmark::State &state)
{
    std::vector<Parts> split(kCount);
    // Splitting happens here, ahead of the timing, so the loop below measures Merge alone.
    for (int i = 0; i < kCount; ++i)
        PathName(kPaths[i]).Split(split[i].drive, split[i].directory, split[i].name,
                                  split[i].extension);
    PathName path(255);
    for (auto _ : state) {
        for (const Parts &parts : split) {
            path.Merge(parts.drive, parts.directory, parts.name, parts.extension);
            benchmark::DoNotOptimize(path.Text());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(DoskitMerge);

void FilesystemMerge(benchmark::State &state)
{
    struct FilesystemParts {
        // No drive member is needed, as the directory already carries it.
        std::filesystem::path directory, name, extension;
    };
    std::vector<FilesystemParts> split;
    for (const std::filesystem::path &path : FilesystemPaths())
        split.push_back({path.parent_path(), path.stem(), path.extension()});
    std::filesystem::path path;
    for (auto _ : state) {
        for (const FilesystemParts &parts : split) {
            path = parts.directory;
            // /= puts in a separator and += does not: C:/DOS, then C:/DOS/EDIT, then
            // C:/DOS/EDIT.COM. With an empty directory, as for README.TXT, /= adds no separator.
            path /= parts.name;
            path += parts.extension;
            benchmark::DoNotOptimize(path);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(FilesystemMerge);

} // namespace
