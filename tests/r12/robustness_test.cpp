// Every public operation returns a finite value and ends (bounded loops)
// over reduced temperature 0.4 to 1.6 and reduced pressure 1e-7 to 2.5,
// including the near-critical band, for targets taken from states all over
// that grid.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "r12/Session.h"

namespace {

std::vector<float> temperatures() {
  std::vector<float> t;
  for (int i = 0; i <= 16; ++i) t.push_back(0.4f + 0.075f * static_cast<float>(i));
  for (float x : {0.99f, 0.997f, 0.998f, 0.9995f, 0.9999f, 0.99995f, 1.0f, 1.00005f, 1.0001f, 1.0002f, 1.01f})
    t.push_back(x);
  return t;
}

std::vector<float> pressures() {
  std::vector<float> p;
  for (int i = 0; i <= 14; ++i) p.push_back(1e-7f * std::pow(10.0f, 0.5f * static_cast<float>(i)));
  for (float x : {0.3f, 0.7f, 0.98f, 0.999f, 0.99995f, 1.0f, 1.00005f, 1.5f, 2.5f}) p.push_back(x);
  return p;
}

TEST(R12Robustness, FiniteResultsOverTheWholeEntryRange) {
  r12::Session m;
  const auto T = temperatures();
  const auto P = pressures();
  int calls = 0;
  for (float Tr : T) {
    for (float Pr : P) {
      SCOPED_TRACE(testing::Message() << "Tr " << Tr << " Pr " << Pr);
      const float rho = m.densityFromTP(Tr, Pr);
      ASSERT_TRUE(std::isfinite(rho));
      ASSERT_TRUE(std::isfinite(m.saturationTemperature(Pr)));

      // Targets: the equation-of-state state at (Tr, Pr) when its density is
      // usable, and the saturated liquid and vapour at Tr and at Pr.
      std::vector<std::array<float, 4>> targets;  // u, h, s, rho
      if (rho > 0.0f) {
        m.prepareStateTerms(Tr, rho);
        targets.push_back({m.internalEnergyFromTD(Tr, rho), m.enthalpyFromTD(Tr, rho, Pr), m.entropyFromTD(Tr, rho), rho});
      }
      for (const char* kind : {"t", "p"}) {
        const float known = kind[0] == 't' ? Tr : Pr;
        for (const char* other : {"u", "h", "s", "v", "p", "t", "x"}) {
          const r12::PhaseCode phase = m.classifyState(known, kind, other, 0.5f);
          ASSERT_TRUE(phase == 0 || phase == 1 || phase == 2);
        }
        const r12::SaturationRecord& r = m.saturationRecord();
        for (float v : {r.Tsat, r.Psat, r.vf, r.vg, r.uf, r.ug, r.hf, r.hg, r.sf, r.sg, r.vfg, r.ufg, r.hfg, r.sfg})
          ASSERT_TRUE(std::isfinite(v)) << kind;
        targets.push_back({r.uf, r.hf, r.sf, 1.0f / r.vf});
        targets.push_back({r.ug, r.hg, r.sg, 1.0f / r.vg});
      }

      for (const auto& g : targets) {
        const float results[] = {m.densityFromTU(Tr, g[0]),          m.densityFromTH(Tr, g[1]),
                                 m.densityFromTS(Tr, g[2]),          m.temperatureFromPU(Pr, g[0]),
                                 m.temperatureFromPH(Pr, g[1]),      m.temperatureFromPS(Pr, g[2]),
                                 m.temperatureFromPD(Pr, g[3]).Tr,   m.temperatureFromPD(Pr, g[3]).rhor};
        for (float x : results) ASSERT_TRUE(std::isfinite(x)) << g[0] << " " << g[1] << " " << g[2] << " " << g[3];
        calls += 7;
      }
    }
  }
  EXPECT_GT(calls, 10000);
}

}  // namespace
