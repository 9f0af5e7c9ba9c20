// The properties beyond the seven columns of the three table fluids' rows:
// over every committed golden row (each pair type and phase, both unit
// systems, the edges of the ranges and the critical band) the heat
// capacities, the compressibility and the expansivity obey
// cp - cv = T beta^2 / (rho kappa) and the speed of sound obeys
// w^2 = (cp/cv) (dP/drho)_T; a mixture has only its density; the refrigerants'
// cv, cp and w agree with derivatives of the rows' own u, h and v; IF97's
// printed cp and w come out of the rows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FluidRows.h"
#include "engine/FurtherProperties.h"
#include "r12/Rows.h"
#include "r134a/Rows.h"
#include "steam/Rows.h"

// A named namespace: the folder's tests build as one unit.
namespace further_rows_test {

using engine::Further;
using engine::FurtherValues;
using engine::FluidRow;
using engine::FluidRows;
using engine::Property;
using engine::StateKind;
using engine::UnitSystem;

struct Entry {
  Property known;
  std::string knownText;
  Property second;
  std::string secondText;
};

Property propertyNamed(const std::string& name) {
  static const std::pair<const char*, Property> names[] = {{"T", Property::T}, {"P", Property::P}, {"v", Property::v},
                                                           {"u", Property::u}, {"h", Property::h}, {"s", Property::s},
                                                           {"x", Property::x}};
  for (const auto& [n, p] : names) {
    if (name == n) return p;
  }
  ADD_FAILURE() << "unknown property " << name;
  return Property::T;
}

// The pairs of a golden input file: "P,0.5,h,250" a line, after its comment.
std::vector<Entry> goldenEntries(const std::string& file) {
  const std::string here = __FILE__;
  const std::string path = here.substr(0, here.rfind('/')) + "/../golden/" + file;
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::vector<Entry> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream ss(line);
    std::string a, b, c, d;
    std::getline(ss, a, ',');
    std::getline(ss, b, ',');
    std::getline(ss, c, ',');
    std::getline(ss, d, ',');
    out.push_back({propertyNamed(a), b, propertyNamed(c), d});
  }
  return out;
}

FluidRow rowOf(const FluidRows& rows, UnitSystem units, const Entry& e) {
  return rows.row(units, {e.known, e.knownText, e.second, e.secondText});
}

constexpr Further kThermodynamic[] = {Further::Density,     Further::Cv,           Further::Cp,
                                      Further::HeatCapacityRatio, Further::SoundSpeed, Further::JouleThomson,
                                      Further::Compressibility,   Further::Expansivity};

struct Grid {
  const char* file;
  UnitSystem units;
  // Relative tolerance of both identities. In 64-bit arithmetic the terms
  // agree to some 1e-13; near the critical point cp - cv is a difference of
  // two large numbers, and a 1e-9 allows for that. R12 computes in 32-bit
  // numbers (a unit in the last place is 6e-8): its cp, cv and slopes are
  // each some ten roundings from the state, and cp - cv loses up to a factor
  // cp/(cp - cv) of ten more, so 1e-5 of cp.
  double tolerance;
  // The kelvins of a shown temperature as the fluid converts it: the
  // refrigerants' 273.15 and 459.67 are single-precision values.
  bool singleConstants;
  // Whether the fluid's transport correlations are built.
  bool transport = false;
};

class FurtherRows : public ::testing::Test {
 protected:
  static void checkGrid(const FluidRows& rows, const Grid& g, bool liquidOffEquation) {
    int singlePhase = 0, densityOnly = 0, critical = 0;
    for (const Entry& e : goldenEntries(g.file)) {
      const FluidRow row = rowOf(rows, g.units, e);
      const FurtherValues f = rows.further(g.units, row);
      const std::string where = std::string(g.file) + ": " + e.knownText + ", " + e.secondText;
      if (!row.valid && row.fault != engine::RowFault::TooWideToShow) {
        for (const auto& value : f.values) EXPECT_FALSE(value.present) << where;
        continue;
      }
      if (!g.transport) {
        // Nothing estimated where no correlation is built.
        EXPECT_EQ(f[Further::Viscosity].present, false) << where;
        EXPECT_EQ(f[Further::SurfaceTension].absence, engine::Absence::NotAvailable) << where;
      } else {
        // The fluid's correlations give a positive value, or a blank with
        // the range missed; a mixture has no viscosity.
        for (Further p : {Further::Viscosity, Further::Conductivity, Further::SurfaceTension}) {
          const engine::FurtherValue& v = f[p];
          EXPECT_TRUE(v.present ? v.si > 0 : (v.absence == engine::Absence::Blank && !v.reason.empty())) << where;
        }
        if (row.kind == StateKind::SaturatedMixture) {
          EXPECT_FALSE(f[Further::Viscosity].present) << where;
        }
      }
      const bool liquid = row.kind == StateKind::SaturatedLiquid || row.kind == StateKind::CompressedLiquid;
      if (row.kind == StateKind::SaturatedMixture || (liquidOffEquation && liquid)) {
        ++densityOnly;
        ASSERT_TRUE(f[Further::Density].present) << where;
        const double v = g.units == UnitSystem::English ? row.state.v * 0.028316846592 / 0.45359237 : row.state.v;
        EXPECT_NEAR(f[Further::Density].si * v, 1.0, 1e-12) << where;
        for (Further p : kThermodynamic) {
          if (p != Further::Density) {
            EXPECT_FALSE(f[p].present) << where;
          }
        }
        continue;
      }
      // At the critical point itself the isotherm is flat: density, cv and
      // w, and nothing infinite.
      if (!f[Further::Compressibility].present &&
          f[Further::Compressibility].reason.find("isotherm is flat") != std::string::npos) {
        ++critical;
        EXPECT_TRUE(f[Further::Density].present && f[Further::Cv].present) << where;
        EXPECT_FALSE(f[Further::Cp].present || f[Further::Expansivity].present) << where;
        continue;
      }
      ++singlePhase;
      for (Further p : kThermodynamic) ASSERT_TRUE(f[p].present) << where << ": " << f[p].reason;
      const double rho = f[Further::Density].si;
      const double cv = f[Further::Cv].si * 1e3, cp = f[Further::Cp].si * 1e3;  // J/(kg K)
      const double kappa = f[Further::Compressibility].si * 1e-6;                // 1/Pa
      const double beta = f[Further::Expansivity].si;
      const double w = f[Further::SoundSpeed].si;
      const double kelvin = kelvinOf(g, row.state.T);
      EXPECT_NEAR(cp - cv, kelvin * beta * beta / (rho * kappa), g.tolerance * cp) << where;
      EXPECT_NEAR(w * w, cp / cv / (rho * kappa), g.tolerance * w * w) << where;
    }
    // The grid reaches single-phase states and states with a density alone.
    EXPECT_GT(singlePhase, 100) << g.file;
    EXPECT_GT(densityOnly, 10) << g.file;
    EXPECT_LE(critical, 4) << g.file;
  }

  static double kelvinOf(const Grid& g, double T) {
    const double zeroC = g.singleConstants ? double(273.15f) : 273.15;
    const double zeroF = g.singleConstants ? double(459.67f) : 459.67;
    return g.units == UnitSystem::English ? (5.0 * T + 5.0 * zeroF) / 9.0 : T + zeroC;
  }
};

TEST_F(FurtherRows, R134aIdentitiesOverTheGoldenRows) {
  const auto rows = r134a::makeRows();
  checkGrid(*rows, {"R134a-SI.in", UnitSystem::SI, 1e-9, true, true}, false);
  checkGrid(*rows, {"R134a-English.in", UnitSystem::English, 1e-9, true, true}, false);
}

TEST_F(FurtherRows, R12IdentitiesOverTheGoldenRowsInSinglePrecision) {
  const auto rows = r12::makeRows();
  checkGrid(*rows, {"R12-SI.in", UnitSystem::SI, 1e-5, true}, true);
  checkGrid(*rows, {"R12-English.in", UnitSystem::English, 1e-5, true}, true);
}

TEST_F(FurtherRows, SteamIdentitiesOverTheGoldenRows) {
  const auto rows = steam::makeRows();
  checkGrid(*rows, {"Steam-SI.in", UnitSystem::SI, 1e-9, false, true}, false);
  checkGrid(*rows, {"Steam-English.in", UnitSystem::English, 1e-9, false, true}, false);
}

std::string text(double value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", value);
  return buf;
}

FurtherValues furtherAt(const FluidRows& rows, Property known, double a, Property second, double b) {
  const FluidRow row = rows.row(UnitSystem::SI, {known, text(a), second, text(b)});
  EXPECT_TRUE(row.valid) << a << ", " << b;
  return rows.further(UnitSystem::SI, row);
}

FluidRow rowAt(const FluidRows& rows, Property known, double a, Property second, double b) {
  const FluidRow row = rows.row(UnitSystem::SI, {known, text(a), second, text(b)});
  EXPECT_TRUE(row.valid) << a << ", " << b;
  return row;
}

// cv = (du/dT)_v, cp = (dh/dT)_P and w^2 = (dP/drho)_s by central
// differences of the rows themselves, at (T in C, P in MPa): the heat
// capacities and the sound speed agree with the energies and volumes the
// table shows, not only with each other.
struct Probe {
  double T, P;
};
void checkAgainstDifferences(const FluidRows& rows, const std::vector<Probe>& probes, double dT, double relP,
                             double tolerance) {
  for (const Probe& p : probes) {
    const FluidRow at = rowAt(rows, Property::T, p.T, Property::P, p.P);
    const FurtherValues f = rows.further(UnitSystem::SI, at);
    ASSERT_TRUE(f[Further::Cv].present && f[Further::Cp].present && f[Further::SoundSpeed].present) << p.T;
    const double v = at.state.v, s = at.state.s;
    const double cv = (rowAt(rows, Property::T, p.T + dT, Property::v, v).state.u -
                       rowAt(rows, Property::T, p.T - dT, Property::v, v).state.u) /
                      (2 * dT);
    const double cp = (rowAt(rows, Property::P, p.P, Property::T, p.T + dT).state.h -
                       rowAt(rows, Property::P, p.P, Property::T, p.T - dT).state.h) /
                      (2 * dT);
    const double P1 = p.P * (1 + relP), P0 = p.P * (1 - relP);
    const double rho1 = 1 / rowAt(rows, Property::P, P1, Property::s, s).state.v;
    const double rho0 = 1 / rowAt(rows, Property::P, P0, Property::s, s).state.v;
    const double w = std::sqrt((P1 - P0) * 1e6 / (rho1 - rho0));
    EXPECT_NEAR(f[Further::Cv].si, cv, tolerance * cv) << p.T << " C, " << p.P << " MPa";
    EXPECT_NEAR(f[Further::Cp].si, cp, tolerance * cp) << p.T << " C, " << p.P << " MPa";
    EXPECT_NEAR(f[Further::SoundSpeed].si, w, tolerance * w) << p.T << " C, " << p.P << " MPa";
  }
}

TEST_F(FurtherRows, R134aHeatCapacitiesAndSoundSpeedAreTheRowsDerivatives) {
  const auto rows = r134a::makeRows();
  // Vapour, a dense supercritical gas; steps of 0.05 K and 3e-3 of P leave
  // a truncation of some 1e-5, and the solves' 1e-8 or so in v a few 1e-6
  // of the pressure step's change of density.
  checkAgainstDifferences(*rows, {{60, 0.1}, {40, 0.8}, {150, 3}, {150, 6}, {200, 7}}, 0.05, 3e-3, 1e-4);
}

TEST_F(FurtherRows, R12HeatCapacitiesAndSoundSpeedAreTheRowsDerivatives) {
  const auto rows = r12::makeRows();
  // In 32-bit numbers h carries some seven digits: steps of 1 K and 1 % of
  // P keep its rounding in the difference below a part in a thousand.
  checkAgainstDifferences(*rows, {{60, 0.1}, {40, 0.6}, {150, 3}, {200, 6}}, 1.0, 1e-2, 5e-3);
}

// IAPWS R7-97(2012), Tables 5 (region 1), 15 (region 2), 33 (region 3, at
// rho and T) and 42 (region 5): cp in kJ/(kg K) and w in m/s, typed as a
// user types the state (T in C with P in MPa, or with v = 1/rho).
TEST_F(FurtherRows, SteamRowsGiveTheVerificationTablesCpAndW) {
  const auto rows = steam::makeRows();
  struct Case {
    double T;  // K
    Property second;
    double value;  // MPa, or kg/m3 for a density
    double cp, w;
  };
  const Case cases[] = {
      {300, Property::P, 3, 0.417301218e1, 0.150773921e4},
      {300, Property::P, 80, 0.401008987e1, 0.163469054e4},
      {500, Property::P, 3, 0.465580682e1, 0.124071337e4},
      {300, Property::P, 0.0035, 0.191300162e1, 0.427920172e3},
      {700, Property::P, 0.0035, 0.208141274e1, 0.644289068e3},
      {700, Property::P, 30, 0.103505092e2, 0.480386523e3},
      {650, Property::v, 500, 0.138935717e2, 0.502005554e3},
      {650, Property::v, 200, 0.446579342e2, 0.383444594e3},
      {750, Property::v, 500, 0.634165359e1, 0.760696041e3},
      {1500, Property::P, 0.5, 0.261609445e1, 0.917068690e3},
      {1500, Property::P, 30, 0.272724317e1, 0.928548002e3},
      {2000, Property::P, 30, 0.288569882e1, 0.106736948e4},
  };
  // Within half a unit of the ninth significant digit.
  const auto digits = [](double got, double want) {
    return std::fabs(got - want) <= 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(want))) - 8);
  };
  for (const Case& c : cases) {
    const double second = c.second == Property::v ? 1.0 / c.value : c.value;
    const FurtherValues f = furtherAt(*rows, Property::T, c.T - 273.15, c.second, second);
    EXPECT_TRUE(digits(f[Further::Cp].si, c.cp)) << c.T << " K: cp " << f[Further::Cp].si << ", want " << c.cp;
    EXPECT_TRUE(digits(f[Further::SoundSpeed].si, c.w)) << c.T << " K: w " << f[Further::SoundSpeed].si << ", want " << c.w;
  }
}

TEST_F(FurtherRows, MixtureAndLiquidRowsSayWhyValuesAreAbsent) {
  const auto r134a = r134a::makeRows();
  const auto r12 = r12::makeRows();
  const auto steam = steam::makeRows();
  // A mixture: its density alone; the rest blank for a mixture, the groups
  // blank as what they are made of.
  const FurtherValues mix = furtherAt(*steam, Property::T, 100, Property::x, 0.5);
  EXPECT_TRUE(mix[Further::Density].present);
  EXPECT_EQ(mix[Further::Cp].reason, engine::kUndefinedInMixture);
  EXPECT_EQ(mix[Further::Cp].absence, engine::Absence::Blank);
  EXPECT_EQ(mix[Further::Prandtl].reason, engine::kUndefinedInMixture);
  // A saturated liquid has its own single-phase values; an approximated
  // compressed liquid those of the saturated liquid it shows.
  const FurtherValues sat = furtherAt(*r134a, Property::T, 0, Property::x, 0);
  const FurtherValues approx = furtherAt(*r134a, Property::T, 0, Property::P, 1);
  for (Further p : kThermodynamic) {
    ASSERT_TRUE(approx[p].present);
    EXPECT_EQ(approx[p].si, sat[p].si);
  }
  // R12's liquid comes from correlations the equation of state does not
  // describe: its density alone.
  const FurtherValues liquid = furtherAt(*r12, Property::T, 0, Property::x, 0);
  EXPECT_TRUE(liquid[Further::Density].present);
  EXPECT_FALSE(liquid[Further::Cp].present);
  EXPECT_NE(liquid[Further::Cp].reason.find("correlations"), std::string::npos);
  // No correlation of transport: "n/a", named, and the groups with it.
  const FurtherValues vapour = furtherAt(*r12, Property::T, 60, Property::P, 0.1);
  EXPECT_EQ(vapour[Further::Viscosity].absence, engine::Absence::NotAvailable);
  EXPECT_NE(vapour[Further::Viscosity].reason.find("viscosity"), std::string::npos);
  EXPECT_EQ(vapour[Further::Prandtl].absence, engine::Absence::NotAvailable);
  // Water at 25 C and 0.1 MPa: the IAPWS releases' viscosity (890.0 uPa-s,
  // R12-08) and conductivity (0.6065 W/m-K, R15-11) of the liquid, at the
  // table's density, and R1-76's 71.97 mN/m, to the digits the tables of
  // the releases give at that temperature.
  const FurtherValues water = furtherAt(*steam, Property::T, 25, Property::P, 0.1);
  EXPECT_NEAR(water[Further::Viscosity].si, 890.0, 0.5);
  EXPECT_NEAR(water[Further::Conductivity].si, 0.6065, 0.0005);
  EXPECT_NEAR(water[Further::SurfaceTension].si, 71.97, 0.005);
  ASSERT_TRUE(water[Further::Prandtl].present);
  EXPECT_NEAR(water[Further::Prandtl].si, 6.13, 0.01);
  // An invalid row: nothing.
  const FluidRow invalid = steam->row(UnitSystem::SI, {Property::T, "300", Property::P, "200"});
  for (const auto& value : steam->further(UnitSystem::SI, invalid).values) EXPECT_FALSE(value.present);
}

}  // namespace further_rows_test
