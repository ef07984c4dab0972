// SPDX-License-Identifier: GPL-3.0-or-later
// The page's current elements (src/web/site/elements.js) without a browser:
// the query forms of an address, the service's address, and the store's
// rules: sets fetched less than two hours ago are served without a request,
// older ones are fetched again, a failed fetch keeps the stored sets and
// says why, and an answer that fits nothing is not stored.
//
//   node --test tests/web/elements_store_test.mjs
import assert from 'node:assert/strict';
import test from 'node:test';

import { currentElements, KEEP_MS, parseQuery, serviceUrl, storedElements }
  from '../../src/web/site/elements.js';

const SETS = '[{"OBJECT_NAME":"ISS (ZARYA)","NORAD_CAT_ID":25544}]';

function memoryStore() {
  const m = new Map();
  return { getItem: (k) => (m.has(k) ? m.get(k) : null), setItem: (k, v) => m.set(k, String(v)) };
}

// A service that answers each request with the next of `answers` (a text,
// or an Error for a failed request), counting the requests.
function service(...answers) {
  const s = { urls: [] };
  s.fetchFn = async (url) => {
    s.urls.push(url);
    const a = answers.shift();
    if (a instanceof Error) throw a;
    return { ok: a.status === undefined || a.status === 200, status: a.status || 200,
             text: async () => a.text };
  };
  return s;
}

test('queries of an address and the service address', () => {
  assert.deepEqual(parseQuery('GROUP:visual'), { by: 'GROUP', value: 'visual' });
  assert.deepEqual(parseQuery(' CATNR:270001 '), { by: 'CATNR', value: '270001' });
  assert.deepEqual(parseQuery('NAME:ISS (ZARYA)'), { by: 'NAME', value: 'ISS (ZARYA)' });
  for (const bad of ['GROUP:active', 'CATNR:25544x', 'ISS', '', null]) assert.equal(parseQuery(bad), null);
  assert.equal(serviceUrl(parseQuery('CATNR:25544')),
               'https://celestrak.org/NORAD/elements/gp.php?CATNR=25544&FORMAT=JSON');
  assert.equal(serviceUrl(parseQuery('NAME:ISS (ZARYA)')),
               'https://celestrak.org/NORAD/elements/gp.php?NAME=ISS+%28ZARYA%29&FORMAT=JSON');
});

test('sets younger than two hours come from the store, older ones again from the service', async () => {
  const store = memoryStore();
  const q = parseQuery('GROUP:stations');
  const s = service({ text: SETS }, { text: SETS.replace('25544', '48274') });
  const t0 = 1_700_000_000_000;
  const first = await currentElements(q, { fetchFn: s.fetchFn, store, now: t0 });
  assert.deepEqual([first.text, first.fromStore, first.fetchedAt], [SETS, false, t0]);
  const again = await currentElements(q, { fetchFn: s.fetchFn, store, now: t0 + KEEP_MS - 1 });
  assert.deepEqual([again.text, again.fromStore, again.fetchedAt], [SETS, true, t0]);
  assert.equal(s.urls.length, 1);
  assert.deepEqual(storedElements(q, { store, now: t0 + 60_000 }).text, SETS);
  assert.equal(storedElements(q, { store, now: t0 + KEEP_MS }), null);
  const later = await currentElements(q, { fetchFn: s.fetchFn, store, now: t0 + KEEP_MS });
  assert.equal(later.fromStore, false);
  assert.match(later.text, /48274/);
  assert.equal(s.urls.length, 2);
  // A clock set back before the fetch does not make old sets fresh.
  const s2 = service({ text: SETS });
  assert.equal((await currentElements(q, { fetchFn: s2.fetchFn, store, now: t0 })).fromStore, false);
});

test('a failed fetch says why and keeps the stored sets', async () => {
  const store = memoryStore();
  const q = parseQuery('CATNR:25544');
  const t0 = 1_700_000_000_000;
  const none = await currentElements(q, { fetchFn: service(new TypeError('offline')).fetchFn, store, now: t0 });
  assert.deepEqual(none, { failed: 'offline' });
  await currentElements(q, { fetchFn: service({ text: SETS }).fetchFn, store, now: t0 });
  const late = t0 + 3 * 3600_000;
  for (const [answer, why] of [[new TypeError('offline'), 'offline'], [{ status: 403, text: '' }, 'offline'],
                               [{ text: 'No GP data found' }, 'none']]) {
    const r = await currentElements(q, { fetchFn: service(answer).fetchFn, store, now: late });
    assert.deepEqual([r.failed, r.text, r.fromStore, r.fetchedAt], [why, SETS, true, t0]);
  }
  // Nothing found is not stored over the good sets.
  assert.equal(JSON.parse(store.getItem('qtv-elements:CATNR:25544')).text, SETS);
});
