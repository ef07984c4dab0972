// SPDX-License-Identifier: GPL-3.0-or-later
// 「最新の軌道要素」: current element sets from CelesTrak's public GP service,
// fetched only when the user asks, never on load. The service updates its
// sets at most every two hours and asks its users not to poll: sets fetched
// less than two hours ago are served from the browser's store (with their
// age shown) instead of being fetched again, and a fetch that fails
// (offline, refused, nothing found) says so and keeps the stored sets.
//
// A query is a catalogue number (CATNR), a name or a part of one (NAME) or
// a group (GROUP: visual, the brightest satellites; stations, the space
// stations), written in an address as elements=GROUP:visual or
// elements=CATNR:25544, so that a satellite link travels. The sets come in
// the OMM JSON form, which qtv reads as it reads a two-line file (and which
// carries catalogue numbers beyond 99999).
//
// The page hooks: the panel goes into the file box (#upload-box) and shows
// while that box carries data-elements-for="tle" (the satellite views); the
// sets reach the page as a 'qtv-elements' event on the document, whose
// detail ({ bytes, query, fetchedAt }) also stays in window.qtvElements for
// a page that looks later.

import { jstText } from './jst.js';

export const SERVICE = 'https://celestrak.org/NORAD/elements/gp.php';
export const KEEP_MS = 2 * 60 * 60 * 1000;
const STORE_PREFIX = 'qtv-elements:';

export const GROUPS = {
  visual: { ja: '明るい衛星', en: 'Brightest satellites' },
  stations: { ja: '宇宙ステーション', en: 'Space stations' },
};

const TEXTS = {
  ja: {
    legend: '最新の軌道要素 (CelesTrak)', fetch: '最新の軌道要素', what: '取得するもの', number: 'カタログ番号',
    name: '名前', value: '番号または名前', fetched: '取得しました', stored: 'ブラウザに保存した要素',
    age: (m) => (m < 60 ? `${m} 分前に取得` : `${Math.floor(m / 60)} 時間 ${m % 60} 分前に取得`),
    keep: '2 時間たつまでは取り直しません',
    failed: '取得できませんでした', keptStored: '保存してある要素を使います',
    none: '当てはまる衛星がありません', offline: 'ネットワークにつながらないか、断られました',
    ask: '「最新の軌道要素」を押すと CelesTrak から取得します', needValue: '番号か名前を入れてください',
  },
  en: {
    legend: 'Current elements (CelesTrak)', fetch: 'Current elements', what: 'What to fetch',
    number: 'Catalogue number',
    name: 'Name', value: 'Number or name', fetched: 'Fetched', stored: 'Sets kept in the browser',
    age: (m) => (m < 60 ? `fetched ${m} min ago` : `fetched ${Math.floor(m / 60)} h ${m % 60} min ago`),
    keep: 'not fetched again within two hours',
    failed: 'Could not fetch', keptStored: 'using the sets kept', none: 'no satellite fits',
    offline: 'no network, or the request was refused',
    ask: 'Press "Current elements" to fetch them from CelesTrak', needValue: 'Type a number or a name',
  },
};

// "GROUP:visual" or "CATNR:25544" or "NAME:ISS" as a query; null otherwise.
export function parseQuery(text) {
  const m = /^(GROUP|CATNR|NAME):(.+)$/.exec(String(text || '').trim());
  if (!m) return null;
  const value = m[2].trim();
  if (m[1] === 'GROUP' && !(value in GROUPS)) return null;
  if (m[1] === 'CATNR' && !/^[0-9]{1,9}$/.test(value)) return null;
  return { by: m[1], value };
}

export function queryText(q) {
  return `${q.by}:${q.value}`;
}

export function serviceUrl(q) {
  const p = new URLSearchParams();
  p.set(q.by, q.value);
  p.set('FORMAT', 'JSON');
  return `${SERVICE}?${p}`;
}

function readStored(store, key) {
  try {
    const v = JSON.parse(store.getItem(key) || 'null');
    return v && typeof v.text === 'string' && Number.isFinite(v.fetchedAt) ? v : null;
  } catch {
    return null;
  }
}

// The sets of a query: { text, fetchedAt, fromStore } and, where the fetch
// failed, { failed: 'offline' | 'none' } (with the stored sets where there
// are any). `fetchFn`, `store` and `now` are the browser's unless given.
export async function currentElements(q, { fetchFn = (...a) => fetch(...a), store = localStorage,
                                           now = Date.now() } = {}) {
  const key = STORE_PREFIX + queryText(q);
  const stored = readStored(store, key);
  if (stored && now >= stored.fetchedAt && now - stored.fetchedAt < KEEP_MS) {
    return { text: stored.text, fetchedAt: stored.fetchedAt, fromStore: true };
  }
  let failed = 'offline';
  try {
    const response = await fetchFn(serviceUrl(q), { cache: 'no-store', credentials: 'omit' });
    if (response.ok) {
      const text = await response.text();
      // The service answers a query that fits nothing with a line of text.
      if (/^\s*\[\s*\{/.test(text)) {
        try {
          store.setItem(key, JSON.stringify({ text, fetchedAt: now }));
        } catch {
          // A full store: the sets serve this time all the same.
        }
        return { text, fetchedAt: now, fromStore: false };
      }
      failed = 'none';
    }
  } catch {
    failed = 'offline';
  }
  return stored ? { text: stored.text, fetchedAt: stored.fetchedAt, fromStore: true, failed }
                : { failed };
}

// Stored sets of a query still within the two hours, without any request.
export function storedElements(q, { store = localStorage, now = Date.now() } = {}) {
  const stored = readStored(store, STORE_PREFIX + queryText(q));
  return stored && now >= stored.fetchedAt && now - stored.fetchedAt < KEEP_MS
    ? { text: stored.text, fetchedAt: stored.fetchedAt, fromStore: true } : null;
}

// ---- The panel ------------------------------------------------------------

function lang() {
  return document.documentElement.lang === 'en' ? 'en' : 'ja';
}

function element(tag, props = {}, children = []) {
  const e = document.createElement(tag);
  Object.assign(e, props);
  for (const c of children) e.append(c);
  return e;
}

function statusText(result) {
  const t = TEXTS[lang()];
  const minutes = Math.max(0, Math.round((Date.now() - result.fetchedAt) / 60000));
  if (result.failed) {
    const why = result.failed === 'none' ? t.none : t.offline;
    return result.text ? `${t.failed} (${why})。${t.keptStored}: ${t.age(minutes)}`
                       : `${t.failed} (${why})`;
  }
  const jst = jstText(result.fetchedAt).slice(0, 16).replace('T', ' ');
  return result.fromStore ? `${t.stored}: ${t.age(minutes)} (${t.keep})`
                          : `${t.fetched}: ${jst} JST`;
}

function give(result, q) {
  const detail = { bytes: new TextEncoder().encode(result.text), query: queryText(q),
                   fetchedAt: result.fetchedAt };
  window.qtvElements = detail;
  document.dispatchEvent(new CustomEvent('qtv-elements', { detail }));
  const url = new URL(location.href);
  url.searchParams.set('elements', queryText(q));
  history.replaceState(history.state, '', url);
}

function mount(box) {
  const t = TEXTS[lang()];
  const by = element('select', { id: 'elements-by' });
  for (const [value, title] of Object.entries(GROUPS)) {
    by.append(element('option', { value: `GROUP:${value}`, textContent: title[lang()] }));
  }
  by.append(element('option', { value: 'CATNR', textContent: t.number }));
  by.append(element('option', { value: 'NAME', textContent: t.name }));
  const value = element('input', { id: 'elements-value', type: 'text', inputMode: 'text',
                                   placeholder: t.value, autocomplete: 'off' });
  const button = element('button', { id: 'elements-fetch', type: 'button', textContent: t.fetch });
  const status = element('p', { id: 'elements-status', role: 'status' });
  status.setAttribute('aria-live', 'polite');
  const byLabel = element('label', {}, [element('span', { textContent: t.what }), by]);
  const valueLabel = element('label', {}, [element('span', { textContent: t.value }), value]);
  const panel = element('fieldset', { id: 'elements-box' },
                        [element('legend', { textContent: t.legend }), byLabel, valueLabel, button, status]);
  box.append(panel);

  const chosen = () => {
    if (by.value.startsWith('GROUP:')) return parseQuery(by.value);
    return parseQuery(`${by.value}:${value.value}`);
  };
  const showValue = () => { valueLabel.hidden = by.value.startsWith('GROUP:'); };
  by.addEventListener('change', showValue);

  // A query from the address: chosen, and served from the store where the
  // sets are fresh; fetched only when the button is pressed.
  const asked = parseQuery(new URL(location.href).searchParams.get('elements'));
  if (asked) {
    if (asked.by === 'GROUP') {
      by.value = queryText(asked);
    } else {
      by.value = asked.by;
      value.value = asked.value;
    }
    const fresh = storedElements(asked);
    if (fresh) {
      status.textContent = statusText(fresh);
      give(fresh, asked);
    } else {
      status.textContent = t.ask;
    }
  }
  showValue();

  button.addEventListener('click', async () => {
    const q = chosen();
    if (!q) {
      status.textContent = TEXTS[lang()].needValue;
      return;
    }
    button.disabled = true;
    try {
      const result = await currentElements(q);
      status.textContent = statusText(result);
      if (result.text) give(result, q);
    } finally {
      button.disabled = false;
    }
  });
}

if (typeof document !== 'undefined') {
  const start = () => {
    const box = document.getElementById('upload-box');
    if (!box) return;
    const style = document.createElement('style');
    style.textContent = '#upload-box:not([data-elements-for="tle"]) #elements-box { display: none; }' +
                        '#elements-box { margin-top: 0.75rem; } #elements-box label { display: block; } ' +
                        '#elements-box label[hidden] { display: none; } #elements-box select, ' +
                        '#elements-box input, #elements-box button { min-height: 44px; margin: 0.25rem 0; }';
    document.head.append(style);
    mount(box);
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
}
