#include "steam/Region3.h"

#include <cmath>

#include "solvers/Roots.h"
#include "steam/Constants.h"
#include "steam/Region3Coefficients.h"

namespace steam::region3 {

using namespace coefficients;

namespace {
// R7-97(2012), Table 30: n1, the coefficient of ln(delta)
constexpr double kN1 = 0.10658070028513e1;
}  // namespace

Properties at(double rho, double T) {
    // phi = n1 ln delta + sum n delta^I tau^J, delta = rho/322 kg/m3, tau = 647.096 K/T;
    // the relations of R7-97(2012), Table 31.
    const double R = kGasConstant;
    const double delta = rho / kCriticalDensity, tau = kCriticalTemperature / T;
    SumDerivatives s = sumWithDerivatives(kRegion3Helmholtz, delta, tau);
    const double phi = kN1 * std::log(delta) + s.f;
    const double dpd = kN1 + delta * s.fa;                  // delta phi_delta
    const double ddpdd = -kN1 + delta * delta * s.faa;      // delta^2 phi_deltadelta
    const double tpt = tau * s.fb;                           // tau phi_tau
    const double ttptt = tau * tau * s.fbb;                  // tau^2 phi_tautau
    const double dtpdt = delta * tau * s.fab;                // delta tau phi_deltatau
    const double RT = R * T;
    Properties r{};
    r.T = T;
    r.p = rho * RT * dpd / 1000.0;
    r.v = 1.0 / rho;
    r.u = RT * tpt;
    r.h = RT * (tpt + dpd);
    r.s = R * (tpt - phi);
    r.cv = -R * ttptt;
    const double stiff = 2.0 * dpd + ddpdd;  // (dp/drho)_T rho^-1 (RT)^-1
    const double a = dpd - dtpdt;
    r.cp = stiff != 0 ? R * (-ttptt + a * a / stiff) : 0.0;
    const double w2 = 1000.0 * RT * (stiff - a * a / ttptt);
    r.w = w2 > 0 ? std::sqrt(w2) : 0.0;
    const double dpdrho = RT * stiff / 1000.0;
    r.dpdT = rho * R * a / 1000.0;
    r.dpdv = -rho * rho * dpdrho;
    r.dvdp = r.dpdv != 0 ? 1.0 / r.dpdv : 0.0;
    r.dvdT = r.dpdv != 0 ? -r.dpdT / r.dpdv : 0.0;
    return r;
}

PressureDerivative pressureAt(double rho, double T) {
    const double delta = rho / kCriticalDensity, tau = kCriticalTemperature / T;
    constexpr ExponentRange r = exponentRange(kRegion3Helmholtz);
    double pd[r.iHi - r.iLo + 1], pt[r.jHi - r.jLo + 1];
    fillPowers(delta, r.iLo, r.iHi, pd);
    fillPowers(tau, r.jLo, r.jHi, pt);
    double fa = 0, faa = 0;  // delta phi_delta and delta^2 phi_deltadelta of the sum
    for (const Term& t : kRegion3Helmholtz) {
        const double v = t.n * pd[t.i - r.iLo] * pt[t.j - r.jLo];
        fa += t.i * v;
        faa += t.i * (t.i - 1) * v;
    }
    const double dpd = kN1 + fa, ddpdd = -kN1 + faa;
    const double RT = kGasConstant * T;
    return {rho * RT * dpd / 1000.0, RT * (2.0 * dpd + ddpdd) / 1000.0};
}

Density densityTP(double T, double p, Side side) {
    if (T >= kCriticalTemperature || p >= kCriticalPressure) side = Side::Auto;
    double v0 = volumeTP(T, p, side);
    if (!(v0 > 0.0005 && v0 < 0.05)) v0 = 1.0 / kCriticalDensity;
    // Newton on p3(rho) = p: inside the bracket once both sides are known
    // (bisection where a step would leave it), before that capped to 0.8
    // to 1.25 of rho (a 5 % step where it would go further). Converged at a
    // residual of 1e-13 p or a step of 1e-15 rho; the state is then the
    // root if the isotherm rises there.
    struct Search {
        double rho, lo = 0, hi = 0;
        bool haveLo = false, haveHi = false;
    };
    bool stable = false;
    using solvers::Step;
    const auto found = solvers::cappedNewton(Search{1.0 / v0}, 100, [&](Search& at) {
        const PressureDerivative pd = pressureAt(at.rho, T);
        const double f = pd.p - p;
        if (!std::isfinite(f)) return Step::Failed;
        stable = pd.dpdrho > 0;
        if (std::fabs(f) <= 1e-13 * p) return Step::Done;
        if (f < 0) {
            at.lo = at.rho;
            at.haveLo = true;
        } else {
            at.hi = at.rho;
            at.haveHi = true;
        }
        double next = pd.dpdrho > 0 ? at.rho - f / pd.dpdrho : -1.0;
        if (at.haveLo && at.haveHi) {
            if (!(next > at.lo && next < at.hi)) next = 0.5 * (at.lo + at.hi);
        } else if (!(next > 0.8 * at.rho && next < 1.25 * at.rho)) {
            next = f < 0 ? 1.05 * at.rho : 0.95 * at.rho;
        }
        const bool settled = std::fabs(next - at.rho) <= 1e-15 * at.rho;
        at.rho = next;
        return settled ? Step::Done : Step::Continue;
    });
    return {found.state.rho, found.status == solvers::Status::Converged && stable};
}

double boundary3abEnthalpy(double p) {
    // SR3-03(2014), Table 2: h3ab(p) = n1 + n2 pi + n3 pi^2 + n4 pi^3, pi = p/1 MPa
    return 0.201464004206875e4 + p * (0.374696550136983e1 + p * (-0.219921901054187e-1 + p * 0.875131686009950e-4));
}

double temperaturePH(double p, double h) {
    const double pi = p / 100.0;
    if (h <= boundary3abEnthalpy(p)) return 760.0 * sumTerms(kRegion3aTPH, pi + 0.240, h / 2300.0 - 0.615);
    return 860.0 * sumTerms(kRegion3bTPH, pi + 0.298, h / 2800.0 - 0.720);
}

double volumePH(double p, double h) {
    const double pi = p / 100.0;
    if (h <= boundary3abEnthalpy(p)) return 0.0028 * sumTerms(kRegion3aVPH, pi + 0.128, h / 2100.0 - 0.727);
    return 0.0088 * sumTerms(kRegion3bVPH, pi + 0.0661, h / 2800.0 - 0.720);
}

double temperaturePS(double p, double s) {
    const double pi = p / 100.0;
    if (s <= kEntropy3ab) return 760.0 * sumTerms(kRegion3aTPS, pi + 0.240, s / 4.4 - 0.703);
    return 860.0 * sumTerms(kRegion3bTPS, pi + 0.760, s / 5.3 - 0.818);
}

double volumePS(double p, double s) {
    const double pi = p / 100.0;
    if (s <= kEntropy3ab) return 0.0028 * sumTerms(kRegion3aVPS, pi + 0.187, s / 4.4 - 0.755);
    return 0.0088 * sumTerms(kRegion3bVPS, pi + 0.298, s / 5.3 - 0.816);
}

bool propertiesTP(double T, double p, Side side, Properties& out) {
    const Density d = densityTP(T, p, side);
    if (!d.ok) return false;
    out = at(d.rho, T);
    return true;
}

}  // namespace steam::region3
