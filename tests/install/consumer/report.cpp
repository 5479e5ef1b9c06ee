// A utility as a user writes one: only <doskit.h> and the standard headers,
// the printf family with floating point and 64-bit numbers, a warning on
// standard error, and an ending of its choice. Its output is the same text
// on both targets (report.out and report.err hold it, as the host's C
// library prints it).
//   report               falls off the end of main
//   report exit N        ends with exit(N)
//   report return N      returns N from main
#include <doskit.h>

#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv)
{
    STRING name("REPORT");
    uint64_t bytes = 0;
    int64_t balance = -1;
    for (int i = 0; i < 40; ++i) {
        bytes = bytes * 3 + 12345u;
        balance = balance * 3 - 7;
    }
    double average = static_cast<double>(bytes) / 7.0;
    printf("%s: %" PRIu64 " bytes (0x%016" PRIX64 "), %llu blocks and %llu over\n", name.Text(), bytes, bytes,
           static_cast<unsigned long long>(bytes / 1000003u), static_cast<unsigned long long>(bytes % 1000003u));
    printf("balance %" PRId64 ": /13 = %lld, %%13 = %lld, %+'" PRIi64 "\n", balance,
           static_cast<long long>(balance / 13), static_cast<long long>(balance % 13), INT64_MIN);
    printf("average %.3f %e %g %.17g %a\n", average, average, average, average, average);
    printf("[%5.1f] [%ld] [%zu] [%*d] [%-8.3e] [%#o] [%#x] [%p] [%.0f] [%.0f]\n", 2.5, 9L, sizeof(int32_t), 6, 42,
           1e-5, 8u, 255u, static_cast<void *>(nullptr), 0.5, 1.5);
    printf("%.20f %g %G %f %F\n", strtod("0.1", nullptr), 1e100, 1e-100, -0.0, strtod("-inf", nullptr));
    fprintf(stderr, "%s: warning: %d of %u files skipped, %.1f%% done\n", name.Text(), 3, 40u, 99.95);
    printf("done\n");
    if (argc > 2 && strcmp(argv[1], "exit") == 0)
        exit(atoi(argv[2]));
    if (argc > 2 && strcmp(argv[1], "return") == 0)
        return atoi(argv[2]);
}
