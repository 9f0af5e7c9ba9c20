#include "r12/Rows.h"

#include "engine/ProfileRows.h"
#include "r12/Profile.h"

namespace r12 {

std::unique_ptr<engine::FluidRows> makeRows() { return std::make_unique<engine::ProfileRows<Profile>>(); }

}  // namespace r12
