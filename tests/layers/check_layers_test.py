#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The layer check on small source trees: what it must report and what it must let pass."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402


def tree(files):
    root = pathlib.Path(tempfile.mkdtemp())
    for name, text in files.items():
        path = root / "src" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    return root / "src"


class CheckLayersTest(unittest.TestCase):
    def test_includes(self):
        cases = [
            # (file, its text, the fault expected or None)
            ("settings/settings_file.cpp", '#include "app/main_window.h"\n', 'includes "app/'),
            ("state/step_commands.cpp", '#include "lessons/lessons.h"\n', 'includes "lessons/'),
            ("coursework/sheet.cpp", '#include "state/shared_state.h"\n', 'includes "state/'),
            ("drawing/labels.cpp", "#include <QPainter>\n", "Qt's <QPainter>"),
            ("lessons/a.cpp", "  #  include <QtGui/QImage>\n", "Qt's <QtGui/QImage>"),
            ("extra/a.cpp", "", "a folder the table of layers does not name"),
            ("app/program.cpp", '#include "lessons/lessons.h"\n#include "app/program.h"\n', None),
            ("platform/canvas_text.cpp", '#include <QFont>\n#include "canvas.h"\n', None),
            ("kinematics/state_drawing.cpp", '#include "drawing/labels.h"\n#include <cmath>\n',
             None),
        ]
        for name, text, expected in cases:
            with self.subTest(name=name, text=text):
                found = check_layers.faults(tree({name: text}))
                if expected is None:
                    self.assertEqual([], found)
                else:
                    self.assertEqual(1, len(found), found)
                    self.assertIn(expected, found[0])
                    self.assertTrue(found[0].startswith("src/"), found[0])

    def test_the_line_of_the_include_is_named(self):
        found = check_layers.faults(
            tree({"transfer/t.cpp": '// one\n#include "state/a.h"\n#include "app/b.h"\n'}))
        self.assertEqual(['src/transfer/t.cpp:3: transfer/ includes "app/b.h"'], found)

    def test_a_cycle_in_the_table(self):
        self.assertTrue(check_layers.acyclic(check_layers.ALLOWED))
        self.assertTrue(check_layers.acyclic({"a": [], "b": ["a"], "c": ["a", "b"]}))
        self.assertFalse(check_layers.acyclic({"a": ["c"], "b": ["a"], "c": ["b"]}))
        self.assertFalse(check_layers.acyclic({"a": ["a"]}))


if __name__ == "__main__":
    unittest.main()
