// SPDX-License-Identifier: GPL-3.0-or-later
// Sites: the ones a person saves by name, the last one computed with
// (filled in on the next visit), and the browser's location for 「現在地」.
import { setSite, siteWords } from './form.js';
import { t } from './texts.js';

const $ = (id) => document.getElementById(id);

function load(key, fallback) {
  try {
    const value = JSON.parse(localStorage.getItem(key) || 'null');
    return value ?? fallback;
  } catch (e) {
    return fallback;
  }
}

function store(key, value) {
  try {
    localStorage.setItem(key, JSON.stringify(value));
  } catch (e) {
    // Nothing to keep it in (a private window): it lasts the visit.
  }
}

function savedSites() {
  const sites = load('qtv.sites', []);
  return Array.isArray(sites) ? sites.filter((s) => s && typeof s.name === 'string') : [];
}

// Old saved sites hold their values as one text ("139.7 35.7").
function wordsOf(site) {
  return Array.isArray(site.site) ? site.site : String(site.site || '').split(/[\s,]+/);
}

export function renderSites() {
  const select = $('saved-sites');
  select.textContent = '';
  const none = document.createElement('option');
  none.value = '';
  none.textContent = t('noSite');
  select.appendChild(none);
  for (const site of savedSites()) {
    const o = document.createElement('option');
    o.value = site.name;
    o.textContent = `${site.name} (${wordsOf(site).join(' ')})`;
    select.appendChild(o);
  }
}

export function saveSite() {
  const name = $('site-name').value.trim();
  const words = siteWords();
  if (!words) return;
  if (!name) {
    $('status').textContent = t('needName');
    $('site-name').focus();
    return;
  }
  const sites = savedSites().filter((s) => s.name !== name);
  sites.push({ name, site: words.filter((w) => w !== '') });
  store('qtv.sites', sites);
  renderSites();
  $('saved-sites').value = name;
  $('status').textContent = t('siteSaved');
}

export function chooseSite() {
  const site = savedSites().find((s) => s.name === $('saved-sites').value);
  if (!site) return;
  setSite(wordsOf(site));
  $('site-name').value = site.name;
}

export function deleteSite() {
  const name = $('saved-sites').value;
  if (!name) return;
  store('qtv.sites', savedSites().filter((s) => s.name !== name));
  renderSites();
}

// The site of the last computation, for the next visit.
export function rememberSite(words) {
  if (words && words.length >= 2) store('qtv.lastSite', words);
}

export function lastSite() {
  const words = load('qtv.lastSite', null);
  return Array.isArray(words) ? words.map(String) : null;
}

// 「現在地」: the browser's location, or the reason there is none. A
// browser gives it only to a page from https or localhost, with leave.
export function wireHere() {
  const button = $('here');
  if (!button) return;
  const status = $('here-status');
  const unavailable = !('geolocation' in navigator) ? 'hereNoApi'
    : !window.isSecureContext ? 'hereInsecure' : null;
  if (unavailable) {
    button.disabled = true;
    status.textContent = t(unavailable);
    return;
  }
  button.addEventListener('click', () => {
    status.textContent = t('hereBusy');
    navigator.geolocation.getCurrentPosition((position) => {
      const { longitude, latitude } = position.coords;
      setSite([longitude.toFixed(4), latitude.toFixed(4)]);
      status.textContent = t('hereDone');
    }, (error) => {
      status.textContent = t(error.code === error.PERMISSION_DENIED ? 'hereDenied' : 'hereFailed');
    }, { enableHighAccuracy: false, timeout: 15000, maximumAge: 600000 });
  });
}
