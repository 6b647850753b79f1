"""Checks the structural lessons' pictures against the rectangles their lessons move and clear:
every mark of the page (its SVG part) that touches a rectangle lies wholly inside it, and the
figures drawn by the program's glyphs stay out of the rectangles that hold letters.

    python3 data/tools/structural_pictures/check_marks.py BUILD/tools/render_pages/mekvin-render

It renders the pages twice into a temporary folder, with their figures and (under another name,
which has no figure drawer) without them, and compares.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PAGES = os.path.normpath(os.path.join(HERE, "..", "..", "pages"))

# Picture: [(name, rectangle (left, top, right, bottom) exclusive, drawn by the figures?)]
RECTS = {
    "StrAnn": [
        ("block 1, letter A", (185, 70, 195, 82), False),
        ("block 2, letter B", (53, 157, 63, 169), False),
        ("block 3, letter C", (84, 10, 93, 22), False),
        ("block 4, ceiling", (50, 7, 60, 19), True),
        ("block 5, number 3", (66, 84, 78, 97), False),
        ("block 6, number 2", (94, 137, 108, 151), False),
    ],
    "StrSynt1": [
        ("step A, first rectangle", (180, 106, 230, 120), False),
        ("step A, second rectangle", (78, 325, 126, 338), False),
        ("step A, the group", (9, 158, 201, 317), True),
        ("step B, guide strip", (1031, 276, 1036, 314), True),
    ],
}
MARGIN = 4


def read_bmp(path):
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack("<I", data[10:14])[0]
    width, height = struct.unpack("<ii", data[18:26])
    bpp = struct.unpack("<H", data[28:30])[0]
    assert bpp == 24, path
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        row = y if height < 0 else abs(height) - 1 - y
        start = offset + row * stride
        rows.append([tuple(data[start + 3 * x:start + 3 * x + 3]) for x in range(width)])
    return rows


def inside(x, y, r):
    return r[0] <= x < r[2] and r[1] <= y < r[3]


def main():
    render = sys.argv[1]
    work = tempfile.mkdtemp()
    try:
        os.makedirs(os.path.join(work, "pages"))
        manifest = []
        for name in RECTS:
            shutil.copy(os.path.join(PAGES, name + ".svg"), os.path.join(work, "pages"))
            shutil.copy(os.path.join(PAGES, name + ".svg"),
                        os.path.join(work, "pages", "Plain" + name + ".svg"))
            manifest += ["%s.bmp 1 1" % name, "Plain%s.bmp 1 1" % name]
        with open(os.path.join(work, "manifest.txt"), "w") as f:
            f.write("\n".join(manifest) + "\n")
        subprocess.run([render, work, os.path.join(work, "out")], check=True)
        failures = 0
        for name, rects in RECTS.items():
            full = read_bmp(os.path.join(work, "out", name + ".bmp"))
            plain = read_bmp(os.path.join(work, "out", "Plain" + name + ".bmp"))
            white = (255, 255, 255)
            for what, r, by_figures in rects:
                around = (r[0] - MARGIN, r[1] - MARGIN, r[2] + MARGIN, r[3] + MARGIN)
                ink_in, stray = 0, []
                for y in range(around[1], around[3]):
                    for x in range(around[0], around[2]):
                        if y < 0 or y >= len(full) or x < 0 or x >= len(full[0]):
                            continue
                        page_ink = plain[y][x] != white
                        figure_ink = full[y][x] != plain[y][x]
                        if inside(x, y, r):
                            ink_in += page_ink or figure_ink
                            if figure_ink and not by_figures:
                                stray.append((x, y, "figure inside"))
                        elif page_ink and not by_figures:
                            # a page mark reaching out of its rectangle
                            near = any(plain[yy][xx] != white and inside(xx, yy, r)
                                       for yy in range(y - 1, y + 2)
                                       for xx in range(x - 1, x + 2))
                            if near:
                                stray.append((x, y, "mark outside"))
                ok = ink_in > 0 and not stray
                failures += not ok
                print("%-9s %-26s %s: %d pixels inside%s" % (
                    name, what, "ok" if ok else "FAIL", ink_in,
                    "" if not stray else ", " + ", ".join("%s at %d,%d" % (s[2], s[0], s[1])
                                                          for s in stray[:6])))
        return 1 if failures else 0
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    sys.exit(main())
