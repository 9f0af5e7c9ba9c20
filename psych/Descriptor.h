#pragma once
// Moist air as the menu, the program and the command line name it.

#include "substances/Descriptor.h"

namespace psych {

inline constexpr substances::Descriptor kDescriptor{"Psych",
                                                    "Psychrometrics",
                                                    4,
                                                    {"Air", "MoistAir", "HumidAir"},
                                                    substances::Table::MoistAir,
                                                    substances::kPsychrometricCharts,
                                                    {}};

}  // namespace psych
