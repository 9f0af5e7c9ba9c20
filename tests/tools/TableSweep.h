#pragma once
// Round trips of the moist-air and ideal-gas tables: every row re-entered
// from its shown texts comes back within display rounding.

#include <ostream>
#include <string_view>

namespace table_sweep {

enum class Grid { Smoke, Reduced, Full };

// Sweeps moist air ("Psych") and the ideal gases ("Gas"), or one of them,
// in both unit systems or one; prints a summary line for each and writes
// every failure to failures (if given), the first show of them to standard
// output too. False when a row is inconsistent or shows a non-finite value.
bool sweepTables(Grid grid, std::string_view substance, std::string_view units, std::ostream* failures, int show);

}  // namespace table_sweep
