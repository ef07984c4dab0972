// SPDX-License-Identifier: GPL-3.0-or-later
// The page's computations: one entry per subcommand of qtv's command line,
// with its options (the command line's names), how each value is checked,
// and the console answers that give the same records in the program.
'use strict';

const QTV_NUMBER = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;
const QTV_RA_HMS = /^(\d+(?:\.\d*)?)h(?:(\d+(?:\.\d*)?)m(?:(\d+(?:\.\d*)?)s?)?)?$/i;
const QTV_RA_COLON = /^(\d+):(\d+)(?::(\d+(?:\.\d*)?))?$/;
const QTV_AT = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::(\d{2}))?(Z|[+-]\d{2}:\d{2})?$/;
const QTV_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;

// Value forms: each turns the typed words into the words typed at the
// console, or gives the key of the message that says what is wrong.
const QTV_FORMS = {
  number: (word) => (QTV_NUMBER.test(word) ? word : null),
  ra: (word) => {
    if (QTV_NUMBER.test(word)) return word;
    const m = QTV_RA_HMS.exec(word) || QTV_RA_COLON.exec(word);
    if (!m) return null;
    const h = Number(m[1]);
    const min = m[2] === undefined ? 0 : Number(m[2]);
    const s = m[3] === undefined ? 0 : Number(m[3]);
    if (min >= 60 || s >= 60 || h >= 24) return null;
    return String((h + min / 60 + s / 3600) * 15);
  },
  equinox: (word) => (word === '2000' || word === '1950' ? word : null),
  decimals: (word) => (['0', '1', '2'].includes(word) ? word : null),
  hour: (word) => (/^\d{1,2}$/.test(word) && Number(word) <= 48 ? word : null),
};

function qtvDaysIn(year, month) {
  return new Date(Date.UTC(year, month, 0)).getUTCDate();
}

// An instant typed as 2026-12-14T02:00[:SS][+09:00|Z] as the JST date and
// clock the console takes; null when it is no such instant.
function qtvParseAt(text) {
  const m = QTV_AT.exec(text);
  if (!m) return null;
  const [y, mo, d, h, mi] = [1, 2, 3, 4, 5].map((i) => Number(m[i]));
  const s = m[6] === undefined ? 0 : Number(m[6]);
  if (mo < 1 || mo > 12 || d < 1 || d > qtvDaysIn(y, mo) || h > 23 || mi > 59 || s > 59) {
    return null;
  }
  let offset = 9 * 60;
  if (m[7] === 'Z') {
    offset = 0;
  } else if (m[7]) {
    const sign = m[7][0] === '-' ? -1 : 1;
    const oh = Number(m[7].slice(1, 3));
    const om = Number(m[7].slice(4, 6));
    if (oh > 14 || om > 59) return null;
    offset = sign * (oh * 60 + om);
  }
  const jst = new Date(Date.UTC(y, mo - 1, d, h, mi, s) + (9 * 60 - offset) * 60000);
  return {
    date: `${jst.getUTCFullYear()} ${jst.getUTCMonth() + 1} ${jst.getUTCDate()}`,
    clock: `${jst.getUTCHours()} ${jst.getUTCMinutes()} ${jst.getUTCSeconds()}`,
    iso: text,
  };
}

function qtvParseDate(text) {
  const m = QTV_DATE.exec(text);
  if (!m) return null;
  const [y, mo, d] = [1, 2, 3].map((i) => Number(m[i]));
  if (mo < 1 || mo > 12 || d < 1 || d > qtvDaysIn(y, mo)) return null;
  return `${y} ${mo} ${d}`;
}

// Options: the command line's name, the number of values, their form, the
// labels, and a default where the command line has one.
const QTV_OPTIONS = {
  site: { count: 2, form: 'number', label: { ja: '観測地 東経 北緯 (度)', en: 'Site: longitude latitude (deg)' } },
  site3: {
    name: 'site', count: 3, form: 'number',
    label: { ja: '観測地 東経 北緯 (度) 標高 (m)', en: 'Site: longitude latitude (deg) height (m)' },
  },
  equinox: { count: 1, form: 'equinox', def: '2000', label: { ja: '分点 (2000 または 1950)', en: 'Equinox (2000 or 1950)' } },
  radec: {
    count: 2, form: ['ra', 'number'],
    label: { ja: '赤経 赤緯 (度; 赤経は 7h28m も可)', en: 'Right ascension, declination (deg; RA also 7h28m)' },
  },
  azel: { count: 2, form: 'number', label: { ja: '方位角 (東から北回り) 仰角 (度)', en: 'Azimuth (from east toward north), elevation (deg)' } },
  station1: { count: 2, form: 'number', label: { ja: '第1観測地の方位角 仰角 (度)', en: 'Station 1: azimuth, elevation (deg)' } },
  station2: { count: 2, form: 'number', label: { ja: '第2観測地の方位角 仰角 (度)', en: 'Station 2: azimuth, elevation (deg)' } },
  offset: { count: 2, form: 'number', label: { ja: '第1から見た第2観測地 東 北 (km)', en: 'Station 2 from station 1: east, north (km)' } },
  height: { count: 1, form: 'number', label: { ja: '発光点と消滅点の中間高度 (km)', en: 'Height midway along the meteors (km)' } },
  target: {
    count: 3, form: 'number',
    label: { ja: '目標点 東経 北緯 (度) 高度 (km)', en: 'Target: longitude latitude (deg) height (km)' },
  },
  at: { count: -1, form: 'at', label: { ja: '日時 (JST, 2026-12-14T02:00; 複数はカンマ区切り)', en: 'Instants (JST, 2026-12-14T02:00; several comma-separated)' } },
  date: { count: 1, form: 'date', label: { ja: '日付 (JST, 2026-12-14)', en: 'Date (JST, 2026-12-14)' } },
  hours: { count: 2, form: 'hour', label: { ja: '何時から何時まで (時1 時2)', en: 'From hour to hour (H1 H2)' } },
  decimals: { count: 1, form: 'decimals', def: '2', label: { ja: '小数点以下桁数 (0, 1, 2)', en: 'Decimals (0, 1 or 2)' } },
};

// The subcommands. `times`: 'at' (instants), 'series' (a date and hours),
// or both. `session` gives the console answers for the checked values and
// says where the records are: the file the run writes, or the text printed
// after each time typed.
const QTV_COMMANDS = {
  horizontal: {
    title: { ja: '赤経赤緯 → 方位角仰角', en: 'Equatorial → horizontal' },
    short: { ja: '変換', en: 'To horizontal' },
    options: ['site', 'equinox', 'radec'], times: ['at', 'series'], decimals: true,
    columns: { at: ['az_from_east_deg', 'el_deg'], series: ['hour', 'minute', 'az_from_east_deg', 'el_deg'] },
    session(v, series) {
      const head = `${v.site}\n${v.equinox}\n${v.radec}\n`;
      return series ? qtvSeries('2', 'table.txt', head + `${v.decimals}\n`, v)
                    : qtvInstants('1', head, v);
    },
  },
  equatorial: {
    title: { ja: '方位角仰角 → 赤経赤緯', en: 'Horizontal → equatorial' },
    short: { ja: '逆変換', en: 'To equatorial' },
    options: ['site', 'equinox', 'azel'], times: ['at', 'series'], decimals: true,
    columns: { at: ['ra_deg', 'dec_deg'], series: ['hour', 'minute', 'ra_deg', 'dec_deg'] },
    session(v, series) {
      const head = `${v.site}\n${v.equinox}\n${v.azel}\n`;
      return series ? qtvSeries('12', 'radec.txt', head + `${v.decimals}\n`, v)
                    : qtvInstants('11', head, v);
    },
  },
  crossing: {
    title: { ja: '同時観測: 写野角度と交差角', en: 'Double station: angles' },
    short: { ja: '交差角', en: 'Crossing' },
    options: ['site', 'equinox', 'radec', 'station1', 'station2'], times: ['at'],
    columns: { at: ['radiant_to_field1_deg', 'radiant_to_field2_deg', 'crossing_angle_deg'] },
    session(v) {
      const head = `meteor.txt\n${v.site}\n${v.equinox}\n${v.radec}\n${v.station1}\n${v.station2}\n`;
      return { ...qtvInstants('21', head, v), file: 'meteor.txt' };
    },
  },
  qmap: {
    title: { ja: '同時観測: 観測方向マップ', en: 'Double station: Q map' },
    short: { ja: 'Qマップ', en: 'Q map' },
    options: ['site', 'equinox', 'radec', 'offset', 'height'], times: ['at'],
    columns: { at: [] },
    session(v) {
      return qtvInstants('22', `${v.site}\n${v.equinox}\n${v.radec}\n${v.offset}\n${v.height}\n`, v);
    },
  },
  ephemeris: {
    title: { ja: '固定方向の暦 (モード19)', en: 'Ephemeris of a direction (mode 19)' },
    short: { ja: '暦', en: 'Ephemeris' },
    options: ['site', 'equinox', 'azel'], times: ['series'],
    columns: { series: [] },
    session(v) {
      return qtvSeries('19', 'ephem.txt', `${v.site}\n${v.equinox}\n${v.azel}\n`, v);
    },
  },
  target: {
    title: { ja: '目標点の軌跡 (ステナビ用)', en: 'Track of a target point' },
    short: { ja: '目標点', en: 'Target' },
    options: ['site3', 'target'], times: ['series'],
    columns: { series: [] },
    session(v) {
      const s = qtvSeries('32', '', `${v.site}\n${v.target}\n`, v);
      // The file name is asked after the target's direction is shown.
      s.typed = `32\n${v.site}\n${v.target}\ntrack.adf\n${v.date}\n${v.hours}\n\n\n`;
      s.file = 'track.adf';
      return s;
    },
  },
  reentry: {
    title: { ja: '衛星落下の軌跡 (KIDO.dat)', en: 'Re-entry track (KIDO.dat)' },
    short: { ja: '衛星落下', en: 'Re-entry' },
    options: [], times: [], upload: 'KIDO.dat',
    columns: {},
    session() {
      return { typed: '33\n', file: 'KIDO.ADF', instants: [] };
    },
  },
};

// Console answers for instants: the mode, its questions, then for each run
// of instants on one JST date the date, their clocks and an empty line.
function qtvInstants(mode, head, v) {
  let typed = `${mode}\n${head}`;
  let date = null;
  for (const at of v.at) {
    if (at.date !== date) {
      if (date !== null) typed += '\n';
      typed += `${at.date}\n`;
      date = at.date;
    }
    typed += `${at.clock}\n`;
  }
  typed += '\n\n';
  return { typed, instants: v.at };
}

// Console answers for a series into `file`: the mode, the file name, the
// questions, the date and the hour range.
function qtvSeries(mode, file, head, v) {
  return { typed: `${mode}\n${file}\n${head}${v.date}\n${v.hours}\n\n\n`, file, instants: [] };
}

// Checks the raw option texts of a command (name -> text with the values
// apart by spaces or commas). Gives { values, errors } where errors maps an
// option name to a message key.
function qtvCheck(cmdName, raw, series) {
  const cmd = QTV_COMMANDS[cmdName];
  const names = [...cmd.options];
  if (series) names.push('date', 'hours');
  else if (cmd.times.includes('at')) names.push('at');
  if (series && cmd.decimals) names.push('decimals');
  const values = {};
  const errors = {};
  const words = {};
  for (const key of names) {
    const opt = QTV_OPTIONS[key];
    const name = opt.name || key;
    let text = (raw[name] === undefined ? '' : String(raw[name])).trim();
    if (text === '' && opt.def !== undefined) text = opt.def;
    const given = text === '' ? [] : text.split(/[\s,]+/);
    words[name] = given;
    if (given.length === 0) {
      errors[name] = 'missing';
      continue;
    }
    if (opt.count > 0 && given.length !== opt.count) {
      errors[name] = opt.count === 1 ? 'one' : 'count' + opt.count;
      continue;
    }
    if (opt.form === 'at') {
      const ats = given.map(qtvParseAt);
      if (ats.some((a) => a === null)) errors[name] = 'at';
      else values[name] = ats;
      continue;
    }
    if (opt.form === 'date') {
      const date = qtvParseDate(given[0]);
      if (date === null) errors[name] = 'date';
      else values[name] = date;
      continue;
    }
    const forms = Array.isArray(opt.form) ? opt.form : given.map(() => opt.form);
    const typed = given.map((w, i) => QTV_FORMS[forms[i]](w));
    if (typed.some((t) => t === null)) {
      errors[name] = opt.form === 'equinox' ? 'equinox' : opt.form === 'decimals' ? 'decimals'
                   : opt.form === 'hour' ? 'hour' : 'number';
      continue;
    }
    values[name] = typed.join(' ');
  }
  if (!errors.hours && values.hours) {
    const [h1, h2] = values.hours.split(' ').map(Number);
    if (h2 < h1) errors.hours = 'hourOrder';
  }
  return { values, errors, words, names };
}

// The command line's arguments for the checked options, as typed.
function qtvArgv(cmdName, checked) {
  if (QTV_COMMANDS[cmdName].upload) return [cmdName, QTV_COMMANDS[cmdName].upload];
  const argv = [cmdName];
  for (const key of checked.names) {
    const name = QTV_OPTIONS[key].name || key;
    const given = checked.words[name].length ? checked.words[name] : [QTV_OPTIONS[key].def];
    if (name === 'at') {
      for (const word of given) argv.push('--at', word);
    } else {
      argv.push(`--${name}`, ...given);
    }
  }
  return argv;
}

// Splits the console text of a run at the time prompts: the records of
// instant i are what the program printed after the i-th clock typed.
const QTV_TIME_PROMPT = '  (JST) 時,分,秒 (リターンで終了) :';

function qtvRecordsAfterTimes(consoleText, session) {
  const pieces = consoleText.split(QTV_TIME_PROMPT).slice(1);
  // Prompts answered by a clock come in order; each run of instants on one
  // date ends with one prompt answered by an empty line.
  const records = [];
  let piece = 0;
  let date = null;
  for (const at of session.instants) {
    if (date !== null && at.date !== date) piece += 1;  // the empty answer
    date = at.date;
    records.push(pieces[piece] === undefined ? '' : pieces[piece]);
    piece += 1;
  }
  return records;
}

if (typeof module !== 'undefined') {
  module.exports = { QTV_COMMANDS, QTV_OPTIONS, qtvCheck, qtvArgv, qtvParseAt, qtvRecordsAfterTimes };
}
