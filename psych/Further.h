#pragma once
// The properties beyond the moist-air table's columns of one solved state:
// the heat capacity of the moist air per unit mass of dry air and the
// density of the moist air. Pure: the state in, the values out.

#include "engine/FurtherProperties.h"
#include "psych/Model.h"

namespace psych {

// Of a solved state (stateFrom(...).state) in its unit system, the values in
// SI as FurtherValues carry them:
//   cp = cpAir + W cpVapour  per kg of dry air, with the heat capacities of
//        the unit system's enthalpy (1.006 and 1.86 kJ/kg-K; 0.240 and
//        0.444 Btu/lb-F), as h = cpAir t + W (hfg0 + cpVapour t) implies;
//   rho = (1 + W) / v        kg of moist air per m3, v per kg of dry air.
//   mu, k      of the dry air at its own density, 1/v (Lemmon and Jacobsen);
// the rest are not given by this model and are absent with the reason.
engine::FurtherValues furtherOf(Units u, const MoistAir& state);

}  // namespace psych
