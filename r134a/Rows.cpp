#include "r134a/Rows.h"

#include "engine/ProfileRows.h"
#include "r134a/Profile.h"

namespace r134a {

std::unique_ptr<engine::FluidRows> makeRows() { return std::make_unique<engine::ProfileRows<Profile>>(); }

}  // namespace r134a
