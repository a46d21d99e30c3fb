// Keeping the app usable with no signal. The service worker (sw.ts) caches the app and the
// files the engine reads when it installs; the page then fills the same data cache with the
// pictures and songs in the background, reporting progress, and says when all is there.
import type { DataManifest } from './engine';

export interface OfflineState { done: number; total: number; complete: boolean; failed?: string }

interface OfflineList { version: string; dataVersion: string; shell: string[] }

export async function registerWorker(): Promise<void> {
  if (!('serviceWorker' in navigator)) return;
  // A new version installs beside the running one and takes over at the next start, so an
  // identification in progress never changes under the user's hands.
  await navigator.serviceWorker.register('sw.js', { scope: './' });
}

export async function dataCacheName(): Promise<string | undefined> {
  const response = await fetch('offline.json');
  if (!response.ok) return undefined;
  const list = (await response.json()) as OfflineList;
  return `featherly-data-${list.dataVersion}`;
}

// Puts every file of the data set not yet cached into the cache, a few at a time.
export async function fillDataCache(manifest: DataManifest, report: (s: OfflineState) => void): Promise<void> {
  if (!('caches' in window)) return report({ done: 0, total: manifest.bytes, complete: false, failed: 'This browser cannot keep files offline.' });
  const name = await dataCacheName();
  if (!name) return;
  const cache = await caches.open(name);
  const missing: { url: string; size: number }[] = [];
  let done = 0;
  for (const f of manifest.files) {
    const url = new URL(`data/${encodeURI(f.path)}`, location.href).href;
    if (await cache.match(url)) done += f.size;
    else missing.push({ url, size: f.size });
  }
  report({ done, total: manifest.bytes, complete: missing.length === 0 });
  let failed: string | undefined;
  const worker = async () => {
    for (let next = missing.shift(); next; next = missing.shift()) {
      try {
        await cache.add(next.url);
        done += next.size;
      } catch {
        failed = 'Some files could not be fetched; they are tried again at the next start.';
      }
      report({ done, total: manifest.bytes, complete: false });
    }
  };
  await Promise.all([worker(), worker(), worker(), worker()]);
  report(failed ? { done, total: manifest.bytes, complete: false, failed } : { done, total: manifest.bytes, complete: true });
}
