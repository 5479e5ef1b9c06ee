// Reading a 100 MB file one byte per DosRead through the hosted DOS, beside
// plain read() in 64 KB blocks of the same file, in the same run (and, for
// scale, read() of one byte at a time).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "kernel/DosCalls.h"
#include "platform/hosted/HostDos.h"

namespace {

const size_t kFileSize = 100 * 1000 * 1000;

// The file, made once in a fresh folder that is mapped as C:.
const std::string &BigFile()
{
    static std::string path = [] {
        const char *tmp = getenv("TMPDIR");
        std::string folder = std::string(tmp != nullptr ? tmp : "/tmp") + "/doskit-bench-XXXXXX";
        if (mkdtemp(&folder[0]) == nullptr)
            abort();
        std::string file = folder + "/BIG.BIN";
        int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char> block(1 << 20);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i * 31 + 7);
        for (size_t done = 0; done < kFileSize; done += block.size())
            if (fd < 0 || write(fd, block.data(), std::min(block.size(), kFileSize - done)) < 0)
                abort();
        close(fd);
        if (!doskit::SetDrives(("C=" + folder).c_str()))
            abort();
        static std::string remove = "rm -rf '" + folder + "'";
        atexit([] {
            if (system(remove.c_str()) != 0) {
            }
        });
        return file;
    }();
    return path;
}

void DosReadOneByte(benchmark::State &state)
{
    BigFile();
    for (auto _ : state) {
        HFILE handle;
        uint16_t action;
        // Read access, deny none: other processes may write the file meanwhile.
        if (DosOpen("C:\\BIG.BIN", &handle, &action, 0, 0, 0x01, 0x40, 0) != 0)
            abort();
        unsigned sum = 0;
        unsigned char byte;
        uint16_t got;
        size_t total = 0;
        while (DosRead(handle, &byte, 1, &got) == 0 && got == 1) {
            sum += byte;
            ++total;
        }
        DosClose(handle);
        if (total != kFileSize)
            abort();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void HostRead64K(benchmark::State &state)
{
    const std::string &path = BigFile();
    std::vector<unsigned char> block(64 * 1024);
    for (auto _ : state) {
        int fd = open(path.c_str(), O_RDONLY);
        unsigned sum = 0;
        ssize_t got;
        size_t total = 0;
        while ((got = read(fd, block.data(), block.size())) > 0) {
            for (ssize_t i = 0; i < got; ++i)
                sum += block[static_cast<size_t>(i)];
            total += static_cast<size_t>(got);
        }
        close(fd);
        if (total != kFileSize)
            abort();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

// For scale: what a system call per byte costs, over the first 1 MB only.
void HostReadOneByte(benchmark::State &state)
{
    const std::string &path = BigFile();
    const size_t span = kFileSize / 100;
    for (auto _ : state) {
        int fd = open(path.c_str(), O_RDONLY);
        unsigned sum = 0;
        unsigned char byte;
        for (size_t i = 0; i < span && read(fd, &byte, 1) == 1; ++i)
            sum += byte;
        close(fd);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * span));
}

BENCHMARK(DosReadOneByte)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(HostRead64K)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(HostReadOneByte)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
