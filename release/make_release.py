#!/usr/bin/env python3
"""Packs a release archive: the executable, the read-me, the licence notices of what is linked into
it and the SHA-256 sums of all of them.

    make_release.py OUT.zip [--file NAME=PATH ...] [--text NAME=PATH ...]

--text files are read-mes and notices: they get Windows line ends, and a UTF-8 byte order mark when
they are not plain ASCII, so that every Notepad since Windows 7 shows them right.

The archive is the same bytes from the same inputs: the entries go in name order with one fixed
time stamp and fixed attributes, so a rebuild of one commit can be checked against a published one.
The sums file SHA256SUMS.txt goes in as well, and OUT.zip.sha256 is written beside the archive.
"""

import argparse
import hashlib
import os
import sys
import zipfile

# The earliest time a zip entry can carry; nothing of the build's own clock gets in.
FIXED_TIME = (1980, 1, 1, 0, 0, 0)
SUMS_NAME = "SHA256SUMS.txt"


def entry(name, data):
    info = zipfile.ZipInfo(name, date_time=FIXED_TIME)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = 0  # MS-DOS: no Unix owner or mode bits from the build machine
    info.external_attr = 0
    return info, data


def windows_text(data):
    text = data.decode("utf-8").lstrip("\ufeff").replace("\r\n", "\n").replace("\n", "\r\n")
    encoded = text.encode("utf-8")
    return encoded if text.isascii() else b"\xef\xbb\xbf" + encoded


def sums_text(files):
    return "".join("%s *%s\r\n" % (hashlib.sha256(data).hexdigest(), name) for name, data in files)


def build(out, files):
    files = sorted(files)
    names = [name for name, _ in files]
    if len(set(names)) != len(names) or SUMS_NAME in names:
        raise ValueError("duplicate or reserved names in %r" % names)
    entries = [entry(name, data) for name, data in files]
    entries.append(entry(SUMS_NAME, sums_text(files).encode("ascii")))
    temporary = out + ".part"
    with zipfile.ZipFile(temporary, "w") as archive:
        for info, data in entries:
            archive.writestr(info, data, compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
    os.replace(temporary, out)
    with open(out, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    with open(out + ".sha256", "w", newline="\n") as f:
        f.write("%s *%s\n" % (digest, os.path.basename(out)))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--file", action="append", default=[], metavar="NAME=PATH")
    parser.add_argument("--text", action="append", default=[], metavar="NAME=PATH")
    args = parser.parse_args(argv[1:])
    files = []
    for entries, convert in ((args.file, bytes), (args.text, windows_text)):
        for entry in entries:
            name, _, path = entry.partition("=")
            if not name or not path:
                parser.error("wanted NAME=PATH, got %r" % entry)
            with open(path, "rb") as f:
                files.append((name, convert(f.read())))
    build(args.out, files)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
