#pragma once
// Water and steam as the row engine and the screens see them.

#include <array>
#include <optional>
#include <string_view>

#include "engine/FurtherProperties.h"
#include "engine/Profile.h"
#include "engine/Types.h"
#include "transport/FluidTransport.h"

namespace steam {

struct Profile {
  using Real = double;

  static constexpr std::string_view name = "Water";
  static constexpr std::string_view programName = "Steam";
  static constexpr std::string_view title = "Water and steam (IAPWS-IF97)";
  // u and s are counted from the saturated liquid at the triple point.
  static constexpr std::string_view referenceLabel = "uf= 0 ref:";
  static constexpr std::string_view referenceSi = "0.01 C";
  static constexpr std::string_view referenceEnglish = "32.018 F";

  // 0 to 2000 C and up to 100 MPa; above 800 C up to 50 MPa (the cap below
  // for a typed temperature and pressure, the model's own range check for
  // every resolved state).
  static constexpr engine::KnownLimits knownSi{{0.0f, 2000.0f}, 100.0f};
  // 100 MPa is 14503.774 psia; the single-precision limit lies just below
  // it, so that 14503.77 is taken and 14503.78 refused as out of range.
  static constexpr engine::KnownLimits knownEnglish{{32.0f, 3632.0f}, 14503.773f};
  // Above 800 C (1472 F) up to 50 MPa (7251.887 psia), region 5's limit.
  static constexpr engine::PressureCap capSi{800.0f, 50.0f};
  static constexpr engine::PressureCap capEnglish{1472.0f, 7251.887f};
  static constexpr engine::ResolvedLimits resolvedSi{
      0.0f, {0.0f, 100.0f}, {0.0f, 1e9f}, {-1e9f, 1e9f}, {-1e9f, 1e9f}, {-1e9f, 1e9f}, 0.0, 0.0f};
  static constexpr engine::ResolvedLimits resolvedEnglish{
      32.0f, {0.0f, 14503.773f}, {0.0f, 1e9f}, {-1e9f, 1e9f}, {-1e9f, 1e9f}, {-1e9f, 1e9f}, 0.0, 0.0f};
  // 647.096 K and 22.064 MPa.
  static constexpr engine::CriticalPoint criticalSi{373.946, 22.064};
  static constexpr engine::CriticalPoint criticalEnglish{705.1028, 3200.11};
  static constexpr const engine::Heading& heading = engine::kStateHeading;
  // A compressed liquid computed from the liquid equations.
  static constexpr std::string_view compressedLiquidText = "Comp Liq";
  static constexpr std::string_view compressedLiquidWords = "compressed liquid";
  // The charts' region: from the triple point to 800 C, the hottest
  // turbine inlets, and on the p-h chart up to 4000 kJ/kg (T lo, T hi,
  // highest h).
  static constexpr std::array<double, 3> chartRegionSi{0.01, 800, 4000};
  static constexpr std::array<double, 3> chartRegionEnglish{32.018, 1472, 1720};
  // The h-s (Mollier) chart's window: where turbine expansions run, from
  // the wet end near the condenser to the hottest inlets (s lo, s hi, h lo,
  // h hi).
  static constexpr std::array<double, 4> mollierSi{5.0, 9.5, 1800, 4000};
  static constexpr std::array<double, 4> mollierEnglish{1.2, 2.25, 775, 1720};

  // Above the critical temperature or pressure no quality can be entered;
  // at the critical point itself, the end of the saturation line, it can.
  static bool qualityCellSkipped(double known, engine::Property knownProperty, engine::UnitSystem units) {
    const engine::CriticalPoint& c = units == engine::UnitSystem::English ? criticalEnglish : criticalSi;
    return knownProperty == engine::Property::T ? known > c.T : known > c.P;
  }

  // The derivatives of the single-phase state a row shows (its values in
  // the units given) on the region equation that gives it, in SI; none when
  // no region's equation reproduces the state shown.
  static std::optional<engine::SinglePhaseDerivatives> singlePhaseDerivatives(
      engine::UnitSystem units, const engine::ResolvedState<double>& state, bool approximatedLiquid);

  // Water's viscosity, thermal conductivity and surface tension (the IAPWS
  // releases), their critical enhancements on IAPWS-95 at the shown state's
  // temperature and density.
  struct Transport : transport::FluidTransport {
    Transport() : FluidTransport("Water", "water") {}
  };
};

}  // namespace steam
