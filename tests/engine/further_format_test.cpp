// The further properties' texts: five significant digits, fixed notation
// from 1e-4 to 1e5 where it fits the cell, exponent form beyond, a carry
// that rounds up a digit kept to five; and the English units' factors.
#include <gtest/gtest.h>

#include <string>

#include "engine/FurtherProperties.h"

namespace {

using engine::Further;

TEST(FurtherFormat, FiveSignificantDigitsInTheCell) {
  struct Case {
    double value;
    int width;
    const char* text;
  };
  const Case cases[] = {
      {1206.7349, 9, "1206.7"},   {1.42461, 9, "1.4246"},       {0.0049876, 9, "0.0049876"},
      {-0.0345, 9, "-0.034500"},  {0.000123456, 12, "0.00012346"}, {0.000123456, 9, "1.2346e-4"},
      {9.999996, 9, "10.000"},    {99999.7, 9, "1.0000e+5"},    {12345678, 9, "1.2346e+7"},
      {8.9004e-7, 9, "8.9004e-7"}, {0, 9, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::formatFurther(c.value, c.width), c.text) << c.value;
  EXPECT_EQ(engine::formatFurther(1.0 / 0.0, 9), "") << "no text for a value that is no number";
}

TEST(FurtherFormat, EnglishFactorsAreTheUnitsOwn) {
  // 1 lbm/ft3 = 16.018463 kg/m3; 1 Btu/lbm-R = 4.1868 kJ/kg-K; 1 lbm/ft-h =
  // 413.37887 uPa-s; 1 Btu/h-ft-R = 1.7307347 W/m-K; 1 lbf/ft = 14593.903 mN/m.
  EXPECT_NEAR(16.018463 * engine::infoOf(Further::Density).englishPerSi, 1, 1e-7);
  EXPECT_NEAR(4.1868 * engine::infoOf(Further::Cp).englishPerSi, 1, 1e-12);
  EXPECT_NEAR(413.37887 * engine::infoOf(Further::Viscosity).englishPerSi, 1, 1e-7);
  EXPECT_NEAR(1.7307347 * engine::infoOf(Further::Conductivity).englishPerSi, 1, 1e-7);
  EXPECT_NEAR(14593.903 * engine::infoOf(Further::SurfaceTension).englishPerSi, 1, 1e-7);
  EXPECT_EQ(engine::furtherNamed("mu"), Further::Viscosity);
  EXPECT_FALSE(engine::furtherNamed("viscosity").has_value());
}

}  // namespace
