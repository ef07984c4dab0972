// SPDX-License-Identifier: GPL-3.0-or-later
// qtv's page: the forms, the address, the saved sites, and the results of
// the program compiled to WebAssembly (qtv.js), shown as its records, a
// table and a picture, with the files it writes to download.
'use strict';

const TEXTS = {
  ja: {
    views: '計算', night: '夜間モード', sites: '観測地の保存', savedSites: '保存した観測地',
    siteName: '名前', saveSite: '観測地を保存', deleteSite: '削除', timeKind: '時刻',
    kindAt: '日時を指定', kindSeries: '時間帯の表', upload: '軌道ファイル KIDO.dat',
    compute: '計算', recordsHead: '出力', tableHead: '表', pictureHead: '図', png: 'PNG を保存',
    zoomIn: '拡大', zoomOut: '縮小', footer: '計算はすべてこのページの中で行われます。',
    loading: '読み込み中…', ready: '準備ができました', computing: '計算中…',
    done: '計算しました', fix: '入力を確かめてください。何も計算していません。',
    noSite: '(なし)', siteSaved: '観測地を保存しました', needName: '名前を入力してください',
    failed: '計算できませんでした', noPicture: '図はありません',
    missing: '値を入力してください', one: '値を1つ入力してください',
    count2: '値を2つ入力してください', count3: '値を3つ入力してください',
    number: '数値として読めません', equinox: '2000 か 1950 を入力してください',
    decimals: '0, 1, 2 のどれかを入力してください', hour: '時は 0 から 48 の整数です',
    hourOrder: '時2 は 時1 より前にできません',
    at: '日時は 2026-12-14T02:00 の形で入力してください',
    date: '日付は 2026-12-14 の形で入力してください',
    noFile: 'KIDO.dat を選んでください', download: '保存',
    count2or3: '値を2つか3つ入力してください', count5or7: '値を5つか7つ入力してください',
    uploadTle: '軌道要素 (TLE) のファイル', noTle: '軌道要素のファイルを選んでください',
    commandLineOnly: 'この計算にはコマンドラインが必要です',
    lens: 'レンズ・センサー・回転 (写野を度で指定しないとき)',
    eitherMissing: '--radec か --shower を入力してください',
    eitherBoth: '--radec と --shower はどちらか一方だけにしてください',
  },
  en: {
    views: 'Computations', night: 'Night mode', sites: 'Saved sites', savedSites: 'Saved sites',
    siteName: 'Name', saveSite: 'Save site', deleteSite: 'Delete', timeKind: 'Time',
    kindAt: 'Instants', kindSeries: 'Table over hours', upload: 'Trajectory file KIDO.dat',
    compute: 'Compute', recordsHead: 'Output', tableHead: 'Table', pictureHead: 'Picture',
    png: 'Save PNG', zoomIn: 'Zoom in', zoomOut: 'Zoom out',
    footer: 'Everything is computed inside this page.',
    loading: 'Loading…', ready: 'Ready', computing: 'Computing…', done: 'Computed',
    fix: 'Please check the input. Nothing was computed.', noSite: '(none)',
    siteSaved: 'Site saved', needName: 'Please type a name', failed: 'Could not compute',
    noPicture: 'No picture', missing: 'Please type a value', one: 'Please type one value',
    count2: 'Please type two values', count3: 'Please type three values',
    number: 'Not a number', equinox: 'Type 2000 or 1950', decimals: 'Type 0, 1 or 2',
    hour: 'Hours are whole numbers from 0 to 48', hourOrder: 'H2 cannot be before H1',
    at: 'Type instants as 2026-12-14T02:00', date: 'Type the date as 2026-12-14',
    noFile: 'Please choose KIDO.dat', download: 'Save',
    count2or3: 'Please type two or three values', count5or7: 'Please type five or seven values',
    uploadTle: 'Element-set file (TLE)', noTle: 'Please choose an element-set file',
    commandLineOnly: 'This computation needs the command line',
    lens: 'Lenses, sensors and rolls (instead of fields in degrees)',
    eitherMissing: 'Please type --radec or --shower',
    eitherBoth: 'Give --radec or --shower, not both',
  },
};

const state = {
  lang: 'ja',
  cmd: 'horizontal',
  kind: 'at',
  qtv: null,
  runs: 0,
  urls: [],
  upload: null,
  zoom: 1,
};

const $ = (id) => document.getElementById(id);
const t = (key) => TEXTS[state.lang][key] || TEXTS.ja[key] || key;

// ---- Language and theme ---------------------------------------------------

function applyLanguage() {
  document.documentElement.lang = state.lang;
  $('lang').textContent = state.lang === 'ja' ? 'English' : '日本語';
  $('lang').setAttribute('aria-pressed', String(state.lang === 'en'));
  for (const el of document.querySelectorAll('[data-i18n]')) el.textContent = t(el.dataset.i18n);
  for (const el of document.querySelectorAll('[data-i18n-label]')) {
    el.setAttribute('aria-label', t(el.dataset.i18nLabel));
  }
  renderNav();
  renderForm(currentRaw());
  renderSites();
}

function applyNight(on) {
  document.body.classList.toggle('night', on);
  $('night').setAttribute('aria-pressed', String(on));
  try {
    localStorage.setItem('qtv.night', on ? '1' : '0');
  } catch (e) {
    // Storage may be unavailable (private windows): the mode lasts the visit.
  }
}

// ---- Views and forms ------------------------------------------------------

function renderNav() {
  const nav = $('views');
  nav.textContent = '';
  for (const [name, cmd] of Object.entries(QTV_COMMANDS)) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = cmd.short[state.lang];
    b.title = cmd.title[state.lang];
    b.dataset.cmd = name;
    if (name === state.cmd) b.setAttribute('aria-current', 'page');
    b.addEventListener('click', () => {
      if (state.cmd === name) return;
      const raw = currentRaw();
      if (QTV_COMMANDS[state.cmd].upload !== QTV_COMMANDS[name].upload) {
        state.upload = null;
        $('upload').value = '';
      }
      state.cmd = name;
      const times = QTV_COMMANDS[name].times;
      if (!times.includes(state.kind)) state.kind = times[0] || 'at';
      clearResults();
      renderNav();
      renderForm(raw);
    });
    nav.appendChild(b);
  }
}

function optionNames(cmdName, kind) {
  const cmd = QTV_COMMANDS[cmdName];
  const keys = [...cmd.options];
  if (kind === 'series' && cmd.times.includes('series')) {
    keys.push('date', 'hours');
    if (cmd.decimals) keys.push('decimals');
  } else if (cmd.times.includes('at')) {
    keys.push('at');
  }
  return keys;
}

function renderForm(raw) {
  const cmd = QTV_COMMANDS[state.cmd];
  $('view-title').textContent = cmd.title[state.lang];
  const kindBox = $('time-kind');
  kindBox.hidden = cmd.times.length < 2;
  for (const r of kindBox.querySelectorAll('input')) r.checked = r.value === state.kind;
  $('site-box').hidden = !cmd.options.some((k) => (QTV_OPTIONS[k].name || k) === 'site');
  $('upload-box').hidden = !cmd.upload;
  // The current elements' panel (elements.js) shows for an element file.
  $('upload-box').dataset.elementsFor = cmd.upload === 'elements.tle' ? 'tle' : '';
  $('picture-box').hidden = !!cmd.noPicture;
  $('upload-label').textContent = t(cmd.uploadLabel || 'upload');
  const fields = $('fields');
  fields.textContent = '';
  for (const key of optionNames(state.cmd, state.kind)) {
    const opt = QTV_OPTIONS[key];
    const name = opt.name || key;
    const div = document.createElement('div');
    div.className = 'field';
    const label = document.createElement('label');
    label.htmlFor = 'opt-' + name;
    label.textContent = `--${name}: ${opt.label[state.lang]}`;
    const input = document.createElement('input');
    input.id = 'opt-' + name;
    input.name = name;
    if (opt.form === 'flag') {
      div.className = 'field flag';
      input.type = 'checkbox';
      input.checked = raw[name] !== undefined && raw[name] !== '' && raw[name] !== '0';
    } else {
      input.type = 'text';
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.inputMode = ['at', 'date', 'text'].includes(opt.form) ? 'text' : 'decimal';
      input.value = raw[name] !== undefined ? raw[name] : opt.def || '';
    }
    const error = document.createElement('p');
    error.className = 'field-error';
    error.id = 'err-' + name;
    error.hidden = true;
    input.setAttribute('aria-describedby', error.id);
    if (opt.form === 'flag') div.append(input, label, error);
    else div.append(label, input, error);
    // Options of a group (the cameras' lenses and rolls) fold away, open
    // when one of them holds a value.
    if (opt.group) {
      let box = fields.querySelector(`details[data-group="${opt.group}"]`);
      if (!box) {
        box = document.createElement('details');
        box.className = 'group';
        box.dataset.group = opt.group;
        const summary = document.createElement('summary');
        summary.textContent = t(opt.group);
        box.appendChild(summary);
        fields.appendChild(box);
      }
      if (input.value !== '') box.open = true;
      box.appendChild(div);
    } else {
      fields.appendChild(div);
    }
  }
}

function currentRaw() {
  const raw = {};
  for (const input of $('fields').querySelectorAll('input')) {
    raw[input.name] = input.type === 'checkbox' ? (input.checked ? '1' : '') : input.value;
  }
  return raw;
}

function markErrors(errors) {
  let first = null;
  for (const input of $('fields').querySelectorAll('input')) {
    const key = errors[input.name];
    const p = $('err-' + input.name);
    input.setAttribute('aria-invalid', key ? 'true' : 'false');
    p.hidden = !key;
    p.textContent = key ? t(key) : '';
    const group = input.closest('details.group');
    if (key && group) group.open = true;
    if (key && !first) first = input;
  }
  return first;
}

// ---- Saved sites ------------------------------------------------------------

function loadSites() {
  try {
    const sites = JSON.parse(localStorage.getItem('qtv.sites') || '[]');
    return Array.isArray(sites) ? sites.filter((s) => s && typeof s.name === 'string') : [];
  } catch (e) {
    return [];
  }
}

function storeSites(sites) {
  try {
    localStorage.setItem('qtv.sites', JSON.stringify(sites));
  } catch (e) {
    // Nothing to keep them in: they last the visit.
  }
}

function renderSites() {
  const select = $('saved-sites');
  select.textContent = '';
  const none = document.createElement('option');
  none.value = '';
  none.textContent = t('noSite');
  select.appendChild(none);
  for (const site of loadSites()) {
    const o = document.createElement('option');
    o.value = site.name;
    o.textContent = `${site.name} (${site.site})`;
    select.appendChild(o);
  }
}

function saveSite() {
  const name = $('site-name').value.trim();
  const input = $('opt-site');
  if (!input) return;
  if (!name) {
    $('status').textContent = t('needName');
    $('site-name').focus();
    return;
  }
  const sites = loadSites().filter((s) => s.name !== name);
  sites.push({ name, site: input.value.trim() });
  storeSites(sites);
  renderSites();
  $('saved-sites').value = name;
  $('status').textContent = t('siteSaved');
}

function chooseSite() {
  const site = loadSites().find((s) => s.name === $('saved-sites').value);
  const input = $('opt-site');
  if (!site || !input) return;
  // A saved site keeps the values it was saved with; the target view's site
  // also takes a height, which stays as typed when the saved one has none.
  const words = site.site.split(/[\s,]+/);
  const have = input.value.trim().split(/[\s,]+/);
  const key = QTV_COMMANDS[state.cmd].options.find((k) => (QTV_OPTIONS[k].name || k) === 'site');
  const count = QTV_OPTIONS[key].count;
  if (count === 3 && words.length === 2) input.value = [...words, have[2] || '0'].join(' ');
  else if (Array.isArray(count)) input.value = words.slice(0, Math.max(...count)).join(' ');
  else input.value = words.slice(0, count).join(' ');
  $('site-name').value = site.name;
}

function deleteSite() {
  const name = $('saved-sites').value;
  if (!name) return;
  storeSites(loadSites().filter((s) => s.name !== name));
  renderSites();
}

// ---- The address ------------------------------------------------------------

function readAddress() {
  const params = new URLSearchParams(location.search);
  const cmd = params.get('cmd');
  if (!cmd || !QTV_COMMANDS[cmd]) return null;
  const raw = {};
  const whole = new Set(QTV_COMMANDS[cmd].options.filter((k) => QTV_OPTIONS[k].whole)
    .map((k) => QTV_OPTIONS[k].name || k));
  for (const [key, value] of params) {
    if (key === 'cmd' || key === 'lang') continue;
    // Values travel comma-separated; the form shows them apart by spaces,
    // as the console takes them (instants and names stay as they are).
    const shown = key === 'at' || whole.has(key) ? value : value.split(',').join(' ');
    raw[key] = raw[key] === undefined ? shown : raw[key] + (key === 'at' ? ',' : ' ') + shown;
  }
  const times = QTV_COMMANDS[cmd].times;
  const kind = raw.date !== undefined || raw.hours !== undefined ? 'series' : 'at';
  return { cmd, raw, kind: times.includes(kind) ? kind : times[0] || 'at' };
}

function writeAddress(raw) {
  const params = new URLSearchParams();
  params.set('cmd', state.cmd);
  for (const key of optionNames(state.cmd, state.kind)) {
    const name = QTV_OPTIONS[key].name || key;
    const value = (raw[name] || '').trim();
    if (value !== '') params.set(name, QTV_OPTIONS[key].whole ? value : value.split(/[\s,]+/).join(','));
  }
  if (state.lang !== 'ja') params.set('lang', state.lang);
  // The current elements' query (elements.js) travels with a satellite view.
  const elements = new URLSearchParams(location.search).get('elements');
  if (elements && QTV_COMMANDS[state.cmd].upload === 'elements.tle') params.set('elements', elements);
  history.replaceState(null, '', '?' + params.toString());
}

// ---- Results ----------------------------------------------------------------

function clearResults() {
  for (const url of state.urls) URL.revokeObjectURL(url);
  state.urls = [];
  $('records').textContent = '';
  $('table').textContent = '';
  $('picture').textContent = '';
  $('downloads').textContent = '';
  $('run-error').hidden = true;
  $('run-error').textContent = '';
  $('warnings').hidden = true;
  $('warnings').textContent = '';
}

function addDownload(name, blob, label) {
  const url = URL.createObjectURL(blob);
  state.urls.push(url);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.textContent = label || `${t('download')} ${name}`;
  a.dataset.file = name;
  $('downloads').appendChild(a);
}

// The records as rows of cells: a line with "=" gives the values after it
// (with the instant before them), any other line its words but for the
// separators ":" and ",".
function recordsTable(records, instants) {
  const rows = [];
  const lines = [];
  if (instants.length) {
    records.forEach((text, i) => {
      for (const line of text.split('\n')) if (line.trim()) lines.push([instants[i].iso, line]);
    });
  } else {
    for (const line of records.join('').split('\n')) if (line.trim()) lines.push([null, line]);
  }
  for (const [iso, line] of lines) {
    const eq = line.lastIndexOf('=');
    const body = eq >= 0 ? line.slice(eq + 1) : line;
    const cells = body.trim().split(/\s+/).filter((w) => w !== ':' && w !== ',');
    if (!cells.some((w) => /^[-+]?\.?\d/.test(w))) continue;
    rows.push(iso ? [iso, ...cells] : cells);
  }
  return rows;
}

function qtvShortNumber(cell) {
  if (!/^-?\d+(\.\d+)?(e[-+]?\d+)?$/i.test(cell) || !/\.\d{7}|e/i.test(cell)) return cell;
  return Number(cell).toFixed(6);
}

function renderTable(rows, columns) {
  const table = $('table');
  table.textContent = '';
  const width = Math.max(0, ...rows.map((r) => r.length));
  if (columns && columns.length === width) {
    const tr = document.createElement('tr');
    for (const c of columns) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = c;
      tr.appendChild(th);
    }
    const thead = document.createElement('thead');
    thead.appendChild(tr);
    table.appendChild(thead);
  }
  const tbody = document.createElement('tbody');
  for (const row of rows) {
    const tr = document.createElement('tr');
    for (const cell of row) {
      const td = document.createElement('td');
      // The CSV's full precision stays in the downloads; the table shows at
      // most six decimals, the full value on hover and to screen readers.
      const short = qtvShortNumber(cell);
      td.textContent = short;
      if (short !== cell) td.title = cell;
      if (!/^[-+]?\.?\d/.test(cell)) td.className = 'text';  // names read from the left
      tr.appendChild(td);
    }
    tbody.appendChild(tr);
  }
  table.appendChild(tbody);
}

function csvOf(rows, columns) {
  const quote = (c) => (/[",\n]/.test(c) ? `"${c.replace(/"/g, '""')}"` : c);
  const lines = columns ? [columns.join(',')] : [];
  for (const row of rows) lines.push(row.map(quote).join(','));
  return lines.join('\n') + '\n';
}

function jsonOf(rows, columns) {
  if (!columns) return JSON.stringify(rows, null, 1) + '\n';
  return JSON.stringify(rows.map((r) => Object.fromEntries(columns.map((c, i) => [c, r[i]]))), null, 1) + '\n';
}

// The options `names` of a command line, with their values, as qtv-chart's
// subcommands take the same ones.
function chartOptions(names, argv) {
  const out = [];
  for (let i = 0; i < argv.length; ++i) {
    if (!argv[i].startsWith('--') || !names.includes(argv[i].slice(2))) continue;
    out.push(argv[i]);
    while (i + 1 < argv.length && !/^--[a-z]/.test(argv[i + 1])) out.push(argv[++i]);
  }
  return out;
}

// qtv-chart's arguments for the picture of a run in its folder, or null.
function chartArgs(values, series, session, folder) {
  const Q = state.qtv;
  const words = (s) => String(s).split(' ');
  const first = series ? { date: values.date, clock: `${words(values.hours)[0]} 0 0` } : session.instants[0];
  const when = first ? ['--date', ...words(first.date), '--time', ...words(first.clock)] : [];
  const site = values.site ? ['--site', ...words(values.site).slice(0, 2)] : [];
  const lang = ['--lang', state.lang];
  const empty = () => {
    Q.FS.writeFile(folder + '/sky.adf', '');
    return 'sky.adf';
  };
  switch (state.cmd) {
    case 'horizontal':
    case 'crossing':
      // A shower's radiant: the chart is centred as qtv-chart centres it.
      return [empty(), ...(values.radec ? ['--centre', ...words(values.radec)] : []), ...site, ...when];
    case 'equatorial':
      return series ? ['radec.txt', ...site, ...when] : [empty(), ...site, ...when];
    case 'qmap':
      return ['map', ...site, '--equinox', values.equinox,
              ...(values.radec ? ['--radiant', ...words(values.radec)] : ['--shower', values.shower]),
              '--station2', ...words(values.offset), '--height', values.height, ...when];
    case 'ephemeris':
      return ['ephem.txt'];
    case 'target':
      return ['track.adf', ...site, ...when];
    case 'reentry':
      return ['KIDO.ADF'];
    case 'satellite-passes':
    case 'satellite-track':
      return ['satellite', ...chartOptions(['tle', 'sat', 'site', 'from', 'to', 'every'], session.argv), ...lang];
    case 'night':
      return ['night', ...chartOptions(['site', 'date', 'shower', 'radec', 'lm'], session.argv), ...lang];
    case 'cameras':
      return ['cameras', ...chartOptions(['camera1', 'camera2', 'roll1', 'roll2', 'focal-mm', 'sensor-mm',
                                          'focal-mm1', 'sensor-mm1', 'focal-mm2', 'sensor-mm2', 'heights',
                                          'radec', 'shower', 'at', 'equinox'], session.argv), ...lang];
    default:
      return null;  // the shower list has no picture of its own
  }
}

function renderPicture(values, series, session, folder) {
  const Q = state.qtv;
  const picture = $('picture');
  const args = chartArgs(values, series, session, folder);
  if (!args) {
    picture.textContent = t('noPicture');
    return;
  }
  const result = runList(Q.runChart, folder, [...args, '-o', 'chart.svg']);
  if (result.status !== 0) {
    picture.textContent = t('noPicture');
    return;
  }
  const svg = Q.FS.readFile(folder + '/chart.svg', { encoding: 'utf8' });
  picture.innerHTML = svg;
  const el = picture.querySelector('svg');
  if (el) {
    el.setAttribute('role', 'img');
    el.setAttribute('aria-label', t('pictureHead'));
  }
  addDownload('chart.svg', new Blob([svg], { type: 'image/svg+xml' }));
}

function savePng() {
  const svg = $('picture').querySelector('svg');
  if (!svg) return;
  const text = new XMLSerializer().serializeToString(svg);
  const img = new Image();
  const url = URL.createObjectURL(new Blob([text], { type: 'image/svg+xml' }));
  img.onload = () => {
    const box = svg.viewBox && svg.viewBox.baseVal;
    const w = (box && box.width) || img.width || 800;
    const h = (box && box.height) || img.height || 800;
    const canvas = document.createElement('canvas');
    canvas.width = w * 2;
    canvas.height = h * 2;
    const ctx = canvas.getContext('2d');
    ctx.fillStyle = '#ffffff';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.drawImage(img, 0, 0, canvas.width, canvas.height);
    URL.revokeObjectURL(url);
    canvas.toBlob((blob) => {
      if (!blob) return;
      const a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = 'chart.png';
      a.click();
      setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    });
  };
  img.onerror = () => URL.revokeObjectURL(url);
  img.src = url;
}

// One computation through the dialogue: the console answers of the session;
// the records are the file the program writes or what it prints after each
// time typed.
function dialogueRun(Q, folder, session) {
  const result = Q.runSession(folder, session.typed);
  if (result.status !== 0) {
    const report = (result.out + result.err).replace(/\r\n/g, '\n').split('\n')
      .filter((l) => l.startsWith('qtv: '));
    return { error: report.join(' ') || result.err };
  }
  if (session.file) return { records: [Q.decodeCp932File(`${folder}/${session.file}`).text] };
  return { records: qtvRecordsAfterTimes(result.out, session) };
}

function runList(fn, folder, args) {
  const Q = state.qtv;
  const list = new Q.StringList();
  for (const a of args) list.push_back(String(a));
  try {
    return fn(folder, list);
  } finally {
    list.delete();
  }
}

// One computation through qtv's command line: the records are what it
// prints (or the file it writes with -o), the table its CSV, and what it
// says on standard error its warnings.
function commandLineRun(Q, folder, checked, session) {
  const argv = qtvArgv(state.cmd, checked);
  session.argv = argv;
  const result = runList(Q.runCommand, folder, session.file ? [...argv, '-o', session.file] : argv);
  if (result.status !== 0) return { error: result.err.trim() };
  const records = session.file ? [Q.decodeCp932File(`${folder}/${session.file}`).text] : [result.out];
  const cmd = QTV_COMMANDS[state.cmd];
  // The other formats are further runs: they come after the records are shown.
  const later = () => {
    const csv = runList(Q.runCommand, folder, [...argv, '--format', 'csv']);
    const json = runList(Q.runCommand, folder, [...argv, '--format', 'json']);
    const out = { files: [] };
    if (csv.status === 0 && json.status === 0) Object.assign(out, { csv: csv.out, json: json.out });
    // Further files the command writes (a trajectory file, GeoJSON, KML).
    for (const extra of cmd.extra || []) {
      const run = runList(Q.runCommand, folder,
                          [...argv, ...extra.args, ...(extra.args.includes('-o') ? [] : ['-o', extra.file])]);
      if (run.status === 0) out.files.push(extra.file);
    }
    return out;
  };
  return { records, warnings: result.err.trim(), later };
}

// Checks the form, and when everything reads, runs the program and shows
// what it gives. Nothing is computed from a form with a mistake in it.
function compute(fromAddress) {
  const raw = currentRaw();
  const series = state.kind === 'series' && QTV_COMMANDS[state.cmd].times.includes('series');
  const checked = qtvCheck(state.cmd, raw, series);
  const { values, errors } = checked;
  const cmd = QTV_COMMANDS[state.cmd];
  $('upload-error').hidden = true;
  $('upload').removeAttribute('aria-invalid');
  if (cmd.upload && !state.upload) {
    errors.upload = cmd.noFile || 'noFile';
    $('upload-error').hidden = false;
    $('upload-error').textContent = t(errors.upload);
    $('upload').setAttribute('aria-invalid', 'true');
  }
  const first = markErrors(errors);
  writeAddress(raw);
  clearResults();
  if (Object.keys(errors).length) {
    $('status').textContent = t('fix');
    if (first && !fromAddress) first.focus();
    return;
  }
  if (!state.qtv) return;
  $('status').textContent = t('computing');
  const Q = state.qtv;
  const folder = `/run${++state.runs}`;
  Q.FS.mkdir(folder);
  if (cmd.upload) Q.FS.writeFile(`${folder}/${cmd.upload}`, state.upload);
  const session = cmd.session(values, series);
  const lf = (s) => s.replace(/\r\n/g, '\n');
  const run = Q.runCommand ? commandLineRun(Q, folder, checked, session)
    : session.commandLineOnly ? { error: t('commandLineOnly') } : dialogueRun(Q, folder, session);
  if (run.error !== undefined) {
    $('run-error').hidden = false;
    $('run-error').textContent = `${t('failed')}: ${run.error}`;
    $('status').textContent = t('failed');
    return;
  }
  const records = run.records.map(lf);
  if (session.file) {
    const bytes = Q.FS.readFile(`${folder}/${session.file}`);
    addDownload(session.file, new Blob([bytes], { type: 'application/octet-stream' }));
  } else {
    addDownload('qtv.txt', new Blob([records.join('')], { type: 'text/plain;charset=utf-8' }));
  }
  $('warnings').hidden = !run.warnings;
  $('warnings').textContent = run.warnings || '';
  $('records').textContent = records.join('');
  const showTable = (more) => {
    for (const file of more.files || []) {
      addDownload(file, new Blob([Q.FS.readFile(`${folder}/${file}`)], { type: 'application/octet-stream' }));
    }
    tableOf(more, records, session, series);
  };
  if (!run.later) showTable({});
  $('status').textContent = t('done');
  // On a phone the results are below the form: bring them into view.
  if (window.matchMedia('(max-width: 899px)').matches) $('result').scrollIntoView();
  if (!document.body.dataset.firstResultMs) {
    document.body.dataset.firstResultMs = String(Math.round(performance.now()));
  }
  // The other formats and the picture take longest: the records are shown first.
  const runId = state.runs;
  setTimeout(() => {
    if (runId !== state.runs) return;
    if (run.later) showTable(run.later());
    try {
      renderPicture(values, series, session, folder);
    } catch (e) {
      $('picture').textContent = t('noPicture');
    }
    document.body.dataset.computed = String(runId);
  }, 0);
}

// The table and the CSV and JSON downloads: the command line's own (`more`)
// where it has them, else the records' numbers.
function tableOf(more, records, session, series) {
  const cmd = QTV_COMMANDS[state.cmd];
  const lf = (s) => s.replace(/\r\n/g, '\n');
  const run = more;
  if (run.csv !== undefined) {
    // The command line's own CSV and JSON, at full precision.
    const lines = qtvParseCsv(lf(run.csv)).filter((r) => r.length > 1 || r[0] !== '');
    const columns = lines.length ? lines[0] : null;
    renderTable(lines.slice(1), columns);
    addDownload('qtv.csv', new Blob([run.csv], { type: 'text/csv' }), 'CSV');
    addDownload('qtv.json', new Blob([run.json], { type: 'application/json' }), 'JSON');
  } else {
    const rows = recordsTable(records, session.file ? [] : session.instants);
    let columns = (cmd.columns || {})[series ? 'series' : 'at'];
    if (columns && !series && session.instants.length) columns = ['time', ...columns];
    if (!columns || !rows.length || columns.length !== rows[0].length) columns = null;
    renderTable(rows, columns);
    addDownload('qtv.csv', new Blob([csvOf(rows, columns)], { type: 'text/csv' }), 'CSV');
    addDownload('qtv.json', new Blob([jsonOf(rows, columns)], { type: 'application/json' }), 'JSON');
  }
}

// ---- Start ------------------------------------------------------------------

function start() {
  // The sky view (sky/sky.js) takes the whole page.
  if (new URLSearchParams(location.search).get('cmd') === 'sky') return;
  const fromAddress = readAddress();
  const params = new URLSearchParams(location.search);
  if (params.get('lang') === 'en') state.lang = 'en';
  let night = false;
  try {
    night = localStorage.getItem('qtv.night') === '1';
  } catch (e) {
    night = false;
  }
  applyNight(night);
  if (fromAddress) {
    state.cmd = fromAddress.cmd;
    state.kind = fromAddress.kind;
  }
  applyLanguage();
  if (fromAddress) renderForm(fromAddress.raw);
  $('status').textContent = t('loading');

  $('lang').addEventListener('click', () => {
    state.lang = state.lang === 'ja' ? 'en' : 'ja';
    applyLanguage();
  });
  $('night').addEventListener('click', () => applyNight(!document.body.classList.contains('night')));
  for (const r of document.querySelectorAll('#time-kind input')) {
    r.addEventListener('change', () => {
      const raw = currentRaw();
      state.kind = r.value;
      renderForm(raw);
    });
  }
  $('form').addEventListener('submit', (e) => {
    e.preventDefault();
    compute(false);
  });
  $('save-site').addEventListener('click', saveSite);
  $('delete-site').addEventListener('click', deleteSite);
  $('saved-sites').addEventListener('change', chooseSite);
  $('upload').addEventListener('change', async () => {
    const file = $('upload').files[0];
    state.upload = file ? new Uint8Array(await file.arrayBuffer()) : null;
  });
  // Current elements fetched (elements.js) serve as the element file.
  document.addEventListener('qtv-elements', (e) => {
    if (QTV_COMMANDS[state.cmd].upload === 'elements.tle') state.upload = e.detail.bytes;
  });
  if (window.qtvElements && QTV_COMMANDS[state.cmd].upload === 'elements.tle') {
    state.upload = window.qtvElements.bytes;
  }
  $('zoom-in').addEventListener('click', () => zoom(1.25));
  $('zoom-out').addEventListener('click', () => zoom(0.8));
  $('png').addEventListener('click', savePng);

  createQtv().then((Q) => {
    state.qtv = Q;
    $('status').textContent = t('ready');
    document.body.dataset.ready = '1';
    if (fromAddress) compute(true);
  }, (e) => {
    $('status').textContent = `${t('failed')}: ${e}`;
  });

  if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

function zoom(factor) {
  state.zoom = Math.min(8, Math.max(0.5, state.zoom * factor));
  $('picture').style.setProperty('--zoom', String(state.zoom));
}

start();
