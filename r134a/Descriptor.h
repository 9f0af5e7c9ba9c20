#pragma once
// Refrigerant-134a as the menu, the programs and the command line name it.

#include <array>
#include <string_view>

#include "r134a/Rows.h"
#include "substances/Descriptor.h"

namespace r134a {

// The credit for the property routines, shown before the program starts.
inline constexpr std::array<std::string_view, 8> kCredit{
    "          Refrigerant-134a property values are computed from property",
    "          routines adapted from a published reference database of",
    "          refrigerant and refrigerant-mixture thermodynamic properties,",
    "          version 4.0, of a national standards laboratory for",
    "          physical measurement and reference data, copyright",
    "          1993, with permission.",
    "",
    "",
};

inline constexpr substances::Descriptor kDescriptor{
    .name = "R134a",
    .menuLabel = "Refrigerant-134a",
    .menuSlot = 2,
    .aliases = {"R-134a", "HFC-134a"},
    .table = substances::Table::Fluid,
    .charts = substances::kFluidCharts,
    .credit = kCredit,
    .makeRows = &makeRows,
};

}  // namespace r134a
