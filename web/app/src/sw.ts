// The service worker: the app's files and the files the engine reads are cached when it
// installs; everything is then answered from the caches first, so the app starts and
// identifies with no network. A new version waits until every page of the old one is closed
// (no skipWaiting), so it is taken at the next start.
export {};
declare const self: ServiceWorkerGlobalScope & { FEATHERLY_VERSION: string; FEATHERLY_DATA_VERSION: string };

const appCache = `featherly-app-${self.FEATHERLY_VERSION}`;
const dataCache = `featherly-data-${self.FEATHERLY_DATA_VERSION}`;
const engineFile = /\.(dat|txt|map|lst)$/;

interface Manifest { files: { path: string; firstScreen?: boolean }[] }

async function install(): Promise<void> {
  const list = (await (await fetch('offline.json', { cache: 'no-store' })).json()) as { shell: string[] };
  const app = await caches.open(appCache);
  await app.addAll(['./', ...list.shell, 'offline.json']);
  const manifestResponse = await fetch('data/manifest.json', { cache: 'no-store' });
  const manifest = (await manifestResponse.clone().json()) as Manifest;
  const data = await caches.open(dataCache);
  await data.put('data/manifest.json', manifestResponse);
  // What the first screen and the engine need at once; pictures and songs follow from the page.
  const first = manifest.files.filter((f) => f.firstScreen || engineFile.test(f.path)).map((f) => `data/${encodeURI(f.path)}`);
  const missing: string[] = [];
  for (const url of first) if (!(await data.match(url))) missing.push(url);
  await data.addAll(missing);
}

self.addEventListener('install', (event) => event.waitUntil(install()));

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('featherly-') && name !== appCache && name !== dataCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const key = request.mode === 'navigate' ? './' : request;
    const hit = (await (await caches.open(appCache)).match(key, { ignoreSearch: request.mode === 'navigate' })) ??
      (await (await caches.open(dataCache)).match(request));
    return hit ?? fetch(request);
  })());
});
