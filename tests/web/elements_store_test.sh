#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the page's current-elements store test under node, or reports that
# node is missing with exit status 77 (skipped).
#   elements_store_test.sh NODE
node=$1
if [ -z "$node" ] || [ ! -x "$node" ]; then
  echo "SKIPPED: node is not installed"
  exit 77
fi
exec "$node" --test "$(dirname "$0")/elements_store_test.mjs"
