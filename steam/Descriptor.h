#pragma once
// Water and steam as the menu, the programs and the command line name them.

#include "substances/Descriptor.h"

namespace steam {

inline constexpr substances::Descriptor kDescriptor{
    "Steam", "Steam", 0, {"Water", "H2O", "IF97"}, substances::Table::Fluid, substances::kFluidCharts, {}};

}  // namespace steam
