#pragma once
// Helpers shared by the resolution tests: one resolver per fluid model, a
// row resolved the way the table screen does it, display tolerances.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "frontend/StateResolver.h"
#include "r12/Model.h"
#include "r134a/Model.h"

namespace frontend::test {

using MolarResolver = StateResolver<r134a::Model>;
using ReducedResolver = StateResolver<r12::Model>;

// One resolver per model for the whole test program (start-up runs once).
template <class R>
R& sharedResolver() {
  static R resolver;
  return resolver;
}

template <class Real>
struct Row {
  ResolvedState<Real> state;
  ValidityFlag flag;         // "y": values shown; "n": "Invalid"
  ResolutionOutcome outcome;
  PhaseCode phase;
  DisplayMasks masks;
  Real secondInternal;       // the second value after resolution (internal units)
};

// A row as the table screen resolves it: the known-value check, the
// resolution and the resolved-state check.
template <class R>
auto resolveRow(R& r, const std::string& units, int knownKind, std::string_view letter,
                typename R::Real known, typename R::Real second) {
  Row<typename R::Real> row{};
  const std::string_view knownLetter = knownKind == 1 ? "t" : "p";
  if (r.checkKnownValue(knownLetter, known, units) != "y") {
    row.flag = "n";
    return row;
  }
  row.state = r.resolveState(units, static_cast<std::int16_t>(knownKind), letter, known, second);
  row.flag = r.checkResolvedState(units, row.state);
  row.outcome = r.outcome();
  row.phase = r.phase();
  row.masks = r.masks();
  row.secondInternal = second;
  return row;
}

// Value of the property with the given letter in a resolved row.
template <class Real>
Real valueOf(const ResolvedState<Real>& s, std::string_view letter) {
  if (letter == "t") return s.T;
  if (letter == "p") return s.P;
  if (letter == "v") return s.v;
  if (letter == "u") return s.u;
  if (letter == "h") return s.h;
  if (letter == "s") return s.s;
  return s.x;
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

inline std::string describe(const std::string& units, int kind, std::string_view letter, double known,
                            double second) {
  return units + (kind == 1 ? " T=" : " P=") + std::to_string(known) + " " + std::string(letter) + "=" +
         std::to_string(second);
}

}  // namespace frontend::test
