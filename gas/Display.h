#pragma once
// What the ideal-gas table shows: its columns T, h, u, s0, Pr, vr, cp with
// their unit labels per unit system and basis, the values in those units,
// the number masks of each column (about five significant digits over the
// column's range for every gas, each fitting its cell) and the ranges in
// words. Shared by every program that shows ideal gases.
//
// English units: T in R (1 R = 1/1.8 K); energies in International Table
// Btu, 1 Btu/lbm = 2.326 kJ/kg, and so 1 Btu/lbmol = 2.326 kJ/kmol (a
// pound-mole is 0.45359237 kmol); entropies and heat capacities in
// Btu/(lbm R) = 4.1868 kJ/(kg K). Pr is a ratio, the same in both. vr is
// the volume R T/Pr on a scale of its own in each system, so that air
// follows the classic air table of each: 621.2 at 300 K in SI, 144.32 at
// 540 R in English (the classic English table's value; the two scales
// differ by R in psia ft3/(lbm R) times 1.8 over ten times R in kJ/(kg K),
// 0.23232). Ratios of vr, all that an isentropic process uses, are the same
// in both. s0 keeps one datum, converted: 0.40652 Btu/(lbm R) at 540 R,
// where the classic English air table, on a datum of its own, prints
// 0.60078; differences of s0 agree.

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/DisplayMasks.h"
#include "engine/Formatting.h"
#include "engine/Types.h"
#include "gas/Model.h"
#include "units/Units.h"

namespace gas::display {

using engine::UnitSystem;

enum class Basis { Mass, Mole };

// The columns of a row, in order; their cells are those of engine::kCells.
enum class Column { T, h, u, s0, Pr, vr, cp };
inline constexpr std::array<Column, 7> kColumns{Column::T,  Column::h,  Column::u, Column::s0,
                                                Column::Pr, Column::vr, Column::cp};

inline Quantity quantityOf(Column c) { return static_cast<Quantity>(static_cast<int>(c)); }

inline constexpr double kRankinePerKelvin = units::kRankinePerKelvin;
inline constexpr double kKjPerBtuPerLbm = units::kKilojoulePerKgPerBtuPerLbm;  // and kJ/kmol per Btu/lbmol
inline constexpr double kKjPerBtuPerLbmR = units::kKilojoulePerKgKelvinPerBtuPerLbmRankine;  // 4.1868
inline constexpr double kEnglishVrPerSi = 144.32 / 621.2;  // the classic tables' vr of air at 540 R and 300 K

// A model value (K, kJ/kg or kJ/kmol, kJ/(kg K) or kJ/(kmol K)) in the
// units of the unit system, and back.
inline double toDisplay(Column c, UnitSystem units, double value) {
  if (units == UnitSystem::SI) return value;
  switch (c) {
    case Column::T: return value * kRankinePerKelvin;
    case Column::h:
    case Column::u: return value / kKjPerBtuPerLbm;
    case Column::s0:
    case Column::cp: return value / kKjPerBtuPerLbmR;
    case Column::vr: return value * kEnglishVrPerSi;
    case Column::Pr: break;
  }
  return value;
}
inline double fromDisplay(Column c, UnitSystem units, double value) {
  if (units == UnitSystem::SI) return value;
  switch (c) {
    case Column::T: return value / kRankinePerKelvin;
    case Column::h:
    case Column::u: return value * kKjPerBtuPerLbm;
    case Column::s0:
    case Column::cp: return value * kKjPerBtuPerLbmR;
    case Column::vr: return value / kEnglishVrPerSi;
    case Column::Pr: break;
  }
  return value;
}

// The unit of a column in words ("kJ/kmol-K"; empty for a ratio), and as the
// heading cell shows it: the same, but for the molar English entropy and
// heat capacity, whose "Btu/lbmol-R" is wider than their cells and shows as
// "Btu/lbmol" under a name that reads "per R".
inline std::string_view unitOf(Column c, UnitSystem units, Basis basis) {
  const bool english = units == UnitSystem::English, mole = basis == Basis::Mole;
  switch (c) {
    case Column::T: return english ? "R" : "K";
    case Column::h:
    case Column::u: return english ? (mole ? "Btu/lbmol" : "Btu/lbm") : (mole ? "kJ/kmol" : "kJ/kg");
    case Column::s0:
    case Column::cp: return english ? (mole ? "Btu/lbmol-R" : "Btu/lbm-R") : (mole ? "kJ/kmol-K" : "kJ/kg-K");
    case Column::Pr:
    case Column::vr: break;
  }
  return {};
}

struct Heading {
  std::string_view name, unit;
};
inline Heading headingOf(Column c, UnitSystem units, Basis basis) {
  const bool perR = units == UnitSystem::English && basis == Basis::Mole;
  switch (c) {
    case Column::T: return {"T", unitOf(c, units, basis)};
    case Column::h: return {"h", unitOf(c, units, basis)};
    case Column::u: return {"u", unitOf(c, units, basis)};
    case Column::s0: return perR ? Heading{"s0 per R", "Btu/lbmol"} : Heading{"s0", unitOf(c, units, basis)};
    case Column::Pr: return {"Pr", ""};
    case Column::vr: return {"vr", ""};
    case Column::cp: return perR ? Heading{"cp per R", "Btu/lbmol"} : Heading{"cp", unitOf(c, units, basis)};
  }
  return {};
}

inline std::string_view nameOf(Column c) {
  constexpr std::array<std::string_view, 7> names{"T", "h", "u", "s0", "Pr", "vr", "cp"};
  return names[static_cast<std::size_t>(c)];
}

using engine::MaskStep;
using engine::maskOf;

// T, h, u, s0 and cp: 0.12 Btu/(lbm R) to 245,000 kJ/kmol, five figures
// and whole numbers from 100,000 up.
inline constexpr std::array<MaskStep, 7> kValueMasks{{{0.999995, "##.#####"},
                                                       {9.99995, "##.####"},
                                                       {99.9995, "###.###"},
                                                       {999.995, "####.##"},
                                                       {9999.95, "#####.#"},
                                                       {99999.5, "######."},
                                                       {1e300, "#######."}}};
// Pr, 0.26 to 6.2e8 (methane at 3000 K): whole numbers fill the cell of ten.
inline constexpr std::array<MaskStep, 9> kRelativePressureMasks{{{0.999995, "##.#####"},
                                                                   {9.99995, "##.####"},
                                                                   {99.9995, "###.###"},
                                                                   {999.995, "####.##"},
                                                                   {9999.95, "#####.#"},
                                                                   {99999.5, "######."},
                                                                   {999999.5, "#######."},
                                                                   {9999999.5, "########."},
                                                                   {1e300, "#########."}}};
// vr, 1.4e-5 (methane at 3000 K) to 2,250: below 0.001 eight decimals in
// the cell of ten.
inline constexpr std::array<MaskStep, 9> kRelativeVolumeMasks{{{0.000999995, "#.########"},
                                                                {0.00999995, "##.#######"},
                                                                {0.0999995, "##.######"},
                                                                {0.999995, "##.#####"},
                                                                {9.99995, "##.####"},
                                                                {99.9995, "###.###"},
                                                                {999.995, "####.##"},
                                                                {9999.95, "#####.#"},
                                                                {1e300, "######."}}};

inline std::string_view maskFor(Column c, double value) {
  switch (c) {
    case Column::Pr: return maskOf(kRelativePressureMasks, value);
    case Column::vr: return maskOf(kRelativeVolumeMasks, value);
    default: return maskOf(kValueMasks, value);
  }
}

inline std::string cellText(Column c, double value) { return engine::formatWithMask(maskFor(c, value), value); }

// A row (molar, as the model gives it) in the units of the unit system and basis.
inline Properties displayed(Gas g, const Properties& molar, UnitSystem units, Basis basis) {
  const Properties p = basis == Basis::Mass ? toMass(g, molar) : molar;
  return {toDisplay(Column::T, units, p.T),   toDisplay(Column::h, units, p.h),   toDisplay(Column::u, units, p.u),
          toDisplay(Column::s0, units, p.s0), p.Pr,                                toDisplay(Column::vr, units, p.vr),
          toDisplay(Column::cp, units, p.cp)};
}

// A row as the table shows it: the model's verdict, the row in the units of
// the unit system and basis, and the seven cell texts. fits is false when a
// text is wider than its cell, which makes the row invalid.
struct ShownRow {
  Status status = Status::NotConverged;
  Properties shown;
  std::array<std::string, 7> texts;
  bool fits = true;

  bool valid() const { return status == Status::Ok && fits; }
};

// A value just outside the range that shows as the text of a bound (the
// value at 200 K or 3000 K rounded to its cell, within half a unit of the
// cell's last place) is that bound: a row shown at the edge of the range
// comes back when its texts are typed again. Any other value is itself.
inline double edgeOfRange(Gas g, UnitSystem units, Basis basis, Column c, double value) {
  const Range r = range(g, quantityOf(c), basis == Basis::Mass);
  for (const double bound : {r.lo, r.hi}) {
    const double shown = toDisplay(c, units, bound);
    if (std::fabs(value - shown) <= engine::halfUnitOfLastPlace(cellText(c, shown))) return shown;
  }
  return value;
}

// The row of a gas from one value of a column, in the units of the unit
// system and basis.
inline ShownRow shownRow(Gas g, UnitSystem units, Basis basis, Column c, double value) {
  ShownRow row;
  Solved r = stateFrom(g, quantityOf(c), fromDisplay(c, units, value), basis == Basis::Mass);
  if (r.status == Status::OutOfRange) {
    const double edge = edgeOfRange(g, units, basis, c, value);
    if (edge != value) r = stateFrom(g, quantityOf(c), fromDisplay(c, units, edge), basis == Basis::Mass);
  }
  row.status = r.status;
  if (r.status != Status::Ok) return row;
  row.shown = displayed(g, r.molar, units, basis);
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    row.texts[i] = cellText(kColumns[i], gas::quantityOf(row.shown, quantityOf(kColumns[i])));
    if (static_cast<int>(row.texts[i].size()) > engine::kCells[i].width()) row.fits = false;
  }
  return row;
}

// The gas of a formula as typed ("co2", any case), or false.
struct GasLookup {
  Gas gas = Gas::Air;
  bool found = false;
};
inline GasLookup gasNamed(std::string_view formula) {
  for (int i = 0; i < kGasCount; ++i) {
    const std::string_view f = info(static_cast<Gas>(i)).formula;
    bool same = f.size() == formula.size();
    for (std::size_t k = 0; same && k < f.size(); ++k) {
      auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
      same = lower(f[k]) == lower(formula[k]);
    }
    if (same) return {static_cast<Gas>(i), true};
  }
  return {};
}

// "Air, N2, O2, ...".
inline std::string formulaList() {
  std::string out;
  for (int i = 0; i < kGasCount; ++i) {
    if (i > 0) out += ", ";
    out += info(static_cast<Gas>(i)).formula;
  }
  return out;
}

// The shortest text of a limit, "3000".
inline std::string numberText(double value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

// The entry range of a column for a gas in the unit system and basis, as
// the column prints its numbers: "200.00 to 3000.0 K".
inline std::string columnRangeText(Gas g, Column c, UnitSystem units, Basis basis) {
  const Range r = range(g, quantityOf(c), basis == Basis::Mass);
  auto shown = [&](double v) {
    const std::string t = cellText(c, toDisplay(c, units, v));
    return t.substr(t.find_first_not_of(' '));
  };
  const std::string_view unit = unitOf(c, units, basis);
  return shown(r.lo) + " to " + shown(r.hi) + (unit.empty() ? "" : " ") + std::string(unit);
}

// The temperature range, the gases and the datum in words, one line.
inline std::string rangeText(Gas g, UnitSystem units) {
  const GasInfo& i = info(g);
  const bool english = units == UnitSystem::English;
  return std::string(i.formula) + " (" + std::string(i.name) + "), T " +
         numberText(toDisplay(Column::T, units, i.Tmin)) + " to " + numberText(toDisplay(Column::T, units, i.Tmax)) +
         (english ? " R" : " K") + "; gases " + formulaList() + "; h and u from 0 at 0 " + (english ? "R" : "K") +
         ", s0 at 1 atm (air on the classic air table's datum)";
}

}  // namespace gas::display
