#pragma once
// The properties beyond a table's own columns on the command line
// (--properties): the list as typed, their columns after the table's own in
// every format, and their cells filled from a row's values.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FurtherProperties.h"
#include "props/Output.h"
#include "props/Substance.h"

namespace props {

// The width of a further property's cell in the table format: a blank and
// five significant digits in the longest exponent form ("-1.2345e-15").
inline constexpr int kFurtherWidth = 12;

// The properties asked for, in the order typed, or why the list is refused.
struct FurtherList {
  std::vector<engine::Further> properties;
  std::string problem;
};
// Comma-separated names as kFurther lists them (case-sensitive: "k" and "K"
// would be different properties), or "all"; blanks around a name are
// dropped. An unknown or repeated name is refused, naming the properties.
FurtherList readFurtherList(std::string_view text);

// A property in words, for --list ("isothermal compressibility").
std::string_view furtherWords(engine::Further property);

// Every property's name, "rho, cv, cp, ...".
std::string furtherNames();
// Every property's name with its unit in the unit system, "rho kg/m3, ...".
std::string furtherNamesWithUnits(UnitSystem units);

// Appends a column per property to the sheet (the first of them at
// sheet.furtherAt); suffix is added to each name ("f" and "g" for the
// liquid and vapour of a saturation table), and "_further" to a name that
// is already one of the table's own columns (an ideal gas's cp and Pr).
void addFurtherColumns(Sheet& sheet, std::span<const engine::Further> properties, UnitSystem units,
                       std::string_view suffix = {});

// Fills cells first .. first + properties.size() - 1 of row from values: a
// present value in the unit system, formatted to the cell, an absent one
// blank or "n/a" with its reason kept in Row::absentReasons.
void putFurther(Row& row, std::size_t first, std::span<const engine::Further> properties,
                const engine::FurtherValues& values, UnitSystem units);

// The row of a pair as the sheet shows it: its further cells (if it has
// any) filled from the solver's values for the state.
Row solveShown(const Solver& solver, const Sheet& sheet, UnitSystem units, const Pair& pair);

}  // namespace props
