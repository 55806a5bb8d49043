#!/usr/bin/env python3
"""Lays every font file name of data/fonts.list into the Fonts folder as a link to a free
face of the distribution."""

import argparse
import os

from quamdata import DataError, run_main, touch


def read_list(path):
    faces, fonts = {}, []
    with open(path, encoding="utf-8") as src:
        for number, line in enumerate(src, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "face" and len(words) >= 3:
                faces[words[1]] = words[2:]
            elif words[0] == "font" and len(words) == 3:
                fonts.append((number, words[1], words[2]))
            else:
                raise DataError(f"{path}:{number}: not a face or font line")
    seen = {}
    for number, name, face in fonts:
        if face not in faces:
            raise DataError(f"{path}:{number}: unknown face {face}")
        if os.sep in name or name.lower() in seen:
            raise DataError(f"{path}:{number}: {name} is listed twice or is no bare file name")
        seen[name.lower()] = name
    return faces, fonts


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--list", required=True, help="data/fonts.list")
    parser.add_argument("--out", required=True, help="the Fonts folder of the program folder")
    parser.add_argument("--stamp", required=True, help="file touched when done")
    args = parser.parse_args()
    faces, fonts = read_list(args.list)
    os.makedirs(args.out, exist_ok=True)
    names = {name for _, name, _ in fonts}
    for entry in os.listdir(args.out):
        # A name dropped from the list leaves no stale link behind.
        path = os.path.join(args.out, entry)
        if os.path.islink(path) and entry not in names:
            os.unlink(path)
    for _, name, face in fonts:
        target = next((p for p in faces[face] if os.path.isfile(p)), None)
        if target is None:
            raise DataError(f"face {face} not installed (looked for {' '.join(faces[face])}); "
                            "install fonts-liberation2, fonts-dejavu-core, "
                            "fonts-crosextra-carlito and fonts-hack")
        path = os.path.join(args.out, name)
        if os.path.islink(path) and os.readlink(path) == target:
            continue
        tmp = path + ".tmp"
        if os.path.lexists(tmp):
            os.unlink(tmp)
        os.symlink(target, tmp)
        os.replace(tmp, path)
    touch(args.stamp)


if __name__ == "__main__":
    run_main(main)
