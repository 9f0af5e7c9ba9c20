#pragma once
// Units written on a typed value ("300K", "1MPa", "14.7psia", "250kJ/kg"):
// the number and its unit told apart, and the value brought into the unit
// of its column in the unit system the rows are computed in.

#include <cstddef>
#include <string>
#include <string_view>

#include "props/Substance.h"

namespace props {

// A typed value split into its number text and the unit written after it
// (empty when none is).
struct UnitSplit {
  std::string_view number, unit;
};
UnitSplit splitUnit(std::string_view typed);

// The number text a row reads for a value of a column: the number as typed
// when no unit is written (or the column's own unit in the unit system),
// else the value converted into that unit, as the shortest text that reads
// back to it; or, when the unit does not fit the column, why, naming the
// units that do.
struct UnitReading {
  std::string text;
  std::string problem;
};
UnitReading valueInUnits(const Substance& substance, std::size_t column, std::string_view number,
                         std::string_view unit, UnitSystem units);

}  // namespace props
