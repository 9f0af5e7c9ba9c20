#pragma once
// Refrigerant-12 behind the compiled row interface.

#include <memory>

#include "engine/FluidRows.h"

namespace r12 {

// The rows of the fluid's table; one instance may serve many threads.
std::unique_ptr<engine::FluidRows> makeRows();

}  // namespace r12
