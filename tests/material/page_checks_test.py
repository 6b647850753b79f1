"""The checks of the page generators on small cases that show the faults they are there for: a
printed result that the printed inputs do not give, text below 12 px, a label on a line or on
another label or the page number, a bar through a letter's ascender, a point letter nearer
another point, and the slider's dead centres found by a scan of the crank's turn."""

import math
import os
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "tools")
sys.path.insert(0, os.path.join(TOOLS, "shared"))
sys.path.insert(0, os.path.join(TOOLS, "method_pages"))
sys.path.insert(0, os.path.join(TOOLS, "viewer_pages"))
sys.path.insert(0, os.path.join(TOOLS, "structural_pictures"))
sys.path.insert(0, os.path.join(TOOLS, "plan_lesson_pictures"))

import kinematics as kin  # noqa: E402
import lesson_markup  # noqa: E402
import overlap  # noqa: E402
import printed  # noqa: E402
import typography  # noqa: E402
import page as page_module  # noqa: E402
import structural_page  # noqa: E402
import ttf_metrics  # noqa: E402
import viewer_page  # noqa: E402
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

    def test_a_derived_value_comes_from_the_printed_inputs(self):
        # (printed inputs, formula, digits, what they give, what an unrounded input gave)
        cases = [
            # πn = a^n/μ_a: 0,0251/0,0004 = 62,75, while the unrounded 0,02508… gave 62,7
            (("0,0251", "0,0004"), lambda a, m: a / m, 1, "62,8", "62,7"),
            # y_M of the coupler from the printed product: 0,2418, not 0,2417
            (("0,0643", "0,1775"), lambda a, b: a + b, 4, "0,2418", "0,2417"),
            # a negative result rounds half up in magnitude
            (("−0,0125", "2"), lambda a, b: a / b, 4, "−0,0063", "−0,0062"),
        ]
        for inputs, formula, digits, right, wrong in cases:
            with self.subTest(right):
                self.assertEqual(printed.derive(formula, digits, *inputs), right)
                with self.assertRaises(printed.Mismatch):
                    printed.check("value", wrong, formula, *inputs)


class TextSize(unittest.TestCase):
    def test_scripts_are_at_least_12_px(self):
        self.assertEqual(typography.script_size(14), 12.0)
        self.assertEqual(typography.script_size(22), 15.4)

    def test_small_text_is_refused(self):
        page = Page("Small", "Проба", 1, 1, "test")
        with self.assertRaises(typography.TooSmall):
            page.rich(100, 100, "мелко", size=11)
        page.rich(100, 130, "$a_1$", size=12)  # its subscript is raised to 12 px, not refused

    def test_every_writer_refuses_text_just_under_12_px(self):
        writers = [
            ("method page", lambda size: Page("Small", "Проба", 1, 1, "test").rich(
                100, 100, "мелко", size=size)),
            ("viewer page", lambda size: viewer_page.Page("Small", "Проба", 400).text(
                100, 100, "мелко", size=size)),
            ("structural picture", lambda size: structural_page.Page("Small", 600, 400).text(
                100, 100, "мелко", size=size)),
            ("plan lesson picture", lambda size: lesson_markup.text_el(100, 100, "мелко", size,
                                                                       "#000000")),
        ]
        for what, write in writers:
            with self.subTest(what):
                write(12)
                with self.assertRaises(typography.TooSmall):
                    write(11.9)


class Blanks(unittest.TestCase):
    def test_two_blanks_between_words_are_refused_an_indent_is_not(self):
        page = Page("Blanks", "Проба", 1, 1, "test")
        with self.assertRaises(ValueError):
            page.rich(100, 100, "нулю:  $W = 0$")
        page.rich(100, 130, "      $ω_2 = v_{BA}/l_{AB}$, $W = 0$")
        page.rich(100, 160, "$x = 1,\\quad\\quad y = 2$")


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

    def test_texts_keep_a_pixel_clear(self):
        line = (100, 100, 200, 114, "line")
        # (the other text, whether they meet): half a pixel below meets, a pixel and a half not
        for other, meet in (((100, 114.5, 200, 128, "next"), True),
                            ((100, 115.5, 200, 128, "next"), False),
                            ((150, 90, 180, 100.5, "above"), True)):
            with self.subTest(other=other):
                self.assertEqual(bool(overlap.find([line, other])), meet)
        # by their ink: a descender at the left end of a line and a superscript at the right end
        # of the next stand apart; the same superscript under the descender meets it
        upper = (100, 100, 300, 116, "upper", ((100, 100, 140, 116), (150, 100, 300, 112)))
        for sup, meet in (((260, 115.5, 270, 124), False), ((120, 115.5, 130, 124), True)):
            with self.subTest(sup=sup):
                lower = (100, 115.5, 300, 130, "lower", (sup, (100, 118, 300, 130)))
                self.assertEqual(bool(overlap.find([upper, lower])), meet)
        # the ink of a word from the font: у reaches 3,9 px below the baseline at 18 px, а not
        for word, meet in (("у", True), ("а", False)):
            with self.subTest(word=word):
                ink = overlap.ink(100, 100, word, 18, 9)
                self.assertEqual(bool(overlap.find([ink + (word,), (100, 102, 109, 110, "x")])),
                                 meet)

    def test_a_tick_label_touching_the_page_number_stops_the_page(self):
        for y, meets in ((455.5, True), (452, False)):
            with self.subTest(baseline=y):
                page = Page("Number", "Проба", 5, 5, "test")
                page.rich(880, y, "360°", size=14)
                faults = " ".join(page.layout_faults())
                self.assertEqual("the page number" in faults, meets, faults)

    def test_a_bar_keeps_clear_of_the_ascender(self):
        # b's ascender reaches 12,5 px above the baseline at 18 px, x's 8,3 px
        sw = 1.125
        for letter, bar_y in (("b", 100 - 10.8), ("x", 100 - 10.8), ("b", 100 - 13.5)):
            with self.subTest(letter=letter, bar=bar_y):
                top = 100 - ttf_metrics.top(letter, 18, "serif", True)
                if bar_y + sw / 2 > top - 1:
                    with self.assertRaises(typography.BarOnLetter):
                        typography.check_bar(letter, 100, bar_y, sw, 18, "serif", True)
                else:
                    typography.check_bar(letter, 100, bar_y, sw, 18, "serif", True)
        self.assertLess(typography.bar_over("b", 100, 100 - 10.8, sw, 18, "serif", True),
                        100 - 12.5 - 1)
        # the viewer pages' ~b: the bar stands a pixel above the ascender
        lay = viewer_page.Layout("serif", 18, math=True)
        lay.lay("~b", 0, 100)
        (x0, y0, x1, y1, _, w), = lay.bars
        self.assertLessEqual(y0 + w / 2, 100 - ttf_metrics.top("b", 18, "serif", True) - 1)

    def test_a_point_letter_nearer_another_point_is_found(self):
        a, b = (700, 200), (700, 226)
        self.assertTrue(overlap.nearest_faults([((694, 210, 706, 222, "A"), a)], [a, b]))
        self.assertFalse(overlap.nearest_faults([((694, 178, 706, 190, "A"), a)], [a, b]))
        # about as near both (10 px from its own point, 12 from the other): passes the plain
        # rule, fails where the other point must stand 1,5 times farther
        s, other = (300, 300), (300, 322)
        letter = ((294, 304, 306, 316, "s"), s)
        self.assertFalse(overlap.nearest_faults([letter], [s, other]))
        self.assertTrue(overlap.nearest_faults([letter], [s, other], 1.5))
        self.assertFalse(overlap.nearest_faults([((294, 284, 306, 296, "s"), s)], [s, other], 1.5))
        # free_label does not set A on a side nearer B (a point whose letter is still to be
        # set); with no other side it stops the page
        for dirs, placed in (("S", False), ("S N", True)):
            with self.subTest(dirs=dirs):
                page = Page("Nearest", "Проба", 1, 1, "test")
                page.hinge(a)
                page.later((700, 222), "B", dirs="S")
                if placed:
                    page.free_label(a, "A", dirs=dirs, radii=(6,))
                    self.assertEqual(page.layout_faults(), [])
                else:
                    with self.assertRaises(ValueError):
                        page.free_label(a, "A", dirs=dirs, radii=(6,))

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
