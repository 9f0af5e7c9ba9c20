#pragma once
// Refrigerant-134a as the row engine and the screens see it.

#include <array>
#include <optional>
#include <string_view>

#include "engine/FurtherProperties.h"
#include "engine/Profile.h"
#include "engine/Types.h"
#include "transport/FluidTransport.h"
#include "r134a/Conversions.h"
#include "r134a/Model.h"
#include "r134a/Session.h"
#include "units/Units.h"

namespace r134a {

struct Profile {
  using Model = r134a::Model;
  using Session = r134a::Session;  // one resolution's work on the shared model
  using Real = double;

  static constexpr std::string_view name = "R134a";
  static constexpr std::string_view programName = "R134a";
  static constexpr std::string_view title = "Refrigerant-134a";
  // h and s are shown from the saturated liquid at -40 degrees.
  static constexpr std::string_view referenceLabel = "hf= 0 ref:";
  static constexpr std::string_view referenceSi = "-40.0 C";
  static constexpr std::string_view referenceEnglish = "-40.0 F";

  static constexpr engine::KnownLimits knownSi{{-100.001f, 240.001f}, 8.001f};
  static constexpr engine::KnownLimits knownEnglish{{-148.001f, 460.001f}, 1160.001f};
  static constexpr engine::ResolvedLimits resolvedSi{
      -100.001f, {0.000562f, 8.001f}, {0.000632f, 25.04f}, {-72.86f, 263.5f}, {-72.86f, 280.7f},
      {-0.36073f, 1.1483f}, double(0.000632f), 0.001792f};
  static constexpr engine::ResolvedLimits resolvedEnglish{
      -149.999f, {0.08165f, 1160.001f}, {0.010125f, 401.08f}, {-31.3f, 113.4f}, {-31.3f, 120.8f},
      {-0.0862f, 0.2745f}, double(0.010125f), 0.028705f};
  // 374.179 K and 4056 kPa, the equation of state's critical point.
  static constexpr engine::CriticalPoint criticalSi{101.029, 4.056};
  static constexpr engine::CriticalPoint criticalEnglish{213.852, 588.27};
  static constexpr const engine::Heading& heading = engine::kStateHeading;
  // A compressed liquid is shown as the saturated liquid at its temperature.
  static constexpr std::string_view compressedLiquidText = "CL Approx";
  static constexpr std::string_view compressedLiquidWords = "compressed liquid (saturated-liquid approximation)";
  // The charts' region: from -40 degrees, the lowest evaporators, to 160 C
  // (320 F), above the hottest compressor discharge (T lo, T hi, highest h:
  // none).
  static constexpr std::array<double, 3> chartRegionSi{-40, 160, 1e300};
  static constexpr std::array<double, 3> chartRegionEnglish{-40, 320, 1e300};

  // Above 101.15 C or 4067 kPa no quality can be entered. Degrees Celsius and
  // kPa; the factors are the single-precision values of 1.8 F per K and
  // 6.8948 kPa per psi.
  static bool qualityCellSkipped(double known, engine::Property knownProperty, engine::UnitSystem units) {
    double T = knownProperty == engine::Property::T ? known : 0.0;
    double P = knownProperty == engine::Property::T ? 0.0 : known;
    if (units == engine::UnitSystem::English) {
      T = (T - 32.0) / static_cast<double>(units::single::kRankinePerKelvin);
      P = P * static_cast<double>(units::single::kKilopascalPerPsiTo5Digits);
    } else {
      P = P * 1000.0;
    }
    return T > static_cast<double>(101.15f) || P > 4067.0;
  }

  // The derivatives of the single-phase state a row shows (its values in
  // the units given), in SI; none when the equation of state does not
  // reproduce the state shown. An approximated compressed liquid shows the
  // saturated liquid at the typed pressure: its values are the saturated
  // liquid's, and its pressure is not the equation's.
  static std::optional<engine::SinglePhaseDerivatives> singlePhaseDerivatives(
      const Model& model, engine::UnitSystem units, const engine::ResolvedState<double>& state,
      bool approximatedLiquid);

  // R-134a's viscosity, thermal conductivity and surface tension (its
  // reference correlations), the conductivity's critical enhancement on the
  // reference equation at the shown state's temperature and density.
  struct Transport : transport::FluidTransport {
    Transport() : FluidTransport("R134a", "R-134a") {}
  };
};

}  // namespace r134a
