#include "cycles/WorkingFluid.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "gas/Display.h"
#include "units/Units.h"

namespace cycles {

std::string numberText(double value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

namespace {

using engine::Property;

// Each state a row of the fluid's table, typed as the known temperature or
// pressure and one second value, both as the numbers they are.
class RowFluid final : public WorkingFluid {
 public:
  RowFluid(const engine::FluidRows& rows, UnitSystem units) : rows_(rows), units_(units) {}

  FluidKind kind() const override { return FluidKind::Rows; }
  std::string_view name() const override { return rows_.facts().name; }
  UnitSystem units() const override { return units_; }
  const engine::FluidRows* rows() const override { return &rows_; }
  std::optional<engine::CriticalPoint> critical() const override { return rows_.facts().critical(units_); }
  double absolute(double T) const override {
    return T + (units_ == UnitSystem::English ? 459.67 : 273.15);
  }
  std::string_view temperatureUnit(UnitSystem units) const override {
    return units == UnitSystem::English ? "Deg F" : "Deg C";
  }
  double kilojoulePerBtu() const override {
    const std::string_view program = rows_.facts().programName;
    return program == "R134a" || program == "R12" ? units::kKilojoulePerBtuThermochemical : 1.05505585262;
  }

  State state(Given given, double a, double b) const override {
    Property known = Property::P, second = Property::h;
    switch (given) {
      case Given::TP: known = Property::T; second = Property::P; break;
      case Given::Ph: break;
      case Given::Ps: second = Property::s; break;
      case Given::Px: second = Property::x; break;
      case Given::Tx: known = Property::T; second = Property::x; break;
    }
    const std::string aText = numberText(a), bText = numberText(b);
    engine::RowEntry entry{known, aText, second, bText, a, b};
    engine::FluidRow row = rows_.row(units_, entry);
    State st;
    st.valid = row.valid;
    if (row.valid) {
      const engine::ResolvedState<double>& r = row.state;
      st.T = r.T;
      st.P = r.P;
      st.v = r.v;
      st.u = r.u;
      st.h = r.h;
      st.s = r.s;
      if (r.x >= 0) st.x = r.x;
      st.phase = row.phaseWords;
      st.kind = row.kind;
    } else {
      st.reason = row.reason.empty() ? std::string("the row is invalid") : row.reason;
    }
    st.row = std::move(row);
    return st;
  }

 private:
  const engine::FluidRows& rows_;
  UnitSystem units_;
};

namespace gd = gas::display;

// The gas constant of a gas per mass, kJ/(kg K), from the universal one
// (CODATA 2018, 8.314462618 kJ/(kmol K)) and its molar mass.
double gasConstant(gas::Gas g) { return 8.314462618 / gas::info(g).molarMass; }

// One atmosphere, the pressure of the gas table's s0, in MPa and psia.
constexpr double kAtmosphereMpa = 0.101325;
constexpr double kPsiaPerMpa = 1e3 / 6.894757293168361;
constexpr double kCubicFeetPerLbmPerCubicMetrePerKg = 16.01846337396;

class IdealGasFluid final : public WorkingFluid {
 public:
  IdealGasFluid(gas::Gas g, UnitSystem units) : gas_(g), units_(units) {}

  FluidKind kind() const override { return FluidKind::IdealGas; }
  std::string_view name() const override { return gas::info(gas_).formula; }
  UnitSystem units() const override { return units_; }
  double absolute(double T) const override { return T; }
  std::string_view temperatureUnit(UnitSystem units) const override {
    return units == UnitSystem::English ? "R" : "K";
  }

  State state(Given given, double a, double b) const override {
    State st;
    const bool english = units_ == UnitSystem::English;
    const double P = given == Given::TP ? b : a;
    if (given == Given::Px || given == Given::Tx) {
      st.reason = "an ideal gas has no quality";
      return st;
    }
    if (!std::isfinite(P) || !(P > 0)) {
      st.reason = "P = " + numberText(P) + " is not a pressure above zero";
      return st;
    }
    const double Pmpa = english ? P / kPsiaPerMpa : P;
    // R ln(P/P0) in the unit of s0: kJ/(kg K) or Btu/(lbm R).
    const double Rs = gasConstant(gas_) / (english ? gd::kKjPerBtuPerLbmR : 1.0);
    const double pressureTerm = Rs * std::log(Pmpa / kAtmosphereMpa);
    gd::Column column = gd::Column::T;
    double value = a;
    switch (given) {
      case Given::TP: break;
      case Given::Ph: column = gd::Column::h; value = b; break;
      case Given::Ps: column = gd::Column::s0; value = b + pressureTerm; break;
      case Given::Px:
      case Given::Tx: break;
    }
    gas::GasRow row = gas::gasRow(gas_, units_, gd::Basis::Mass, column, numberText(value), value);
    st.valid = row.valid;
    if (row.valid) {
      auto at = [&](gd::Column c) { return row.values[static_cast<std::size_t>(c)]; };
      st.T = at(gd::Column::T);
      st.P = P;
      st.h = at(gd::Column::h);
      st.u = at(gd::Column::u);
      st.s = at(gd::Column::s0) - pressureTerm;
      const double TK = english ? st.T / gd::kRankinePerKelvin : st.T;
      const double vSi = gasConstant(gas_) * TK / (Pmpa * 1e3);  // m3/kg
      st.v = english ? vSi * kCubicFeetPerLbmPerCubicMetrePerKg : vSi;
      st.phase = row.phase;
      st.kind = engine::StateKind::IdealGas;
      if (!std::isfinite(st.s) || !std::isfinite(st.v)) {
        st.valid = false;
        st.reason = "the state's entropy or volume is not a finite number";
      }
    } else {
      st.reason = row.reason.empty() ? std::string("the row is invalid") : row.reason;
    }
    st.row = std::move(row);
    return st;
  }

 private:
  gas::Gas gas_;
  UnitSystem units_;
};

}  // namespace

std::unique_ptr<WorkingFluid> rowFluid(const engine::FluidRows& rows, UnitSystem units) {
  return std::make_unique<RowFluid>(rows, units);
}

std::unique_ptr<WorkingFluid> idealGas(gas::Gas g, UnitSystem units) {
  return std::make_unique<IdealGasFluid>(g, units);
}

}  // namespace cycles
