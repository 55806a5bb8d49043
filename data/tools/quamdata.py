"""Helpers shared by the data generators: fixed-width CP437 fields, CR LF text files,
table sources and writes that never leave half a file behind."""

import os
import sys
import tempfile


class DataError(Exception):
    """A source that would produce a table the programs cannot use."""


def fixed(text, width):
    """Text as CP437 bytes, blank-padded to width; too long is an error, never a silent cut."""
    data = text.encode("cp437")
    if len(data) > width:
        raise DataError(f"{text!r} is longer than {width} characters")
    return data.ljust(width, b" ")


def crlf_lines(lines):
    """The programs read CR LF text; every line, the last one included, ends in CR LF."""
    return b"".join(line.encode("cp437") + b"\r\n" for line in lines)


def write_file(path, data, mode=0o644):
    """Writes through a temporary file in the same folder, so a failed run keeps the old file.
    Supplied data is never executable: the lay-out script copies executables over the user's."""
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=folder, prefix=".gen-")
    try:
        with os.fdopen(fd, "wb") as out:
            out.write(data)
        os.chmod(tmp, mode)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise


def touch(path):
    write_file(path, b"")


def read_table(path, columns):
    """Reads a source table: one row a line, cells separated by "|", "#" starts a comment line.
    Returns (line number, cells) per row; a row with another number of cells is an error."""
    rows = []
    with open(path, encoding="utf-8") as src:
        for number, line in enumerate(src, 1):
            text = line.rstrip("\n")
            if not text.strip() or text.lstrip().startswith("#"):
                continue
            cells = [cell.strip() for cell in text.split("|")]
            if len(cells) != columns:
                raise DataError(f"{path}:{number}: {len(cells)} cells, expected {columns}")
            rows.append((number, cells))
    return rows


def run_main(main):
    """Runs a generator; a data error is reported as one line and fails the build."""
    try:
        main()
    except DataError as err:
        print(f"{os.path.basename(sys.argv[0])}: {err}", file=sys.stderr)
        sys.exit(1)
