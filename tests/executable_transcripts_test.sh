#!/bin/sh
# executable_transcripts_test.sh QTV TRANSCRIPTS...
# Every transcript (a folder holding input.txt, under each TRANSCRIPTS
# folder) through the qtv executable itself, as a user runs it: typed input
# on standard input, in a fresh working folder holding the transcript's
# setup files. The console, the exit status and the files must be the ones
# the transcript shows: code page 932 bytes with CR LF record ends, read
# back into the transcript's UTF-8 with LF. QTV_RUN, when set, is the
# command that runs the executable (Wine for a Windows build).
set -eu
run=${QTV_RUN:-}
qtv=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# CP932 with CR LF to UTF-8 with LF; a bare LF shows as "<LF without CR>".
readable() {
  perl -0777 -pe 's/\r\n/\x00/g; s/\n/<LF without CR>/g; s/\x00/\n/g' "$1" | iconv -f CP932 -t UTF-8
}

sessions=0
failed=0
for transcripts in "$@"; do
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
    if ! readable "$work/console" > "$work/console.txt" 2>/dev/null ||
       ! cmp -s "$work/console.txt" "$dir/console.txt"; then
      problems="$problems console differs;"
      diff "$dir/console.txt" "$work/console.txt" | head -n 10 || true
    fi
    if [ -d "$dir/files" ]; then
      for expected in "$dir/files/"*; do
        file=$(basename "$expected")
        if [ ! -f "$work/run/$file" ]; then
          problems="$problems $file not written;"
        elif ! readable "$work/run/$file" > "$work/file.txt" 2>/dev/null ||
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
