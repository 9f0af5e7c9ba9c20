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
    using Real = typename Profile::Real;
    engine::Resolution<Real> resolution;
    engine::RowResult<Real> r = engine::computeRow<Profile>(resolver_, units, entry, &resolution);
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
      std::array<std::string, 7> texts = engine::stateTexts<Profile>(resolution.masks, r.state);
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
    const engine::PressureCap* cap = engine::pressureCap<Profile>(units);
    return "T " + limitText(k.T.lo) + " to " + limitText(k.T.hi) + " " + T + ", P above 0 up to " +
           limitText(k.Pmax) + " " + P +
           (cap ? " (above " + limitText(cap->above) + " " + T + " up to " + limitText(cap->Pmax) + " " + P + ")"
                : std::string()) +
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

  // The lowest pressure of any resolved state (the trusted range's bound)
  // and that of the saturated vapour, found by bisection on the rows
  // themselves, each with why nothing below it is shown.
  std::string limitsText(UnitSystem units) const override {
    using Real = typename Profile::Real;
    typename engine::ResolverFor<Profile>::type resolver;
    const engine::ResolvedLimits& lim = engine::resolvedLimits<Profile>(units);
    const engine::KnownLimits& k = engine::knownLimits<Profile>(units);
    const std::string T(columns_[0].unit(units)), P(columns_[1].unit(units));
    auto row = [&](engine::Property known, double value, std::string_view x) {
      const std::string text = shortestText(value);
      return engine::computeRow<Profile>(resolver, units, engine::RowEntry{known, text, engine::Property::x, x});
    };
    auto bound = [](float b) {  // a trusted range's bound by its own decimals
      char buf[32];
      const auto r = std::to_chars(buf, buf + sizeof buf, b);
      return std::string(buf, r.ptr);
    };
    auto shown = [](double p) {
      char buf[32];
      const auto r = std::to_chars(buf, buf + sizeof buf, p, std::chars_format::general, 3);
      return std::string(buf, r.ptr);
    };
    // The saturation pressure at the lowest entry temperature, from the
    // saturated vapour or liquid there, whichever is shown.
    const double lowestT = std::round(static_cast<double>(k.T.lo) * 100) / 100;
    const engine::RowResult<Real> vapour = row(engine::Property::T, lowestT, "1");
    const engine::RowResult<Real> liquid = vapour.valid ? vapour : row(engine::Property::T, lowestT, "0");
    const double lowestSaturation = liquid.valid ? static_cast<double>(liquid.state.P) : 0.0;
    auto atLowest = [&](double p) {
      return lowestSaturation > 0 && std::abs(p - lowestSaturation) <= 0.01 * lowestSaturation;
    };
    const std::string lowestWords = "the saturation pressure at " + limitText(k.T.lo) + " " + T;

    std::string out = "every state ";
    const double floor = static_cast<double>(lim.P.lo);
    if (floor > 0) {
      out += "from P " + bound(lim.P.lo) + " " + P + " (" + (atLowest(floor) ? lowestWords + "; " : std::string()) +
             "the model is not trusted below it)";
    } else {
      out += "above P 0";
    }
    // Bisection in the logarithm of the pressure between a pressure whose
    // saturated vapour is shown and one whose is not.
    const double Pc = (units == UnitSystem::English ? Profile::criticalEnglish : Profile::criticalSi).P;
    double good = 0.5 * Pc, bad = std::max(floor, 1e-9) * 0.5;
    if (!row(engine::Property::P, good, "1").valid || row(engine::Property::P, bad, "1").valid) return out;
    for (int i = 0; i < 60 && good > bad * (1 + 1e-6); ++i) {
      const double mid = std::sqrt(good * bad);
      (row(engine::Property::P, mid, "1").valid ? good : bad) = mid;
    }
    out += "; the saturated vapour (x = 1) from P " + shown(good) + " " + P;
    const engine::RowResult<Real> below = row(engine::Property::P, bad, "1");
    if (atLowest(good)) {
      out += " (" + lowestWords + ")";
    } else if (below.fault == engine::RowFault::OutsideTrustedRange &&
               static_cast<double>(below.state.T) < static_cast<double>(lim.Tmin)) {
      out += " (below it its temperature lies below " + limitText(k.T.lo) + " " + T + ")";
    } else if (below.fault == engine::RowFault::OutsideTrustedRange &&
               static_cast<double>(below.state.s) > static_cast<double>(lim.s.hi)) {
      out += " (below it its entropy lies above the trusted " + bound(lim.s.hi) + " " +
             std::string(columns_[5].unit(units)) + ")";
    } else if (below.fault == engine::RowFault::OutsideTrustedRange &&
               static_cast<double>(below.state.v) > static_cast<double>(lim.v.hi)) {
      out += " (below it its volume lies above the trusted " + bound(lim.v.hi) + " " +
             std::string(columns_[2].unit(units)) + ")";
    } else {
      out += " (below it " + std::string(engine::faultWords(below.fault)) + ")";
    }
    return out;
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
