// The saturated liquid and vapour of the formulation at one temperature:
// regions 1 and 2 up to 623.15 K, region 3's densities at psat(T) above.
#pragma once

#include "steam/Boundaries.h"
#include "steam/Properties.h"

namespace steam {

// region is One (liquid on region 1, vapour on region 2) or Three.
struct SaturatedPair {
    Properties liquid, vapour;
    Region region;
    bool ok;
};

// The saturated states at T in K and p = psat(T) in MPa (273.15 K <= T <=
// Tc). In region 3 the densities solve p3(rho, T) = p on the liquid and the
// vapour branch; within about 3.5e-5 K of Tc, where psat(T) runs a hair
// above the loop of region 3's isotherm, they are taken at the loop's top.
// ok is false where they cannot be found.
SaturatedPair saturatedPair(double T, double p);

}  // namespace steam
