#include "SweepCore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <utility>

namespace sweep {

bool Options::wants(std::string_view substance) const {
  return substances.empty() || std::find(substances.begin(), substances.end(), substance) != substances.end();
}

bool Options::wants(UnitSystem u) const { return units.empty() || units == unitsName(u); }

std::optional<Options> parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    auto next = [&]() -> std::string { return hasValue ? argv[++i] : std::string(); };
    if (a == "--full") {
      o.grid = Grid::Full;
    } else if (a == "--smoke") {
      o.grid = Grid::Smoke;
    } else if ((a == "--substance" || a == "--fluid") && hasValue) {
      // A comma-separated list, or the option given again.
      std::istringstream list(next());
      for (std::string name; std::getline(list, name, ',');) {
        if (!name.empty()) o.substances.push_back(name);
      }
    } else if (a == "--units" && hasValue) {
      o.units = next();
      if (o.units != "SI" && o.units != "English") return std::nullopt;
    } else if (a == "--failures" && hasValue) {
      o.failures = next();
    } else if (a == "--dump" && hasValue) {
      o.dump = next();
    } else if (a == "--show" && hasValue) {
      o.show = std::atoi(next().c_str());
    } else {
      return std::nullopt;
    }
  }
  return o;
}

std::string trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

std::string typed(double value, int significant, int maxDecimals) {
  if (value == 0 || !std::isfinite(value)) return "0";
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  const int decimals = std::clamp(significant - 1 - magnitude, 0, maxDecimals);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

std::vector<double> spread(double lo, double hi, int n, bool logarithmic) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) {
    const double f = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
    out.push_back(logarithmic ? lo * std::pow(hi / lo, f) : lo + (hi - lo) * f);
  }
  return out;
}

std::string exponentText(std::string_view shown) {
  const std::string text(shown);
  const std::size_t first = text.find_first_of("123456789");
  int significant = 0;
  if (first != std::string::npos) {
    for (std::size_t i = first; i < text.size(); ++i) significant += text[i] >= '0' && text[i] <= '9';
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*e", std::clamp(significant - 1, 6, 20), std::strtod(text.c_str(), nullptr));
  return buf;
}

const char* unitsName(UnitSystem u) { return u == UnitSystem::English ? "English" : "SI"; }

const char* faultName(engine::RowFault fault) {
  using engine::RowFault;
  switch (fault) {
    case RowFault::None: return "none";
    case RowFault::NotANumber: return "not a number";
    case RowFault::KnownOutOfRange: return "known value out of range";
    case RowFault::UnknownPair: return "unknown pair";
    case RowFault::QualityAboveCritical: return "quality above the critical point";
    case RowFault::SaturationLineUnfixed: return "T and P on the saturation line";
    case RowFault::UnsoundSaturation: return "unsound saturation state";
    case RowFault::NoRoot: return "no state";
    case RowFault::NotFinite: return "not finite";
    case RowFault::LiquidBelowSaturation: return "liquid below saturation";
    case RowFault::NotUnique: return "not unique";
    case RowFault::OutsideTrustedRange: return "outside the trusted range";
    case RowFault::TooWideToShow: return "too wide to show";
  }
  return "?";
}

char knownLetter(Property p) { return p == Property::P ? 'P' : 'T'; }

char secondLetter(Property p) { return "tpvuhsx"[std::min<std::size_t>(static_cast<std::size_t>(p), 6)]; }

std::string pairName(Property known, Property second) {
  return std::string(1, knownLetter(known)) + "," + secondLetter(second);
}

ShownNumber readShown(std::string_view written) {
  ShownNumber n;
  n.text = trimmed(written);
  if (n.text.empty()) return n;
  n.present = true;
  char* end = nullptr;
  n.value = std::strtod(n.text.c_str(), &end);
  const bool digitsOnly = n.text.find_first_not_of("0123456789.-") == std::string::npos;
  n.finite = digitsOnly && end == n.text.c_str() + n.text.size() && std::isfinite(n.value);
  const auto point = n.text.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(n.text.size() - point - 1);
  n.half = 0.5 * std::pow(10.0, -decimals);
  return n;
}

void walkPairs(PairGrid& grid, const std::function<void(const Pair&)>& visit) {
  for (const Property known : {Property::T, Property::P}) {
    const std::vector<std::string> knowns = grid.knownTexts(known);
    for (const Property second : engine::kProperties) {
      if (second == known) continue;
      for (const std::string& k : knowns) {
        for (const std::string& s : grid.secondTexts(known, k, second)) visit(Pair{known, k, second, s});
      }
    }
  }
}

void Counts::time(const std::string& pair, const std::string& row, double ms) {
  PairTime& t = timeBy[pair];
  ++t.rows;
  t.totalMs += ms;
  t.slowestMs = std::max(t.slowestMs, ms);
  totalMs += ms;
  if (ms > slowestMs) {
    slowestMs = ms;
    slowestRow = row;
  }
}

void Counts::add(const Counts& o) {
  rows += o.rows;
  valid += o.valid;
  compressedLiquid += o.compressedLiquid;
  invalid += o.invalid;
  inconsistent += o.inconsistent;
  nonFinite += o.nonFinite;
  unchecked += o.unchecked;
  reentries += o.reentries;
  edge += o.edge;
  for (const auto& [k, n] : o.invalidBy) invalidBy[k] += n;
  for (const auto& [k, n] : o.failingBy) failingBy[k] += n;
  for (const auto& [k, t] : o.timeBy) {
    PairTime& mine = timeBy[k];
    mine.rows += t.rows;
    mine.totalMs += t.totalMs;
    mine.slowestMs = std::max(mine.slowestMs, t.slowestMs);
  }
  for (const auto& [name, byPair] : o.tallies) {
    for (const auto& [k, n] : byPair) tallies[name][k] += n;
  }
  totalMs += o.totalMs;
  if (o.slowestMs > slowestMs) {
    slowestMs = o.slowestMs;
    slowestRow = o.slowestRow;
  }
}

Recorder::Recorder(std::string label, const Options& o, Sinks sinks)
    : label_(std::move(label)), show_(o.show), sinks_(sinks) {}

void Recorder::fail(const std::string& line) {
  if (sinks_.failures) *sinks_.failures << line << '\n';
  if (shown_ < show_) {
    std::cout << "  " << line << '\n';
    ++shown_;
  }
}

void Recorder::dump(const std::string& row, const std::array<std::string, 7>& texts) {
  if (!sinks_.dump) return;
  std::ostream& out = *sinks_.dump;
  out << row;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto width = static_cast<std::size_t>(engine::kCells[i].width());
    out << '|' << texts[i];
    if (texts[i].size() < width) out << std::string(width - texts[i].size(), ' ');
  }
  out << '\n';
}

void Recorder::report() const {
  std::cout.flush();
  const Counts& c = counts_;
  std::printf("%-13s rows %ld, valid %ld", label_.c_str(), c.rows, c.valid);
  if (c.compressedLiquid > 0) std::printf(", CL Approx %ld", c.compressedLiquid);
  std::printf(", Invalid %ld, inconsistent %ld, non-finite %ld", c.invalid, c.inconsistent, c.nonFinite);
  if (c.reentries > 0) std::printf(", re-entered %ld", c.reentries);
  if (c.edge > 0) std::printf(" (Invalid at a range edge within rounding %ld)", c.edge);
  if (!c.slowestRow.empty()) {
    std::printf(", slowest row %.3f ms (%s), mean %.1f us", c.slowestMs, c.slowestRow.c_str(),
                1000 * c.totalMs / static_cast<double>(std::max(1L, c.rows)));
  }
  std::printf("\n");
  if (!c.timeBy.empty()) {
    std::printf("      time by pair (mean us, slowest ms):");
    for (const auto& [pair, t] : c.timeBy) {
      std::printf(" %s %.0f %.2f;", pair.c_str(), 1000 * t.totalMs / static_cast<double>(std::max(1L, t.rows)),
                  t.slowestMs);
    }
    std::printf("\n");
  }
  if (!c.invalidBy.empty()) {
    std::printf("      Invalid by reason:");
    for (const auto& [why, n] : c.invalidBy) std::printf(" %s %ld;", why.c_str(), n);
    std::printf("\n");
  }
  for (const auto& [name, byPair] : c.tallies) {
    long all = 0;
    for (const auto& e : byPair) all += e.second;
    std::printf("      %s %ld:", name.c_str(), all);
    for (const auto& [pair, n] : byPair) std::printf(" %s %ld", pair.c_str(), n);
    std::printf("\n");
  }
  if (c.unchecked > 0) std::printf("      rows without a sound model state to check against: %ld\n", c.unchecked);
  if (!c.failingBy.empty()) {
    std::printf("      failing rows by pair:");
    for (const auto& [pair, n] : c.failingBy) std::printf(" %s %ld", pair.c_str(), n);
    std::printf("\n");
  }
  std::fflush(stdout);
}

std::string describe(std::string_view label, const Pair& pair) {
  std::string s(label);
  s += ' ';
  s += knownLetter(pair.known);
  s += '=';
  s += pair.knownText;
  s += ' ';
  s += secondLetter(pair.second);
  s += '=';
  s += pair.secondText;
  return s;
}

engine::FluidRow timedRow(const engine::FluidRows& rows, UnitSystem units, const Pair& pair, Counts& counts,
                          const std::string& label) {
  const auto t0 = std::chrono::steady_clock::now();
  engine::FluidRow r = rows.row(units, pair.entry());
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  counts.time(pairName(pair.known, pair.second), describe(label, pair), ms);
  return r;
}

namespace {

std::size_t cellOf(Property p) { return std::min<std::size_t>(static_cast<std::size_t>(p), 6); }

// An invalid row shows "Invalid" alone; a valid row shows all six numbers,
// finite, and a finite quality when it shows one.
void checkCells(const engine::FluidRow& r, const engine::FluidFacts& facts, Findings& f) {
  if (!r.valid) {
    for (std::size_t k = 0; k < 6; ++k) {
      if (!trimmed(r.texts[k]).empty()) f.problems.push_back("an Invalid row shows a value");
    }
    if (trimmed(r.texts[6]) != engine::kInvalidText) f.problems.push_back("an invalid row does not say Invalid");
    return;
  }
  for (std::size_t k = 0; k < 6; ++k) {
    const ShownNumber n = readShown(r.texts[k]);
    if (!n.present) f.problems.push_back(std::string("blank cell ") + "tpvuhs"[k]);
    else if (!n.finite) f.nonFinite = true;
  }
  const std::string x = trimmed(r.texts[6]);
  if (!x.empty() && x != facts.compressedLiquidText && !readShown(x).finite) f.nonFinite = true;
  for (const Property p : engine::kProperties) {
    if (!std::isfinite(engine::valueOf(r.state, p))) f.nonFinite = true;
  }
}

// A valid row lies within the entry range, whether its temperature and
// pressure were typed or solved: the shown T within the range of a known
// temperature and the shown P no higher than a known pressure may be (the
// lower cap above its temperature where the fluid has one), each within
// half a unit of its last shown digit.
void checkRange(const engine::FluidRow& r, const engine::FluidFacts& facts, UnitSystem units, Findings& f) {
  const ShownNumber T = readShown(r.texts[0]), P = readShown(r.texts[1]);
  const engine::KnownLimits& known = facts.known(units);
  std::ostringstream o;
  o.precision(9);
  if (T.value + T.half < known.T.lo || T.value - T.half > known.T.hi) {
    o << "temperature outside the entry range: shown " << T.text << ", range " << known.T.lo << " .. " << known.T.hi;
  } else {
    double Pmax = known.Pmax;
    if (const engine::PressureCap* cap = facts.cap(units); cap && T.value - T.half > cap->above) Pmax = cap->Pmax;
    if (P.value - P.half > Pmax) o << "pressure above the entry range: shown " << P.text << ", highest " << Pmax;
  }
  if (!o.str().empty()) f.problems.push_back(o.str());
}

// The row's own pair typed back from its shown texts, once as shown and once
// in exponent notation: both give the same row.
void checkExponentEntry(const engine::FluidRows& rows, UnitSystem units, const Pair& pair,
                        const engine::FluidRow& r, Findings& f) {
  const std::string knownShown = trimmed(r.texts[cellOf(pair.known)]);
  const std::string secondShown = trimmed(r.texts[cellOf(pair.second)]);
  const std::string knownExp = exponentText(knownShown), secondExp = exponentText(secondShown);
  const engine::FluidRow plain = rows.row(units, {pair.known, knownShown, pair.second, secondShown});
  const engine::FluidRow exp = rows.row(units, {pair.known, knownExp, pair.second, secondExp});
  for (std::size_t i = 0; i < plain.texts.size(); ++i) {
    if (exp.texts[i] != plain.texts[i]) {
      f.problems.push_back("typed back as " + knownExp + ", " + secondExp + " the row shows [" +
                           trimmed(exp.texts[i]) + "] in cell " + std::to_string(i + 1) + ", typed as shown [" +
                           trimmed(plain.texts[i]) + "]");
      return;
    }
  }
}

}  // namespace

bool sweepFluid(const engine::FluidRows& rows, UnitSystem units, FluidChecks& checks, Recorder& recorder) {
  const engine::FluidFacts& facts = rows.facts();
  Counts& counts = recorder.counts();
  walkPairs(checks, [&](const Pair& pair) {
    const engine::FluidRow r = timedRow(rows, units, pair, counts, recorder.label());
    ++counts.rows;
    if (!r.valid) {
      ++counts.invalid;
      ++counts.invalidBy[faultName(r.fault)];
    } else if (facts.liquidApproximated && trimmed(r.texts[6]) == facts.compressedLiquidText) {
      ++counts.compressedLiquid;
    } else {
      ++counts.valid;
    }
    Findings f;
    checks.checkShown(pair, r, f);
    checkCells(r, facts, f);
    if (r.valid && !f.nonFinite && f.problems.empty()) {
      checkRange(r, facts, units, f);
      checkExponentEntry(rows, units, pair, r, f);
      checks.checkValid(pair, r, f, counts);
    }
    recorder.dump(describe(recorder.label(), pair), r.texts);
    if (f.nonFinite) ++counts.nonFinite;
    if (!f.problems.empty()) ++counts.inconsistent;
    if (f.nonFinite || !f.problems.empty()) {
      ++counts.failingBy[pairName(pair.known, pair.second)];
      std::ostringstream line;
      line << describe(recorder.label(), pair) << " | shown:";
      for (const std::string& t : r.texts) line << " [" << trimmed(t) << "]";
      line << " | " << (r.valid ? "" : faultName(r.fault)) << (r.valid ? "" : "; ")
           << (f.nonFinite ? "non-finite value shown; " : "");
      for (const std::string& p : f.problems) line << p << "; ";
      recorder.fail(line.str());
    }
  });
  recorder.report();
  return counts.ok();
}

}  // namespace sweep
