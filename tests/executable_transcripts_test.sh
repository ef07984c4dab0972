#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# executable_transcripts_test.sh [--utf8] QTV TRANSCRIPTS...
# Every transcript (a folder holding input.txt, under each TRANSCRIPTS
# folder) through the qtv executable itself, as a user runs it: typed input
# on standard input, in a fresh working folder holding the transcript's
# setup files. The console, the exit status and the files must be the ones
# the transcript shows: code page 932 bytes with CR LF record ends, read
# back into the transcript's UTF-8 with LF. With --utf8 the executable is
# qtv-utf8, whose console is that UTF-8 already (its files are the same).
# QTV_RUN, when set, is the command that runs the executable (Wine for a
# Windows build).
set -eu
run=${QTV_RUN:-}
console_encoding=CP932
if [ "$1" = --utf8 ]; then
  console_encoding=UTF-8
  shift
fi
qtv=$1
case $qtv in /*) ;; *) qtv=$PWD/$qtv ;; esac
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ENCODING with CR LF to UTF-8 with LF; a bare LF shows as "<LF without CR>".
readable() {
  perl -0777 -pe 's/\r\n/\x00/g; s/\n/<LF without CR>/g; s/\x00/\n/g' "$2" | iconv -f "$1" -t UTF-8
}

sessions=0
failed=0
for transcripts in "$@"; do
  transcripts=$(cd "$transcripts" && pwd)
  for dir in "$transcripts"/*/; do
    dir=${dir%/}
    [ -f "$dir/input.txt" ] || continue
    name=$(basename "$dir")
    sessions=$((sessions + 1))
    rm -rf "$work/run"
    mkdir "$work/run"
    if [ -d "$dir/setup" ]; then cp "$dir/setup/"* "$work/run/"; fi
    status=0
    (cd "$work/run" && $run "$qtv" < "$dir/input.txt" > "$work/console") || status=$?
    expected_status=0
    if [ -f "$dir/status" ]; then expected_status=$(tr -d ' \r\n' < "$dir/status"); fi
    problems=""
    [ "$status" = "$expected_status" ] || problems="$problems status $status (expected $expected_status);"
    if ! readable "$console_encoding" "$work/console" > "$work/console.txt" 2>/dev/null ||
       ! cmp -s "$work/console.txt" "$dir/console.txt"; then
      problems="$problems console differs;"
      diff "$dir/console.txt" "$work/console.txt" | head -n 10 || true
    fi
    if [ -d "$dir/files" ]; then
      for expected in "$dir/files/"*; do
        file=$(basename "$expected")
        if [ ! -f "$work/run/$file" ]; then
          problems="$problems $file not written;"
        elif ! readable CP932 "$work/run/$file" > "$work/file.txt" 2>/dev/null ||
             ! cmp -s "$work/file.txt" "$expected"; then
          problems="$problems $file differs;"
        fi
      done
    fi
    if [ -n "$problems" ]; then
      echo "FAILED $name:$problems"
      failed=$((failed + 1))
    fi
  done
done
echo "$sessions transcripts through $(basename "$qtv"), $failed failed"
[ "$sessions" -gt 0 ] && [ "$failed" -eq 0 ]
