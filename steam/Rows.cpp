#include "steam/Rows.h"

#include "engine/ProfileRows.h"
#include "steam/Resolver.h"

namespace steam {

std::unique_ptr<engine::FluidRows> makeRows() { return std::make_unique<engine::ProfileRows<Profile>>(); }

}  // namespace steam
