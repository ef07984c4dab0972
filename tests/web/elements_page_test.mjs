// SPDX-License-Identifier: GPL-3.0-or-later
// The page's 「最新の軌道要素」 in headless Chromium, CelesTrak's GP service
// answered by a fixture through request interception (no test reaches the
// network): nothing is asked on load; pressing the button asks the service
// once, and the passes then computed are the native qtv's from the same
// sets; pressing it again within two hours asks nothing and shows the sets'
// age; an address naming the group serves the stored sets without asking;
// sets older than two hours are asked for again, and a refused request says
// so and keeps the stored sets.
//
//   node tests/web/elements_page_test.mjs SITE_DIR NATIVE_QTV_UTF8 FIXTURE_JSON OUT_DIR
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { SKIP, launchChromium, missingBrowser, openReady, serveSite } from './browser.mjs';

const [siteDir, nativeQtv, fixture, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
const SERVICE = 'https://celestrak.org/NORAD/elements/gp.php';
const missing = await missingBrowser();
if (missing) {
  console.log(`SKIPPED: ${missing}`);
  process.exit(SKIP);
}
fs.mkdirSync(outDir, { recursive: true });

const site = await serveSite(siteDir);
const origin = site.origin;
const chromium = await launchChromium();
const browser = chromium.browser;

const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };
const asked = [];
let answer = 'sets';  // or 'refuse'

async function open(query) {
  const page = await browser.newPage();
  await page.setViewport({ width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  await page.setRequestInterception(true);
  page.on('request', (r) => {
    const url = r.url();
    if (url.startsWith(origin) || url.startsWith('blob:') || url.startsWith('data:')) {
      r.continue();
    } else if (url.startsWith(`${SERVICE}?`)) {
      asked.push(url);
      if (answer === 'refuse') r.abort('internetdisconnected');
      else r.respond({ status: 200, contentType: 'application/json',
                       headers: { 'Access-Control-Allow-Origin': '*' }, body: fs.readFileSync(fixture, 'utf8') });
    } else {
      failures.push(`request outside the site and the GP service: ${url}`);
      r.abort();
    }
  });
  page.on('pageerror', (e) => failures.push(`uncaught: ${e.message}`));
  await openReady(page, `${origin}/index.html?${query}`);
  await page.waitForSelector('#elements-fetch', { visible: true, timeout: 10000 });
  return page;
}
const status = (page) => page.$eval('#elements-status', (el) => el.textContent);
async function press(page, before) {
  await page.click('#elements-fetch');
  await page.waitForFunction((b) => document.getElementById('elements-status').textContent !== b &&
                                    !document.getElementById('elements-fetch').disabled,
                             { timeout: 10000 }, before);
}
async function computed(page) {
  await page.click('#compute');
  await page.waitForFunction(() => document.body.dataset.computed || !document.getElementById('run-error').hidden,
                             { timeout: 20000 });
  return page.$eval('#records', (el) => el.textContent);
}

const query = 'cmd=satellite-passes&sat=iss&site=139.74,35.68,40&from=2018-01-21T17:00&to=2018-01-22T00:00&std-mag=-1.8';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'qtv-elements-'));
fs.copyFileSync(fixture, path.join(work, 'elements.tle'));
const nativeOf = (sat) => spawnSync(nativeQtv, ['satellite', 'passes', '--tle', 'elements.tle', '--sat', sat,
  '--site', '139.74', '35.68', '40', '--from', '2018-01-21T17:00', '--to', '2018-01-22T00:00', '--std-mag', '-1.8'],
                                    { cwd: work }).stdout.toString('utf8').replace(/\r\n/g, '\n');
const native = nativeOf('iss');
const nativeAll = nativeOf('all');
fs.rmSync(work, { recursive: true, force: true });

try {
  // Asked only when the button is pressed; the passes from the sets fetched.
  const page = await open(query);
  check(asked.length === 0, `asked on load: ${asked.join(' ')}`);
  await page.select('#elements-by', 'GROUP:visual');
  await press(page, await status(page));
  check(asked.length === 1 && asked[0] === `${SERVICE}?GROUP=visual&FORMAT=JSON`, `asked: ${asked.join(' ')}`);
  check(new URL(page.url()).searchParams.get('elements') === 'GROUP:visual', `address: ${page.url()}`);
  const shown = await computed(page);
  check(shown === native && native.includes('ISS (ZARYA)'), `passes from the fetched sets differ\n--- page\n${shown}\n--- native\n${native}`);
  await page.screenshot({ path: path.join(outDir, 'elements-phone.png'), fullPage: true });

  // Within two hours: from the store, with its age, nothing asked.
  await press(page, await status(page));
  check(asked.length === 1, 'asked again within two hours');
  check(/保存|kept/.test(await status(page)), `status: ${await status(page)}`);

  // A link naming the group: the stored sets, nothing asked, until pressed.
  const linked = await open(`${query}&elements=GROUP:visual`);
  check(asked.length === 1, 'asked on opening a link');
  check(/保存|kept/.test(await status(linked)), `linked status: ${await status(linked)}`);
  check((await computed(linked)) === native, 'passes from the stored sets of a link differ');

  // Every satellite of the sets fetched: the list, and the summary names the
  // satellite of the next visible pass.
  const all = await open(`${query.replace('sat=iss', 'sat=all')}&elements=GROUP:visual`);
  check((await computed(all)) === nativeAll && nativeAll.includes('25544'), 'the list of every satellite differs');
  check(/衛星.*\(\d+\)/.test(await all.$eval('#summary', (el) => el.textContent)), 'the summary names no satellite');
  check(asked.length === 1, 'asked for the list');
  await all.close();
  await linked.bringToFront();

  // Older than two hours: asked again; refused, it says so and keeps them.
  await linked.evaluate(() => {
    const key = 'qtv-elements:GROUP:visual';
    const v = JSON.parse(localStorage.getItem(key));
    v.fetchedAt -= 3 * 3600 * 1000;
    localStorage.setItem(key, JSON.stringify(v));
  });
  answer = 'refuse';
  await press(linked, await status(linked));
  check(asked.length === 2, `not asked again after two hours: ${asked.length}`);
  const refused = await status(linked);
  check(/取得できません/.test(refused) && /保存してある要素を使います/.test(refused), `refused status: ${refused}`);
  check((await computed(linked)) === native, 'the kept sets do not serve after a refusal');
  await linked.screenshot({ path: path.join(outDir, 'elements-refused-phone.png'), fullPage: true });
} catch (e) {
  failures.push(`the test stopped: ${e.stack || e}`);
}

await chromium.close();
site.close();
if (failures.length) {
  console.log(failures.join('\n'));
  console.log(`0 passed, ${failures.length} failed`);
  process.exit(1);
}
console.log('current elements: 1 passed, 0 failed');
