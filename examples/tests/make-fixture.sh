#!/usr/bin/env bash
# Makes the utilities' fixture tree in a fresh folder: long and mixed-case
# names, nested folders, an empty folder, a hidden file, and text files
# ending their lines in CR LF, in LF, and cut by Ctrl-Z. Every entry gets
# the same date and time, so that both targets print the same.
#   make-fixture.sh FOLDER
set -eu
root=$1
rm -rf "$root"
mkdir -p "$root"
cd "$root"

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

find . -exec touch -h -d '2024-03-15 14:30:20' {} +
