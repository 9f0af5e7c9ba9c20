#pragma once
// Conversions of T, P, v, u, h, s between the display units of either unit
// system (per unit mass, energies and entropy counted from the saturated
// liquid at -40 degrees) and the internal units of the fluid model. Quality
// is never converted.
//
// Display units, SI: C, MPa, m3/kg, kJ/kg, kJ/(kg K); English: F, psia,
// ft3/lbm, Btu/lbm, Btu/(lbm R). Internal energy shares the enthalpy's
// offset, so that every shown state keeps h = u + P v (the saturated liquid at
// -40 degrees has h = 0 and u = -P v). Constants: 273.15, 459.67 and 1.8 are
// single-precision values; the 5/9 of a temperature is a multiplication by 5
// and a division by 9 in separate steps.

#include "engine/FluidModel.h"
#include "units/Units.h"

namespace engine {

template <class Real>
struct PropertySet {
  Real T{}, P{}, v{}, u{}, h{}, s{};
};

namespace conversion {

inline constexpr float kCelsiusToKelvin = units::single::kKelvinAtZeroCelsius;
inline constexpr float kFahrenheitToRankine = units::single::kRankineAtZeroFahrenheit;
inline constexpr float kRankinePerKelvin = units::single::kRankinePerKelvin;
inline constexpr double kKilojoulePerKgPerBtuPerLbm = units::kKilojoulePerKgPerBtuPerLbmThermochemical;
inline constexpr double kKilopascalPerPsi = units::kKilopascalPerPsiTo8Digits;
inline constexpr double kDensityPerLbmPerCubicFoot = units::kKilogramPerCubicMetrePerLbmPerCubicFootTo8Digits;

// Reduced model: its own offsets of the display scale (minus the model's
// saturated-liquid h and s at -40 degrees), Pa per psi, kJ per Btu.
inline constexpr float kSiEnergyOffset = 172.44177f;    // kJ/kg
inline constexpr float kSiEntropyOffset = 0.48343232f;  // kJ/(kg K)
inline constexpr float kEnglishEnergyOffset = 74.18623f;    // Btu/lbm
inline constexpr float kEnglishEntropyOffset = 0.1155431f;  // Btu/(lbm R)
inline constexpr float kPascalPerPsi = units::single::kPascalPerPsi;
inline constexpr float kPascalPerMegapascal = units::single::kPascalPerMegapascal;
inline constexpr float kKilojoulePerBtuIn = units::single::kKilojoulePerBtuThermochemicalIn;
inline constexpr float kKilojoulePerBtuOut = units::single::kKilojoulePerBtuThermochemicalOut;
inline constexpr float kKilogramPerPound = units::single::kKilogramPerPound;
inline constexpr float kDensityPerLbmPerCubicFootF = units::single::kKilogramPerCubicMetrePerLbmPerCubicFoot;

}  // namespace conversion

// SI display values to internal units.
template <FluidModel M>
PropertySet<ModelReal<M>> siToInternal(const M& model, PropertySet<ModelReal<M>> d) {
  using namespace conversion;
  PropertySet<ModelReal<M>> r;
  if constexpr (MolarFluidModel<M>) {
    const double mm = model.molarMass();
    const auto& off = model.displayReferenceOffsets();
    r.T = d.T + static_cast<double>(kCelsiusToKelvin);
    r.P = d.P * 1000.0;
    r.v = d.v * mm;
    r.u = d.u * mm + off.hRef40;
    r.h = d.h * mm + off.hRef40;
    r.s = d.s * mm + off.sRef40;
  } else {
    const auto& c = model.constants();
    r.T = (d.T + kCelsiusToKelvin) / c.Tc;
    r.P = d.P / c.Pc;
    r.v = d.v * c.M / c.Vc;
    r.u = (d.u - kSiEnergyOffset) * c.M / (c.R * c.Tc);
    r.h = (d.h - kSiEnergyOffset) * c.M / (c.R * c.Tc);
    r.s = (d.s - kSiEntropyOffset) * c.M / c.R;
  }
  return r;
}

// English display values to internal units.
template <FluidModel M>
PropertySet<ModelReal<M>> englishToInternal(const M& model, PropertySet<ModelReal<M>> d) {
  using namespace conversion;
  PropertySet<ModelReal<M>> r;
  if constexpr (MolarFluidModel<M>) {
    const double mm = model.molarMass();
    const double c = kKilojoulePerKgPerBtuPerLbm;
    const auto& off = model.displayReferenceOffsets();
    r.T = (5.0 * d.T + 5.0 * static_cast<double>(kFahrenheitToRankine)) / 9.0;
    r.P = d.P * kKilopascalPerPsi;
    r.v = d.v * mm / kDensityPerLbmPerCubicFoot;
    r.u = d.u * mm * c + off.hRef40;
    r.h = d.h * mm * c + off.hRef40;
    r.s = d.s * mm * c * static_cast<double>(kRankinePerKelvin) + off.sRef40;
  } else {
    const auto& c = model.constants();
    r.T = (d.T + kFahrenheitToRankine) * 5.0f / 9.0f / c.Tc;
    r.P = d.P * kPascalPerPsi / (c.Pc * kPascalPerMegapascal);
    r.v = d.v * c.M / (c.Vc * kDensityPerLbmPerCubicFootF);
    r.u = (d.u - kEnglishEnergyOffset) * c.M * kKilojoulePerBtuIn / (c.R * c.Tc * kKilogramPerPound);
    r.h = (d.h - kEnglishEnergyOffset) * c.M * kKilojoulePerBtuIn / (c.R * c.Tc * kKilogramPerPound);
    r.s = (d.s - kEnglishEntropyOffset) * c.M * kKilojoulePerBtuIn * kRankinePerKelvin / (c.R * kKilogramPerPound);
  }
  return r;
}

// Internal units to SI display values.
template <FluidModel M>
PropertySet<ModelReal<M>> internalToSi(const M& model, PropertySet<ModelReal<M>> i) {
  using namespace conversion;
  PropertySet<ModelReal<M>> r;
  if constexpr (MolarFluidModel<M>) {
    const double mm = model.molarMass();
    const auto& off = model.displayReferenceOffsets();
    r.T = i.T - static_cast<double>(kCelsiusToKelvin);
    r.P = i.P / 1000.0;
    r.v = i.v / mm;
    r.u = (i.u - off.hRef40) / mm;
    r.h = (i.h - off.hRef40) / mm;
    r.s = (i.s - off.sRef40) / mm;
  } else {
    const auto& c = model.constants();
    r.T = i.T * c.Tc - kCelsiusToKelvin;
    r.P = i.P * c.Pc;
    r.v = i.v * c.Vc / c.M;
    r.u = i.u * c.R * c.Tc / c.M + kSiEnergyOffset;
    r.h = i.h * c.R * c.Tc / c.M + kSiEnergyOffset;
    r.s = i.s * c.R / c.M + kSiEntropyOffset;
  }
  return r;
}

// Internal units to English display values.
template <FluidModel M>
PropertySet<ModelReal<M>> internalToEnglish(const M& model, PropertySet<ModelReal<M>> i) {
  using namespace conversion;
  PropertySet<ModelReal<M>> r;
  if constexpr (MolarFluidModel<M>) {
    const double mm = model.molarMass();
    const double c = kKilojoulePerKgPerBtuPerLbm;
    const auto& off = model.displayReferenceOffsets();
    r.T = i.T * 9.0 / 5.0 - static_cast<double>(kFahrenheitToRankine);
    r.P = i.P / kKilopascalPerPsi;
    r.v = i.v * kDensityPerLbmPerCubicFoot / mm;
    r.u = (i.u - off.hRef40) / (c * mm);
    r.h = (i.h - off.hRef40) / (c * mm);
    r.s = (i.s - off.sRef40) / (c * static_cast<double>(kRankinePerKelvin) * mm);
  } else {
    const auto& c = model.constants();
    r.T = i.T * c.Tc * kRankinePerKelvin - kFahrenheitToRankine;
    r.P = i.P * c.Pc * kPascalPerMegapascal / kPascalPerPsi;
    r.v = i.v * c.Vc * kDensityPerLbmPerCubicFootF / c.M;
    r.u = i.u * c.R * c.Tc * kKilogramPerPound / (c.M * kKilojoulePerBtuOut) + kEnglishEnergyOffset;
    r.h = i.h * c.R * c.Tc * kKilogramPerPound / (c.M * kKilojoulePerBtuOut) + kEnglishEnergyOffset;
    r.s = i.s * c.R * kKilogramPerPound / (c.M * kKilojoulePerBtuOut * kRankinePerKelvin) + kEnglishEntropyOffset;
  }
  return r;
}

// Entry conversion of the unit system: only "English" selects English units.
template <FluidModel M>
PropertySet<ModelReal<M>> displayToInternal(const M& model, UnitSystem units,
                                               const PropertySet<ModelReal<M>>& d) {
  return units == UnitSystem::English ? englishToInternal(model, d) : siToInternal(model, d);
}

// Display conversion of the unit system.
template <FluidModel M>
PropertySet<ModelReal<M>> internalToDisplay(const M& model, UnitSystem units,
                                               const PropertySet<ModelReal<M>>& i) {
  return units == UnitSystem::English ? internalToEnglish(model, i) : internalToSi(model, i);
}

}  // namespace engine
