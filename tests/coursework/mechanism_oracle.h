// An independent model of the four-bar and slider-crank for the tests: the loop closed afresh
// by intersecting circles, and time derivatives by spectral differentiation over a revolution.
#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "coursework/linkage_input.h"

namespace oracle {

constexpr double kPi = std::numbers::pi;

// Positions of one crank angle (radians): the joints A and B and the points of interest.
struct Placement {
    double xA, yA, xB, yB;
    std::vector<double> px, py;
};

inline Placement Place(const coursework::MechanismInput& in, double phi1) {
    Placement p;
    p.xA = in.crank * std::cos(phi1);
    p.yA = in.crank * std::sin(phi1);
    if (in.kind == coursework::MechanismKind::FourBar) {
        // B where the circle about A of radius AB meets the circle about C of radius BC.
        const double dx = in.pivotX - p.xA, dy = in.pivotY - p.yA;
        const double H = std::hypot(dx, dy);
        const double along = (in.coupler * in.coupler - in.rocker * in.rocker + H * H) / (2 * H);
        const double height = std::sqrt(in.coupler * in.coupler - along * along);
        const double side = in.assembly == coursework::Assembly::Left ? 1 : -1;
        p.xB = p.xA + (along * dx - side * height * dy) / H;
        p.yB = p.yA + (along * dy + side * height * dx) / H;
    } else {
        p.yB = -in.offset;
        p.xB = p.xA + std::sqrt(in.coupler * in.coupler - (p.yB - p.yA) * (p.yB - p.yA));
    }
    for (const coursework::LinkPoint& q : in.points) {
        // The link's unit vector from its first joint and its left normal.
        const double x0 = q.link == 3 ? in.pivotX : p.xA;
        const double y0 = q.link == 3 ? in.pivotY : p.yA;
        const double len = std::hypot(p.xB - x0, p.yB - y0);
        const double ux = (p.xB - x0) / len, uy = (p.yB - y0) / len;
        p.px.push_back(x0 + len * (q.along * ux - q.aside * uy));
        p.py.push_back(y0 + len * (q.along * uy + q.aside * ux));
    }
    return p;
}

// Samples f(theta_j), theta_j = theta0 + 2 pi j / M, of a smooth periodic function and gives its
// first and second derivatives at the sample points through the discrete Fourier series.
class SpectralDerivative {
public:
    explicit SpectralDerivative(const std::vector<double>& samples) : n_(samples.size()) {
        for (size_t m = 0; m < n_; ++m) {
            roots_.push_back(std::polar(1.0, 2 * kPi * (double)m / (double)n_));
        }
        coef_.assign(n_, {});
        for (size_t k = 0; k < n_; ++k) {
            std::complex<double> sum = 0;
            for (size_t j = 0; j < n_; ++j) sum += samples[j] * Twiddle(-(long)(j * k % n_));
            coef_[k] = sum / (double)n_;
        }
        // Coefficients at the rounding noise's level are dropped: the second derivative would
        // multiply their noise by the square of their high frequencies.
        double top = 0;
        for (const auto& c : coef_) top = std::fmax(top, std::abs(c));
        for (auto& c : coef_) {
            if (std::abs(c) < 1e-15 * top) c = 0;
        }
    }
    // The largest coefficient among the highest quarter of the frequencies over the largest
    // one: small when the series has converged.
    double TailRatio() const {
        double top = std::abs(coef_[0]), tail = 0;
        for (size_t k = 1; k < n_; ++k) {
            const long f = Frequency(k);
            const double m = std::abs(coef_[k]);
            top = std::fmax(top, m);
            if (std::labs(f) > (long)n_ / 4) tail = std::fmax(tail, m);
        }
        return top > 0 ? tail / top : 0;
    }
    // d^order f / d theta^order at sample j.
    double At(size_t j, int order) const {
        std::complex<double> sum = 0;
        for (size_t k = 0; k < n_; ++k) {
            const long f = Frequency(k);
            if (2 * std::labs(f) == (long)n_) continue;  // the Nyquist term carries no derivative
            const std::complex<double> factor =
                order == 1 ? std::complex<double>(0, (double)f) : -(double)(f * f);
            sum += coef_[k] * factor * Twiddle((long)(j * k % n_));
        }
        return sum.real();
    }

private:
    long Frequency(size_t k) const { return k <= n_ / 2 ? (long)k : (long)k - (long)n_; }
    std::complex<double> Twiddle(long m) const {
        const long r = ((m % (long)n_) + (long)n_) % (long)n_;
        return roots_[r];
    }
    size_t n_;
    std::vector<std::complex<double>> roots_;
    std::vector<std::complex<double>> coef_;
};

// Unwraps a sequence of angles (radians) so that neighbours differ by less than pi.
inline void Unwrap(std::vector<double>& a) {
    for (size_t j = 1; j < a.size(); ++j) {
        a[j] = a[j - 1] + std::remainder(a[j] - a[j - 1], 2 * kPi);
    }
}

}  // namespace oracle
