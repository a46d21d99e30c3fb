// The sightings logged on this device, in the browser's IndexedDB: built into every browser,
// so no library and no download, and it survives going offline. Nothing leaves the device
// except by the user's own export.
import type { Sighting } from './engine';

export interface StoredSighting extends Sighting {
  id?: number;
  loggedAt: string;  // when it was logged, ISO time
}

const DatabaseName = 'featherly';
const Sightings = 'sightings';
const Meta = 'meta';
// After this many sightings logged since the last export the Sightings screen suggests one.
export const ExportEvery = 20;

function request<T>(r: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error ?? new Error('the browser refused the request'));
  });
}

function done(t: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    t.oncomplete = () => resolve();
    t.onerror = () => reject(t.error ?? new Error('the browser could not store it'));
    t.onabort = () => reject(t.error ?? new Error('storing was cut short'));
  });
}

export class SightingStore {
  private constructor(private readonly db: IDBDatabase) {}

  static async open(): Promise<SightingStore> {
    const r = indexedDB.open(DatabaseName, 1);
    r.onupgradeneeded = () => {
      r.result.createObjectStore(Sightings, { keyPath: 'id', autoIncrement: true });
      r.result.createObjectStore(Meta);
    };
    return new SightingStore(await request(r));
  }

  async all(): Promise<StoredSighting[]> {
    const t = this.db.transaction(Sightings, 'readonly');
    return request(t.objectStore(Sightings).getAll() as IDBRequest<StoredSighting[]>);
  }

  // Stores the sighting and counts it toward the next export suggestion, in one transaction.
  async add(s: StoredSighting): Promise<void> {
    const t = this.db.transaction([Sightings, Meta], 'readwrite');
    t.objectStore(Sightings).add(s);
    const meta = t.objectStore(Meta);
    const r = meta.get('sinceExport');
    r.onsuccess = () => meta.put(((r.result as number | undefined) ?? 0) + 1, 'sinceExport');
    await done(t);
  }

  async remove(id: number): Promise<void> {
    const t = this.db.transaction(Sightings, 'readwrite');
    t.objectStore(Sightings).delete(id);
    await done(t);
  }

  async sinceExport(): Promise<number> {
    const t = this.db.transaction(Meta, 'readonly');
    return ((await request(t.objectStore(Meta).get('sinceExport'))) as number | undefined) ?? 0;
  }

  async exported(): Promise<void> {
    const t = this.db.transaction(Meta, 'readwrite');
    t.objectStore(Meta).put(0, 'sinceExport');
    await done(t);
  }
}

// Asks the browser to keep the data even when space runs short; false when it will not.
export async function askPersistence(): Promise<boolean> {
  if (!navigator.storage?.persist) return false;
  if (await navigator.storage.persisted()) return true;
  return navigator.storage.persist();
}
