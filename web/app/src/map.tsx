// The range map: the region outlines the engine reads from regions.map, coloured with the
// engine's range colours. Drag to pan, pinch or wheel to zoom, tap a region to read its
// status; the buttons and the list do the same from the keyboard.
import { useMemo, useRef, useState } from 'preact/hooks';
import type { Engine, RangeColour } from './engine';

interface View { x: number; y: number; w: number; h: number }

const km = (metres: number) => metres / 1000;

function pathOf(rings: number[][]): string {
  let d = '';
  for (const ring of rings) {
    for (let i = 0; i + 1 < ring.length; i += 2)
      d += `${i ? 'L' : 'M'}${km(ring[i] as number).toFixed(1)} ${(-km(ring[i + 1] as number)).toFixed(1)}`;
    d += 'Z';
  }
  return d;
}

function Patterns({ colours }: { colours: { key: string; fill: string; ink: string; pattern: RangeColour['pattern'] }[] }) {
  return (
    <defs>
      {colours.filter((c) => c.pattern !== 'solid').map((c) => (
        <pattern key={c.key} id={c.key} patternUnits="userSpaceOnUse" width={c.pattern === 'sparseDots' ? 90 : 45}
          height={c.pattern === 'sparseDots' ? 90 : 45} patternTransform={c.pattern === 'hatch' ? 'rotate(45)' : undefined}>
          <rect width="100%" height="100%" fill={c.fill} />
          {c.pattern === 'hatch' ? <rect width="12" height="45" fill={c.ink} /> : <circle cx="22" cy="22" r="9" fill={c.ink} />}
        </pattern>
      ))}
    </defs>
  );
}

const keyOf = (c: { fill: string; ink: string; pattern: string }) => `p-${c.pattern}-${c.fill.slice(1)}-${c.ink.slice(1)}`;
const paint = (c: { fill: string; ink: string; pattern: string }) => (c.pattern === 'solid' ? c.fill : `url(#${keyOf(c)})`);

// `ranges`: the species' status lines in every province and state (the engine's description).
export function RangeMap({ engine, name, region, ranges }: { engine: Engine; name: string; region: number; ranges: Record<string, string[]> }) {
  const outlines = useMemo(() => engine.outlines(), [engine]);
  const colours = useMemo(() => engine.rangeColours(name), [engine, name]);
  const paths = useMemo(() => outlines.regions.map((r) => ({ code: r.code, name: r.name, d: pathOf(r.rings) })), [outlines]);
  const [l, b, r, t] = outlines.bounds;
  const whole: View = { x: km(l), y: -km(t), w: km(r - l), h: km(t - b) };
  const [view, setView] = useState<View>(whole);
  const [picked, setPicked] = useState<number>(region >= 0 && region < 62 ? region : -1);
  const svg = useRef<SVGSVGElement>(null);
  const pointers = useRef(new Map<number, { x: number; y: number }>());
  const moved = useRef(0);

  const byCode = new Map(colours.map((c) => [c.code, c]));
  const patterns = [...outlines.legend, ...colours].map((c) => ({ key: keyOf(c), fill: c.fill, ink: c.ink, pattern: c.pattern }));
  const unique = [...new Map(patterns.map((p) => [p.key, p])).values()];

  const zoom = (factor: number, cx = view.x + view.w / 2, cy = view.y + view.h / 2) => {
    const w = Math.min(whole.w * 1.2, Math.max(whole.w / 40, view.w * factor));
    const h = (w * whole.h) / whole.w;
    setView({ x: cx - ((cx - view.x) * w) / view.w, y: cy - ((cy - view.y) * h) / view.h, w, h });
  };
  const toMap = (clientX: number, clientY: number) => {
    const box = svg.current?.getBoundingClientRect();
    if (!box) return { x: 0, y: 0 };
    return { x: view.x + ((clientX - box.left) / box.width) * view.w, y: view.y + ((clientY - box.top) / box.height) * view.h };
  };
  const onDown = (e: PointerEvent) => {
    (e.currentTarget as Element).setPointerCapture(e.pointerId);
    pointers.current.set(e.pointerId, { x: e.clientX, y: e.clientY });
    moved.current = 0;
  };
  const onMove = (e: PointerEvent) => {
    const last = pointers.current.get(e.pointerId);
    const box = svg.current?.getBoundingClientRect();
    if (!last || !box) return;
    const all = [...pointers.current.values()];
    if (all.length === 2) {
      const other = all.find((p) => p !== last) as { x: number; y: number };
      const before = Math.hypot(last.x - other.x, last.y - other.y);
      const after = Math.hypot(e.clientX - other.x, e.clientY - other.y);
      if (before > 0 && after > 0) {
        const c = toMap((e.clientX + other.x) / 2, (e.clientY + other.y) / 2);
        zoom(before / after, c.x, c.y);
      }
    } else {
      const dx = ((e.clientX - last.x) / box.width) * view.w;
      const dy = ((e.clientY - last.y) / box.height) * view.h;
      setView({ ...view, x: view.x - dx, y: view.y - dy });
    }
    moved.current += Math.abs(e.clientX - last.x) + Math.abs(e.clientY - last.y);
    pointers.current.set(e.pointerId, { x: e.clientX, y: e.clientY });
  };
  const onUp = (e: PointerEvent) => {
    pointers.current.delete(e.pointerId);
    if (moved.current < 8) {
      const code = Number((e.target as Element).getAttribute?.('data-code') ?? NaN);
      if (!Number.isNaN(code)) setPicked(code);
    }
  };
  const onWheel = (e: WheelEvent) => {
    e.preventDefault();
    const c = toMap(e.clientX, e.clientY);
    zoom(e.deltaY > 0 ? 1.25 : 0.8, c.x, c.y);
  };
  const pickedColour = byCode.get(picked);
  return (
    <figure class="range-map">
      <svg ref={svg} viewBox={`${view.x} ${view.y} ${view.w} ${view.h}`} role="img" aria-label={`Range map of ${name}`}
        onPointerDown={onDown} onPointerMove={onMove} onPointerUp={onUp} onPointerCancel={onUp} onWheel={onWheel}>
        <Patterns colours={unique} />
        {paths.map((p) => {
          const c = byCode.get(p.code);
          return (
            <path key={p.code} d={p.d} data-code={p.code} fill={c ? paint(c) : 'none'}
              class={p.code === picked ? 'region picked' : 'region'}>
              <title>{p.name}</title>
            </path>
          );
        })}
      </svg>
      <div class="map-tools">
        <button type="button" class="secondary" aria-label="Zoom in" onClick={() => zoom(0.6)}>+</button>
        <button type="button" class="secondary" aria-label="Zoom out" onClick={() => zoom(1 / 0.6)}>−</button>
        <button type="button" class="secondary" onClick={() => setView(whole)}>Whole map</button>
      </div>
      <label class="field">Status in
        <select value={String(picked)} onChange={(e) => setPicked(Number(e.currentTarget.value))}>
          <option value="-1">Choose a province or state</option>
          {colours.map((c) => <option key={c.code} value={String(c.code)}>{c.name}</option>)}
        </select>
      </label>
      <p class="map-status" role="status" aria-live="polite">
        {pickedColour ? <><strong>{pickedColour.name}:</strong> {(ranges[pickedColour.name] ?? []).map((l) => l.trim()).filter(Boolean).join('; ')}</> : 'Tap a province or state to read its status.'}
      </p>
      <ul class="legend" aria-label="Legend">
        {outlines.legend.map((e) => (
          <li key={e.caption}>
            <svg width="22" height="16" aria-hidden="true" viewBox="0 0 45 32"><rect width="45" height="32" fill={paint(e)} stroke="currentColor" stroke-width="2" /></svg>
            {e.caption}
          </li>
        ))}
      </ul>
    </figure>
  );
}
