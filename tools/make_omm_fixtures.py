#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a three-line element file in the two OMM forms the main sources
publish beside it, JSON and CSV, with the same numbers: the fixtures that
hold qtv's OMM reader to its TLE reader.

    tools/make_omm_fixtures.py data/satellites/gpredict-2018.tle \
        tests/satellite/data/gpredict-2018.json tests/satellite/data/gpredict-2018.csv

Fields as a two-line set holds them (columns as in satellite/element_set.h);
the epoch's eight decimals of a day are whole microseconds, so the ISO
time is exact. The CSV's columns come in the order the sources use.
"""
import json
import sys

COLUMNS = ["OBJECT_NAME", "OBJECT_ID", "EPOCH", "MEAN_MOTION", "ECCENTRICITY", "INCLINATION",
           "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY", "EPHEMERIS_TYPE",
           "CLASSIFICATION_TYPE", "NORAD_CAT_ID", "ELEMENT_SET_NO", "REV_AT_EPOCH", "BSTAR",
           "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT"]


def implied(field):
    """' 38550-4' -> 0.38550e-4 as text."""
    f = field.strip()
    sign = "-" if f.startswith("-") else ""
    f = f.lstrip("+-")
    mantissa, exponent = f[:-2], f[-2:]
    return float(f"{sign}0.{mantissa}e{exponent}")


def days_in_months(year):
    leap = year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)
    return [31, 29 if leap else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def epoch_text(year, day_text):
    whole, fraction = day_text.strip().split(".")
    day = int(whole)
    micro = int(fraction.ljust(8, "0")) * 864  # 1e-8 day is 864 microseconds
    month = 0
    for length in days_in_months(year):
        if day <= length:
            break
        day -= length
        month += 1
    seconds, micro = divmod(micro, 1_000_000)
    hours, seconds = divmod(seconds, 3600)
    minutes, seconds = divmod(seconds, 60)
    return f"{year:04d}-{month + 1:02d}-{day:02d}T{hours:02d}:{minutes:02d}:{seconds:02d}.{micro:06d}"


def record(name, one, two):
    yy = int(one[18:20])
    year = 2000 + yy if yy < 57 else 1900 + yy
    designator = one[9:17].strip()
    launch = int(designator[:2])
    object_id = f"{2000 + launch if launch < 57 else 1900 + launch}-{designator[2:]}"
    return {
        "OBJECT_NAME": name,
        "OBJECT_ID": object_id,
        "EPOCH": epoch_text(year, one[20:32]),
        "MEAN_MOTION": float(two[52:63]),
        "ECCENTRICITY": float("0." + two[26:33].strip()),
        "INCLINATION": float(two[8:16]),
        "RA_OF_ASC_NODE": float(two[17:25]),
        "ARG_OF_PERICENTER": float(two[34:42]),
        "MEAN_ANOMALY": float(two[43:51]),
        "EPHEMERIS_TYPE": int(one[62].strip() or 0),
        "CLASSIFICATION_TYPE": one[7],
        "NORAD_CAT_ID": int(one[2:7]),
        "ELEMENT_SET_NO": int(one[64:68]),
        "REV_AT_EPOCH": int(two[63:68]),
        "BSTAR": implied(one[53:61]),
        "MEAN_MOTION_DOT": float(one[33:43]),
        "MEAN_MOTION_DDOT": implied(one[44:52]),
    }


def main(tle, json_path, csv_path):
    lines = [line.rstrip("\r\n") for line in open(tle, encoding="ascii") if line.strip()]
    records = [record(lines[k].strip(), lines[k + 1], lines[k + 2]) for k in range(0, len(lines), 3)]
    with open(json_path, "w", encoding="ascii", newline="\n") as out:
        out.write("[\n" + ",\n".join(json.dumps(r) for r in records) + "\n]\n")
    with open(csv_path, "w", encoding="ascii", newline="") as out:
        out.write(",".join(COLUMNS) + "\r\n")
        for r in records:
            cells = []
            for c in COLUMNS:
                v = str(r[c])
                cells.append('"' + v.replace('"', '""') + '"' if "," in v or '"' in v else v)
            out.write(",".join(cells) + "\r\n")


if __name__ == "__main__":
    main(*sys.argv[1:])
