#pragma once
// The ideal gases as the menu, the program and the command line name them.

#include "substances/Descriptor.h"

namespace gas {

inline constexpr substances::Descriptor kDescriptor{"Gas", "Ideal Gases", 3, {}, substances::Table::IdealGas, {}, {}};

}  // namespace gas
