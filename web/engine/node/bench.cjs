// The web engine's speed under Node.js: loading the web data set (writing its files into the
// in-memory file system and load()) and the songbird questions of session_bench.cpp, each the
// median of interleaved runs, printed as "name|microseconds" lines for scripts/bench.sh.
//   node bench.cjs ENGINE_DIR WEB_DATA_DIR [RUNS]
'use strict';
const { ProgramDirectory, startEngine, writeDataSet } = require('./engine.cjs');

const [engineDir, dataDir, runsText] = process.argv.slice(2);
const runs = Math.max(5, Number(runsText || 7));
const median = (list) => {
  const s = [...list].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
// Microseconds a call takes, averaged over enough calls to last about 50 ms.
function timed(f) {
  let n = 1;
  for (;;) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < n; ++i) f();
    const us = Number(process.hrtime.bigint() - start) / 1000;
    if (us > 50000 || n >= 1 << 20) return us / n;
    n *= 2;
  }
}

(async () => {
  const question = {
    group: 12,
    marks: ['Upperpart Colours/Dominant=Brown', 'Wing Bars=Y', 'Size=Sparrow-sized'],
    region: 6,
  };
  const loads = [];
  const engines = [];
  for (let i = 0; i < runs; ++i) {
    const engine = await startEngine(engineDir);
    const start = process.hrtime.bigint();
    writeDataSet(engine, dataDir);
    const failure = engine.load(ProgramDirectory);
    loads.push(Number(process.hrtime.bigint() - start) / 1000);
    if (failure) throw new Error(failure);
    engines.push(engine);
  }
  const engine = engines[0];
  const calls = {
    'engine/songbird search': () => engine.search(question),
    'engine/songbird live counts': () => engine.counts(question),
    'engine/songbird close matches': () => engine.search({ ...question, closest: true }),
    'engine/songbird best matches': () => engine.search({ ...question, ranked: true, date: '2025-05-20' }),
  };
  for (const [name, f] of Object.entries(calls))
    if (f().startsWith('{"error"')) throw new Error(`${name}: ${f()}`);
  const figures = Object.fromEntries(Object.keys(calls).map((name) => [name, []]));
  for (let i = 0; i < runs; ++i)
    for (const [name, f] of Object.entries(calls)) figures[name].push(timed(f));
  console.log(`engine/load|${median(loads).toFixed(3)}`);
  for (const [name, list] of Object.entries(figures)) console.log(`${name}|${median(list).toFixed(3)}`);
})().catch((e) => { console.error(e.message); process.exitCode = 1; });
