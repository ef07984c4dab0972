#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Derives qtv-chart's compact sky data from the catalogues that Debian's
xplanet package ships, and writes them into data/sky/:

  stars.txt          every star of the Bright Star Catalogue: right ascension
                     (hours), declination (degrees), visual magnitude, HR
                     number, Bayer letter and constellation, proper name
  constellations.txt constellation figures as line segments between stars

Run from the top of the tree:  python3 tools/make_sky_data.py [xplanet data folder]
The data folder defaults to /usr/share/xplanet. The output is committed, so
building qtv-chart never needs xplanet.
"""
import os
import re
import sys

XPLANET = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/xplanet"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "sky")

# Proper names of bright and well-known stars, by HR number, with the Bayer
# designation the catalogue gives for that HR number as a check: an entry
# whose designation does not match is reported and dropped.
PROPER_NAMES = [
    (2491, "Alp CMa", "Sirius"), (2326, "Alp Car", "Canopus"), (5340, "Alp Boo", "Arcturus"),
    (5459, "Alp1Cen", "Rigil Kentaurus"), (7001, "Alp Lyr", "Vega"), (1708, "Alp Aur", "Capella"),
    (1713, "Bet Ori", "Rigel"), (2943, "Alp CMi", "Procyon"), (472, "Alp Eri", "Achernar"),
    (2061, "Alp Ori", "Betelgeuse"), (5267, "Bet Cen", "Hadar"), (7557, "Alp Aql", "Altair"),
    (1457, "Alp Tau", "Aldebaran"), (6134, "Alp Sco", "Antares"), (5056, "Alp Vir", "Spica"),
    (2990, "Bet Gem", "Pollux"), (8728, "Alp PsA", "Fomalhaut"), (7924, "Alp Cyg", "Deneb"),
    (4853, "Bet Cru", "Mimosa"), (3982, "Alp Leo", "Regulus"), (4730, "Alp1Cru", "Acrux"),
    (2618, "Eps CMa", "Adhara"), (6527, "Lam Sco", "Shaula"), (2891, "Alp Gem", "Castor"),
    (4763, "Gam Cru", "Gacrux"), (1790, "Gam Ori", "Bellatrix"), (1791, "Bet Tau", "Elnath"),
    (3685, "Bet Car", "Miaplacidus"), (1903, "Eps Ori", "Alnilam"), (8425, "Alp Gru", "Alnair"),
    (1948, "Zet Ori", "Alnitak"), (4905, "Eps UMa", "Alioth"), (4301, "Alp UMa", "Dubhe"),
    (1017, "Alp Per", "Mirfak"), (2693, "Del CMa", "Wezen"), (6879, "Eps Sgr", "Kaus Australis"),
    (3307, "Eps Car", "Avior"), (5191, "Eta UMa", "Alkaid"), (6553, "The Sco", "Sargas"),
    (2088, "Bet Aur", "Menkalinan"), (6217, "Alp TrA", "Atria"), (2421, "Gam Gem", "Alhena"),
    (7790, "Alp Pav", "Peacock"), (424, "Alp UMi", "Polaris"), (2294, "Bet CMa", "Mirzam"),
    (3748, "Alp Hya", "Alphard"), (617, "Alp Ari", "Hamal"), (4057, "Gam1Leo", "Algieba"),
    (188, "Bet Cet", "Diphda"), (7121, "Sig Sgr", "Nunki"), (5288, "The Cen", "Menkent"),
    (337, "Bet And", "Mirach"), (15, "Alp And", "Alpheratz"), (6556, "Alp Oph", "Rasalhague"),
    (5563, "Bet UMi", "Kochab"), (2004, "Kap Ori", "Saiph"), (4534, "Bet Leo", "Denebola"),
    (936, "Bet Per", "Algol"), (603, "Gam1And", "Almach"), (5054, "Zet UMa", "Mizar"),
    (8162, "Alp Cep", "Alderamin"), (168, "Alp Cas", "Schedar"), (21, "Bet Cas", "Caph"),
    (8308, "Eps Peg", "Enif"), (8775, "Bet Peg", "Scheat"), (8781, "Alp Peg", "Markab"),
    (39, "Gam Peg", "Algenib"), (6705, "Gam Dra", "Eltanin"), (7796, "Gam Cyg", "Sadr"),
    (5685, "Bet Lib", "Zubeneschamali"), (5854, "Alp Ser", "Unukalhai"),
    (5793, "Alp CrB", "Alphecca"), (911, "Alp Cet", "Menkar"), (1852, "Del Ori", "Mintaka"),
    (7417, "Bet1Cyg", "Albireo"), (1165, "Eta Tau", "Alcyone"),
]

# The 88 constellations' abbreviations: the figures' comments name the
# constellation among star names.
CONSTELLATIONS = set("""And Ant Aps Aqr Aql Ara Ari Aur Boo Cae Cam Cnc CVn CMa CMi Cap Car Cas Cen
Cep Cet Cha Cir Col Com CrA CrB Crv Crt Cru Cyg Del Dor Dra Equ Eri For Gem Gru Her Hor Hya Hyi
Ind Lac Leo LMi Lep Lib Lup Lyn Lyr Men Mic Mon Mus Nor Oct Oph Ori Pav Peg Per Phe Pic Psc PsA
Pup Pyx Ret Sge Sgr Sco Scl Sct Ser Sex Tau Tel Tri TrA Tuc UMa UMi Vel Vir Vol Vul""".split())

STAR_LINE = re.compile(r'^\s*(\S+)\s+(\S+)\s+(\S+)\s+"(.{10})"\s+(\d+)')


def main():
    names = {hr: (des, name) for hr, des, name in PROPER_NAMES}
    stars = []
    with open(os.path.join(XPLANET, "stars", "BSC"), encoding="latin-1") as f:
        for line in f:
            m = STAR_LINE.match(line)
            if not m:
                continue
            dec, ra, mag = float(m.group(1)), float(m.group(2)), float(m.group(3))
            field, hr = m.group(4), int(m.group(5))
            designation = field[3:10] if field[3:6].strip() else ""
            name = ""
            if hr in names:
                expected, proper = names.pop(hr)
                if designation.strip() == expected.strip():
                    name = proper
                else:
                    print(f"HR {hr}: catalogue says {designation!r}, not {expected!r}: "
                          f"name {proper} dropped", file=sys.stderr)
            stars.append((ra, dec, mag, hr, designation.replace(" ", "_") or "-", name))
    for hr, (des, proper) in names.items():
        print(f"HR {hr} ({proper}) not in the catalogue", file=sys.stderr)
    stars.sort(key=lambda s: s[2])

    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "stars.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Bright Star Catalogue, 5th Revised Ed. (Hoffleit & Warren 1991, Yale University "
                "Observatory; freely distributed by NASA ADC and CDS), J2000, from the file "
                "stars/BSC of Debian's xplanet package; derived by tools/make_sky_data.py. "
                "Columns: RA hours, Dec degrees, V magnitude, HR number, Bayer letter and "
                "constellation (- for none), proper name\n")
        for ra, dec, mag, hr, des, name in stars:
            f.write(f"{ra:.4f} {dec:.4f} {mag:.2f} {hr} {des}{' ' + name if name else ''}\n")

    segments = []
    with open(os.path.join(XPLANET, "arcs", "constellations"), encoding="latin-1") as f:
        for line in f:
            body, _, comment = line.partition("#")
            parts = body.split()
            if len(parts) != 4:
                continue
            dec1, ra1, dec2, ra2 = (float(p) for p in parts)
            words = re.split(r"[\s,]+", comment)
            # Segments between two named stars belong to the figure the
            # file is listing: the one of the segment before.
            previous = segments[-1][0] if segments else "-"
            abbrev = next((w for w in words if w in CONSTELLATIONS), previous)
            segments.append((abbrev, ra1, dec1, ra2, dec2))
    with open(os.path.join(OUT, "constellations.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Constellation figures by Chris Dolan (http://www.astro.wisc.edu/~dolan/java), "
                "J2000, from the file arcs/constellations of Debian's xplanet package "
                "(distributed there under the GNU GPL, version 2 or later); derived by "
                "tools/make_sky_data.py. Columns: constellation, RA1 hours, Dec1 degrees, "
                "RA2 hours, Dec2 degrees\n")
        for abbrev, ra1, dec1, ra2, dec2 in segments:
            f.write(f"{abbrev} {ra1:.4f} {dec1:.4f} {ra2:.4f} {dec2:.4f}\n")
    print(f"{len(stars)} stars, {len(segments)} constellation segments", file=sys.stderr)


if __name__ == "__main__":
    main()
