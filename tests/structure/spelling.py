#!/usr/bin/env python3
"""Fails when a tracked text file has a common misspelling, naming the file and line. Names are
read as words: camel case and underscores are split first, so that a misspelt part of an
identifier is found too. The words in spelling-ignore.txt pass: names the design gives as they
stand (EnCourceGuideMat, m_DispMoenyValue) and real words the checker takes for slips (a crate).

Usage: spelling.py [repository root]   (default: this file's repository)
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
IGNORE = HERE / "spelling-ignore.txt"


def AsWords(text):
    # "\nto" in a string literal is not the word "nto", nor are the digits of a hexadecimal number
    # (0x85EBCA6Bu) words.
    text = re.sub(r"\\[nrt]", "  ", text)
    text = re.sub(r"\b0[xX][0-9A-Fa-f]+[uUlL]*", lambda number: " " * len(number.group()), text)
    text = re.sub(r"(?<=[a-z0-9])(?=[A-Z])", " ", text)
    text = re.sub(r"(?<=[A-Z])(?=[A-Z][a-z])", " ", text)
    return text.replace("_", " ")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else HERE.parent.parent).resolve()
    checker = shutil.which("codespell")
    if checker is None:
        print("codespell not found: install the codespell package (scripts/debian-packages.txt)",
              file=sys.stderr)
        return 1
    files = subprocess.run(["git", "-C", str(root), "ls-files", "-z"], check=True,
                           capture_output=True).stdout.decode().split("\0")
    with tempfile.TemporaryDirectory() as work:
        for name in filter(None, files):
            try:
                text = (root / name).read_text(encoding="utf-8")
            except (UnicodeDecodeError, FileNotFoundError, IsADirectoryError):
                continue  # pictures, sounds, fonts, and files deleted but not yet staged
            copy = pathlib.Path(work) / name
            copy.parent.mkdir(parents=True, exist_ok=True)
            copy.write_text(AsWords(text), encoding="utf-8")
        found = subprocess.run([checker, "--ignore-words", str(IGNORE), "."], cwd=work,
                               capture_output=True, text=True)
    report = [line.removeprefix("./") for line in found.stdout.splitlines()]
    for line in report:
        print(line)
    if found.returncode != 0 and not report:
        print(found.stderr, file=sys.stderr)
    return 1 if found.returncode != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
