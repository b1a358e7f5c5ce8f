#!/usr/bin/env python3
"""Compiles a help project with chmcmd into one compiled help file, checked and repaired.

chmcmd reports some failures only by leaving an empty file (a page listed but missing) or no
file at all (a missing project, with exit status 0), so both are checked here. Version 3.2.2
also writes a wrong index-head field when the directory needs more than one listing chunk:
readers that walk the listing chunks from that field (chmlib's enumeration, extract_chmLib)
then miss every page before it. The first listing chunk is chunk 0, so the field is set to 0.

usage: compile_chm.py PROJECT.hhp OUTPUT
"""

import os
import re
import struct
import subprocess
import sys


def compiled_name(project):
    with open(project, encoding="latin-1") as f:
        for line in f:
            m = re.match(r"\s*Compiled file\s*=\s*(.+?)\s*$", line, re.IGNORECASE)
            if m:
                return m.group(1)
    raise SystemExit(f"compile_chm: {project} names no 'Compiled file'")


def repair_index_head(path):
    """Sets the index-head field of the directory header to the first listing chunk (0)."""
    with open(path, "r+b") as f:
        data = f.read(0x2000)
        itsp = data.find(b"ITSP")
        if itsp < 0:
            raise SystemExit(f"compile_chm: {path} has no directory header")
        header_len, = struct.unpack_from("<I", data, itsp + 8)
        index_head, = struct.unpack_from("<i", data, itsp + 32)
        first_chunk = itsp + header_len
        f.seek(first_chunk)
        if f.read(4) != b"PMGL":
            raise SystemExit(f"compile_chm: {path}: the first directory chunk is no listing")
        if index_head != 0:
            f.seek(itsp + 32)
            f.write(struct.pack("<i", 0))
    return index_head


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__)
    project = os.path.abspath(argv[1])
    output = os.path.abspath(argv[2])
    folder = os.path.dirname(project)
    produced = os.path.join(folder, compiled_name(project))
    if os.path.exists(produced):
        os.remove(produced)

    run = subprocess.run(["chmcmd", "--no-html-scan", "--verbosity", "0",
                          os.path.basename(project)], cwd=folder,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    failure = None
    if run.returncode != 0:
        failure = f"chmcmd failed on {project} (status {run.returncode})"
    elif not os.path.exists(produced) or os.path.getsize(produced) == 0:
        failure = f"chmcmd left no compiled file for {project}"
    if failure:
        sys.stderr.write(run.stdout)
        if os.path.exists(produced):
            os.remove(produced)  # an empty file must not pass for a help file
        raise SystemExit("compile_chm: " + failure)

    repair_index_head(produced)
    os.makedirs(os.path.dirname(output), exist_ok=True)
    os.replace(produced, output)


if __name__ == "__main__":
    main(sys.argv)
