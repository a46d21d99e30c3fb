import { useEffect, useMemo, useState } from 'preact/hooks';
import type { Nav } from './app';
import { EngineError, type Counts, type Engine, type Mark, type Question, type Region, type SearchAnswer } from './engine';
import { position, type Chosen, type Settings } from './state';

export interface IdentifyState {
  group?: number;
  chosen: Chosen;
  step: 'groups' | 'marks' | 'results';
  results?: 'best' | 'exact';
}

interface Props {
  engine: Engine;
  regions: Region[];
  settings: Settings;
  setSettings(s: Settings): void;
  state: IdentifyState;
  setState(s: IdentifyState): void;
  nav: Nav;
}

// The group pictures' table (data/web/group-pictures.csv): a representative of each group.
let groupPictures: Promise<Map<number, string>> | undefined;
function loadGroupPictures(): Promise<Map<number, string>> {
  groupPictures ??= fetch('group-pictures.csv').then(async (r) => {
    const rows = (await r.text()).split(/\r?\n/).slice(1).filter(Boolean);
    return new Map(rows.map((row) => {
      const comma = row.indexOf(',');
      return [Number(row.slice(0, comma)), row.slice(comma + 1).trim()] as [number, string];
    }));
  });
  return groupPictures;
}

export function markText(mark: Mark, entryIndex: number): string {
  return `${mark.name}=${mark.entries[entryIndex]?.text ?? ''}`;
}

export function entryLabel(mark: Mark, entryIndex: number): string {
  const e = mark.entries[entryIndex];
  if (!e) return '';
  if (mark.kind === 'yesno') return e.text === 'Y' ? 'Yes' : 'No';
  if (mark.kind === 'flag') return 'Yes';
  return e.text;
}

export function question(settings: Settings, group: number | undefined, marks: Mark[], chosen: Chosen): Question {
  return {
    group,
    region: settings.region,
    seasons: settings.seasons,
    marks: Object.entries(chosen).map(([m, e]) => {
      const mark = marks[Number(m)];
      return mark ? markText(mark, e) : '';
    }).filter(Boolean),
  };
}

export function Identify(props: Props) {
  const { engine, state, setState, settings } = props;
  const groups = useMemo(() => engine.groups(), [engine]);
  const group = groups.find((g) => g.searchType === state.group);
  return (
    <section aria-labelledby="identify-title">
      <h2 id="identify-title" class="screen-title">
        {state.step === 'groups' || !group ? 'Identify' : group.name}
      </h2>
      <Where {...props} />
      {state.step === 'groups' || !group ? (
        <GroupChooser engine={engine} groups={groups}
          onChoose={(g) => {
            setState({ group: g, chosen: {}, step: 'marks' });
            window.scrollTo(0, 0);
          }} />
      ) : (
        <Marks {...props} group={group.searchType} settings={settings} />
      )}
    </section>
  );
}

function Where({ engine, regions, settings, setSettings }: Props) {
  const [locating, setLocating] = useState<string | undefined>();
  const setDate = (date: string) => date && setSettings({ ...settings, date });
  const locate = async () => {
    setLocating('Finding where you are…');
    try {
      const c = await position();
      const code = engine.regionAt(c.latitude, c.longitude);
      if (code < 0) return setLocating('That place is outside the provinces and states; choose the region from the list.');
      setSettings({ ...settings, region: code });
      setLocating(undefined);
    } catch (e) {
      setLocating(`${e instanceof Error ? e.message : String(e)} Choose the region from the list.`);
    }
  };
  const season = (key: keyof Settings['seasons'], label: string) => (
    <label class="check">
      <input type="checkbox" checked={settings.seasons[key]}
        onChange={(e) => setSettings({ ...settings, seasons: { ...settings.seasons, [key]: e.currentTarget.checked } })} />
      {label}
    </label>
  );
  return (
    <details class="where">
      <summary>
        <span class="where-region">{regions.find((r) => r.code === settings.region)?.name ?? 'Choose a region'}</span>
        <span class="where-date">{settings.date}</span>
      </summary>
      <div class="where-body">
        <label class="field">Region
          <select value={String(settings.region)} onChange={(e) => setSettings({ ...settings, region: Number(e.currentTarget.value) })}>
            {regions.map((r) => <option key={r.code} value={String(r.code)}>{r.name}</option>)}
          </select>
        </label>
        <button type="button" class="secondary" onClick={locate}>Use my location</button>
        {locating && <p class="note" role="status">{locating}</p>}
        <label class="field">Date
          <input type="date" value={settings.date} onChange={(e) => setDate(e.currentTarget.value)} />
        </label>
        <fieldset class="seasons">
          <legend>Seasons (set by the date; change them if you like)</legend>
          {season('summer', 'Summer')}
          {season('migrating', 'Migrating')}
          {season('winter', 'Winter')}
        </fieldset>
      </div>
    </details>
  );
}

function GroupChooser({ engine, groups, onChoose }: { engine: Engine; groups: { searchType: number; name: string }[]; onChoose(g: number): void }) {
  const [pictures, setPictures] = useState<Map<number, { file: string; species: string }>>(new Map());
  useEffect(() => {
    loadGroupPictures().then((table) => {
      const out = new Map<number, { file: string; species: string }>();
      for (const [g, species] of table) {
        const media = engine.media(species);
        if (media) out.set(g, { file: media.shown, species });
        else out.set(g, { file: '', species });
      }
      setPictures(out);
    }).catch(() => {});
  }, [engine]);
  return (
    <ul class="groups" aria-label="Bird groups">
      {groups.map((g) => {
        const p = pictures.get(g.searchType);
        return (
          <li key={g.searchType}>
            <button type="button" class="group" onClick={() => onChoose(g.searchType)}>
              {p?.file ? <img src={`data/${p.file}`} alt="" loading="lazy" /> : <span class="no-picture" aria-hidden="true" />}
              <span class="group-name">{g.name}</span>
              {p && <span class="group-example">e.g. {p.species}</span>}
            </button>
          </li>
        );
      })}
    </ul>
  );
}

function Marks(props: Props & { group: number }) {
  const { engine, settings, state, setState, group } = props;
  const marks = useMemo(() => engine.marks(group), [engine, group]);
  // Which marks are open: only their entries are drawn, so a tap redraws what is on screen.
  const [open, setOpen] = useState<Set<number>>(() => new Set([0, 1, ...Object.keys(state.chosen).map(Number)]));
  const q = question(settings, group, marks, state.chosen);
  let counts: Counts | undefined;
  let failure: string | undefined;
  try {
    counts = engine.counts(q);
  } catch (e) {
    failure = e instanceof EngineError ? e.message : String(e);
  }
  const choose = (m: number, e: number) => {
    const chosen = { ...state.chosen };
    if (chosen[m] === e) delete chosen[m];
    else chosen[m] = e;
    setState({ ...state, chosen });
  };
  const chosenCount = Object.keys(state.chosen).length;
  if (state.step === 'results')
    return <Results {...props} marks={marks} q={q} onBack={() => setState({ ...state, step: 'marks' })} />;
  return (
    <div class="marks-screen">
      <div class="count-bar" role="status" aria-live="polite">
        <span class="count-text">{counts?.text ?? failure}</span>
        <button type="button" class="primary" onClick={() => { setState({ ...state, step: 'results' }); window.scrollTo(0, 0); }}>
          Show {counts?.current ?? ''}
        </button>
      </div>
      <div class="mark-actions">
        <button type="button" class="secondary" onClick={() => setState({ chosen: {}, step: 'groups' })}>Groups</button>
        <button type="button" class="secondary" disabled={!chosenCount} onClick={() => setState({ ...state, chosen: {} })}>
          Clear marks
        </button>
      </div>
      {marks.map((mark, m) => {
        const chosen = state.chosen[m];
        const numbers = counts?.marks[m]?.entries ?? [];
        const title = mark.frame && mark.frame !== mark.label && !mark.name.startsWith(mark.label) ? `${mark.frame}: ${mark.label}` : mark.name;
        return (
          <details key={mark.name} class="mark" data-mark={mark.name} open={open.has(m)}
            onToggle={(e) => {
              const isOpen = (e.currentTarget as HTMLDetailsElement).open;
              if (isOpen !== open.has(m)) {
                const next = new Set(open);
                if (isOpen) next.add(m);
                else next.delete(m);
                setOpen(next);
              }
            }}>
            <summary>
              <span class="mark-name">{title}</span>
              {chosen !== undefined && <span class="mark-chosen">{entryLabel(mark, chosen)}</span>}
            </summary>
            {open.has(m) && <div class={mark.kind === 'option' ? 'entries long' : 'entries'} role="group" aria-label={title}>
              {mark.entries.map((entry, e) => {
                const n = numbers[e] ?? 0;
                const selected = chosen === e;
                const grey = n === 0 && !selected;
                return (
                  <button type="button" key={e} class={selected ? 'entry selected' : grey ? 'entry grey' : 'entry'}
                    aria-pressed={selected} aria-disabled={grey} title={entry.description || undefined} data-entry={entry.text}
                    onClick={() => !grey && choose(m, e)}>
                    <span class="entry-text">{entryLabel(mark, e)}</span>
                    <span class="entry-count"><span aria-hidden="true">{n}</span><span class="sr-only">, {n === 1 ? '1 species' : `${n} species`}</span></span>
                  </button>
                );
              })}
            </div>}
          </details>
        );
      })}
      <button type="button" class="primary wide" onClick={() => { setState({ ...state, step: 'results' }); window.scrollTo(0, 0); }}>
        Show {counts?.current ?? ''} species
      </button>
      <p class="hint">Tap an entry again to clear it.</p>
    </div>
  );
}

function Results(props: Props & { marks: Mark[]; q: Question; onBack(): void }) {
  const { engine, state, setState, q, nav, onBack } = props;
  let answer: SearchAnswer | undefined;
  let failure: string | undefined;
  try {
    answer = engine.search({ ...q, closest: true, ranked: true, top: 20 });
  } catch (e) {
    failure = e instanceof Error ? e.message : String(e);
  }
  // Best matches where the engine ranks; the exact list is always one tap away.
  const best = answer?.ranked;
  const tab = best ? state.results ?? 'best' : 'exact';
  const names = answer ? [...answer.species, ...(answer.close ?? []).map((c) => c.name)] : [];
  const open = (name: string) => nav.openSpecies(name, tab === 'best' && best ? best.map((b) => b.name) : names);
  return (
    <div class="results">
      <div class="mark-actions">
        <button type="button" class="secondary" onClick={onBack}>Marks</button>
        <button type="button" class="secondary" onClick={() => setState({ chosen: {}, step: 'groups' })}>New bird</button>
      </div>
      {best && (
        <div class="segmented" role="tablist" aria-label="Results">
          <button type="button" role="tab" aria-selected={tab === 'best'} onClick={() => setState({ ...state, results: 'best' })}>Best matches</button>
          <button type="button" role="tab" aria-selected={tab === 'exact'} onClick={() => setState({ ...state, results: 'exact' })}>
            Exact list ({answer?.count ?? 0})
          </button>
        </div>
      )}
      {failure && <p class="failure" role="alert">{failure}</p>}
      {tab === 'best' && best ? (
        <ol class="species-list best" aria-label="Best matches">
          {best.map((b) => {
            // Worded as the desktop's Best matches tab words them.
            const worded = (kind: 'no' | 'near') => b.marks.filter((m) => m.agreement === kind)
              .map((m) => `${m.label}: ${m.chosen} (the record: ${m.record})`).join('; ');
            const no = worded('no');
            const near = worded('near');
            return (
              <li key={b.name}>
                <button type="button" class="species-row" onClick={() => open(b.name)}>
                  <span class="species-name">{b.name} <span class="score">{b.score}%</span></span>
                  <span class="bar" aria-hidden="true"><span style={{ width: `${Math.max(0, Math.min(100, b.score))}%` }} /></span>
                  {no && <span class="differs">Disagrees: {no}</span>}
                  {near && <span class="differs">Near: {near}</span>}
                </button>
              </li>
            );
          })}
        </ol>
      ) : answer && (
        <>
          <p class="count-text">{answer.count === 1 ? '1 species' : `${answer.count} species`} in {answer.region}</p>
          <ul class="species-list" aria-label="Exact list">
            {answer.species.map((name) => (
              <li key={name}><button type="button" class="species-row" onClick={() => open(name)}><span class="species-name">{name}</span></button></li>
            ))}
          </ul>
          {answer.close && answer.close.length > 0 && (
            <>
              <h3 class="section-title">Close matches</h3>
              <ul class="species-list" aria-label="Close matches">
                {answer.close.map((c) => (
                  <li key={c.name}>
                    <button type="button" class="species-row" onClick={() => open(c.name)}>
                      <span class="species-name">{c.name}</span>
                      {c.differs && c.differs.length > 0 && (
                        <span class="differs">{c.differs.map((d) => `${d.label}: ${d.record}, not ${d.chosen}`).join('; ')}</span>
                      )}
                      {!c.differs?.length && c.reason === 'season' && <span class="differs">Not in the chosen seasons</span>}
                      {!c.differs?.length && c.reason === 'option' && <span class="differs">Left out as a vagrant or very rare</span>}
                    </button>
                  </li>
                ))}
              </ul>
            </>
          )}
        </>
      )}
    </div>
  );
}
