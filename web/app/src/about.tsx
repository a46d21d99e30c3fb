import type { Engine } from './engine';
import type { OfflineState } from './offline';

const mb = (bytes: number) => `${(bytes / 1e6).toFixed(1)} MB`;

export function About({ engine, offline }: { engine: Engine; offline: OfflineState | undefined }) {
  return (
    <section aria-labelledby="about-title" class="about">
      <h2 id="about-title" class="screen-title">About Featherly</h2>
      <p>
        Featherly in the field is the web app of Featherly, the field guide to the birds of Canada and the
        United States. It names a bird from what you saw, its group, region, season and field marks,
        with the same engine and data as the desktop program, and it works with no signal once saved.
      </p>
      <h3 class="section-title">Your data stays on this device</h3>
      <p>
        The sightings you log are kept in this browser's storage on this device only. Nothing is sent
        anywhere: there is no account and no server. Export them as an eBird Record Format file to move
        them to Featherly on the desktop, whose log imports that file. Clearing the browser's site data
        deletes them.
      </p>
      <h3 class="section-title">Offline</h3>
      <p>
        {offline?.complete ? 'Available offline: ' : 'Saving for offline use: '}
        {offline ? `${mb(offline.done)} of ${mb(offline.total)}` : mb(engine.manifest.bytes)} (the pictures and songs).
        A new version is taken the next time Featherly starts.
      </p>
      <h3 class="section-title">Credits</h3>
      <p>
        The songs are synthesised sketches of each song's pattern, not recordings. The pictures, accounts and
        range maps are the desktop program's; its Credits say where they come from.
      </p>
    </section>
  );
}
