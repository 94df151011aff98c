#!/usr/bin/env python3
"""Generate data/pinyin/gbk_pinyin_table.inc, the GBK-to-pinyin table of the pinyin search codes.

The table gives every GBK double-byte character (lead bytes 0x81-0xFE, trail bytes 0x40-0xFE)
one pinyin syllable, taken from the Unihan readings of Debian's unicode-data package. Each
byte pair is decoded with Python's 'gbk' codec; the character's reading is chosen from
(in this order) an explicit override below, kMandarin (Unicode's "most customary" reading),
kHanyuPinlu (readings by frequency), kXHC1983, kHanyuPinyin and kTGHZ2013, the first reading
of the first field present; a compatibility ideograph without readings of its own takes those
of its canonical (NFC) form. Tone marks are stripped, the syllable is lower case, u-umlaut is
written "v" and e-circumflex "e".

The output is committed, so the build never runs this tool. To regenerate, from the
repository root:

    python3 tools/gen_pinyin_table.py
    python3 tools/gen_pinyin_table.py --unihan /usr/share/unicode/Unihan_Readings.txt.bz2 \\
        --output data/pinyin/gbk_pinyin_table.inc

--unihan accepts Unihan_Readings.txt, its .bz2 or .gz form, or Unihan.zip.
Only the Python 3 standard library is used.
"""

import argparse
import bz2
import gzip
import io
import os
import re
import sys
import unicodedata
import zipfile

DEFAULT_UNIHAN_CANDIDATES = [
    "/usr/share/unicode/Unihan_Readings.txt.bz2",
    "/usr/share/unicode/Unihan_Readings.txt",
    "/usr/share/unicode/Unihan.zip",
]

# Fields in order of preference (see the module comment).
FIELD_ORDER = ["kMandarin", "kHanyuPinlu", "kXHC1983", "kHanyuPinyin", "kTGHZ2013"]

# Heteronyms whose reading the shop expects ("telling entries"); they win over the data, so
# that a change of Unihan's preferred reading cannot change a stored pinyin code.
OVERRIDES = {
    "长": "zhang",
    "行": "hang",
    "重": "zhong",
    "乐": "le",
    "单": "dan",
}

# Every telling entry; the tool refuses to write a table that disagrees.
TELLING = {
    "普": "pu", "通": "tong", "客": "ke", "户": "hu", "系": "xi", "统": "tong", "管": "guan",
    "理": "li", "员": "yuan", "文": "wen", "具": "ju", "铅": "qian", "笔": "bi",
    "长": "zhang", "行": "hang", "重": "zhong", "乐": "le", "单": "dan",
}

LEAD_FIRST, LEAD_LAST = 0x81, 0xFE
TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFE


def open_readings(path):
    """Returns a text stream of Unihan_Readings.txt from any of the accepted containers."""
    if path.endswith(".zip"):
        archive = zipfile.ZipFile(path)
        return io.TextIOWrapper(archive.open("Unihan_Readings.txt"), encoding="utf-8")
    if path.endswith(".bz2"):
        return bz2.open(path, "rt", encoding="utf-8")
    if path.endswith(".gz"):
        return gzip.open(path, "rt", encoding="utf-8")
    return open(path, "r", encoding="utf-8")


def first_reading(field, value):
    """The first reading a Unihan field lists, still with its tone mark."""
    if field == "kMandarin":
        # One or two readings separated by a blank; the first is the mainland one.
        return value.split()[0]
    if field == "kHanyuPinlu":
        # "lè(283) yuè(54)"
        return value.split()[0].split("(")[0]
    if field in ("kXHC1983", "kHanyuPinyin", "kTGHZ2013"):
        # "0683.040:lè 1430.060:yuè" or "10019.020:tiàn,xx"
        return value.split()[0].split(":", 1)[1].split(",")[0]
    raise ValueError(field)


def plain_syllable(reading):
    """Strips tone marks: 'lǜ' -> 'lv', 'ê̄' -> 'e', 'Ń' -> 'n'."""
    out = []
    for ch in unicodedata.normalize("NFD", reading.lower()):
        if unicodedata.combining(ch):
            if ch == "\u0308" and out and out[-1] == "u":  # diaeresis: ü
                out[-1] = "v"
            continue
        out.append(ch)
    syllable = "".join(out).replace("ü", "v")
    if not re.fullmatch(r"[a-z]+", syllable):
        raise ValueError(f"unexpected reading {reading!r} -> {syllable!r}")
    return syllable


def load_readings(path):
    """Maps each character to its plain syllable, by FIELD_ORDER."""
    fields = {}
    with open_readings(path) as stream:
        for line in stream:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field not in FIELD_ORDER:
                continue
            fields.setdefault(chr(int(code[2:], 16)), {})[field] = value
    readings = {}
    for ch, present in fields.items():
        for field in FIELD_ORDER:
            if field in present:
                readings[ch] = plain_syllable(first_reading(field, present[field]))
                break
    readings.update(OVERRIDES)
    return readings


def build_table(readings):
    """Returns (rows, stats): rows[lead - 0x81][trail - 0x40] is a syllable or None."""
    rows = []
    mapped = with_reading = 0
    for lead in range(LEAD_FIRST, LEAD_LAST + 1):
        row = []
        for trail in range(TRAIL_FIRST, TRAIL_LAST + 1):
            syllable = None
            try:
                ch = bytes([lead, trail]).decode("gbk")
            except UnicodeDecodeError:
                ch = None
            if ch is not None and len(ch) == 1:
                mapped += 1
                # A compatibility ideograph (row 0xFD/0xFE) reads as its unified form.
                syllable = readings.get(ch) or readings.get(unicodedata.normalize("NFC", ch))
                if syllable is not None:
                    with_reading += 1
            row.append(syllable)
        rows.append(row)
    return rows, (mapped, with_reading)


def check_telling(rows):
    for ch, expected in TELLING.items():
        lead, trail = ch.encode("gbk")
        got = rows[lead - LEAD_FIRST][trail - TRAIL_FIRST]
        if got != expected:
            sys.exit(f"telling entry {ch} reads {got!r}, expected {expected!r}")


def write_inc(path, source, rows, stats):
    syllables = sorted({s for row in rows for s in row if s is not None})
    number = {s: i + 1 for i, s in enumerate(syllables)}
    out = []
    out.append("// GBK character table and pinyin syllable list for the pinyin search codes.")
    out.append("// GENERATED by tools/gen_pinyin_table.py from the Unihan readings of")
    out.append(f"// {os.path.basename(source)}; do not edit. Rerun: python3 tools/gen_pinyin_table.py")
    out.append(f"// {stats[0]} GBK double-byte characters, {stats[1]} with a reading, "
               f"{len(syllables)} syllables.")
    out.append("// Included by data/pinyin/pinyin.cpp only.")
    out.append("")
    out.append(f"constexpr int kSyllableCount = {len(syllables)};")
    out.append("// Syllable n (1-based) is kSyllables[n]; entry 0 is unused.")
    out.append("constexpr const char* kSyllables[kSyllableCount + 1] = {")
    line = '    "",'
    for s in syllables:
        item = f' "{s}",'
        if len(line) + len(item) > 100:
            out.append(line)
            line = "   "
        line += item
    out.append(line)
    out.append("};")
    out.append("")
    out.append(f"constexpr int kLeadFirst = 0x{LEAD_FIRST:02X}, kLeadCount = {len(rows)};")
    out.append(f"constexpr int kTrailFirst = 0x{TRAIL_FIRST:02X}, "
               f"kTrailCount = {TRAIL_LAST - TRAIL_FIRST + 1};")
    out.append("// kCharTable[lead - kLeadFirst][trail - kTrailFirst]: syllable number, 0 = none.")
    out.append("constexpr std::uint16_t kCharTable[kLeadCount][kTrailCount] = {")
    for i, row in enumerate(rows):
        out.append(f"    {{  // lead 0x{LEAD_FIRST + i:02X}")
        numbers = [str(number[s]) if s is not None else "0" for s in row]
        line = "    "
        for n in numbers:
            item = n + ","
            if len(line) + len(item) > 100:
                out.append(line.rstrip())
                line = "    "
            line += item
        out.append(line.rstrip())
        out.append("    },")
    out.append("};")
    out.append("")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out))
    return len(syllables)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--unihan", help="Unihan_Readings.txt[.bz2|.gz] or Unihan.zip")
    parser.add_argument("--output",
                        default=os.path.join(root, "data", "pinyin", "gbk_pinyin_table.inc"))
    args = parser.parse_args()
    source = args.unihan
    if source is None:
        source = next((p for p in DEFAULT_UNIHAN_CANDIDATES if os.path.exists(p)), None)
        if source is None:
            sys.exit("no Unihan readings found; install unicode-data or pass --unihan")
    readings = load_readings(source)
    rows, stats = build_table(readings)
    check_telling(rows)
    count = write_inc(args.output, source, rows, stats)
    print(f"wrote {args.output}: {stats[1]} of {stats[0]} characters, {count} syllables")


if __name__ == "__main__":
    main()
