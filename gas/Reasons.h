#pragma once
// Why a row of the ideal-gas table shows "Invalid", in words: the command
// line prints these and the Gas program shows them on its message line, so
// both say the same of the same row.

#include <string>
#include <string_view>

#include "engine/NumberReading.h"
#include "engine/RowReasons.h"
#include "gas/Display.h"

namespace gas::display {

inline constexpr std::string_view kCpNotEntered = "cp is shown, not entered: give T, h, u, s0, Pr or vr";

// The value of a column in words.
inline std::string_view columnWords(Column c) {
  switch (c) {
    case Column::T: return "the temperature T";
    case Column::h: return "the enthalpy h";
    case Column::u: return "the internal energy u";
    case Column::s0: return "the entropy s0";
    case Column::Pr: return "the relative pressure Pr";
    case Column::vr: return "the relative volume vr";
    case Column::cp: return "the heat capacity cp";
  }
  return {};
}

// A row from one typed value: the row shown, or why there is none.
struct TypedRow {
  ShownRow shown;
  std::string reason;  // empty when the row is valid
  bool widthOnly = false;  // invalid only because a text is wider than its cell
};

inline TypedRow typedRow(Gas g, UnitSystem units, Basis basis, Column c, std::string_view text) {
  TypedRow r;
  if (c == Column::cp) {
    r.reason = std::string(kCpNotEntered);
    return r;
  }
  const engine::NumberReading<double> x = engine::readNumber<double>(text);
  if (!x.wellFormed) {
    r.reason = std::string(engine::kNotANumberWords);
    return r;
  }
  r.shown = shownRow(g, units, basis, c, x.value);
  switch (r.shown.status) {
    case Status::Ok: break;
    case Status::OutOfRange:
      r.reason = std::string(columnWords(c)) + " is outside the range of " + std::string(info(g).formula) + ", " +
                 columnRangeText(g, c, units, basis);
      return r;
    case Status::NotFinite: r.reason = std::string(engine::kNotANumberWords); return r;
    case Status::NotEnterable: r.reason = std::string(kCpNotEntered); return r;
    case Status::NotConverged: r.reason = "no temperature reproduces the entered value soundly"; return r;
  }
  if (!r.shown.fits) {
    r.reason = std::string(engine::kTooWideWords);
    r.widthOnly = true;
  }
  return r;
}

}  // namespace gas::display
