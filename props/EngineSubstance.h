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
#include "props/Substance.h"

namespace props {

using engine::headingWord;
using engine::limitText;
using engine::shortestText;

inline constexpr std::string_view kNoKnownValue = "one of the two values must be a temperature or a pressure";

// Whether a typed quality lies outside 0..1: the table clamps it into the
// cell, the command line refuses it. A text that is not a number is left to
// the row's own reading.
template <class Real>
bool qualityOutside(const engine::RowEntry& entry) {
  if (entry.second != engine::Property::x) return false;
  const engine::NumberReading<Real> x = engine::readNumber<Real>(entry.secondText);
  return x.wellFormed && !(x.value >= Real{0} && x.value <= Real{1});
}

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
      row.reason = std::string(kNoKnownValue);
      return row;
    }
    using Real = typename Profile::Real;
    engine::RowResult<Real> r = engine::computeRow<Profile>(resolver_, units, entry);
    for (std::size_t i = 0; i < r.texts.size(); ++i) row.texts[i] = std::move(r.texts[i]);
    row.valid = r.valid;
    // A quality outside 0..1 is refused once both values read as numbers
    // and the temperature or pressure lies in its entry range.
    if (r.fault != engine::RowFault::NotANumber && r.fault != engine::RowFault::KnownOutOfRange &&
        qualityOutside<Real>(entry)) {
      Row refused;
      refused.texts[engine::kProperties.size() - 1] = std::string(engine::kInvalidText);
      refused.reason = std::string(engine::kQualityOutsideWords);
      return refused;
    }
    if (!r.valid) {
      row.reason = engine::rowReason<Profile>(units, entry, r);
      if (r.fault != engine::RowFault::TooWideToShow) return row;
      row.widthOnly = true;
    }
    row.phase = engine::phaseWords<Profile>(r);
    for (engine::Property p : engine::kProperties) {
      const std::size_t i = columnIndex(p);
      row.values[i] = static_cast<double>(engine::valueOf(r.state, p));
      row.hasValue[i] = p != engine::Property::x || r.state.x >= 0;
    }
    // The typed values stand as typed, not as the resolution gave them back
    // through its unit conversions.
    row.values[columnIndex(entry.known)] = static_cast<double>(engine::readNumber<Real>(entry.knownText).value);
    row.values[columnIndex(entry.second)] = static_cast<double>(engine::readNumber<Real>(entry.secondText).value);
    if (row.widthOnly) {
      // What the cells can show of it: each text that fits its cell.
      std::array<std::string, 7> texts = engine::stateTexts<Profile>(resolver_.masks(), r.state);
      for (std::size_t i = 0; i < texts.size(); ++i) {
        row.texts[i] = static_cast<int>(texts[i].size()) <= engine::kCells[i].width() ? std::move(texts[i])
                                                                                       : std::string();
      }
    }
    return row;
  }

 private:
  static constexpr std::size_t columnIndex(engine::Property p) {
    return static_cast<std::size_t>(engine::columnOf(p) - 1);
  }
  typename engine::ResolverFor<Profile>::type resolver_;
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

  // "h = 0 and s = 0 for the saturated liquid at -40.0 C": the property the
  // settings line names before its reference ("hf= 0 ref:"), and s.
  std::string referenceWords(UnitSystem units) const override {
    const std::string_view label = Profile::referenceLabel;
    return std::string(label.substr(0, 1)) + " = 0 and s = 0 for the saturated liquid at " +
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
