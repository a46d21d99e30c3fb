// The web app end to end in headless Chromium at a phone's size, served from localhost:
// five birds named through their marks (one with a wrong mark, found among the close
// matches or Best matches), a species page and its map, two sightings logged and exported,
// the export imported by the desktop's featherly-query with the same fields, then the same
// app offline after a reload, still identifying.
//   node tests/e2e.mjs --dist DIR --query PATH/featherly-query [--screenshots DIR]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from '../serve.mjs';
import { launch } from './browser.mjs';

const arg = (name) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : undefined;
};
const dist = arg('--dist');
const query = arg('--query');
const shots = arg('--screenshots');
if (!dist || !query) {
  console.error('usage: node tests/e2e.mjs --dist DIR --query featherly-query [--screenshots DIR]');
  process.exit(2);
}

const results = [];
const step = async (name, f) => {
  const started = Date.now();
  try {
    await f();
    results.push({ name, ok: true });
    console.log(`ok - ${name} (${Date.now() - started} ms)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`not ok - ${name}\n${e.stack ?? e}`);
    throw e;
  }
};

// A copy of the app, so that the test can publish a new version of it while it runs.
const site = fs.mkdtempSync(path.join(os.tmpdir(), 'featherly-web-site-'));
fs.cpSync(dist, site, { recursive: true });
const server = await serve(site);
const url = `http://localhost:${server.address().port}/`;
const browser = await launch();
const errors = [];
let page;
const openPage = async () => {
  page = await browser.context.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
};
await openPage();
const shot = async (name) => shots && page.screenshot({ path: path.join(shots, `web-${name}.png`) });

const countText = () => page.locator('.count-bar .count-text').innerText();

// The region and a fixed date (its seasons come from the engine), so that no answer depends on
// the day the test runs.
async function chooseWhere(name, date) {
  const where = page.locator('details.where');
  if (!(await where.evaluate((d) => d.open))) await where.locator('summary').tap();
  await where.getByLabel('Region').selectOption({ label: name });
  await where.getByLabel('Date').fill(date);
  await where.locator('summary').tap();
  assert.match(await where.locator('summary').innerText(), new RegExp(`${name}\\s+${date}`));
}

// Taps the group, then each mark's entry, checking that the live count changes with each.
async function identify(group, marks, shotName) {
  await page.getByRole('button', { name: 'Identify', exact: true }).tap();
  for (const back of ['New bird', 'Groups']) {
    const button = page.getByRole('button', { name: back, exact: true });
    if (await button.isVisible()) await button.tap();
  }
  await page.getByRole('button', { name: new RegExp(`^${group}`) }).tap();
  for (const [mark, entry] of marks) {
    const details = page.locator(`details[data-mark="${mark}"]`);
    if (!(await details.evaluate((d) => d.open))) await details.locator('summary').tap();
    const before = await countText();
    const button = details.locator(`button[data-entry="${entry}"]`);
    await button.tap();
    await assert.doesNotReject(() => page.waitForFunction((b) => document.querySelector('.count-bar .count-text')?.textContent !== b, before));
    assert.equal(await button.getAttribute('aria-pressed'), 'true');
  }
  if (shotName) {
    await page.evaluate(() => window.scrollTo(0, 0));
    await shot(shotName);
  }
  await page.locator('.count-bar').getByRole('button', { name: /^Show/ }).tap();
  // Best matches come first where the engine ranks; these checks read the exact list.
  const exactTab = page.getByRole('tab', { name: /^Exact list/ });
  if (await exactTab.isVisible()) await exactTab.tap();
}

const exact = (name) => page.getByRole('list', { name: 'Exact list' }).getByRole('button', { name: new RegExp(`^${name}`) });

const sightings = [
  { species: 'Northern Cardinal', date: '2026-05-14', time: '06:45', place: 'Point Pelee, "Tip" trail', count: '3', note: 'two males singing, one female' },
  { species: 'Mallard', date: '2026-05-15', time: '', place: 'Hillman Marsh', count: 'X', note: '' },
];

try {
  await step('the app starts and the service worker takes the page', async () => {
    await page.goto(url);
    await page.getByRole('button', { name: /^Songbirds/ }).waitFor({ timeout: 30000 });
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    });
    await shot('groups');
  });

  await step('five birds are named through their marks', async () => {
    await chooseWhere('Ontario', '2026-05-14');
    await identify('Songbirds', [['Head', 'Red'], ['Crest', 'Y']], 'marks');
    await exact('Cardinal, Northern').waitFor();
    assert.match(await page.locator('.results .count-text').innerText(), /^1 species in Ontario/);
    await shot('results');
    const birds = [
      ['Duck-Like Birds', [['Body Color', 'Gray with Black Rump'], ['Bill Color', 'Yellow']], 'Mallard'],
      ['Owls', [['Special', 'White Chin Stripe']], 'Owl, Great Horned'],
      ['Tree-Clinging Birds', [['Back', 'White Back']], 'Woodpecker, Downy'],
      ['Wading Birds', [['Body Color', 'Slaty-Blue']], 'Heron, Great Blue'],
    ];
    for (const [group, marks, species] of birds) {
      await identify(group, marks);
      await exact(species).waitFor();
    }
  });

  await step('a bird given a wrong mark is found through Best matches (or the close matches), with the mark it disagrees on', async () => {
    await identify('Songbirds', [['Head', 'Blue'], ['Crest', 'Y'], ['Wing Bars', 'N']]);
    const ranked = await page.getByRole('tab', { name: 'Best matches' }).isVisible();
    if (ranked) await page.getByRole('tab', { name: 'Best matches' }).tap();
    const list = page.getByRole('list', { name: ranked ? 'Best matches' : 'Close matches' });
    const jay = list.getByRole('button', { name: /^Jay, Blue/ });
    await jay.waitFor();
    assert.match(await jay.innerText(), ranked ? /Wing Bars: no \(the record: yes\)/ : /Wing Bars: yes, not no/);
    await page.evaluate(() => window.scrollTo(0, 0));
    await shot('best-matches');
    if (ranked) await page.getByRole('tab', { name: /^Exact list/ }).tap();
    await assert.rejects(() => exact('Jay, Blue').waitFor({ timeout: 500 }));
    console.log(`# the wrong mark was found through ${ranked ? 'Best matches' : 'the close matches (the engine gives no Best matches)'}`);
  });

  await step('a species page shows its range map, and a tapped region its status', async () => {
    await identify('Songbirds', [['Head', 'Red'], ['Crest', 'Y']]);
    await exact('Cardinal, Northern').tap();
    await page.getByRole('heading', { name: 'Northern Cardinal', level: 2 }).waitFor();
    assert.equal(await page.locator('.range-map > svg path.region').count(), 62);
    assert.match(await page.locator('.status').innerText(), /Common Permanent Breeder/);
    await page.locator('.range-map > svg').scrollIntoViewIfNeeded();
    await page.locator('.range-map > svg path[data-code="13"]').dispatchEvent('pointerdown', { pointerId: 1, clientX: 10, clientY: 10 });
    await page.locator('.range-map > svg path[data-code="13"]').dispatchEvent('pointerup', { pointerId: 1, clientX: 10, clientY: 10 });
    assert.match(await page.locator('.map-status').innerText(), /^Alaska: Does not occur/);
    await page.getByLabel('Status in').selectOption({ label: 'Alabama' });
    assert.match(await page.locator('.map-status').innerText(), /^Alabama: Abundant Permanent Breeder/);
    await page.getByRole('button', { name: 'Zoom in' }).tap();
    await shot('species-map');
    await page.evaluate(() => window.scrollTo(0, 0));
    await shot('species');
  });

  await step('two sightings are logged and kept', async () => {
    for (const s of sightings) {
      await page.getByRole('button', { name: 'Find', exact: true }).tap();
      await page.getByLabel(/Part of a name/).fill(s.species === 'Mallard' ? 'MALL' : 'cardinal');
      await page.getByRole('list', { name: 'Found' }).getByRole('button').first().tap();
      await page.getByRole('heading', { name: s.species, level: 2 }).waitFor();
      await page.getByRole('button', { name: 'Log this bird' }).tap();
      const form = page.getByRole('form', { name: `Log ${s.species}` });
      await form.getByLabel('Date').fill(s.date);
      await form.getByLabel('Time').fill(s.time);
      await form.getByLabel('Place').fill(s.place);
      await form.getByLabel('Count').fill(s.count);
      await form.getByLabel('Note').fill(s.note);
      if (s.species === 'Mallard') await shot('log');
      await form.getByRole('button', { name: 'Save sighting' }).tap();
      await page.getByText(`Logged ${s.species} on ${s.date}.`).waitFor();
    }
    await page.getByRole('button', { name: 'Sightings', exact: true }).tap();
    await page.getByRole('tab', { name: 'All sightings (2)' }).waitFor();
    await page.getByRole('tab', { name: 'Life list' }).tap();
    const life = page.getByRole('list', { name: 'Life list' });
    assert.deepEqual(await life.locator('.species-name').allInnerTexts(), ['Mallard', 'Northern Cardinal']);
    await shot('sightings');
  });

  await step('the export is imported by featherly-query with the same species, date, time, place, count and note', async () => {
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Export (eBird CSV)' }).tap()]);
    assert.equal(download.suggestedFilename(), 'featherly-sightings.csv');
    const home = fs.mkdtempSync(path.join(os.tmpdir(), 'featherly-web-import-'));
    try {
      const csv = path.join(home, 'export.csv');
      await download.saveAs(csv);
      const env = { ...process.env, XDG_DATA_HOME: home, HOME: home };
      execFileSync(query, ['log', 'import', csv], { env, stdio: 'pipe' });
      const listed = JSON.parse(execFileSync(query, ['log', 'list', '--json'], { env, encoding: 'utf8' }));
      const rows = (Array.isArray(listed) ? listed : listed.sightings).map((r) => ({
        species: r.english_name, date: r.date, time: r.time, place: r.place, count: r.count, note: r.note }));
      const want = sightings.map((s) => ({ species: s.species, date: s.date, time: s.time, place: s.place, count: s.count, note: s.note }));
      assert.deepEqual(rows.sort((a, b) => a.date.localeCompare(b.date)), want);
    } finally {
      fs.rmSync(home, { recursive: true, force: true });
    }
  });

  await step('after 20 sightings logged since the last export the Sightings screen suggests one', async () => {
    const notice = page.getByText(/sightings since your last export/);
    await page.getByRole('button', { name: 'Find', exact: true }).tap();
    await page.getByLabel(/Part of a name/).fill('BLJA');
    await page.getByRole('list', { name: 'Found' }).getByRole('button').first().tap();
    for (let i = 1; i <= 20; ++i) {
      await page.getByRole('button', { name: 'Log this bird' }).tap();
      const form = page.getByRole('form', { name: 'Log Blue Jay' });
      await form.getByLabel('Date').fill('2026-05-16');
      await form.getByLabel('Place').fill(`Feeder ${i}`);
      await form.getByRole('button', { name: 'Save sighting' }).tap();
      await form.waitFor({ state: 'detached' });
      if (i === 19) {
        await page.getByRole('button', { name: 'Sightings', exact: true }).tap();
        await page.getByRole('tab', { name: 'All sightings (21)' }).waitFor();
        assert.equal(await notice.count(), 0);
        await page.getByRole('list', { name: 'All sightings' }).getByRole('button', { name: /^Blue Jay/ }).first().tap();
      }
    }
    await page.getByRole('button', { name: 'Sightings', exact: true }).tap();
    await page.getByRole('tab', { name: 'All sightings (22)' }).waitFor();
    assert.match(await notice.innerText(), /^20 sightings since your last export/);
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Export (eBird CSV)' }).tap()]);
    await download.path();
    await notice.waitFor({ state: 'detached' });
  });

  await step('a new version waits while the app is open and is taken at the next start', async () => {
    const appCaches = () => page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('featherly-app-')));
    const [old] = await appCaches();
    const sw = path.join(site, 'sw.js');
    const version = 'e2e0000000000001';
    fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(/FEATHERLY_VERSION = "[0-9a-f]+"/, `FEATHERLY_VERSION = "${version}"`));
    await page.evaluate(async () => {
      navigator.serviceWorker.addEventListener('controllerchange', () => { window.featherlyControllerChanged = true; });
      const r = await navigator.serviceWorker.getRegistration();
      await r.update();
      const installing = r.installing;
      if (installing && installing.state !== 'installed')
        await new Promise((resolve) => installing.addEventListener('statechange', () => installing.state === 'installed' && resolve()));
    });
    // Installed and waiting: through a whole identification the open page keeps the version
    // it started with.
    await identify('Songbirds', [['Head', 'Red'], ['Crest', 'Y']]);
    await exact('Cardinal, Northern').waitFor();
    assert.equal(await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).waiting?.state), 'installed');
    assert.equal(await page.evaluate(() => window.featherlyControllerChanged ?? false), false);
    assert.deepEqual((await appCaches()).sort(), [old, `featherly-app-${version}`].sort());
    // The next start takes it, and the old version's cache goes.
    await page.close();
    await openPage();
    await page.goto(url);
    await page.getByRole('button', { name: /^Songbirds/ }).waitFor({ timeout: 30000 });
    await page.waitForFunction(async (v) => {
      const keys = await caches.keys();
      return keys.includes(`featherly-app-${v}`) && keys.filter((k) => k.startsWith('featherly-app-')).length === 1;
    }, version);
  });

  await step('offline after a reload, the app starts and identifies', async () => {
    await page.getByText('Available offline').waitFor({ timeout: 120000 });
    await browser.context.setOffline(true);
    await page.reload();
    await page.getByRole('button', { name: /^Songbirds/ }).waitFor({ timeout: 30000 });
    await chooseWhere('Ontario', '2026-05-14');
    await identify('Songbirds', [['Head', 'Red'], ['Crest', 'Y']]);
    await exact('Cardinal, Northern').tap();
    await page.getByRole('heading', { name: 'Northern Cardinal', level: 2 }).waitFor();
    assert.equal(await page.locator('.range-map > svg path.region').count(), 62);
    await browser.context.setOffline(false);
    if (shots) {
      await page.emulateMedia({ colorScheme: 'dark' });
      await identify('Owls', [['Special', 'White Chin Stripe']], 'dark');
      await page.emulateMedia({ colorScheme: 'light' });
    }
  });

  await step('no script error on any page', async () => assert.deepEqual(errors, []));
} catch {
  // Reported by its step; the steps after it depend on it.
} finally {
  await browser.close();
  server.close();
  fs.rmSync(site, { recursive: true, force: true });
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  if (failed || results.length === 0) process.exitCode = 1;
}
