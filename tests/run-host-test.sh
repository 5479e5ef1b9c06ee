#!/usr/bin/env bash
# Runs one host test program over fresh scratch drives, mapped as DOS would
# see them: C: fixed, A: removable, D: CD-ROM labelled DATA, N: network.
set -eu
scratch=$1; shift
rm -rf "$scratch"
mkdir -p "$scratch"/c "$scratch"/a "$scratch"/d "$scratch"/n
export DOSKIT_DRIVES="C=$scratch/c,label=DOSKIT;A=$scratch/a,removable;D=$scratch/d,cdrom,label=DATA;N=$scratch/n,network"
exec "$@"
