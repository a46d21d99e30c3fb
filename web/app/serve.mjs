// A static file server for the built app on localhost (service workers need http://localhost
// or https, never file: URLs). Used by scripts/web.sh and the browser tests.
//   node serve.mjs DIST_DIR [PORT]      PORT 0 picks a free one; prints the address
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.opus': 'audio/ogg', '.csv': 'text/csv; charset=utf-8',
  '.dat': 'application/octet-stream', '.map': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
  '.lst': 'text/plain; charset=utf-8',
};

// `served(bytes)` is told the size of each file sent, for the benchmark's transfer sizes.
export function serve(root, port = 0, host = '127.0.0.1', served = () => {}) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url ?? '/', 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    let file = path.join(base, name);
    if (!file.startsWith(base)) return res.writeHead(403).end();
    if (name.endsWith('/')) file = path.join(file, 'index.html');
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) return res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      res.writeHead(200, {
        'Content-Type': types[path.extname(file).toLowerCase()] ?? 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
      });
      if (req.method === 'HEAD') return res.end();
      served(stat.size);
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2);
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`usage: node serve.mjs DIST_DIR [PORT] (no index.html in ${root ?? 'DIST_DIR'}: build the app first)`);
    process.exit(2);
  }
  const server = await serve(root, Number(port ?? 8080));
  console.log(`Featherly is served at http://localhost:${server.address().port}/ (Ctrl+C stops)`);
}
