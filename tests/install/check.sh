#!/usr/bin/env bash
# Installs a doskit build into a scratch prefix, builds the consumer utility
# against it with find_package(doskit) and runs it (under DOSBox for real mode).
#   check.sh BUILD_DIR WORK_DIR host|realmode
set -u
build=$1; work=$2; target=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
fail() { echo "$1"; echo "[  FAILED  ] Install.FindPackage$target (0 ms)"; exit 1; }
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || fail "install failed"
args=(-S "$here/consumer" -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix")
[ "$target" = realmode ] && args+=(-DCMAKE_TOOLCHAIN_FILE="$work/prefix/lib/cmake/doskit/realmode.cmake")
cmake "${args[@]}" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configure failed"; }
cmake --build "$work/consumer" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build failed"; }
if [ "$target" = realmode ]; then
    "$here/../dosbox-run.sh" "$work/dosbox" "$here" "$work/consumer/consumer.com" || fail "consumer.com failed"
else
    "$work/consumer/consumer" || fail "consumer failed"
fi
echo "[       OK ] Install.FindPackage$target (0 ms)"
