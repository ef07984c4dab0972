#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CI, Windows step: cross-build every program for 64-bit Windows with
# MinGW-w64, run the whole test suite and every transcript through the .exe
# files under Wine, compare printed digits with the Linux build, and make the
# ZIP package. Run from .ci/run after the Linux build (build/qtv).
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq --no-install-recommends g++-mingw-w64-x86-64-posix wine wine64 zip \
  >/dev/null

cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DQTV_NATIVE_QTV="$PWD/build/qtv"
cmake --build build-win -j"${QTV_CI_JOBS:-2}"

# The tests' Wine prefix and its server (cmake/wine-run.sh starts them on
# first use), stopped at the end whatever happens.
export WINEPREFIX="$PWD/build-win/wine" WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true' EXIT

# A Wine launch fails now and then for Wine's own reasons: a failed test is
# run once more here (never in the Linux runs).
ctest --test-dir build-win --output-on-failure -j"${QTV_CI_JOBS:-2}" --repeat until-pass:2 | tee build-win/ctest.log

(cd build-win && cpack)
ls -l build-win/qtv-*-win64.zip

echo "Windows step: $(($(date +%s) - started)) s"
