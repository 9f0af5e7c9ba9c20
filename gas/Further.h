#pragma once
// The properties beyond the ideal-gas table's columns of one solved state:
// the heat capacities, their ratio and the speed of sound of the ideal gas
// at its temperature, and where a pressure is given its density and
// isothermal compressibility. Pure: the state in, the values out.

#include <optional>

#include "engine/FurtherProperties.h"
#include "gas/Model.h"

namespace gas {

// Of a solved molar row (stateFrom(...).molar, or molarProperties), at
// pressureKpa when one is given. For the ideal gas Pv = R T:
//   cv = cp - R, w = sqrt(gamma R T / M), rho = P M / (R T),
//   kappa = 1/P, beta = 1/T and the Joule-Thomson coefficient is 0,
// the last two at any pressure. Transport properties are not available.
engine::FurtherValues furtherOf(Gas gas, const Properties& molar, std::optional<double> pressureKpa = std::nullopt);

}  // namespace gas
