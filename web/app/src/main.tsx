import { render } from 'preact';
import { App } from './app';
import { Engine } from './engine';
import { registerWorker } from './offline';
import { SightingStore } from './store';
import './style.css';

const root = document.getElementById('app') as HTMLElement;

async function start(): Promise<void> {
  const [engine, store] = await Promise.all([Engine.start(), SightingStore.open()]);
  render(<App engine={engine} store={store} />, root);
  // The benchmark reads this: the Identify screen is there and answers.
  performance.mark('featherly-identify-ready');
  registerWorker().catch(() => {});
}

start().catch((e: unknown) => {
  root.innerHTML = '';
  const p = document.createElement('p');
  p.className = 'failure';
  p.setAttribute('role', 'alert');
  p.textContent = `Featherly could not start: ${e instanceof Error ? e.message : String(e)}`;
  root.append(p);
});
