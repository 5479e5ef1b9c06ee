#!/usr/bin/env bash
# Times each utility of examples/ on the host against the nearest Linux tool
# over one tree of 100,000 files in 5,051 folders (DRIVES, which walks no
# tree, against df of the tree's file system), side by side: each round
# runs the two commands of a pair one after the other (which goes first
# alternates), and each pair's line gives the median of its rounds.
#   bench/utilities.sh [BUILD_FOLDER [ROUNDS]]
# BUILD_FOLDER holds examples/ (default build/bench: cmake --preset bench
# && cmake --build build/bench). The tree is made once in
# build/bench-tree. Every command writes to /dev/null.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/bench}
rounds=${2:-5}
tree=$PWD/build/bench-tree
bin=$build/examples

if [ ! -f "$tree/.complete" ]; then
    echo "making the tree in $tree ..." >&2
    rm -rf "$tree"
    python3 - "$tree" <<'PY'
import os, sys
root = sys.argv[1]
text = "the quick brown fox\r\njumps over\r\nthe lazy dog\r\n"
for t in range(50):
    for s in range(100):
        folder = os.path.join(root, "T%02d" % t, "S%03d" % s)
        os.makedirs(folder)
        for f in range(20):
            with open(os.path.join(folder, "F%02d.TXT" % f), "w") as out:
                out.write(text * (1 + f % 3))
open(os.path.join(root, ".complete"), "w").close()
PY
fi

export DOSKIT_DRIVES="C=$tree"
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
seconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

printf '%-28s %10s   %-44s %10s %8s\n' "utility" "ms" "Linux tool" "ms" "ratio"
pair() {
    local label=$1 ours=$2 theirs=$3
    local a=() b=()
    bash -c "$ours" >/dev/null 2>&1 || true      # the first run warms the page cache
    for ((r = 0; r < rounds; ++r)); do
        if ((r % 2 == 0)); then
            a+=("$(seconds bash -c "$ours")"); b+=("$(seconds bash -c "$theirs")")
        else
            b+=("$(seconds bash -c "$theirs")"); a+=("$(seconds bash -c "$ours")")
        fi
    done
    local ma mb
    ma=$(printf '%s\n' "${a[@]}" | median)
    mb=$(printf '%s\n' "${b[@]}" | median)
    printf '%-28s %10s   %-44s %10s %8s\n' "$label" "$ma" "${theirs//$tree/TREE}" "$mb" \
        "$(awk -v x="$ma" -v y="$mb" 'BEGIN {printf "%.1fx", (y > 0) ? x / y : 0}')"
}

pair "FINDFILE C:\\*.TXT /S" "$bin/findfile 'C:\\*.TXT' /S" \
     "find $tree -name '*.TXT' -printf '%s %TD %TH:%TM %p\\n'"
pair "COUNT /S C:\\*.TXT" "$bin/count /S 'C:\\*.TXT'" \
     "find $tree -name '*.TXT' -print0 | xargs -0 wc"
pair "DIRSIZE C:\\" "$bin/dirsize 'C:\\'" "du -b $tree"
pair "DIRSIZE /L C:\\" "$bin/dirsize /L 'C:\\'" "du -b $tree | sort -rn"
pair "DRIVES" "$bin/drives" "df -B1 $tree"
if command -v tree >/dev/null; then
    pair "TREELIST C:\\" "$bin/treelist 'C:\\'" "tree -d $tree"
    pair "TREELIST /F C:\\" "$bin/treelist /F 'C:\\'" "tree $tree"
else
    echo "(tree is not installed: the TREELIST pairs are left out)" >&2
fi
