// Parity of the web engine with featherly-query: the same questions, seeded and random, to the
// wasm engine under Node.js (with the web data set) and to the native `featherly-query --json`
// (with the program directory it was built with); every answer must be the same bytes.
//
//   node parity_test.cjs --engine DIR --data DIR --query PATH [--seed N] [--searches N]
//                        [--species N] [--comparisons N]
'use strict';
const { execFile } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { ProgramDirectory, startEngine, writeDataSet } = require('./engine.cjs');

function options(argv) {
  const o = { seed: 20270103, searches: 1000, species: 100, comparisons: 50 };
  for (let i = 2; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (!(key in o) && !['engine', 'data', 'query'].includes(key)) throw new Error(`unknown option ${argv[i]}`);
    o[key] = ['engine', 'data', 'query'].includes(key) ? argv[i + 1] : Number(argv[i + 1]);
  }
  for (const key of ['engine', 'data', 'query']) if (!o[key]) throw new Error(`--${key} is needed`);
  return o;
}

// A small seeded generator (mulberry32), so that a failure repeats with its seed.
function generator(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const below = (n) => Math.floor(next() * n);
  return { next, below, pick: (list) => list[below(list.length)] };
}

const SeasonNames = ['summer', 'migrating', 'winter'];

// One random question: its form for the engine and its arguments for featherly-query.
// A date of the calendar in any month of the years 2020..2029.
function randomDate(random) {
  const month = 1 + random.below(12);
  const day = 1 + random.below(28);
  return `${2020 + random.below(10)}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`;
}

function randomQuestion(random, regions, withDate) {
  const q = { region: random.pick(regions).code };
  const args = ['--region', String(q.region)];
  if (withDate) {
    q.date = randomDate(random);
    args.push('--date', q.date);
  } else {
    q.seasons = {};
    let seasons = SeasonNames.filter(() => random.next() < 0.6);
    if (seasons.length === 0) seasons = [random.pick(SeasonNames)];
    for (const s of seasons) q.seasons[s] = true;
    args.push('--seasons', seasons.join(','));
  }
  if (random.next() < 0.25) { q.vagrants = true; args.push('--vagrants'); }
  if (random.next() < 0.25) { q.veryRare = true; args.push('--very-rare'); }
  return { q, args };
}

function randomMarks(random, marks) {
  const chosen = [];
  const count = random.below(4);
  const open = [...marks];
  for (let i = 0; i < count && open.length; ++i) {
    const mark = open.splice(random.below(open.length), 1)[0];
    // A tick box is ticked or left alone: a search refuses N for it (unticked is "not looked
    // at"), so N goes only to the yes/no pairs.
    const value = mark.kind === 'flag' ? 'Y'
      : mark.kind === 'yesno' ? random.pick(['Y', 'N'])
      : random.pick(mark.entries).text.trim();
    chosen.push(`${mark.name}=${value}`);
  }
  return chosen;
}

function main() {
  const o = options(process.argv);
  const random = generator(o.seed);
  // featherly-query reads settings.cfg from the user's folder as well: an empty one here.
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'featherly-parity-'));
  const env = { ...process.env, XDG_CONFIG_HOME: path.join(home, 'config'),
                XDG_DATA_HOME: path.join(home, 'data') };
  const native = (args) => new Promise((resolve) => {
    execFile(o.query, [...args, '--json'], { env, maxBuffer: 1 << 26 }, (error, stdout) => {
      resolve(error ? { error: error.code } : { text: stdout.replace(/\n$/, '') });
    });
  });

  return startEngine(o.engine).then(async (engine) => {
    writeDataSet(engine, o.data);
    const failure = engine.load(ProgramDirectory);
    if (failure) throw new Error(`the engine cannot load the web data set: ${failure}`);
    const groups = JSON.parse(engine.groups());
    const regions = JSON.parse(engine.regions());
    const names = JSON.parse(engine.index()).species;
    const marks = new Map(groups.map((g) => [g.searchType, JSON.parse(engine.marks(g.searchType))]));

    const cases = [];
    for (let i = 0; i < o.searches; ++i) {
      const group = groups[i % groups.length].searchType;
      // Every other search also asks for the Best matches, half of those for a date.
      const ranked = i % 2 === 1;
      const { q, args } = randomQuestion(random, regions, ranked && random.next() < 0.5);
      q.group = group;
      q.marks = randomMarks(random, marks.get(group));
      q.closest = random.next() < 0.6;
      const native = ['search', String(group), ...q.marks.flatMap((m) => ['--mark', m]), ...args];
      if (q.closest) native.push('--closest');
      if (ranked) {
        q.ranked = true;
        native.push('--ranked');
        if (random.next() < 0.3) {
          q.top = 1 + random.below(20);
          native.push('--top', String(q.top));
        }
      }
      cases.push({ kind: ranked ? 'ranked search' : 'search', args: native, wasm: () => engine.search(q) });
    }
    const units = () => random.pick(['inches', 'centimetres']);
    for (let i = 0; i < o.species; ++i) {
      const name = random.pick(names);
      const q = { region: random.pick(regions).code, units: units(), book: 1 + random.below(5) };
      cases.push({ kind: 'show', args: ['show', name, '--region', String(q.region), '--units', q.units,
                                        '--book', String(q.book)],
                   wasm: () => engine.describe(name, q) });
    }
    for (let i = 0; i < o.comparisons; ++i) {
      // Look-alikes as a birder compares them: species that one search lists together.
      const group = random.pick(groups).searchType;
      const listed = JSON.parse(engine.search({ group, marks: randomMarks(random, marks.get(group)) })).species;
      const pool = listed.length >= 2 ? listed : names;
      const chosen = new Set();
      const wanted = 2 + random.below(3);
      while (chosen.size < Math.min(wanted, pool.length)) chosen.add(random.pick(pool));
      const q = { region: random.pick(regions).code, units: units() };
      cases.push({ kind: 'compare', args: ['compare', ...chosen, '--region', String(q.region), '--units', q.units],
                   wasm: () => engine.compare([...chosen], q) });
    }

    const tally = {};
    const failures = [];
    const started = Date.now();
    let next = 0;
    const worker = async () => {
      while (next < cases.length) {
        const c = cases[next++];
        const wasm = c.wasm();
        const expected = await native(c.args);
        tally[c.kind] = tally[c.kind] || { same: 0, differ: 0, errors: 0 };
        const wasmError = wasm.startsWith('{"error": ');
        if (expected.error !== undefined ? wasmError : wasm === expected.text) {
          ++tally[c.kind].same;
          if (wasmError) ++tally[c.kind].errors;
        } else {
          ++tally[c.kind].differ;
          failures.push({ args: c.args, wasm, native: expected });
        }
      }
    };
    await Promise.all(Array.from({ length: Math.max(1, Math.min(4, os.cpus().length)) }, worker));
    fs.rmSync(home, { recursive: true, force: true });

    for (const f of failures.slice(0, 5)) {
      console.log(`DIFFERS: featherly-query ${f.args.map((a) => JSON.stringify(a)).join(' ')} --json`);
      console.log(`  native: ${(f.native.text ?? `exit status ${f.native.error}`).slice(0, 600)}`);
      console.log(`  wasm:   ${f.wasm.slice(0, 600)}`);
    }
    for (const [kind, t] of Object.entries(tally))
      console.log(`${kind}: ${t.same} the same (${t.errors} of them refused by both), ${t.differ} differ`);
    console.log(`seed ${o.seed}, ${((Date.now() - started) / 1000).toFixed(1)} s`);
    const passed = cases.length - failures.length;
    console.log(`${passed} passed, ${failures.length} failed`);
    process.exitCode = failures.length ? 1 : 0;
  });
}

main().catch((e) => { console.error(e.message); process.exitCode = 1; });
