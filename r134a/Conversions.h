#pragma once
// Refrigerant-134a's display values and the model's molar units, both ways.
// Display units, SI: C, MPa, m3/kg, kJ/kg, kJ/(kg K); English: F, psia,
// ft3/lbm, Btu/lbm, Btu/(lbm R); energies and entropy counted from the
// saturated liquid at -40 degrees, internal energy sharing the enthalpy's
// offset so that every shown state keeps h = u + P v. Model units: K, kPa,
// L/mol, J/mol, J/(mol K). 273.15, 459.67 and 1.8 are single-precision
// values; the 5/9 of a temperature is a multiplication by 5 and a division
// by 9 in separate steps.

#include "engine/Conversions.h"
#include "r134a/Model.h"
#include "r134a/Session.h"

namespace r134a {

using DisplaySet = engine::PropertySet<double>;

inline DisplaySet siToInternal(const Model& model, const DisplaySet& d) {
  using namespace engine::conversion;
  const double mm = model.molarMass();
  const DisplayReferenceOffsets& off = model.displayReferenceOffsets();
  DisplaySet r;
  r.T = d.T + static_cast<double>(kCelsiusToKelvin);
  r.P = d.P * 1000.0;
  r.v = d.v * mm;
  r.u = d.u * mm + off.hRef40;
  r.h = d.h * mm + off.hRef40;
  r.s = d.s * mm + off.sRef40;
  return r;
}

inline DisplaySet englishToInternal(const Model& model, const DisplaySet& d) {
  using namespace engine::conversion;
  const double mm = model.molarMass();
  const double c = kKilojoulePerKgPerBtuPerLbm;
  const DisplayReferenceOffsets& off = model.displayReferenceOffsets();
  DisplaySet r;
  r.T = (5.0 * d.T + 5.0 * static_cast<double>(kFahrenheitToRankine)) / 9.0;
  r.P = d.P * kKilopascalPerPsi;
  r.v = d.v * mm / kDensityPerLbmPerCubicFoot;
  r.u = d.u * mm * c + off.hRef40;
  r.h = d.h * mm * c + off.hRef40;
  r.s = d.s * mm * c * static_cast<double>(kRankinePerKelvin) + off.sRef40;
  return r;
}

inline DisplaySet internalToSi(const Model& model, const DisplaySet& i) {
  using namespace engine::conversion;
  const double mm = model.molarMass();
  const DisplayReferenceOffsets& off = model.displayReferenceOffsets();
  DisplaySet r;
  r.T = i.T - static_cast<double>(kCelsiusToKelvin);
  r.P = i.P / 1000.0;
  r.v = i.v / mm;
  r.u = (i.u - off.hRef40) / mm;
  r.h = (i.h - off.hRef40) / mm;
  r.s = (i.s - off.sRef40) / mm;
  return r;
}

inline DisplaySet internalToEnglish(const Model& model, const DisplaySet& i) {
  using namespace engine::conversion;
  const double mm = model.molarMass();
  const double c = kKilojoulePerKgPerBtuPerLbm;
  const DisplayReferenceOffsets& off = model.displayReferenceOffsets();
  DisplaySet r;
  r.T = i.T * 9.0 / 5.0 - static_cast<double>(kFahrenheitToRankine);
  r.P = i.P / kKilopascalPerPsi;
  r.v = i.v * kDensityPerLbmPerCubicFoot / mm;
  r.u = (i.u - off.hRef40) / (c * mm);
  r.h = (i.h - off.hRef40) / (c * mm);
  r.s = (i.s - off.sRef40) / (c * static_cast<double>(kRankinePerKelvin) * mm);
  return r;
}

// The same through a row's session on the model.
inline DisplaySet siToInternal(const Session& s, const DisplaySet& d) { return siToInternal(s.model(), d); }
inline DisplaySet englishToInternal(const Session& s, const DisplaySet& d) { return englishToInternal(s.model(), d); }
inline DisplaySet internalToSi(const Session& s, const DisplaySet& i) { return internalToSi(s.model(), i); }
inline DisplaySet internalToEnglish(const Session& s, const DisplaySet& i) { return internalToEnglish(s.model(), i); }

}  // namespace r134a
