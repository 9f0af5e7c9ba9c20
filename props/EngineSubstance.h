#pragma once
// A substance of the row engine (a profile with a T, P, v, u, h, s, x table)
// as the command line sees it: its columns from the profile's heading, and a
// solver that runs the table's own row computation.

#include <charconv>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DisplayMasks.h"
#include "engine/Formatting.h"
#include "engine/Profile.h"
#include "engine/RowEngine.h"
#include "engine/StateResolver.h"
#include "engine/Types.h"
#include "props/Mollier.h"
#include "props/Substance.h"

namespace props {

// The phase of a row in words.
std::string_view phaseWords(engine::RowPhase phase);
// Why a row is invalid, in words.
std::string_view faultWords(engine::RowFault fault);
// Shortest text of a number that reads back to the same double.
std::string shortestText(double value);

inline constexpr std::string_view kNoKnownValue = "one of the two values must be a temperature or a pressure";

// An entry limit as the round value it stands for: the limits carry a
// thousandth of slack so that the value typed passes in single precision.
std::string limitText(float limit);

// The heading texts trimmed of blanks (and of the comma after a name).
std::string headingWord(std::string_view text);

template <engine::SubstanceProfile Profile>
  requires(Profile::heading.size() == engine::kProperties.size())
class EngineSolver final : public Solver {
 public:
  Row solve(UnitSystem units, const Pair& pair) override {
    Row row;
    row.texts[engine::kProperties.size() - 1] = std::string(engine::kInvalidText);
    if (pair.first == pair.second) {
      row.reason = std::string(kSamePropertyTwice);
      return row;
    }
    auto isKnown = [](std::size_t column) { return column <= columnIndex(engine::Property::P); };
    // The first value is the known one, as typed first in the table; a
    // second temperature or pressure after anything else becomes the known.
    engine::RowEntry entry;
    if (isKnown(pair.first)) {
      entry = {engine::kProperties[pair.first], pair.firstText, engine::kProperties[pair.second], pair.secondText};
    } else if (isKnown(pair.second)) {
      entry = {engine::kProperties[pair.second], pair.secondText, engine::kProperties[pair.first], pair.firstText};
    } else {
      // Neither is T or P: the row is the table's own at the temperature or
      // pressure a search finds for the pair.
      PairFound found = pairs_.search(resolver_, units, engine::kProperties[pair.first], pair.firstText,
                                      engine::kProperties[pair.second], pair.secondText);
      if (!found.found) {
        row.reason = std::move(found.reason);
        return row;
      }
      entry = found.entry;
    }
    engine::RowResult<typename Profile::Real> r = engine::computeRow<Profile>(resolver_, units, entry);
    for (std::size_t i = 0; i < r.texts.size(); ++i) row.texts[i] = std::move(r.texts[i]);
    row.valid = r.valid;
    if (!r.valid) {
      row.reason = r.fault == engine::RowFault::KnownOutOfRange ? knownRangeWords(units, entry.known)
                                                                : std::string(faultWords(r.fault));
      return row;
    }
    row.phase = r.phase == engine::RowPhase::CompressedLiquid ? Profile::compressedLiquidWords : phaseWords(r.phase);
    for (engine::Property p : engine::kProperties) {
      const std::size_t i = columnIndex(p);
      row.values[i] = static_cast<double>(engine::valueOf(r.state, p));
      row.hasValue[i] = p != engine::Property::x || r.state.x >= 0;
    }
    return row;
  }

 private:
  static constexpr std::size_t columnIndex(engine::Property p) {
    return static_cast<std::size_t>(engine::columnOf(p) - 1);
  }
  // Why a typed known value is refused, with the entry range it missed.
  static std::string knownRangeWords(UnitSystem units, engine::Property known) {
    const engine::KnownLimits& k = engine::knownLimits<Profile>(units);
    const std::size_t column = columnIndex(known);
    const engine::HeadingColumn& h = Profile::heading[column];
    const std::string unit = headingWord(units == UnitSystem::English ? h.english : h.si);
    if (known == engine::Property::T) {
      return "the temperature is outside the entry range " + limitText(k.T.lo) + " to " + limitText(k.T.hi) + " " +
             unit;
    }
    return "the pressure is outside the entry range above 0 up to " + limitText(k.Pmax) + " " + unit;
  }
  typename engine::ResolverFor<Profile>::type resolver_;
  PairSearch<Profile> pairs_;
};

template <engine::SubstanceProfile Profile>
class EngineSubstance final : public Substance {
 public:
  EngineSubstance() {
    for (std::size_t i = 0; i < Profile::heading.size(); ++i) {
      const engine::HeadingColumn& h = Profile::heading[i];
      columns_.push_back(Column{headingWord(h.name), headingWord(h.si), headingWord(h.english), std::string(h.name),
                                std::string(h.si), std::string(h.english), engine::kCells[i].width()});
    }
  }

  std::string_view name() const override { return Profile::programName; }
  std::string_view title() const override { return Profile::title; }
  std::span<const Column> columns() const override { return columns_; }
  bool singlePrecision() const override { return sizeof(typename Profile::Real) == sizeof(float); }

  std::string rangeText(UnitSystem units) const override {
    const engine::KnownLimits& k = engine::knownLimits<Profile>(units);
    const engine::CriticalPoint& c = units == UnitSystem::English ? Profile::criticalEnglish : Profile::criticalSi;
    const std::string T(columns_[0].unit(units)), P(columns_[1].unit(units));
    return "T " + limitText(k.T.lo) + " to " + limitText(k.T.hi) + " " + T + ", P above 0 up to " +
           limitText(k.Pmax) + " " + P +
           "; critical point " + shortestText(c.T) + " " + T + ", " + shortestText(c.P) + " " + P +
           "; reference " + std::string(Profile::referenceLabel) + " " +
           std::string(engine::referenceText<Profile>(units));
  }

  std::string formatLike(std::size_t column, double value) const override {
    const engine::DisplayMasks m = engine::chooseDisplayMasks<double>(value, value, value, value, value);
    switch (engine::kProperties[column]) {
      case engine::Property::T: return engine::formatWithMask(m.T, value);
      case engine::Property::P: return engine::formatWithMask(m.P, value);
      case engine::Property::v: return engine::formatWithMask(m.v, value);
      case engine::Property::u: return engine::formatWithMask(m.u, value);
      case engine::Property::h: return engine::formatWithMask(m.h, value);
      case engine::Property::s: return engine::formatWithMask(engine::kEntropyMask, value);
      case engine::Property::x: return engine::formatWithMask(engine::kQualityMask, value);
    }
    return {};
  }

  std::unique_ptr<Solver> makeSolver() const override { return std::make_unique<EngineSolver<Profile>>(); }

 private:
  std::vector<Column> columns_;
};

}  // namespace props
