// CheckNumberText: whether an edit box's text is a number, with or without a decimal separator.
#pragma once

#include <string>

// Result codes of CheckNumberText.
constexpr int kNumberMalformed = -1;
constexpr int kNumberEmpty = 0;
constexpr int kNumberWithSeparator = 1;
constexpr int kNumberWithoutSeparator = 2;

// Checks `text` (blanks and control characters around it ignored) for an optional sign, digits
// with at most one decimal separator anywhere, and at most one exponent mark "E" or "e" that
// has a character before it and at least one after it, optionally followed by a sign.
// separatorMode 0 accepts the point as separator, 1 the comma, any other mode none.
int CheckNumberText(const std::string& text, int separatorMode);

// The separatorMode that accepts `separator`: 0 for the point, 1 for the comma, and -1 (no
// separator accepted) for any other character.
int SeparatorModeOf(char separator);
