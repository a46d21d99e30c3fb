import { useEffect, useState } from 'preact/hooks';
import type { Nav } from './app';
import type { Engine, ListEntry } from './engine';
import { ExportEvery, type SightingStore, type StoredSighting } from './store';

export const ExportFileName = 'featherly-sightings.csv';

export function Sightings({ engine, store, nav }: { engine: Engine; store: SightingStore; nav: Nav }) {
  const [sightings, setSightings] = useState<StoredSighting[] | undefined>();
  const [since, setSince] = useState(0);
  const [persisted, setPersisted] = useState<boolean | undefined>();
  const [view, setView] = useState<'sightings' | 'life'>('sightings');
  const [failure, setFailure] = useState<string | undefined>();
  const reload = async () => {
    try {
      setSightings(await store.all());
      setSince(await store.sinceExport());
    } catch (e) {
      setFailure(e instanceof Error ? e.message : String(e));
    }
  };
  useEffect(() => {
    reload();
    navigator.storage?.persisted?.().then(setPersisted).catch(() => setPersisted(false));
  }, []);

  const exportCsv = async () => {
    if (!sightings) return;
    const blob = new Blob([engine.ebirdCsv(sightings)], { type: 'text/csv' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = ExportFileName;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    await store.exported();
    setSince(0);
  };

  let life: ListEntry[] = [];
  if (sightings && view === 'life') life = engine.speciesList(sightings);
  const newest = sightings ? [...sightings].sort((a, b) => `${b.date} ${b.time}`.localeCompare(`${a.date} ${a.time}`)) : [];
  return (
    <section aria-labelledby="sightings-title">
      <h2 id="sightings-title" class="screen-title">Sightings</h2>
      {persisted === false && (
        <p class="notice" role="note">
          This browser has not promised to keep Featherly's data: if space runs short it may clear your sightings.
          Export them now and then, or install Featherly to the home screen.
        </p>
      )}
      {since >= ExportEvery && (
        <p class="notice" role="note">{since} sightings since your last export. Export them to keep a copy off the phone.</p>
      )}
      {failure && <p class="failure" role="alert">{failure}</p>}
      <div class="mark-actions">
        <button type="button" class="primary" disabled={!sightings?.length} onClick={exportCsv}>Export (eBird CSV)</button>
      </div>
      <div class="segmented" role="tablist" aria-label="Sightings">
        <button type="button" role="tab" aria-selected={view === 'sightings'} onClick={() => setView('sightings')}>
          All sightings ({sightings?.length ?? 0})
        </button>
        <button type="button" role="tab" aria-selected={view === 'life'} onClick={() => setView('life')}>Life list</button>
      </div>
      {sightings && sightings.length === 0 && <p class="note">No sightings yet. Open a species and tap “Log this bird”.</p>}
      {view === 'sightings' ? (
        <ul class="sighting-list" aria-label="All sightings">
          {newest.map((s) => (
            <li key={s.id}>
              <button type="button" class="species-row" onClick={() => s.englishName && nav.openSpecies(s.englishName)}>
                <span class="species-name">{s.englishName}</span>
                <span class="differs">{s.date}{s.time ? ` ${s.time}` : ''} · {s.place} · {s.count ? s.count : 'X'}{s.note ? ` · ${s.note}` : ''}</span>
              </button>
              <button type="button" class="secondary small" aria-label={`Delete the sighting of ${s.englishName} on ${s.date}`}
                onClick={async () => {
                  if (s.id !== undefined && confirm(`Delete the sighting of ${s.englishName} on ${s.date}?`)) {
                    await store.remove(s.id);
                    reload();
                  }
                }}>Delete</button>
            </li>
          ))}
        </ul>
      ) : (
        <ol class="species-list" aria-label="Life list">
          {life.map((e) => (
            <li key={e.code || e.name}>
              <button type="button" class="species-row" onClick={() => nav.openSpecies(e.name)}>
                <span class="species-name">{e.name}</span>
                <span class="differs">first {e.first.date}, {e.first.place} · {e.sightings} {e.sightings === 1 ? 'sighting' : 'sightings'}</span>
              </button>
            </li>
          ))}
        </ol>
      )}
      <p class="hint">Your sightings are kept in this browser on this device only. The export opens in Featherly on the desktop with Import eBird CSV….</p>
    </section>
  );
}
