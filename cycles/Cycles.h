#pragma once
// Three cycles from their few defining numbers: vapour compression (a
// refrigerator or heat pump, CO2's transcritical cycle with a gas cooler
// included), Rankine (a steam power plant, with reheat and one open
// feedwater heater) and Brayton (a gas turbine, with a regenerator). Every
// state is a state of the working fluid (a row of its table); the results
// are per unit mass of the working fluid, and per second (SI) or per hour
// (English) when a capacity or a flow is given.
//
// Pure and const: each function depends on nothing but its arguments,
// returns everything it found and is safe from several threads at once.
// Numbers are in the units of the fluid's unit system: its temperature
// unit (Deg C or F for a fluid of the table, K or R for an ideal gas),
// temperature differences in K or R, MPa or psia, kJ/kg or Btu/lbm.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cycles/WorkingFluid.h"

namespace cycles {

// One named result, in the unit system's unit.
struct Result {
  std::string_view name;   // as scripts name it, "q_evap"
  std::string_view words;  // what it is, "heat taken in by the evaporator"
  double value = 0;
  std::string_view unitSi, unitEnglish;  // empty for a ratio
  std::string_view unit(UnitSystem units) const { return units == UnitSystem::English ? unitEnglish : unitSi; }
};

// What a cycle came to: its states in order round the cycle and its results;
// or, when a state does not exist or the inputs cannot make a cycle, where
// it stopped (the leg or the input) and why, with the states found so far.
struct Analysis {
  bool ok = false;
  std::string leg;      // "state 2, the compressor exit", or the input at fault
  std::string problem;  // the row's reason, or what is wrong with the input
  std::vector<State> states;
  std::vector<Result> results;

  // The result of a name, or null.
  const Result* result(std::string_view name) const;
  // "leg: problem", for a message line.
  std::string message() const { return leg + ": " + problem; }
};

// A saturation level given by its temperature or its pressure.
struct Saturation {
  enum class By { Temperature, Pressure } by = By::Temperature;
  double value = 0;
};

// A refrigerator or heat pump: evaporator, compressor, condenser (or, above
// the critical point, gas cooler), expansion valve, and optionally a
// liquid-suction heat exchanger between the condenser's liquid and the
// evaporator's vapour. A blend evaporates to its dew point at the
// evaporator's pressure and condenses to its bubble point.
struct VaporCompression {
  Saturation evaporator;
  Saturation condenser;
  // A gas cooler in place of the condenser: its pressure and exit temperature.
  struct GasCooler {
    double P = 0, T = 0;
  };
  std::optional<GasCooler> gasCooler;
  double superheat = 0;   // at the evaporator exit, K or R
  double subcooling = 0;  // at the condenser exit, K or R
  double compressorEfficiency = 1;  // isentropic, 0 to 1
  std::optional<double> suctionExchanger;  // effectiveness, 0 to 1
  std::optional<double> capacity;  // cooling, kW or Btu/h
  std::optional<double> massFlow;  // kg/s or lbm/h
};
Analysis vaporCompression(const WorkingFluid& fluid, const VaporCompression& cycle);

// A steam power plant: pump, boiler, turbine, condenser; optionally reheat
// between two turbines and one open feedwater heater fed by steam bled from
// the turbine. The condenser's exit is saturated liquid; each turbine
// section expands from its own inlet with the turbine's efficiency.
struct Rankine {
  double boilerP = 0, turbineInletT = 0;
  Saturation condenser{Saturation::By::Pressure, 0};
  double pumpEfficiency = 1, turbineEfficiency = 1;
  struct Reheat {
    double P = 0, T = 0;
  };
  std::optional<Reheat> reheat;
  std::optional<double> feedwaterHeaterP;
  std::optional<double> massFlow;  // through the boiler, kg/s or lbm/h
};
Analysis rankine(const WorkingFluid& fluid, const Rankine& cycle);

// A gas turbine: compressor, combustor (heat in at constant pressure),
// turbine, and heat out at constant pressure back to the compressor inlet;
// optionally a regenerator heating the compressed gas by the turbine's
// exhaust.
struct Brayton {
  double inletT = 0, inletP = 0;
  double pressureRatio = 1;
  double turbineInletT = 0;
  double compressorEfficiency = 1, turbineEfficiency = 1;
  std::optional<double> regenerator;  // effectiveness, 0 to 1
  std::optional<double> massFlow;     // kg/s or lbm/h
};
Analysis brayton(const WorkingFluid& fluid, const Brayton& cycle);

}  // namespace cycles
