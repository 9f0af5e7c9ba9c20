// Temperature of a compressed liquid from its pressure and u, h, s or v:
// the stepping search from the saturation temperature, its floor, the secant
// iteration and the pressure correction of h, on both models.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/LiquidLineSearch.h"
#include "resolve_support.h"
#include "r12/Profile.h"
#include "r134a/Profile.h"

namespace engine {
namespace {

// The trial temperatures without the loop are the loop's, bit for bit:
// steps of the searches and others (one a whole number of ulps plus a half
// in one binade, where the rounding turns on the sum's last bit), down and
// up across binade edges, in both precisions.
template <class Real>
void expectRepeatedSumsOfTheLoop(std::initializer_list<Real> starts, std::initializer_list<Real> steps) {
  for (const Real first : starts) {
    for (const Real step : steps) {
      SCOPED_TRACE(testing::Message() << first << " by " << step);
      Real x = first;
      for (std::size_t n = 0; n <= 20000; ++n) {
        if (n % 97 == 0 || n < 40) {
          ASSERT_EQ(repeatedSum(first, step, n), x) << n;
        }
        x = x + step;
      }
    }
  }
}
TEST(SteppedTrials, RepeatedSumsAreTheLoops) {
  const double halfUlpStep = std::ldexp(879609302220.5, -44);  // about 0.05; in [256, 512) a whole number of ulps and a half
  expectRepeatedSumsOfTheLoop<double>({359.35, 256.4, 512.3, 130.0, 1024.001, 300.0, std::nextafter(300.0, 400.0)},
                                      {-double(0.05f), double(0.01f), -halfUlpStep, halfUlpStep, -0.05, 1e-14});
  expectRepeatedSumsOfTheLoop<float>({0.9f, 0.5004f, 1.0003f, 0.25f, 2.0f}, {-0.05f, 0.01f, -1e-3f, 3e-8f});
}

// A model that records the temperatures at which saturation states are
// computed.
template <class M>
struct Recording : M {
  using Real = ModelReal<M>;
  std::vector<Real> temperatures;
  void saturationAt(Real T) {
    temperatures.push_back(T);
    M::saturationAt(T);
  }
  // The liquid alone, where the fluid gives it, is a saturation state too.
  std::optional<Real> liquidResidual(Real T, Real target, Property property, Real P) {
    const std::optional<Real> f = M::liquidResidual(T, target, property, P);
    if (f) temperatures.push_back(T);
    return f;
  }
};

template <class M>
Recording<M>& recordingModel() {
  static Recording<M> model;
  model.temperatures.clear();
  return model;
}

// Saturated-liquid u at T in the model's units.
template <class M>
ModelReal<M> liquidEnergyAt(M& m, ModelReal<M> T) {
  m.classifyState(T, "t", "p", 0);
  return m.saturationRecord().uf;
}

// A target just below the liquid value at Tsat: the first downward trial
// (Tsat - 0.01) brackets it. In the molar model that pair spans 0.003 % of
// T, so one secant step ends the search, which remembers the residuals of
// the pair: three saturation states in all.
TEST(LiquidLineSearch, OneSecantStepJustBelowSaturationMolar) {
  auto& m = recordingModel<r134a::Session>();
  const double P = 1000;  // kPa
  m.classifyState(P, "p", "u", 0);
  const double Tsat = m.saturationRecord().Tsat;
  const double target = liquidEnergyAt(m, Tsat) - 0.3 * (liquidEnergyAt(m, Tsat) - liquidEnergyAt(m, Tsat - 0.01));
  m.classifyState(P, "p", "u", target);
  m.temperatures.clear();
  const double T = findLiquidTemperature(m, P, "u", target);
  ASSERT_EQ(m.temperatures.size(), 3u);
  EXPECT_EQ(m.temperatures[0], Tsat);
  EXPECT_EQ(m.temperatures[1], Tsat - static_cast<double>(0.01f));
  EXPECT_GT(T, Tsat - 0.01);
  EXPECT_LT(T, Tsat);
  // The secant over 0.01 K on a smooth liquid line: 1e-6 of u's scale.
  EXPECT_NEAR(liquidEnergyAt(m, T), target, 1e-3);
}

// The same pair spans 1 % of Tc in the reduced model: the iteration runs on
// until the spread is below 0.01 %, and still stays within 20 points.
TEST(LiquidLineSearch, SecantIteratesOverTheWiderPairReduced) {
  auto& m = recordingModel<r12::Session>();
  const float P = 0.2f;
  m.classifyState(P, "p", "u", 0);
  const float Tsat = m.saturationRecord().Tsat;
  const float target = liquidEnergyAt(m, Tsat) - 0.3f * (liquidEnergyAt(m, Tsat) - liquidEnergyAt(m, Tsat - 0.01f));
  m.classifyState(P, "p", "u", target);
  m.temperatures.clear();
  const float T = findLiquidTemperature(m, P, "u", target);
  EXPECT_GT(m.temperatures.size(), 5u);
  EXPECT_LE(m.temperatures.size(), 2u + 2u + 19u);
  EXPECT_EQ(m.temperatures[1], Tsat - 0.01f);
  EXPECT_NEAR(liquidEnergyAt(m, T), target, 3e-5f);  // 32-bit, u* of order 5
}

// A target below the liquid value at 0.45 Tc: the downward steps stop at the
// floor and the secant starts from (0.45 Tc, 0.47 Tc).
template <class M>
void expectFloor(ModelReal<M> P, ModelReal<M> Tc) {
  using Real = ModelReal<M>;
  auto& m = recordingModel<M>();
  const Real floor = static_cast<Real>(0.45f) * Tc;
  const Real target = liquidEnergyAt(m, floor) - std::fabs(liquidEnergyAt(m, floor)) * Real(0.01) - Real(0.01);
  m.classifyState(P, "p", "u", target);
  m.temperatures.clear();
  findLiquidTemperature(m, P, "u", target);
  const auto& t = m.temperatures;
  const auto atFloor = std::find(t.begin(), t.end(), floor);
  ASSERT_NE(atFloor, t.end());
  ASSERT_NE(atFloor + 1, t.end());
  EXPECT_EQ(*(atFloor + 1), static_cast<Real>(0.47f) * Tc);
  // No stepping trial below the floor by more than one step.
  const Real step = static_cast<Real>(0.05f);
  for (auto it = t.begin(); it != atFloor; ++it) EXPECT_GE(*it, floor - step);
  // At most 19 secant points after the pair.
  EXPECT_LE(t.end() - (atFloor + 2), 19);
}
TEST(LiquidLineSearch, FloorMolar) { expectFloor<r134a::Session>(2000.0, 374.179); }
TEST(LiquidLineSearch, FloorReduced) { expectFloor<r12::Session>(0.5f, 1.0f); }

// For h the liquid carries the pressure correction vf (P - Psat(T)): the
// solved temperature lies below the one at which hf alone is the target.
template <class M>
void expectPressureCorrection(ModelReal<M> P, ModelReal<M> T0, ModelReal<M> tolerance) {
  using Real = ModelReal<M>;
  auto& m = recordingModel<M>();
  m.classifyState(T0, "t", "p", 0);
  const Real target = m.saturationRecord().hf;
  m.classifyState(P, "p", "h", target);
  const Real T = findLiquidTemperature(m, P, "h", target);
  EXPECT_LT(T, T0);
  EXPECT_NEAR(liquidLineResidual(m, T, target, "h", P), 0, tolerance);
}
// Tolerances: 1e-6 of R Tc (64-bit), 3e-5 of the reduced scale (32-bit).
TEST(LiquidLineSearch, EnthalpyPressureCorrectionMolar) {
  expectPressureCorrection<r134a::Session>(3000.0, 250.0, 3e-3);
}
TEST(LiquidLineSearch, EnthalpyPressureCorrectionReduced) {
  expectPressureCorrection<r12::Session>(0.7f, 0.65f, 3e-5f);
}

// A residual of exactly 0 at the first trial: that temperature is the root.
template <class M>
void expectZeroAtFirstTrial(ModelReal<M> T0, ModelReal<M> P) {
  auto& m = recordingModel<M>();
  for (const char* letter : {"u", "h", "s", "v"}) {
    SCOPED_TRACE(letter);
    m.classifyState(T0, "t", "p", 0);
    const auto target = liquidLineValue(m, letter, P);
    EXPECT_EQ(secantLiquidTemperature(m, T0, T0 + T0 / 100, target, letter, P), T0);
  }
}
TEST(LiquidLineSearch, ZeroResidualAtFirstTrialMolar) { expectZeroAtFirstTrial<r134a::Session>(260.0, 2000.0); }
TEST(LiquidLineSearch, ZeroResidualAtFirstTrialReduced) { expectZeroAtFirstTrial<r12::Session>(0.7f, 0.5f); }

// The search with its acceptance: the temperature it returns reproduces the
// entered property on the liquid line, whatever the letter.
template <class M>
void expectReproducedTargets(ModelReal<M> P, std::initializer_list<ModelReal<M>> temperatures) {
  using Real = ModelReal<M>;
  auto& m = recordingModel<M>();
  for (const Real T0 : temperatures) {
    for (const char* letter : {"u", "h", "s", "v"}) {
      SCOPED_TRACE(testing::Message() << letter << " at " << T0);
      m.classifyState(T0, "t", "p", 0);
      const Real target = liquidLineValue(m, letter, P);
      m.classifyState(P, "p", letter, target);
      const auto T = solveLiquidTemperature(m, P, letter, target);
      ASSERT_TRUE(T.has_value());
      EXPECT_TRUE(reproduces(m, letter, liquidLineValue(m, letter, P), target));
      EXPECT_EQ(m.saturationRecord().Tsat, *T);
    }
  }
}
TEST(LiquidLineSearch, SolvedTemperatureReproducesTargetMolar) {
  expectReproducedTargets<r134a::Session>(3000.0, {200.0, 250.0, 300.0, 340.0});
}
TEST(LiquidLineSearch, SolvedTemperatureReproducesTargetReduced) {
  expectReproducedTargets<r12::Session>(0.8f, {0.5f, 0.6f, 0.7f, 0.85f});
}

// The stepping search as a plain loop, one residual per trial: the
// reference the bracketing by trial index must match bit for bit.
template <class M>
LiquidBracket<ModelReal<M>> plainSteppingBracket(M& m, ModelReal<M> P, std::string_view letter,
                                                 ModelReal<M> target) {
  using Real = ModelReal<M>;
  using namespace liquid_line;
  const Real Tc = criticalTemperature(m);
  const Real Tsat = P <= kCriticalBand<Real> * criticalPressure(m) ? Real(m.saturationRecord().Tsat) : Tc;
  Real r = liquidLineResidual(m, Tsat, target, letter, P);
  Real Tlow, Thigh;
  if (r > 0) {
    Thigh = Tsat;
    Tlow = Tsat - static_cast<Real>(kFirstDownOffset);
    r = liquidLineResidual(m, Tlow, target, letter, P);
    while (r > 0) {
      Tlow = Tlow - static_cast<Real>(kDownStep);
      r = liquidLineResidual(m, Tlow, target, letter, P);
      if (Tlow < static_cast<Real>(kFloor) * Tc) {
        Tlow = static_cast<Real>(kFloor) * Tc;
        Thigh = static_cast<Real>(kFloorPartner) * Tc;
        r = -1;
      }
    }
  } else {
    Tlow = Tsat;
    Thigh = Tsat + static_cast<Real>(kFirstUpOffset);
    r = liquidLineResidual(m, Thigh, target, letter, P);
    while (r < 0) {
      Thigh = Thigh + static_cast<Real>(kUpStep);
      r = liquidLineResidual(m, Thigh, target, letter, P);
      if (Thigh > Tc) {
        Thigh = Tc;
        Tlow = static_cast<Real>(kCeilingPartner) * Tc;
        r = 1;
      }
    }
  }
  return {Tlow, Thigh};
}

// Targets taken from the liquid line at fractions of Tc (below the floor,
// far below, just below and above the saturation temperature) and at
// pressures below and above the critical one: the search by trial index
// gives the plain loop's pair and therefore its temperature, bit for bit.
template <class M>
void expectSameAsPlainStepping(std::initializer_list<ModelReal<M>> pressures) {
  using Real = ModelReal<M>;
  auto& m = recordingModel<M>();
  const Real Tc = criticalTemperature(m);
  for (const Real P : pressures) {
    for (const Real fraction : {Real(0.44), Real(0.6), Real(0.95), Real(0.99)}) {
      for (const char* letter : {"u", "h", "s", "v"}) {
        m.classifyState(fraction * Tc, "t", "p", 0);
        const Real line = liquidLineValue(m, letter, P);
        for (const Real shift : {Real(-1e-4), Real(0), Real(1e-4)}) {
          const Real target = line + shift * std::fabs(line);
          SCOPED_TRACE(testing::Message() << "P=" << P << " " << letter << " at " << fraction << " Tc"
                                          << " shifted " << shift);
          m.classifyState(P, "p", letter, target);
          const auto reference = plainSteppingBracket(m, P, letter, target);
          const Real referenceT = secantLiquidTemperature(m, reference.low, reference.high, target, letter, P);
          m.classifyState(P, "p", letter, target);
          const auto pair = bracketLiquidTemperature(m, P, letter, target);
          EXPECT_EQ(pair.low, reference.low);
          EXPECT_EQ(pair.high, reference.high);
          m.classifyState(P, "p", letter, target);
          EXPECT_EQ(findLiquidTemperature(m, P, letter, target), referenceT);
        }
      }
    }
  }
}
TEST(LiquidLineSearch, SameTemperatureAsPlainSteppingMolar) {
  expectSameAsPlainStepping<r134a::Session>({300.0, 2000.0, 6000.0});
}
TEST(LiquidLineSearch, SameTemperatureAsPlainSteppingReduced) {
  expectSameAsPlainStepping<r12::Session>({0.0005f, 0.05f, 0.5f, 0.97f, 1.5f});
}

}  // namespace
}  // namespace engine
