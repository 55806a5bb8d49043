#!/usr/bin/env python3
"""Typesets the short Dutch manual "doc/QUAM informatie.pdf" from its groff source, with a
fixed date so every build gives the same file."""

import argparse
import os
import shutil
import subprocess

from quamdata import DataError, run_main, write_file

FIXED_DATE = "1767225600"   # 2026-01-01: the PDF carries no build time


def typeset(source):
    env = dict(os.environ, SOURCE_DATE_EPOCH=FIXED_DATE, LC_ALL="C.UTF-8")
    groff = shutil.which("groff")
    if groff is None:
        raise DataError("groff is not installed (Debian package groff)")
    pdf = subprocess.run([groff, "-k", "-ms", "-Tpdf", source], env=env,
                         capture_output=True, check=False)
    if pdf.returncode == 0 and pdf.stdout.startswith(b"%PDF"):
        return pdf.stdout
    # Without gropdf: PostScript through Ghostscript.
    ps2pdf = shutil.which("ps2pdf")
    ps = subprocess.run([groff, "-k", "-ms", "-Tps", source], env=env,
                        capture_output=True, check=False)
    if ps2pdf is None or ps.returncode != 0:
        raise DataError("cannot typeset the manual: " + pdf.stderr.decode(errors="replace"))
    out = subprocess.run([ps2pdf, "-", "-"], input=ps.stdout, env=env,
                         capture_output=True, check=False)
    if out.returncode != 0 or not out.stdout.startswith(b"%PDF"):
        raise DataError("ps2pdf failed: " + out.stderr.decode(errors="replace"))
    return out.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="data/manual/QUAM-informatie.ms")
    parser.add_argument("--out", required=True, help="the PDF to write")
    args = parser.parse_args()
    write_file(args.out, typeset(args.source))


if __name__ == "__main__":
    run_main(main)
