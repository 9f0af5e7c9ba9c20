// Properties of one single-phase state on one region's equation.
#pragma once

namespace steam {

// T in K, p in MPa, v in m3/kg, u and h in kJ/kg, s, cp and cv in kJ/(kg K),
// w in m/s. The derivatives serve the solvers: (dv/dT)_p in m3/(kg K),
// (dv/dp)_T in m3/(kg MPa), (dp/dT)_v in MPa/K and (dp/dv)_T in MPa kg/m3.
struct Properties {
    double T, p, v, u, h, s, cp, cv, w;
    double dvdT, dvdp, dpdT, dpdv;
};

// The isobaric cubic expansion coefficient alpha_v = (1/v)(dv/dT)_p in 1/K
// and the isothermal compressibility kappa_T = -(1/v)(dv/dp)_T in 1/MPa of
// the property tables of R7-97(2012) (Tables 3, 12, 31 and 39): in the
// Gibbs regions alpha_v = (1 - tau gamma_pitau / gamma_pi) / T and
// kappa_T = -pi gamma_pipi / (p gamma_pi), in region 3
// alpha_v = (phi_delta - tau phi_deltatau) / (T (2 phi_delta + delta phi_deltadelta))
// and kappa_T = 1 / (rho R T delta (2 phi_delta + delta phi_deltadelta)),
// which are the slopes every region fills.
inline double expansionCoefficient(const Properties& r) { return r.dvdT / r.v; }
inline double isothermalCompressibility(const Properties& r) { return -r.dvdp / r.v; }

}  // namespace steam
