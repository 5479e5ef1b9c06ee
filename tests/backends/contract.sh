#!/usr/bin/env bash
# Checks that a runner backend keeps its contract (tools/README.md): each
# step's output byte for byte, standard error apart, exact exit codes,
# standard input, the command tail as typed, the environment and start of
# every step, the drives' changes carried back, and a clear end to a run that
# hangs.
#   contract.sh BACKEND WORKDIR
set -u
backend=$1 work=$2
emulator=$(basename "$(dirname "$backend")")
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/bin"
. "$here/../support/checks.sh"
same() { cmp -s "$1" "$2"; }
holds() { [ -f "$1" ] && [ "$(cat "$1")" = "$2" ]; }

as --32 -o "$work/bin/probe.o" "$here/probe.S" &&
    ld -m elf_i386 -Ttext 0x100 --oformat binary -o "$work/bin/PROBE.COM" "$work/bin/probe.o" ||
    { echo "cannot assemble probe.S"; exit 1; }

# job NAME: a job folder with drives C: (first, labelled), A: (a floppy),
# R: (read-only) and T: (the probe).
job() {
    local dir=$work/$1
    mkdir -p "$dir/c" "$dir/a" "$dir/r" "$dir/t"
    cp "$work/bin/PROBE.COM" "$dir/t/"
    printf '%s\t%s\t%s\t%s\t%s\n' \
        C fixed DOSKIT 0 "$dir/c" \
        A removable "" 0 "$dir/a" \
        R fixed "" 1 "$dir/r" \
        T fixed "" 0 "$dir/t" > "$dir/drives"
    echo "$dir"
}

# One run of every kind of step.
run=$(job run)
echo old > "$run/c/OLD.TXT"
echo "the old text, longer than the new" > "$run/c/MOD.TXT"
mkdir "$run/c/GONE" "$run/c/SUB"
echo keep > "$run/r/KEEP.TXT"
odd=$run/c/$'\xe9'.TXT  # a host name that is not UTF-8
echo odd > "$odd"
printf 'line one\r\nline \377 two\r\n' > "$run/2.in"
long=" A$(printf 'x%.0s' $(seq 124))"
cat > "$run/steps" <<STEPS
T:\\PROBE.COM B
T:\\PROBE.COM I
T:\\PROBE.COM I
T:\\PROBE.COM Z
T:\\NOPE.COM
T:\\PROBE.COM A  two  blanks "q r" /x
T:\\PROBE.COM D
T:\\PROBE.COM E
T:\\PROBE.COM W
T:\\PROBE.COM$long
STEPS
echo 120 > "$run/timeout"
"$backend" "$run" 2> "$run/stderr"
check "a run that completes ends with 0" [ $? -eq 0 ]

{
    for ((byte = 0; byte < 256; byte++)); do printf "\\$(printf '%03o' $byte)"; done
    printf 'nine\351X'
} > "$work/bytes"
check "standard output keeps every byte, through 40h, 09h and 02h" same "$run/1.out" "$work/bytes"
printf 'to-stderr\r\n' > "$work/stderr-text"
check "standard error is kept apart" same "$run/1.err" "$work/stderr-text"
check "the exit code is the program's" holds "$run/1.rc" 7
check "standard input comes from N.in" same "$run/2.out" "$run/2.in"
check "without N.in standard input is empty" holds "$run/3.rc" 0
check "and nothing is read from it" [ ! -s "$run/3.out" ]
check "an exit code of 255 is kept" holds "$run/4.rc" 255
check "a program that cannot start has no exit code" [ ! -f "$run/5.rc" ]
check "the run goes on after a program that cannot start" [ -f "$run/6.rc" ]
printf ' A  two  blanks "q r" /x' > "$work/tail"
check "the command tail is passed as typed" same "$run/6.out" "$work/tail"
printf '%s' "$long" > "$work/long-tail"
check "a tail of 126 characters is passed whole" same "$run/10.out" "$work/long-tail"
check "DOSKIT_EMULATOR names the emulator" grep -qx "DOSKIT_EMULATOR=$emulator"$'\r' "$run/8.out"
check "each step starts on the first drive, in its root" [ "$(tail -n 1 "$run/8.out")" = $'C:\\\r' ]
check "a file made is carried back" holds "$run/c/NEW.TXT" new
check "a file rewritten is carried back" holds "$run/c/MOD.TXT" changed
check "a file deleted is gone" [ ! -e "$run/c/OLD.TXT" ]
check "a directory made is carried back" [ -d "$run/c/SUB2" ]
check "a directory removed is gone" [ ! -e "$run/c/GONE" ]
check "a directory not touched stays" [ -d "$run/c/SUB" ]
check "a file with a name that is not UTF-8 stays" holds "$odd" odd
# DOSBox 0.74 cannot mount a drive read-only.
if [ "$emulator" != dosbox ]; then
    check "a read-only drive is left as it was" [ ! -e "$run/r/X.TXT" ]
    check "and keeps what it held" holds "$run/r/KEEP.TXT" keep
fi

# A run that hangs ends at its time limit, saying so.
hang=$(job hang)
printf 'T:\\PROBE.COM H\nT:\\PROBE.COM Z\n' > "$hang/steps"
# Long enough for a loaded machine to start the emulator and the program.
echo 15 > "$hang/timeout"
start=$SECONDS
"$backend" "$hang" 2> "$hang/stderr"
status=$?
check "a run that hangs ends with 124" [ $status -eq 124 ]
check "within its time limit and a little" [ $((SECONDS - start)) -le 40 ]
check "with a line that says so" [ "$(wc -l < "$hang/stderr")" -eq 1 ]
check "no exit code for the step that hung" [ ! -f "$hang/1.rc" ]
check "nor for the step after it" [ ! -f "$hang/2.rc" ]
# DOSBox 0.74 writes a file to the host only when the program closes it.
if [ "$emulator" != dosbox ]; then
    check "what the hung program wrote is kept" holds "$hang/1.out" partial
fi

[ $failures -eq 0 ] || { echo "$failures checks failed"; for f in "$run/stderr" "$hang/stderr"; do cat "$f"; done; exit 1; }
