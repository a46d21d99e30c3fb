import { useState } from 'preact/hooks';
import type { Engine } from './engine';
import { nowTime, position, type Settings } from './state';
import { askPersistence, type SightingStore } from './store';

interface Props {
  engine: Engine;
  store: SightingStore;
  settings: Settings;
  name: string;
  plumage: string;
  onDone(message?: string): void;
}

export function LogForm({ engine, store, settings, name, plumage, onDone }: Props) {
  const [date, setDate] = useState(settings.date);
  const [time, setTime] = useState(nowTime());
  const [region, setRegion] = useState(engine.subnational(settings.region));
  const [place, setPlace] = useState('');
  const [count, setCount] = useState('1');
  const [note, setNote] = useState('');
  const [message, setMessage] = useState<string | undefined>();
  const regions = engine.regions().map((r) => ({ name: r.name, code: engine.subnational(r.code) })).filter((r) => r.code);

  const locate = async () => {
    setMessage('Finding where you are…');
    try {
      const c = await position();
      const code = engine.regionAt(c.latitude, c.longitude);
      const sub = code >= 0 ? engine.subnational(code) : '';
      if (sub) setRegion(sub);
      if (!place) setPlace(`${c.latitude.toFixed(5)}, ${c.longitude.toFixed(5)}`);
      setMessage(undefined);
    } catch (e) {
      setMessage(e instanceof Error ? e.message : String(e));
    }
  };

  const save = async (e: Event) => {
    e.preventDefault();
    if (!date) return setMessage('Give the date of the sighting.');
    if (!place.trim()) return setMessage('Say where you saw it.');
    const trimmed = count.trim();
    const n = trimmed === '' || trimmed.toUpperCase() === 'X' ? 0 : Number(trimmed);
    if (!Number.isInteger(n) || n < 0 || n > 999999) return setMessage('The count is a whole number, or X for present.');
    try {
      const taxon = engine.taxon(name);
      await store.add({ ...taxon, date, time, region, place: place.trim(), count: n, plumage, note: note.trim(), loggedAt: new Date().toISOString() });
      await askPersistence();
      onDone(`Logged ${taxon.englishName} on ${date}.`);
    } catch (err) {
      setMessage(`Not logged: ${err instanceof Error ? err.message : String(err)}`);
    }
  };

  return (
    <form class="log-form" onSubmit={save} aria-label={`Log ${name}`}>
      <h3 class="section-title">Log {name}</h3>
      <div class="row">
        <label class="field">Date<input type="date" required value={date} onInput={(e) => setDate(e.currentTarget.value)} /></label>
        <label class="field">Time<input type="time" value={time} onInput={(e) => setTime(e.currentTarget.value)} /></label>
      </div>
      <label class="field">Place<input type="text" required value={place} autocomplete="off" onInput={(e) => setPlace(e.currentTarget.value)} /></label>
      <div class="row">
        <label class="field">Province or state
          <select value={region} onChange={(e) => setRegion(e.currentTarget.value)}>
            <option value="">Not given</option>
            {regions.map((r) => <option key={r.code} value={r.code}>{r.name}</option>)}
          </select>
        </label>
        <label class="field">Count<input type="text" inputMode="numeric" value={count} onInput={(e) => setCount(e.currentTarget.value)} aria-describedby="count-hint" /></label>
      </div>
      <p id="count-hint" class="hint">X or empty: present, not counted.</p>
      <button type="button" class="secondary" onClick={locate}>Use my location</button>
      <label class="field">Note<textarea rows={2} value={note} onInput={(e) => setNote(e.currentTarget.value)} /></label>
      {message && <p class="note" role="alert">{message}</p>}
      <div class="mark-actions">
        <button type="submit" class="primary">Save sighting</button>
        <button type="button" class="secondary" onClick={() => onDone()}>Cancel</button>
      </div>
    </form>
  );
}
