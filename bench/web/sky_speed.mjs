// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the page's sky view, which computes and draws the sky every
// second: one run of qtv-chart sky in the page's program (the stars to
// magnitude 5, the figures, the bodies, the declination, and its JSON read
// back), and one drawing of the canvas at 360x740, over 200 seconds of a
// night; the median and the worst of each, also with the CPU slowed four
// times (Chrome's emulation of a slower device).
//
//   node bench/web/sky_speed.mjs SITE_DIR
//
// Uses tests/web's puppeteer-core and Debian's Chromium.
import path from 'node:path';
import { launchChromium, openReady, serveSite } from '../../tests/web/browser.mjs';
const [siteDir] = process.argv.slice(2).map((p) => path.resolve(p));

const site = await serveSite(siteDir);
const { origin } = site;
const chromium = await launchChromium();
const { browser } = chromium;
// On this machine's core, then slowed four times as Chrome's developer
// tools do to stand for a mid-range phone.
const results = [];
for (const slowdown of [1, 4]) {
  const page = await browser.newPage();
  await page.setViewport({ width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await openReady(page, `${origin}/index.html?cmd=sky&site=139.7671,35.6812,40&at=${encodeURIComponent('2026-12-14T23:00:00+09:00')}&target=GEM`,
    { ready: 'body[data-sky-ready="1"]', timeout: 120000 });
  // One frame at a time, as the page draws: a frame between the runs.
  const r = await page.evaluate(async () => {
    const sky = window.qtvSky;
    const compute = [], draw = [];
    for (let i = 0; i < 200; ++i) {
      await new Promise((done) => requestAnimationFrame(done));
      sky.state.at = new Date(sky.state.at.getTime() + 1000);
      sky.compute();
      compute.push(sky.state.computeMs);
      const t0 = performance.now();
      sky.render();
      draw.push(performance.now() - t0);
    }
    const stars = sky.state.data.stars.length, segments = sky.state.data.segments.length;
    return { compute, draw, stars, segments };
  });
  results.push({ slowdown, ...r });
  await page.close();
}
await chromium.close();
site.close();
const stat = (a) => {
  const s = [...a].sort((x, y) => x - y);
  return `median ${s[s.length >> 1].toFixed(1)} ms, worst ${s[s.length - 1].toFixed(1)} ms`;
};
for (const r of results) {
  console.log(`sky view${r.slowdown > 1 ? `, CPU slowed ${r.slowdown} times` : ''}: ${r.stars} stars and ${r.segments} figure segments above the horizon`);
  console.log(`  qtv-chart sky in the page: ${stat(r.compute)}`);
  // The first drawing also sizes the canvas and loads the fonts' glyphs.
  console.log(`  drawing at 360x740 (device pixel ratio 2): first ${r.draw[0].toFixed(1)} ms, then ${stat(r.draw.slice(1))}`);
}
