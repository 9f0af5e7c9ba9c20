#pragma once
// Water and steam behind the compiled row interface.

#include <memory>

#include "engine/FluidRows.h"

namespace steam {

// The rows of the fluid's table; one instance may serve many threads.
std::unique_ptr<engine::FluidRows> makeRows();

}  // namespace steam
