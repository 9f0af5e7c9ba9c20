#pragma once
// A cycle from its named values, as every face of the suite takes it: the
// options of each cycle, the working fluid by its name, a value's text read
// with the units written on it into the unit the cycle computes in, the
// values put together into the cycle, and its states as rows of a sheet.
// props cycle reads its options with these; the Python module's cycle()
// reads its keywords with the same, so that both give the same cycle.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cycles/Cycles.h"
#include "props/Output.h"
#include "props/Substance.h"

namespace props {

enum class CycleKind { VaporCompression, Rankine, Brayton };

// "vcr", "rankine", "brayton".
std::string_view cycleKindName(CycleKind kind);
std::optional<CycleKind> cycleKindNamed(std::string_view name);

// How the options are written where a problem names one: "--condenser-P"
// on the command line, "condenser_P" as a keyword.
enum class OptionStyle { CommandLine, Keyword };
std::string optionWord(std::string_view name, OptionStyle style);

// What an option's value is, which decides the units it may carry.
enum class CycleValueKind {
  Temperature,  // the fluid's temperature unit; K, C, F or R written on it
  Pressure,     // MPa or psia; Pa, kPa, MPa, bar, atm, psia or psi written on it
  Difference,   // a temperature difference, K or R; K, C, F or R written on it
  Share,        // an efficiency or an effectiveness, 0 to 1, or a percentage with %
  Ratio,        // a plain number
  Capacity,     // kW or Btu/h; W, kW, MW, Btu/h or ton (of refrigeration) written on it
  MassFlow,     // kg/s or lbm/h; kg/s, kg/h, lbm/s, lbm/min or lbm/h written on it
};

struct CycleOption {
  std::string_view name;  // as the command line writes it, without the dashes
  CycleValueKind kind;
  std::string_view help;
};

// The options of a cycle, in the order its help lists them.
std::span<const CycleOption> cycleOptions(CycleKind kind);

// The working fluid as it was asked for: its substance (for its columns and
// number rules), its rows or its gas, and the adapter the cycle runs on.
struct CycleFluid {
  std::string name;  // as props names it: "Steam", "R410A", "Gas (CO2)"
  const Substance* substance = nullptr;
  std::unique_ptr<const Substance> gasSubstance;  // the Gas substance of the gas chosen
  std::unique_ptr<cycles::WorkingFluid> working;
  bool gas = false;
};

// The fluid of a cycle by its name (empty: the cycle's own, R134a, Steam or
// Gas) and, for Gas, its gas (empty: air); or why it cannot be: an unknown
// name, or a fluid that does not fit the cycle.
struct CycleFluidOpening {
  std::optional<CycleFluid> fluid;
  std::string problem;
};
CycleFluidOpening openCycleFluid(CycleKind kind, std::string_view fluidName, std::string_view gasName,
                                 UnitSystem units, OptionStyle style);

// A value's text ("0.8", "75kPa", "85%", "3ton") in the unit the cycle
// computes in, or why not, naming the option.
struct CycleValueReading {
  std::optional<double> value;
  std::string problem;
};
CycleValueReading readCycleValue(const CycleOption& option, std::string_view typed, const CycleFluid& fluid,
                                 UnitSystem units, OptionStyle style);

// The values given, by option name, in the units the cycle computes in.
using CycleValues = std::map<std::string, double, std::less<>>;

// The cycle of the values given; or, when they do not fix one (a level
// missing or given twice), why, with no analysis.
struct CycleRun {
  std::optional<cycles::Analysis> analysis;
  std::string problem;
};
CycleRun runCycle(CycleKind kind, const CycleFluid& fluid, const CycleValues& values, OptionStyle style);

// The states as a sheet: the state's label, then the fluid's own columns
// (and for an ideal gas the pressure and entropy the cycle gives it).
Sheet cycleStatesSheet(const CycleFluid& fluid, UnitSystem units);
// One state as a row of that sheet.
Row cycleStateRow(const cycles::State& st, bool gas);

// A number to so many significant figures, as the results table shows it.
std::string cycleFigures(double value, int digits);

}  // namespace props
