// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of tonight's satellites (`qtv satellite passes --sat all`) in the
// page beside the native program: the 149 sets of 2018 over Tokyo for one
// night (2018-01-21 17:00 to 06:00 JST), the best of five each, and that
// both print the same bytes.
//
//   node bench/web/catalogue_speed.mjs SITE_DIR NATIVE_QTV_UTF8 ELEMENT_FILE
//
// Uses tests/web's puppeteer-core and Debian's Chromium.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium, loadProgram, openReady, serveSite } from '../../tests/web/browser.mjs';
const [siteDir, nativeQtv, elementFile] = process.argv.slice(2).map((p) => path.resolve(p));

const args = ['satellite', 'passes', '--tle', 'elements.tle', '--sat', 'all', '--site', '139.74',
              '35.68', '40', '--from', '2018-01-21T17:00', '--to', '2018-01-22T06:00'];

let nativeBest = Infinity;
let nativeOut = '';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'qtv-catalogue-'));
fs.copyFileSync(elementFile, path.join(work, 'elements.tle'));
for (let i = 0; i < 5; ++i) {
  const start = process.hrtime.bigint();
  const run = spawnSync(nativeQtv, args, { cwd: work });
  nativeBest = Math.min(nativeBest, Number(process.hrtime.bigint() - start) / 1e6);
  nativeOut = run.stdout.toString('utf8');
}

const site = await serveSite(siteDir);
const { origin } = site;
const chromium = await launchChromium();
const { browser } = chromium;
const page = await browser.newPage();
await openReady(page, `${origin}/index.html`);
await loadProgram(page);
const r = await page.evaluate((text, argv) => {
  const Q = window.benchQtv;
  const folder = '/catalogue';
  Q.FS.mkdirTree(folder);
  Q.FS.writeFile(`${folder}/elements.tle`, text);
  let best = Infinity;
  let out = '';
  for (let i = 0; i < 5; ++i) {
    const list = new Q.StringList();
    for (const a of argv) list.push_back(a);
    const start = performance.now();
    const result = Q.runCommand(folder, list);
    best = Math.min(best, performance.now() - start);
    list.delete();
    out = result.out;
  }
  return { best, out };
}, fs.readFileSync(elementFile, 'utf8'), args);
await chromium.close();
site.close();
fs.rmSync(work, { recursive: true, force: true });
const rows = (nativeOut.match(/\r\n {2}\d{4}-/g) || []).length;
console.log(`--sat all, 149 sets, one night (${rows} visible passes): page ${r.best.toFixed(0)} ms, ` +
            `native ${nativeBest.toFixed(0)} ms (the whole process); same bytes: ` +
            `${r.out === nativeOut ? 'yes' : 'NO'}`);
