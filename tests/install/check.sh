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
ctest --test-dir "$work/consumer" --output-on-failure || fail "the consumer's tests"
# Twice: each run gets its fixture afresh.
ctest --test-dir "$work/consumer" -R fresh-fixture >/dev/null || fail "a second run of fresh-fixture"

if [ "$target" = realmode ]; then
    run=$work/prefix/bin/doskit-run
    com=$work/consumer/consumer.com
    export TMPDIR=$work/tmp
    mkdir -p "$TMPDIR"
    "$run" "$com" exit 7 && status=0 || status=$?
    [ $status -eq 7 ] || fail "doskit-run gave $status for ERRORLEVEL 7"
    out=$("$run" "$com" error oops 2>&1 >/dev/null) && status=0 || status=$?
    [ $status -eq 2 ] && [[ $out == oops* ]] || fail "standard error: status $status, '$out'"
    out=$("$run" --timeout 2 "$com" hang 2>&1) && status=0 || status=$?
    [ $status -eq 124 ] && [[ $out == *"did not end within 2 s"* ]] || fail "the time limit: status $status, '$out'"
    "$run" "$com" nosuch 2>/dev/null && fail "an unknown command succeeded"
    "$run" "$work/none.com" 2>/dev/null; [ $? -eq 127 ] || fail "a missing program is not 127"
    "$run" --drives "C=$work/none" "$com" 2>/dev/null; [ $? -eq 125 ] || fail "a bad drive table is not 125"
    [ -z "$(ls -A "$TMPDIR")" ] || fail "doskit-run left $(ls -A "$TMPDIR" | tr '\n' ' ')behind"
fi
[ $failures -eq 0 ] && echo "[       OK ] the installed $target package"
exit $((failures == 0 ? 0 : 1))
