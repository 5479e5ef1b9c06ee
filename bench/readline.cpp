// Reading a 100 MB text file of mixed LF and CR LF lines: STRING::ReadLine,
// one DOS read per byte, and doskit::TextReader, block reads, each beside
// std::getline on a std::ifstream, in paired rounds.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "doskit.h"

#include "LineCount.h"
#include "Paired.h"

namespace {

// Counts the lines of one generated file with both readers and checks each result against the
// number counted while writing. File() builds the file on first use and maps C: to its folder, so
// both benchmarks call it before their loops. Report compares a total taken over all iterations
// with the lines of one file, which is why the benchmarks are registered with exactly one
// iteration.
const int64_t kFileBytes = 100 * 1024 * 1024;

// The file, made once in a scratch folder that drive C: maps; removed at exit.
class LinesFile {
public:
    LinesFile()
    {
        char folder[] = "/tmp/doskit-readline-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            abort();
        folder_ = folder;
        path_ = folder_ + "/LINES.TXT";
        std::ofstream out(path_, std::ios::binary);
        uint32_t seed = 12345;
        std::string line;
        // The last line may run past kFileBytes by up to 121 bytes, so Bytes() gives the real
        // total.
        while (bytes_ < kFileBytes) {
            // The fixed seed and 32-bit wraparound give the same file on every run. The first step
            // gives 3554416254: length 28, letter 'w', bit 0x100 clear, so the first line is 28
            // w's and LF.
            seed = seed * 1103515245u + 12345u;
            const uint32_t length = (seed >> 16) % 121;   // 0 to 120 characters
            line.assign(length, 'a' + static_cast<char>((seed >> 8) % 26));
            line += (seed & 0x100) ? "\r\n" : "\n";
            out << line;
            bytes_ += static_cast<int64_t>(line.size());
            ++lines_;
        }
        if (!out || !doskit::MapDrive('C', folder, doskit::DriveKind::Fixed, nullptr))
            abort();
    }
    ~LinesFile()
    {
        // The file goes first, since rmdir removes only an empty folder.
        unlink(path_.c_str());
        rmdir(folder_.c_str());
    }
    const std::string &Path() const { return path_; }
    int64_t Bytes() const { return bytes_; }
    int64_t Lines() const { return lines_; }

private:
    std::string folder_;
    std::string path_;
    int64_t bytes_ = 0;
    int64_t lines_ = 0;
};

const LinesFile &File()
{
    static LinesFile file;
    return file;
}

// => the lines STRING::ReadLine gives, one DosRead of one byte per character.
int64_t LinesByReadLine()
{
    DiskFile file("C:\\LINES.TXT");
    if (file.Open(doskit::kAccessRead | doskit::kShareDenyNone) != 0)
        abort();
    const long lines = CountLines([&](STRING &line, bool &atEnd) { return line.ReadLine(file, 255, atEnd); });
    if (lines < 0)
        abort();
    file.Close();
    return lines;
}

// => the lines doskit::TextReader gives, in blocks of its default size.
int64_t LinesByTextReader()
{
    DiskFile file("C:\\LINES.TXT");
    if (file.Open(doskit::kAccessRead | doskit::kShareDenyNone) != 0)
        abort();
    long lines;
    {
        doskit::TextReader reader(file);
        lines = CountLines([&](STRING &line, bool &atEnd) { return reader.ReadLine(line, 255, atEnd); });
    }
    if (lines < 0)
        abort();
    file.Close();
    return lines;
}

int64_t LinesByGetline()
{
    std::ifstream in(File().Path(), std::ios::binary);
    std::string line;
    int64_t lines = 0;
    while (std::getline(in, line))
        ++lines;
    return lines;
}

template <class Count> auto Checked(Count count)
{
    return [count] {
        if (count() != File().Lines())
            abort();
    };
}

void ReadLineBesideGetline(benchmark::State &state)
{
    File();
    paired::Run(state, Checked(LinesByReadLine), Checked(LinesByGetline), 1e3);
}

} // namespace

void TextReaderBesideGetline(benchmark::State &state)
{
    File();
    paired::Run(state, Checked(LinesByTextReader), Checked(LinesByGetline), 1e3);
}

BENCHMARK(TextReaderBesideGetline)->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLineBesideGetline)->Iterations(5)->Unit(benchmark::kMillisecond);
