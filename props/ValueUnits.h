#pragma once
// Units written on a typed value ("300K", "1MPa", "14.7psia", "250kJ/kg"):
// the number and its unit told apart, and the value brought into the unit
// of its column in the unit system the rows are computed in. Also the
// density a user may type for a fluid (D=, rho=), read as its specific
// volume, and the substance shown in base SI units (K, Pa, m3/kg, J/kg,
// J/kg-K).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "props/Substance.h"

namespace props {

// A typed value split into its number text and the unit written after it
// (empty when none is). A text whose tail is no unit known here (no number
// in front, a broken exponent, a second point, "0x10") is all number, to be
// judged by the row as typed.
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

// Whether a name (any case) stands for the density of a fluid: D or rho.
bool isDensityName(std::string_view name);
// The column a density is given to as a specific volume, v = 1/D, or
// columns().size() when the substance has none (moist air, ideal gases).
std::size_t densityColumn(const Substance& substance);
// A density as typed ("1.2", "1.2kg/m3", "0.075lbm/ft3") as the number text
// of the specific volume 1/D in its column's unit; without a unit the
// density is in the unit system's own (kg/m3, lbm/ft3).
UnitReading densityAsVolume(const Substance& substance, std::string_view number, std::string_view unit,
                            UnitSystem units);

// The substance as rows of base SI units: values typed without a unit are
// read in K, Pa, m3/kg, J/kg and J/kg-K, rows are computed in SI and shown
// in those units at full precision (per mole: J/mol, J/mol-K). Null for a
// substance whose columns do not all map onto base units (moist air, with
// its relative humidity and values per mass of dry air). The substance
// given must outlive the one returned.
std::unique_ptr<const Substance> inBaseUnits(const Substance& substance);

}  // namespace props
