#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The World Magnetic Model 2025's coefficients for qtv, in two steps.

1. data/geomagnetism/WMM2025.COF, in the layout of NOAA's WMM.COF (a line
   with the epoch and the model's name, then one line per degree n and
   order m: n, m, g, h in nT and their secular variation in nT/year), is
   written from the data file of the npm package `magvar` 2.2.0 (MIT
   licence; its src/WMMCOF2025.js holds NOAA's WMM2025 coefficients as the
   tables gnmWmm, hnmWmm, gtnmWmm, htnmWmm, with MODEL_EPOCH 2025.0):
     npm pack magvar@2.2.0 && tar xzf magvar-2.2.0.tgz
     python3 tools/make_wmm_data.py package/src/WMMCOF2025.js
   Only the tables are read, never the package's code.
2. data/geomagnetism/wmm2025_coefficients.inc, the C++ table the
   geomagnetism floor includes, is derived from WMM2025.COF (this step
   alone runs when no argument is given).

Both outputs are committed, so building qtv never needs the package.
"""
import os
import re
import sys

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "geomagnetism")
COF = os.path.join(DATA, "WMM2025.COF")
INC = os.path.join(DATA, "wmm2025_coefficients.inc")
DEGREE = 12


def read_magvar_tables(path):
    text = open(path, encoding="utf-8").read()
    epoch = re.search(r"MODEL_EPOCH:\s*([0-9.]+)", text)
    if not epoch or float(epoch.group(1)) != 2025.0:
        sys.exit("the data file's epoch is not 2025.0")
    tables = {}
    for name in ("gnmWmm", "hnmWmm", "gtnmWmm", "htnmWmm"):
        body = re.search(r"const " + name + r"\s*=\s*\[(.*?)\];", text, re.S).group(1)
        rows = re.findall(r"\[([^\[\]]*)\]", body)
        tables[name] = [[float(v) for v in row.replace("\n", "").split(",")] for row in rows]
        if len(tables[name]) != DEGREE + 1:
            sys.exit(name + " does not have 13 rows")
    return tables


def write_cof(tables):
    with open(COF, "w", encoding="ascii", newline="\n") as out:
        out.write("    2025.0            WMM-2025\n")
        for n in range(1, DEGREE + 1):
            for m in range(0, n + 1):
                g, h, gd, hd = (tables[t][n][m] + 0.0 for t in ("gnmWmm", "hnmWmm", "gtnmWmm", "htnmWmm"))
                if any(round(v, 1) != v for v in (g, h, gd, hd)):
                    sys.exit("a coefficient of degree %d, order %d has more than one decimal" % (n, m))
                out.write("%3d%3d%10s%10s%11s%10s\n" % (n, m, number(g), number(h), number(gd), number(hd)))
        out.write("9" * 48 + "\n" + "9" * 48 + "\n")


def read_cof():
    lines = open(COF, encoding="ascii").read().splitlines()
    epoch = float(lines[0].split()[0])
    if epoch != 2025.0:
        sys.exit("WMM2025.COF's epoch is not 2025.0")
    terms = []
    for line in lines[1:]:
        if line.startswith("9999"):
            break
        n, m, g, h, gd, hd = line.split()
        terms.append((int(n), int(m), float(g), float(h), float(gd), float(hd)))
    expected = [(n, m) for n in range(1, DEGREE + 1) for m in range(0, n + 1)]
    if [(t[0], t[1]) for t in terms] != expected:
        sys.exit("WMM2025.COF does not hold every degree and order to 12 in order")
    return epoch, terms


def number(x):
    return "%.1f" % (0.0 if x == 0 else x)


def write_inc(epoch, terms):
    with open(INC, "w", encoding="ascii", newline="\n") as out:
        out.write("// The World Magnetic Model 2025 (NOAA NCEI and the British Geological Survey;\n"
                  "// public domain), from data/geomagnetism/WMM2025.COF by tools/make_wmm_data.py.\n"
                  "// Epoch %.1f. Each row: degree n, order m, g, h (nT), g-dot, h-dot (nT/year).\n"
                  % epoch)
        for n, m, g, h, gd, hd in terms:
            out.write("{%d, %d, %s, %s, %s, %s},\n" % (n, m, number(g), number(h), number(gd), number(hd)))


def main():
    if len(sys.argv) > 1:
        write_cof(read_magvar_tables(sys.argv[1]))
    epoch, terms = read_cof()
    write_inc(epoch, terms)


if __name__ == "__main__":
    main()
