import { useState } from 'preact/hooks';
import type { Nav } from './app';
import type { Engine } from './engine';

export function Find({ engine, nav }: { engine: Engine; nav: Nav }) {
  const [text, setText] = useState('');
  const found = text.trim() ? engine.find(text.trim()) : undefined;
  return (
    <section aria-labelledby="find-title">
      <h2 id="find-title" class="screen-title">Find</h2>
      <label class="field">Part of a name, a four-letter code or a former name
        <input type="search" value={text} autoFocus autocomplete="off" onInput={(e) => setText(e.currentTarget.value)} />
      </label>
      {found && <p class="count-text" role="status">{found.count === 1 ? '1 species' : `${found.count} species`}</p>}
      {found && (
        <ul class="species-list" aria-label="Found">
          {found.species.map((name) => (
            <li key={name}><button type="button" class="species-row" onClick={() => nav.openSpecies(name, found.species)}><span class="species-name">{name}</span></button></li>
          ))}
        </ul>
      )}
    </section>
  );
}
