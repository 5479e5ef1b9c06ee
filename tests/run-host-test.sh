#!/usr/bin/env bash
# Runs a host test program over fresh scratch drives in a folder of its own
# below SCRATCH, mapped as DOS would see them: C: fixed (label DOSKIT), A:
# removable, D: a CD-ROM labelled DATA, N: network. The folder goes when the
# program ends.
#   run-host-test.sh SCRATCH PROGRAM [ARGUMENT...]
set -u
mkdir -p "$1" || exit 1
scratch=$(mktemp -d "$1/run.XXXXXX") || exit 1
shift
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch"/c "$scratch"/a "$scratch"/d "$scratch"/n
# Under AddressSanitizer an allocation too large to make gives null, as the C
# library's does, so that the tests of such sizes can see it.
export ASAN_OPTIONS="allocator_may_return_null=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
DOSKIT_DRIVES="C=$scratch/c,label=DOSKIT;A=$scratch/a,removable;D=$scratch/d,cdrom,label=DATA;N=$scratch/n,network" "$@"
