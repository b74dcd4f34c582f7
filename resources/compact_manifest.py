"""Writes the manifest as the executable carries it: the same XML without its comments and the
indentation between tags, which only a reader of the source needs (about 1 KB of every executable).
Usage: compact_manifest.py SOURCE OUTPUT"""
import re
import sys


def compact(text):
    text = re.sub(r"<!--.*?-->", "", text, flags=re.DOTALL)
    # No value or text of this manifest holds two blanks in a row, so every run of white space is one.
    text = re.sub(r"\s+", " ", text)
    return re.sub(r"> <", "><", text).strip() + "\n"


def main():
    source, output = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = compact(f.read())
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
