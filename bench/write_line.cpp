// Writing text lines and counted strings through a DiskFile and the hosted
// DOS, beside the plain write() calls they come to, in paired rounds.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "doskit.h"

#include "Paired.h"

namespace {

const int kRecordsPerRound = 20000;
const char kText[] = "The quick brown fox jumps over the lazy dog, 0123456789";

// A scratch folder that drive C: maps; removed at exit.
const std::string &Folder()
{
    static std::string folder = [] {
        char name[] = "/tmp/doskit-write-XXXXXX";
        if (mkdtemp(name) == nullptr || !doskit::MapDrive('C', name, doskit::DriveKind::Fixed, nullptr))
            abort();
        static std::string remove = std::string("rm -rf '") + name + "'";
        atexit([] {
            if (system(remove.c_str()) != 0) {
            }
        });
        return std::string(name);
    }();
    return folder;
}

// `doskit` writes one round's records through `file`, `plain` the same bytes
// with write() to a host file of the same folder; each round starts both files
// empty.
template <class Doskit, class Plain> void Paired(benchmark::State &state, const char *name, Doskit doskit, Plain plain)
{
    const std::string host = Folder() + "/PLAIN.TXT";
    DiskFile file(name);
    const int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file.Create(doskit::kAccessReadWrite | doskit::kShareDenyNone) != 0 || fd < 0) {
        state.SkipWithError("create failed");
        return;
    }
    paired::Run(
        state,
        [&] {
            file.Truncate();
            for (int i = 0; i < kRecordsPerRound; ++i)
                if (!doskit(file))
                    abort();
        },
        [&] {
            if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0)
                abort();
            for (int i = 0; i < kRecordsPerRound; ++i)
                if (!plain(fd))
                    abort();
        },
        1e9 / kRecordsPerRound);
    file.Close();
    close(fd);
}

bool WriteAll(int fd, const void *bytes, size_t count)
{
    return write(fd, bytes, count) == static_cast<ssize_t>(count);
}

// WriteLine: the text, then CR LF, two writes.
void WriteLineBesideWrite(benchmark::State &state)
{
    const STRING line(kText);
    Paired(
        state, "C:\\LINES.TXT", [&](DiskFile &file) { return line.WriteLine(file) == 0; },
        [](int fd) { return WriteAll(fd, kText, sizeof kText - 1) && WriteAll(fd, "\r\n", 2); });
}

// WriteCounted: the two-byte length, then the text with its terminator, two writes.
void WriteCountedBesideWrite(benchmark::State &state)
{
    const STRING record(kText);
    const unsigned char count[2] = {sizeof kText - 1, 0};
    Paired(
        state, "C:\\RECORDS.DAT", [&](DiskFile &file) { return record.WriteCounted(file) == 0; },
        [&](int fd) { return WriteAll(fd, count, 2) && WriteAll(fd, kText, sizeof kText); });
}

} // namespace

BENCHMARK(WriteLineBesideWrite)->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteCountedBesideWrite)->Iterations(21)->Unit(benchmark::kMillisecond);
