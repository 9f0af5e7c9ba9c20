#pragma once
// Refrigerant-12 as the menu, the programs and the command line name it.

#include "substances/Descriptor.h"

namespace r12 {

inline constexpr substances::Descriptor kDescriptor{
    "R12", "Refrigerant-12", 1, {"R-12", "CFC-12"}, substances::Table::Fluid, substances::kFluidCharts, {}};

}  // namespace r12
