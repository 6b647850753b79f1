// The Greek bitmap font: its letter string, its two glyph tables and the special glyph.
#pragma once

// The small table holds 8 × 8 glyphs, the large one 10 × 10, and the special glyph is drawn for the
// capital Latin A. A glyph is one 16-bit word per pixel column, left to right; bit k of a word is
// the pixel k + 1 rows below the text's y.

#include <array>
#include <cstdint>

// Position p of a letter in this string selects glyph p of both tables: the 23 small Greek
// letters (omicron left out), then the capitals Γ Δ Θ Λ Ξ Σ Φ Ψ Ω.
inline constexpr char kGreekLetters[] = "abgdezhoiklmncprstyfxquGDOLCSFQU";
constexpr int kGreekSmallLetterCount = 23;
constexpr int kGreekLetterCount = 32;

using SmallGreekGlyph = std::array<std::uint16_t, 8>;
using LargeGreekGlyph = std::array<std::uint16_t, 10>;

// Glyphs 23 to 31 of the small table are empty.
extern const std::array<SmallGreekGlyph, kGreekLetterCount> SmallGreekGlyphs;
extern const std::array<LargeGreekGlyph, kGreekLetterCount> LargeGreekGlyphs;
extern const LargeGreekGlyph SpecialGreekGlyph;
