// SPDX-License-Identifier: GPL-3.0-or-later
// What the program says of itself: its subcommands with their options
// (names, value counts, defaults, help in both languages), the plain words
// a form shows for each option, the picture each subcommand draws; and the
// check of one option's values by the command line's own readers.

let catalogue = null;
let program = null;

// Options the page sets itself rather than asking a person for.
const SET_BY_PAGE = new Set(['format', 'output', 'az-from']);
// Options of a series of hours, beside the single instants of --at.
const SERIES = new Set(['date', 'hours', 'decimals']);

export function loadCatalogue(Q) {
  program = Q;
  catalogue = JSON.parse(Q.catalogue());
}

export function subcommand(words) {
  const key = words.join(' ');
  return catalogue.subcommands.find((s) => s.words.join(' ') === key) || null;
}

export function field(name) {
  return catalogue.fields[name] || null;
}

// Whether the subcommand reads typed azimuths by --az-from.
export function takesAzFrom(words) {
  const sub = subcommand(words);
  return !!sub && sub.options.some((o) => o.name === 'az-from');
}

// Whether a form of the subcommand asks for an azimuth.
export function asksAzimuth(words) {
  return subcommand(words).options.some((o) => {
    const f = field(o.name);
    return f && f.parts.some((p) => p.ja.startsWith('方位角'));
  });
}

// The kinds of time a subcommand takes: single instants ('at'), a series
// over hours ('series'), both, or neither (its own options name the time).
export function timeKinds(words) {
  const names = subcommand(words).options.map((o) => o.name);
  const kinds = [];
  if (names.includes('at') && names.includes('hours')) kinds.push('at', 'series');
  else if (names.includes('hours')) kinds.push('series');
  return kinds;
}

// The options a form asks for, in the program's order. With both kinds of
// time, only the options of the kind chosen.
export function formOptions(words, kind) {
  const sub = subcommand(words);
  const kinds = timeKinds(words);
  return sub.options.filter((o) => {
    if (SET_BY_PAGE.has(o.name)) return false;
    if (kinds.length === 2) {
      if (kind === 'series' && o.name === 'at') return false;
      if (kind !== 'series' && SERIES.has(o.name)) return false;
    }
    return true;
  });
}

// The program's check of one option's values: null, or its message.
export function checkOption(words, name, values, lang) {
  const list = (items) => {
    const l = new program.StringList();
    for (const item of items) l.push_back(String(item));
    return l;
  };
  const w = list(words);
  const v = list(values);
  try {
    const result = program.checkOption(w, name, v, lang);
    return result.ok ? null : result.message;
  } finally {
    w.delete();
    v.delete();
  }
}
