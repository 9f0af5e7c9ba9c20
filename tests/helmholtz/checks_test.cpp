// Every fluid's published check values (tests/helmholtz/checks/NAME.checks)
// against the embedded fluid of that name, each value to the digits it is
// printed with: within half a unit of its last printed digit.
//
// A checks line is a keyword and `name value [unit]` groups:
//   alpha0 / alphar   the state (tau and delta, or T and rho with units),
//                     then a d t dd tt dt ddd as printed
//   state             the state (T and rho, or T and p: then rho is solved
//                     at that pressure from the printed rho and checked
//                     too, or, where a table prints no density, from a
//                     `start` density that is not compared), then any of
//                     p cv cp w s h u rho
//   saturation        T, then p rhoL rhoV hL hV sL sV cvL cvV cpL cpV wL wV
//                     (a blend's bubble and dew pressures as pL and pV):
//                     each phase's p and other values at its printed
//                     density (the tolerance adds what the rounding of the
//                     printed density moves the value by), and the
//                     saturation state solved at T, every value of it to
//                     the printed digits; or p, then T and the same values:
//                     only the saturation state solved at p (the printed T
//                     is rounded, and a liquid's p at a rounded T is far off)
// A number may be written as a fraction (647.096/500). Units: K, Pa, kPa,
// MPa, kg/m3, mol/m3, mol/dm3 (mol/L), J/kg, kJ/kg, J/(kg*K), kJ/(kg*K),
// m/s, and the molar J/mol, kJ/mol, kJ/kmol, J/(mol*K), kJ/(kmol*K),
// converted with the fluid's molar mass.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fluids/DataFiles.h"
#include "helmholtz/Fluid.h"
#include "helmholtz/FluidAlgorithms.h"
#include "tests/helmholtz/TestFluid.h"

namespace {

using helmholtz::Fluid;
using helmholtz::Properties;

// A value as printed: its number and half a unit of its last digit, both in
// SI units.
struct Printed {
  double value = 0;
  double half = 0;
  std::string text;
};

bool parseDouble(const std::string& w, double& v) {
  const char* b = w.data() + (w.starts_with('+') ? 1 : 0);
  const char* e = w.data() + w.size();
  auto [p, ec] = std::from_chars(b, e, v);
  return ec == std::errc() && p == e;
}

// Half a unit of the last printed digit of a decimal or e-notation number.
double halfUnit(const std::string& w) {
  const std::size_t e = w.find_first_of("eE");
  const std::string mantissa = w.substr(0, e);
  const int exponent = e == std::string::npos ? 0 : std::stoi(w.substr(e + 1));
  const std::size_t dot = mantissa.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
  return 0.5 * std::pow(10.0, exponent - decimals);
}

struct Line {
  int number = 0;
  std::string keyword;
  std::vector<std::pair<std::string, Printed>> groups;
  std::string problem;

  const Printed* find(const std::string& name) const {
    for (const auto& [n, p] : groups) {
      if (n == name) return &p;
    }
    return nullptr;
  }
};

// The factor to SI of a checks file's unit; molar densities need M.
std::optional<double> unitFactor(const std::string& unit, double M) {
  static const std::map<std::string, double> factors = {
      {"K", 1},        {"Pa", 1},     {"kPa", 1e3},       {"MPa", 1e6},         {"kg/m3", 1},
      {"J/kg", 1},     {"kJ/kg", 1e3}, {"J/(kg*K)", 1},    {"kJ/(kg*K)", 1e3},   {"m/s", 1}};
  if (auto it = factors.find(unit); it != factors.end()) return it->second;
  if (unit == "mol/m3") return M;
  if (unit == "mol/dm3" || unit == "mol/L") return 1e3 * M;
  if (unit == "J/mol" || unit == "kJ/kmol" || unit == "J/(mol*K)" || unit == "kJ/(kmol*K)") return 1 / M;
  if (unit == "kJ/mol") return 1e3 / M;
  return std::nullopt;
}

bool isUnit(const std::string& w) {
  return !w.empty() && (std::isalpha(static_cast<unsigned char>(w[0])) != 0);
}

std::vector<Line> readChecks(const std::string& path, double M) {
  std::vector<Line> lines;
  std::ifstream in(path);
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (const auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
    std::istringstream words(text);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    Line line;
    line.number = number;
    line.keyword = w[0];
    for (std::size_t i = 1; i < w.size() && line.problem.empty();) {
      if (i + 1 >= w.size()) {
        line.problem = "'" + w[i] + "' has no value";
        break;
      }
      const std::string name = w[i];
      const std::string number_text = w[i + 1];
      Printed p;
      p.text = number_text;
      double num = 0, den = 1;
      const std::size_t slash = number_text.find('/');
      if (slash == std::string::npos ? !parseDouble(number_text, num)
                                     : !parseDouble(number_text.substr(0, slash), num) ||
                                           !parseDouble(number_text.substr(slash + 1), den)) {
        line.problem = "'" + number_text + "' is not a number";
        break;
      }
      p.value = num / den;
      p.half = slash == std::string::npos ? halfUnit(number_text) : 0;
      i += 2;
      if (i < w.size() && isUnit(w[i]) && unitFactor(w[i], M)) {
        const double f = *unitFactor(w[i], M);
        p.value *= f;
        p.half *= f;
        ++i;
      } else if (i < w.size() && w[i].find('/') != std::string::npos && isUnit(w[i])) {
        line.problem = "unknown unit '" + w[i] + "'";
      }
      line.groups.emplace_back(name, p);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// The density at (T, p) by Newton's method from a start near it.
std::optional<double> densityAt(const Fluid& fluid, double T, double p, double rho) {
  for (int i = 0; i < 60; ++i) {
    const Properties pr = fluid.at(T, rho);
    if (!pr.finite || !(pr.dpdrho > 0)) return std::nullopt;
    const double step = (pr.p - p) / pr.dpdrho;
    rho -= step;
    if (std::fabs(step) < 1e-14 * rho) return rho;
  }
  return std::nullopt;
}

double propertyOf(const Properties& pr, const std::string& name, bool& known) {
  known = true;
  if (name == "p") return pr.p;
  if (name == "cv") return pr.cv;
  if (name == "cp") return pr.cp;
  if (name == "w") return pr.w;
  if (name == "s") return pr.s;
  if (name == "h") return pr.h;
  if (name == "u") return pr.u;
  if (name == "rho") return pr.rho;
  known = false;
  return 0;
}

double alphaOf(const helmholtz::Alpha& a, const std::string& name, bool& known) {
  known = true;
  if (name == "a") return a.a;
  if (name == "d") return a.d;
  if (name == "t") return a.t;
  if (name == "dd") return a.dd;
  if (name == "tt") return a.tt;
  if (name == "dt") return a.dt;
  if (name == "ddd") return a.ddd;
  known = false;
  return 0;
}

// Checks one line; returns the number of values compared.
int checkLine(const Fluid& fluid, const Line& line) {
  SCOPED_TRACE("line " + std::to_string(line.number) + " (" + line.keyword + ")");
  EXPECT_TRUE(line.problem.empty()) << line.problem;
  if (!line.problem.empty() || line.groups.size() < 2) {
    ADD_FAILURE() << "a checks line names its state and at least one value";
    return 0;
  }
  int compared = 0;
  auto expectPrinted = [&](const std::string& name, double got, const Printed& want, double extra = 0) {
    EXPECT_NEAR(got, want.value, want.half + extra) << name << " printed " << want.text;
    ++compared;
  };

  if (line.keyword == "alpha0" || line.keyword == "alphar") {
    double tau = 0, delta = 0;
    const auto& [n0, v0] = line.groups[0];
    const auto& [n1, v1] = line.groups[1];
    if (n0 == "tau" && n1 == "delta") {
      tau = v0.value;
      delta = v1.value;
    } else if (n0 == "T" && n1 == "rho") {
      tau = fluid.reducingTemperature() / v0.value;
      delta = v1.value / fluid.reducingDensity();
    } else {
      ADD_FAILURE() << "an alpha line starts with tau and delta, or T and rho";
      return 0;
    }
    const helmholtz::Alpha a = line.keyword == "alpha0" ? fluid.alphaIdeal(tau, delta) : fluid.alphaResidual(tau, delta);
    for (std::size_t i = 2; i < line.groups.size(); ++i) {
      bool known = false;
      const double got = alphaOf(a, line.groups[i].first, known);
      EXPECT_TRUE(known) << "unknown derivative " << line.groups[i].first;
      if (known) expectPrinted(line.groups[i].first, got, line.groups[i].second);
    }
    return compared;
  }

  if (line.keyword == "state") {
    const auto& [n0, T] = line.groups[0];
    const auto& [n1, second] = line.groups[1];
    if (n0 != "T" || (n1 != "rho" && n1 != "p")) {
      ADD_FAILURE() << "a state starts with T and rho, or T and p";
      return 0;
    }
    double rho = second.value;
    if (n1 == "p") {
      const Printed* start = line.find("rho");
      if (start == nullptr) start = line.find("start");
      if (start == nullptr) {
        ADD_FAILURE() << "a state at T and p prints rho, or names a start, for its density";
        return 0;
      }
      const std::optional<double> solved = densityAt(fluid, T.value, second.value, start->value);
      if (!solved) {
        ADD_FAILURE() << "no density at T and p from the start";
        return 0;
      }
      rho = *solved;
    }
    const Properties pr = fluid.at(T.value, rho);
    EXPECT_TRUE(pr.finite);
    for (std::size_t i = 2; i < line.groups.size(); ++i) {
      if (n1 == "p" && line.groups[i].first == "start") continue;
      bool known = false;
      const double got = propertyOf(pr, line.groups[i].first, known);
      EXPECT_TRUE(known) << "unknown property " << line.groups[i].first;
      if (known) expectPrinted(line.groups[i].first, got, line.groups[i].second);
    }
    return compared;
  }

  if (line.keyword == "saturation") {
    // Each phase's printed values against a solved saturation state.
    auto expectSolved = [&](const helmholtz::Saturation& sat) {
      for (const char phase : {'L', 'V'}) {
        const Properties& state = phase == 'L' ? sat.liquid : sat.vapour;
        for (const std::string name : {"rho", "h", "s", "cv", "cp", "w"}) {
          const Printed* want = line.find(name + phase);
          if (want == nullptr) continue;
          bool known = false;
          expectPrinted("solved " + name + phase, propertyOf(state, name, known), *want);
        }
      }
    };
    const Printed* T = line.find("T");
    if (line.groups[0].first == "p" && T != nullptr) {
      const helmholtz::Saturation sat = helmholtz::saturationAtP(fluid, line.groups[0].second.value);
      EXPECT_TRUE(sat.ok()) << "no saturation state solved at p";
      if (!sat.ok()) return compared;
      expectPrinted("solved T", sat.T, *T);
      expectSolved(sat);
      return compared;
    }
    if (line.groups[0].first != "T") {
      ADD_FAILURE() << "a saturation line starts with T, or with p and then T";
      return 0;
    }
    for (const char phase : {'L', 'V'}) {
      const Printed* rho = line.find(std::string("rho") + phase);
      if (rho == nullptr) continue;
      // Each value at the printed density, and how far the rounding of that
      // density moves it.
      const Properties at = fluid.at(T->value, rho->value);
      const Properties lo = fluid.at(T->value, rho->value - rho->half);
      const Properties hi = fluid.at(T->value, rho->value + rho->half);
      EXPECT_TRUE(at.finite && lo.finite && hi.finite);
      for (const std::string name : {"p", "h", "s", "cv", "cp", "w"}) {
        const Printed* want = line.find(name + phase);
        if (want == nullptr && name == "p") want = line.find(name);
        if (want == nullptr) continue;
        bool known = false;
        const double spread = std::fabs(propertyOf(hi, name, known) - propertyOf(lo, name, known)) / 2;
        expectPrinted(name + phase, propertyOf(at, name, known), *want, spread);
      }
    }
    // The state solved at T, from the fluid's ancillary equations. (Its
    // pressure is the vapour's: the liquid's carries the rounding noise of
    // a dense fluid's p, 2e-8 of it in water at 275 K.)
    const helmholtz::Saturation sat = helmholtz::saturationAtT(fluid, T->value);
    EXPECT_TRUE(sat.ok()) << "no saturation state solved at T";
    if (!sat.ok()) return compared;
    if (const Printed* p = line.find("p")) expectPrinted("solved p", sat.p, *p);
    if (const Printed* p = line.find("pL")) expectPrinted("solved pL", sat.p, *p);
    if (const Printed* p = line.find("pV")) expectPrinted("solved pV", sat.vapour.p, *p);
    expectSolved(sat);
    return compared;
  }

  ADD_FAILURE() << "unknown keyword";
  return 0;
}

TEST(Checks, EveryChecksFileAgainstItsFluidToThePrintedDigits) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(HELMHOLTZ_CHECKS)) {
    if (entry.path().extension() == ".checks") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  bool water = false;
  for (const std::filesystem::path& path : files) {
    const std::string name = path.stem().string();
    SCOPED_TRACE(path.filename().string());
    water = water || name == "Water";
    const Fluid fluid = helmholtz_test::fluidNamed(name);
    int compared = 0;
    for (const Line& line : readChecks(path.string(), fluid.molarMass())) compared += checkLine(fluid, line);
    EXPECT_GT(compared, 0) << "the file compares nothing";
  }
  EXPECT_TRUE(water) << "Water.checks, the IAPWS-95 verification values, is missing";
}

}  // namespace
