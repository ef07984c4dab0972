// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of qtv's page beside the native program, in one run:
//   - the site's size;
//   - the time from opening the page (from a local server, fresh browser
//     profile each time) to the first result shown;
//   - a year of mode 2 (every night of 2026, 18 h to 30 h, every 5 minutes)
//     through the page's program and through the native qtv-utf8, the best
//     of five each, and that the two table files are the same bytes.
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
let bytes = 0;
for (const f of fs.readdirSync(siteDir)) bytes += fs.statSync(path.join(siteDir, f)).size;
console.log(`site: ${(bytes / 1024 / 1024).toFixed(2)} MB in ${fs.readdirSync(siteDir).length} files`);

// ---- A year of mode 2 ------------------------------------------------------------
let typed = '2\nyear.txt\n139.7 35.7\n2000\n112 33\n2\n';
for (let day = 0; day < 365; ++day) {
  const d = new Date(Date.UTC(2026, 0, 1) + day * 86400000);
  typed += `${d.getUTCFullYear()} ${d.getUTCMonth() + 1} ${d.getUTCDate()}\n18 30\n`;
}
typed += '\n';

function nativeYear() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'qtv-bench-'));
  const start = process.hrtime.bigint();
  const r = spawnSync(nativeQtv, [], { cwd: folder, input: typed });
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  if (r.status !== 0) throw new Error('native run failed');
  const file = fs.readFileSync(path.join(folder, 'year.txt'));
  fs.rmSync(folder, { recursive: true, force: true });
  return { ms, file };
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
  const p = await page.evaluate((input, run) => {
    const Q = state.qtv;  // the page's program
    const folder = `/bench${run}`;
    const start = performance.now();
    const result = Q.runSession(folder, input);
    const ms = performance.now() - start;
    return { ms, status: result.status, file: Array.from(Q.FS.readFile(`${folder}/year.txt`)) };
  }, typed, i);
  pageBest = Math.min(pageBest, p.ms);
  same = same && p.status === 0 && Buffer.from(p.file).equals(n.file);
}
await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
console.log(`a year of mode 2: page ${pageBest.toFixed(0)} ms, native ${nativeBest.toFixed(0)} ms, ` +
            `ratio ${(pageBest / nativeBest).toFixed(2)}; same file bytes: ${same ? 'yes' : 'NO'}`);
