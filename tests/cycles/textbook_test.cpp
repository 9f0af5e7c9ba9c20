// Textbook cycles: the worked examples of a standard engineering
// thermodynamics textbook (its chapters on vapour and combined power
// cycles, gas power cycles and refrigeration cycles), each with the book's
// published answers beside ours. The book reads its states from printed
// tables (R-134a's and steam's, and for the Brayton cycles the ideal-gas
// table of air); ours are rows of this suite's own models, so the answers
// agree to the printed figures within the difference of the models.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cycles/Cycles.h"
#include "cycles_support.h"

namespace cycles {
namespace {

struct Expected {
  std::string_view name;
  double value, tolerance;
};

struct Case {
  std::string_view what;
  std::function<Analysis()> run;
  std::vector<Expected> expected;
};

double resultOf(const Analysis& a, std::string_view name) {
  const Result* r = a.result(name);
  return r ? r->value : -1e300;
}

TEST(Textbook, PublishedAnswers) {
  const auto r134a = rowsOf("R134a"), steam = rowsOf("Steam"), dryAir = rowsOf("DryAir");
  ASSERT_TRUE(r134a && steam && dryAir);
  const auto r134aSi = rowFluid(*r134a, UnitSystem::SI), steamSi = rowFluid(*steam, UnitSystem::SI);
  const auto airTable = idealGas(gas::Gas::Air, UnitSystem::SI), airEquation = rowFluid(*dryAir, UnitSystem::SI);

  // A Brayton cycle of pressure ratio 8 from 300 K and 100 kPa to 1300 K.
  auto braytonEight = [](double offset, double compressor, double turbine, std::optional<double> regen) {
    Brayton b;
    b.inletT = 300 + offset;
    b.inletP = 0.1;
    b.pressureRatio = 8;
    b.turbineInletT = 1300 + offset;
    b.compressorEfficiency = compressor;
    b.turbineEfficiency = turbine;
    b.regenerator = regen;
    return b;
  };
  const std::vector<Case> cases{
      // An ideal R-134a refrigerator between 0.14 and 0.8 MPa, 0.05 kg/s.
      // Book: Q_L 7.18 kW, W_in 1.81 kW, Q_H 8.99 kW, COP 3.97.
      // Ours: 7.192 kW, 1.811 kW, 9.004 kW, COP 3.9705.
      {"ideal R-134a refrigerator",
       [&] {
         VaporCompression v;
         v.evaporator = {Saturation::By::Pressure, 0.14};
         v.condenser = {Saturation::By::Pressure, 0.8};
         v.massFlow = 0.05;
         return vaporCompression(*r134aSi, v);
       },
       {{"capacity", 7.18, 0.02}, {"compressor_power", 1.81, 0.01}, {"heat_rejected", 8.99, 0.02},
        {"COP_cooling", 3.97, 0.005}}},
      // A simple ideal Rankine cycle, 3 MPa and 350 C to 75 kPa.
      // Book: efficiency 26.0 %, turbine exit quality 0.886.
      // Ours: 26.02 %, 0.8861 (w_net 710.0 kJ/kg).
      {"simple ideal Rankine",
       [&] {
         Rankine r;
         r.boilerP = 3;
         r.turbineInletT = 350;
         r.condenser = {Saturation::By::Pressure, 0.075};
         return rankine(*steamSi, r);
       },
       {{"efficiency", 0.260, 0.0005}, {"turbine_exit_x", 0.886, 0.0005}}},
      // An ideal reheat Rankine cycle: 15 MPa and 600 C, reheat at 4 MPa to
      // 600 C, condenser at 10 kPa. Book: efficiency 45.0 %, x6 0.896.
      // Ours: 44.99 %, 0.8962.
      {"ideal reheat Rankine",
       [&] {
         Rankine r;
         r.boilerP = 15;
         r.turbineInletT = 600;
         r.reheat = Rankine::Reheat{4, 600};
         r.condenser = {Saturation::By::Pressure, 0.01};
         return rankine(*steamSi, r);
       },
       {{"efficiency", 0.450, 0.0005}, {"turbine_exit_x", 0.896, 0.0005}}},
      // An ideal regenerative Rankine cycle, one open feedwater heater at
      // 1.2 MPa: 15 MPa and 600 C to 10 kPa. Book: y 0.2270, efficiency
      // 46.3 %. Ours: 0.2271, 46.32 %.
      {"ideal Rankine with an open feedwater heater",
       [&] {
         Rankine r;
         r.boilerP = 15;
         r.turbineInletT = 600;
         r.feedwaterHeaterP = 1.2;
         r.condenser = {Saturation::By::Pressure, 0.01};
         return rankine(*steamSi, r);
       },
       {{"bled_fraction", 0.2270, 0.0005}, {"efficiency", 0.463, 0.0005}}},
      // The ideal Brayton cycle on the gas table's air (variable specific
      // heats). Book: back-work ratio 0.403, efficiency 0.426 (w_net 362.4
      // kJ/kg). Ours: 0.4025, 0.4255 (362.18 kJ/kg).
      {"ideal Brayton, gas table",
       [&] { return brayton(*airTable, braytonEight(0, 1, 1, std::nullopt)); },
       {{"back_work_ratio", 0.403, 0.0008}, {"efficiency", 0.426, 0.0008}, {"w_net", 362.4, 0.6}}},
      // The same on air's reference equation, temperatures in Deg C.
      // Ours: 0.4025, 0.4256 (w_net 362.77 kJ/kg).
      {"ideal Brayton, reference equation of air",
       [&] { return brayton(*airEquation, braytonEight(-273.15, 1, 1, std::nullopt)); },
       {{"back_work_ratio", 0.403, 0.0008}, {"efficiency", 0.426, 0.0008}}},
      // The same with a compressor of 80 % and a turbine of 85 %. Book:
      // back-work ratio 0.592, efficiency 0.266. Ours: 0.5919, 0.2661.
      {"actual Brayton", [&] { return brayton(*airTable, braytonEight(0, 0.8, 0.85, std::nullopt)); },
       {{"back_work_ratio", 0.592, 0.0008}, {"efficiency", 0.266, 0.0008}}},
      // And with a regenerator of effectiveness 0.80. Book: q_in 570.6
      // kJ/kg, efficiency 0.369. Ours: 570.25 kJ/kg, 0.3687.
      {"actual Brayton with a regenerator", [&] { return brayton(*airTable, braytonEight(0, 0.8, 0.85, 0.8)); },
       {{"q_in", 570.6, 1.0}, {"efficiency", 0.369, 0.0008}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Analysis a = c.run();
    ASSERT_TRUE(a.ok) << a.message();
    for (const Expected& e : c.expected) EXPECT_NEAR(resultOf(a, e.name), e.value, e.tolerance) << e.name;
  }
}

}  // namespace
}  // namespace cycles
