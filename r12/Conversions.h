#pragma once
// Refrigerant-12's display values and the model's reduced units (each
// quantity divided by its critical or reducing value), both ways, in 32-bit
// arithmetic. Display units as for every fluid table, energies and entropy
// counted from the saturated liquid at -40 degrees through the model's own
// offsets of the display scale.

#include "engine/Conversions.h"
#include "r12/Model.h"
#include "r12/Session.h"

namespace r12 {

using DisplaySet = engine::PropertySet<float>;

// The display scale's offsets: minus the model's saturated-liquid h and s at
// -40 degrees, per unit mass.
inline constexpr float kSiEnergyOffset = 172.44177f;        // kJ/kg
inline constexpr float kSiEntropyOffset = 0.48343232f;      // kJ/(kg K)
inline constexpr float kEnglishEnergyOffset = 74.18623f;    // Btu/lbm
inline constexpr float kEnglishEntropyOffset = 0.1155431f;  // Btu/(lbm R)

inline DisplaySet siToInternal(const Model& model, const DisplaySet& d) {
  using namespace engine::conversion;
  const Constants& c = model.constants();
  DisplaySet r;
  r.T = (d.T + kCelsiusToKelvin) / c.Tc;
  r.P = d.P / c.Pc;
  r.v = d.v * c.M / c.Vc;
  r.u = (d.u - kSiEnergyOffset) * c.M / (c.R * c.Tc);
  r.h = (d.h - kSiEnergyOffset) * c.M / (c.R * c.Tc);
  r.s = (d.s - kSiEntropyOffset) * c.M / c.R;
  return r;
}

inline DisplaySet englishToInternal(const Model& model, const DisplaySet& d) {
  using namespace engine::conversion;
  const Constants& c = model.constants();
  DisplaySet r;
  r.T = (d.T + kFahrenheitToRankine) * 5.0f / 9.0f / c.Tc;
  r.P = d.P * kPascalPerPsi / (c.Pc * kPascalPerMegapascal);
  r.v = d.v * c.M / (c.Vc * kDensityPerLbmPerCubicFootF);
  r.u = (d.u - kEnglishEnergyOffset) * c.M * kKilojoulePerBtuIn / (c.R * c.Tc * kKilogramPerPound);
  r.h = (d.h - kEnglishEnergyOffset) * c.M * kKilojoulePerBtuIn / (c.R * c.Tc * kKilogramPerPound);
  r.s = (d.s - kEnglishEntropyOffset) * c.M * kKilojoulePerBtuIn * kRankinePerKelvin / (c.R * kKilogramPerPound);
  return r;
}

inline DisplaySet internalToSi(const Model& model, const DisplaySet& i) {
  using namespace engine::conversion;
  const Constants& c = model.constants();
  DisplaySet r;
  r.T = i.T * c.Tc - kCelsiusToKelvin;
  r.P = i.P * c.Pc;
  r.v = i.v * c.Vc / c.M;
  r.u = i.u * c.R * c.Tc / c.M + kSiEnergyOffset;
  r.h = i.h * c.R * c.Tc / c.M + kSiEnergyOffset;
  r.s = i.s * c.R / c.M + kSiEntropyOffset;
  return r;
}

inline DisplaySet internalToEnglish(const Model& model, const DisplaySet& i) {
  using namespace engine::conversion;
  const Constants& c = model.constants();
  DisplaySet r;
  r.T = i.T * c.Tc * kRankinePerKelvin - kFahrenheitToRankine;
  r.P = i.P * c.Pc * kPascalPerMegapascal / kPascalPerPsi;
  r.v = i.v * c.Vc * kDensityPerLbmPerCubicFootF / c.M;
  r.u = i.u * c.R * c.Tc * kKilogramPerPound / (c.M * kKilojoulePerBtuOut) + kEnglishEnergyOffset;
  r.h = i.h * c.R * c.Tc * kKilogramPerPound / (c.M * kKilojoulePerBtuOut) + kEnglishEnergyOffset;
  r.s = i.s * c.R * kKilogramPerPound / (c.M * kKilojoulePerBtuOut * kRankinePerKelvin) + kEnglishEntropyOffset;
  return r;
}

// The same through a row's session on the model.
inline DisplaySet siToInternal(const Session& s, const DisplaySet& d) { return siToInternal(s.model(), d); }
inline DisplaySet englishToInternal(const Session& s, const DisplaySet& d) { return englishToInternal(s.model(), d); }
inline DisplaySet internalToSi(const Session& s, const DisplaySet& i) { return internalToSi(s.model(), i); }
inline DisplaySet internalToEnglish(const Session& s, const DisplaySet& i) { return internalToEnglish(s.model(), i); }

}  // namespace r12
