#include "gas/Transport.h"

#include <cmath>
#include <string>

#include "gas/Further.h"
#include "transport/Gases.h"
#include "transport/Refrigerants.h"
#include "transport/Water.h"

namespace gas {

namespace {

using engine::Further;

void put(engine::FurtherValues& out, Further f, bool ok, double value, std::string_view why) {
  if (ok && std::isfinite(value) && value > 0) {
    out.set(f, value);
  } else {
    out.absent(f, std::string(why));
  }
}

void putGases(engine::FurtherValues& out, Further f, const transport::gases::Result& r) {
  if (r.status == transport::gases::Status::NotBuilt) {
    out.notAvailable(f, std::string(r.why));
  } else {
    put(out, f, r.ok(), r.value, r.why);
  }
}

}  // namespace

void fillTransport(engine::FurtherValues& out, Gas gas, double T) {
  namespace g = transport::gases;
  auto dilute = [&](g::Gas which) {
    putGases(out, Further::Viscosity, g::diluteViscosity(which, T));
    putGases(out, Further::Conductivity, g::diluteConductivity(which, T));
  };
  switch (gas) {
    case Gas::Air: return dilute(g::Gas::Air);
    case Gas::N2: return dilute(g::Gas::Nitrogen);
    case Gas::O2: return dilute(g::Gas::Oxygen);
    case Gas::Ar: return dilute(g::Gas::Argon);
    case Gas::H2: return dilute(g::Gas::Hydrogen);
    case Gas::CO: return dilute(g::Gas::CarbonMonoxide);
    case Gas::CH4: return dilute(g::Gas::Methane);
    case Gas::He: return dilute(g::Gas::Helium);
    case Gas::CO2: {
      // The dilute gas: a vanishing density, where the critical enhancement
      // is nil (the ideal gas's susceptibility is the same at every T).
      const double rho = 1e-9;  // kg/m3
      const transport::RefrigerantState s{T, rho, rho * 8.314462618 / 0.0440098 * T};
      const transport::RefrigerantValue mu = transport::co2Viscosity(s);
      put(out, Further::Viscosity, mu.ok(), mu.value, mu.range);
      const double R = 8.314462618 / 0.0440098;  // J/(kg K)
      const double Tref = transport::kCo2Crossover.Tref;
      const transport::CriticalEnhancementState ideal{T, rho, 1.0, 0.5, 1 / (R * T), 1 / (R * Tref),
                                                      mu.value * 1e-6};
      const transport::RefrigerantValue k = transport::co2Conductivity(s, ideal);
      put(out, Further::Conductivity, mu.ok() && k.ok(), k.value, k.range);
      return;
    }
    case Gas::H2O: {
      transport::water::State s;
      s.T = T;  // rho = 0: the dilute gas, at no pressure
      const transport::water::Transport t = transport::water::transport(s);
      put(out, Further::Viscosity, t.viscosity.ok(), t.viscosity.value, t.viscosity.range);
      put(out, Further::Conductivity, t.conductivity.ok(), t.conductivity.value, t.conductivity.range);
      return;
    }
  }
}

engine::FurtherValues furtherAt(Gas gas, double T) {
  engine::FurtherValues out = furtherOf(gas, molarProperties(gas, T));
  fillTransport(out, gas, T);
  engine::setGroups(out);
  return out;
}

}  // namespace gas
