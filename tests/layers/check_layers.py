#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The folders of src/ include one way: each folder may include headers of its own and of the
folders listed for it below, nothing else, and only the platform layer (and the companion, which
is a Qt program of its own) includes Qt. The table is the one place the directions are written;
DESIGN.md draws it and the libraries' links follow it.

check_layers.py [SOURCE_DIR]  (exit 1 and each offending include listed on a fault)
"""
import pathlib
import re
import sys

# Folder: the folders below it that it may include, bottom up.
ALLOWED = {
    "platform": [],
    "state": ["platform"],
    "settings": ["platform", "state"],
    "drawing": ["platform", "state"],
    # The group solvers and the models include nothing above state; the state drawing draws
    # with drawing/.
    "kinematics": ["platform", "state", "drawing"],
    "transfer": ["platform", "state", "drawing", "kinematics"],
    "lessons": ["platform", "state", "drawing", "kinematics", "transfer"],
    "app": ["platform", "state", "settings", "drawing", "kinematics", "transfer", "lessons"],
    "coursework": ["platform", "drawing", "kinematics"],
}
QT_ALLOWED = {"platform", "coursework"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)


def acyclic(allowed):
    """The table is a set of layers: no folder reaches itself through the folders it includes."""
    done, open_ = set(), set()

    def visit(folder):
        if folder in open_:
            return False
        if folder in done:
            return True
        open_.add(folder)
        ok = all(visit(below) for below in allowed.get(folder, []))
        open_.discard(folder)
        done.add(folder)
        return ok

    return all(visit(folder) for folder in allowed)


def faults(src):
    found = []
    folders = sorted(p.name for p in src.iterdir() if p.is_dir())
    for folder in folders:
        if folder not in ALLOWED:
            found.append(f"src/{folder}/: a folder the table of layers does not name")
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        allowed = set(ALLOWED.get(folder, [])) | {folder}
        text = path.read_text(encoding="utf-8")
        for match in INCLUDE.finditer(text):
            kind, name = match.groups()
            line = text.count("\n", 0, match.start()) + 1
            where = f"{path.relative_to(src.parent)}:{line}"
            if kind == '"':
                target = name.split("/")[0] if "/" in name else folder
                if target in ALLOWED and target not in allowed:
                    found.append(f'{where}: {folder}/ includes "{name}"')
            elif re.match(r"Q[A-Za-z]*(/|$)", name) and folder not in QT_ALLOWED:
                found.append(f"{where}: {folder}/ includes Qt's <{name}>")
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    if not acyclic(ALLOWED):
        print("the table of layers has a cycle")
        return 1
    found = faults(root / "src")
    for fault in found:
        print(fault)
    print(f"{len(found)} includes against the layers")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
