// Real mode, under an emulator: counting the lines of C:\LINES.TXT with
// doskit::TextReader beside counting its line ends in block reads of the
// same size, in paired rounds timed by the BIOS clock (18.2 ticks a second).
// bench/dos-lines.sh makes the file and runs this.
#include <stdio.h>

#include "../LineCount.h"
#include "doskit.h"
#include "files/TextReader.h"
#include "kernel/DosCalls.h"

namespace {

const int kRounds = 5;
const uint16_t kBlock = doskit::TextReader::kDefaultBlockSize;
char block[kBlock];

// The BIOS's tick count since midnight (INT 1Ah, AH=00h).
uint32_t Ticks()
{
    uint16_t ax = 0, cx, dx;
    asm volatile("int $0x1a" : "+a"(ax), "=c"(cx), "=d"(dx) : : "cc");
    return static_cast<uint32_t>(cx) << 16 | dx;
}

long LineEndsInBlocks()
{
    DiskFile file("C:\\LINES.TXT");
    if (file.Open(doskit::kAccessRead | doskit::kShareDenyNone) != 0)
        return -1;
    long ends = 0;
    uint16_t done;
    while (file.Read(block, kBlock, done) == 0 && done != 0)
        for (uint16_t i = 0; i < done; ++i)
            if (block[i] == '\n')
                ++ends;
    file.Close();
    return ends;
}

long LinesByTextReader()
{
    DiskFile file("C:\\LINES.TXT");
    if (file.Open(doskit::kAccessRead | doskit::kShareDenyNone) != 0)
        return -1;
    long lines;
    {
        doskit::TextReader reader(file, kBlock);
        lines = CountLines([&](STRING &line, bool &atEnd) { return reader.ReadLine(line, 255, atEnd); });
    }
    file.Close();
    return lines;
}

long Timed(long (*count)(), uint32_t &ticks)
{
    const uint32_t start = Ticks();
    const long result = count();
    ticks = Ticks() - start;
    return result;
}

} // namespace

int main()
{
    uint32_t mine[kRounds], theirs[kRounds];
    long lines = 0, ends = 0;
    for (int round = 0; round < kRounds; ++round) {
        if (round % 2 == 0) {
            lines = Timed(LinesByTextReader, mine[round]);
            ends = Timed(LineEndsInBlocks, theirs[round]);
        } else {
            ends = Timed(LineEndsInBlocks, theirs[round]);
            lines = Timed(LinesByTextReader, mine[round]);
        }
        printf("round %d: TextReader %ld lines in %lu ticks, block reads %ld line ends in %lu ticks\n", round + 1,
               lines, static_cast<unsigned long>(mine[round]), ends, static_cast<unsigned long>(theirs[round]));
        if (lines != ends || lines < 0)
            return 1;
    }
    // The median of the rounds' ratios, in hundredths.
    unsigned long ratios[kRounds];
    for (int i = 0; i < kRounds; ++i)
        ratios[i] = theirs[i] == 0 ? 0 : mine[i] * 100ul / theirs[i];
    for (int i = 1; i < kRounds; ++i)
        for (int j = i; j > 0 && ratios[j - 1] > ratios[j]; --j) {
            unsigned long swap = ratios[j];
            ratios[j] = ratios[j - 1];
            ratios[j - 1] = swap;
        }
    printf("median ratio %lu.%02lu\n", ratios[kRounds / 2] / 100, ratios[kRounds / 2] % 100);
    return 0;
}
