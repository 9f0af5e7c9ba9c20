#include "props/ValueUnits.h"

namespace props {

UnitSplit splitUnit(std::string_view typed) { return UnitSplit{typed, {}}; }

UnitReading valueInUnits(const Substance& substance, std::size_t column, std::string_view number,
                         std::string_view unit, UnitSystem units) {
  UnitReading r;
  if (unit.empty() || lowered(unit) == lowered(substance.columns()[column].unit(units))) {
    r.text = std::string(number);
  } else {
    r.problem = "the unit '" + std::string(unit) + "' does not fit " + substance.columns()[column].name;
  }
  return r;
}

}  // namespace props
