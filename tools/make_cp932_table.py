#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Derives the code page 932 table of the web build's code-page edge from
Python's own cp932 codec, and writes src/records/web/cp932_table.cpp.

The browser's C library has no code page 932, so the web build carries the
table itself. It must convert exactly as the POSIX build's iconv (glibc's
CP932) does, so that a file written in the browser is byte for byte the file
written on the console. Python's codec gives the characters; three rules,
each checked against iconv by the tests, bring it to glibc's behaviour:

  1. Decoding leaves undefined the single bytes 0x80, 0xA0 and 0xFD-0xFF,
     which Python maps to U+0080 and private-use characters and glibc
     refuses.
  2. Where several codes decode to one character, encoding gives the code
     Python's encoder gives, except that the NEC-selected IBM extensions
     (lead bytes 0xED, 0xEE) give way to the IBM extensions (0xFA-0xFC),
     as Windows and glibc encode them.
  3. Encoding also takes U+00A5 to 0x5C, U+203E to 0x7E and U+2014 to
     0x815C, and drops the tag characters U+E0000-U+E007F, as glibc does.

Run from the top of the tree:  python3 tools/make_cp932_table.py
The output is committed, so building never needs Python.
"""
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "records", "web",
                   "cp932_table.cpp")

LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFC
UNDEFINED = 0xFFFF
REFUSED_SINGLE = {0x80, 0xA0, 0xFD, 0xFE, 0xFF}


def decode(code):
    try:
        text = code.decode("cp932")
    except UnicodeDecodeError:
        return None
    return ord(text) if len(text) == 1 else None


def main():
    single = []
    for byte in range(256):
        cp = None if byte in REFUSED_SINGLE or byte in LEADS else decode(bytes([byte]))
        single.append(UNDEFINED if cp is None else cp)

    double = []
    for lead in LEADS:
        for trail in range(TRAIL_FIRST, TRAIL_LAST + 1):
            cp = decode(bytes([lead, trail]))
            double.append(UNDEFINED if cp is None else cp)

    # The codes of each character that decodes, for rule 2.
    candidates = {}
    for i, cp in enumerate(double):
        if cp != UNDEFINED:
            lead = LEADS[i // (TRAIL_LAST - TRAIL_FIRST + 1)]
            trail = TRAIL_FIRST + i % (TRAIL_LAST - TRAIL_FIRST + 1)
            candidates.setdefault(cp, []).append(lead << 8 | trail)
    # The encoding: every character Python's encoder takes (some, such as
    # U+00A2, only one way), but the bytes rule 1 leaves undefined.
    encode = {}
    for cp in range(0x80, 0x110000):
        if 0xD800 <= cp <= 0xDFFF:
            continue
        try:
            chosen = int.from_bytes(chr(cp).encode("cp932"), "big")
        except UnicodeEncodeError:
            continue
        if chosen in REFUSED_SINGLE:
            continue
        if chosen >> 8 in (0xED, 0xEE):
            ibm = [c for c in candidates.get(cp, []) if 0xFA00 <= c <= 0xFCFF]
            if ibm:
                chosen = ibm[0]
        encode[cp] = chosen
    for cp, code in ((0xA5, 0x5C), (0x203E, 0x7E), (0x2014, 0x815C)):
        encode[cp] = code

    def rows(values, per_line, width):
        out = []
        for i in range(0, len(values), per_line):
            out.append("    " + ", ".join(f"0x{v:0{width}X}" for v in values[i:i + per_line]) + ",")
        return "\n".join(out)

    pairs = sorted(encode.items())
    with open(OUT, "w", encoding="ascii", newline="\n") as f:
        f.write(f"// Code page 932, derived from Python {sys.version_info.major}.{sys.version_info.minor}'s "
                "cp932 codec by tools/make_cp932_table.py (rules there); do not edit.\n")
        f.write('#include "records/web/cp932_table.h"\n\n')
        f.write("namespace records::cp932 {\n\n")
        f.write("const std::array<std::uint16_t, 256> kSingleByte = {\n")
        f.write(rows(single, 12, 4) + "\n};\n\n")
        f.write(f"const std::array<std::uint16_t, {len(double)}> kDoubleByte = {{\n")
        f.write(rows(double, 12, 4) + "\n};\n\n")
        f.write(f"const std::array<Encoded, {len(pairs)}> kEncode = {{{{\n")
        for i in range(0, len(pairs), 6):
            f.write("    " + " ".join(f"{{0x{cp:04X}, 0x{code:04X}}}," for cp, code in pairs[i:i + 6]) + "\n")
        f.write("}};\n\n}  // namespace records::cp932\n")
    print(f"{OUT}: {sum(1 for v in single if v != UNDEFINED)} single bytes, "
          f"{sum(1 for v in double if v != UNDEFINED)} double bytes, {len(pairs)} encodings")


main()
