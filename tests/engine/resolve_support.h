#pragma once
// Helpers shared by the resolution tests: one resolver per fluid model, a
// row resolved the way the table screen does it, display tolerances.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <optional>
#include <ostream>
#include <string_view>

#include "engine/StateResolver.h"
#include "r12/Profile.h"
#include "r134a/Profile.h"

namespace engine::test {

using MolarResolver = StateResolver<r134a::Profile>;
using ReducedResolver = StateResolver<r12::Profile>;

// One resolver per model for the whole test program (start-up runs once).
template <class R>
R& sharedResolver() {
  static R resolver;
  return resolver;
}

// The property a model letter ("t", "p", "v", "u", "h", "s", "x") names, so
// that test tables read as the pairs are typed.
inline Property propertyOf(std::string_view letter) {
  for (Property p : kProperties) {
    if (modelLetter(p) == letter) return p;
  }
  return Property::x;
}

inline const char* name(UnitSystem units) { return units == UnitSystem::English ? "English" : "SI"; }

}  // namespace engine::test

namespace engine {

inline std::ostream& operator<<(std::ostream& out, UnitSystem units) { return out << test::name(units); }
inline std::ostream& operator<<(std::ostream& out, Validity v) {
  return out << (v == Validity::Valid ? "valid" : "invalid");
}

// The liquid-line search and the acceptance test with the property named by
// its letter, as the test tables name it.
template <FluidModel M>
ModelReal<M> liquidLineValue(const M& model, std::string_view letter, ModelReal<M> P) {
  return liquidLineValue(model, test::propertyOf(letter), P);
}
template <FluidModel M>
ModelReal<M> liquidLineResidual(M& model, ModelReal<M> T, ModelReal<M> target, std::string_view letter,
                                ModelReal<M> P) {
  return liquidLineResidual(model, T, target, test::propertyOf(letter), P);
}
template <FluidModel M>
ModelReal<M> secantLiquidTemperature(M& model, ModelReal<M> Ta, ModelReal<M> Tb, ModelReal<M> target,
                                     std::string_view letter, ModelReal<M> P) {
  return secantLiquidTemperature(model, Ta, Tb, target, test::propertyOf(letter), P);
}
template <FluidModel M>
auto bracketLiquidTemperature(M& model, ModelReal<M> P, std::string_view letter, ModelReal<M> target) {
  return bracketLiquidTemperature(model, P, test::propertyOf(letter), target);
}
template <FluidModel M>
ModelReal<M> findLiquidTemperature(M& model, ModelReal<M> P, std::string_view letter, ModelReal<M> target) {
  return findLiquidTemperature(model, P, test::propertyOf(letter), target);
}
template <FluidModel M>
std::optional<ModelReal<M>> solveLiquidTemperature(M& model, ModelReal<M> P, std::string_view letter,
                                                   ModelReal<M> target) {
  return solveLiquidTemperature(model, P, test::propertyOf(letter), target);
}
template <FluidModel M>
bool reproduces(const M& model, std::string_view letter, ModelReal<M> computed, ModelReal<M> target) {
  return reproduces(model, test::propertyOf(letter), computed, target);
}

}  // namespace engine

namespace engine::test {

template <class Real>
struct Row {
  ResolvedState<Real> state;
  Validity flag;             // Valid: values shown; Invalid: "Invalid"
  ResolutionOutcome outcome;
  PhaseCode phase;
  DisplayMasks masks;
  Real secondInternal;       // the second value after resolution (internal units)
};

// A row as the table resolves it: the known-value check, the resolution and
// the resolved-state check. knownKind 1: T known, 2: P known.
template <class R>
auto resolveRow(R& r, UnitSystem units, int knownKind, std::string_view letter, typename R::Real known,
                typename R::Real second) {
  Row<typename R::Real> row{};
  const Property knownProperty = knownKind == 1 ? Property::T : Property::P;
  if (r.checkKnownValue(knownProperty, known, units) != Validity::Valid) {
    row.flag = Validity::Invalid;
    return row;
  }
  const auto resolution = r.resolveState(units, knownProperty, propertyOf(letter), known, second);
  row.state = resolution.state;
  row.flag = r.checkResolvedState(units, resolution);
  row.outcome = resolution.outcome;
  row.phase = resolution.phase;
  row.masks = resolution.masks;
  row.secondInternal = second;
  return row;
}

// A session of its own on the resolver's shared model, for the tests that
// call the model's operations themselves.
template <class R>
typename R::Session sessionOf(const R& r) {
  return typename R::Session(r.model());
}

// Value of the property with the given letter in a resolved row.
template <class Real>
Real valueOf(const ResolvedState<Real>& s, std::string_view letter) {
  return engine::valueOf(s, propertyOf(letter));
}

// Half a unit in the last decimal a mask prints.
inline double halfLastDigit(std::string_view mask) {
  const auto dot = mask.find('.');
  int decimals = 0;
  if (dot != std::string_view::npos) {
    for (std::size_t i = dot + 1; i < mask.size() && mask[i] == '#'; ++i) ++decimals;
  }
  return 0.5 * std::pow(10.0, -decimals);
}

inline std::string describe(UnitSystem units, int kind, std::string_view letter, double known,
                            double second) {
  return std::string(name(units)) + (kind == 1 ? " T=" : " P=") + std::to_string(known) + " " + std::string(letter) + "=" +
         std::to_string(second);
}

}  // namespace engine::test
