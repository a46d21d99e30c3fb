// The web app's speed in the same headless Chromium as its tests, the CPU slowed 4 times
// (DevTools throttling), at a phone's size. Prints "name|microseconds" lines (medians of RUNS)
// and the transfer sizes in bytes, for scripts/bench.sh; it checks no goal itself.
//   node tests/bench.mjs DIST_DIR [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import { serve } from '../serve.mjs';
import { launch } from './browser.mjs';

const [dist, runsText] = process.argv.slice(2);
const runs = Math.max(3, Number(runsText ?? 7));
const median = (a) => {
  const s = [...a].sort((x, y) => x - y);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const server = await serve(dist);
const url = `http://localhost:${server.address().port}/`;
const browser = await launch();
const page = await browser.context.newPage();
try {
  // The first visit fills the caches; every start measured after it is a cached start.
  await page.goto(url);
  await page.getByText('Available offline').waitFor({ timeout: 180000 });
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });

  const start = [];
  for (let i = 0; i < runs; ++i) {
    await page.reload();
    await page.getByRole('button', { name: /^Songbirds/ }).waitFor();
    start.push(await page.evaluate(() => performance.getEntriesByName('featherly-identify-ready')[0]?.startTime ?? NaN));
  }
  console.log(`web app: cached start to identify ready|${median(start) * 1000}`);

  await page.getByRole('button', { name: /^Songbirds/ }).click();
  // Tap to the count shown anew: the time from the click to the count bar's text changing,
  // with a frame drawn.
  const taps = await page.evaluate(async (n) => {
    const out = [];
    const text = () => document.querySelector('.count-bar .count-text');
    for (let i = 0; i < n; ++i) {
      const button = document.querySelector('details[data-mark="Head"] button[data-entry="Red"]');
      const before = text()?.textContent;
      const changed = new Promise((resolve) => {
        const o = new MutationObserver(() => {
          if (text()?.textContent !== before) { o.disconnect(); resolve(); }
        });
        o.observe(document.body, { subtree: true, childList: true, characterData: true });
      });
      const t0 = performance.now();
      button.click();
      await changed;
      await new Promise((r) => requestAnimationFrame(() => r()));
      out.push(performance.now() - t0);
    }
    return out;
  }, runs * 2);
  console.log(`web app: tap a mark to the updated count|${median(taps) * 1000}`);

  await page.locator('.count-bar').getByRole('button', { name: /^Show/ }).click();
  const pages = [];
  for (let i = 0; i < runs; ++i) {
    const name = i % 2 ? 'Tanager, Scarlet' : 'Cardinal, Northern';
    await page.getByRole('button', { name: 'Marks', exact: true }).waitFor();
    pages.push(await page.evaluate(async (species) => {
      const row = [...document.querySelectorAll('.species-row')].find((b) => b.textContent?.startsWith(species));
      const drawn = new Promise((resolve) => {
        const check = () => document.querySelectorAll('.range-map > svg path.region').length === 62;
        const o = new MutationObserver(() => { if (check()) { o.disconnect(); resolve(); } });
        o.observe(document.body, { subtree: true, childList: true });
      });
      const t0 = performance.now();
      row.click();
      await drawn;
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
      return performance.now() - t0;
    }, name));
    await page.getByRole('button', { name: 'Back', exact: true }).click();
  }
  console.log(`web app: species page with its range map|${median(pages) * 1000}`);
} finally {
  await browser.close();
  server.close();
}

// What the first visit fetches before the Identify screen works (the app, the engine and the
// files it reads, the first screen's icons), and all that is kept for offline use.
const offline = JSON.parse(fs.readFileSync(path.join(dist, 'offline.json'), 'utf8'));
const manifest = JSON.parse(fs.readFileSync(path.join(dist, 'data/manifest.json'), 'utf8'));
const size = (f) => fs.statSync(path.join(dist, f)).size;
const shell = offline.shell.reduce((n, f) => n + size(f), 0) + size('sw.js') + size('offline.json') + size('data/manifest.json');
const first = manifest.files.filter((f) => f.firstScreen || /\.(dat|txt|map|lst)$/.test(f.path)).reduce((n, f) => n + f.size, 0);
console.log(`web app: first visit (bytes)|${shell + first}`);
console.log(`web app: complete offline set (bytes)|${shell + manifest.bytes}`);
