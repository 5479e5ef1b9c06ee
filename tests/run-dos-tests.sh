#!/usr/bin/env bash
# Runs a folder's real-mode test programs in one emulator session through a
# runner backend (tools/README.md), then files what each test case and each
# program reported, for ctest to read:
#   run-dos-tests.sh BACKEND WORKDIR SOURCEDIR PROGRAM.com...
# Drives, as the host tests map them: C: scratch (label DOSKIT), A: a floppy,
# D: a CD-ROM labelled DATA, N: a network drive; T: holds the programs. A
# program's command line comes from SOURCEDIR/<stem>.args when that exists.
# WORKDIR/results/<Suite.Name> holds a case's report, WORKDIR/results/<NAME>.COM
# whether the program ran to its end; <program>.cases beside each program
# lists its cases.
set -u
backend=$1 work=$2 sources=$3
shift 3
emulator=$(basename "$(dirname "$backend")")
rm -rf "$work"
mkdir -p "$work"/c "$work"/a "$work"/d "$work"/n "$work"/t "$work"/job "$work"/results
job=$work/job
results=$work/results
printf '%s\t%s\t%s\t%s\t%s\n' \
    C fixed DOSKIT 0 "$work/c" \
    A removable "" 0 "$work/a" \
    D cdrom DATA 0 "$work/d" \
    N network "" 0 "$work/n" \
    T fixed "" 0 "$work/t" > "$job/drives"
names=()
lines=()
for program in "$@"; do
    stem=$(basename "$program" .com)
    name=${stem^^}
    cp "$program" "$work/t/$name.COM"
    names+=("$name")
    args=""
    [ -f "$sources/$stem.args" ] && args=" $(head -n 1 "$sources/$stem.args")"
    lines+=("$(printf 'T:\\%s.COM%s' "$name" "$args")")
done

# Makes the scratch drives afresh (empty, as for the first session).
fresh_drives() {
    rm -rf "$work"/c "$work"/a "$work"/d "$work"/n
    mkdir -p "$work"/c "$work"/a "$work"/d "$work"/n
}

# One session for all the programs; when one hangs (the session's time limit
# ends it) or the emulator traps while it runs, a new session runs the
# programs after it. A session that ran nothing is not tried again.
# DOSBox-X's WebAssembly build traps inside its own code now and then on
# calls a program may make (tests/DOSBOX.md): a program whose session
# trapped is run once more, in a new session with fresh scratch drives so
# that nothing the first run left changes the result; its first run's
# output is kept beside the second's. A second trap, a hang or a failure is
# never run again.
status=0
from=0
while [ $from -lt ${#names[@]} ]; do
    rm -f "$job"/*.out "$job"/*.err "$job"/*.rc
    printf '%s\n' "${lines[@]:from}" > "$job/steps"
    # Room for the slowest emulator on a loaded machine: DOSBox-X takes up
    # to a minute for a program DOSBox 0.74 runs in 15 s.
    echo $((60 + 30 * (${#names[@]} - from))) > "$job/timeout"
    "$backend" "$job" 2> "$work/backend.err"
    status=$?
    cat "$work/backend.err" >&2
    for ((n = 1; from + n <= ${#names[@]}; n++)); do
        for kind in out err rc; do
            [ -f "$job/$n.$kind" ] && mv "$job/$n.$kind" "$work/$((from + n)).$kind"
        done
    done
    [ $status -eq 124 ] || [ $status -eq 125 ] || break
    started=$from
    while [ -f "$work/$((from + 1)).rc" ]; do from=$((from + 1)); done
    [ $status -eq 125 ] && [ $from -eq $started ] && [ ! -f "$work/$((from + 1)).out" ] && break
    k=$((from + 1))
    if [ $status -eq 124 ]; then
        touch "$work/$k.hung"
    elif grep -q 'the emulator trapped' "$work/backend.err" && [ ! -f "$work/$k.first.trapped" ]; then
        cp "$work/backend.err" "$work/$k.first.trapped"
        for kind in out err; do
            [ -f "$work/$k.$kind" ] && mv "$work/$k.$kind" "$work/$k.first.$kind"
        done
        echo "run-dos-tests: ${names[from]}.COM is run again in a new session, with fresh drives: the emulator trapped" >&2
        fresh_drives
        status=0
        continue
    else
        cp "$work/backend.err" "$work/$k.trapped"
    fi
    from=$k
    status=0
done

# Files each case's lines, from its RUN line to its verdict, under its name.
file_cases() {  # OUTPUT PROGRAM
    tr -d '\r' < "$1" | awk -v dir="$results" -v program="$2" '
        /^\[ RUN      \] / { name = $4; file = dir "/" name; printf "" > file }
        name != "" { print >> file }
        /^\[(       OK |  FAILED  |  SKIPPED )\] / && $NF == "ms)" { close(file); name = "" }
        END {
            if (name != "")
                print "[  FAILED  ] " name ": " program " stopped before this test ended" >> file
        }'
}

for ((i = 0; i < ${#names[@]}; i++)); do
    n=$((i + 1))
    name=${names[i]}
    stem=$(basename "${@:n:1}" .com)
    out=$work/$n.out
    echo "=== $name.COM ($emulator) ==="
    retried=""
    if [ -f "$work/$n.first.trapped" ]; then
        retried=", run again since the emulator trapped in its first run"
        echo "--- first run, ended when $(head -n 1 "$work/$n.first.trapped" | sed 's/^[^:]*: //'):"
        [ -f "$work/$n.first.out" ] && tr -d '\r' < "$work/$n.first.out"
        [ -s "$work/$n.first.err" ] && { echo "--- first run's standard error:"; tr -d '\r' < "$work/$n.first.err"; }
        echo "--- second run, in a new session with fresh drives, since the emulator trapped in the first:"
    fi
    [ -f "$out" ] && tr -d '\r' < "$out"
    [ -s "$work/$n.err" ] && { echo "--- standard error:"; tr -d '\r' < "$work/$n.err"; }
    rc=$(cat "$work/$n.rc" 2>/dev/null)
    [ -f "$out" ] && file_cases "$out" "$name.COM"
    cases=$(dirname "${@:n:1}")/$stem.cases
    if [ -f "$cases" ]; then
        tr '\0' '\n' < "$cases" | while IFS= read -r case; do
            [ -z "$case" ] || [ -f "$results/$case" ] ||
                echo "[  FAILED  ] $case did not run: $name.COM ended before it" > "$results/$case"
        done
    fi
    # The program ran to its end when it printed its summary and its exit
    # code agrees with it.
    summary=$( [ -f "$out" ] && tr -d '\r' < "$out" | grep -E '^[0-9]+ passed, [0-9]+ failed' | tail -n 1)
    failed=$(sed -nE 's/^[0-9]+ passed, ([0-9]+) failed.*/\1/p' <<< "$summary")
    verdict="[       OK ] $name.COM ran to its end$retried"
    if [ -f "$work/$n.hung" ]; then
        verdict="[  FAILED  ] $name.COM did not end within the session's time limit (it hung or trapped)"
    elif [ -f "$work/$n.trapped" ]; then
        verdict="[  FAILED  ] $name.COM did not end${retried:+, in its second run either}: $(head -n 1 "$work/$n.trapped")"
    elif [ -z "$rc" ]; then
        verdict="[  FAILED  ] $name.COM did not end (the emulator stopped, or DOS could not start it)"
    elif [ -z "$summary" ]; then
        verdict="[  FAILED  ] $name.COM ended with $rc before its summary"
    elif [ "$((failed == 0 ? 0 : 1))" != "$rc" ]; then
        verdict="[  FAILED  ] $name.COM ended with $rc after: $summary"
    fi
    echo "$verdict" > "$results/$name.COM"
    echo "$verdict"
done
exit $status
