#!/usr/bin/env bash
# Runs real-mode test programs in one headless DOSBox session, driven by a
# batch of commands, then reports each program's output and exit code.
#   dosbox-run.sh WORKDIR SOURCEDIR PROGRAM.com...
# Drives: C: scratch (label DOSKIT), A: a floppy, D: a CD-ROM labelled DATA,
# T: the programs and their output. A program's command line comes from
# SOURCEDIR/<name>.args when that file exists.
set -u
work=$1; sources=$2; shift 2
rm -rf "$work"
mkdir -p "$work"/c "$work"/a "$work"/d "$work"/t "$work"/home
names=()
for program in "$@"; do
    base=$(basename "$program" .com)
    name=${base^^}
    cp "$program" "$work/t/$name.COM"
    names+=("$name")
done

{
    echo "[sdl]"; echo "output=surface"
    echo "[dosbox]"; echo "memsize=16"
    echo "[cpu]"; echo "core=normal"; echo "cycles=fixed 100000"
    echo "[mixer]"; echo "nosound=true"
    echo "[speaker]"; echo "pcspeaker=false"
    echo "[autoexec]"
    echo "mount c \"$work/c\" -label DOSKIT"
    echo "mount a \"$work/a\" -t floppy"
    echo "mount d \"$work/d\" -t cdrom -label DATA"
    echo "mount t \"$work/t\""
    echo "c:"
    for name in "${names[@]}"; do
        args=""
        argsfile="$sources/${name,,}.args"
        [ -f "$argsfile" ] && args=" $(head -n 1 "$argsfile")"
        echo "T:\\$name.COM$args > T:\\$name.OUT"
        echo "if errorlevel 1 echo $name 1 >> T:\\RC.TXT"
        echo "if not errorlevel 1 echo $name 0 >> T:\\RC.TXT"
    done
    echo "exit"
} > "$work/dosbox.conf"

HOME="$work/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout 900 dosbox -conf "$work/dosbox.conf" -noconsole -exit >"$work/dosbox.log" 2>&1
status=$?
[ $status -eq 124 ] && echo "DOSBox timed out"

failed=0
for name in "${names[@]}"; do
    echo "=== $name.COM (DOSBox) ==="
    if [ -f "$work/t/$name.OUT" ]; then
        tr -d '\r' < "$work/t/$name.OUT"
    else
        echo "[  FAILED  ] $name.COM produced no output"
    fi
    rc=$(tr -d '\r' < "$work/t/RC.TXT" 2>/dev/null | awk -v n="$name" '$1 == n { print $2 }' | tail -n 1)
    if [ "$rc" != "0" ]; then
        echo "[  FAILED  ] $name.COM exit code: ${rc:-none (crashed or hung)}"
        failed=1
    fi
done
exit $failed
