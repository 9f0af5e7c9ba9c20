#pragma once
// The rows of a fluid of the T, P, v, u, h, s, x table behind one compiled
// interface. Each fluid compiles its resolution once, in its own folder, and
// hands out a FluidRows; the screens, the command line, the charts and the
// benchmarks see only this, and so build once rather than once per fluid.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FurtherProperties.h"
#include "engine/Profile.h"
#include "engine/RowEngine.h"
#include "engine/Types.h"

namespace engine {

// What a fluid's profile says of it, as values rather than as a type: names,
// limits, critical point, heading, the compressed-liquid texts and the
// region its charts show.
struct FluidFacts {
  std::string_view name;         // the fluid on the settings line ("Water")
  std::string_view programName;  // the program's name for hand-over ("Steam")
  std::string_view title;        // in words
  std::string_view referenceLabel, referenceSi, referenceEnglish;
  KnownLimits knownSi{}, knownEnglish{};
  std::optional<PressureCap> capSi, capEnglish;
  ResolvedLimits resolvedSi{}, resolvedEnglish{};
  CriticalPoint criticalSi{}, criticalEnglish{};
  Heading heading{};
  std::string_view compressedLiquidText, compressedLiquidWords;
  // The charts' region (T lo, T hi, highest h) and, where the fluid has one,
  // the h-s chart's window (s lo, s hi, h lo, h hi), per unit system.
  std::optional<std::array<double, 3>> chartRegionSi, chartRegionEnglish;
  // The charts' highest pressure where it is below the entry range's (a
  // fluid whose equation reaches hundreds of MPa charts its cycles' region).
  std::optional<double> chartPmaxSi, chartPmaxEnglish;
  std::optional<std::array<double, 4>> mollierSi, mollierEnglish;
  // Whether the fluid computes in 32-bit numbers.
  bool singlePrecision = false;
  // Whether a compressed liquid is shown as the saturated liquid at its
  // temperature rather than solved on the liquid's own equations.
  bool liquidApproximated = false;
  // Whether the fluid is a blend with a glide: its bubble and dew states at
  // one temperature differ in pressure, at one pressure in temperature.
  bool glide = false;

  const KnownLimits& known(UnitSystem units) const { return units == UnitSystem::English ? knownEnglish : knownSi; }
  const ResolvedLimits& resolved(UnitSystem units) const {
    return units == UnitSystem::English ? resolvedEnglish : resolvedSi;
  }
  const CriticalPoint& critical(UnitSystem units) const {
    return units == UnitSystem::English ? criticalEnglish : criticalSi;
  }
  const PressureCap* cap(UnitSystem units) const {
    const std::optional<PressureCap>& c = units == UnitSystem::English ? capEnglish : capSi;
    return c ? &*c : nullptr;
  }
  std::string_view reference(UnitSystem units) const {
    return units == UnitSystem::English ? referenceEnglish : referenceSi;
  }
};

// One row as every face shows it: the row engine's result in 64-bit numbers
// (a 32-bit fluid's values convert exactly), with its phase and, when
// invalid, why, in words.
struct FluidRow : RowResult<double> {
  std::string_view phaseWords;  // empty when invalid (but for a row too wide only for its cells)
  std::string reason;           // empty when valid
  StateKind kind = StateKind::None;    // as phaseWords
  Refusal refusal = Refusal::None;     // as reason
  DisplayMasks masks{};         // the masks the resolution chose, for the state's own texts
};

// What one caller's rows may keep from row to row (the last saturation
// state solved, the terms of the last temperature), owned by the caller and
// used by one thread at a time. A row's result never depends on what it
// holds; a row only starts faster from it.
class RowScratch {
 public:
  virtual ~RowScratch() = default;
  // What made it: a fluid's rows take only a scratch of their own kind
  // (found by this tag, not by a cast that searches the type's bases).
  const void* kind() const { return kind_; }

 protected:
  explicit RowScratch(const void* kind) : kind_(kind) {}

 private:
  const void* kind_;
};

class FluidRows {
 public:
  virtual ~FluidRows() = default;
  virtual const FluidFacts& facts() const = 0;
  // A scratch for one caller's many rows; null when the fluid keeps nothing.
  virtual std::unique_ptr<RowScratch> scratch() const { return nullptr; }
  // Reads, checks, resolves and prints one row exactly as the table does.
  // Safe to call from several threads at once on one instance, each with a
  // scratch of its own or none; the result depends on nothing but the units
  // and the entry.
  virtual FluidRow row(UnitSystem units, const RowEntry& entry, RowScratch* scratch) const = 0;
  FluidRow row(UnitSystem units, const RowEntry& entry) const { return row(units, entry, nullptr); }
  // Whether a known temperature or pressure lies above the critical point,
  // where no quality can be entered.
  virtual bool qualityCellSkipped(double known, Property knownProperty, UnitSystem units) const = 0;
  // The properties beyond the seven columns of the state of a valid row
  // these rows gave (in SI; the row's own values are in the units given).
  // Those the state or the fluid has not are absent, with why.
  virtual FurtherValues further(UnitSystem /*units*/, const FluidRow& /*row*/) const {
    return FurtherValues::allAbsent(kFurtherNotBuilt, Absence::NotAvailable);
  }
};

// A fluid's rows for one thread's many rows (a chart's curves): each row
// works in this one scratch. Not for several threads at once.
class ScratchRows final : public FluidRows {
 public:
  explicit ScratchRows(const FluidRows& rows) : rows_(rows), scratch_(rows.scratch()) {}
  const FluidFacts& facts() const override { return rows_.facts(); }
  std::unique_ptr<RowScratch> scratch() const override { return rows_.scratch(); }
  using FluidRows::row;
  FluidRow row(UnitSystem units, const RowEntry& entry, RowScratch* scratch) const override {
    return rows_.row(units, entry, scratch ? scratch : scratch_.get());
  }
  bool qualityCellSkipped(double known, Property knownProperty, UnitSystem units) const override {
    return rows_.qualityCellSkipped(known, knownProperty, units);
  }
  FurtherValues further(UnitSystem units, const FluidRow& row) const override { return rows_.further(units, row); }

 private:
  const FluidRows& rows_;
  std::unique_ptr<RowScratch> scratch_;
};

// The facts of a profile type.
template <SubstanceProfile P>
FluidFacts factsOf() {
  FluidFacts f;
  f.name = P::name;
  f.programName = P::programName;
  f.title = P::title;
  f.referenceLabel = P::referenceLabel;
  f.referenceSi = P::referenceSi;
  f.referenceEnglish = P::referenceEnglish;
  f.knownSi = P::knownSi;
  f.knownEnglish = P::knownEnglish;
  if (const PressureCap* c = pressureCap<P>(UnitSystem::SI)) f.capSi = *c;
  if (const PressureCap* c = pressureCap<P>(UnitSystem::English)) f.capEnglish = *c;
  f.resolvedSi = P::resolvedSi;
  f.resolvedEnglish = P::resolvedEnglish;
  f.criticalSi = P::criticalSi;
  f.criticalEnglish = P::criticalEnglish;
  f.heading = P::heading;
  f.compressedLiquidText = P::compressedLiquidText;
  f.compressedLiquidWords = P::compressedLiquidWords;
  if constexpr (requires { P::chartRegionSi; P::chartRegionEnglish; }) {
    f.chartRegionSi = P::chartRegionSi;
    f.chartRegionEnglish = P::chartRegionEnglish;
  }
  if constexpr (requires { P::mollierSi; P::mollierEnglish; }) {
    f.mollierSi = P::mollierSi;
    f.mollierEnglish = P::mollierEnglish;
  }
  f.singlePrecision = sizeof(typename P::Real) == sizeof(float);
  return f;
}

}  // namespace engine
