#pragma once
// Refrigerant-134a behind the compiled row interface.

#include <memory>

#include "engine/FluidRows.h"

namespace r134a {

// The rows of the fluid's table; one instance may serve many threads.
std::unique_ptr<engine::FluidRows> makeRows();

}  // namespace r134a
