"""The checks of the page generators on small cases that show the faults they are there for: a
printed result that the printed inputs do not give, text below 12 px, a label on a line or on
another label, and the slider's dead centres found by a scan of the crank's turn."""

import math
import os
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "tools")
sys.path.insert(0, os.path.join(TOOLS, "shared"))
sys.path.insert(0, os.path.join(TOOLS, "method_pages"))

import kin  # noqa: E402
import overlap  # noqa: E402
import printed  # noqa: E402
import typography  # noqa: E402
import page as page_module  # noqa: E402
from page import Page  # noqa: E402

page_module.PAGES_DIR = tempfile.mkdtemp()  # a page that builds here is written out of the tree


class PrintedNumbers(unittest.TestCase):
    def test_rounding_is_half_up_from_the_decimal_value(self):
        for value, digits, text in ((0.15625, 4, "0,1563"), (0.6250 ** 2 * 0.4, 4, "0,1563"),
                                    (-0.00004, 4, "0,0000"), (-2.2925, 2, "\u22122,29"),
                                    (144.2497, 1, "144,2")):
            self.assertEqual(printed.text(value, digits), text)

    def test_a_result_must_follow_from_the_printed_inputs(self):
        # the first edition: 1,00/144 printed as 0,00693 (from the unrounded 144,25)
        with self.assertRaises(printed.Mismatch):
            printed.check("μ_v", "0,00693", lambda v, pa: v / pa, "1,00", "144")
        self.assertEqual(printed.check("μ_v", "0,00693", lambda v, pa: v / pa, "1,00", "144,2"),
                         "0,00693")
        # 4,75²·0,138 is 3,11, not 3,12; with the length to four places it is 3,12
        with self.assertRaises(printed.Mismatch):
            printed.check("a^n", "3,12", lambda w, l: w * w * l, "4,75", "0,138")
        printed.check("a^n", "3,12", lambda w, l: w * w * l, "4,75", "0,1381")


class TextSize(unittest.TestCase):
    def test_scripts_are_at_least_12_px(self):
        self.assertEqual(typography.script_size(14), 12.0)
        self.assertEqual(typography.script_size(22), 15.4)

    def test_small_text_is_refused(self):
        page = Page("Small", "Проба", 1, 1, "test")
        with self.assertRaises(typography.TooSmall):
            page.rich(100, 100, "мелко", size=11)
        page.rich(100, 130, "$a_1$", size=12)  # its subscript is raised to 12 px, not refused


class Layout(unittest.TestCase):
    def test_a_label_crossed_by_a_line_or_on_a_label_is_found(self):
        label = (100, 90, 120, 104, "A")
        self.assertTrue(overlap.find([label], [((90, 97), (130, 97), 1.5, "a link")]))
        self.assertFalse(overlap.find([label], [((90, 110), (130, 110), 1.5, "a link")]))
        self.assertTrue(overlap.find([label, (119, 92, 130, 104, "B")]))
        # side by side with less than two pixels between they read as one word
        self.assertTrue(overlap.find([label, (121, 92, 130, 104, "B")]))
        self.assertFalse(overlap.find([label, (123, 92, 130, 104, "B")]))
        self.assertTrue(overlap.find([label], discs=[((122, 97), 4, "a hinge")]))
        self.assertFalse(overlap.find([label], [((90, 97), (130, 97), 1, "grid")],
                                      belongs=lambda t, w: w == "grid"))

    def test_a_page_with_a_label_on_its_link_does_not_build(self):
        page = Page("Crossed", "Проба", 1, 1, "test")
        page.seg((600, 200), (800, 200))
        page.label(700, 205, "A")
        self.assertIn("crossed", " ".join(page.layout_faults()))
        with self.assertRaises(ValueError):
            page.save()
        self.assertFalse(os.path.exists(os.path.join(page_module.PAGES_DIR, "Crossed.svg")))

    def test_free_label_keeps_clear(self):
        page = Page("Free", "Проба", 1, 1, "test")
        page.seg((600, 200), (800, 200))
        page.hinge((700, 200))
        page.free_label((700, 200), "A", dirs="E S N")
        self.assertEqual(page.layout_faults(), [])


class DeadCentres(unittest.TestCase):
    def test_scan_finds_the_extreme_positions_of_the_offset_slider_crank(self):
        (f_out, x_max), (f_in, x_min) = kin.slider_dead_centres()
        # the guide lies below O: leftmost at 180° − arcsin(e/(l2 − l1)), not 180° + …
        self.assertAlmostEqual(f_in, 180 - math.degrees(math.asin(0.02 / 0.3)), places=4)
        self.assertAlmostEqual(f_out, 360 - math.degrees(math.asin(0.02 / 0.5)), places=4)
        self.assertAlmostEqual(f_in, 176.18, places=2)
        self.assertAlmostEqual((f_in - (f_out - 360)), 178.47, places=2)

    def test_extremes_of_a_known_function(self):
        ext = kin.extremes(lambda d: math.cos(math.radians(d - 100)))
        self.assertEqual([k for _, _, k in ext], ["max", "min"])
        self.assertAlmostEqual(ext[0][0], 100, places=5)
        self.assertAlmostEqual(ext[1][0], 280, places=5)


if __name__ == "__main__":
    unittest.main()
