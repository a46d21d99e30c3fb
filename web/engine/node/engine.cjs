// Starts the web engine under Node.js with a data set from disk, as the app does in a
// browser: the files go into the in-memory file system under one program directory, then
// load() reads them. Under Node the module is handed its bytes (wasmBinary), since its
// loader's fetch cannot read a file path.
'use strict';
const fs = require('fs');
const path = require('path');

const ProgramDirectory = '/featherly';

// The files of `dir` (relative paths, sorted), leaving out those `skip` names.
function filesUnder(dir, skip = () => false) {
  const out = [];
  const walk = (relative) => {
    for (const entry of fs.readdirSync(path.join(dir, relative), { withFileTypes: true })) {
      const name = relative ? `${relative}/${entry.name}` : entry.name;
      if (entry.isDirectory()) walk(name);
      else if (!skip(name)) out.push(name);
    }
  };
  walk('');
  return out.sort();
}

// The engine's module, from the folder holding featherly-engine.js and .wasm.
async function startEngine(engineDir) {
  const create = require(path.resolve(engineDir, 'featherly-engine.js'));
  return create({
    wasmBinary: fs.readFileSync(path.resolve(engineDir, 'featherly-engine.wasm')),
    print: () => {},
    printErr: (text) => process.stderr.write(`${text}\n`),
  });
}

// Writes the data files of `dataDir` into the engine's file system; pictures and songs stay
// out (the engine reads records, never the media). Returns the bytes written.
function writeDataSet(engine, dataDir) {
  const media = (name) => /\.(png|webp|opus|ogg|bmp|wav|pdf)$/i.test(name);
  let bytes = 0;
  for (const name of filesUnder(dataDir, media)) {
    const target = `${ProgramDirectory}/${name}`;
    engine.FS.mkdirTree(path.posix.dirname(target));
    const content = fs.readFileSync(path.join(dataDir, name));
    engine.FS.writeFile(target, content);
    bytes += content.length;
  }
  return bytes;
}

module.exports = { ProgramDirectory, filesUnder, startEngine, writeDataSet };
