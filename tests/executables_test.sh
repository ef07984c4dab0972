#!/bin/sh
# The two executables as a user runs them: the same typed input gives the
# code page 932 console from qtv and the same text in UTF-8 from qtv-utf8.
# QTV_RUN, when set, is the command that runs them (Wine for a Windows build).
set -eu
run=${QTV_RUN:-}
qtv=$1
qtv_utf8=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
typed='21
meteor.txt
140 35
2000
113 32
-173 55
157 51
1998 12 13
3 0 0
4 0 0


'
mkdir a b
(cd a && printf '%s' "$typed" | $run "$qtv" > ../console.cp932)
(cd b && printf '%s' "$typed" | $run "$qtv_utf8" > ../console.utf8)
iconv -f CP932 -t UTF-8 console.cp932 > console.converted
cmp console.converted console.utf8
cmp a/meteor.txt b/meteor.txt
grep -q '交差角 =  19.5  26.4  45.1' console.utf8
echo "qtv and qtv-utf8 agree"
