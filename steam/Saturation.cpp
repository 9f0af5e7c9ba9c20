#include "steam/Saturation.h"

#include <algorithm>
#include <cmath>

#include "solvers/Roots.h"
#include "steam/Constants.h"
#include "steam/Region1.h"
#include "steam/Region2.h"
#include "steam/Region3.h"

namespace steam {

namespace {

// How far, relative to p, the saturation pressure may lie outside region
// 3's loop next to the critical point and still be taken at the loop's end:
// some ten times the largest gap between the two equations there.
constexpr double kLoopMismatch = 5e-10;

// Root of g on [lo, hi] where g(lo) and g(hi) differ in sign, by bisection
// to 1e-15 of hi (200 steps at most); gLo is g(lo).
template <typename G>
double bisect(G g, double lo, double hi, double gLo) {
    return solvers::bisectSign(g, lo, hi, gLo, 200, [](double a, double b) { return !(b - a > 1e-15 * b); }).root.x;
}

// Within some 4e-6 K of the critical point the loop of region 3's isotherm
// is too shallow for a root of p3 = p to be placed by p3 itself: its
// round-off (some 1e-13 MPa) moves the root by that over 3|s|, s being
// (dp/drho)_T at the inflection, past 1e-4 kg/m3 as s goes to zero. There
// the isotherm is taken as the cubic about its inflection, p3 = pI + s d +
// c d^3 with d = rho - rhoI, whose spinodals lie at d = -+sqrt(-s/3c) and
// whose root level with the top of the loop lies at twice that distance on
// the liquid side (with the bottom, on the vapour side; for water psat(T)
// lies above the loop all through this range): s and c come from
// derivatives, which round-off leaves alone. The cubic and the roots agree
// to 1e-4 kg/m3 where the one gives way to the other, and the saturated
// states close on the critical state smoothly as s goes to zero.
constexpr double kShallowSlope = 2e-9;  // MPa m3/kg, on (dp/drho)_T at the inflection

template <typename D>
bool shallowLoop(double T, double p, double rhoMin, double slopeMin, D dpdrho, Properties& liquid, Properties& vapour) {
    // 6c from the second difference of (dp/drho)_T over +-1 kg/m3, where the
    // cubic holds to 1e-4; the inflection from its first difference over
    // +-0.05 kg/m3, far sharper than the flat minimum the caller found
    const double c6 = dpdrho(rhoMin + 1.0) + dpdrho(rhoMin - 1.0) - 2.0 * slopeMin;
    if (!(c6 > 0)) return false;
    constexpr double kStep = 0.05;
    const double rhoI = rhoMin - (dpdrho(rhoMin + kStep) - dpdrho(rhoMin - kStep)) / (2.0 * kStep * c6);
    const double slope = dpdrho(rhoI);
    if (!(slope < 0)) return false;
    const double a = std::sqrt(-slope / (0.5 * c6));
    const bool top = p >= region3::pressureAt(rhoI, T).p;
    const double rhoL = top ? rhoI + 2.0 * a : rhoI + a, rhoV = top ? rhoI - a : rhoI - 2.0 * a;
    liquid = region3::at(rhoL, T);
    vapour = region3::at(rhoV, T);
    return std::fabs(liquid.p - p) <= kLoopMismatch * p && std::fabs(vapour.p - p) <= kLoopMismatch * p && rhoL > rhoV;
}

// Saturated densities on region 3's equation at T close to the critical
// point, where Newton steps from the backward equations are not to be
// trusted: the loop of p3(rho) is bracketed by its inflection and its two
// spinodals, and each root of p3 = p is taken by bisection on its stable
// branch.
//
// Within about 3.5e-5 K of Tc the saturation-pressure equation of region 4
// runs a hair (up to 8e-10 MPa) above the top of region 3's loop, which
// shrinks to nothing at the critical point: the two equations agree there
// only to their own accuracy. The pressure is then taken at the loop's end
// nearest p, so that the vapour is the state at the spinodal and the liquid
// the root of the same pressure; the saturated states stay continuous with
// those below and close on the critical state at Tc. Fails where no loop
// exists, or where p lies farther from it than the two equations' disagreement.
bool bracketedSaturation(double T, double p, Properties& liquid, Properties& vapour) {
    auto dpdrho = [T](double rho) { return region3::pressureAt(rho, T).dpdrho; };
    // the inflection: minimum of (dp/drho)_T, by golden section
    const double rhoI = solvers::goldenMinimum(dpdrho, 250.0, 400.0, 1e-9, 80).x;
    const double slopeI = dpdrho(rhoI);
    if (!(slopeI < 0)) return false;
    if (slopeI > -kShallowSlope) return shallowLoop(T, p, rhoI, slopeI, dpdrho, liquid, vapour);
    // spinodals: where (dp/drho)_T returns to zero on either side
    const double hiRho = 700.0, loRho = 50.0;
    if (!(dpdrho(hiRho) > 0 && dpdrho(loRho) > 0)) return false;
    const double spinL = bisect(dpdrho, rhoI, hiRho, slopeI);
    const double spinV = bisect(dpdrho, loRho, rhoI, dpdrho(loRho));
    // the pressures at the bottom and the top of the loop
    const double pBottom = region3::pressureAt(spinL, T).p, pTop = region3::pressureAt(spinV, T).p;
    if (!(pBottom < pTop)) return false;
    const double pLoop = std::clamp(p, pBottom, pTop);
    if (!(std::fabs(pLoop - p) <= kLoopMismatch * p)) return false;
    auto f = [T, pLoop](double rho) { return region3::pressureAt(rho, T).p - pLoop; };
    const double rhoL = pLoop == pBottom ? spinL : bisect(f, spinL, hiRho, f(spinL));
    const double rhoV = pLoop == pTop ? spinV : bisect(f, loRho, spinV, f(loRho));
    if (pLoop == p && !(f(spinL) < 0 && f(hiRho) > 0 && f(spinV) > 0 && f(loRho) < 0)) return false;
    liquid = region3::at(rhoL, T);
    vapour = region3::at(rhoV, T);
    const double tol = pLoop == p ? 1e-12 * p : kLoopMismatch * p;
    return std::fabs(liquid.p - p) <= tol && std::fabs(vapour.p - p) <= tol && rhoL > rhoV;
}

}  // namespace

SaturatedPair saturatedPair(double T, double p) {
    SaturatedPair s{};
    if (T <= kTemperature13) {
        s.liquid = region1::at(T, p);
        s.vapour = region2::at(T, p);
        s.region = Region::One;
        s.ok = true;
        return s;
    }
    s.region = Region::Three;
    // Newton steps from the backward equations; the two roots are accepted
    // when they are distinct and the isotherm is unstable between them
    if (region3::propertiesTP(T, p, region3::Side::Liquid, s.liquid) && region3::propertiesTP(T, p, region3::Side::Vapour, s.vapour) &&
        s.liquid.v < s.vapour.v * (1 - 1e-9)) {
        const double middle = 0.5 * (1.0 / s.liquid.v + 1.0 / s.vapour.v);
        s.ok = region3::pressureAt(middle, T).dpdrho < 0;
        if (s.ok) return s;
    }
    s.ok = bracketedSaturation(T, p, s.liquid, s.vapour);
    return s;
}

}  // namespace steam
