// The column words of the four glyphs given with the font, as the tests' own record of them.
#pragma once

#include <cstdint>
#include <vector>

namespace drawing_test {

inline const std::vector<std::uint16_t> kSmallTauWords = {0x004, 0x006, 0x002, 0x07E,
                                                          0x0FE, 0x082, 0x003, 0x001};
inline const std::vector<std::uint16_t> kLargeOmegaWords = {0x0F8, 0x1FC, 0x104, 0x100, 0x0E0,
                                                            0x0E0, 0x100, 0x104, 0x1FC, 0x0F8};
inline const std::vector<std::uint16_t> kLargePhiWords = {0x03C, 0x07E, 0x042, 0x040, 0x3FC,
                                                          0x3FE, 0x042, 0x042, 0x07E, 0x03C};
inline const std::vector<std::uint16_t> kSpecialAWords = {0x0F8, 0x1FC, 0x38E, 0x306, 0x202,
                                                          0x306, 0x18C, 0x0F8, 0x3FE, 0x3FE};

}  // namespace drawing_test
