#!/usr/bin/env bash
# Real mode: builds bench/dos/lines.cpp, makes a 10 MB text file of lines of 0
# to 120 characters ended by LF or CR LF at random (the generator of
# bench/readline.cpp), and runs the program under the emulator with the file
# on C:. It prints each round and the median ratio of TextReader's time to
# that of counting line ends in block reads.
set -eu
cd "$(dirname "$0")/.."
build=build/realmode-bench
cmake -S . -B "$build" -G Ninja --toolchain cmake/realmode.cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DDOSKIT_BENCH=ON -DDOSKIT_TESTS=OFF > /dev/null
cmake --build "$build" --target bench_dos_lines doskit_launcher > /dev/null
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
python3 - "$folder/LINES.TXT" <<'PYTHON'
import sys
seed, size, out = 12345, 0, bytearray()
while size < 10 * 1024 * 1024:
    seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
    line = bytes([ord('a') + (seed >> 8) % 26]) * ((seed >> 16) % 121) + (b"\r\n" if seed & 0x100 else b"\n")
    out += line
    size += len(line)
open(sys.argv[1], "wb").write(out)
PYTHON
"$build/bin/doskit-run" -d "C=$folder" -t 1200 "$build/bench/bench_dos_lines.com"
