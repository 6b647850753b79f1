"""Writes the viewer pages (the single-page topics) into data/pages/: python3 make_pages.py."""

import os
import sys

import pages_double_slider
import pages_four_bar
import pages_rocking_guide
import pages_slider_crank
import pages_structure

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "pages"))
# MEKVIN_PAGES_OUT: another folder to write into (the check against the committed pages)
OUT = os.environ.get("MEKVIN_PAGES_OUT") or OUT
MODULES = [pages_structure, pages_four_bar, pages_slider_crank, pages_rocking_guide,
           pages_double_slider]


def main(names):
    for module in MODULES:
        for make in module.PAGES:
            page = make()
            if names and page.name not in names:
                continue
            page.save(OUT)
            print("wrote", page.name + ".svg")


if __name__ == "__main__":
    main(sys.argv[1:])
