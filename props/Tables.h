#pragma once
// Textbook tables built from rows of the table: the saturated liquid and
// vapour at each temperature or pressure of a range (the rows (T, x=0) and
// (T, x=1), or (P, x=0) and (P, x=1)), and the single-phase states along a
// fixed pressure (rows (P, T)) or temperature.

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "props/Output.h"
#include "props/Substance.h"

namespace props {

// Saturation by T or by P; single-phase states along an isobar or an
// isotherm, named for the region a user looks them up in (the rows are the
// same: each shows its own phase); or a table the substance lays out itself.
enum class TableKind { SaturationT, SaturationP, Superheated, CompressedLiquid, Own };

// The textbook tables of a substance with T, P, v, u, h, s and x columns,
// by the names they are asked for.
inline constexpr std::array<std::string_view, 4> kTextbookKinds{"saturation-T", "saturation-P", "superheated",
                                                                "compressed-liquid"};

struct TableRequest {
  TableKind kind = TableKind::SaturationT;
  std::string from, to, step;
  std::string at;       // NAME=VALUE, the fixed value of a superheated table
  std::size_t own = 0;  // for TableKind::Own: the substance's own kind, an index into its tableKinds()
  // The properties added after the table's columns (of the saturated liquid
  // and of the vapour in a saturation table).
  std::vector<engine::Further> further{};
};

// The stepped values from, from + step, ... up to to, as typed texts with
// the decimals of from and step; or why there are none.
struct Steps {
  std::vector<std::string> texts;
  std::string problem;
};
Steps steppedTexts(std::string_view from, std::string_view to, std::string_view step);

// A table laid out and solved, or why the request cannot be one.
struct Table {
  Sheet sheet;
  std::vector<Row> rows;
  std::string problem;
  std::string note;  // one line about rows left out (a saturation table past the critical point)
};
Table buildTable(const Substance& substance, UnitSystem units, const TableRequest& request);

// A table's kind as asked for by name (any case): a textbook table, or one
// of the substance's own; or why the substance has no table of that name.
struct TableKindReading {
  TableKind kind = TableKind::SaturationT;
  std::size_t own = 0;
  std::string problem;
};
TableKindReading readTableKind(const Substance& substance, std::string_view name);

// Whether a substance has the textbook tables (its columns are T, P, v, u,
// h, s and x).
bool hasTextbookTables(const Substance& substance);

}  // namespace props
