// Opening, reading and closing many small files: DosOpen, DosRead of 4 KB
// until the end and DosClose through the hosted DOS, beside open, read and
// close in C of the same files by their host paths, in paired rounds. The
// tree is COUNT's kind of tree, smaller: 5,000 files of 47 to 141 bytes in
// 250 folders two levels down; every file is opened once before the timing
// starts, so both sides meet listed folders and a warm page cache.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Paired.h"
#include "doskit.h"

namespace {

const int kTop = 10;
const int kBelow = 25;
const int kFilesPerFolder = 20;
const int kFiles = kTop * kBelow * kFilesPerFolder;
const char kText[] = "the quick brown fox\r\njumps over\r\nthe lazy dog\r\n";

struct Tree {
    std::string folder;
    std::vector<std::string> dosPaths;  // C:\T00\S000\F00.TXT
    std::vector<std::string> hostPaths; // /tmp/.../T00/S000/F00.TXT
    ~Tree()
    {
        if (!folder.empty() && system(("rm -rf '" + folder + "'").c_str()) != 0)
            fprintf(stderr, "could not remove %s\n", folder.c_str());
    }
};

const Tree &TheTree()
{
    static Tree tree;
    if (!tree.folder.empty())
        return tree;
    const char *tmp = getenv("TMPDIR");
    std::string root = std::string(tmp != nullptr ? tmp : "/tmp") + "/doskit-bench-opens-XXXXXX";
    if (mkdtemp(&root[0]) == nullptr)
        abort();
    tree.folder = root;
    for (int t = 0; t < kTop; ++t) {
        char top[8];
        snprintf(top, sizeof top, "T%02d", t);
        if (mkdir((root + "/" + top).c_str(), 0777) != 0)
            abort();
        for (int s = 0; s < kBelow; ++s) {
            char below[8];
            snprintf(below, sizeof below, "S%03d", s);
            std::string folder = root + "/" + top + "/" + below;
            if (mkdir(folder.c_str(), 0777) != 0)
                abort();
            for (int f = 0; f < kFilesPerFolder; ++f) {
                char name[16];
                snprintf(name, sizeof name, "F%02d.TXT", f);
                std::string host = folder + "/" + name;
                int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                for (int copies = 0; copies <= f % 3; ++copies)
                    if (fd < 0 || write(fd, kText, sizeof kText - 1) != static_cast<ssize_t>(sizeof kText - 1))
                        abort();
                close(fd);
                tree.hostPaths.push_back(host);
                tree.dosPaths.push_back(std::string("C:\\") + top + "\\" + below + "\\" + name);
            }
        }
    }
    if (!doskit::SetDrives(("C=" + root).c_str()))
        abort();
    return tree;
}

char buffer[4096];

// => the bytes of every file, read through the hosted DOS.
uint64_t DoskitPass(const Tree &tree, uint16_t mode)
{
    uint64_t bytes = 0;
    for (const std::string &path : tree.dosPaths) {
        HFILE handle;
        uint16_t action;
        if (DosOpen(path.c_str(), &handle, &action, 0, 0, doskit::kOpenExisting, mode, 0) != 0)
            abort();
        uint16_t got;
        do {
            if (DosRead(handle, buffer, sizeof buffer, &got) != 0)
                abort();
            bytes += got;
        } while (got != 0);
        DosClose(handle);
    }
    return bytes;
}

uint64_t CPass(const Tree &tree)
{
    uint64_t bytes = 0;
    for (const std::string &path : tree.hostPaths) {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            abort();
        ssize_t got;
        while ((got = read(fd, buffer, sizeof buffer)) > 0)
            bytes += static_cast<uint64_t>(got);
        if (got < 0)
            abort();
        close(fd);
    }
    return bytes;
}

void Opens(benchmark::State &state, uint16_t mode)
{
    const Tree &tree = TheTree();
    const uint64_t expected = CPass(tree);
    if (DoskitPass(tree, mode) != expected) {
        state.SkipWithError("the two sides read different bytes");
        return;
    }
    paired::Run(
        state,
        [&] {
            if (DoskitPass(tree, mode) != expected)
                abort();
        },
        [&] {
            if (CPass(tree) != expected)
                abort();
        },
        1e9 / kFiles);
}

// COUNT's open: reading, denying others writing.
void OpenReadCloseDenyWrite(benchmark::State &state) { Opens(state, doskit::kAccessRead | doskit::kShareDenyWrite); }

void OpenReadCloseDenyNone(benchmark::State &state) { Opens(state, doskit::kAccessRead | doskit::kShareDenyNone); }

} // namespace

BENCHMARK(OpenReadCloseDenyWrite)->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenReadCloseDenyNone)->Iterations(21)->Unit(benchmark::kMillisecond);
