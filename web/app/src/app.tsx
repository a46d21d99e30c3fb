import { useEffect, useMemo, useState } from 'preact/hooks';
import { About } from './about';
import type { Engine } from './engine';
import { Find } from './find';
import { Identify, type IdentifyState } from './identify';
import { fillDataCache, type OfflineState } from './offline';
import { Sightings } from './sightings';
import { SpeciesPage } from './species';
import { loadSettings, saveSettings, type Settings } from './state';
import { askPersistence, type SightingStore } from './store';

type Tab = 'identify' | 'find' | 'sightings' | 'about';
const tabs: { id: Tab; label: string }[] = [
  { id: 'identify', label: 'Identify' },
  { id: 'find', label: 'Find' },
  { id: 'sightings', label: 'Sightings' },
  { id: 'about', label: 'About' },
];

export interface Nav {
  openSpecies(name: string, lookAlikes?: string[]): void;
}

export function App({ engine, store }: { engine: Engine; store: SightingStore }) {
  const regions = useMemo(() => engine.regions(), [engine]);
  const fallback = regions.find((r) => r.name === 'North America')?.code ?? regions[0]?.code ?? 0;
  // The date stands for the seasons of its month in the region; the user may change them after.
  const dated = (s: Settings): Settings => {
    try {
      return { ...s, seasons: engine.seasonsOfDate(s.date, s.region) };
    } catch {
      return s;
    }
  };
  const [settings, setSettingsState] = useState<Settings>(() => dated(loadSettings(fallback)));
  const setSettings = (s: Settings) => {
    const next = s.date !== settings.date || s.region !== settings.region ? dated(s) : s;
    saveSettings(next);
    setSettingsState(next);
  };
  const [tab, setTab] = useState<Tab>('identify');
  const [identify, setIdentify] = useState<IdentifyState>({ chosen: {}, step: 'groups' });
  const [species, setSpecies] = useState<{ name: string; lookAlikes: string[] } | undefined>();
  const [offline, setOffline] = useState<OfflineState | undefined>();

  useEffect(() => {
    fillDataCache(engine.manifest, setOffline).catch(() => {});
    // Installed apps are often granted at once; otherwise the Sightings screen says so.
    askPersistence().catch(() => {});
  }, [engine]);

  // The phone's back gesture closes the species page first.
  useEffect(() => {
    const back = () => setSpecies(undefined);
    window.addEventListener('popstate', back);
    return () => window.removeEventListener('popstate', back);
  }, []);

  const nav: Nav = {
    openSpecies(name, lookAlikes = []) {
      if (!species) history.pushState({ species: name }, '');
      setSpecies({ name, lookAlikes: lookAlikes.filter((n) => n !== name) });
      window.scrollTo(0, 0);
    },
  };
  const closeSpecies = () => (history.state?.species ? history.back() : setSpecies(undefined));

  return (
    <div class="shell">
      <header class="top">
        <h1 class="brand"><img src="icons/featherly.svg" alt="" width="28" height="28" />Featherly</h1>
        <OfflineBadge state={offline} />
      </header>
      <main id="main" class="content">
        {species ? (
          <SpeciesPage key={species.name} engine={engine} store={store} settings={settings} name={species.name}
            lookAlikes={species.lookAlikes} nav={nav} onClose={closeSpecies} />
        ) : tab === 'identify' ? (
          <Identify engine={engine} regions={regions} settings={settings} setSettings={setSettings}
            state={identify} setState={setIdentify} nav={nav} />
        ) : tab === 'find' ? (
          <Find engine={engine} nav={nav} />
        ) : tab === 'sightings' ? (
          <Sightings engine={engine} store={store} nav={nav} />
        ) : (
          <About engine={engine} offline={offline} />
        )}
      </main>
      <nav class="tabs" aria-label="Screens">
        {tabs.map((t) => (
          <button type="button" key={t.id} class={!species && tab === t.id ? 'tab current' : 'tab'}
            aria-current={!species && tab === t.id ? 'page' : undefined}
            onClick={() => {
              if (species) closeSpecies();
              setTab(t.id);
            }}>
            {t.label}
          </button>
        ))}
      </nav>
    </div>
  );
}

function OfflineBadge({ state }: { state: OfflineState | undefined }) {
  if (!state) return null;
  if (state.complete) return <p class="badge ready" role="status">Available offline</p>;
  const percent = state.total ? Math.floor((100 * state.done) / state.total) : 0;
  return (
    <p class="badge" role="status" title={state.failed}>
      {state.failed ? 'Offline copy incomplete' : `Saving for offline use ${percent}%`}
      <progress max={100} value={percent} aria-label="Saved for offline use" />
    </p>
  );
}
