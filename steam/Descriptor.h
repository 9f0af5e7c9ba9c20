#pragma once
// Water and steam as the menu, the programs and the command line name them.

#include "steam/Rows.h"
#include "substances/Descriptor.h"

namespace steam {

inline constexpr substances::Descriptor kDescriptor{
    .name = "Steam",
    .menuLabel = "Steam",
    .menuSlot = 0,
    .aliases = {"Water", "H2O", "IF97"},
    .table = substances::Table::Fluid,
    .charts = substances::kFluidCharts,
    .makeRows = &makeRows,
};

}  // namespace steam
