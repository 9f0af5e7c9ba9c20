#pragma once
// What a substance contributes to the row engine and the screens: its names,
// number type, entry and trusted ranges, critical values, heading and unit
// labels and the reference text of its settings line. Each substance keeps
// one profile in its own folder.

#include <array>
#include <concepts>
#include <string_view>

#include "engine/Types.h"

namespace engine {

// Limits in display units (SI: C, MPa, m3/kg, kJ/kg, kJ/(kg K); English: F,
// psia, ft3/lbm, Btu/lbm, Btu/(lbm R)), inclusive except the lower pressure
// bound of a known value, which must be exceeded. Single-precision values of
// their decimals, compared in the program's working precision.
struct Interval {
  float lo, hi;
};

// The typed known temperature and pressure.
struct KnownLimits {
  Interval T;
  float Pmax;
};

// A lower pressure cap above a temperature, in the same units: water above
// 800 C is taken up to 50 MPa only. A profile without one has no cap.
struct PressureCap {
  float above;  // the cap applies to temperatures above this one
  float Pmax;
};

// A resolved row, by region: the full check of a liquid or a mixture, the
// volume bound of every other state.
struct ResolvedLimits {
  float Tmin;
  Interval P, v, u, h, s;
  double vFullMin;  // lower v bound of the full check, at the precision it is compared in
  float vVapourMin;
};

// Critical temperature and pressure in the display units of a unit system.
struct CriticalPoint {
  double T, P;
};

// One column of the table heading: the blanks that erase it, its name on row
// 7 and its unit label on row 8 in each unit system.
struct HeadingColumn {
  int blanks;
  std::string_view name, si, english;
};
using Heading = std::array<HeadingColumn, 7>;

// The heading of a T, P, v, u, h, s, x table per unit mass.
inline constexpr Heading kStateHeading{{
    {7, "   T,   ", " Deg C  ", " Deg F  "},
    {12, "     P,     ", "    MPa    ", "    psia   "},
    {12, "     v,     ", "   m3/kg    ", "  ft3/lbm   "},
    {10, "    u,   ", "  kJ/kg   ", " Btu/lbm  "},
    {10, "    h,    ", "  kJ/kg   ", " Btu/lbm  "},
    {10, "    s,    ", "  kJ/kg-K ", " Btu/lbm-R"},
    {8, "    x  ", "", ""},
}};

template <class P>
concept SubstanceProfile = requires(typename P::Real value, Property property, UnitSystem units) {
  typename P::Real;
  { P::name } -> std::convertible_to<std::string_view>;         // the fluid on the settings line
  { P::programName } -> std::convertible_to<std::string_view>;  // the program's name for hand-over
  { P::title } -> std::convertible_to<std::string_view>;        // the substance in words
  { P::referenceLabel } -> std::convertible_to<std::string_view>;  // before the reference on the settings line
  { P::referenceSi } -> std::convertible_to<std::string_view>;
  { P::referenceEnglish } -> std::convertible_to<std::string_view>;
  { P::knownSi } -> std::convertible_to<KnownLimits>;
  { P::knownEnglish } -> std::convertible_to<KnownLimits>;
  { P::resolvedSi } -> std::convertible_to<ResolvedLimits>;
  { P::resolvedEnglish } -> std::convertible_to<ResolvedLimits>;
  { P::criticalSi } -> std::convertible_to<CriticalPoint>;
  { P::criticalEnglish } -> std::convertible_to<CriticalPoint>;
  { P::heading } -> std::convertible_to<Heading>;
  // What the quality cell of a compressed liquid shows, and its phase in words.
  { P::compressedLiquidText } -> std::convertible_to<std::string_view>;
  { P::compressedLiquidWords } -> std::convertible_to<std::string_view>;
  // Whether a known temperature or pressure lies above the critical point,
  // where no quality can be entered.
  { P::qualityCellSkipped(value, property, units) } -> std::same_as<bool>;
};

template <SubstanceProfile P>
constexpr const KnownLimits& knownLimits(UnitSystem units) {
  return units == UnitSystem::English ? P::knownEnglish : P::knownSi;
}
template <SubstanceProfile P>
constexpr const ResolvedLimits& resolvedLimits(UnitSystem units) {
  return units == UnitSystem::English ? P::resolvedEnglish : P::resolvedSi;
}
// The profile's pressure cap (capSi, capEnglish), or null when it has none.
template <SubstanceProfile P>
constexpr const PressureCap* pressureCap(UnitSystem units) {
  if constexpr (requires {
                  { P::capSi } -> std::convertible_to<PressureCap>;
                  { P::capEnglish } -> std::convertible_to<PressureCap>;
                }) {
    return units == UnitSystem::English ? &P::capEnglish : &P::capSi;
  } else {
    return nullptr;
  }
}

template <SubstanceProfile P>
constexpr std::string_view referenceText(UnitSystem units) {
  return units == UnitSystem::English ? P::referenceEnglish : P::referenceSi;
}

}  // namespace engine
