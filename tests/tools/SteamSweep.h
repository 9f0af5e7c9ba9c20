#pragma once
// The sweep of the Steam table in one unit system: the grid of pairs and the
// checks of each row against the IAPWS-IF97 region equations.

#include "SweepCore.h"

namespace steam_sweep {

bool sweepSteam(engine::UnitSystem units, const sweep::Options& o, sweep::Sinks sinks);

}  // namespace steam_sweep
