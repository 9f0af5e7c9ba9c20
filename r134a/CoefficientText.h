#pragma once
// The Refrigerant-134a coefficient text and its reader.

#include <array>
#include <string_view>
#include <vector>

namespace r134a {

// The fifteen lines of fluid data: molar mass and reference temperature;
// ideal-gas cp coefficients; the 32 equation-of-state coefficients followed by
// the critical and triple-point constants.
const std::array<std::string_view, 15>& coefficientLines();

struct ParsedItems {
  std::vector<double> items;
  bool ok = true;  // false when an item was not a well-formed number
};

// Splits text at commas, blanks and line breaks and reads each item as a
// double: optional sign, digits with optional (also trailing) decimal point,
// optional exponent introduced by E, e, D or d. Empty items are skipped.
ParsedItems parseCoefficientItems(std::string_view text);

// All fifteen lines read as one stream of items.
ParsedItems parseCoefficientLines();

}  // namespace r134a
