#!/usr/bin/env python3
"""Builds the prefix index Indexfle.ini (60-byte records) and its sorted key list Index.ini
(15-byte records) from the distribution's country file cty.dat.

Record: key 13, country text 35, bearing 3, continent 3, CQ zone 2, ITU zone 2, 2 blanks.
Keys: every prefix of the country file; "CALL&" for a listed whole call whose continent or
zones differ from what its longest prefix gives; "0" for calls that match nothing.
"""

import argparse
import math
import re
import struct

from quamdata import DataError, fixed, run_main, write_file

INDEX_RECORD = 60
KEY_RECORD = 15
KEY_WIDTH = 13
MAX_CALL = 12            # an exact-call key is the call and "&" in 13 characters
MAX_RECORDS = 9999       # the readers scan the index linearly: keep it under 10,000 records

# Bearings are taken from the middle of the Netherlands.
HOME_LAT, HOME_LON = 52.1, 5.3
NO_BEARING_KM = 50       # closer than this a heading means nothing: "-" (the readers skip it)

CONTINENTS = {"AF": "AF", "AS": "AZ", "NA": "NA", "SA": "ZA", "OC": "OC", "EU": "EU"}

DEFAULT_KEY = "0"
DEFAULT_TEXT = "Onbekend prefix"

ALIAS = re.compile(r"^(=?)([A-Z0-9/]+)((?:\(\d+\)|\[\d+\]|<[^>]*>|\{[A-Z]{2}\}|~[^~]*~)*)$")


class Place:
    __slots__ = ("name", "cq", "itu", "continent", "lat", "lon")

    def __init__(self, name, cq, itu, continent, lat, lon):
        self.name, self.cq, self.itu = name, cq, itu
        self.continent, self.lat, self.lon = continent, lat, lon

    def zones(self):
        return (self.continent, self.cq, self.itu)


def parse_cty(text):
    """Yields (is_exact_call, key, Place) for every alias of every entity, overrides applied.
    cty.dat gives longitudes positive west; Place keeps them positive east."""
    for block in text.split(";"):
        block = block.strip()
        if not block:
            continue
        head, _, rest = block.partition("\n")
        fields = [f.strip() for f in head.split(":")]
        if len(fields) < 9:
            raise DataError(f"country file: bad entity line {head!r}")
        name, cq, itu, cont, lat, lon = fields[:6]
        try:
            base = Place(name, int(cq), int(itu), cont, float(lat), -float(lon))
        except ValueError:
            raise DataError(f"country file: bad numbers in {head!r}") from None
        aliases = "".join(rest.split()).split(",")
        for alias in filter(None, aliases):
            m = ALIAS.match(alias.upper())
            if not m:
                raise DataError(f"country file: bad alias {alias!r} of {name}")
            exact, key, overrides = m.groups()
            place = Place(base.name, base.cq, base.itu, base.continent, base.lat, base.lon)
            for kind, value in re.findall(r"([(\[<{~])([^)\]>}~]*)", overrides):
                if kind == "(":
                    place.cq = int(value)
                elif kind == "[":
                    place.itu = int(value)
                elif kind == "{":
                    place.continent = value
                elif kind == "<":
                    la, lo = value.split("/")
                    place.lat, place.lon = float(la), -float(lo)
            if place.continent not in CONTINENTS:
                raise DataError(f"country file: unknown continent {place.continent} of {alias}")
            yield bool(exact), key, place


def bearing_text(place):
    """Initial great-circle heading from home in whole degrees."""
    p1, p2 = math.radians(HOME_LAT), math.radians(place.lat)
    dl = math.radians(place.lon - HOME_LON)
    cos_d = math.sin(p1) * math.sin(p2) + math.cos(p1) * math.cos(p2) * math.cos(dl)
    distance = 6371.0 * math.acos(max(-1.0, min(1.0, cos_d)))
    if distance < NO_BEARING_KM:
        return "-"
    return str(int(math.floor(heading(place) + 0.5)) % 360)


def heading(place):
    """Initial great-circle heading from home in degrees (a real number, 0 to 360)."""
    p1, p2 = math.radians(HOME_LAT), math.radians(place.lat)
    dl = math.radians(place.lon - HOME_LON)
    y = math.sin(dl) * math.cos(p2)
    x = math.cos(p1) * math.sin(p2) - math.sin(p1) * math.cos(p2) * math.cos(dl)
    return math.degrees(math.atan2(y, x)) % 360


def heading_error(place, found):
    """How far off the antenna points when the call is shown with its prefix's record."""
    if found is None:
        return 180.0
    d = abs(heading(place) - heading(found)) % 360
    return min(d, 360 - d)


def record(key, place):
    if place is None:
        return fixed(key, KEY_WIDTH) + fixed(DEFAULT_TEXT, 35) + fixed("-", 3) + b" " * 9
    if not (1 <= place.cq <= 40 and 1 <= place.itu <= 90):
        raise DataError(f"zones {place.cq}/{place.itu} of {key} out of range")
    return (fixed(key, KEY_WIDTH) + fixed(place.name[:35], 35) + fixed(bearing_text(place), 3)
            + fixed(CONTINENTS[place.continent], 3) + f"{place.cq:02d}{place.itu:02d}".encode()
            + b"  ")


def build(text, max_records=MAX_RECORDS):
    prefixes, exact = {}, {}
    for is_exact, key, place in parse_cty(text):
        target = exact if is_exact else prefixes
        target.setdefault(key, place)   # the first listing of a key wins
    for key in prefixes:
        if len(key) > KEY_WIDTH:
            raise DataError(f"prefix {key} longer than {KEY_WIDTH}")

    def by_prefix(call):
        for n in range(len(call), 0, -1):
            if call[:n] in prefixes:
                return prefixes[call[:n]]
        return None

    # A whole call earns a record only where its prefix would give the wrong continent or
    # zones. The big country file lists far more such calls than fit, so they are taken in
    # order of what goes most wrong without them: no prefix at all, then another continent,
    # another CQ zone, another ITU zone; European ones first within each kind, and among
    # those the calls whose prefix would turn the antenna furthest away first.
    ranked = []
    for call, place in exact.items():
        # Every call holds a digit; the file also carries its version marker as a "call".
        if len(call) > MAX_CALL or not any(c.isdigit() for c in call):
            continue
        found = by_prefix(call)
        if found is None:
            kind = 0
        elif found.zones() == place.zones():
            continue
        elif found.continent != place.continent:
            kind = 1
        elif found.cq != place.cq:
            kind = 2
        else:
            kind = 3
        european = "EU" in (place.continent, found.continent if found else "")
        error = round(heading_error(place, found), 3)
        ranked.append(((kind, not european, -error, call), call, place))
    ranked.sort(key=lambda item: item[0])
    room = max_records - 1 - len(prefixes)
    if room < 0:
        raise DataError(f"{len(prefixes)} prefixes do not fit in {max_records} records")
    chosen = ranked[:room]

    records = [record(DEFAULT_KEY, None)]
    records += [record(key, place) for key, place in prefixes.items()]
    records += [record(call + "&", place) for _, call, place in chosen]
    records.sort(key=lambda r: r[:KEY_WIDTH])
    keys = [r[:KEY_WIDTH] for r in records]
    if len(set(keys)) != len(keys):
        raise DataError("two records with one key")
    index = b"".join(records)
    key_list = b"".join(k + struct.pack("<h", n) for n, k in enumerate(keys, 1))
    summary = (f"prefix index: {len(records)} records ({len(prefixes)} prefixes, "
               f"{len(chosen)} of {len(ranked)} whole calls that differ from their prefix)")
    return index, key_list, summary


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cty", required=True, help="country file cty.dat")
    parser.add_argument("--out", required=True, help="folder Inifiles of the program folder")
    args = parser.parse_args()
    with open(args.cty, encoding="latin-1") as src:
        index, key_list, summary = build(src.read())
    write_file(f"{args.out}/Indexfle.ini", index)
    write_file(f"{args.out}/Index.ini", key_list)
    print(summary)


if __name__ == "__main__":
    run_main(main)
