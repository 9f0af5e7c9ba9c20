// Moist air's further properties: cp per kg of dry air as the enthalpy
// implies it, and the density of the moist air, in both unit systems.

#include <gtest/gtest.h>

#include "psych/Further.h"
#include "psych/Model.h"

namespace psych_further_test {

using engine::Further;
using psych::Quantity;
using psych::Units;

psych::MoistAir stateAt(Units u, double tdb, double W) {
  const psych::Solved s =
      psych::stateFrom(u, psych::standardPressure(u), Quantity::DryBulb, tdb, Quantity::HumidityRatio, W);
  EXPECT_EQ(s.status, psych::Status::Ok);
  return s.state;
}

TEST(PsychFurther, HeatCapacityIsTheEnthalpysSlopeAtConstantHumidity) {
  struct Case {
    Units u;
    double tdb, W, dt, kJPerUnit;  // kJ/kg-K per the unit system's unit of cp
  };
  const Case cases[] = {{Units::SI, 25, 0.01, 1, 1}, {Units::SI, -20, 0.0005, 1, 1},
                        {Units::InchPound, 77, 0.01, 1.8, 4.1868}};
  for (const Case& c : cases) {
    const psych::MoistAir a = stateAt(c.u, c.tdb - c.dt, c.W), b = stateAt(c.u, c.tdb + c.dt, c.W);
    const double slope = (b.h - a.h) / (2 * c.dt) * c.kJPerUnit;
    const engine::FurtherValues f = psych::furtherOf(c.u, stateAt(c.u, c.tdb, c.W));
    EXPECT_NEAR(f[Further::Cp].si, slope, 1e-9) << c.tdb;
  }
}

TEST(PsychFurther, DensityOfDryAndMoistAir) {
  // Dry air at 20 C and the standard atmosphere: 1.2041 kg/m3, in either
  // unit system (68 F).
  EXPECT_NEAR(psych::furtherOf(Units::SI, stateAt(Units::SI, 20, 0))[Further::Density].si, 1.2041, 1e-4);
  EXPECT_NEAR(psych::furtherOf(Units::InchPound, stateAt(Units::InchPound, 68, 0))[Further::Density].si, 1.2041,
              2e-4);
  // Moist air is lighter than dry air at the same T and p: the vapour's
  // molar mass is below the air's.
  const engine::FurtherValues moist = psych::furtherOf(Units::SI, stateAt(Units::SI, 20, 0.012));
  EXPECT_LT(moist[Further::Density].si, 1.2041);
  EXPECT_FALSE(moist[Further::Cv].present);
  // The viscosity and conductivity are the dry air's at its density: at
  // 20 C, 18.2 uPa-s and 0.0259 W/m-K (Lemmon and Jacobsen).
  EXPECT_NEAR(moist[Further::Viscosity].si, 18.2, 0.05);
  EXPECT_NEAR(moist[Further::Conductivity].si, 0.0259, 0.0001);
}

}  // namespace psych_further_test
