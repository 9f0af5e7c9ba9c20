#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "r134a/Session.h"

using namespace r134a;

// Every bounded loop ends with finite values over 150..600 K and
// 1e-4..10000 kPa, including points a hair either side of the critical and
// triple points.
TEST(Robustness, FiniteResultsOverTheWholeRange) {
  Session m;
  const double Tc = m.equationConstants().Tc, Pc = m.criticalConstants().Pc;
  std::vector<double> temperatures = {150.0, 169.853, 200.0, 250.0, 300.0, 350.0, 373.0, Tc * (1 - 1e-7), Tc,
                                      Tc * (1 + 1e-7), Tc * double(1.0001f), 400.0, 500.0, 600.0};
  std::vector<double> pressures = {1e-4, 1e-2, 0.39, 1.0, 100.0, 1000.0, 4055.99, Pc, Pc + 0.01,
                                   Pc * double(1.0001f), 6000.0, 10000.0};
  auto finite = [](double x) { return std::isfinite(x); };
  for (double T : temperatures) {
    for (double P : pressures) {
      SCOPED_TRACE(testing::Message() << T << " K, " << P << " kPa");
      for (const char* letter : {"t", "p", "v", "u", "h", "s", "x"}) {
        for (const char* kind : {"t", "p"}) {
          const double known = *kind == 't' ? T : P;
          for (double value : {0.01, 4e4}) {
            const PhaseCode phase = m.classifyState(known, kind, letter, value);
            ASSERT_TRUE(phase >= 0 && phase <= 2);
            const SaturationRecord& r = m.saturationRecord();
            for (double x : {r.Tsat, r.Psat, r.vf, r.vg, r.uf, r.ug, r.hf, r.hg, r.sf, r.sg, r.vfg, r.ufg, r.hfg, r.sfg})
              ASSERT_TRUE(finite(x));
          }
        }
      }
      const double rho = m.densityFromTP(P / 100.0, T);
      ASSERT_TRUE(finite(rho) && rho > 0);
      const double v = 1.0 / rho;
      m.prepareStateTerms(rho, T);
      const double h = m.enthalpyFromTD(T, v).h, s = m.entropyFromTD(T, v), u = h - P * v;
      ASSERT_TRUE(finite(h) && finite(s));
      const SaturationAtT st = m.solveSaturationAtT(T, m.estimateLiquidDensity(T),
                                                    m.estimateVaporDensity(T, m.estimateSaturationPressure(T)));
      EXPECT_TRUE(finite(st.P) && finite(st.rhoL) && finite(st.rhoV));
      const double T0 = m.estimateSaturationTemperature(P);
      const SaturationAtP sp =
          m.solveSaturationAtP(P / 100.0, T0, m.estimateLiquidDensity(T0), m.estimateVaporDensity(T0, P));
      EXPECT_TRUE(finite(sp.T) && finite(sp.rhoL) && finite(sp.rhoV));
      // The inverse solvers with this state's own values and with values far off it.
      for (double k : {1.0, 0.5, 1.5}) {
        EXPECT_TRUE(finite(m.pressureFromTH(T, k * h)));
        EXPECT_TRUE(finite(m.pressureFromTS(T, k * s)));
        EXPECT_TRUE(finite(m.pressureFromTU(T, k * u)));
        m.classifyState(P, "p", "h", k * h);
        EXPECT_TRUE(finite(m.temperatureFromPH(P, k * h)));
        EXPECT_TRUE(finite(m.temperatureFromPS(P, k * s)));
        EXPECT_TRUE(finite(m.temperatureFromPU(P, k * u)));
        EXPECT_TRUE(finite(m.temperatureFromPV(P, k * v)));
      }
    }
  }
}
