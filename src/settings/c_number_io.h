// Numbers of the settings file, read and written as scanf and printf do in the "C" locale,
// whatever locale the process runs in.
#pragma once

#include <cstdio>
#include <string>

// Reads one value as scanf's "%d" does: skips white space, takes an optional sign and decimal
// digits and stops at the first character that cannot continue them. Returns false, with
// `value` unchanged, when no number starts there (characters may have been consumed then, as
// scanf consumes them). A value beyond the 64-bit range saturates and is then cut to its low
// 32 bits, as the C library on this platform does.
bool ScanInt(std::FILE* file, int& value);

// Reads one value as scanf's "%lg" does: optional sign, then decimal digits with an optional
// point and an optional exponent ("e", "e+" and "e-" without digits are taken as part of the
// number, as the C library here takes them), or a hexadecimal "0x" number with an optional
// "p" exponent, or "inf", "infinity" or "nan" in any case. The point is always '.'.
bool ScanDouble(std::FILE* file, double& value);

// printf's "%d" and "%g" (six significant digits) in the "C" locale.
std::string PrintInt(int value);
std::string PrintDouble(double value);
