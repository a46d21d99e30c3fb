// The web engine's calls that featherly-query has no --json twin for, through the binding as
// the app makes them: the live counts against the search, a place's region, sightings in and
// the eBird file and the lists out, and the answers to bad questions.
//   node calls_test.cjs --engine DIR --data DIR
'use strict';
const assert = require('assert');
const { ProgramDirectory, startEngine, writeDataSet } = require('./engine.cjs');

const argv = process.argv;
const engineDir = argv[argv.indexOf('--engine') + 1];
const dataDir = argv[argv.indexOf('--data') + 1];

const checks = [];
const check = (name, f) => checks.push({ name, f });

check('every call before a data set is loaded says so', (e) => {
  for (const answer of [e.index(), e.search({ group: 12 }), e.describe('Blue Jay', {}), e.find('jay'), e.outlines(), e.taxon('Blue Jay')])
    assert.match(JSON.parse(answer).error, /no data set is loaded/);
  assert.strictEqual(e.regionAt(43.65, -79.38), -1);
  assert.match(e.load('/nowhere'), /alpha1\.dat/);
});

check('the live counts are what the search lists, entry by entry', (e) => {
  const regions = JSON.parse(e.regions());
  for (const { searchType } of JSON.parse(e.groups())) {
    const marks = JSON.parse(e.marks(searchType));
    const q = { group: searchType, region: regions[searchType * 3 % regions.length].code,
                seasons: { summer: true, winter: searchType % 2 === 0 } };
    const counts = JSON.parse(e.counts(q));
    assert.strictEqual(counts.current, JSON.parse(e.search(q)).count);
    assert.strictEqual(counts.marks.length, marks.length);
    // Choosing an entry of the first list gives the count the window shows beside it.
    const list = marks.findIndex((m) => m.kind === 'list' || m.kind === 'option');
    if (list < 0) continue;
    marks[list].entries.forEach((entry, i) => {
      const chosen = JSON.parse(e.search({ ...q, marks: [`${marks[list].name}=${entry.text}`] }));
      assert.strictEqual(counts.marks[list].entries[i], chosen.count, `${marks[list].name}=${entry.text}`);
    });
    assert.match(counts.text, /^\d+ species match(es)? in /);
  }
});

check("the count line names the best match once a mark is chosen", (e) => {
  const q = { group: 12, region: 6, marks: ['Wing Bars=Y'] };
  const counts = JSON.parse(e.counts(q));
  const best = JSON.parse(e.search({ ...q, ranked: true, top: 1 })).ranked[0].name;
  assert.strictEqual(counts.text, `${counts.current} species match in Ontario; best match: ${best}`);
  assert.doesNotMatch(JSON.parse(e.counts({ group: 12, region: 6 })).text, /best match/);
});

check('a date stands for the seasons of its month in the region', (e) => {
  const ontario = JSON.parse(e.seasonsOfDate('2025-07-04', 6));
  assert.strictEqual(ontario.summer, true);
  assert.strictEqual(ontario.winter, false);
  assert.ok(ontario.bands.length >= 1);
  const january = JSON.parse(e.seasonsOfDate('2025-01-15', 6));
  assert.strictEqual(january.winter, true);
  assert.strictEqual(january.summer, false);
  // A search for a date asks the seasons the table gives.
  const byDate = JSON.parse(e.search({ group: 3, region: 6, date: '2025-01-15' }));
  const bySeasons = JSON.parse(e.search({ group: 3, region: 6, seasons: january }));
  assert.deepStrictEqual(byDate.species, bySeasons.species);
  const error = (answer) => JSON.parse(answer).error;
  assert.match(error(e.seasonsOfDate('2027-02-29', 6)), /date of the calendar/);
  assert.match(error(e.search({ group: 3, date: '2025-01-15', seasons: { winter: true } })), /not both/);
  assert.match(error(e.search({ group: 3, top: 3 })), /top belongs to ranked/);
});

check('a place is in the province or state around it, the sea in none', (e) => {
  const code = (name) => JSON.parse(e.regions()).find((r) => r.name === name).code;
  assert.strictEqual(e.regionAt(48.4, -89.2), code('Ontario'));  // Thunder Bay
  assert.strictEqual(e.regionAt(30.27, -97.74), code('Texas'));  // Austin
  assert.strictEqual(e.regionAt(64.84, -147.7), code('Alaska'));  // Fairbanks
  assert.strictEqual(e.regionAt(35.0, -40.0), -1);  // the Atlantic
});

check("a species' pictures and song are files of the web data set", (e) => {
  const fs = require('fs');
  const path = require('path');
  const inWebSet = (file) => fs.existsSync(path.join(dataDir, file));
  const cardinal = JSON.parse(e.media('Northern Cardinal'));
  assert.ok(cardinal.pictures.length >= 2);
  for (const p of cardinal.pictures) {
    assert.match(p.file, /^P\d{4}\/\w+\.png$/);
    assert.ok(inWebSet(p.file), p.file);
    assert.notStrictEqual(p.caption, '');
  }
  assert.strictEqual(cardinal.shown, cardinal.pictures[0].file);
  assert.match(cardinal.song, /^W\w+\.opus$/);
  assert.ok(inWebSet(cardinal.song));
  assert.match(cardinal.songNote, /not a recording/);
  // Every species' files are there.
  for (const name of JSON.parse(e.index()).species) {
    const m = JSON.parse(e.media(name));
    for (const file of [m.shown, m.song, ...m.pictures.map((p) => p.file)])
      if (file !== null) assert.ok(inWebSet(file), `${name}: ${file}`);
  }
});

check('range colours give every province and state a look', (e) => {
  const colours = JSON.parse(e.rangeColours('Blue Jay'));
  assert.strictEqual(colours.length, 62);
  const ontario = colours.find((c) => c.name === 'Ontario');
  assert.match(ontario.fill, /^#[0-9a-f]{6}$/);
  assert.notStrictEqual(ontario.status, '');
  assert.strictEqual(colours.find((c) => c.name === 'Hawaii'), undefined);
});

check('the map outlines hold every province and state, each region inside its own outline', (e) => {
  const map = JSON.parse(e.outlines());
  assert.strictEqual(map.regions.length, 62);
  const [left, bottom, right, top] = map.bounds;
  for (const r of map.regions) {
    assert.ok(r.rings.length > 0 && r.rings.every((ring) => ring.length >= 6 && ring.length % 2 === 0), r.name);
    const [x, y] = r.inside;
    assert.ok(x >= left && x <= right && y >= bottom && y <= top, r.name);
  }
  assert.strictEqual(map.regions.find((r) => r.name === 'Ontario').code, 6);
  assert.deepStrictEqual(map.legend.map((l) => l.caption).slice(0, 2), ['All year', 'Summer (breeding)']);
});

check('a species gives the names the log keeps, and a region its eBird code', (e) => {
  const jay = { code: 'BLJA', scientificName: 'Cyanocitta cristata', englishName: 'Blue Jay' };
  assert.deepStrictEqual(JSON.parse(e.taxon('Blue Jay')), jay);
  assert.deepStrictEqual(JSON.parse(e.taxon('Jay, Blue')), jay);
  assert.match(JSON.parse(e.taxon('Dodo')).error, /no species is named "Dodo"/);
  assert.strictEqual(e.subnational(6), 'CA-ON');
  const northAmerica = JSON.parse(e.regions()).find((r) => r.name === 'North America').code;
  assert.strictEqual(e.subnational(northAmerica), '');
});

const sightings = [
  { code: 'BLJA', englishName: 'Blue Jay', scientificName: 'Cyanocitta cristata', date: '2024-05-02',
    time: '07:15', region: 'CA-ON', place: 'High Park', count: 3, note: 'calling' },
  { code: 'AMRO', englishName: 'American Robin', scientificName: 'Turdus migratorius',
    date: '2023-04-01', region: 'US-NY', place: 'Central Park' },
  { code: 'BLJA', englishName: 'Blue Jay', scientificName: 'Cyanocitta cristata', date: '2023-01-09',
    region: 'US-NY', place: 'Central Park', count: 1 },
  { code: 'GRAJ', englishName: 'Gray Jay', scientificName: 'Perisoreus canadensis', date: '1999-08-14',
    region: 'CA-QC', place: 'Parc de la Gaspésie' },
];

check('the eBird file holds each sighting given, its count, place and date', (e) => {
  const lines = e.ebirdCsv(sightings).split('\r\n').filter((l) => l);
  assert.strictEqual(lines.length, 4);
  assert.match(lines[0], /^Blue Jay,Cyanocitta,cristata,3,.*High Park.*05\/02\/2024,07:15,ON,CA,/);
  assert.match(lines[1], /^American Robin,Turdus,migratorius,X,.*04\/01\/2023,/);
  assert.match(lines[3], /Gaspésie/);
  assert.strictEqual(e.ebirdCsv([]), '');
});

check('the life, year and region lists of the sightings given', (e) => {
  const life = JSON.parse(e.speciesList(sightings, {}));
  // Taxonomic order; the Gray Jay of 1999 is today's Canada Jay; a species' first sighting.
  assert.deepStrictEqual(life.map((s) => s.code), ['CAJA', 'BLJA', 'AMRO']);
  assert.strictEqual(life[0].name, 'Canada Jay');
  assert.deepStrictEqual(life[1].first, { date: '2023-01-09', place: 'Central Park', region: 'US-NY' });
  assert.strictEqual(life[1].sightings, 2);
  assert.deepStrictEqual(JSON.parse(e.speciesList(sightings, { year: 2023 })).map((s) => s.code), ['BLJA', 'AMRO']);
  assert.deepStrictEqual(JSON.parse(e.speciesList(sightings, { region: 'CA-ON' })).map((s) => s.code), ['BLJA']);
  assert.deepStrictEqual(JSON.parse(e.speciesList([], {})), []);
});

check('bad questions are answered with what is wrong', (e) => {
  const error = (answer) => JSON.parse(answer).error;
  assert.match(error(e.search({})), /no group/);
  assert.match(error(e.search({ group: 12, marks: ['Head=Plaid'] })), /Plaid/);
  assert.match(error(e.search({ group: 9, marks: ['Ear Tufts=N'] })), /takes Y only/);
  assert.match(error(e.search({ group: 12, region: 77 })), /unknown region code 77/);
  assert.match(error(e.describe('Dodo', {})), /no species is named "Dodo"/);
  assert.match(error(e.describe('Pic de la Gaspésie', {})), /"Pic de la Gaspésie"/);
  assert.match(error(e.describe('Blue Jay', { units: 'cubits' })), /unknown units/);
  assert.match(error(e.compare(['Blue Jay'], {})), /two to six/);
  assert.match(error(e.compare(['Blue Jay', 'Jay, Blue'], {})), /already compared/);
  assert.match(error(e.marks(1)), /no group has the search type 1/);
  assert.strictEqual(JSON.parse(e.find('a')).count, 0);
});

(async () => {
  const engine = await startEngine(engineDir);
  let passed = 0;
  let failed = 0;
  for (const [i, { name, f }] of checks.entries()) {
    if (i === 1) {
      writeDataSet(engine, dataDir);
      assert.strictEqual(engine.load(ProgramDirectory), '');
    }
    try {
      f(engine);
      ++passed;
      console.log(`ok: ${name}`);
    } catch (e) {
      ++failed;
      console.log(`FAILED: ${name}\n  ${e.message.split('\n').join('\n  ')}`);
    }
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
})().catch((e) => { console.error(e.message); process.exitCode = 1; });
