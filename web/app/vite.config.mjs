// Builds the app into FEATHERLY_WEB_OUT and puts beside it what the build tree made: the
// engine (featherly-engine.js, .wasm), the web data set, the icon and the group pictures'
// table, then writes the list the service worker keeps offline. Nothing comes from a network.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';

const here = path.dirname(fileURLToPath(import.meta.url));
const top = path.resolve(here, '../..');
const build = path.resolve(process.env.FEATHERLY_BUILD_DIR ?? path.join(top, 'build'));
const engineDir = path.join(build, 'wasm/web/engine');
const dataDir = path.join(build, 'web/data');
const iconDir = path.join(build, 'icons');
const outDir = path.resolve(process.env.FEATHERLY_WEB_OUT ?? path.join(build, 'web/app/dist'));

function need(file) {
  if (!fs.existsSync(file))
    throw new Error(`${file} is missing: build the tree first (./scripts/test.sh or cmake --build build)`);
  return file;
}

function copy(from, to) {
  fs.mkdirSync(path.dirname(to), { recursive: true });
  fs.copyFileSync(from, to);
}

function filesUnder(dir, base = dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const full = path.join(dir, e.name);
    return e.isDirectory() ? filesUnder(full, base) : [path.relative(base, full).split(path.sep).join('/')];
  });
}

function featherlyAssets() {
  return {
    name: 'featherly-assets',
    apply: 'build',
    writeBundle() {
      for (const name of ['featherly-engine.js', 'featherly-engine.wasm'])
        copy(need(path.join(engineDir, name)), path.join(outDir, 'engine', name));
      const manifest = JSON.parse(fs.readFileSync(need(path.join(dataDir, 'manifest.json')), 'utf8'));
      fs.rmSync(path.join(outDir, 'data'), { recursive: true, force: true });
      copy(path.join(dataDir, 'manifest.json'), path.join(outDir, 'data/manifest.json'));
      for (const file of manifest.files) copy(need(path.join(dataDir, file.path)), path.join(outDir, 'data', file.path));
      copy(need(path.join(top, 'data/web/group-pictures.csv')), path.join(outDir, 'group-pictures.csv'));
      copy(need(path.join(iconDir, 'scalable/featherly.svg')), path.join(outDir, 'icons/featherly.svg'));
      for (const size of [128, 256]) copy(need(path.join(iconDir, `${size}x${size}/featherly.png`)), path.join(outDir, `icons/featherly-${size}.png`));
      fs.writeFileSync(path.join(outDir, 'manifest.webmanifest'), JSON.stringify({
        name: 'Featherly',
        short_name: 'Featherly',
        description: 'Name a bird seen in Canada or the United States, offline.',
        start_url: './',
        scope: './',
        display: 'standalone',
        background_color: '#f6f4ee',
        theme_color: '#2f5d3a',
        icons: [
          { src: 'icons/featherly-128.png', sizes: '128x128', type: 'image/png' },
          { src: 'icons/featherly-256.png', sizes: '256x256', type: 'image/png' },
          { src: 'icons/featherly.svg', sizes: 'any', type: 'image/svg+xml', purpose: 'any' },
        ],
      }, null, 2));
      // The app's own files (the data set has its manifest); the version changes with any
      // byte of either, so a new build is a new service worker and a new cache.
      const shell = filesUnder(outDir).filter((f) => !f.startsWith('data/') && f !== 'sw.js' && f !== 'offline.json').sort();
      const hash = createHash('sha256');
      for (const f of shell) hash.update(f).update(fs.readFileSync(path.join(outDir, f)));
      const dataVersion = createHash('sha256').update(fs.readFileSync(path.join(dataDir, 'manifest.json'))).digest('hex').slice(0, 16);
      hash.update(dataVersion);
      const version = hash.digest('hex').slice(0, 16);
      fs.writeFileSync(path.join(outDir, 'offline.json'), JSON.stringify({ version, dataVersion, shell }));
      // The worker learns its version from its own script, so that a new build changes it.
      const sw = path.join(outDir, 'sw.js');
      fs.writeFileSync(sw, `self.FEATHERLY_VERSION = ${JSON.stringify(version)};\nself.FEATHERLY_DATA_VERSION = ${JSON.stringify(dataVersion)};\n` + fs.readFileSync(sw, 'utf8'));
    },
  };
}

export default defineConfig({
  base: './',
  publicDir: false,
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  build: {
    outDir,
    emptyOutDir: true,
    target: 'es2022',
    rollupOptions: {
      input: { index: path.join(here, 'index.html'), sw: path.join(here, 'src/sw.ts') },
      output: { entryFileNames: (chunk) => (chunk.name === 'sw' ? 'sw.js' : 'assets/[name]-[hash].js') },
    },
  },
  plugins: [featherlyAssets()],
});
