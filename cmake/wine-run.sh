#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# wine-run.sh PREFIX PROGRAM.exe [ARGS...]
# Runs a Windows program under Wine for the tests, with Wine's own messages
# off, in the private prefix PREFIX (created on first use), never the
# user's own. The prefix's server is started persistent, with its helper
# processes, before the first program runs: helpers started by a test
# program would inherit its standard streams, and a pipe reading them
# could then wait for ever. `wineserver -k` with WINEPREFIX=PREFIX stops it.
set -eu
prefix=$1
shift
WINEPREFIX=$prefix
WINEDEBUG=${WINEDEBUG:--all}
export WINEPREFIX WINEDEBUG
mkdir -p "$prefix"
(
  flock 9
  if ! wineserver -k0 2>/dev/null; then
    # Neither may keep the lock or the caller's streams open.
    wineserver -p </dev/null >/dev/null 2>&1 9>&-
    wine wineboot -i </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$prefix.lock"
exec wine "$@"
