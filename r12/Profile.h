#pragma once
// Refrigerant-12 as the row engine and the screens see it: every number
// 32-bit.

#include <array>
#include <optional>
#include <string_view>

#include "engine/FurtherProperties.h"
#include "engine/Profile.h"
#include "engine/Types.h"
#include "r12/Conversions.h"
#include "r12/Model.h"
#include "r12/Session.h"

namespace r12 {

struct Profile {
  using Model = r12::Model;
  using Session = r12::Session;  // one resolution's work on the shared model
  using Real = float;

  static constexpr std::string_view name = "R12";
  static constexpr std::string_view programName = "R12";
  static constexpr std::string_view title = "Refrigerant-12";
  // h and s are shown from the saturated liquid at -40 degrees.
  static constexpr std::string_view referenceLabel = "hf= 0 ref:";
  static constexpr std::string_view referenceSi = "-40.0 C";
  static constexpr std::string_view referenceEnglish = "-40.0 F";

  static constexpr engine::KnownLimits knownSi{{-100.001f, 240.001f}, 8.001f};
  static constexpr engine::KnownLimits knownEnglish{{-148.001f, 460.001f}, 1160.001f};
  static constexpr engine::ResolvedLimits resolvedSi{
      -100.001f, {0.001174f, 8.001f}, {0.00059595f, 10.122f}, {-51.17f, 216.0f}, {-51.17f, 216.0f},
      {-0.253341f, 0.84f}, 0.00059595, 0.001792f};
  static constexpr engine::ResolvedLimits resolvedEnglish{
      -149.999f, {0.170275f, 1160.001f}, {0.009546f, 162.138f}, {-22.999f, 92.863f}, {-22.999f, 92.863f},
      {-0.06056f, 0.20063f}, 0.009546, 0.028705f};
  // The reducing constants: 384.95 K and 4.125 MPa.
  static constexpr engine::CriticalPoint criticalSi{111.80, 4.125};
  static constexpr engine::CriticalPoint criticalEnglish{233.24, 598.28};
  static constexpr const engine::Heading& heading = engine::kStateHeading;
  // A compressed liquid is shown as the saturated liquid at its temperature.
  static constexpr std::string_view compressedLiquidText = "CL Approx";
  static constexpr std::string_view compressedLiquidWords = "compressed liquid (saturated-liquid approximation)";
  // The charts' region: from -40 degrees, the lowest evaporators, to 160 C
  // (320 F), above the hottest compressor discharge (T lo, T hi, highest h:
  // none).
  static constexpr std::array<double, 3> chartRegionSi{-40, 160, 1e300};
  static constexpr std::array<double, 3> chartRegionEnglish{-40, 320, 1e300};

  // Above the critical temperature or pressure in the entry units no quality
  // can be entered; compared as ratios in 32-bit arithmetic.
  static bool qualityCellSkipped(float known, engine::Property knownProperty, engine::UnitSystem units) {
    const float T = knownProperty == engine::Property::T ? known : 0.0f;
    const float P = knownProperty == engine::Property::T ? 0.0f : known;
    if (units == engine::UnitSystem::English) return T / 233.24f > 1.0f || P / 598.3f > 1.0f;
    return T / 111.8f > 1.0f || P / 4.125f > 1.0f;
  }

  // The saturated liquid comes from a density correlation and the
  // Clapeyron relation, and a compressed liquid is shown as it: the
  // compressibility polynomial describes the vapour and the supercritical
  // gas, not the liquid, so a liquid has no derivatives from it.
  static constexpr std::string_view liquidOffEquation =
      "the liquid is given by saturation correlations, not by the equation of state";

  // The derivatives of the single-phase state a row shows (its values in
  // the units given), in SI; none when the equation of state does not
  // reproduce the state shown. An approximated compressed liquid shows the
  // saturated liquid at the typed pressure: its values are the saturated
  // liquid's, and its pressure is not the equation's.
  static std::optional<engine::SinglePhaseDerivatives> singlePhaseDerivatives(
      const Model& model, engine::UnitSystem units, const engine::ResolvedState<double>& state,
      bool approximatedLiquid);
};

}  // namespace r12
