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

let sent = 0;
const server = await serve(dist, 0, '127.0.0.1', (bytes) => { sent += bytes; });
const url = `http://localhost:${server.address().port}/`;
const browser = await launch();
const page = await browser.context.newPage();
try {
  // The first visit fills the caches; every start measured after it is a cached start. Its
  // transfer: what was sent until the service worker was installed (the app works offline
  // from then on), and until the whole data set was kept ("Available offline").
  await page.goto(url);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  console.log(`web app: first visit, sent until the app works offline (bytes)|${sent}`);
  await page.getByText('Available offline').waitFor({ timeout: 180000 });
  console.log(`web app: first visit, sent until available offline (bytes)|${sent}`);
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });

  const start = [];
  for (let i = 0; i < runs; ++i) {
    await page.reload();
    await page.getByRole('button', { name: /^Songbirds/ }).waitFor();
    start.push(await page.evaluate(() => performance.getEntriesByName('featherly-identify-ready')[0]?.startTime ?? NaN));
  }
  console.log(`web app: cached start to identify ready|${median(start) * 1000}`);

  // The same region and date at every run, whatever the day (the date is today's at each start).
  const where = page.locator('details.where');
  await where.locator('summary').click();
  await where.getByLabel('Region').selectOption({ label: 'Ontario' });
  await where.getByLabel('Date').fill('2026-05-14');
  await where.locator('summary').click();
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
  const exactTab = page.getByRole('tab', { name: /^Exact list/ });
  if (await exactTab.isVisible()) await exactTab.click();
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

