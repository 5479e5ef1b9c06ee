#!/usr/bin/env bash
# Installs a doskit build into a scratch prefix, copies the consumer utility
# out of the tree, builds it against the installed package with
# find_package(doskit) and runs its ctest, as a user would. For real mode it
# also runs the installed doskit-run by hand: exit codes, the time limit and
# that a run leaves nothing behind.
#   check.sh BUILD_DIR WORK_DIR hosted|realmode
set -u
build=$1 work=$2 target=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "[  FAILED  ] $1"; failures=$((failures + 1)); }
step() {  # LOG COMMAND...: runs the command, shows its log when it fails
    local log=$work/$1
    shift
    "$@" >"$log" 2>&1 || { cat "$log"; return 1; }
}

step install.log cmake --install "$build" --prefix "$work/prefix" || { fail "install"; exit 1; }
cp -r "$here/consumer" "$work/src"
args=(-S "$work/src" -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix")
[ "$target" = realmode ] && args+=(-DCMAKE_TOOLCHAIN_FILE="$(echo "$work"/prefix/lib*/cmake/doskit/realmode.cmake)")
step configure.log cmake "${args[@]}" || { fail "configure"; exit 1; }
step build.log cmake --build "$work/consumer" || { fail "build"; exit 1; }
# Only public headers are installed: every installed header (the C library's
# aside) is one the consumer's <doskit.h> brought in.
headers=$(realpath "$work/prefix/include/doskit")
used=$(ninja -C "$work/consumer" -t deps | sed -n "s/^ \+//p" | xargs -r realpath -q 2>/dev/null |
       grep "^$headers/" | grep -v "^$headers/runtime/include/" | sort -u)
installed=$(find "$headers" -name '*.h' -not -path "$headers/runtime/include/*" | xargs realpath | sort)
unused=$(comm -13 <(echo "$used") <(echo "$installed"))
[ -z "$unused" ] || fail "installed headers <doskit.h> does not include: ${unused//$headers\//}"
# Real mode: under each emulator the installed runner can use here.
emulators=(host)
if [ "$target" = realmode ]; then
    emulators=()
    for backend in "$work"/prefix/libexec/doskit/*/backend; do
        dir=$(dirname "$backend")
        [ ! -x "$dir/available" ] || "$dir/available" >/dev/null 2>&1 && emulators+=("$(basename "$dir")")
    done
fi
for emulator in "${emulators[@]}"; do
    DOSKIT_EMULATOR=$emulator ctest --test-dir "$work/consumer" --output-on-failure ||
        fail "the consumer's tests ($emulator)"
    # Twice: each run gets its fixture afresh.
    DOSKIT_EMULATOR=$emulator ctest --test-dir "$work/consumer" -R fresh-fixture >/dev/null ||
        fail "a second run of fresh-fixture ($emulator)"
done

# The utility the README shows, built from its very text against the package
# and run over the consumer's fixture as drive C: (under each emulator).
readme=$work/readme
mkdir -p "$readme"
for file in files.cpp CMakeLists.txt; do
    awk -v marker="<!-- utility: $file -->" '
        $0 == marker { found = 1; next }
        found && /^```/ { if (inside) exit; inside = 1; next }
        inside { print }' "$here/../../README.md" >"$readme/$file"
    [ -s "$readme/$file" ] || fail "the README shows no $file"
done
args=(-S "$readme" -B "$readme/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix")
[ "$target" = realmode ] && args+=(-DCMAKE_TOOLCHAIN_FILE="$(echo "$work"/prefix/lib*/cmake/doskit/realmode.cmake)")
# files ARGUMENTS... => "STATUS|OUTPUT|ERROR", CR LF read as LF
files() {
    if [ "$target" = realmode ]; then
        "$work/prefix/bin/doskit-run" --drives "C=$here/consumer/fixture" "$readme/build/files.com" "$@"
    else
        DOSKIT_DRIVES="C=$here/consumer/fixture" "$readme/build/files" "$@"
    fi >"$readme/out" 2>"$readme/err"
    local status=$?
    printf '%s|%s|%s' "$status" "$(tr -d '\r' <"$readme/out")" "$(tr -d '\r' <"$readme/err")"
}
if step readme-configure.log cmake "${args[@]}" && step readme-build.log cmake --build "$readme/build"; then
    # Reading switches costs no scanf engine (about 9 KB of a .COM's 64).
    [ "$target" = realmode ] && nm "$readme/build/files.com.elf" | grep -qw sscanf &&
        fail "the README's utility links sscanf, which it never calls"
    for emulator in "${emulators[@]}"; do
        export DOSKIT_EMULATOR=$emulator
        while IFS='#' read -r arguments expected; do
            eval "set -- $arguments"
            got=$(files "$@")
            [ "$got" = "$(printf "$expected")" ] ||
                fail "the README's utility ($emulator), files $arguments: '$got' instead of '$(printf "$expected")'"
        done <<'CASES'
/?#0|Lists the files that match a pattern.\n\nFILES [/B] pattern\n\n  /B  names only|
/B 'C:\*.TXT'#0|ONE.TXT\nTWO.TXT|
/b 'C:\ONE.*'#0|ONE.TXT|
'C:\*.XYZ'#1||File not found
'C:\NONE\*.*'#1||Path not found
'Q:\*.*'#1||Invalid drive specification
/BX 'C:\*.*'#2||Invalid switch - /BX
/B 'C:\*.*' more#2||Too many parameters - more
#2||Required parameter missing
CASES
        got=$(files 'C:\*.TXT')
        [[ $got == "0|ONE.TXT "*$'\n'"        2 file(s)             15 bytes|" ]] ||
            fail "the README's utility ($emulator), a listing: '$got'"
    done
    unset DOSKIT_EMULATOR
else
    fail "the README's utility does not build"
fi

if [ "$target" = realmode ]; then
    com=$work/consumer/consumer.com
    export TMPDIR=$work/tmp
    mkdir -p "$TMPDIR"
    long=$(printf '%0121d' 0)  # " echo " and these: 127 characters
    # What the runner does with a program, under each emulator.
    for emulator in "${emulators[@]}"; do
        run() { "$work/prefix/bin/doskit-run" --emulator "$emulator" "$@"; }
        on=" ($emulator)"
        run "$com" exit 7 && status=0 || status=$?
        [ $status -eq 7 ] || fail "doskit-run gave $status for ERRORLEVEL 7$on"
        out=$(run "$com" error oops 2>&1 >/dev/null) && status=0 || status=$?
        [ $status -eq 2 ] && [[ $out == oops* ]] || fail "standard error$on: status $status, '$out'"
        out=$(run --timeout 2 "$com" hang 2>&1) && status=0 || status=$?
        [ $status -eq 124 ] && [[ $out == *"did not end within 2 s"* ]] || fail "the time limit$on: status $status, '$out'"
        out=$(run "$com" cat) && [ -z "$out" ] || fail "standard input is not empty$on: '$out'"
        out=$(printf 'in\r\n' | run --input - "$com" cat) && [ "$out" = $'in\r' ] || fail "--input -$on: '$out'"
        # A folder whose name the emulator's own configuration must quote.
        odd="$work/a b%1x"
        mkdir -p "$work/c" "$odd" && cp "$here/consumer/fixture/"* "$odd"
        out=$(run --drives "C=$work/c;E=$odd,label=My Disk" "$com" count 'E:\*.TXT') && [ "$out" = $'2\r' ] ||
            fail "a drive over '$odd'$on: '$out'"
        out=$(run "$com" echo "${long:1}") && [ "$out" = "${long:1}"$'\r' ] ||
            fail "a command line of 126 characters$on: '$out'"
    done
    # What the runner refuses before any emulator starts.
    run=$work/prefix/bin/doskit-run
    "$run" "$com" nosuch 2>/dev/null && fail "an unknown command succeeded"
    "$run" "$work/none.com" 2>/dev/null; [ $? -eq 127 ] || fail "a missing program is not 127"
    "$run" "$com" echo "$long" 2>/dev/null; [ $? -eq 125 ] || fail "a command line of 127 characters is taken"
    # Drive tables the hosted DOS refuses are refused here too.
    for table in "C=$work/none" "C=$work,foo" "C=$work;c=$work" "C=$work,label=ABCDEFGHIJKL" \
                 "C=$work,label=A*B" "C=$work,cdrom,network" "C=$work,label=A,label=B" "1=$work" "C"; do
        "$run" --drives "$table" "$com" 2>/dev/null; status=$?
        [ $status -eq 125 ] || fail "the drive table '$table' gave $status, not 125"
    done
    [ -z "$(ls -A "$TMPDIR")" ] || fail "doskit-run left $(ls -A "$TMPDIR" | tr '\n' ' ')behind"
fi
# Added to another project's build, doskit builds its library and none of its
# own tests or examples.
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
mkdir -p "$work/outer"
printf 'cmake_minimum_required(VERSION 3.25)\nproject(outer C CXX ASM)\nadd_subdirectory("%s" doskit)\n' \
       "$source" >"$work/outer/CMakeLists.txt"
args=(-S "$work/outer" -B "$work/outer/build" -G Ninja)
[ "$target" = realmode ] && args+=(-DCMAKE_TOOLCHAIN_FILE="$source/cmake/realmode.cmake")
if step outer.log cmake "${args[@]}"; then
    own=$(ninja -C "$work/outer/build" -t targets all | grep -E '^doskit/(tests|examples)/' | head -n 3)
    [ -z "$own" ] || fail "a subproject's doskit builds its tests or examples: $own"
    step outer-build.log cmake --build "$work/outer/build" --target doskit || fail "a subproject's doskit library"
else
    fail "doskit as a subproject"
fi

[ $failures -eq 0 ] && echo "[       OK ] the installed $target package"
exit $((failures == 0 ? 0 : 1))
