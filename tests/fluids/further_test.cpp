// The properties beyond the seven columns of a Helmholtz fluid's rows: the
// thermodynamic ones from the equation at the row's state, checked through
// the identities that tie them together, and what a mixture and an invalid
// row leave absent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Formatting.h"
#include "engine/FurtherProperties.h"
#include "fluids/Catalogue.h"
#include "fluids/Rows.h"

namespace {

using engine::Further;
using engine::Property;
using engine::UnitSystem;

std::unique_ptr<engine::FluidRows> rowsOf(const fluids::CatalogueEntry& e) {
  fluids::RowsMade made = fluids::makeRows(e);
  EXPECT_TRUE(made.rows) << made.problem;
  return std::move(made.rows);
}

engine::FluidRow rowAt(const engine::FluidRows& rows, UnitSystem units, Property known, double k, Property second,
                       double s) {
  return rows.row(units, engine::RowEntry{known, engine::shortestText(k), second, engine::shortestText(s)});
}

double relative(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b)); }

// Over a grid of each fluid's single-phase states (T from just above the
// lowest to the highest temperature, P from a hundredth of the critical
// pressure to the highest), in both unit systems: cp - cv = T beta^2 /
// (rho kappa_T) and w^2 = (cp/cv) (dP/drho)_T = gamma / (rho kappa_T), from
// the values filled, as SI numbers in the units the faces show them.
TEST(FluidFurther, HeatCapacitiesAndSoundSpeedAgreeWithTheDerivativesOverTheGrid) {
  for (const fluids::CatalogueEntry& e : fluids::catalogue()) {
    SCOPED_TRACE(std::string(e.name));
    const auto rows = rowsOf(e);
    ASSERT_TRUE(rows);
    for (const UnitSystem units : {UnitSystem::SI, UnitSystem::English}) {
      const engine::KnownLimits& known = rows->facts().known(units);
      const double Pc = rows->facts().critical(units).P;
      int checked = 0;
      for (int i = 0; i <= 8; ++i) {
        const double T = known.T.lo + (known.T.hi - known.T.lo) * (0.01 + 0.98 * i / 8.0);
        for (int j = 0; j <= 6; ++j) {
          const double P = 0.01 * Pc * std::pow(known.Pmax / (0.01 * Pc), j / 6.0);
          const engine::FluidRow r = rowAt(*rows, units, Property::T, T, Property::P, P);
          // A blend's (T, P) inside its glide is a mixture, not a single phase.
          if (!r.valid || (r.state.x > 0 && r.state.x < 1)) continue;
          SCOPED_TRACE("T " + engine::shortestText(T) + " P " + engine::shortestText(P));
          const engine::FurtherValues f = rows->further(units, r);
          for (const Further p : {Further::Density, Further::Cv, Further::Cp, Further::HeatCapacityRatio,
                                  Further::SoundSpeed, Further::JouleThomson, Further::Compressibility,
                                  Further::Expansivity}) {
            ASSERT_TRUE(f[p].present) << engine::infoOf(p).name << ": " << f[p].reason;
          }
          const double rho = f[Further::Density].si, cv = f[Further::Cv].si * 1e3, cp = f[Further::Cp].si * 1e3;
          const double kappa = f[Further::Compressibility].si * 1e-6, beta = f[Further::Expansivity].si;
          const double w = f[Further::SoundSpeed].si;
          const double kelvin = units == UnitSystem::SI ? r.state.T + 273.15 : (r.state.T + 459.67) / 1.8;
          EXPECT_NEAR(rho * r.state.v * (units == UnitSystem::SI ? 1 : 0.0624279605761446), 1, 1e-12);
          EXPECT_LT(relative(cp - cv, kelvin * beta * beta / (rho * kappa)), 1e-9);
          EXPECT_LT(relative(w * w, cp / cv / (rho * kappa)), 1e-9);
          EXPECT_LT(relative(f[Further::HeatCapacityRatio].si, cp / cv), 1e-12);
          ++checked;
        }
      }
      EXPECT_GT(checked, 20);
    }
  }
}

// The saturated liquid and vapour are the states on either side of the
// dome; a mixture between them has its density (1/v) and nothing else;
// a state is checked against its row's pressure;
// transport properties are not available, naming the fluid, and the groups
// made of them say so too; an invalid row has nothing, for its reason.
TEST(FluidFurther, SaturatedStatesMixturesAndInvalidRows) {
  const fluids::CatalogueEntry* e = fluids::findFluid("R32");
  ASSERT_NE(e, nullptr);
  const auto rows = rowsOf(*e);
  const engine::FluidRow liquid = rowAt(*rows, UnitSystem::SI, Property::T, 0, Property::x, 0);
  const engine::FluidRow vapour = rowAt(*rows, UnitSystem::SI, Property::T, 0, Property::x, 1);
  const engine::FluidRow mixture = rowAt(*rows, UnitSystem::SI, Property::T, 0, Property::x, 0.5);
  ASSERT_TRUE(liquid.valid && vapour.valid && mixture.valid);
  const engine::FurtherValues fl = rows->further(UnitSystem::SI, liquid), fv = rows->further(UnitSystem::SI, vapour);
  ASSERT_TRUE(fl[Further::Cp].present && fv[Further::Cp].present);
  EXPECT_GT(fl[Further::Density].si, 20 * fv[Further::Density].si);
  EXPECT_GT(fv[Further::SoundSpeed].si, 100);
  EXPECT_LT(fv[Further::SoundSpeed].si, fl[Further::SoundSpeed].si);

  const engine::FurtherValues fm = rows->further(UnitSystem::SI, mixture);
  EXPECT_NEAR(fm[Further::Density].si * mixture.state.v, 1, 1e-12);
  for (const Further p : {Further::Cv, Further::Cp, Further::SoundSpeed, Further::Compressibility,
                          Further::Viscosity, Further::Prandtl}) {
    EXPECT_FALSE(fm[p].present);
    EXPECT_EQ(fm[p].absence, engine::Absence::Blank);
    EXPECT_EQ(fm[p].reason, engine::kUndefinedInMixture);
  }
  // The surface tension of the saturated interface at T, in the liquid and
  // the mixture alike (R-32's of Mulero et al.).
  for (const engine::FurtherValues* f : {&fl, &fm}) {
    ASSERT_TRUE((*f)[Further::SurfaceTension].present);
    EXPECT_EQ((*f)[Further::SurfaceTension].si, fl[Further::SurfaceTension].si);
  }
  for (const Further p : {Further::Viscosity, Further::Conductivity, Further::Prandtl, Further::ThermalDiffusivity}) {
    EXPECT_EQ(fl[p].absence, engine::Absence::NotAvailable);
    EXPECT_NE(fl[p].reason.find("R32"), std::string::npos) << fl[p].reason;
  }

  // A row whose pressure its T and v do not give back has none of them.
  engine::FluidRow altered = rowAt(*rows, UnitSystem::SI, Property::T, 20, Property::P, 1);
  altered.state.P *= 1.001;
  EXPECT_FALSE(rows->further(UnitSystem::SI, altered)[Further::Cp].present);

  const engine::FluidRow invalid = rowAt(*rows, UnitSystem::SI, Property::T, 1000, Property::P, 1);
  ASSERT_FALSE(invalid.valid);
  const engine::FurtherValues fi = rows->further(UnitSystem::SI, invalid);
  EXPECT_FALSE(fi[Further::Density].present);
  EXPECT_EQ(fi[Further::Density].reason, invalid.reason);
}

}  // namespace
