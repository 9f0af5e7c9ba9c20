#include "cycles/Cycles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace cycles {

const Result* Analysis::result(std::string_view name) const {
  for (const Result& r : results) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

namespace {

// The units of the results, per unit system.
struct Units {
  std::string_view si, english;
};
constexpr Units kSpecificEnergy{"kJ/kg", "Btu/lbm"};
constexpr Units kRatio{"", ""};
constexpr Units kPressure{"MPa", "psia"};
constexpr Units kMassFlow{"kg/s", "lbm/h"};
constexpr Units kPower{"kW", "Btu/h"};
constexpr Units kVolumetric{"kJ/m3", "Btu/ft3"};
constexpr Units kSteamRate{"kg/kWh", "lbm/kWh"};
// One kilowatt-hour in kJ.
constexpr double kKjPerKwh = 3600.0;

// The states of one cycle as they are found, each named by its place, and
// the first that does not exist with its leg.
class Walk {
 public:
  Walk(const WorkingFluid& fluid, Analysis& out) : fluid_(fluid), out_(out) {}

  // A state the cycle needs; none, and the analysis stopped, when it does
  // not exist.
  std::optional<State> solve(std::string_view where, Given given, double a, double b) {
    State st = fluid_.state(given, a, b);
    if (st.valid) return st;
    stop("the " + std::string(where), st.reason);
    return std::nullopt;
  }

  // The next state round the cycle, numbered in order.
  void add(State st) {
    st.label = std::to_string(out_.states.size() + 1);
    out_.states.push_back(std::move(st));
  }
  // A state solved and added, numbered in the leg's words when it fails.
  std::optional<State> next(std::string_view where, Given given, double a, double b) {
    const std::string label = "state " + std::to_string(out_.states.size() + 1) + ", " + std::string(where);
    State st = fluid_.state(given, a, b);
    if (!st.valid) {
      stop(label, st.reason);
      return std::nullopt;
    }
    add(st);
    return st;
  }

  void stop(std::string leg, std::string problem) {
    if (!out_.leg.empty()) return;  // the first fault is the one named
    out_.leg = std::move(leg);
    out_.problem = std::move(problem);
  }
  bool stopped() const { return !out_.leg.empty(); }

  void result(std::string_view name, std::string_view words, double value, Units units) {
    out_.results.push_back(Result{name, words, value, units.si, units.english});
  }

  // The state at pressure P reached from `from` by a compression of the
  // isentropic efficiency given: the isentropic state at P, then, when the
  // efficiency is below one, the state of the larger enthalpy rise.
  std::optional<State> compress(std::string_view where, const State& from, double P, double efficiency) {
    const std::string ideal = std::string(where) + "'s isentropic end";
    if (efficiency == 1) return next(where, Given::Ps, P, from.s);
    const std::optional<State> s = solve(ideal, Given::Ps, P, from.s);
    if (!s) return std::nullopt;
    return next(where, Given::Ph, P, from.h + (s->h - from.h) / efficiency);
  }
  // The state at pressure P reached from `from` by an expansion of the
  // isentropic efficiency given.
  std::optional<State> expand(std::string_view where, const State& from, double P, double efficiency) {
    const std::string ideal = std::string(where) + "'s isentropic end";
    if (efficiency == 1) return next(where, Given::Ps, P, from.s);
    const std::optional<State> s = solve(ideal, Given::Ps, P, from.s);
    if (!s) return std::nullopt;
    return next(where, Given::Ph, P, from.h - efficiency * (from.h - s->h));
  }

  // The temperatures of the states on the absolute scale, lowest and highest.
  std::pair<double, double> extremeTemperatures() const {
    double lo = 1e300, hi = -1e300;
    for (const State& st : out_.states) {
      lo = std::min(lo, fluid_.absolute(st.T));
      hi = std::max(hi, fluid_.absolute(st.T));
    }
    return {lo, hi};
  }

  const WorkingFluid& fluid() const { return fluid_; }

 private:
  const WorkingFluid& fluid_;
  Analysis& out_;
};

// A number in a message, to six figures.
std::string shortText(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  return buf;
}

bool finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}
bool finiteOrAbsent(const std::optional<double>& v) { return !v || std::isfinite(*v); }

// An input's fault, before any state is solved; empty when there is none.
std::string efficiencyFault(std::string_view name, double value) {
  if (!(value > 0 && value <= 1)) return std::string(name) + " = " + shortText(value) + " is not above 0 and at most 1";
  return {};
}
std::string effectivenessFault(std::string_view name, const std::optional<double>& value) {
  if (value && !(*value >= 0 && *value <= 1)) return std::string(name) + " = " + shortText(*value) + " is not from 0 to 1";
  return {};
}
std::string flowFault(const std::optional<double>& flow) {
  if (flow && !(*flow > 0)) return "the mass flow " + shortText(*flow) + " is not above zero";
  return {};
}

// Stops the walk at the first input fault; true when there was one.
bool refused(Walk& walk, std::initializer_list<std::string> faults) {
  for (const std::string& f : faults) {
    if (!f.empty()) {
      walk.stop("the inputs", f);
      return true;
    }
  }
  return false;
}

// The rate results of a cycle of given mass flow: the flow and the powers.
void rates(Walk& walk, double massFlow, std::initializer_list<std::tuple<std::string_view, std::string_view, double>> powers) {
  walk.result("mass_flow", "mass flow of the working fluid", massFlow, kMassFlow);
  for (const auto& [name, words, perMass] : powers) walk.result(name, words, massFlow * perMass, kPower);
}

std::string pressureWords(const WorkingFluid& fluid, double P) {
  return "P = " + shortText(P) + (fluid.units() == UnitSystem::English ? " psia" : " MPa");
}

Analysis finished(Analysis out) {
  // No number that is not finite leaves a cycle, whatever its states gave.
  if (out.leg.empty()) {
    for (const Result& r : out.results) {
      if (!std::isfinite(r.value)) {
        out.leg = "the results";
        out.problem = std::string(r.name) + " is not a finite number at these conditions";
        break;
      }
    }
  }
  out.ok = out.leg.empty();
  if (!out.ok) out.results.clear();
  return out;
}

}  // namespace

Analysis vaporCompression(const WorkingFluid& fluid, const VaporCompression& c) {
  Analysis out;
  Walk walk(fluid, out);
  std::string numbers;
  if (!finite({c.evaporator.value, c.condenser.value, c.superheat, c.subcooling, c.compressorEfficiency}) ||
      (c.gasCooler && !finite({c.gasCooler->P, c.gasCooler->T})) || !finiteOrAbsent(c.suctionExchanger) ||
      !finiteOrAbsent(c.capacity) || !finiteOrAbsent(c.massFlow)) {
    numbers = "every value must be a finite number";
  }
  if (refused(walk, {numbers, efficiencyFault("the compressor efficiency", c.compressorEfficiency),
                     effectivenessFault("the suction exchanger effectiveness", c.suctionExchanger),
                     c.superheat < 0 ? "the superheat " + shortText(c.superheat) + " is below zero" : "",
                     c.subcooling < 0 ? "the subcooling " + shortText(c.subcooling) + " is below zero" : "",
                     c.capacity && c.massFlow ? "give a capacity or a mass flow, not both" : "",
                     c.capacity && !(*c.capacity > 0) ? "the capacity " + shortText(*c.capacity) + " is not above zero"
                                                      : "",
                     flowFault(c.massFlow),
                     c.gasCooler && c.subcooling > 0 ? "a gas cooler's exit is set by its temperature, not a subcooling"
                                                     : ""})) {
    return finished(std::move(out));
  }

  // The two pressures: the evaporator's dew point, the condenser's bubble
  // point (or the gas cooler's pressure).
  const bool evapByT = c.evaporator.by == Saturation::By::Temperature;
  const std::optional<State> dew =
      walk.solve("evaporator's saturated vapour", evapByT ? Given::Tx : Given::Px, c.evaporator.value, 1);
  if (!dew) return finished(std::move(out));
  std::optional<State> bubble;
  if (!c.gasCooler) {
    const bool condByT = c.condenser.by == Saturation::By::Temperature;
    bubble = walk.solve("condenser's saturated liquid", condByT ? Given::Tx : Given::Px, c.condenser.value, 0);
    if (!bubble) return finished(std::move(out));
  }
  const double Pe = dew->P, Pc = c.gasCooler ? c.gasCooler->P : bubble->P;
  if (!(Pe < Pc)) {
    walk.stop("the evaporator", "its pressure, " + pressureWords(fluid, Pe) + ", is not below the " +
                                    (c.gasCooler ? "gas cooler's" : "condenser's") + ", " + pressureWords(fluid, Pc));
    return finished(std::move(out));
  }

  const bool exchanger = c.suctionExchanger.has_value();
  // The evaporator's exit.
  std::optional<State> evapExit = dew;
  if (c.superheat > 0) evapExit = walk.next("evaporator exit", Given::TP, dew->T + c.superheat, Pe);
  else walk.add(*dew);
  if (!evapExit) return finished(std::move(out));
  // The condenser's (or gas cooler's) exit, found before the exchanger,
  // which works between it and the evaporator's exit.
  std::optional<State> coolerExit;
  if (c.gasCooler) coolerExit = walk.solve("gas cooler exit", Given::TP, c.gasCooler->T, Pc);
  else if (c.subcooling > 0) coolerExit = walk.solve("condenser exit", Given::TP, bubble->T - c.subcooling, Pc);
  else coolerExit = bubble;
  if (!coolerExit) return finished(std::move(out));

  // The exchanger heats the suction vapour by a share of the most it could
  // take, up to the liquid's temperature; the liquid gives the same.
  double exchanged = 0;
  if (exchanger) {
    if (!(coolerExit->T > evapExit->T)) {
      walk.stop("the suction exchanger", "the liquid is no warmer than the suction vapour");
      return finished(std::move(out));
    }
    const std::optional<State> most = walk.solve("suction vapour heated to the liquid's temperature", Given::TP,
                                                 coolerExit->T, Pe);
    if (!most) return finished(std::move(out));
    exchanged = *c.suctionExchanger * (most->h - evapExit->h);
  }
  std::optional<State> inlet = evapExit;
  if (exchanger) {
    inlet = walk.next("compressor inlet", Given::Ph, Pe, evapExit->h + exchanged);
    if (!inlet) return finished(std::move(out));
  }
  const std::optional<State> discharge = walk.compress("compressor exit", *inlet, Pc, c.compressorEfficiency);
  if (!discharge) return finished(std::move(out));
  const std::optional<State> liquid = coolerExit;
  walk.add(*liquid);
  std::optional<State> valveInlet = liquid;
  if (exchanger) {
    valveInlet = walk.next("expansion valve inlet", Given::Ph, Pc, liquid->h - exchanged);
    if (!valveInlet) return finished(std::move(out));
  }
  const std::optional<State> evapInlet = walk.next("evaporator inlet", Given::Ph, Pe, valveInlet->h);
  if (!evapInlet) return finished(std::move(out));

  // The heats and work from the enthalpies the processes fix: the
  // exchanger's two streams change by the same amount and the valve keeps
  // its enthalpy, exactly; the rows of those states reproduce them within
  // their own solve's tolerance.
  const double hInlet = evapExit->h + exchanged, hEvapInlet = liquid->h - exchanged;
  const double qEvap = evapExit->h - hEvapInlet, w = discharge->h - hInlet, qCond = discharge->h - liquid->h;
  if (!(qEvap > 0)) {
    walk.stop("the evaporator", "it takes in no heat at these conditions");
    return finished(std::move(out));
  }
  if (!(w > 0)) {
    walk.stop("the compressor", "it does no work at these conditions");
    return finished(std::move(out));
  }
  walk.result("q_evap", "heat taken in by the evaporator", qEvap, kSpecificEnergy);
  walk.result("w_comp", "work of the compressor", w, kSpecificEnergy);
  walk.result("q_cond", c.gasCooler ? "heat given out by the gas cooler" : "heat given out by the condenser", qCond,
              kSpecificEnergy);
  if (exchanger) walk.result("q_exchanger", "heat passed from the liquid to the suction vapour", exchanged, kSpecificEnergy);
  walk.result("COP_cooling", "coefficient of performance as a refrigerator", qEvap / w, kRatio);
  walk.result("COP_heating", "coefficient of performance as a heat pump", qCond / w, kRatio);
  walk.result("pressure_ratio", "compressor pressure ratio", Pc / Pe, kRatio);
  walk.result("discharge_T", "compressor discharge temperature", discharge->T,
              {fluid.temperatureUnit(UnitSystem::SI), fluid.temperatureUnit(UnitSystem::English)});
  walk.result("volumetric_capacity", "cooling per unit volume drawn into the compressor", qEvap / inlet->v,
              kVolumetric);
  const auto [lo, hi] = walk.extremeTemperatures();
  walk.result("COP_carnot", "Carnot refrigerator between the cycle's extreme temperatures", lo / (hi - lo), kRatio);
  if (c.capacity || c.massFlow) {
    const double m = c.capacity ? *c.capacity / qEvap : *c.massFlow;
    rates(walk, m,
          {{"capacity", "cooling capacity", qEvap}, {"compressor_power", "compressor power", w},
           {"heat_rejected", "heat rejected", qCond}});
  }
  return finished(std::move(out));
}

Analysis rankine(const WorkingFluid& fluid, const Rankine& c) {
  Analysis out;
  Walk walk(fluid, out);
  const bool numbers = finite({c.boilerP, c.turbineInletT, c.condenser.value, c.pumpEfficiency, c.turbineEfficiency}) &&
                       (!c.reheat || finite({c.reheat->P, c.reheat->T})) && finiteOrAbsent(c.feedwaterHeaterP) &&
                       finiteOrAbsent(c.massFlow);
  if (refused(walk, {numbers ? "" : "every value must be a finite number",
                     efficiencyFault("the pump efficiency", c.pumpEfficiency),
                     efficiencyFault("the turbine efficiency", c.turbineEfficiency), flowFault(c.massFlow)})) {
    return finished(std::move(out));
  }
  const bool condByT = c.condenser.by == Saturation::By::Temperature;
  const std::optional<State> condensate =
      walk.solve("condenser's saturated liquid", condByT ? Given::Tx : Given::Px, c.condenser.value, 0);
  if (!condensate) return finished(std::move(out));
  const double Pc = condensate->P, Pb = c.boilerP;
  auto between = [&](std::string_view what, double P) -> std::string {
    if (P > Pc && P < Pb) return {};
    return std::string(what) + " " + pressureWords(fluid, P) + " is not between the condenser's, " +
           pressureWords(fluid, Pc) + ", and the boiler's, " + pressureWords(fluid, Pb);
  };
  if (!(Pc < Pb)) {
    walk.stop("the condenser", "its pressure, " + pressureWords(fluid, Pc) + ", is not below the boiler's, " +
                                   pressureWords(fluid, Pb));
    return finished(std::move(out));
  }
  if (refused(walk, {c.reheat ? between("the reheat pressure", c.reheat->P) : "",
                     c.feedwaterHeaterP ? between("the feedwater heater's pressure", *c.feedwaterHeaterP) : ""})) {
    return finished(std::move(out));
  }

  // The liquid: condensate pumped to the boiler, through the open heater
  // (saturated liquid at its pressure) when there is one.
  const std::optional<State> s1 = walk.next("condenser exit", Given::Px, Pc, 0);
  if (!s1) return finished(std::move(out));
  std::optional<State> lowPumpExit, heaterExit, boilerInlet;
  if (c.feedwaterHeaterP) {
    lowPumpExit = walk.compress("condensate pump exit", *s1, *c.feedwaterHeaterP, c.pumpEfficiency);
    if (!lowPumpExit) return finished(std::move(out));
    heaterExit = walk.next("feedwater heater exit", Given::Px, *c.feedwaterHeaterP, 0);
    if (!heaterExit) return finished(std::move(out));
    boilerInlet = walk.compress("feed pump exit", *heaterExit, Pb, c.pumpEfficiency);
  } else {
    boilerInlet = walk.compress("pump exit", *s1, Pb, c.pumpEfficiency);
  }
  if (!boilerInlet) return finished(std::move(out));
  std::optional<State> inlet = walk.next("turbine inlet", Given::TP, c.turbineInletT, Pb);
  if (!inlet) return finished(std::move(out));
  if (inlet->kind == engine::StateKind::CompressedLiquid) {
    walk.stop("state " + std::to_string(out.states.size()) + ", turbine inlet",
              "a compressed liquid: the boiler does not boil the water at this temperature");
    return finished(std::move(out));
  }

  // The expansion, section by section: to the bleed and to the reheat
  // pressure (higher first; one stop when they are the same), then to the
  // condenser. `through` is the share of the boiler's flow in the section.
  struct Stop {
    double P;
    bool bleed, reheat;
  };
  std::vector<Stop> stops;
  if (c.reheat) stops.push_back({c.reheat->P, false, true});
  if (c.feedwaterHeaterP) {
    if (c.reheat && c.reheat->P == *c.feedwaterHeaterP) stops.back().bleed = true;
    else stops.push_back({*c.feedwaterHeaterP, true, false});
  }
  std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.P > b.P; });
  double through = 1, wTurbine = 0, qIn = inlet->h - boilerInlet->h, bled = 0;
  State from = *inlet;
  for (const Stop& stop : stops) {
    const std::optional<State> exit =
        walk.expand(stop.bleed ? "bleed to the feedwater heater" : "high-pressure turbine exit", from, stop.P,
                    c.turbineEfficiency);
    if (!exit) return finished(std::move(out));
    wTurbine += through * (from.h - exit->h);
    from = *exit;
    if (stop.bleed) {
      // The heater's balance: bled steam and pumped condensate mix to
      // saturated liquid at its pressure.
      if (!(exit->h > heaterExit->h && heaterExit->h > lowPumpExit->h)) {
        walk.stop("the feedwater heater", "the bled steam is not hotter than the liquid it would heat");
        return finished(std::move(out));
      }
      bled = (heaterExit->h - lowPumpExit->h) / (exit->h - lowPumpExit->h);
      through -= bled;
    }
    if (stop.reheat) {
      const std::optional<State> reheated = walk.next("reheater exit", Given::TP, c.reheat->T, stop.P);
      if (!reheated) return finished(std::move(out));
      if (!(reheated->h > exit->h)) {
        walk.stop("the reheater", "its exit is no hotter than the steam coming in");
        return finished(std::move(out));
      }
      qIn += through * (reheated->h - exit->h);
      from = *reheated;
    }
  }
  const std::optional<State> exit = walk.expand("turbine exit", from, Pc, c.turbineEfficiency);
  if (!exit) return finished(std::move(out));
  wTurbine += through * (from.h - exit->h);
  const double qOut = through * (exit->h - s1->h);
  const double wPump = c.feedwaterHeaterP ? through * (lowPumpExit->h - s1->h) + (boilerInlet->h - heaterExit->h)
                                          : boilerInlet->h - s1->h;
  const double wNet = wTurbine - wPump;
  if (!(wNet > 0) || !(qIn > 0)) {
    walk.stop("the turbine", "the cycle does no net work at these conditions");
    return finished(std::move(out));
  }
  const bool english = fluid.units() == UnitSystem::English;
  walk.result("q_in", "heat added in the boiler and reheater", qIn, kSpecificEnergy);
  walk.result("q_out", "heat given out in the condenser", qOut, kSpecificEnergy);
  walk.result("w_turbine", "work of the turbine", wTurbine, kSpecificEnergy);
  walk.result("w_pump", "work of the pumps", wPump, kSpecificEnergy);
  walk.result("w_net", "net work", wNet, kSpecificEnergy);
  walk.result("efficiency", "thermal efficiency", wNet / qIn, kRatio);
  walk.result("back_work_ratio", "back-work ratio, pump work over turbine work", wPump / wTurbine, kRatio);
  if (exit->x) walk.result("turbine_exit_x", "quality at the turbine exit", *exit->x, kRatio);
  if (c.feedwaterHeaterP) walk.result("bled_fraction", "share of the steam bled to the feedwater heater", bled, kRatio);
  walk.result("steam_rate", "steam per unit of net work", (english ? kKjPerKwh / fluid.kilojoulePerBtu() : kKjPerKwh) / wNet, kSteamRate);
  const auto [lo, hi] = walk.extremeTemperatures();
  walk.result("efficiency_carnot", "Carnot engine between the cycle's extreme temperatures", 1 - lo / hi, kRatio);
  if (c.massFlow) {
    rates(walk, *c.massFlow,
          {{"net_power", "net power", wNet}, {"heat_rate_in", "heat added per unit time", qIn},
           {"heat_rate_out", "heat given out per unit time", qOut}});
  }
  return finished(std::move(out));
}

Analysis brayton(const WorkingFluid& fluid, const Brayton& c) {
  Analysis out;
  Walk walk(fluid, out);
  const bool numbers = finite({c.inletT, c.inletP, c.pressureRatio, c.turbineInletT, c.compressorEfficiency,
                               c.turbineEfficiency}) &&
                       finiteOrAbsent(c.regenerator) && finiteOrAbsent(c.massFlow);
  if (refused(walk,
              {numbers ? "" : "every value must be a finite number",
               c.pressureRatio > 1 ? "" : "the pressure ratio " + shortText(c.pressureRatio) + " is not above 1",
               c.inletP > 0 ? "" : "the compressor inlet pressure " + shortText(c.inletP) + " is not above zero",
               efficiencyFault("the compressor efficiency", c.compressorEfficiency),
               efficiencyFault("the turbine efficiency", c.turbineEfficiency),
               effectivenessFault("the regenerator effectiveness", c.regenerator), flowFault(c.massFlow)})) {
    return finished(std::move(out));
  }
  const double P1 = c.inletP, P2 = c.inletP * c.pressureRatio;
  const std::optional<State> s1 = walk.next("compressor inlet", Given::TP, c.inletT, P1);
  if (!s1) return finished(std::move(out));
  const std::optional<State> s2 = walk.compress("compressor exit", *s1, P2, c.compressorEfficiency);
  if (!s2) return finished(std::move(out));
  // The turbine's states are found before the regenerator's, which works
  // between the compressor's exit and the turbine's; the regenerator's
  // cold exit comes before the turbine inlet round the cycle.
  const std::optional<State> s3 = walk.solve("turbine inlet", Given::TP, c.turbineInletT, P2);
  if (!s3) return finished(std::move(out));
  if (!(s3->h > s2->h)) {
    walk.stop("the combustor", "the turbine inlet is no hotter than the compressor exit");
    return finished(std::move(out));
  }
  double regenerated = 0;
  std::optional<State> heated = s2;  // the combustor's inlet
  if (c.regenerator) {
    // The turbine's exhaust, its isentropic end first.
    const std::optional<State> s4 = walk.solve("turbine exit's isentropic end", Given::Ps, P1, s3->s);
    if (!s4) return finished(std::move(out));
    const double h4 = s3->h - c.turbineEfficiency * (s3->h - s4->h);
    if (!(h4 > s2->h)) {
      walk.stop("the regenerator", "the turbine exhaust is no hotter than the compressed gas");
      return finished(std::move(out));
    }
    regenerated = *c.regenerator * (h4 - s2->h);
    heated = walk.next("regenerator cold exit", Given::Ph, P2, s2->h + regenerated);
    if (!heated) return finished(std::move(out));
  }
  const std::optional<State> inlet = walk.next("turbine inlet", Given::TP, c.turbineInletT, P2);
  if (!inlet) return finished(std::move(out));
  const std::optional<State> exit = walk.expand("turbine exit", *inlet, P1, c.turbineEfficiency);
  if (!exit) return finished(std::move(out));
  std::optional<State> exhaust = exit;
  if (c.regenerator) {
    exhaust = walk.next("regenerator hot exit", Given::Ph, P1, exit->h - regenerated);
    if (!exhaust) return finished(std::move(out));
  }
  // The heats from the enthalpies the regenerator fixes (its two streams
  // change by the same amount, exactly), as the rows reproduce them.
  const double wComp = s2->h - s1->h, wTurb = inlet->h - exit->h, qIn = inlet->h - (s2->h + regenerated),
               qOut = exit->h - regenerated - s1->h, wNet = wTurb - wComp;
  if (!(wNet > 0)) {
    walk.stop("the turbine", "its work does not exceed the compressor's at these conditions");
    return finished(std::move(out));
  }
  walk.result("w_comp", "work of the compressor", wComp, kSpecificEnergy);
  walk.result("w_turbine", "work of the turbine", wTurb, kSpecificEnergy);
  walk.result("w_net", "net work", wNet, kSpecificEnergy);
  walk.result("q_in", "heat added in the combustor", qIn, kSpecificEnergy);
  walk.result("q_out", "heat given out", qOut, kSpecificEnergy);
  if (c.regenerator) walk.result("q_regenerator", "heat passed by the regenerator", regenerated, kSpecificEnergy);
  walk.result("efficiency", "thermal efficiency", wNet / qIn, kRatio);
  walk.result("back_work_ratio", "back-work ratio, compressor work over turbine work", wComp / wTurb, kRatio);
  walk.result("pressure_ratio", "compressor pressure ratio", c.pressureRatio, kRatio);
  walk.result("compressor_exit_P", "compressor exit pressure", P2, kPressure);
  const auto [lo, hi] = walk.extremeTemperatures();
  walk.result("efficiency_carnot", "Carnot engine between the cycle's extreme temperatures", 1 - lo / hi, kRatio);
  if (c.massFlow) {
    rates(walk, *c.massFlow, {{"net_power", "net power", wNet}, {"heat_rate_in", "heat added per unit time", qIn}});
  }
  return finished(std::move(out));
}

}  // namespace cycles
