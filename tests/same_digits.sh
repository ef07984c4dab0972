#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# same_digits.sh QTV_A QTV_B [short|full]
# The same large set of sessions through two builds of qtv (the Linux
# build and the Windows build under Wine, say) and a count of the printed
# digits that differ, console and files alike. QTV_RUN_B, when set, is the
# command that runs QTV_B (Wine). "full" (the default) is a whole year of
# modes 2 and 12 at two places, a thousand mode-22 maps, a year of mode-32
# tracks and a set of mode-33 trajectories, all at round-number inputs,
# where exact ties of the rounding sit; "short" is a month, a hundred maps
# and fewer tracks. Fails when any digit differs.
set -eu
qtv_a=$1
qtv_b=$2
case $qtv_a in /*) ;; *) qtv_a=$PWD/$qtv_a ;; esac
case $qtv_b in /*) ;; *) qtv_b=$PWD/$qtv_b ;; esac
size=${3:-full}
run_b=${QTV_RUN_B:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "${QTV_KEEP:-}" ] && trap - EXIT && echo "sessions in $work"

if [ "$size" = full ]; then days=365; dates22=8; targets=4; trajectories=40
else days=31; dates22=2; targets=1; trajectories=8; fi

# Dates: every day from 2024-01-01 (a leap year), as "Y M D".
dates() {
  awk -v n="$1" 'BEGIN { split("31 29 31 30 31 30 31 31 30 31 30 31", len, " ");
    y = 2024; m = 1; d = 1;
    for (i = 0; i < n; i++) { print y, m, d; if (++d > len[m]) { d = 1; if (++m > 12) { m = 1; y++ } } } }'
}

mkdir "$work/sessions"
s=0
session() {  # session NAME: standard input is the typed session
  s=$((s + 1))
  mkdir "$work/sessions/$1"
  cat > "$work/sessions/$1/input.txt"
}

# Modes 2 and 12: a table of every 5 minutes of every day.
for place in "140 35|336 -2|0 45" "135 40|90 60|-180 10"; do
  site=${place%%|*}; rest=${place#*|}; radec=${rest%%|*}; azel=${rest#*|}
  for mode in 2 12; do
    if [ $mode = 2 ]; then dir=$radec; else dir=$azel; fi
    { printf '%s\nout.txt\n%s\n2000\n%s\n2\n' $mode "$site" "$dir"
      dates $days | while read -r y m d; do printf '%s %s %s\n0 23\n' $y $m $d; done
      printf '\n'; } | session "mode${mode}_$(printf '%s' "$site" | tr ' ' _)"
  done
done

# Mode 22: maps every hour of a few dates for round radiants.
for radiant in "45 60" "113 32" "150 20" "270 -10" "330 0"; do
  { printf '22\n140 35\n2000\n%s\n50 -30\n100\n' "$radiant"
    dates 366 | awk -v k="$dates22" 'NR % int(366 / k) == 1' | while read -r y m d; do
      printf '%s %s %s\n' $y $m $d
      for h in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24; do
        printf '%s 0 0\n' $h; done
      printf '\n'; done
    printf '\n'; } | session "mode22_$(printf '%s' "$radiant" | tr ' -' '_m')"
done

# Mode 32: hour-by-hour tracks of round target points, every day.
for target in "141 35 100" "139 36 400" "140 30 1000" "150 45 50"; do
  [ "$targets" -gt 0 ] || break
  targets=$((targets - 1))
  { printf '32\n140 35 0\n%s\nout.adf\n' "$target"
    dates $days | while read -r y m d; do printf '%s %s %s\n0 23\n' $y $m $d; done
    printf '\n'; } | session "mode32_$(printf '%s' "$target" | tr ' ' _)"
done

# Mode 33: made-up trajectories at round numbers.
i=0
while [ $i -lt "$trajectories" ]; do
  name="mode33_$i"
  printf '33\n' | session "$name"
  awk -v i=$i 'BEGIN {
    printf "   %11.6f%11.6f\r\n", 130 + i % 10, 30 + i % 8;
    printf "    %4d %2d %2d\r\n", 2000 + i, 1 + i % 12, 1 + i % 28;
    for (p = 0; p < 10; p++) {
      printf "%2d %2d %2d%8.1f%8.1f%8.1f%8.1f\r\n", (i + 18) % 24, p, 10 * (p % 6),
        125 + i % 7 + 2 * p, 25 + (i % 5) + p, 120 - 10 * p, 2 - p / 2;
    }
  }' > "$work/sessions/$name/KIDO.dat"
  i=$((i + 1))
done

# Both builds, each session in a fresh folder.
for build in a b; do
  for dir in "$work/sessions"/*/; do
    name=$(basename "$dir")
    out="$work/$build/$name"
    mkdir -p "$out"
    if [ -f "$dir/KIDO.dat" ]; then cp "$dir/KIDO.dat" "$out/"; fi
    if [ $build = a ]; then
      (cd "$out" && "$qtv_a" < "$dir/input.txt" > console.out) || echo "status $?" >> "$out/console.out"
    else
      (cd "$out" && $run_b "$qtv_b" < "$dir/input.txt" > console.out) || echo "status $?" >> "$out/console.out"
    fi
  done
done

# Line by line: the digits that differ, and the lines and fields they sit in.
perl -e '
  use strict; use warnings;
  my ($a_dir, $b_dir) = @ARGV;
  my ($files, $lines, $digits, $diff_digits, $diff_lines) = (0, 0, 0, 0, 0);
  for my $a (sort glob("$a_dir/*/*")) {
    (my $rel = $a) =~ s/^\Q$a_dir\E//;
    my $b = "$b_dir$rel";
    open(my $fa, "<:raw", $a) or die; open(my $fb, "<:raw", $b) or die "missing $rel\n";
    my @la = <$fa>; my @lb = <$fb>; $files++;
    if (@la != @lb) { print "$rel: ", scalar(@la), " lines against ", scalar(@lb), "\n"; $diff_lines++; }
    for my $k (0 .. ($#la < $#lb ? $#la : $#lb)) {
      $lines++;
      my ($x, $y) = ($la[$k], $lb[$k]);
      $digits += () = $x =~ /[0-9]/g;
      next if $x eq $y;
      $diff_lines++;
      my $n = 0;
      for my $c (0 .. length($x) - 1) {
        my ($p, $q) = (substr($x, $c, 1), substr($y, $c, 1));
        $n++ if $p ne $q && ($p =~ /[0-9]/ || $q =~ /[0-9]/);
      }
      $diff_digits += $n;
      print "$rel line ", $k + 1, ":\n  $x  $y" if $diff_lines <= 20;
    }
  }
  print "$files outputs, $lines lines, $digits digits compared: $diff_digits digits differ",
        " on $diff_lines lines\n";
  exit($diff_lines == 0 ? 0 : 1);
' "$work/a" "$work/b"
