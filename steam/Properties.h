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

}  // namespace steam
