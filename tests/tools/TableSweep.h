#pragma once
// Round trips of the moist-air and ideal-gas tables in one unit system:
// every row re-entered from its shown texts comes back within display
// rounding. Psych at its three pressures; Gas for every gas on both bases.
// Each row as first typed goes to the dump, when there is one.

#include "SweepCore.h"

namespace table_sweep {

bool sweepPsych(engine::UnitSystem units, const sweep::Options& o, sweep::Sinks sinks);
bool sweepGas(engine::UnitSystem units, const sweep::Options& o, sweep::Sinks sinks);

}  // namespace table_sweep
