#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Derives qtv's compact meteor-shower table, data/showers/showers.tsv, from
two published tables:

  working-list-2026.tsv         the IMO's working list of visual meteor
                                showers (2026 meteor shower calendar, table 5)
  iau-mdc-established-2026.txt  the IAU Meteor Data Center's list of
                                established meteor showers (version 2)

Every shower of the working list becomes one line. The radiant's daily
drift is taken from the IAU solution of the same code that gives a drift and
lies nearest in solar longitude to the working list's maximum; the line
names the solution taken (its AdNo and reference), or says "none" where the
IAU list has no solution with a drift (or no such code). A variable rate
("var") stays "var". Japanese names are those in use by Japanese observers.

Run from the top of the tree:
  python3 tools/make_shower_data.py [folder holding the two files]
The folder defaults to ../shared/data/showers. The output is committed, so
building qtv never needs the two source files.
"""
import os
import sys

SRC = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared", "data", "showers")
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "showers",
                   "showers.tsv")

# Japanese names as Japanese observers write them (National Astronomical
# Observatory of Japan and Nippon Meteor Society usage); extra spellings
# after a "|".
JAPANESE = {
    "QUA": "しぶんぎ座流星群|りゅう座ι流星群",
    "GUM": "こぐま座γ流星群",
    "ACE": "ケンタウルス座α流星群",
    "LYR": "4月こと座流星群|こと座流星群",
    "PPU": "とも座π流星群",
    "ETA": "みずがめ座η流星群",
    "ELY": "こと座η流星群",
    "ARI": "昼間のおひつじ座流星群",
    "JBO": "6月うしかい座流星群",
    "JPE": "7月ペガスス座流星群",
    "GDR": "7月りゅう座γ流星群",
    "SDA": "みなみのみずがめ座δ流星群|みずがめ座δ南流星群",
    "CAP": "やぎ座α流星群",
    "ERI": "エリダヌス座η流星群",
    "PER": "ペルセウス座流星群",
    "KCG": "はくちょう座κ流星群",
    "AUR": "ぎょしゃ座流星群",
    "SPE": "9月ペルセウス座ε流星群",
    "SLY": "9月やまねこ座流星群",
    "DSX": "昼間のろくぶんぎ座流星群",
    "OCT": "10月きりん座流星群",
    "DRA": "10月りゅう座流星群|ジャコビニ流星群",
    "EGE": "ふたご座ε流星群",
    "ORI": "オリオン座流星群",
    "LMI": "こじし座流星群",
    "STA": "おうし座南流星群",
    "NTA": "おうし座北流星群",
    "LEO": "しし座流星群",
    "AMO": "いっかくじゅう座α流星群",
    "NOO": "11月オリオン座流星群",
    "PHO": "ほうおう座流星群",
    "PUP": "とも座・ほ座流星群",
    "MON": "12月いっかくじゅう座流星群",
    "HYD": "うみへび座σ流星群",
    "GEM": "ふたご座流星群",
    "COM": "かみのけ座流星群",
    "URS": "こぐま座流星群",
}


def number(text):
    text = text.strip()
    return float(text) if text else None


def iau_solutions():
    """Code -> list of (AdNo, LoS, dRa, dDe, reference) of the IAU list."""
    out = {}
    with open(os.path.join(SRC, "iau-mdc-established-2026.txt"), encoding="latin-1") as f:
        for line in f:
            if not line.startswith('"'):
                continue
            fields = line.rstrip("\r\n").strip('"').split('"|"')
            code, adno = fields[3].strip(), fields[2].strip()
            los, dra, dde = number(fields[10]), number(fields[13]), number(fields[14])
            ref = fields[-1]
            # The reference's visible text: "n] <A ...>Author, year</A>".
            if ">" in ref:
                ref = ref.split(">", 1)[1].split("<", 1)[0]
            out.setdefault(code, []).append((adno, los, dra, dde, ref.strip().rstrip(".")))
    return out


def angle_between(a, b):
    d = abs(a - b) % 360.0
    return min(d, 360.0 - d)


LICENCE = ("# Licence: neither source states a licence for its table. The IAU Meteor Data Center's list asks to be cited (the references above) and states no other condition; the IMO working list is used for its facts alone (radiants, dates, solar longitudes, rates, r), transcribed by hand from the published calendar and credited here. This derived table is distributed with qtv under GPL-3.0-or-later (LICENSE; THIRD_PARTY.md).")


def main():
    iau = iau_solutions()
    rows = []
    with open(os.path.join(SRC, "working-list-2026.tsv"), encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        for line in f:
            if not line.strip():
                continue
            w = dict(zip(header, line.rstrip("\n").split("\t")))
            code = w["code"]
            peak = float(w["peak_solar_longitude_deg"])
            # A drift of exactly 0 and 0 is a placeholder, not a measured drift.
            with_drift = [s for s in iau.get(code, [])
                          if s[1] is not None and s[2] is not None and s[3] is not None
                          and (s[2] != 0.0 or s[3] != 0.0)]
            if with_drift:
                best = min(with_drift, key=lambda s: angle_between(s[1], peak))
                dra, dde = best[2], best[3]
                source = "IAU AdNo %s (%s, solar longitude %g)" % (best[0], best[4], best[1])
            else:
                dra, dde = 0.0, 0.0
                source = "none"
            rows.append([code, w["iau_number"], w["name"], JAPANESE[code], w["radiant_ra_deg"],
                         w["radiant_dec_deg"], w["peak_date_2026"], w["peak_solar_longitude_deg"],
                         w["active_from"], w["active_to"], w["zhr"], w["v_inf_km_s"],
                         w["population_index_r"], "%g" % (dra + 0.0), "%g" % (dde + 0.0), source])
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("# Meteor showers: the IMO working list of visual meteor showers (2026 Meteor "
                "Shower Calendar, table 5, International Meteor Organization), with the radiant "
                "drift from the IAU Meteor Data Center's list of established showers (v.2, "
                "2026-06-05; Jenniskens et al. 2020, Planetary and Space Science 182, 104821; "
                "Jopek & Kanuchova 2017, Planetary and Space Science 143, 3-6). Derived by "
                "tools/make_shower_data.py.\n")
        f.write(LICENCE + "\n")
        f.write("# Columns (tab-separated): IAU code, IAU number, name, Japanese names (| between "
                "spellings), radiant RA and Dec at the maximum (degrees, J2000), date of the "
                "maximum in 2026 (month-day), solar longitude of the maximum (degrees, J2000), "
                "first and last day of activity (month-day), ZHR (var: variable, no expected rate), "
                "V (km/s), population index r, radiant drift in RA and Dec (degrees per day), "
                "the IAU solution the drift comes from (none: the IAU list gives no drift for the code, and the radiant is held fixed)\n")
        for r in rows:
            f.write("\t".join(r) + "\n")
    print("%d showers written to %s" % (len(rows), os.path.normpath(OUT)))


if __name__ == "__main__":
    main()
