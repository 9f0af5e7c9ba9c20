#pragma once
// The sweep of the refrigerant tables, R134a and R12, in one unit system:
// the grid of pairs and the checks of each row against the fluid model.

#include "SweepCore.h"

namespace refrigerant_sweep {

bool sweepR134a(engine::UnitSystem units, const sweep::Options& o, sweep::Sinks sinks);
bool sweepR12(engine::UnitSystem units, const sweep::Options& o, sweep::Sinks sinks);

}  // namespace refrigerant_sweep
