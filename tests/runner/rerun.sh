#!/usr/bin/env bash
# Checks how run-dos-tests.sh treats a session that ends early, with a
# backend that plays the programs' parts (fake-backend): a program whose
# session trapped is run once more in a new session over fresh drives, with
# both runs in the log and the second run's verdict; a second trap fails; a
# hang or a failed case is never run again; the programs after it run.
#   rerun.sh WORKDIR
set -u
work=$1
here=$(cd "$(dirname "$0")" && pwd)
runner=$here/../run-dos-tests.sh
. "$here/../support/checks.sh"
verdict() { grep -qF "$2" "$work/session/results/$1"; }
logged() { grep -qF -- "$1" "$work/log"; }
runs() { [ "$(grep -cF "[ RUN      ] S.$1" "$work/log")" -eq "$2" ]; }

# session PLAN-OF-ONE PLAN-OF-TWO PLAN-OF-THREE: runs ONE, TWO and THREE.
session() {
    rm -rf "$work"
    mkdir -p "$work/programs" "$work/plans"
    local name
    for name in ONE TWO THREE; do
        : > "$work/programs/${name,,}.com"
        printf 'S.%s\0' "$name" > "$work/programs/${name,,}.cases"
        printf '%s\n' $1 > "$work/plans/$name.COM"
        shift
    done
    FAKE_PLANS=$work/plans "$runner" "$here/fake-backend" "$work/session" "$work/programs" \
        "$work/programs/one.com" "$work/programs/two.com" "$work/programs/three.com" > "$work/log" 2>&1
}

session ok "trap ok" ok
check "a trap's program is run again and passes" verdict TWO.COM "[       OK ] TWO.COM ran to its end, run again since the emulator trapped"
check "its case takes the second run's verdict, over fresh drives" verdict S.TWO "[       OK ] S.TWO"
check "both runs are in the log" runs TWO 2
check "the log says why it ran again" logged "--- first run, ended when the emulator trapped in step 2"
check "the programs after it run once" runs THREE 1
check "and pass" verdict THREE.COM "[       OK ] THREE.COM ran to its end"
check "the program before it ran once" runs ONE 1

session ok "trap trap" ok
check "a second trap fails" verdict TWO.COM "[  FAILED  ] TWO.COM did not end, in its second run either: fake: the emulator trapped in step 1"
check "with both runs in the log" runs TWO 2
check "the programs after it still run" verdict THREE.COM "[       OK ] THREE.COM ran to its end"

session ok "hang ok" ok
check "a hang fails" verdict TWO.COM "[  FAILED  ] TWO.COM did not end within the session's time limit"
check "and is not run again" runs TWO 1
check "the programs after a hang run" verdict THREE.COM "[       OK ] THREE.COM ran to its end"

session ok "fail ok" ok
check "a failed case fails" verdict S.TWO "[  FAILED  ] S.TWO"
check "and is not run again" runs TWO 1

session ok ok "trap ok"
check "the last program is run again too" verdict THREE.COM "[       OK ] THREE.COM ran to its end, run again"

[ $failures -eq 0 ] || { echo "--- the last session's log:"; cat "$work/log"; }
echo "$failures failed"
[ $failures -eq 0 ]
