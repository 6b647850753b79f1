// Conversions of computed positions to pixel coordinates that saturate at the int range.
#pragma once

#include <climits>
#include <cmath>

// Toward zero like a plain conversion, but NaN gives 0 and values beyond the int range give
// INT_MAX or INT_MIN: a huge scale then draws off the image instead of overflowing.
constexpr int TruncToInt(double v) {
    if (v != v) return 0;
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// A pixel sum or difference formed in 64 bits and clamped to the int range.
constexpr int ClampToInt(long long v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}
constexpr int AddPixels(int a, long long b) {
    return ClampToInt(static_cast<long long>(a) + b);
}
constexpr int SubPixels(int a, long long b) {
    return ClampToInt(static_cast<long long>(a) - b);
}
