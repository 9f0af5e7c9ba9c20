#pragma once
// Refrigerant-12 as the menu, the programs and the command line name it.

#include "r12/Rows.h"
#include "substances/Descriptor.h"

namespace r12 {

inline constexpr substances::Descriptor kDescriptor{
    .name = "R12",
    .menuLabel = "Refrigerant-12",
    .menuSlot = 1,
    .aliases = {"R-12", "CFC-12"},
    .table = substances::Table::Fluid,
    .charts = substances::kFluidCharts,
    .makeRows = &makeRows,
};

}  // namespace r12
