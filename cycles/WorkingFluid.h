#pragma once
// The working fluid of a cycle: a state from two of its values, whatever
// kind of substance it is. A fluid of the T, P, v, u, h, s, x table gives
// each state as a row of its row engine; an ideal gas of the gas table as
// the row of one value (its temperature, enthalpy or standard-state
// entropy), the pressure entering through the entropy. The cycles are
// written once against this.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/FluidRows.h"
#include "engine/Types.h"
#include "gas/Model.h"
#include "gas/Rows.h"

namespace cycles {

using engine::UnitSystem;

// The two values a state is fixed by, in this order.
enum class Given { TP, Ph, Ps, Px, Tx };

// A state of a cycle: where it lies (in the units of the unit system: the
// fluid's temperature unit, MPa or psia, m3/kg or ft3/lbm, kJ/kg or Btu/lbm,
// kJ/kg-K or Btu/lbm-R), the row it is, and for one that does not exist,
// why, in the row's words.
struct State {
  std::string label;  // "1", "2", ... in the order round the cycle
  bool valid = false;
  double T = 0, P = 0, v = 0, u = 0, h = 0, s = 0;
  std::optional<double> x;  // the quality of a saturated state; none elsewhere
  std::string_view phase;   // in words; empty when invalid
  engine::StateKind kind = engine::StateKind::None;
  std::string reason;       // empty when valid
  // The row as its table shows it: a fluid's, or an ideal gas's.
  std::variant<std::monostate, engine::FluidRow, gas::GasRow> row;
};

enum class FluidKind { Rows, IdealGas };

class WorkingFluid {
 public:
  virtual ~WorkingFluid() = default;
  virtual FluidKind kind() const = 0;
  virtual std::string_view name() const = 0;
  virtual UnitSystem units() const = 0;
  // The state of the two values given; invalid with the row's reason when
  // there is none.
  virtual State state(Given given, double a, double b) const = 0;
  // A temperature in the fluid's unit on the absolute scale (K or R).
  virtual double absolute(double T) const = 0;
  // The critical point in the units of the unit system; none for an ideal gas.
  virtual std::optional<engine::CriticalPoint> critical() const { return std::nullopt; }
  // The rows behind the states, for the faces that draw them; null for an
  // ideal gas.
  virtual const engine::FluidRows* rows() const { return nullptr; }
  // The Btu of its English energies, in kJ: the International Table Btu,
  // or for the two refrigerants of the original tables the thermochemical
  // one their tables were made with.
  virtual double kilojoulePerBtu() const { return 1.05505585262; }
  // The unit of its temperatures, "Deg C" or "K", in each unit system.
  virtual std::string_view temperatureUnit(UnitSystem units) const = 0;
};

// A fluid of the T, P, v, u, h, s, x table, its states its rows in the unit
// system. The rows must outlive it.
std::unique_ptr<WorkingFluid> rowFluid(const engine::FluidRows& rows, UnitSystem units);

// An ideal gas of the gas table, per mass. The pressure is absolute, in MPa
// or psia; the entropy is s0 - R ln(P/P0), P0 = 1 atm, where s0 is the
// table's entropy at 1 atm.
std::unique_ptr<WorkingFluid> idealGas(gas::Gas g, UnitSystem units);

// The shortest text that reads back as the number, as a row reads it.
std::string numberText(double value);

}  // namespace cycles
