// Properties from a dimensionless Gibbs free energy g/(RT) = gamma(pi, tau)
// with pi = p/pStar and tau = TStar/T (regions 1, 2 and 5).
#pragma once

#include <cmath>

#include "steam/Constants.h"
#include "steam/Polynomial.h"
#include "steam/Properties.h"

namespace steam {

// gamma and its derivatives with respect to pi and tau. For regions 2 and 5
// the pi-derivatives are carried multiplied by pi (pgp = pi gamma_pi,
// ppgpp = pi^2 gamma_pipi, pgpt = pi gamma_pitau), so that nothing
// overflows as p goes to 0.
struct GibbsDerivatives {
    double g, pgp, ppgpp, gt, gtt, pgpt;
};

// T in K, p in MPa; the relations of R7-97(2012), Table 3 (and 12, 39).
inline Properties gibbsProperties(double T, double p, double tau, const GibbsDerivatives& d) {
    const double R = kGasConstant;
    Properties r{};
    r.T = T;
    r.p = p;
    double RT = R * T;
    r.v = RT * d.pgp / (1000.0 * p);
    r.h = RT * tau * d.gt;
    r.u = RT * (tau * d.gt - d.pgp);
    r.s = R * (tau * d.gt - d.g);
    double ttg = tau * tau * d.gtt;
    r.cp = -R * ttg;
    double a = d.pgp - tau * d.pgpt;  // pi (gamma_pi - tau gamma_pitau)
    r.cv = R * (-ttg + a * a / d.ppgpp);
    double w2 = 1000.0 * RT * d.pgp * d.pgp / (a * a / ttg - d.ppgpp);
    r.w = w2 > 0 ? std::sqrt(w2) : 0.0;
    r.dvdT = R * a / (1000.0 * p);
    r.dvdp = RT * d.ppgpp / (1000.0 * p * p);
    r.dpdv = 1.0 / r.dvdp;
    r.dpdT = -r.dvdT / r.dvdp;
    return r;
}

// Properties of a vapour region at T in K and p in MPa from
// gamma = ln pi + sum n0 tau^J0 + sum n pi^I (tau - tauShift)^J with
// pi = p/1 MPa and tau = TStar/T (regions 2 and 5).
template <std::size_t N, std::size_t M>
Properties idealPlusResidual(double T, double p, double TStar, const int (&J0)[N], const double (&n0)[N],
                             const Term (&residual)[M], double tauShift) {
    const double pi = p, tau = TStar / T;
    int lo = J0[0], hi = J0[0];
    for (int J : J0) {
        lo = J < lo ? J : lo;
        hi = J > hi ? J : hi;
    }
    double powers[kMaxPowerSpan];
    fillPowers(tau, lo, hi, powers);
    double g0 = std::log(pi), g0t = 0, g0tt = 0;
    for (std::size_t k = 0; k < N; ++k) {
        const int J = J0[k];
        const double t = n0[k] * powers[J - lo];
        g0 += t;
        g0t += J * t;
        g0tt += J * (J - 1) * t;
    }
    g0t /= tau;
    g0tt /= tau * tau;
    const SumDerivatives r = sumWithDerivatives(residual, pi, tau - tauShift);
    const GibbsDerivatives d{g0 + r.f, 1.0 + pi * r.fa, -1.0 + pi * pi * r.faa, g0t + r.fb, g0tt + r.fbb, pi * r.fab};
    return gibbsProperties(T, p, tau, d);
}

}  // namespace steam
