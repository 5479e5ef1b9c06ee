#!/usr/bin/env bash
# Builds, in the real-mode build folder, what must be refused and what must
# not, and reports each as a test case.
#   build-checks.sh BUILD_DIR
set -u
build=$1
status=0

# expect NAME TARGET builds|fails [PATTERN the refusal must show]
expect() {
    local name=$1 target=$2 want=$3 pattern=${4-}
    local output result
    output=$(cmake --build "$build" --target "$target" 2>&1)
    result=$?
    if { [ "$want" = builds ] && [ $result -eq 0 ]; } ||
       { [ "$want" = fails ] && [ $result -ne 0 ] && grep -qF -- "$pattern" <<<"$output"; }; then
        echo "[       OK ] BuildCheck.$name (0 ms)"
    else
        echo "$output"
        echo "[  FAILED  ] BuildCheck.$name (0 ms)"
        status=1
    fi
}

expect LinkRefusesDataThatLeaveTooLittle linkfull fails "program too large for a .COM"
expect LinkTakesTheSameDataWithASmallerStack linkfits builds
expect PrintfArgumentsAreChecked formatcheck fails "[-Werror=format=]"
exit $status
