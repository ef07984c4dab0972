#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the browser test of the page's current elements, or reports what is
# missing for it with exit status 77 (skipped).
#   elements_page_test.sh NODE SITE_DIR NATIVE_QTV_UTF8 FIXTURE_JSON OUT_DIR
node=$1
site=$2
here=$(dirname "$0")
if [ -z "$node" ] || [ ! -x "$node" ]; then
  echo "SKIPPED: node is not installed"
  exit 77
fi
if [ ! -f "$site/qtv.wasm" ] || [ ! -f "$site/elements.js" ]; then
  echo "SKIPPED: no web build in $site (emcmake cmake -S . -B build-web && cmake --build build-web --target web)"
  exit 77
fi
if [ ! -d "$here/node_modules/puppeteer-core" ] || [ ! -x /usr/bin/chromium ]; then
  echo "SKIPPED: puppeteer-core (npm ci in tests/web) or /usr/bin/chromium is not installed"
  exit 77
fi
shift
exec "$node" "$here/elements_page_test.mjs" "$@"
