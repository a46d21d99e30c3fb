// What the Identify screen has chosen, kept while the user moves between screens.
import type { Question } from './engine';

export interface Chosen { [markIndex: number]: number }  // mark index -> entry index

export interface Settings {
  region: number;
  date: string;  // YYYY-MM-DD
  seasons: NonNullable<Question['seasons']>;
}

export const today = (): string => {
  const d = new Date();
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
};

export const nowTime = (): string => {
  const d = new Date();
  return `${String(d.getHours()).padStart(2, '0')}:${String(d.getMinutes()).padStart(2, '0')}`;
};

const SettingsKey = 'featherly.settings';

export function loadSettings(fallbackRegion: number): Settings {
  const fresh: Settings = { region: fallbackRegion, date: today(), seasons: { summer: true, migrating: true, winter: true } };
  try {
    const saved = JSON.parse(localStorage.getItem(SettingsKey) ?? 'null') as Partial<Settings> | null;
    // The date is today's at each start; the region and seasons are kept.
    return saved ? { ...fresh, region: saved.region ?? fresh.region, seasons: saved.seasons ?? fresh.seasons } : fresh;
  } catch {
    return fresh;
  }
}

export function saveSettings(s: Settings): void {
  try {
    localStorage.setItem(SettingsKey, JSON.stringify(s));
  } catch {
    // Private windows may refuse; the settings then last for this visit.
  }
}

// The device's position, when the user allows it.
export function position(): Promise<GeolocationCoordinates> {
  return new Promise((resolve, reject) => {
    if (!navigator.geolocation) return reject(new Error('This browser cannot tell where you are.'));
    navigator.geolocation.getCurrentPosition((p) => resolve(p.coords), (e) => reject(new Error(e.message || 'Location was not allowed.')),
      { enableHighAccuracy: false, timeout: 15000, maximumAge: 600000 });
  });
}
