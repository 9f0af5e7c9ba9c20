// Continuity of the shown rows across the boundaries between the regions'
// equations: a row a hair below and a hair above 623.15 K (regions 1 and 3),
// B23 (regions 2 and 3) and 1073.15 K (regions 2 and 5) shows no jump in v,
// u, h or s beyond the consistency the formulation states for its boundaries.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/RowEngine.h"
#include "steam/Resolver.h"
#include "steam/Boundaries.h"

namespace {

using engine::Property;
using engine::UnitSystem;

// Largest inconsistencies between the equations of neighbouring regions
// along their boundary, from the table of consistency at region boundaries
// of IAPWS R7-97(2012): v relative, h in kJ/kg, s in kJ/(kg K). The table's
// 2/5 figures (0.002 %, 0.020 kJ/kg, 0.042 J/(kg K)) belong to the region 5
// equation of the first release, valid to 10 MPa; the equation extended to
// 50 MPa meets region 2 with steps of up to 0.012 % in v, 0.096 kJ/kg in h
// and 0.14 J/(kg K) in s, within the permissible values the formulation was
// fitted to (0.05 % in v, 0.2 kJ/kg in h, 0.2 J/(kg K) in s).
struct Consistency {
  double v, h, s;
};
constexpr Consistency k13{0.004e-2, 0.031, 0.042e-3};
constexpr Consistency k23{0.018e-2, 0.134, 0.177e-3};
constexpr Consistency kPermissible{0.05e-2, 0.2, 0.2e-3};

std::string text(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.5f", value);
  return buf;
}

// The value of a cell and one unit of its last shown digit: the most two
// roundings of a continuous value can part it.
struct Cell {
  double value, unit;
};
Cell cellOf(const std::string& t) {
  const auto point = t.find('.');
  const auto last = t.find_last_not_of(' ');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(last - point);
  return {std::stod(t), std::pow(10.0, -decimals)};
}

// Rows at pressure p (MPa) and T - hair, T + hair (K); 1e-5 K moves no shown
// digit of a continuous state by more than its rounding (cp up to some
// 100 kJ/(kg K) near B23 makes 0.002 kJ/kg, allowed on top).
void expectContinuous(double T, double p, const Consistency& c, const char* boundary) {
  steam::Resolver resolver;
  const double hair = 1e-5;
  const std::string P = text(p);
  const auto below = engine::computeRow<steam::Profile>(resolver, UnitSystem::SI,
                                                        {Property::P, P, Property::T, text(T - hair - 273.15)});
  const auto above = engine::computeRow<steam::Profile>(resolver, UnitSystem::SI,
                                                        {Property::P, P, Property::T, text(T + hair - 273.15)});
  SCOPED_TRACE(std::string(boundary) + " at " + P + " MPa, " + text(T) + " K");
  ASSERT_TRUE(below.valid);
  ASSERT_TRUE(above.valid);
  const Cell v0 = cellOf(below.texts[2]), v1 = cellOf(above.texts[2]);
  EXPECT_LE(std::fabs(v1.value - v0.value), c.v * v0.value + v0.unit) << below.texts[2] << " " << above.texts[2];
  const double smooth = 0.002;
  for (std::size_t k : {3, 4}) {
    const Cell a = cellOf(below.texts[k]), b = cellOf(above.texts[k]);
    // u = h - p v: its step is h's and p times v's.
    const double step = c.h + (k == 3 ? 1000 * p * c.v * v0.value : 0);
    EXPECT_LE(std::fabs(b.value - a.value), step + a.unit + smooth) << below.texts[k] << " " << above.texts[k];
  }
  const Cell s0 = cellOf(below.texts[5]), s1 = cellOf(above.texts[5]);
  EXPECT_LE(std::fabs(s1.value - s0.value), c.s + s0.unit) << below.texts[5] << " " << above.texts[5];
}

TEST(SteamContinuity, Regions1And3At623K) {
  for (double p : {16.6, 20.0, 25.0, 40.0, 60.0, 80.0, 100.0}) expectContinuous(623.15, p, k13, "1/3");
}

TEST(SteamContinuity, Regions2And3AlongB23) {
  for (double p : {16.6, 20.0, 22.064, 25.0, 30.0, 50.0, 70.0, 100.0}) {
    expectContinuous(steam::b23Temperature(p), p, k23, "2/3");
  }
}

TEST(SteamContinuity, Regions2And5At1073K) {
  for (double p : {0.001, 0.1, 1.0, 5.0, 10.0, 20.0, 30.0, 40.0, 50.0}) {
    expectContinuous(1073.15, p, kPermissible, "2/5");
  }
}

}  // namespace
