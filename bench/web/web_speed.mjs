// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of qtv's page beside the native program, in one run:
//   - the site's size;
//   - the time from opening the page (from a local server, fresh browser
//     profile each time) to the first result shown;
//   - a year of nights (every night of 2026, 18 h to 30 h, every 5 minutes)
//     as one `qtv horizontal` with an --at for each instant, through the
//     page's program and through the native qtv-utf8, the best of five
//     each, and that the two outputs are the same bytes.
//
//   node bench/web/web_speed.mjs SITE_DIR NATIVE_QTV_UTF8
//
// Uses tests/web's puppeteer-core and Debian's Chromium.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { launchChromium, loadProgram, openReady, serveSite } from '../../tests/web/browser.mjs';
const [siteDir, nativeQtv] = process.argv.slice(2).map((p) => path.resolve(p));

// ---- Size ----------------------------------------------------------------------
const files = fs.readdirSync(siteDir, { recursive: true })
  .map((f) => path.join(siteDir, f)).filter((f) => fs.statSync(f).isFile());
const bytes = files.reduce((sum, f) => sum + fs.statSync(f).size, 0);
console.log(`site: ${(bytes / 1024 / 1024).toFixed(2)} MB in ${files.length} files`);

// ---- A year of nights ---------------------------------------------------------
const yearArgs = ['horizontal', '--site', '139.7', '35.7', '--radec', '112', '33'];
for (let day = 0; day < 365; ++day) {
  for (let minute = 18 * 60; minute <= 30 * 60; minute += 5) {
    const at = new Date(Date.UTC(2026, 0, 1) + day * 86400000 + minute * 60000);
    yearArgs.push('--at', at.toISOString().slice(0, 16));  // the clock read as JST
  }
}

function nativeYear() {
  const start = process.hrtime.bigint();
  const r = spawnSync(nativeQtv, yearArgs, { maxBuffer: 1 << 28 });
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  if (r.status !== 0) throw new Error(`native run failed: ${r.stderr}`);
  return { ms, out: r.stdout.toString('utf8') };
}

// ---- The page --------------------------------------------------------------------
const site = await serveSite(siteDir);
const { origin } = site;

const first = [];
for (let i = 0; i < 5; ++i) {
  const chromium = await launchChromium();
  const page = await chromium.browser.newPage();
  await page.goto(`${origin}/index.html?cmd=horizontal&site=139.7,35.7&radec=112,33&at=2026-12-14T02:00`);
  await page.waitForSelector('body[data-first-result-ms]', { timeout: 30000 });
  first.push(Number(await page.$eval('body', (el) => el.dataset.firstResultMs)));
  await chromium.close();
}
first.sort((a, b) => a - b);
console.log(`first result after opening: median ${first[2]} ms, best ${first[0]} ms, worst ${first[4]} ms`);

const chromium = await launchChromium();
const page = await chromium.browser.newPage();
await openReady(page, `${origin}/index.html`);
await loadProgram(page);
let pageBest = Infinity;
let nativeBest = Infinity;
let same = true;
for (let i = 0; i < 5; ++i) {
  const n = nativeYear();
  nativeBest = Math.min(nativeBest, n.ms);
  const p = await page.evaluate((args, run) => {
    const Q = window.benchQtv;
    const list = new Q.StringList();
    for (const a of args) list.push_back(a);
    const start = performance.now();
    const result = Q.runCommand(`/bench${run}`, list);
    const ms = performance.now() - start;
    list.delete();
    return { ms, status: result.status, out: result.out };
  }, yearArgs, i);
  pageBest = Math.min(pageBest, p.ms);
  same = same && p.status === 0 && p.out === n.out;
}
await chromium.close();
site.close();
console.log(`a year of nights (${(yearArgs.length - 7) / 2} instants): page ${pageBest.toFixed(0)} ms, ` +
            `native ${nativeBest.toFixed(0)} ms, ratio ${(pageBest / nativeBest).toFixed(2)}; ` +
            `same output bytes: ${same ? 'yes' : 'NO'}`);
