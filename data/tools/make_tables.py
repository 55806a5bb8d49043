#!/usr/bin/env python3
"""Builds the code lists and category tables in Inifiles and the multiplier lists in MPL from
the readable sources in data/tables.

  Regiolst.ini, Afdeling.ini, Categqu.ini, Categ.ini   66-byte records: code 2, text 64
  Cabrill3.ini                                        200-byte records: code 2, eight Cabrillo
                                                      3.0 values of 20, 20 unused, name 18
  MPL/Multi.ZMT, MPL/Muinfo.ZMT                       text, CR LF: title, count, then per
                                                      entry prefix line and number line, or
                                                      name line and number line
"""

import argparse
import os
import re

from quamdata import DataError, crlf_lines, fixed, read_table, run_main, write_file

CABRILLO3 = {
    "operator": {"SINGLE-OP", "MULTI-OP", "CHECKLOG"},
    "assisted": {"ASSISTED", "NON-ASSISTED"},
    "band": {"ALL", "160M", "80M", "40M", "20M", "15M", "10M"},
    "mode": {"CW", "SSB", "MIXED"},
    "power": {"HIGH", "LOW", "QRP"},
    "station": {"FIXED", "MOBILE", "PORTABLE", "ROVER", "EXPEDITION", "HQ", "SCHOOL",
                "DISTRIBUTED", "EXPLORER"},
    "transmitter": {"ONE", "TWO", "LIMITED", "UNLIMITED", "SWL"},
    "overlay": {"", "CLASSIC", "ROOKIE", "TB-WIRES", "YOUTH", "NOVICE-TECH", "YL", "OVER-50"},
}
CABRILLO3_ORDER = ["operator", "assisted", "band", "mode", "power", "station", "transmitter",
                   "overlay"]
CABRILLO2_WORDS = {"SINGLE-OP", "SINGLE-OP-ASSISTED", "MULTI-ONE", "MULTI-TWO", "MULTI-MULTI",
                   "MULTI-LIMITED", "MULTI-UNLIMITED", "SCHOOL-CLUB", "SWL", "CHECKLOG",
                   "ALL", "160M", "80M", "40M", "20M", "15M", "10M", "HIGH", "LOW", "QRP",
                   "CW", "SSB", "MIXED"}
CABRILLO2_OVERLAYS = ("ROOKIE", "NOVICE-TECH")   # the Cabrillo writer splits at these, in order

MAX_MULTIPLIERS = 600        # the text log keeps at most 600 names
MAX_MULTIPLIER_NUMBER = 599  # 0 is "none" and 1000 "unknown prefix"; they never name a list entry


def code_record(code, text):
    return fixed(code, 2) + fixed(text, 64)


def check_codes(path, rows):
    """Codes are unique, and none is found by a shorter code read before it: the Cabrillo and
    ADIF programs take the first record whose code begins with the code they look for."""
    seen = []
    for number, cells in rows:
        code = cells[0]
        if not 1 <= len(code) <= 2 or code != code.strip():
            raise DataError(f"{path}:{number}: code {code!r} must be 1 or 2 characters")
        for earlier in seen:
            if earlier.startswith(code):
                raise DataError(f"{path}:{number}: code {code} would find {earlier} first")
        seen.append(code)


def provinces(path):
    rows = read_table(path, 2)
    if len(rows) != 12:
        raise DataError(f"{path}: {len(rows)} provinces, the Netherlands has twelve")
    check_codes(path, rows)
    for number, (code, _) in rows:
        if not re.fullmatch(r"[A-Z]{2}", code):
            raise DataError(f"{path}:{number}: province code {code!r} must be two capitals")
    return {"Inifiles/Regiolst.ini": b"".join(code_record(c, t) for _, (c, t) in rows)}


def sections(path):
    rows = read_table(path, 2)
    check_codes(path, rows)
    for number, (code, _) in rows:
        if not re.fullmatch(r"[0-9]{2}", code) or int(code) == 0:
            raise DataError(f"{path}:{number}: section code {code!r} must be 01 to 99")
    return {"Inifiles/Afdeling.ini": b"".join(code_record(c, t) for _, (c, t) in rows)}


def split_overlay(text):
    for word in CABRILLO2_OVERLAYS:
        at = text.find(word)
        if at >= 0:
            return text[:at], text[at:]
    return text, ""


def categories(path):
    rows = read_table(path, 12)
    check_codes(path, rows)
    categqu, categ, cabrill3 = [], [], []
    for number, cells in rows:
        code, text, cabrillo2, values, name = cells[0], cells[1], cells[2], cells[3:11], cells[11]
        where = f"{path}:{number}"
        for field, value in zip(CABRILLO3_ORDER, values):
            if value not in CABRILLO3[field]:
                raise DataError(f"{where}: {value!r} is no Cabrillo 3.0 {field} value")
        category, overlay = split_overlay(cabrillo2)
        unknown = set(category.split()) - CABRILLO2_WORDS
        if unknown or overlay.strip() not in ("",) + CABRILLO2_OVERLAYS:
            raise DataError(f"{where}: {cabrillo2!r} is no Cabrillo 2.0 category")
        if overlay.strip() != values[7]:
            raise DataError(f"{where}: Cabrillo 2.0 and 3.0 overlays differ")
        if not name:
            raise DataError(f"{where}: category without a name")
        categqu.append(code_record(code, text))
        categ.append(code_record(code, cabrillo2))
        cabrill3.append(fixed(code, 2) + b"".join(fixed(v, 20) for v in values)
                        + fixed("", 20) + fixed(name, 18))
    for required in ("D1", "E"):
        if required not in [cells[0] for _, cells in rows]:
            raise DataError(f"{path}: the workstation category {required} is missing")
    return {"Inifiles/Categqu.ini": b"".join(categqu),
            "Inifiles/Categ.ini": b"".join(categ),
            "Inifiles/Cabrill3.ini": b"".join(cabrill3)}


def multipliers(path, index_keys):
    rows = read_table(path, 3)
    if len(rows) > MAX_MULTIPLIERS:
        raise DataError(f"{path}: {len(rows)} multipliers, at most {MAX_MULTIPLIERS}")
    names, prefixes, numbers = [], [], set()
    for line, (number_text, name, prefix_text) in rows:
        where = f"{path}:{line}"
        if not number_text.isdigit() or not 1 <= int(number_text) <= MAX_MULTIPLIER_NUMBER:
            raise DataError(f"{where}: number {number_text!r} must be 1 to {MAX_MULTIPLIER_NUMBER}")
        number = int(number_text)
        if number in numbers:
            raise DataError(f"{where}: number {number} used twice")
        numbers.add(number)
        if not re.fullmatch(r"[A-Z0-9]{1,3}", name):
            raise DataError(f"{where}: name {name!r} must be 1 to 3 capitals or digits")
        if index_keys is not None and name not in index_keys:
            raise DataError(f"{where}: name {name} is no key of the prefix index")
        names.append((name, number))
        if not prefix_text:
            raise DataError(f"{where}: multiplier without prefixes")
        for prefix in prefix_text.split():
            if not re.fullmatch(r"[A-Z0-9/]{1,5}", prefix):
                raise DataError(f"{where}: prefix {prefix!r} must be 1 to 5 capitals or digits")
            prefixes.append((prefix, number))
    listed = [p for p, _ in prefixes]
    twice = sorted({p for p in listed if listed.count(p) > 1})
    if twice:
        raise DataError(f"{path}: prefixes listed twice: {' '.join(twice)}")
    # The first prefix in the file that begins a call decides, so longer ones go first.
    prefixes.sort(key=lambda entry: -len(entry[0]))
    multi = ["QUAM prefixlijst voorbeeld", str(len(prefixes))]
    for prefix, number in prefixes:
        multi += [prefix, str(number)]
    muinfo = ["QUAM multipliers voorbeeld", str(len(names))]
    for name, number in names:
        muinfo += [name, str(number)]
    return {"MPL/Multi.ZMT": crlf_lines(multi), "MPL/Muinfo.ZMT": crlf_lines(muinfo)}


def index_keys_of(path):
    """Keys of the prefix index (exact-call keys left out), for the multiplier name check."""
    with open(path, "rb") as src:
        data = src.read()
    return {data[i:i + 13].rstrip(b" ").decode("cp437") for i in range(0, len(data) - 59, 60)}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--src", required=True, help="folder data/tables")
    parser.add_argument("--out", required=True, help="the program folder")
    parser.add_argument("--index", help="generated Indexfle.ini, to check multiplier names")
    args = parser.parse_args()
    keys = index_keys_of(args.index) if args.index else None
    outputs = {}
    outputs.update(provinces(os.path.join(args.src, "provinces.txt")))
    outputs.update(sections(os.path.join(args.src, "sections.txt")))
    outputs.update(categories(os.path.join(args.src, "categories.txt")))
    outputs.update(multipliers(os.path.join(args.src, "multipliers.txt"), keys))
    for name, data in outputs.items():
        write_file(os.path.join(args.out, name), data)


if __name__ == "__main__":
    run_main(main)
