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
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(path.resolve(path.dirname(new URL(import.meta.url).pathname),
                                           '../../tests/web/package.json'));
const puppeteer = require('puppeteer-core');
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
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml' };
const server = http.createServer((req, res) => {
  const name = new URL(req.url, 'http://x').pathname.replace(/^\/+/, '') || 'index.html';
  const file = path.join(siteDir, path.normalize(name));
  if (!file.startsWith(siteDir) || !fs.existsSync(file)) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;
const args = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
              '--disable-background-networking', '--disable-component-update', '--disable-sync'];

const first = [];
for (let i = 0; i < 5; ++i) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'qtv-chromium-'));
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                          userDataDir: profile, args });
  const page = await browser.newPage();
  await page.goto(`${origin}/index.html?cmd=horizontal&site=139.7,35.7&radec=112,33&at=2026-12-14T02:00`);
  await page.waitForSelector('body[data-first-result-ms]', { timeout: 30000 });
  first.push(Number(await page.$eval('body', (el) => el.dataset.firstResultMs)));
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
first.sort((a, b) => a - b);
console.log(`first result after opening: median ${first[2]} ms, best ${first[0]} ms, worst ${first[4]} ms`);

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'qtv-chromium-'));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                        userDataDir: profile, args });
const page = await browser.newPage();
await page.goto(`${origin}/index.html`);
await page.waitForSelector('body[data-ready="1"]');
let pageBest = Infinity;
let nativeBest = Infinity;
let same = true;
for (let i = 0; i < 5; ++i) {
  const n = nativeYear();
  nativeBest = Math.min(nativeBest, n.ms);
  const p = await page.evaluate(async (args, run) => {
    // The page's program, as the page loads it (qtv.js).
    window.benchQtv = window.benchQtv || await createQtv();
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
await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
console.log(`a year of nights (${(yearArgs.length - 7) / 2} instants): page ${pageBest.toFixed(0)} ms, ` +
            `native ${nativeBest.toFixed(0)} ms, ratio ${(pageBest / nativeBest).toFixed(2)}; ` +
            `same output bytes: ${same ? 'yes' : 'NO'}`);
