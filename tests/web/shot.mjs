// Quick look (not a test): node shot.mjs QUERY OUT.png [night] [en]
import puppeteer from 'puppeteer-core';
import http from 'node:http'; import fs from 'node:fs'; import path from 'node:path';
const site = '/work/wt/page/build-web/web';
const [query, out, ...flags] = process.argv.slice(2);
const server = http.createServer((req, res) => { const n = decodeURIComponent(new URL(req.url,'http://x').pathname).replace(/^\/+/,'')||'index.html'; const f = path.join(site,n); if(!fs.existsSync(f)){res.writeHead(404);res.end();return;} const ty={'.js':'text/javascript','.wasm':'application/wasm','.css':'text/css','.html':'text/html; charset=utf-8','.svg':'image/svg+xml'}[path.extname(f)]||'application/octet-stream'; res.writeHead(200,{'Content-Type':ty}); fs.createReadStream(f).pipe(res); });
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const b = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox','--disable-gpu'] });
const p = await b.newPage();
p.on('console', (m) => console.log('console', m.type(), m.text()));
p.on('pageerror', (e) => console.log('pageerror', e.message));
await p.emulateTimezone('Asia/Tokyo');
await p.setViewport({ width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
await p.goto(`http://127.0.0.1:${server.address().port}/index.html?${query}`);
await p.waitForSelector('body[data-ready="1"]', { timeout: 20000 });
if (query) await p.waitForFunction(() => document.body.dataset.computed || document.body.dataset.refused || document.getElementById('status').textContent.includes('確か'), { timeout: 30000 }).catch(() => {});
if (flags.includes('night')) await p.click('#night');
if (flags.includes('en')) { await p.click('#lang'); await new Promise((r) => setTimeout(r, 1500)); }
await new Promise((r) => setTimeout(r, 300));
console.log(await p.evaluate(() => document.getElementById('status').textContent + ' | ' + document.getElementById('run-error').textContent + ' | w=' + document.documentElement.scrollWidth));
await p.screenshot({ path: out, fullPage: flags.includes('full') });
await b.close(); server.close();
