import { useMemo, useRef, useState } from 'preact/hooks';
import type { Nav } from './app';
import type { Comparison, Engine } from './engine';
import { LogForm } from './logform';
import { RangeMap } from './map';
import type { Settings } from './state';
import type { SightingStore } from './store';

interface Props {
  engine: Engine;
  store: SightingStore;
  settings: Settings;
  name: string;
  lookAlikes: string[];
  nav: Nav;
  onClose(): void;
}

export function SpeciesPage({ engine, store, settings, name, lookAlikes, nav, onClose }: Props) {
  const q = { region: settings.region, seasons: settings.seasons };
  const d = useMemo(() => {
    try {
      return engine.describe(name, q);
    } catch (e) {
      return e instanceof Error ? e.message : String(e);
    }
  }, [engine, name, settings.region]);
  const media = useMemo(() => engine.media(name), [engine, name]);
  const [picture, setPicture] = useState(0);
  const [logging, setLogging] = useState(false);
  const [logged, setLogged] = useState<string | undefined>();
  if (typeof d === 'string')
    return (
      <article class="species">
        <button type="button" class="secondary" onClick={onClose}>Back</button>
        <p class="failure" role="alert">{d}</p>
      </article>
    );
  const pictures = media?.pictures ?? [];
  const shown = pictures[picture];
  return (
    <article class="species" aria-labelledby="species-name">
      <div class="mark-actions">
        <button type="button" class="secondary" onClick={onClose}>Back</button>
        <button type="button" class="primary" onClick={() => setLogging(true)}>Log this bird</button>
      </div>
      <h2 id="species-name" class="screen-title">{d.name}</h2>
      <p class="family">{d.family} · {d.size.replace(/\s+/g, ' ').trim()}</p>
      {d.formerNames.length > 0 && <p class="note">Formerly {d.formerNames.join(', ')}</p>}
      {logged && <p class="note good" role="status">{logged}</p>}
      {logging && (
        <LogForm engine={engine} store={store} settings={settings} name={d.name} plumage={shown?.caption ?? ''}
          onDone={(message) => {
            setLogging(false);
            if (message) setLogged(message);
          }} />
      )}
      <figure class="picture">
        {shown ? <img src={`data/${shown.file}`} alt={`${d.name}, ${shown.caption}`} /> :
          media ? <img src={`data/${media.shown}`} alt="No picture" /> : <div class="no-picture large" aria-hidden="true" />}
        {pictures.length > 1 && (
          <div class="segmented" role="tablist" aria-label="Pictures">
            {pictures.map((p, i) => (
              <button type="button" role="tab" key={p.file} aria-selected={i === picture} onClick={() => setPicture(i)}>{p.caption}</button>
            ))}
          </div>
        )}
        {pictures.length === 1 && shown && <figcaption>{shown.caption}</figcaption>}
      </figure>
      <Song file={media?.song ?? null} note={media?.songNote ?? d.recordingNote} name={d.name} />
      <section aria-label="Status">
        <h3 class="section-title">In {d.region}</h3>
        <ul class="status">{d.status.filter((s) => s.trim()).map((s) => <li key={s}>{s.trim()}</li>)}</ul>
      </section>
      <section aria-label="Account" class="account">
        {d.account.split('\n').map((para, i) => <p key={i}>{para}</p>)}
        <p class="note">{d.page.trim()}</p>
      </section>
      <section aria-label="Range map">
        <h3 class="section-title">Range</h3>
        <RangeMap engine={engine} name={name} region={settings.region} ranges={d.ranges} />
      </section>
      <Compare engine={engine} name={name} lookAlikes={lookAlikes} q={q} nav={nav} />
    </article>
  );
}

function Song({ file, note, name }: { file: string | null; note: string | undefined; name: string }) {
  const audio = useRef<HTMLAudioElement>(null);
  const [playing, setPlaying] = useState(false);
  if (!file) return null;
  const toggle = () => {
    const a = audio.current;
    if (!a) return;
    if (playing) {
      a.pause();
      a.currentTime = 0;
    } else {
      a.play().catch(() => setPlaying(false));
    }
  };
  return (
    <div class="song">
      <audio ref={audio} src={`data/${file}`} preload="none" onPlay={() => setPlaying(true)}
        onPause={() => setPlaying(false)} onEnded={() => setPlaying(false)} />
      <button type="button" class="secondary" aria-pressed={playing} onClick={toggle}
        aria-label={playing ? `Stop the song of ${name}` : `Play the song of ${name}`}>
        {playing ? 'Stop song' : 'Play song'}
      </button>
      {note && <span class="note">{note}</span>}
    </div>
  );
}

function Compare({ engine, name, lookAlikes, q, nav }: { engine: Engine; name: string; lookAlikes: string[]; q: object; nav: Nav }) {
  const [other, setOther] = useState('');
  const [typed, setTyped] = useState('');
  const found = typed.length >= 2 ? engine.find(typed).species.filter((n) => n !== name).slice(0, 8) : [];
  let comparison: Comparison | string | undefined;
  if (other) {
    try {
      comparison = engine.compare([name, other], q);
    } catch (e) {
      comparison = e instanceof Error ? e.message : String(e);
    }
  }
  return (
    <section class="compare" aria-labelledby="compare-title">
      <h3 id="compare-title" class="section-title">Compare with a look-alike</h3>
      {lookAlikes.length > 0 && (
        <label class="field">From the list
          <select value={other} onChange={(e) => setOther(e.currentTarget.value)}>
            <option value="">Choose a species</option>
            {lookAlikes.slice(0, 60).map((n) => <option key={n} value={n}>{n}</option>)}
          </select>
        </label>
      )}
      <label class="field">Or by name
        <input type="search" value={typed} placeholder="Part of a name or a code" onInput={(e) => setTyped(e.currentTarget.value)} />
      </label>
      {found.length > 0 && (
        <ul class="chips">{found.map((n) => <li key={n}><button type="button" class="chip" onClick={() => { setOther(n); setTyped(''); }}>{n}</button></li>)}</ul>
      )}
      {typeof comparison === 'string' && <p class="failure" role="alert">{comparison}</p>}
      {comparison && typeof comparison !== 'string' && (
        <div class="table-scroll">
          <table class="comparison">
            <thead>
              <tr><th scope="col">Mark</th>{comparison.species.map((s) => <th scope="col" key={s.name}>{s.name}</th>)}</tr>
            </thead>
            <tbody>
              {comparison.rows.map((r, i) => (
                <tr key={i} class={r.kind === 'tells apart' ? 'apart' : ''}>
                  <th scope="row">{r.label}{r.kind === 'tells apart' && <span class="tag">tells apart</span>}</th>
                  {r.cells.map((c, j) => <td key={j}>{c.applies ? c.entries.join(', ') : '—'}</td>)}
                </tr>
              ))}
            </tbody>
          </table>
          <button type="button" class="link" onClick={() => nav.openSpecies(other, [name])}>Open {other}</button>
        </div>
      )}
    </section>
  );
}
