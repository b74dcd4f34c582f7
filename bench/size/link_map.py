#!/usr/bin/env python3
"""Where the bytes of an executable come from: sums the input sections of a GNU ld link map
(-Wl,-Map) by component and prints a table, largest first.

    link_map.py MAP [--members N]

A component is one of our libraries, libjpeg, or a part of the toolchain's runtime; for the runtime
archives the largest members are listed too, since they say which feature pulled the bytes in. When
the program was optimised at link time, the compiler's partitions of it hold all our libraries' code
together; they make one component.
Sizes are of the sections that take room in the file (code, data, unwind tables, imports,
resources), before the file's own alignment padding.
"""

import argparse
import collections
import os
import re
import sys

# Output sections that occupy the file; .bss and the debug sections do not.
LOADED = (".text", ".data", ".rdata", ".pdata", ".xdata", ".eh_frame", ".idata", ".CRT", ".tls",
          ".rsrc", ".reloc", ".edata")

# An input section line: " .name  0xADDRESS  0xSIZE  file", the name sometimes alone on the line
# before when it is long.
INPUT = re.compile(r"^ (\S+)?\s+0x([0-9a-fA-F]+)\s+0x([0-9a-fA-F]+)\s+(\S.*)$")
OUTPUT = re.compile(r"^(\.\S+|\S+)\s+0x[0-9a-fA-F]+\s+0x[0-9a-fA-F]+")

# Runtime members that name what pulled them in.
FEATURES = (
    (re.compile(r"cp-demangle"), "C++ demangler (verbose terminate handler)"),
    (re.compile(r"(^|_)(v?s?n?w?printf|mingw_pformat|pformat)"), "printf family"),
    (re.compile(r"scanf"), "scanf family"),
    (re.compile(r"(gdtoa|strtod|strtof|strtold|dtoa|misc|gethex|hexnan|smisc|sum|ulp|gmisc)\.o"),
     "strtod / gdtoa"),
    (re.compile(r"(string-inst|cow-string-inst|sstream|ostream|istream|ios|locale|basic_file|"
                r"stdexcept|functexcept|snprintf_lite|compatibility)"), "strings, streams, locales"),
    (re.compile(r"(eh_|unwind|cxa|new_|del_|guard|pure|tinfo|class_type|si_class|vmi_class|"
                r"terminate|vterminate)"), "exceptions and RTTI"),
)


def component(path):
    """The component an input file belongs to, and the archive member if any."""
    member = ""
    match = re.match(r"^(.*)\((.*)\)$", path)
    if match:
        path, member = match.groups()
    name = os.path.basename(path)
    if re.search(r"\.ltrans\d*\.ltrans\.o$", name):
        return "ours: whole program (optimised at link time)", ""
    if "/src/" in path or path.startswith("src/") or name.startswith("libhinomado"):
        return "ours: " + re.sub(r"^lib|\.a$", "", name), member
    if name.endswith(".res") or name.endswith(".rc.obj") or "resources" in path:
        return "resources", member
    if "CMakeFiles/hinomado.dir" in path:
        return "ours: hinomado", member
    if name == "libjpeg.a":
        return "libjpeg", member
    if re.match(r"lib(kernel32|user32|gdi32|shell32|ole32|oleaut32|advapi32|comctl32|comdlg32|"
                r"winmm|powrprof|uxtheme|winspool|msvcrt)\.a$", name):
        if member.endswith(".o") and not re.search(r"(mingw|crt|msvcrt-common|_def|lib\d+)", member):
            return "import tables", ""
    return name, member


def read(path):
    sizes = collections.Counter()
    members = collections.defaultdict(collections.Counter)
    in_map = False
    current = None
    pending = None
    with open(path, errors="replace") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not in_map:
                in_map = line.startswith("Linker script and memory map")
                continue
            output = OUTPUT.match(line)
            if output and not line.startswith(" "):
                current = output.group(1)
                pending = None
                continue
            if current not in LOADED:
                continue
            if re.match(r"^ \S+$", line):
                pending = line.strip()  # a long section name; its figures follow on the next line
                continue
            match = INPUT.match(line)
            if not match:
                continue
            name, _, size, source = match.groups()
            name = name or pending
            pending = None
            if not name or name.startswith("*") or source.startswith("*") or source.startswith("LONG"):
                continue
            size = int(size, 16)
            if size == 0:
                continue
            owner, member = component(source.strip())
            sizes[owner] += size
            if member:
                members[owner][member] += size
    return sizes, members


def features(members):
    found = collections.Counter()
    for archive in members.values():
        for member, size in archive.items():
            for pattern, label in FEATURES:
                if pattern.search(member):
                    found[label] += size
                    break
    return found


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("map")
    parser.add_argument("--members", type=int, default=4, help="largest members listed per runtime archive")
    args = parser.parse_args(argv[1:])
    sizes, members = read(args.map)
    total = sum(sizes.values())
    print("%-44s %10s %6s" % ("component", "bytes", "share"))
    for owner, size in sizes.most_common():
        print("%-44s %10d %5.1f%%" % (owner, size, 100.0 * size / total))
        if owner.endswith(".a") and args.members:
            for member, msize in members[owner].most_common(args.members):
                print("    %-40s %10d" % (member, msize))
    print("%-44s %10d" % ("total of input sections", total))
    found = features(members)
    if found:
        print("\nruntime features by member name")
        for label, size in found.most_common():
            print("    %-40s %10d" % (label, size))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
