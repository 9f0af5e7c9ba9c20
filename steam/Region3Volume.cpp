#include "steam/Region3Volume.h"

#include <algorithm>
#include <cmath>

#include "steam/Constants.h"
#include "steam/Region3VolumeCoefficients.h"
#include "steam/Region4.h"

namespace steam::region3 {

using namespace coefficients;

namespace {

// sum n (ln pi)^I over I = 0, 1, 2, -1, -2, pi = p/1 MPa
double logBoundary(const double (&n)[5], double p) {
    const double l = std::log(p);
    return n[0] + n[1] * l + n[2] * l * l + n[3] / l + n[4] / (l * l);
}

template <std::size_t N>
double polyBoundary(const double (&n)[N], double p) {
    double r = 0;
    for (std::size_t k = N; k-- > 0;) r = r * p + n[k];
    return r;
}

template <std::size_t N>
double volumeOf(const Term (&t)[N], const SubregionParameters& q, double T, double p, bool exponential) {
    const double pi = p / q.pStar, theta = T / q.TStar;
    double a = pi - q.a, b = theta - q.b;
    if (exponential) return q.vStar * std::exp(sumTerms(t, a, b));
    // (pi - a)^(c I) (theta - b)^(d J): c and d are 1, 1/2 or 1/4
    if (q.c == 0.5) a = std::sqrt(std::max(a, 0.0));
    if (q.d == 0.25) b = std::sqrt(std::sqrt(std::max(b, 0.0)));
    double w = sumTerms(t, a, b);
    if (q.e == 4) w = (w * w) * (w * w);
    return q.vStar * w;
}

}  // namespace

double subregionBoundaryTemperature(SubregionBoundary b, double p) {
    switch (b) {
        case SubregionBoundary::AB: return logBoundary(kBoundary3ab, p);
        case SubregionBoundary::CD: return polyBoundary(kBoundary3cd, p);
        case SubregionBoundary::EF: return 3.727888004 * (p - 22.064) + 647.096;  // SR5-05(2016), the straight line T3ef
        case SubregionBoundary::GH: return polyBoundary(kBoundary3gh, p);
        case SubregionBoundary::IJ: return polyBoundary(kBoundary3ij, p);
        case SubregionBoundary::JK: return polyBoundary(kBoundary3jk, p);
        case SubregionBoundary::MN: return polyBoundary(kBoundary3mn, p);
        case SubregionBoundary::OP: return logBoundary(kBoundary3op, p);
        case SubregionBoundary::QU: return polyBoundary(kBoundary3qu, p);
        case SubregionBoundary::RX: return polyBoundary(kBoundary3rx, p);
        case SubregionBoundary::UV: return polyBoundary(kBoundary3uv, p);
        case SubregionBoundary::WX: return logBoundary(kBoundary3wx, p);
    }
    return 0;
}

char subregion(double T, double p, Side side) {
    using B = SubregionBoundary;
    auto t = [p](B b) { return subregionBoundaryTemperature(b, p); };
    auto liquidSide = [&]() { return side == Side::Auto ? T <= region4::saturationTemperature(p) : side == Side::Liquid; };
    if (p > 40.0) return T <= t(B::AB) ? 'a' : 'b';
    if (p > 25.0) {
        if (T <= t(B::CD)) return 'c';
        if (T <= t(B::AB)) return 'd';
        if (T <= t(B::EF)) return 'e';
        return 'f';
    }
    if (p > 23.5) {
        if (T <= t(B::CD)) return 'c';
        if (T <= t(B::GH)) return 'g';
        if (T <= t(B::EF)) return 'h';
        if (T <= t(B::IJ)) return 'i';
        if (T <= t(B::JK)) return 'j';
        return 'k';
    }
    if (p > 23.0) {
        if (T <= t(B::CD)) return 'c';
        if (T <= t(B::GH)) return 'l';
        if (T <= t(B::EF)) return 'h';
        if (T <= t(B::IJ)) return 'i';
        if (T <= t(B::JK)) return 'j';
        return 'k';
    }
    if (p > 22.5) {
        if (T <= t(B::CD)) return 'c';
        if (T <= t(B::GH)) return 'l';
        if (T <= t(B::MN)) return 'm';
        if (T <= t(B::EF)) return 'n';
        if (T <= t(B::OP)) return 'o';
        if (T <= t(B::IJ)) return 'p';
        if (T <= t(B::JK)) return 'j';
        return 'k';
    }
    if (p > kPressureSat643) {
        if (T <= t(B::CD)) return 'c';
        if (T <= t(B::QU)) return 'q';
        if (T > t(B::RX)) return T <= t(B::JK) ? 'r' : 'k';
        // the auxiliary subregions near the critical point
        if (p > 22.11) {
            if (T <= t(B::UV)) return 'u';
            if (T <= t(B::EF)) return 'v';
            if (T <= t(B::WX)) return 'w';
            return 'x';
        }
        if (p > kCriticalPressure) {
            if (T <= t(B::UV)) return 'u';
            if (T <= t(B::EF)) return 'y';
            if (T <= t(B::WX)) return 'z';
            return 'x';
        }
        if (liquidSide()) {
            if (p > kPressureSatLiquidY) return T <= t(B::UV) ? 'u' : 'y';
            return 'u';
        }
        if (p > kPressureSatVapourZ) return T <= t(B::WX) ? 'z' : 'x';
        return 'x';
    }
    if (p > 20.5) {
        if (T <= t(B::CD)) return 'c';
        if (liquidSide()) return 's';
        return T <= t(B::JK) ? 'r' : 'k';
    }
    if (p > kPressure3cd) {
        if (T <= t(B::CD)) return 'c';
        return liquidSide() ? 's' : 't';
    }
    return liquidSide() ? 'c' : 't';
}

double subregionVolume(char sub, double T, double p) {
    const SubregionParameters& q = kSubregionParameters[sub - 'a'];
    switch (sub) {
        case 'a': return volumeOf(kSubregion3a, q, T, p, false);
        case 'b': return volumeOf(kSubregion3b, q, T, p, false);
        case 'c': return volumeOf(kSubregion3c, q, T, p, false);
        case 'd': return volumeOf(kSubregion3d, q, T, p, false);
        case 'e': return volumeOf(kSubregion3e, q, T, p, false);
        case 'f': return volumeOf(kSubregion3f, q, T, p, false);
        case 'g': return volumeOf(kSubregion3g, q, T, p, false);
        case 'h': return volumeOf(kSubregion3h, q, T, p, false);
        case 'i': return volumeOf(kSubregion3i, q, T, p, false);
        case 'j': return volumeOf(kSubregion3j, q, T, p, false);
        case 'k': return volumeOf(kSubregion3k, q, T, p, false);
        case 'l': return volumeOf(kSubregion3l, q, T, p, false);
        case 'm': return volumeOf(kSubregion3m, q, T, p, false);
        case 'n': return volumeOf(kSubregion3n, q, T, p, true);
        case 'o': return volumeOf(kSubregion3o, q, T, p, false);
        case 'p': return volumeOf(kSubregion3p, q, T, p, false);
        case 'q': return volumeOf(kSubregion3q, q, T, p, false);
        case 'r': return volumeOf(kSubregion3r, q, T, p, false);
        case 's': return volumeOf(kSubregion3s, q, T, p, false);
        case 't': return volumeOf(kSubregion3t, q, T, p, false);
        case 'u': return volumeOf(kSubregion3u, q, T, p, false);
        case 'v': return volumeOf(kSubregion3v, q, T, p, false);
        case 'w': return volumeOf(kSubregion3w, q, T, p, false);
        case 'x': return volumeOf(kSubregion3x, q, T, p, false);
        case 'y': return volumeOf(kSubregion3y, q, T, p, false);
        case 'z': return volumeOf(kSubregion3z, q, T, p, false);
        default: return 0;
    }
}

double volumeTP(double T, double p, Side side) { return subregionVolume(subregion(T, p, side), T, p); }

}  // namespace steam::region3
