#include "fluids/Rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/DisplayMasks.h"
#include "engine/Formatting.h"
#include "engine/NumberReading.h"
#include "engine/RowReasons.h"
#include "fluids/DataFiles.h"
#include "fluids/ReferenceState.h"
#include "transport/FluidTransport.h"
#include "helmholtz/Flash.h"
#include "units/Units.h"

namespace fluids {
namespace {

using engine::Property;
using engine::RowFault;
using engine::UnitSystem;

// Display units from the engine's SI: C, MPa, m3/kg, kJ/kg, kJ/(kg K); or F,
// psia, ft3/lbm, Btu/lbm, Btu/(lbm R) with the International Table Btu.
struct Display {
  bool english = false;
  double T(double kelvin) const {
    return english ? kelvin * units::kRankinePerKelvin - units::kRankineAtZeroFahrenheit
                   : kelvin - units::kKelvinAtZeroCelsius;
  }
  double kelvin(double t) const {
    return english ? (t + units::kRankineAtZeroFahrenheit) / units::kRankinePerKelvin
                   : t + units::kKelvinAtZeroCelsius;
  }
  double P(double pascal) const { return english ? pascal / units::kPascalPerPsi : pascal / 1e6; }
  double pascal(double p) const { return english ? p * units::kPascalPerPsi : p * 1e6; }
  double v(double m3kg) const { return english ? m3kg / units::kCubicMetrePerKgPerCubicFootPerLbm : m3kg; }
  double m3kg(double v) const { return english ? v * units::kCubicMetrePerKgPerCubicFootPerLbm : v; }
  double e(double jkg) const { return english ? jkg / units::kJoulePerKgPerBtuPerLbm : jkg / 1e3; }
  double jkg(double e) const { return english ? e * units::kJoulePerKgPerBtuPerLbm : e * 1e3; }
  double s(double jkgK) const {
    return english ? jkgK / (units::kJoulePerKgPerBtuPerLbm * units::kRankinePerKelvin) : jkgK / 1e3;
  }
  double jkgK(double s) const {
    return english ? s * units::kJoulePerKgPerBtuPerLbm * units::kRankinePerKelvin : s * 1e3;
  }
};

// A limit as the float the facts keep, rounded outward so that the typed
// limit itself passes.
float below(double v) { return std::nextafter(static_cast<float>(v), -INFINITY); }
float above(double v) { return std::nextafter(static_cast<float>(v), INFINITY); }

// The flash pair of a known T or P and a second property, or none (the same
// property twice).
std::optional<helmholtz::Pair> pairOf(Property known, Property second) {
  using helmholtz::Pair;
  const bool T = known == Property::T;
  switch (second) {
    case Property::T: return T ? std::nullopt : std::optional{Pair::TP};
    case Property::P: return T ? std::optional{Pair::TP} : std::nullopt;
    case Property::v: return T ? Pair::Tv : Pair::Pv;
    case Property::u: return T ? Pair::Tu : Pair::Pu;
    case Property::h: return T ? Pair::Th : Pair::Ph;
    case Property::s: return T ? Pair::Ts : Pair::Ps;
    case Property::x: return T ? Pair::Tx : Pair::Px;
  }
  return std::nullopt;
}

// A chart's top pressure: the value rounded up to 1, 2, 3 or 5 times a decade.
double roundedUp(double p) {
  const double decade = std::pow(10.0, std::floor(std::log10(p)));
  for (double m : {1.0, 2.0, 3.0, 5.0, 10.0}) {
    if (m * decade >= p * (1 - 1e-12)) return m * decade;
  }
  return 10 * decade;
}

class HelmholtzRows final : public engine::FluidRows {
 public:
  HelmholtzRows(const CatalogueEntry& entry, helmholtz::Fluid fluid, ReferenceOffsets offsets, Reference reference)
      : fluid_(std::move(fluid)), offsets_(offsets), transport_(entry.file, entry.name, fluid_) {
    const helmholtz::Limits lim = fluid_.limits();
    const helmholtz::CriticalPoint c = fluid_.critical();
    facts_.name = entry.name;
    facts_.programName = "Fluids";
    facts_.title = fluid_.title();
    facts_.heading = engine::kStateHeading;
    facts_.compressedLiquidText = "";
    facts_.compressedLiquidWords = "compressed liquid";
    facts_.glide = fluid_.isBlend();
    for (const bool english : {false, true}) {
      const Display d{english};
      engine::KnownLimits& known = english ? facts_.knownEnglish : facts_.knownSi;
      known = {{below(d.T(lim.Tmin)), above(d.T(lim.Tmax))}, above(d.P(lim.pmax))};
      engine::ResolvedLimits& resolved = english ? facts_.resolvedEnglish : facts_.resolvedSi;
      resolved.Tmin = below(d.T(lim.Tmin));
      resolved.P = {static_cast<float>(d.P(fluid_.triple().p)), above(d.P(lim.pmax))};
      resolved.v = {below(d.v(1 / lim.rhomax)), INFINITY};
      resolved.u = resolved.h = resolved.s = {-INFINITY, INFINITY};
      resolved.vFullMin = d.v(1 / lim.rhomax);
      resolved.vVapourMin = below(d.v(1 / c.rho));
      // The critical point as the range words print it: to a thousandth of
      // the display unit, the paper's own digits being no finer.
      auto thousandth = [](double v) { return std::round(v * 1000) / 1000; };
      (english ? facts_.criticalEnglish : facts_.criticalSi) = {thousandth(d.T(c.T)), thousandth(d.P(c.p))};
      // The charts' region, where the fluid's cycles run rather than the
      // whole range of its equation: from 40 K below the normal boiling
      // point to 100 K above the critical point, up to three times the
      // critical pressure, each inside the equation's range.
      const double Tlo = std::max(lim.Tmin, fluid_.normalBoiling().value_or(lim.Tmin) - 40);
      const double Thi = std::min(lim.Tmax, c.T + 100);
      (english ? facts_.chartRegionEnglish : facts_.chartRegionSi) =
          std::array<double, 3>{std::ceil(d.T(Tlo)), std::floor(d.T(Thi)), 1e300};
      (english ? facts_.chartPmaxEnglish : facts_.chartPmaxSi) = roundedUp(d.P(std::min(lim.pmax, 3 * c.p)));
    }
    setReference(reference);
    Tmin_ = lim.Tmin;
    Tmax_ = lim.Tmax;
    pmax_ = lim.pmax;
  }

  const engine::FluidFacts& facts() const override { return facts_; }

  bool qualityCellSkipped(double known, Property knownProperty, UnitSystem units) const override {
    const engine::CriticalPoint& c = facts_.critical(units);
    return knownProperty == Property::T ? known >= c.T : known >= c.P;
  }

  using engine::FluidRows::row;
  engine::FluidRow row(UnitSystem units, const engine::RowEntry& entry, engine::RowScratch*) const override {
    engine::FluidRow out;
    const Display d{units == UnitSystem::English};
    const Property knownProperty = entry.known == Property::T ? Property::T : Property::P;
    const auto known = engine::readTypedValue<double>(entry.knownText, entry.knownNumber);
    const auto second = engine::readTypedValue<double>(entry.secondText, entry.secondNumber);
    double secondValue = second.value;
    if (entry.second == Property::x) secondValue = std::clamp(secondValue, 0.0, 1.0);
    out.storedKnown = known.value;
    out.storedSecond = secondValue;

    std::optional<helmholtz::Flash> flash;
    if (!known.wellFormed || !second.wellFormed) {
      out.fault = RowFault::NotANumber;
    } else if (const Property missed = rangeMiss(d, knownProperty, known.value, entry.second, second.value);
               missed != Property::x) {
      out.fault = RowFault::KnownOutOfRange;
      out.rangeMissed = missed;
    } else if (const auto pair = pairOf(knownProperty, entry.second); !pair) {
      out.fault = RowFault::UnknownPair;
    } else {
      // The pair in the engine's units, on the equation's own reference state.
      const bool TFirst = knownProperty == Property::T || entry.second != Property::T;
      const double k = toEngine(d, knownProperty, known.value);
      const double s = toEngine(d, entry.second, secondValue);
      flash = helmholtz::flash(fluid_, *pair, TFirst ? k : s, TFirst ? s : k);
      out.fault = faultOf(*flash, *pair);
    }
    if (out.fault == RowFault::None) {
      const helmholtz::Flash& f = *flash;
      out.state = {d.T(f.state.T),
                   d.P(f.state.p),
                   d.v(1 / f.state.rho),
                   d.e(f.state.u + offsets_.h),
                   d.e(f.state.h + offsets_.h),
                   d.s(f.state.s + offsets_.s),
                   f.x >= 0 ? f.x : (f.phase == helmholtz::Phase::CompressedLiquid ? -1.0 : -2.0)};
      engine::DisplayMasks m =
          engine::chooseDisplayMasks(out.state.T, out.state.P, out.state.v, out.state.u, out.state.h);
      m.x = out.state.x >= 0 ? engine::kQualityMask : "";
      out.masks = m;
      out.texts = {engine::formatWithMask(m.T, out.state.T), engine::formatWithMask(m.P, out.state.P),
                   engine::formatWithMask(m.v, out.state.v), engine::formatWithMask(m.u, out.state.u),
                   engine::formatWithMask(m.h, out.state.h), engine::formatWithMask(m.s, out.state.s),
                   out.state.x >= 0 ? engine::formatWithMask(m.x, out.state.x) : std::string()};
      for (std::size_t i = 0; i < out.texts.size(); ++i) {
        if (static_cast<int>(out.texts[i].size()) > engine::kCells[i].width()) out.fault = RowFault::TooWideToShow;
      }
      out.phase = f.x >= 0                                        ? engine::RowPhase::SaturatedMixture
                  : f.phase == helmholtz::Phase::CompressedLiquid ? engine::RowPhase::CompressedLiquid
                  : f.phase == helmholtz::Phase::Supercritical    ? engine::RowPhase::Supercritical
                                                                  : engine::RowPhase::SuperheatedVapour;
    }
    out.valid = out.fault == RowFault::None;
    if (!out.valid) {
      for (std::string& text : out.texts) text.clear();
      out.texts[6] = engine::kInvalidText;
      out.refusal = engine::refusalOf(out.fault);
      out.reason = reasonOf(units, entry, out, flash);
    }
    if (out.valid || out.fault == RowFault::TooWideToShow) {
      out.phaseWords = engine::phaseWords(facts_.compressedLiquidWords, out);
      out.kind = engine::stateKindOf(out);
    }
    return out;
  }

  // The properties beyond the seven columns of the row's state, from the
  // equation at the row's own T and rho = 1/v. A saturated liquid or vapour
  // (x = 0 or 1; a blend's bubble or dew state) is a single-phase state on
  // its side of the dome; a liquid-vapour mixture has only its density.
  // How closely (relatively) the row's density must give its pressure back:
  // a thousand times the flash's own tolerance, for the units' conversions.
  static constexpr double kDensityCheck = 1e-6;

  engine::FurtherValues further(UnitSystem units, const engine::FluidRow& row) const override {
    using engine::Further;
    if (!row.valid && row.fault != RowFault::TooWideToShow) {
      return engine::FurtherValues::allAbsent(row.reason.empty() ? std::string_view("no state") : row.reason);
    }
    const Display d{units == UnitSystem::English};
    const double T = d.kelvin(row.state.T);
    const double rho = 1.0 / d.m3kg(row.state.v);
    engine::FurtherValues out;
    // The equation's cp, cv and (drho/dp)_T at the state, for the transport
    // correlations' critical enhancement.
    std::array<double, 3> derivatives{};
    const bool mixture = row.state.x > 0 && row.state.x < 1;
    if (mixture) {
      out = engine::FurtherValues::allAbsent(engine::kUndefinedInMixture);
      if (std::isfinite(rho) && rho > 0) out.set(Further::Density, rho);
    } else {
      // The equation at (T, rho) must give back the row's pressure, to what
      // a relative change of the density by kDensityCheck moves it, before
      // its derivatives are shown as the row's. (A saturated liquid far
      // below its critical point, whose pressure is tiny beside its bulk
      // modulus, gives its vapour pressure back only so closely.)
      const helmholtz::Properties p = fluid_.at(T, rho);
      const double P = d.pascal(row.state.P);
      if (std::fabs(p.p - P) <= kDensityCheck * (std::fabs(P) + rho * std::fabs(p.dpdrho))) {
        engine::setThermodynamic(out, {T, rho, p.cv, p.cp, p.w, p.dpdT, p.dpdrho});
        if (p.finite && p.dpdrho > 0) derivatives = {p.cp, p.cv, 1 / p.dpdrho};
      } else {
        out = engine::FurtherValues::allAbsent("the state at the row's T and v does not give its pressure back");
      }
    }
    transportOf(out, {T, rho, d.pascal(row.state.P), mixture, derivatives[0], derivatives[1], derivatives[2]});
    engine::setGroups(out);
    return out;
  }

 private:
  // The transport properties and the surface tension of the state at (T,
  // rho) from the fluid's correlations, "n/a" naming the fluid where none
  // is built; the surface tension, a property of the saturated interface at
  // T, applies to a mixture too.
  void transportOf(engine::FurtherValues& out, const transport::TransportState& state) const {
    transport_.fill(out, state);
  }

  void setReference(Reference reference) {
    const Display si{false}, english{true};
    switch (reference) {
      case Reference::IIR:
        facts_.referenceLabel = "hf=200 ref:";
        facts_.referenceSi = "0.0 C";
        facts_.referenceEnglish = "32.0 F";
        break;
      case Reference::ASHRAE:
        facts_.referenceLabel = "hf= 0 ref:";
        facts_.referenceSi = "-40.0 C";
        facts_.referenceEnglish = "-40.0 F";
        break;
      case Reference::NBP:
        facts_.referenceLabel = "hf= 0 ref:";
        referenceSi_ = "NBP";
        facts_.referenceSi = referenceSi_;
        facts_.referenceEnglish = referenceSi_;
        break;
      case Reference::Equation:
        facts_.referenceLabel = "uf= 0 ref:";
        referenceSi_ = engine::formatWithMask("###.##", si.T(fluid_.triple().T));
        referenceEnglish_ = engine::formatWithMask("###.###", english.T(fluid_.triple().T));
        facts_.referenceSi = referenceSi_;
        facts_.referenceEnglish = referenceEnglish_;
        break;
    }
  }

  // A typed T or P outside the equation's range, the temperature first;
  // Property::x when none is. The limits are compared in display units, with
  // the slack of the conversion's last bits.
  Property rangeMiss(const Display& d, Property known, double knownValue, Property second,
                     double secondValue) const {
    const bool secondRanged = second == Property::T || second == Property::P;
    const bool hasT = known == Property::T || (secondRanged && second == Property::T);
    const bool hasP = known == Property::P || (secondRanged && second == Property::P);
    const double T = known == Property::T ? knownValue : secondValue;
    const double P = known == Property::P ? knownValue : secondValue;
    constexpr double slack = 1e-12;
    const double lo = d.T(Tmin_), hi = d.T(Tmax_);
    if (hasT && !(T >= lo - slack * std::fabs(lo) - slack && T <= hi + slack * std::fabs(hi) + slack)) {
      return Property::T;
    }
    if (hasP && !(P > 0 && P <= d.P(pmax_) * (1 + slack))) return Property::P;
    return Property::x;
  }

  // A typed value in the engine's units, on the equation's own reference
  // state; a temperature or pressure within the slack of a limit is the limit.
  double toEngine(const Display& d, Property p, double value) const {
    switch (p) {
      case Property::T: return std::clamp(d.kelvin(value), Tmin_, Tmax_);
      case Property::P: return std::min(d.pascal(value), pmax_);
      case Property::v: return d.m3kg(value);
      case Property::u:
      case Property::h: return d.jkg(value) - offsets_.h;
      case Property::s: return d.jkgK(value) - offsets_.s;
      case Property::x: return value;
    }
    return value;
  }

  static RowFault faultOf(const helmholtz::Flash& f, helmholtz::Pair pair) {
    using helmholtz::FlashStatus;
    switch (f.status) {
      case FlashStatus::Ok: return RowFault::None;
      case FlashStatus::OutOfRange: return RowFault::OutsideTrustedRange;
      case FlashStatus::QualityAboveCritical: return RowFault::QualityAboveCritical;
      case FlashStatus::NotUnique:
        return pair == helmholtz::Pair::TP ? RowFault::SaturationLineUnfixed : RowFault::NotUnique;
      case FlashStatus::NoState: return RowFault::NoRoot;
      case FlashStatus::NotConverged: return RowFault::UnsoundSaturation;
    }
    return RowFault::NoRoot;
  }

  std::string reasonOf(UnitSystem units, const engine::RowEntry& entry, const engine::FluidRow& row,
                       const std::optional<helmholtz::Flash>& flash) const {
    if (row.fault == RowFault::KnownOutOfRange) return engine::rangeWords(facts_, units, entry, row.rangeMissed);
    if (flash && flash->status == helmholtz::FlashStatus::OutOfRange) return boundWords(units, flash->bound);
    if (flash && flash->status == helmholtz::FlashStatus::NotConverged) {
      return "the state could not be solved to the entered values";
    }
    return std::string(engine::faultWords(row.fault));
  }

  // Why a state lies outside the equation's range, naming the bound.
  std::string boundWords(UnitSystem units, helmholtz::Bound bound) const {
    const Display d{units == UnitSystem::English};
    const std::string T = engine::unitWord(facts_.heading, units, Property::T);
    const std::string P = engine::unitWord(facts_.heading, units, Property::P);
    auto number = [](double v) { return engine::shortestText(std::round(v * 1000) / 1000); };
    switch (bound) {
      case helmholtz::Bound::Tmin:
        return "the state lies below the equation's range, from " + number(d.T(Tmin_)) + " " + T;
      case helmholtz::Bound::Tmax:
        return "the state lies above the equation's range, up to " + number(d.T(Tmax_)) + " " + T;
      case helmholtz::Bound::Pmin: return "the state lies below the equation's range of pressure";
      case helmholtz::Bound::Pmax:
        return "the state lies above the equation's range, up to " + number(d.P(pmax_)) + " " + P;
      case helmholtz::Bound::RhoMax: return "the state lies beyond the equation's highest density";
      default: break;
    }
    return "the state lies outside the equation's range";
  }

  helmholtz::Fluid fluid_;
  ReferenceOffsets offsets_;
  engine::FluidFacts facts_;
  std::string referenceSi_, referenceEnglish_;
  double Tmin_ = 0, Tmax_ = 0, pmax_ = 0;
  transport::FluidTransport transport_;
};

}  // namespace

std::vector<RowsMade> makeRows(const CatalogueEntry& entry, std::span<const Reference> references) {
  std::vector<RowsMade> out;
  for (const DataFile& file : dataFiles()) {
    if (file.name != entry.file) continue;
    // The data file read once, its fluid copied into the rows of each
    // reference state.
    helmholtz::FluidBuild built = helmholtz::Fluid::fromText(file.text);
    for (const Reference reference : references) {
      if (!built.fluid) {
        out.push_back({nullptr, std::string(entry.name) + ": " + built.problem});
        continue;
      }
      const ReferenceSetting setting = referenceOffsets(*built.fluid, reference);
      if (!setting.offsets) {
        out.push_back({nullptr, setting.problem});
        continue;
      }
      out.push_back({std::make_unique<HelmholtzRows>(entry, *built.fluid, *setting.offsets, reference), {}});
    }
    return out;
  }
  for (std::size_t i = 0; i < references.size(); ++i) {
    out.push_back({nullptr, "no data file for " + std::string(entry.name)});
  }
  return out;
}

RowsMade makeRows(const CatalogueEntry& entry, Reference reference) {
  return std::move(makeRows(entry, std::span<const Reference>(&reference, 1)).front());
}

}  // namespace fluids
