import { dataCacheName } from './offline';

// The web engine: the same C++ models the desktop program runs, compiled to WebAssembly.
// Every answer the app shows comes from here; this file only moves data in and JSON out.

export interface Question {
  group?: number;
  marks?: string[];
  region?: number;
  seasons?: { summer: boolean; migrating: boolean; winter: boolean };
  vagrants?: boolean;
  veryRare?: boolean;
  units?: 'inches' | 'centimetres';
  book?: number;
  closest?: boolean;
  ranked?: boolean;  // search: add the Best matches
  top?: number;
}

export interface Group { searchType: number; name: string }
export interface Entry { text: string; code: number; caption: string; description: string }
export interface Mark {
  name: string;
  label: string;
  frame: string;
  kind: 'list' | 'option' | 'flag' | 'yesno' | 'oneOfFlags';
  column: number;
  entries: Entry[];
}
export interface Region { code: number; name: string }
export interface Counts { current: number; text: string; marks: { cleared: number; entries: number[] }[] }
export interface Differs { label: string; chosen: string; record: string }
export interface CloseMatch { name: string; reason: string; differs?: Differs[] }
export interface MarkAgreement { label: string; chosen: string; agreement: 'yes' | 'near' | 'no'; record: string }
export interface BestMatch { name: string; score: number; status: string; marks: MarkAgreement[] }
export interface SearchAnswer {
  list: string;
  searchType: number;
  region: string;
  count: number;
  species: string[];
  close?: CloseMatch[];
  ranked?: BestMatch[];
}
export interface Description {
  name: string;
  indexName: string;
  formerNames: string[];
  family: string;
  size: string;
  region: string;
  status: string[];
  pictures: string[];
  recording: boolean;
  recordingNote?: string;
  page: string;
  account: string;
  ranges: Record<string, string[]>;
}
export interface Media {
  pictures: { caption: string; file: string }[];
  shown: string;
  song: string | null;
  songNote?: string;
}
export interface RangeColour {
  code: number;
  name: string;
  status: string;
  fill: string;
  ink: string;
  pattern: 'solid' | 'hatch' | 'dots' | 'sparseDots';
}
export interface Outlines {
  bounds: [number, number, number, number];
  regions: { code: number; name: string; inside: [number, number]; rings: number[][] }[];
  legend: { caption: string; fill: string; ink: string; pattern: RangeColour['pattern'] }[];
}
export interface Comparison {
  region: string;
  species: { name: string; indexName: string; family: string; size: string; groups: string[] }[];
  rows: { label: string; group: string; kind: string; cells: { applies: boolean; entries: string[] }[] }[];
}
export interface Taxon { code: string; scientificName: string; englishName: string }
export interface Sighting {
  code?: string;
  scientificName?: string;
  englishName?: string;
  date?: string;
  time?: string;
  region?: string;
  place?: string;
  count?: number;
  plumage?: string;
  identification?: string;
  note?: string;
}
export interface ListEntry {
  name: string;
  code: string;
  scientificName: string;
  sightings: number;
  first: { date: string; place: string; region: string };
}

// The module's own calls, as embind exposes them (JSON text in most answers).
interface Module {
  FS: { mkdirTree(path: string): void; writeFile(path: string, data: Uint8Array): void };
  load(dir: string): string;
  groups(): string;
  marks(searchType: number): string;
  regions(): string;
  index(): string;
  search(q: Question): string;
  counts(q: Question): string;
  describe(name: string, q: Question): string;
  compare(names: string[], q: Question): string;
  rangeColours(name: string): string;
  outlines(): string;
  taxon(name: string): string;
  subnational(code: number): string;
  find(text: string): string;
  regionAt(lat: number, lon: number): number;
  ebirdCsv(sightings: Sighting[]): string;
  speciesList(sightings: Sighting[], q: { year?: number; region?: string }): string;
  media?: (name: string) => string;
  seasonsOfDate(date: string, region: number): string;
}

declare global {
  interface Window { createFeatherlyEngine?: (options: object) => Promise<Module> }
}

export class EngineError extends Error {}

function parsed<T>(text: string): T {
  const value = JSON.parse(text) as T | { error: string };
  if (value && typeof value === 'object' && 'error' in value && typeof value.error === 'string')
    throw new EngineError(value.error);
  return value as T;
}

export interface DataFile { path: string; size: number; sha256: string; firstScreen?: boolean }
export interface DataManifest { bytes: number; firstScreenBytes: number; files: DataFile[] }

const ProgramDirectory = '/featherly';
// What the engine reads; the pictures and songs stay with the page.
export const isEngineFile = (path: string) => /\.(dat|txt|map|lst)$/.test(path);

function loadScript(src: string): Promise<void> {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = () => resolve();
    script.onerror = () => reject(new Error(`${src} could not be loaded`));
    document.head.append(script);
  });
}

// From the offline cache when it holds the file; else fetched and put there, so that the
// service worker, installing after the first start, need not fetch it again.
async function bytesOf(url: string, cache: Cache | undefined): Promise<Uint8Array> {
  const cached = await cache?.match(url);
  if (cached) return new Uint8Array(await cached.arrayBuffer());
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  if (cache) await cache.put(url, response.clone()).catch(() => {});
  return new Uint8Array(await response.arrayBuffer());
}

export class Engine {
  private outlinesCache: Outlines | undefined;
  private constructor(private readonly m: Module, readonly manifest: DataManifest) {}

  static async start(): Promise<Engine> {
    const manifestResponse = await fetch('data/manifest.json');
    if (!manifestResponse.ok) throw new Error('data/manifest.json could not be read');
    const manifest = (await manifestResponse.json()) as DataManifest;
    await loadScript('engine/featherly-engine.js');
    const create = window.createFeatherlyEngine;
    if (!create) throw new Error('engine/featherly-engine.js did not define the engine');
    const files = manifest.files.filter((f) => isEngineFile(f.path));
    const cacheName = 'caches' in window ? await dataCacheName().catch(() => undefined) : undefined;
    const cache = cacheName ? await caches.open(cacheName).catch(() => undefined) : undefined;
    const [module, contents] = await Promise.all([
      create({ locateFile: (name: string) => `engine/${name}`, print: () => {}, printErr: () => {} }),
      Promise.all(files.map((f) => bytesOf(`data/${encodeURI(f.path)}`, cache))),
    ]);
    files.forEach((f, i) => {
      const target = `${ProgramDirectory}/${f.path}`;
      module.FS.mkdirTree(target.slice(0, target.lastIndexOf('/')));
      module.FS.writeFile(target, contents[i] as Uint8Array);
    });
    const failure = module.load(ProgramDirectory);
    if (failure) throw new EngineError(failure);
    return new Engine(module, manifest);
  }

  groups = () => parsed<Group[]>(this.m.groups());
  marks = (searchType: number) => parsed<Mark[]>(this.m.marks(searchType));
  regions = () => parsed<Region[]>(this.m.regions());
  search = (q: Question) => parsed<SearchAnswer>(this.m.search(q));
  counts = (q: Question) => parsed<Counts>(this.m.counts(q));
  describe = (name: string, q: Question) => parsed<Description>(this.m.describe(name, q));
  compare = (names: string[], q: Question) => parsed<Comparison>(this.m.compare(names, q));
  rangeColours = (name: string) => parsed<RangeColour[]>(this.m.rangeColours(name));
  outlines = () => (this.outlinesCache ??= parsed<Outlines>(this.m.outlines()));
  taxon = (name: string) => parsed<Taxon>(this.m.taxon(name));
  subnational = (code: number) => this.m.subnational(code);
  find = (text: string) => parsed<{ count: number; species: string[] }>(this.m.find(text));
  regionAt = (lat: number, lon: number) => this.m.regionAt(lat, lon);
  ebirdCsv = (sightings: Sighting[]) => this.m.ebirdCsv(sightings);
  speciesList = (sightings: Sighting[]) => parsed<ListEntry[]>(this.m.speciesList(sightings, {}));
  media = (name: string): Media | undefined => (this.m.media ? parsed<Media>(this.m.media(name)) : undefined);
  // The seasons a date stands for in a region (the engine's table of them).
  seasonsOfDate = (date: string, region: number): NonNullable<Question['seasons']> => {
    const s = parsed<{ summer: boolean; migrating: boolean; winter: boolean }>(this.m.seasonsOfDate(date, region));
    return { summer: s.summer, migrating: s.migrating, winter: s.winter };
  };
}
