// Tests of the Greek font's tables: the given glyphs bit for bit, the grids, no two alike.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "drawing/greek_font.h"
#include "greek_glyph_words.h"

namespace {

// Checks the Greek font tables as data, without drawing anything. Glyphs are copied into vectors
// so that table entries can be compared with the tests' own column words and put into sets, where
// a failed insertion reveals a repeated glyph. A letter's position in kGreekLetters is also its
// index in both glyph tables, so the string and the tables must keep the same order.
template <std::size_t N>
std::vector<std::uint16_t> Words(const std::array<std::uint16_t, N>& glyph) {
    return {glyph.begin(), glyph.end()};
}

int Position(char letter) {
    // A letter missing from the string yields npos, which the cast turns into -1, so it matches no
    // table index.
    return int(std::string(kGreekLetters).find(letter));
}

TEST(GreekFont, GivenGlyphsAreExactlyTheirColumnWords) {
    EXPECT_EQ(Words(SmallGreekGlyphs[17]), drawing_test::kSmallTauWords);
    EXPECT_EQ(Words(LargeGreekGlyphs[22]), drawing_test::kLargeOmegaWords);
    EXPECT_EQ(Words(LargeGreekGlyphs[19]), drawing_test::kLargePhiWords);
    EXPECT_EQ(Words(SpecialGreekGlyph), drawing_test::kSpecialAWords);
    EXPECT_EQ(Position('t'), 17);
    EXPECT_EQ(Position('u'), 22);
    EXPECT_EQ(Position('f'), 19);
}

TEST(GreekFont, LetterStringHoldsTheTwentyThreeSmallLettersThenTheNineCapitals) {
    EXPECT_EQ(std::string(kGreekLetters), "abgdezhoiklmncprstyfxquGDOLCSFQU");
    // The - 1 drops the string's closing zero, which the set would otherwise count as a 33rd
    // character.
    EXPECT_EQ(std::set<char>(std::begin(kGreekLetters), std::end(kGreekLetters) - 1).size(),
              std::size_t(kGreekLetterCount));
}

TEST(GreekFont, EveryLetterIsDrawnInItsGridAndUnlikeEveryOther) {
    std::set<std::vector<std::uint16_t>> small, large;
    for (int p = 0; p < kGreekLetterCount; ++p) {
        const char letter = kGreekLetters[p];
        const auto s = Words(SmallGreekGlyphs[std::size_t(p)]);
        const auto l = Words(LargeGreekGlyphs[std::size_t(p)]);
        int smallBits = 0, largeBits = 0;
        for (std::uint16_t w : s) {
            EXPECT_EQ(w & ~0xFFu, 0u) << letter << ": small glyphs use rows 1 to 8 only";
            smallBits += __builtin_popcount(w);
        }
        for (std::uint16_t w : l) {
            EXPECT_EQ(w & ~0x3FFu, 0u) << letter << ": large glyphs use rows 1 to 10 only";
            largeBits += __builtin_popcount(w);
        }
        if (p < kGreekSmallLetterCount) {
            EXPECT_GT(smallBits, 6) << letter << " has no small glyph";
            EXPECT_TRUE(small.insert(s).second) << letter << " repeats another small glyph";
        } else {
            // Capitals stay out of the small set, where their identical empty glyphs would be
            // reported as repeats.
            EXPECT_EQ(smallBits, 0) << letter << ": small glyphs 23 to 31 stay empty";
        }
        EXPECT_GT(largeBits, 8) << letter << " has no large glyph";
        EXPECT_TRUE(large.insert(l).second) << letter << " repeats another large glyph";
    }
    // Checked after the loop, once every large glyph has been put into the set.
    EXPECT_EQ(large.count(Words(SpecialGreekGlyph)), 0u);
}

}  // namespace
