// Tests of the labels, the Greek text and labels, and the normal-acceleration line.

// Each is compared with the same texts and glyphs put by hand where the label rules place them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/colour_codes.h"
#include "drawing/greek_font.h"
#include "drawing/labels.h"
#include "drawing_test_support.h"
#include "greek_glyph_words.h"

namespace {

using drawing_test::DrawingTest;
using drawing_test::TestImage;

// Checks label drawing mostly by comparing pictures: the routine under test draws on one image,
// Write and PaintWords build the expected picture on a second of the same size, and the two must
// not differ. Tables of cases feed the parameterised tests, whose fixtures call
// ResetDrawingGlobals before each case. Plain tests pin the bar's pixels, the character count and
// the acceleration line. Several tests also read the font or pen left on the canvas, because
// DrawGreekLabel, for one, writes in the face and style it finds there.
TFontStyles Regular() {
    return TFontStyles();
}
TFontStyles Bold() {
    return TFontStyles() << fsBold;
}
TFontStyles Italic() {
    return TFontStyles() << fsItalic;
}
TFontStyles BoldItalic() {
    return TFontStyles() << fsBold << fsItalic;
}

// One piece of text with its place and font. The colour is left out because it belongs to the
// whole drawing, and the caller passes it to Write.
struct Text {
    int x, y;
    std::string face;
    int size;
    TFontStyles style;
    std::string text;
};

// Sets name, size, style and colour on every call, so nothing carries over from the text written
// before and the expected texts can be listed without regard to the previous font.
void Write(TestImage& img, const Text& t, TColor colour) {
    TFont* f = img.canvas()->Font;
    f->Name = t.face;
    f->Size = t.size;
    f->Style = t.style;
    f->Color = colour;
    img.canvas()->TextOut(t.x, t.y, t.text);
}

// A glyph painted from its column words: bit k of word g − 1 is pixel (x + g, y + 1 + k).
void PaintWords(TestImage& img, int x, int y, const std::vector<std::uint16_t>& words,
                TColor colour) {
    // Here g counts from 0, hence the extra 1 in the column. Column x and row y of the cell stay
    // unpainted: the first τ word, 0x004, has only bit 2 set and gives the single pixel (x + 1, y
    // + 3). Clear bits are skipped, so the background shows through.
    for (std::size_t g = 0; g < words.size(); ++g)
        for (int k = 0; k < 16; ++k)
            if ((words[g] >> k) & 1u) img.Set(x + 1 + int(g), y + 1 + k, colour);
}

// Copies a font table entry into the vector type that PaintWords and the case tables use. N is
// deduced, so small and large glyphs may differ in their number of columns.
template <std::size_t N>
std::vector<std::uint16_t> Words(const std::array<std::uint16_t, N>& glyph) {
    return {glyph.begin(), glyph.end()};
}

// ---- DrawLabel ----

struct LabelCase {
    const char* name;
    std::string text, sub, sup;
    // Font index 0 or less gives Arial, 1 Courier New, 3 Symbol, 4 Tahoma, and 5 or more Times New
    // Roman. Style 0 or less is regular, 1 bold, 2 italic, 3 bold italic, and the case with 7
    // expects italic. Only style 1 passes its weight on to the scripts; in the other styles they
    // are regular. An overbar of 0 means no bar.
    int x, y, fontSize, fontIndex, style, subFontSize, charWidth, overbar;
    // Must hold at least the main text, because the test reads the face from the first entry.
    std::vector<Text> expected;  // where each text must stand, in the order written
    bool tau = false;            // the superscript is the small τ glyph at (tauX, tauY)
    int tauX = 0, tauY = 0;
};

// SetUp runs before each case, so a case should not need settings made by an earlier one.
class Labels : public ::testing::TestWithParam<LabelCase> {
protected:
    void SetUp() override { drawing_test::ResetDrawingGlobals(); }
};

TEST_P(Labels, PutTextScriptsAndBarWhereTheRulesSay) {
    const LabelCase& c = GetParam();
    TestImage actual(520, 280), expected(520, 280);
    DrawLabel(actual.get(), c.text, c.sub, c.sup, c.x, c.y, c.fontSize, c.fontIndex, c.style,
              c.subFontSize, 2, c.charWidth, c.overbar);

    // Later texts are written over earlier ones, so where cells overlap the order of the list can
    // matter.
    for (const Text& t : c.expected) Write(expected, t, clGreen);
    if (c.tau) PaintWords(expected, c.tauX, c.tauY, drawing_test::kSmallTauWords, clGreen);
    if (c.overbar > 0) {
        expected.canvas()->Pen->Color = clGreen;
        // LineTo leaves out its end point, so the bar covers x - 1 to x + charWidth - 2, which is
        // charWidth pixels. With x 470 and width 9 that is 469 to 477.
        expected.canvas()->MoveTo(c.x - 1, c.y + 1);
        expected.canvas()->LineTo(c.x + c.charWidth - 1, c.y + 1);
    }
    // Two blank images would compare as equal, so the expected one must hold real ink. The bar
    // gives at most charWidth pixels, which leaves more than 20 to come from text or the τ glyph.
    // ASSERT stops the case here, since the comparison below would prove nothing.
    ASSERT_GT(expected.PixelsNot().size(), std::size_t(c.charWidth + 20)) << "no text was drawn";
    EXPECT_EQ(actual.DifferencesFrom(expected), 0);
    // The canvas keeps the script's size together with the main text's face. This holds even when
    // the superscript is the painted τ glyph.
    EXPECT_EQ(actual.canvas()->Font->Size, c.subFontSize);
    EXPECT_EQ(actual.canvas()->Font->Name, c.expected.front().face);
    EXPECT_EQ(actual.canvas()->Font->Color, clGreen);
    EXPECT_EQ(actual.canvas()->Pen->Width, 1);
}

// The face expected for font index 5 and, in the case with index 9, for one above it.
const std::string kTimes = "Times New Roman";

// With the main text at 14 points, a subscript stands at x + charWidth × characters and y + 5,
// plus 3 when it is smaller than 10 points and 3 more in Symbol. So y 239 gives 247 in Times and
// 250 in Symbol, while a 10-point script at y 100 stays at 105. A text superscript stands one
// pixel further right, at y - 6. The τ glyph's cell starts at y - 4, because its first painted row
// is one below the cell's top.
INSTANTIATE_TEST_SUITE_P(
    Examples, Labels,
    ::testing::Values(
        // v with subscript BA, bold italic, a bar over the v: the subscript regular, dropped 3.
        LabelCase{
            "VelocityBA",
            "v",
            "BA",
            "",
            470,
            239,
            14,
            5,
            3,
            8,
            9,
            1,
            {{470, 239, kTimes, 14, BoldItalic(), "v"}, {479, 247, kTimes, 8, Regular(), "BA"}}},
        // "Symbol" drops the subscript by 3 more.
        LabelCase{"SymbolFaceDropsSix",
                  "v",
                  "BA",
                  "",
                  470,
                  239,
                  14,
                  3,
                  3,
                  8,
                  9,
                  1,
                  {{470, 239, "Symbol", 14, BoldItalic(), "v"},
                   {479, 250, "Symbol", 8, Regular(), "BA"}}},
        LabelCase{"BoldKeepsBoldScripts",
                  "w",
                  "1",
                  "2",
                  100,
                  100,
                  14,
                  5,
                  1,
                  8,
                  9,
                  0,
                  {{100, 100, kTimes, 14, Bold(), "w"},
                   {109, 108, kTimes, 8, Bold(), "1"},
                   {110, 94, kTimes, 8, Bold(), "2"}}},
        LabelCase{
            "RegularStyle",
            "w",
            "1",
            "",
            100,
            100,
            14,
            0,
            0,
            8,
            9,
            0,
            {{100, 100, "Arial", 14, Regular(), "w"}, {109, 108, "Arial", 8, Regular(), "1"}}},
        LabelCase{
            "NegativeStyleIsRegular",
            "w",
            "1",
            "",
            100,
            100,
            14,
            0,
            -3,
            8,
            9,
            0,
            {{100, 100, "Arial", 14, Regular(), "w"}, {109, 108, "Arial", 8, Regular(), "1"}}},
        LabelCase{"ItalicWithRegularScripts",
                  "w",
                  "1",
                  "n",
                  100,
                  100,
                  14,
                  1,
                  2,
                  8,
                  9,
                  0,
                  {{100, 100, "Courier New", 14, Italic(), "w"},
                   {109, 108, "Courier New", 8, Regular(), "1"},
                   {110, 94, "Courier New", 8, Regular(), "n"}}},
        LabelCase{
            "StyleFourAndAboveIsItalic",
            "w",
            "1",
            "",
            100,
            100,
            14,
            4,
            7,
            8,
            9,
            0,
            {{100, 100, "Tahoma", 14, Italic(), "w"}, {109, 108, "Tahoma", 8, Regular(), "1"}}},
        // Scripts of 10 points and more are not dropped.
        LabelCase{"LargeScriptNoDrop",
                  "w",
                  "1",
                  "",
                  100,
                  100,
                  14,
                  5,
                  0,
                  10,
                  9,
                  0,
                  {{100, 100, kTimes, 14, Regular(), "w"}, {109, 105, kTimes, 10, Regular(), "1"}}},
        LabelCase{"FontIndexAboveFiveIsTimes",
                  "w",
                  "1",
                  "",
                  100,
                  100,
                  14,
                  9,
                  0,
                  8,
                  9,
                  0,
                  {{100, 100, kTimes, 14, Regular(), "w"}, {109, 108, kTimes, 8, Regular(), "1"}}},
        LabelCase{
            "FontIndexBelowZeroIsArial",
            "w",
            "1",
            "",
            100,
            100,
            14,
            -4,
            0,
            8,
            9,
            0,
            {{100, 100, "Arial", 14, Regular(), "w"}, {109, 108, "Arial", 8, Regular(), "1"}}},
        // Scripts stand after charWidth pixels per character (code point), the text unmeasured.
        LabelCase{"TwoCyrillicLetters",
                  "мм",
                  "1",
                  "",
                  100,
                  100,
                  14,
                  5,
                  0,
                  8,
                  10,
                  1,
                  {{100, 100, kTimes, 14, Regular(), "мм"}, {120, 108, kTimes, 8, Regular(), "1"}}},
        LabelCase{
            "TextSuperscriptTopAtSixAbove",
            "a",
            "",
            "2",
            100,
            100,
            14,
            5,
            3,
            8,
            9,
            1,
            {{100, 100, kTimes, 14, BoldItalic(), "a"}, {110, 94, kTimes, 8, Regular(), "2"}}},
        // The Cyrillic т as superscript is the small τ glyph, rows y − 3 to y + 4.
        LabelCase{
            "TauSuperscriptIsTheGlyph",
            "a",
            "BA",
            "т",
            100,
            100,
            14,
            5,
            3,
            8,
            9,
            1,
            {{100, 100, kTimes, 14, BoldItalic(), "a"}, {109, 108, kTimes, 8, Regular(), "BA"}},
            true,
            110,
            96}),
    [](const auto& info) { return std::string(info.param.name); });

// Spells the bar out pixel by pixel. The parameterised test draws its expected bar with the same
// pen calls a routine would use, so this one fixes where those pixels really fall.
TEST_F(DrawingTest, LabelBarRunsOverTheFirstCharacterInTheTopRowOfItsCell) {
    TestImage img(520, 280);
    DrawLabel(img.get(), "v", "BA", "", 470, 239, 14, 5, 3, 8, 2, 9, 1);
    // The picture starts at x 464 and y 239. Five dots lead to x 469, nine marks run to 477, and
    // the second row is y 240. The two rows under the bar must be empty here.
    EXPECT_EQ(img.Picture(464, 239, 20, 4, {{clGreen, '#'}, {clWhite, '.'}}),
              "....................\n"
              ".....#########......\n"
              "....................\n"
              "....................\n");
    // The text lies below the bar; the subscript starts at x 479.
    const TestImage::Box box = img.BoundsNot();
    // The bar is the topmost and leftmost ink, so neither the text nor the subscript may rise
    // above it or start before it.
    EXPECT_EQ(box.top, 240);
    EXPECT_EQ(box.left, 469);
    // The subscript starts at x 479, so ink must reach clearly beyond that, which shows that BA
    // was drawn as well as the v.
    EXPECT_GE(box.right, 479 + 4);
    EXPECT_LT(box.bottom, 247 + 14);
}

// DrawLabel places scripts by this count, so bytes would push them too far right. In UTF-8 the
// last string takes five bytes but has three characters.
TEST_F(DrawingTest, CountCharactersCountsCodePoints) {
    EXPECT_EQ(CountCharacters(""), 0);
    EXPECT_EQ(CountCharacters("BA"), 2);
    EXPECT_EQ(CountCharacters("т"), 1);
    EXPECT_EQ(CountCharacters("aтω"), 3);
}

// ---- DrawGreekText ----

struct GreekCase {
    const char* name;
    std::string text;
    // Glyph size 1 uses the small table and 2 the large one. An advance below the glyph's width is
    // raised to it: 0 becomes 8 at size 1, and 6 becomes 10 at size 2.
    int glyphSize, advance;
    // Characters without a glyph at this size. Each still takes up a cell, so the letters after it
    // keep their places.
    int misses;
    // Glyphs expected, as (x offset of the cell, words).
    std::vector<std::pair<int, std::vector<std::uint16_t>>> glyphs;
};

class GreekText : public ::testing::TestWithParam<GreekCase> {
protected:
    void SetUp() override { drawing_test::ResetDrawingGlobals(); }
};

TEST_P(GreekText, PaintsGlyphsTransparentlyAndCountsMisses) {
    const GreekCase& c = GetParam();
    const int x = 5, y = 4;
    TestImage actual(60, 20), expected(60, 20);
    // Both images get a colour other than white, so a routine that also painted a glyph's
    // background would show up as a difference.
    actual.Fill(clYellow);
    expected.Fill(clYellow);
    EXPECT_EQ(DrawGreekText(actual.get(), c.text, c.glyphSize, x, y, c.advance, 12), c.misses);
    // The offset is that of the cell, and the glyph's first column lies one pixel further right:
    // offset 10 with x 5 paints columns 16 to 25.
    for (const auto& [offset, words] : c.glyphs) PaintWords(expected, x + offset, y, words, clBlue);
    EXPECT_EQ(actual.DifferencesFrom(expected), 0);
    // Holds for the empty text and the lone miss too, so the pen colour must be set even when no
    // glyph is painted.
    EXPECT_EQ(actual.canvas()->Pen->Color, clBlue);
}

using drawing_test::kLargeOmegaWords;
using drawing_test::kLargePhiWords;
using drawing_test::kSmallTauWords;
using drawing_test::kSpecialAWords;

// Offsets are the cell number times the advance. In "aSu" at size 1 the capital has no small
// glyph, so it counts as one miss and u lands at 2 × 8 = 16. If ж were taken byte by byte, f would
// land at 30 with two misses instead of at 20 with one. The special glyph is ten columns wide even
// at size 1, so its case gives an advance of 12 to keep the τ clear of it.
INSTANTIATE_TEST_SUITE_P(
    Texts, GreekText,
    ::testing::Values(
        GreekCase{"OmegaPhi", "uf", 2, 10, 0, {{0, kLargeOmegaWords}, {10, kLargePhiWords}}},
        // An unknown character leaves its cell empty.
        GreekCase{
            "QuestionMarkBetween", "u?f", 2, 10, 1, {{0, kLargeOmegaWords}, {20, kLargePhiWords}}},
        // A character of several bytes is one character.
        GreekCase{
            "CyrillicBetween", "uжf", 2, 10, 1, {{0, kLargeOmegaWords}, {20, kLargePhiWords}}},
        GreekCase{
            "AdvanceRaisedToTen", "uf", 2, 6, 0, {{0, kLargeOmegaWords}, {10, kLargePhiWords}}},
        GreekCase{"AdvanceTwelveLeavesTwoPixels",
                  "uf",
                  2,
                  12,
                  0,
                  {{0, kLargeOmegaWords}, {12, kLargePhiWords}}},
        GreekCase{"SmallTau", "tt", 1, 0, 0, {{0, kSmallTauWords}, {8, kSmallTauWords}}},
        // Capitals are searched only in the large table.
        GreekCase{"CapitalAtSizeOne", "G", 1, 8, 1, {}},
        GreekCase{"CapitalAtSizeTwo", "G", 2, 10, 0, {{0, Words(LargeGreekGlyphs[23])}}},
        GreekCase{"SmallLettersOnlyAtSizeOne",
                  "aSu",
                  1,
                  8,
                  1,
                  {{0, Words(SmallGreekGlyphs[0])}, {16, Words(SmallGreekGlyphs[22])}}},
        // The capital Latin A is the special 10 × 10 glyph at either size; the letters after it
        // keep their own glyphs.
        GreekCase{"SpecialGlyph", "Au", 2, 10, 0, {{0, kSpecialAWords}, {10, kLargeOmegaWords}}},
        GreekCase{
            "SpecialGlyphAtSizeOne", "At", 1, 12, 0, {{0, kSpecialAWords}, {12, kSmallTauWords}}},
        GreekCase{"Empty", "", 2, 10, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- DrawGreekLabel ----

struct GreekLabelCase {
    const char* name;
    std::string text;
    // A value of 0 or more is written as a number, so 0 does appear. As a subscript -1 writes the
    // letter д, while -2 writes nothing; as a superscript -1 writes nothing.
    int sub, sup;
    int misses;
    std::vector<Text> texts;  // at size 8 in the face and style already on the canvas
    std::vector<std::pair<int, std::vector<std::uint16_t>>> glyphs;
};

class GreekLabels : public ::testing::TestWithParam<GreekLabelCase> {
protected:
    void SetUp() override { drawing_test::ResetDrawingGlobals(); }
};

TEST_P(GreekLabels, PutNumbersBesideTheLargeGlyphs) {
    const GreekLabelCase& c = GetParam();
    // The margin leaves room for superscripts, which start 6 rows above y.
    const int x = 20, y = 20;
    TestImage actual(80, 40), expected(80, 40);
    // Set only on the actual image, since Write gives the expected texts their own font. Arial and
    // bold must come through into the drawn numbers, which shows that the routine takes over face
    // and style from the canvas.
    actual.canvas()->Font->Name = "Arial";
    actual.canvas()->Font->Style = Bold();
    EXPECT_EQ(DrawGreekLabel(actual.get(), c.text, x, y, c.sub, c.sup, 9), c.misses);
    for (const Text& t : c.texts) Write(expected, t, clRed);
    for (const auto& [offset, words] : c.glyphs) PaintWords(expected, x + offset, y, words, clRed);
    EXPECT_EQ(actual.DifferencesFrom(expected), 0);
    // Face and style must be left as found, while size and colour are the routine's own and stay
    // on the canvas afterwards.
    EXPECT_EQ(actual.canvas()->Font->Name, "Arial");
    EXPECT_EQ(actual.canvas()->Font->Style, Bold());
    EXPECT_EQ(actual.canvas()->Font->Size, 8);
    EXPECT_EQ(actual.canvas()->Font->Color, clRed);
}

// Glyphs advance by 10, but the numbers start 12 pixels per character after x: one letter gives 20
// + 12 = 32 and two give 44. An unknown character counts as well, so "f?" also puts its number at
// 44. Subscripts stand at y + 5 and superscripts at y - 6.
INSTANTIATE_TEST_SUITE_P(Numbers, GreekLabels,
                         ::testing::Values(GreekLabelCase{"SubscriptOnly",
                                                          "f",
                                                          1,
                                                          -1,
                                                          0,
                                                          {{32, 25, "Arial", 8, Bold(), "1"}},
                                                          {{0, kLargePhiWords}}},
                                           GreekLabelCase{"SubscriptD",
                                                          "f",
                                                          -1,
                                                          -1,
                                                          0,
                                                          {{32, 25, "Arial", 8, Bold(), "д"}},
                                                          {{0, kLargePhiWords}}},
                                           GreekLabelCase{"OtherNegativesWriteNothing",
                                                          "f",
                                                          -2,
                                                          3,
                                                          0,
                                                          {{32, 14, "Arial", 8, Bold(), "3"}},
                                                          {{0, kLargePhiWords}}},
                                           GreekLabelCase{
                                               "BothAfterTwoLetters",
                                               "uf",
                                               12,
                                               2,
                                               0,
                                               {{44, 25, "Arial", 8, Bold(), "12"},
                                                {44, 14, "Arial", 8, Bold(), "2"}},
                                               {{0, kLargeOmegaWords}, {10, kLargePhiWords}}},
                                           GreekLabelCase{"MissIsReported",
                                                          "f?",
                                                          0,
                                                          -1,
                                                          1,
                                                          {{44, 25, "Arial", 8, Bold(), "0"}},
                                                          {{0, kLargePhiWords}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- DrawNormalAccelLine ----

TEST_F(DrawingTest, NormalAccelerationLineWritesSentenceAndFormulaInPlace) {
    // Starting at 20 keeps the highest text, the n at y - 6, inside the image.
    const int x = 5, y = 20;
    TestImage actual(520, 50), expected(520, 50);
    DrawNormalAccelLine(actual.get(), "BA", x, y, 2, 4);

    // The sentence with its gap, then aⁿ with the pair of points, ω² with the link, l with it.
    Write(expected,
          {x, y, kTimes, 13, Bold(), "Вычисляем нормальную составляющую ускорения        ="},
          clNavy);
    // The a and its BA follow the label rules: 404 + 9 = 413 across, and from y - 1 down by 5 + 3
    // to y + 7.
    Write(expected, {x + 404, y - 1, kTimes, 14, BoldItalic(), "a"}, clNavy);
    Write(expected, {x + 413, y + 7, kTimes, 8, Regular(), "BA"}, clNavy);
    Write(expected, {x + 420, y - 6, kTimes, 8, Regular(), "n"}, clNavy);
    // The lower 2 is the link and the upper one the power. They look alike only because the link
    // passed in is 2.
    Write(expected, {x + 457, y + 10, kTimes, 8, Regular(), "2"}, clNavy);
    Write(expected, {x + 457, y - 1, kTimes, 8, Regular(), "2"}, clNavy);
    // The glyph fills columns x + 446 to x + 455, just short of the two digits at x + 457. Its
    // words use bits 2 to 8, so the ink lies in rows y + 8 to y + 14.
    PaintWords(expected, x + 445, y + 5, kLargeOmegaWords, clNavy);
    Write(expected, {x + 470, y, kTimes, 12, BoldItalic(), "l"}, clNavy);
    // Stands last, and its font, 10 points and regular, is the one the checks at the end expect to
    // find on the canvas.
    Write(expected, {x + 477, y + 7, kTimes, 10, Regular(), "2"}, clNavy);

    // Guards against two blank images passing as equal, for instance when no text could be drawn.
    ASSERT_GT(expected.PixelsNot().size(), 500u);
    EXPECT_EQ(actual.DifferencesFrom(expected), 0);
    EXPECT_EQ(actual.canvas()->Font->Size, 10);
    EXPECT_EQ(actual.canvas()->Font->Style, Regular());
}

}  // namespace
