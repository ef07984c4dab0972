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
  // A name or a code (a satellite, a shower): anything but an option's dash.
  text: (word) => (word !== '' && !word.startsWith('-') ? word : null),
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

// Options: the command line's name, the number of values (a list of the
// numbers allowed; -1 for any), their form, the labels, and a default
// where the command line has one.
const QTV_OPTIONS = {
  site: {
    count: 2,
    form: 'number',
    label: {ja: '観測地 東経 北緯 (度)', en: 'Site: longitude latitude (deg)'}
  },
  site3: {
    name: 'site',
    count: 3,
    form: 'number',
    label: {ja: '観測地 東経 北緯 (度) 標高 (m)', en: 'Site: longitude latitude (deg) height (m)'},
  },
  equinox: {
    count: 1,
    form: 'equinox',
    def: '2000',
    label: {ja: '分点 (2000 または 1950)', en: 'Equinox (2000 or 1950)'}
  },
  radec: {
    count: 2,
    form: ['ra', 'number'],
    label: {
      ja: '赤経 赤緯 (度; 赤経は 7h28m も可)',
      en: 'Right ascension, declination (deg; RA also 7h28m)'
    },
  },
  azel: {
    count: 2,
    form: 'number',
    label: {
      ja: '方位角 (東から北回り) 仰角 (度)',
      en: 'Azimuth (from east toward north), elevation (deg)'
    }
  },
  station1: {
    count: 2,
    form: 'number',
    label: {ja: '第1観測地の方位角 仰角 (度)', en: 'Station 1: azimuth, elevation (deg)'}
  },
  station2: {
    count: 2,
    form: 'number',
    label: {ja: '第2観測地の方位角 仰角 (度)', en: 'Station 2: azimuth, elevation (deg)'}
  },
  offset: {
    count: 2,
    form: 'number',
    label: {ja: '第1から見た第2観測地 東 北 (km)', en: 'Station 2 from station 1: east, north (km)'}
  },
  height: {
    count: 1,
    form: 'number',
    label: {ja: '発光点と消滅点の中間高度 (km)', en: 'Height midway along the meteors (km)'}
  },
  target: {
    count: 3,
    form: 'number',
    label:
        {ja: '目標点 東経 北緯 (度) 高度 (km)', en: 'Target: longitude latitude (deg) height (km)'},
  },
  at: {
    count: -1,
    form: 'at',
    label: {
      ja: '日時 (JST, 2026-12-14T02:00; 複数はカンマ区切り)',
      en: 'Instants (JST, 2026-12-14T02:00; several comma-separated)'
    }
  },
  date:
      {count: 1, form: 'date', label: {ja: '日付 (JST, 2026-12-14)', en: 'Date (JST, 2026-12-14)'}},
  hours: {
    count: 2,
    form: 'hour',
    label: {ja: '何時から何時まで (時1 時2)', en: 'From hour to hour (H1 H2)'}
  },
  decimals: {
    count: 1,
    form: 'decimals',
    def: '2',
    label: {ja: '小数点以下桁数 (0, 1, 2)', en: 'Decimals (0, 1 or 2)'}
  },
  // Options of the satellite, night and camera commands. `optional` ones
  // are left off the command line when empty; a `whole` value is one word
  // even with spaces in it; `joinComma` values go to the program as one
  // comma-separated word; a `flag` is a box to tick (name=1 in the address);
  // options of a `group` fold away together.
  sat: {
    count: 1,
    form: 'text',
    whole: true,
    label: {
      ja: '衛星: カタログ番号、名前またはその一部',
      en: 'Satellite: its catalogue number, its name or a part of it'
    },
  },
  siteh: {
    name: 'site',
    count: [2, 3],
    form: 'number',
    label: {ja: '観測地 東経 北緯 (度) [標高 m]', en: 'Site: longitude latitude (deg) [height m]'},
  },
  from: {
    count: 1,
    form: 'at',
    label: {ja: '開始 (JST, 2018-01-21T17:00)', en: 'From (JST, 2018-01-21T17:00)'}
  },
  to: {count: 1, form: 'at', label: {ja: '終了 (--from と同じ形)', en: 'To (as --from)'}},
  'std-mag': {
    count: 1,
    form: 'number',
    optional: true,
    label: {
      ja: '標準等級 (1000 km、半月状; 省略可)',
      en: 'Standard magnitude (1000 km, half lit; optional)'
    },
  },
  'min-el': {
    count: 1,
    form: 'number',
    optional: true,
    label:
        {ja: '通過とみなす最低仰角 (度、既定 0)', en: 'Lowest elevation of a pass (deg, default 0)'}
  },
  every: {
    count: 1,
    form: 'number',
    optional: true,
    label: {ja: '間隔 (秒、既定 10)', en: 'Step (seconds, default 10)'}
  },
  shower: {
    count: 1,
    form: 'text',
    whole: true,
    optional: true,
    label: {
      ja: '流星群: IAU の略号 (GEM) か名前 (--radec の代わりに)',
      en: 'Shower: IAU code (GEM) or name (instead of --radec)'
    },
  },
  radiant: {
    name: 'radec',
    count: 2,
    form: ['ra', 'number'],
    optional: true,
    label: {
      ja: '輻射点の赤経 赤緯 (度; 省略可)',
      en: 'Radiant: right ascension, declination (deg; optional)'
    },
  },
  lm: {
    count: 1,
    form: 'number',
    optional: true,
    label: {ja: '最微光星等級 (既定 6.5)', en: 'Limiting magnitude (default 6.5)'}
  },
  camera1: {
    count: [5, 7],
    form: 'number',
    label: {
      ja: 'カメラ１: 経度 緯度 標高(m) 方位角(東から北へ) 高度角 [写野幅 写野高 (度)]',
      en: 'Camera 1: lon lat height(m) azimuth (from east toward north) elevation [field W H (deg)]'
    },
  },
  camera2: {
    count: [5, 7],
    form: 'number',
    label: {ja: 'カメラ２: カメラ１と同じ形', en: 'Camera 2: as camera 1'},
  },
  roll1: {
    group: 'lens',
    count: 1,
    form: 'number',
    optional: true,
    label: {ja: 'カメラ１の回転 (度; 省略可)', en: 'Camera 1\'s roll (deg; optional)'}
  },
  roll2: {
    group: 'lens',
    count: 1,
    form: 'number',
    optional: true,
    label: {ja: 'カメラ２の回転 (度; 省略可)', en: 'Camera 2\'s roll (deg; optional)'}
  },
  'focal-mm': {
    group: 'lens',
    count: 1,
    form: 'number',
    optional: true,
    label: {
      ja: '両カメラの焦点距離 (mm; 写野の代わり)',
      en: 'Focal length of both (mm; instead of the field)'
    }
  },
  'sensor-mm': {
    group: 'lens',
    count: 2,
    form: 'number',
    optional: true,
    label: {ja: '両カメラのセンサー 幅 高さ (mm)', en: 'Sensor of both: width height (mm)'}
  },
  'focal-mm1': {
    group: 'lens',
    count: 1,
    form: 'number',
    optional: true,
    label: {ja: 'カメラ１の焦点距離 (mm)', en: 'Camera 1\'s focal length (mm)'}
  },
  'sensor-mm1': {
    group: 'lens',
    count: 2,
    form: 'number',
    optional: true,
    label: {ja: 'カメラ１のセンサー (mm)', en: 'Camera 1\'s sensor (mm)'}
  },
  'focal-mm2': {
    group: 'lens',
    count: 1,
    form: 'number',
    optional: true,
    label: {ja: 'カメラ２の焦点距離 (mm)', en: 'Camera 2\'s focal length (mm)'}
  },
  'sensor-mm2': {
    group: 'lens',
    count: 2,
    form: 'number',
    optional: true,
    label: {ja: 'カメラ２のセンサー (mm)', en: 'Camera 2\'s sensor (mm)'}
  },
  heights: {
    count: -1,
    form: 'number',
    optional: true,
    joinComma: true,
    label: {ja: '流星の高度 (km; 既定 80,100,120)', en: 'Meteor heights (km; default 80,100,120)'},
  },
  when: {
    name: 'at',
    count: 1,
    form: 'at',
    optional: true,
    label: {
      ja: '輻射点の日時 (JST, 2026-12-14T02:00)',
      en: 'The radiant\'s instant (JST, 2026-12-14T02:00)'
    },
  },
  epoch: {
    name: 'equinox',
    count: 1,
    form: 'equinox',
    optional: true,
    label: {ja: '輻射点の分点 (既定 2000)', en: 'Radiant\'s equinox (default 2000)'}
  },
  suggest: {
    form: 'flag',
    optional: true,
    label: {ja: 'カメラ２の向きの候補を探す', en: 'Search for directions of camera 2'}
  },
};

// The subcommands. `times`: 'at' (instants), 'series' (a date and hours),
// or both; `either`: two options of which exactly one is given (a radiant
// by its place or by its shower). `session` gives the console answers for the checked values and
// says where the records are: the file the run writes, or the text printed
// after each time typed.
const QTV_COMMANDS = {
  horizontal: {
    title: { ja: '赤経赤緯 → 方位角仰角', en: 'Equatorial → horizontal' },
    short: { ja: '変換', en: 'To horizontal' },
    options: ['site', 'equinox', 'radec', 'shower'], either: ['radec', 'shower'],
    times: ['at', 'series'], decimals: true,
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
    options: ['site', 'equinox', 'radec', 'shower', 'station1', 'station2'], either: ['radec', 'shower'],
    times: ['at'],
    columns: { at: ['radiant_to_field1_deg', 'radiant_to_field2_deg', 'crossing_angle_deg'] },
    session(v) {
      const head = `meteor.txt\n${v.site}\n${v.equinox}\n${v.radec}\n${v.station1}\n${v.station2}\n`;
      return { ...qtvInstants('21', head, v), file: 'meteor.txt' };
    },
  },
  qmap: {
    title: { ja: '同時観測: 観測方向マップ', en: 'Double station: Q map' },
    short: { ja: 'Qマップ', en: 'Q map' },
    options: ['site', 'equinox', 'radec', 'shower', 'offset', 'height'], either: ['radec', 'shower'],
    times: ['at'],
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
  // The commands below exist on the command line only: their records are
  // what it prints with its default format.
  'satellite-passes': {
    title: { ja: '人工衛星の通過 (TLE)', en: 'Satellite passes (TLE)' },
    short: { ja: '衛星通過', en: 'Passes' },
    words: ['satellite', 'passes'],
    options: ['sat', 'siteh', 'from', 'to', 'std-mag', 'min-el'], times: [],
    upload: 'elements.tle', uploadOption: 'tle', uploadLabel: 'uploadTle', noFile: 'noTle',
    session: qtvPrinted,
  },
  'satellite-track': {
    title: { ja: '人工衛星の経路 (TLE)', en: 'Satellite track (TLE)' },
    short: { ja: '衛星経路', en: 'Track' },
    words: ['satellite', 'track'],
    options: ['sat', 'siteh', 'from', 'to', 'std-mag', 'every'], times: [],
    upload: 'elements.tle', uploadOption: 'tle', uploadLabel: 'uploadTle', noFile: 'noTle',
    // With -o NAME.dat it writes the track as a trajectory file (mode 33's).
    extra: [{ file: 'track.dat', args: ['-o', 'track.dat'] }],
    session: qtvPrinted,
  },
  night: {
    title: { ja: '一夜の計画', en: 'The night' },
    short: { ja: '一夜', en: 'Night' },
    options: ['site', 'date', 'shower', 'radiant', 'lm'], times: [],
    session: qtvPrinted,
  },
  showers: {
    title: { ja: '活動中の流星群', en: 'Active meteor showers' },
    short: { ja: '流星群', en: 'Showers' },
    options: ['date'], times: [], noPicture: true,
    session: qtvPrinted,
  },
  cameras: {
    title: { ja: '２台のカメラの写野', en: 'Two cameras' },
    short: { ja: 'カメラ', en: 'Cameras' },
    options: ['camera1', 'camera2', 'roll1', 'roll2', 'focal-mm', 'sensor-mm', 'focal-mm1', 'sensor-mm1',
              'focal-mm2', 'sensor-mm2', 'heights', 'radiant', 'shower', 'when', 'epoch', 'suggest'],
    times: [],
    extra: [{ file: 'cameras.geojson', args: ['--format', 'geojson'] },
            { file: 'cameras.kml', args: ['--format', 'kml'] }],
    session: qtvPrinted,
  },
};

// The records of a command-line-only command: what it prints.
function qtvPrinted() {
  return { file: null, instants: [], commandLineOnly: true };
}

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
    if (opt.form === 'flag') {
      const on = text !== '' && text !== '0';
      words[name] = on ? ['1'] : [];
      if (on) values[name] = '1';
      continue;
    }
    if (text === '' && opt.def !== undefined) text = opt.def;
    const given = text === '' ? [] : opt.whole ? [text] : text.split(/[\s,]+/);
    words[name] = given;
    if (given.length === 0) {
      if (!opt.optional && !(cmd.either || []).includes(name)) errors[name] = 'missing';
      continue;
    }
    if (Array.isArray(opt.count)) {
      if (!opt.count.includes(given.length)) {
        errors[name] = `count${opt.count[0]}or${opt.count[1]}`;
        continue;
      }
    } else if (opt.count > 0 && given.length !== opt.count) {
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
  if (cmd.either) {
    const [a, b] = cmd.either;
    const given = cmd.either.filter((n) => words[n] && words[n].length);
    if (given.length === 0 && !errors[a]) errors[a] = 'eitherMissing';
    if (given.length === 2 && !errors[b]) errors[b] = 'eitherBoth';
  }
  if (!errors.hours && values.hours) {
    const [h1, h2] = values.hours.split(' ').map(Number);
    if (h2 < h1) errors.hours = 'hourOrder';
  }
  return { values, errors, words, names };
}

// The command line's arguments for the checked options, as typed.
function qtvArgv(cmdName, checked) {
  const cmd = QTV_COMMANDS[cmdName];
  if (cmd.upload && !cmd.uploadOption) return [cmdName, cmd.upload];
  const argv = [...(cmd.words || [cmdName])];
  if (cmd.uploadOption) argv.push(`--${cmd.uploadOption}`, cmd.upload);
  for (const key of checked.names) {
    const opt = QTV_OPTIONS[key];
    const name = opt.name || key;
    const either = (QTV_COMMANDS[cmdName].either || []).includes(name);
    if ((opt.optional || either) && !checked.words[name].length) continue;
    const given = checked.words[name].length ? checked.words[name] : [opt.def];
    if (opt.form === 'flag') {
      argv.push(`--${name}`);
    } else if (opt.joinComma) {
      argv.push(`--${name}`, given.join(','));
    } else if (name === 'at') {
      for (const word of given) argv.push('--at', word);
    } else {
      argv.push(`--${name}`, ...given);
    }
  }
  return argv;
}

// The rows of a CSV text (RFC 4180: quoted cells may hold commas, quotes
// doubled and line ends).
function qtvParseCsv(text) {
  const rows = [];
  let row = [];
  let cell = '';
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') {
        cell += '"';
        ++i;
      } else if (c === '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c === '"') {
      quoted = true;
    } else if (c === ',') {
      row.push(cell);
      cell = '';
    } else if (c === '\n' || c === '\r') {
      if (c === '\r' && text[i + 1] === '\n') ++i;
      row.push(cell);
      rows.push(row);
      row = [];
      cell = '';
    } else {
      cell += c;
    }
  }
  if (cell !== '' || row.length) {
    row.push(cell);
    rows.push(row);
  }
  return rows;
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
  module.exports = { QTV_COMMANDS, QTV_OPTIONS, qtvCheck, qtvArgv, qtvParseAt, qtvParseCsv, qtvRecordsAfterTimes };
}
