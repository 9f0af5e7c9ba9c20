#include "props/FluidSubstance.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/DisplayMasks.h"
#include "engine/Formatting.h"
#include "engine/NumberReading.h"
#include "engine/RowEngine.h"
#include "engine/RowReasons.h"
#include "fluids/Rows.h"
#include "props/Batch.h"
#include "props/Mollier.h"

namespace props {

namespace {

using engine::headingWord;
using engine::limitText;
using engine::shortestText;

constexpr std::size_t columnIndex(engine::Property p) { return static_cast<std::size_t>(engine::columnOf(p) - 1); }

// A typed number as the fluid reads it: in 32 bits for a 32-bit fluid.
template <class Real>
engine::NumberReading<double> readAs(std::string_view text, const std::optional<double>& number) {
  const engine::NumberReading<Real> r = engine::readTypedValue<Real>(text, number);
  engine::NumberReading<double> out;
  out.wellFormed = r.wellFormed;
  out.value = static_cast<double>(r.value);
  return out;
}
engine::NumberReading<double> readTyped(const engine::FluidFacts& facts, std::string_view text,
                                        const std::optional<double>& number) {
  return facts.singlePrecision ? readAs<float>(text, number) : readAs<double>(text, number);
}

// Whether a typed quality lies outside 0..1: the table clamps it into the
// cell, the command line refuses it. A text that is not a number is left to
// the row's own reading.
bool qualityOutside(const engine::FluidFacts& facts, const engine::RowEntry& entry) {
  if (entry.second != engine::Property::x) return false;
  const engine::NumberReading<double> x = readTyped(facts, entry.secondText, entry.secondNumber);
  return x.wellFormed && !(x.value >= 0 && x.value <= 1);
}

// The rows of one fluid for the command line. It holds nothing that a row
// changes, so one solver serves any number of threads at once.
class FluidSolver final : public Solver {
 public:
  explicit FluidSolver(const engine::FluidRows& rows) : rows_(rows), pairs_(rows) {}

  // What a row and its values share: the pair put in the table's order (a
  // searched pair at the temperature or pressure found for it) and the row
  // engine's row, or the refusal before or after it.
  struct Outcome {
    bool ran = false;  // r is the engine's row for entry
    engine::FluidRow r;
    engine::RowEntry entry;
    PairFound found;  // holds the text of a searched entry's known value
    engine::Refusal refusal = engine::Refusal::None;
    std::string reason;  // of a refusal before the row, or of a quality outside 0..1
    std::array<std::string, 2> texts;  // of values given as numbers only, for the search
  };

  void solveCore(UnitSystem units, const Pair& pair, Outcome& o) const {
    if (pair.first == pair.second) {
      o.refusal = engine::Refusal::NotFixed;
      o.reason = std::string(kSamePropertyTwice);
      return;
    }
    auto isKnown = [](std::size_t column) { return column <= columnIndex(engine::Property::P); };
    // The first value is the known one, as typed first in the table; a
    // second temperature or pressure after anything else becomes the known.
    if (isKnown(pair.first)) {
      o.entry = {engine::kProperties[pair.first], pair.firstText, engine::kProperties[pair.second], pair.secondText,
                 pair.firstNumber, pair.secondNumber};
    } else if (isKnown(pair.second)) {
      o.entry = {engine::kProperties[pair.second], pair.secondText, engine::kProperties[pair.first], pair.firstText,
                 pair.secondNumber, pair.firstNumber};
    } else {
      // Neither is T or P: the row is the table's own at the temperature or
      // pressure a search finds for the pair.
      // The search reads texts: a value given as a number only is given
      // its shortest text.
      std::string_view firstText = pair.firstText, secondText = pair.secondText;
      if (firstText.empty() && pair.firstNumber) firstText = o.texts[0] = shortestText(*pair.firstNumber);
      if (secondText.empty() && pair.secondNumber) secondText = o.texts[1] = shortestText(*pair.secondNumber);
      o.found = pairs_.search(units, engine::kProperties[pair.first], firstText, engine::kProperties[pair.second],
                              secondText);
      if (!o.found.found) {
        o.refusal = o.found.refusal;
        o.reason = std::move(o.found.reason);
        return;
      }
      o.entry = o.found.entry();
    }
    o.r = rows_.row(units, o.entry);
    o.ran = true;
    // A quality outside 0..1 is refused once both values read as numbers
    // and the temperature or pressure lies in its entry range.
    if (o.r.fault != engine::RowFault::NotANumber && o.r.fault != engine::RowFault::KnownOutOfRange &&
        qualityOutside(rows_.facts(), o.entry)) {
      o.ran = false;
      o.refusal = engine::Refusal::OutOfRange;
      o.reason = std::string(engine::kQualityOutsideWords);
    }
  }

  // The values a valid row (or one too wide only for its cells) shows: the
  // state's, with the typed values as typed, not as the resolution gave
  // them back through its unit conversions.
  template <std::size_t N>
  void fillValues(const Outcome& o, std::array<double, N>& values, std::array<bool, N>& hasValue) const {
    const engine::FluidFacts& facts = rows_.facts();
    for (engine::Property p : engine::kProperties) {
      const std::size_t i = columnIndex(p);
      values[i] = engine::valueOf(o.r.state, p);
      hasValue[i] = p != engine::Property::x || o.r.state.x >= 0;
    }
    values[columnIndex(o.entry.known)] = readTyped(facts, o.entry.knownText, o.entry.knownNumber).value;
    values[columnIndex(o.entry.second)] = readTyped(facts, o.entry.secondText, o.entry.secondNumber).value;
  }

  // The rows read a number as its shortest text reads (in 32 bits too).
  bool takesNumbers() const override { return true; }

  RowValues solveValues(UnitSystem units, const Pair& pair) const override {
    RowValues v;
    Outcome o;
    solveCore(units, pair, o);
    if (!o.ran) {
      v.refusal = o.refusal;
      return v;
    }
    v.valid = o.r.valid;
    v.refusal = o.r.refusal;
    if (!v.valid) return v;
    v.kind = o.r.kind;
    fillValues(o, v.values, v.hasValue);
    return v;
  }

  Row solve(UnitSystem units, const Pair& pair) const override { return solveRow(units, pair, false); }
  Row solveWithFurther(UnitSystem units, const Pair& pair) const override { return solveRow(units, pair, true); }

 private:
  // The row of a pair; with further, also the properties beyond the columns
  // of its state, from the fluid's rows (while the engine's row is at hand).
  Row solveRow(UnitSystem units, const Pair& pair, bool further) const {
    Row row;
    row.texts[engine::kProperties.size() - 1] = std::string(engine::kInvalidText);
    Outcome o;
    solveCore(units, pair, o);
    if (!o.ran) {
      row.refusal = o.refusal;
      row.reason = std::move(o.reason);
      if (further) row.further = engine::FurtherValues::allAbsent(row.reason);
      return row;
    }
    if (further) row.further = rows_.further(units, o.r);
    const engine::FluidFacts& facts = rows_.facts();
    engine::FluidRow& r = o.r;
    for (std::size_t i = 0; i < r.texts.size(); ++i) row.texts[i] = std::move(r.texts[i]);
    row.valid = r.valid;
    if (!r.valid) {
      row.refusal = r.refusal;
      row.reason = std::move(r.reason);
      if (r.fault != engine::RowFault::TooWideToShow) return row;
      row.widthOnly = true;
    }
    row.phase = r.phaseWords;
    row.kind = r.kind;
    fillValues(o, row.values, row.hasValue);
    if (row.widthOnly) {
      // What the cells can show of it: each text that fits its cell, printed
      // by the masks the resolution chose.
      const engine::DisplayMasks& m = r.masks;
      const engine::ResolvedState<double>& st = r.state;
      std::array<std::string, 7> texts{engine::formatWithMask(m.T, st.T), engine::formatWithMask(m.P, st.P),
                                       engine::formatWithMask(m.v, st.v), engine::formatWithMask(m.u, st.u),
                                       engine::formatWithMask(m.h, st.h), engine::formatWithMask(m.s, st.s),
                                       std::string()};
      if (st.x >= 0) {
        texts[6] = engine::formatWithMask(m.x, st.x);
      } else if (st.x == -1) {
        texts[6] = std::string(facts.compressedLiquidText);
      }
      for (std::size_t i = 0; i < texts.size(); ++i) {
        row.texts[i] = static_cast<int>(texts[i].size()) <= engine::kCells[i].width() ? std::move(texts[i])
                                                                                       : std::string();
      }
    }
    return row;
  }

  const engine::FluidRows& rows_;
  PairSearch pairs_;
};

}  // namespace

FluidSubstance::FluidSubstance(std::unique_ptr<const engine::FluidRows> rows) : rows_(std::move(rows)) {
  const engine::Heading& heading = facts().heading;
  for (std::size_t i = 0; i < heading.size(); ++i) {
    const engine::HeadingColumn& h = heading[i];
    columns_.push_back(Column{headingWord(h.name), headingWord(h.si), headingWord(h.english), std::string(h.name),
                              std::string(h.si), std::string(h.english), engine::kCells[i].width()});
  }
}

FluidSubstance::FluidSubstance(std::unique_ptr<const engine::FluidRows> rows, const fluids::CatalogueEntry& member,
                               fluids::Reference reference)
    : FluidSubstance(std::move(rows)) {
  member_ = &member;
  reference_ = reference;
}

namespace {
constexpr std::array<SubstanceOption, 1> kReferenceOptions{{
    {"--reference",
     "the reference state: IIR (h = 200 kJ/kg, s = 1 kJ/kg-K for the saturated liquid at 0 C), ASHRAE (h = 0, "
     "s = 0 for the saturated liquid at -40 C) or NBP (h = 0, s = 0 for the saturated liquid at the normal "
     "boiling point)"},
}};
constexpr std::array<SubstanceOption, 2> kEosOptions{{
    {"--eos", "the equation of state: the table's own model (the default), or reference (IAPWS-95 for Steam), the "
              "reference equation of the fluid"},
    kReferenceOptions[0],
}};

std::optional<fluids::Reference> referenceNamed(std::string_view text) {
  const std::string t = lowered(text);
  if (t == "iir") return fluids::Reference::IIR;
  if (t == "ashrae") return fluids::Reference::ASHRAE;
  if (t == "nbp") return fluids::Reference::NBP;
  return std::nullopt;
}
}  // namespace

std::span<const SubstanceOption> FluidSubstance::options() const {
  if (member_) return kReferenceOptions;
  if (fluids::referenceEquationOf(name())) return kEosOptions;
  return {};
}

Configured FluidSubstance::configure(std::span<const OptionValue> given, UnitSystem /*units*/) const {
  Configured c;
  const OptionValue* eos = nullptr;
  const OptionValue* referenceGiven = nullptr;
  for (const OptionValue& o : given) {
    if (o.name == "--eos") eos = &o;
    if (o.name == "--reference") referenceGiven = &o;
  }
  // The equation: this fluid's own, or the reference equation --eos asks for
  // (the table's model, the default, keeps its own reference state).
  const fluids::CatalogueEntry* equation = member_;
  if (eos && !member_) {
    const std::string t = lowered(eos->text);
    const bool steam = name() == "Steam";
    if (t == "reference" || (steam && t == "iapws-95")) {
      equation = fluids::referenceEquationOf(name());
    } else if (!(t == "table" || (steam && t == "if97"))) {
      c.problem = "--eos: " + inQuotes(eos->text) + " is not " + (steam ? "IF97 or IAPWS-95" : "table or reference");
      return c;
    }
  }
  if (!equation) {
    if (referenceGiven) c.problem = "--reference is for a reference equation: add --eos reference";
    return c;
  }
  fluids::Reference reference = equation->reference;
  if (referenceGiven) {
    const std::optional<fluids::Reference> r = referenceNamed(referenceGiven->text);
    if (!r) {
      c.problem = "--reference: " + inQuotes(referenceGiven->text) + " is not IIR, ASHRAE or NBP";
      return c;
    }
    reference = *r;
  }
  if (equation == member_ && !referenceGiven) return c;  // the fluid as it is
  fluids::RowsMade made = fluids::makeRows(*equation, reference);
  if (!made.rows) {
    c.problem = std::string(referenceGiven ? "--reference: " : "--eos: ") + made.problem;
    return c;
  }
  c.substance = std::make_unique<FluidSubstance>(std::move(made.rows), *equation, reference);
  return c;
}

std::string FluidSubstance::rangeText(UnitSystem units) const {
  const engine::FluidFacts& f = facts();
  const engine::KnownLimits& k = f.known(units);
  const engine::CriticalPoint& c = f.critical(units);
  const std::string T(columns_[0].unit(units)), P(columns_[1].unit(units));
  const engine::PressureCap* cap = f.cap(units);
  return "T " + limitText(k.T.lo) + " to " + limitText(k.T.hi) + " " + T + ", P above 0 up to " + limitText(k.Pmax) +
         " " + P +
         (cap ? " (above " + limitText(cap->above) + " " + T + " up to " + limitText(cap->Pmax) + " " + P + ")"
              : std::string()) +
         "; critical point " + shortestText(c.T) + " " + T + ", " + shortestText(c.P) + " " + P + "; reference " +
         std::string(f.referenceLabel) + " " + std::string(f.reference(units));
}

// "h = 0 and s = 0 for the saturated liquid at -40.0 C": the property the
// settings line names before its reference ("hf= 0 ref:"), and s.
std::string FluidSubstance::referenceWords(UnitSystem units) const {
  if (member_) {
    switch (reference_) {
      case fluids::Reference::IIR: return "h = 200 kJ/kg and s = 1 kJ/kg-K for the saturated liquid at 0 C (IIR)";
      case fluids::Reference::ASHRAE: return "h = 0 and s = 0 for the saturated liquid at -40 C (ASHRAE)";
      case fluids::Reference::NBP:
        return "h = 0 and s = 0 for the saturated liquid at the normal boiling point (NBP)";
      case fluids::Reference::Equation: break;
    }
  }
  const std::string_view label = facts().referenceLabel;
  return std::string(label.substr(0, 1)) + " = 0 and s = 0 for the saturated liquid at " +
         std::string(facts().reference(units));
}

// The lowest pressure of any resolved state (the trusted range's bound) and
// that of the saturated vapour, found by bisection on the rows themselves,
// each with why nothing below it is shown.
std::string FluidSubstance::limitsText(UnitSystem units) const {
  const engine::FluidFacts& f = facts();
  const engine::ResolvedLimits& lim = f.resolved(units);
  const engine::KnownLimits& k = f.known(units);
  const std::string T(columns_[0].unit(units)), P(columns_[1].unit(units));
  auto row = [&](engine::Property known, double value, std::string_view x) {
    const std::string text = shortestText(value);
    return rows_->row(units, engine::RowEntry{known, text, engine::Property::x, x});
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
  const engine::FluidRow vapour = row(engine::Property::T, lowestT, "1");
  const engine::FluidRow liquid = vapour.valid ? vapour : row(engine::Property::T, lowestT, "0");
  const double lowestSaturation = liquid.valid ? liquid.state.P : 0.0;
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
  const double Pc = f.critical(units).P;
  double good = 0.5 * Pc, bad = std::max(floor, 1e-9) * 0.5;
  if (!row(engine::Property::P, good, "1").valid || row(engine::Property::P, bad, "1").valid) return out;
  for (int i = 0; i < 60 && good > bad * (1 + 1e-6); ++i) {
    const double mid = std::sqrt(good * bad);
    (row(engine::Property::P, mid, "1").valid ? good : bad) = mid;
  }
  out += "; the saturated vapour (x = 1) from P " + shown(good) + " " + P;
  const engine::FluidRow below = row(engine::Property::P, bad, "1");
  if (atLowest(good)) {
    out += " (" + lowestWords + ")";
  } else if (below.fault == engine::RowFault::OutsideTrustedRange &&
             below.state.T < static_cast<double>(lim.Tmin)) {
    out += " (below it its temperature lies below " + limitText(k.T.lo) + " " + T + ")";
  } else if (below.fault == engine::RowFault::OutsideTrustedRange &&
             below.state.s > static_cast<double>(lim.s.hi)) {
    out += " (below it its entropy lies above the trusted " + bound(lim.s.hi) + " " +
           std::string(columns_[5].unit(units)) + ")";
  } else if (below.fault == engine::RowFault::OutsideTrustedRange &&
             below.state.v > static_cast<double>(lim.v.hi)) {
    out += " (below it its volume lies above the trusted " + bound(lim.v.hi) + " " +
           std::string(columns_[2].unit(units)) + ")";
  } else {
    out += " (below it " + std::string(engine::faultWords(below.fault)) + ")";
  }
  return out;
}

std::string FluidSubstance::formatLike(std::size_t column, double value) const {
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

std::unique_ptr<Solver> FluidSubstance::makeSolver() const { return std::make_unique<FluidSolver>(*rows_); }

}  // namespace props
