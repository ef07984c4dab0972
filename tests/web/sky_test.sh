#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the sky view's tests (the orientation maths in node, the view in
# headless Chromium), or reports what is missing with exit status 77.
#   sky_test.sh NODE SITE_DIR NATIVE_QTV_CHART OUT_DIR
node=$1
site=$2
here=$(dirname "$0")
if [ -z "$node" ] || [ ! -x "$node" ]; then
  echo "SKIPPED: node is not installed"
  exit 77
fi
if [ ! -f "$site/qtv.wasm" ] || [ ! -f "$site/sky/sky.js" ]; then
  echo "SKIPPED: no web build in $site (emcmake cmake -S . -B build-web && cmake --build build-web --target web)"
  exit 77
fi
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  echo "SKIPPED: puppeteer-core is not installed (npm ci in tests/web)"
  exit 77
fi
shift
exec "$node" "$here/sky_test.mjs" "$@"
