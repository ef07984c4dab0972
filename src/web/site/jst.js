// SPDX-License-Identifier: GPL-3.0-or-later
// Japan Standard Time for the page's own defaults and displayed clocks:
// every instant qtv reads and writes is JST, whatever the browser's zone.
// The browser's time-zone data does the offset, so no module keeps its own.

const FORMAT = new Intl.DateTimeFormat('en-CA', {
  timeZone: 'Asia/Tokyo', year: 'numeric', month: '2-digit', day: '2-digit',
  hour: '2-digit', minute: '2-digit', second: '2-digit', hourCycle: 'h23',
});

// The JST date ("2026-12-14"), clock ("23:00"), seconds and hour of an
// instant given in milliseconds since 1970.
export function jstParts(ms) {
  const p = Object.fromEntries(FORMAT.formatToParts(new Date(ms)).map((x) => [x.type, x.value]));
  return { date: `${p.year}-${p.month}-${p.day}`, clock: `${p.hour}:${p.minute}`,
           second: p.second, hour: Number(p.hour) };
}

// "2026-12-14T23:00:00": the instant's JST date and clock to the second.
export function jstText(ms) {
  const p = jstParts(ms);
  return `${p.date}T${p.clock}:${p.second}`;
}
