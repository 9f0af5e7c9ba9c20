#pragma once
// The three output formats of rows: the table as the screen prints it, CSV
// and JSON (one object per line). A sheet is a list of columns and rows of
// cell texts; the states of a substance and the textbook tables are sheets.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "props/Substance.h"

namespace props {

enum class Format { Table, Csv, Json };

// The frame characters of the table format: box drawing on a UTF-8
// terminal, plain ASCII elsewhere.
struct Glyphs {
  std::string_view vertical, horizontal, cross;
};
inline constexpr Glyphs kBoxGlyphs{"\u2502", "\u2500", "\u253c"};
inline constexpr Glyphs kAsciiGlyphs{"|", "-", "+"};

struct Style {
  Format format = Format::Csv;
  bool precise = false;  // full-precision numbers instead of the table's digits
  UnitSystem units = UnitSystem::SI;
  Glyphs glyphs = kAsciiGlyphs;
  // The widest line the table format may print (the terminal's width), 0
  // for no limit: a wider sheet is printed in blocks of columns.
  int width = 0;
};

// Where a sheet shows each row's phase: nowhere (a saturation table), on a
// line of its own under the row (states, as the table shows one row), or in
// a last column (a superheated table).
enum class PhasePlace { None, Line, Column };

struct SheetColumn {
  std::string name, unit;                // "vf", "m3/kg"
  std::string headingName, headingUnit;  // the cell's heading texts in the table format
  int width = 0;
};

struct Sheet {
  std::vector<SheetColumn> columns;
  PhasePlace phase = PhasePlace::Line;
  bool singlePrecision = false;
  // What JSON names beside each row: the substance and its reference state
  // in words (empty: none).
  std::string substance, reference;
  // The properties beyond the table's own columns (--properties), in their
  // columns from furtherAt on (a saturation table's twice: liquid, vapour).
  std::vector<engine::Further> further;
  std::size_t furtherAt = 0;
  // The table's own columns, before any further ones.
  std::size_t ownColumns() const { return further.empty() ? columns.size() : furtherAt; }
};

// The sheet of a substance's states: its columns in the unit system.
Sheet stateSheet(const Substance& substance, UnitSystem units);

// The full-precision text of a value: the shortest text that reads back to
// the same number in the substance's number type.
std::string preciseText(double value, bool singlePrecision);

// What comes before the first row: the heading lines and their rule in the
// table format, the header line in CSV, nothing in JSON.
std::string sheetHeader(const Sheet& sheet, const Style& style);

// Appends one row; first: the first row after the header.
void appendRow(std::string& out, const Sheet& sheet, const Style& style, const Row& row, bool first);

// The header and every row; in the table format a sheet wider than the
// style's width is printed in blocks of columns, each block repeating the
// first column, one after another with a blank line between them.
std::string renderSheet(const Sheet& sheet, const Style& style, std::span<const Row> rows);

// Whether a row is printed as a state in the style: a valid row, or one too
// wide only for its cells where numbers are printed (--precise, JSON).
bool showsState(const Row& row, const Style& style);

// The CSV fields of one line (quoted fields with "" read as one "), for
// tests and for reading input.
std::vector<std::string> splitCsv(std::string_view line);

}  // namespace props
