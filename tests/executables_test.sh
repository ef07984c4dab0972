#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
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

# A Japanese file name typed at each console: the file is found under that
# name. On Linux a name is the bytes typed; a Windows program under Wine
# names it in UTF-16, which Wine keeps as UTF-8 in the Linux folder.
name_utf8=$(printf '\346\265\201\346\230\237.txt')  # 流星.txt
name_cp932=$(printf '%s' "$name_utf8" | iconv -f UTF-8 -t CP932)
table='140 35
2000
336 -2
1
1998 5 5
3 3

'
mkdir c d
(cd c && printf '2\n%s\n%s' "$name_cp932" "$table" | $run "$qtv" > /dev/null)
(cd d && printf '2\n%s\n%s' "$name_utf8" "$table" | $run "$qtv_utf8" > /dev/null)
if [ -n "$run" ]; then expected_cp932=$name_utf8; else expected_cp932=$name_cp932; fi
test -f "c/$expected_cp932"
test -f "d/$name_utf8"
test "$(ls c | wc -l)" -eq 1 && test "$(ls d | wc -l)" -eq 1
cmp "c/$expected_cp932" "d/$name_utf8"

# The command line, where it is built: the same answers as arguments give
# mode 21's file on standard output (code page 932 from qtv, UTF-8 from
# qtv-utf8), and a usage error exits with status 2.
if $run "$qtv" --version > /dev/null 2>&1; then
  args="crossing --site 140 35 --radec 113 32 --station1 -173 55 --station2 157 51 --at 1998-12-13T03:00 --at 1998-12-13T04:00"
  $run "$qtv" $args > cli.cp932
  $run "$qtv_utf8" $args > cli.utf8
  cmp cli.cp932 a/meteor.txt
  iconv -f CP932 -t UTF-8 cli.cp932 | cmp - cli.utf8
  status=0
  $run "$qtv" horizontal --date 1e10 1 1 > /dev/null 2>&1 || status=$?
  test "$status" -eq 2
fi
echo "qtv and qtv-utf8 agree"
