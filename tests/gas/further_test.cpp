// The ideal gases' further properties: the heat capacities and the sound
// speed of the ideal gas, and at a given pressure its density and
// compressibility, obeying the ideal-gas relations for every gas.

#include <gtest/gtest.h>

#include <cmath>

#include "gas/Further.h"
#include "gas/Model.h"

namespace gas_further_test {

using engine::Further;
using gas::Gas;

TEST(GasFurther, AirAndHeliumAgainstKnownValues) {
  // Air at 300 K: cp = 1.005 kJ/kg-K, cp/cv = 1.400 and a sound speed of
  // 347 m/s; at 101.325 kPa a density of 1.177 kg/m3. Helium, monatomic:
  // cp/cv = 5/3 and sqrt(5/3 R T / M) = 1019.6 m/s.
  const engine::FurtherValues air = gas::furtherOf(Gas::Air, gas::molarProperties(Gas::Air, 300), 101.325);
  EXPECT_NEAR(air[Further::Cp].si, 1.005, 0.001);
  EXPECT_NEAR(air[Further::HeatCapacityRatio].si, 1.400, 0.001);
  EXPECT_NEAR(air[Further::SoundSpeed].si, 347.2, 0.3);
  EXPECT_NEAR(air[Further::Density].si, 1.1769, 0.0005);
  EXPECT_NEAR(air[Further::Compressibility].si, 1 / 0.101325, 1e-9);
  const engine::FurtherValues he = gas::furtherOf(Gas::He, gas::molarProperties(Gas::He, 300));
  EXPECT_NEAR(he[Further::HeatCapacityRatio].si, 5.0 / 3.0, 1e-4);
  EXPECT_NEAR(he[Further::SoundSpeed].si, 1019.6, 0.5);
}

TEST(GasFurther, IdealGasRelationsForEveryGas) {
  for (int g = 0; g < gas::kGasCount; ++g) {
    const Gas gas = static_cast<Gas>(g);
    const double Rs = gas::kMolarGasConstant / gas::info(gas).molarMass;  // kJ/(kg K)
    for (double T : {gas::info(gas).Tmin, 300.0, 1000.0, gas::info(gas).Tmax}) {
      const double P = 500;  // kPa
      const engine::FurtherValues f = gas::furtherOf(gas, gas::molarProperties(gas, T), P);
      const double cp = f[Further::Cp].si, cv = f[Further::Cv].si, rho = f[Further::Density].si;
      const double kappa = f[Further::Compressibility].si / 1e6, beta = f[Further::Expansivity].si;  // 1/Pa, 1/K
      EXPECT_NEAR(cp, gas::massProperties(gas, T).cp, 1e-12 * cp);
      // cp - cv = T beta^2 / (rho kappa) = R/M; w^2 = gamma (dP/drho)_T = gamma P/rho.
      EXPECT_NEAR(cp - cv, T * beta * beta / (rho * kappa) / 1e3, 1e-12 * cp);
      EXPECT_NEAR(cp - cv, Rs, 1e-12 * cp);
      EXPECT_NEAR(std::pow(f[Further::SoundSpeed].si, 2), cp / cv * P * 1e3 / rho, 1e-9 * cp / cv * P * 1e3 / rho);
      EXPECT_EQ(f[Further::JouleThomson].si, 0.0);
    }
  }
}

TEST(GasFurther, WithoutAPressureNoDensityAndTransportNotAvailable) {
  const engine::FurtherValues f = gas::furtherOf(Gas::N2, gas::molarProperties(Gas::N2, 500));
  EXPECT_FALSE(f[Further::Density].present);
  EXPECT_FALSE(f[Further::Compressibility].present);
  EXPECT_EQ(f[Further::Density].absence, engine::Absence::Blank);
  // What does not depend on the pressure is there.
  EXPECT_TRUE(f[Further::Expansivity].present && f[Further::JouleThomson].present && f[Further::SoundSpeed].present);
  EXPECT_EQ(f[Further::Viscosity].absence, engine::Absence::NotAvailable);
  EXPECT_EQ(f[Further::Prandtl].absence, engine::Absence::NotAvailable);
  // An unsolved row (all zeros) gives nothing, and no NaN.
  for (const auto& v : gas::furtherOf(Gas::N2, gas::Properties{}).values) EXPECT_FALSE(v.present);
}

}  // namespace gas_further_test
