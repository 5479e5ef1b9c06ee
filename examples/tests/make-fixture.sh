#!/usr/bin/env bash
# Makes a fixture tree of the utilities' tests in a fresh folder. Every
# entry gets the same date and time, so that both targets print the same.
#   make-fixture.sh FOLDER tree   long and mixed-case names, nested folders,
#                                 an empty folder, a hidden file, and text
#                                 files ending their lines in CR LF, in LF,
#                                 and cut by Ctrl-Z
#   make-fixture.sh FOLDER big    three sparse files of 1.5 GB: 4.5 GB in all
#   make-fixture.sh FOLDER deep   folders nested 16 deep, past the longest
#                                 path DOS takes, and a file beside them
set -eu
root=$1
kind=$2
rm -rf "$root"
mkdir -p "$root"
cd "$root"

stamp() { find . -exec touch -h -d '2024-03-15 14:30:20' {} +; }

case $kind in
big)
    mkdir -p Video/Raw
    for f in Video/ONE.AVI Video/Raw/TWO.AVI Video/Raw/THREE.AVI; do
        truncate -s 1500000000 "$f"
    done
    stamp
    exit 0 ;;
deep)
    path=.
    for n in $(seq -w 1 16); do
        path=$path/LEVEL$n
    done
    mkdir -p "$path" ZLAST
    printf 'bottom\r\n' > "$path/BOTTOM.TXT"
    printf 'after\r\n' > ZLAST/AFTER.TXT
    printf 'top\r\n' > LEVEL01/TOP.TXT
    stamp
    exit 0 ;;
tree) ;;
*) echo "make-fixture.sh: no fixture '$kind'" >&2; exit 1 ;;
esac

mkdir -p Docs/Letters Src/Lib/Deep Empty "zz long folder name"
printf 'one two three\r\nfour five\r\n\r\nsix\r\n' > Docs/CRLF.TXT
printf 'alpha beta\ngamma\n\ndelta epsilon zeta\nlast line without end' > Docs/LF.TXT
printf 'before the end\r\nstill counted\r\n\x1aafter the end\r\nnot counted\r\n' > Docs/CTRLZ.TXT
printf 'Dear reader,\r\nthank you.\r\n' > Docs/Letters/Reader.Txt
printf 'int main() { return 0; }\n' > Src/Main.Cpp
printf '// lib\nint f();\n' > Src/Lib/Lib.H
printf 'deep\n' > Src/Lib/Deep/Bottom.txt
printf 'a file with a long name\n' > "zz long folder name/zz long file name.text"
printf 'readme\r\n' > README.TXT
printf 'secret\r\n' > SECRET.DAT
printf 'public\r\n' > PUBLIC.DAT
# Hidden: the text "0x2" (given to setfattr in hex), as the hosted DOS keeps it.
setfattr -n user.DOSATTRIB -v 0x307832 SECRET.DAT

stamp
