#include "engine/FurtherProperties.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "units/Units.h"

namespace engine {

namespace {
using namespace units;
// The International Table Btu in joules: 2.326 kJ/kg per Btu/lbm times the pound.
constexpr double kJoulePerBtu = kJoulePerKgPerBtuPerLbm * kKilogramPerPound;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kSquareMetrePerSquareFoot = kMetrePerFoot * kMetrePerFoot;
}  // namespace

const std::array<FurtherInfo, kFurtherCount> kFurther{{
    {Further::Density, "rho", "Density", "kg/m3", "lbm/ft3", kCubicMetrePerCubicFoot / kKilogramPerPound},
    {Further::Cv, "cv", "cv", "kJ/kg-K", "Btu/lbm-R", 1.0 / kKilojoulePerKgKelvinPerBtuPerLbmRankine},
    {Further::Cp, "cp", "cp", "kJ/kg-K", "Btu/lbm-R", 1.0 / kKilojoulePerKgKelvinPerBtuPerLbmRankine},
    {Further::HeatCapacityRatio, "gamma", "cp/cv", "-", "-", 1.0},
    {Further::SoundSpeed, "w", "Sound", "m/s", "ft/s", 1.0 / kMetrePerFoot},
    {Further::JouleThomson, "muJT", "Joule-Th", "K/MPa", "R/psi", kRankinePerKelvin * kMegapascalPerPsi},
    {Further::Compressibility, "kappa", "Compress", "1/MPa", "1/psi", kMegapascalPerPsi},
    {Further::Expansivity, "beta", "Expans", "1/K", "1/R", 1.0 / kRankinePerKelvin},
    // 1 lbm/ft-h = 0.45359237 kg / (0.3048 m * 3600 s) = 413.378... uPa-s.
    {Further::Viscosity, "mu", "Viscos", "uPa-s", "lbm/ft-h", kMetrePerFoot * kSecondsPerHour / (kKilogramPerPound * 1e6)},
    // 1 Btu/h-ft-R = 1055.056 J / (3600 s * 0.3048 m * (1/1.8) K) = 1.7307 W/m-K.
    {Further::Conductivity, "k", "Conduct", "W/m-K", "Btu/h-ft-R",
     kSecondsPerHour * kMetrePerFoot / (kJoulePerBtu * kRankinePerKelvin)},
    {Further::Prandtl, "Pr", "Prandtl", "-", "-", 1.0},
    // 1 ft2/h = 0.09290304e6 mm2 / 3600 s = 25.8064 mm2/s.
    {Further::KinematicViscosity, "nu", "Kin visc", "mm2/s", "ft2/h", kSecondsPerHour / (kSquareMetrePerSquareFoot * 1e6)},
    {Further::ThermalDiffusivity, "alpha", "Diffus", "mm2/s", "ft2/h", kSecondsPerHour / (kSquareMetrePerSquareFoot * 1e6)},
    // 1 lbf/ft = 0.45359237 kg * 9.80665 m/s2 / 0.3048 m = 14.5939 N/m.
    {Further::SurfaceTension, "sigma", "Surf ten", "mN/m", "lbf/ft",
     kMetrePerFoot / (kKilogramPerPound * kStandardGravity * 1e3)},
}};

std::optional<Further> furtherNamed(std::string_view name) {
  for (const FurtherInfo& info : kFurther) {
    if (info.name == name) return info.property;
  }
  return std::nullopt;
}

FurtherValues FurtherValues::allAbsent(std::string_view reason, Absence absence) {
  FurtherValues v;
  for (FurtherValue& value : v.values) {
    value.reason = std::string(reason);
    value.absence = absence;
  }
  return v;
}

namespace {
void setPositive(FurtherValues& out, Further f, double value, std::string_view why) {
  if (std::isfinite(value) && value > 0) {
    out.set(f, value);
  } else {
    out.absent(f, std::string(why));
  }
}
void setFinite(FurtherValues& out, Further f, double value, std::string_view why) {
  if (std::isfinite(value)) {
    out.set(f, value);
  } else {
    out.absent(f, std::string(why));
  }
}
}  // namespace

void setThermodynamic(FurtherValues& out, const SinglePhaseDerivatives& d) {
  constexpr std::string_view kNot = "the equation of state gives no finite value here";
  setPositive(out, Further::Density, d.rho, kNot);
  setPositive(out, Further::Cv, d.cv / 1e3, kNot);
  setPositive(out, Further::Cp, d.cp / 1e3, kNot);
  setPositive(out, Further::HeatCapacityRatio, d.cp / d.cv, kNot);
  setPositive(out, Further::SoundSpeed, d.w, kNot);
  // kappa_T = 1 / (rho (dP/drho)_T), and by the cyclic rule
  // beta = -(1/rho)(drho/dT)_P = (dP/dT)_rho / (rho (dP/drho)_T) = (dP/dT)_rho kappa_T.
  const double kappa = 1.0 / (d.rho * d.dPdrho);  // 1/Pa
  setPositive(out, Further::Compressibility, kappa * 1e6, kNot);
  setFinite(out, Further::Expansivity, d.dPdT * kappa, kNot);
  // (dT/dP)_h = (T beta - 1) / (rho cp), in K/Pa.
  setFinite(out, Further::JouleThomson, (d.T * d.dPdT * kappa - 1.0) / (d.rho * d.cp) * 1e6, kNot);
}

void setGroups(FurtherValues& out) {
  const FurtherValue& rho = out[Further::Density];
  const FurtherValue& cp = out[Further::Cp];
  const FurtherValue& mu = out[Further::Viscosity];
  const FurtherValue& k = out[Further::Conductivity];
  auto firstMissing = [](std::initializer_list<const FurtherValue*> parts) -> const FurtherValue* {
    for (const FurtherValue* p : parts) {
      if (!p->present) return p;
    }
    return nullptr;
  };
  // Pr = cp mu / k with cp in J/kg-K, mu in Pa-s.
  if (const FurtherValue* m = firstMissing({&cp, &mu, &k})) {
    out.values[indexOf(Further::Prandtl)] = FurtherValue{false, 0, m->reason, m->absence};
  } else {
    out.set(Further::Prandtl, cp.si * 1e3 * mu.si * 1e-6 / k.si);
  }
  // nu = mu / rho in m2/s, shown in mm2/s.
  if (const FurtherValue* m = firstMissing({&mu, &rho})) {
    out.values[indexOf(Further::KinematicViscosity)] = FurtherValue{false, 0, m->reason, m->absence};
  } else {
    out.set(Further::KinematicViscosity, mu.si * 1e-6 / rho.si * 1e6);
  }
  // alpha = k / (rho cp) in m2/s, shown in mm2/s.
  if (const FurtherValue* m = firstMissing({&k, &rho, &cp})) {
    out.values[indexOf(Further::ThermalDiffusivity)] = FurtherValue{false, 0, m->reason, m->absence};
  } else {
    out.set(Further::ThermalDiffusivity, k.si / (rho.si * cp.si * 1e3) * 1e6);
  }
}

std::string formatFurther(double value, int width) {
  if (!std::isfinite(value)) return {};
  char buf[64];
  const double a = std::fabs(value);
  if (value == 0) {
    std::snprintf(buf, sizeof buf, "0");
    return buf;
  }
  // Five significant digits in fixed notation from 1e-4 up to 1e5, as many
  // decimals as leave five digits after the leading one's place; beyond, and
  // where the fixed text is wider than the cell, in exponent form.
  const int exponent = static_cast<int>(std::floor(std::log10(a)));
  if (exponent >= -4 && exponent < 5) {
    const int decimals = 4 - exponent;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string text = buf;
    // Rounding up may carry a digit (9.99996 -> 10.0000): keep five digits.
    std::size_t digits = 0;
    bool leading = true;
    for (char c : text) {
      if (c >= '1' && c <= '9') leading = false;
      if (c >= '0' && c <= '9' && !leading) ++digits;
    }
    bool fits = true;
    if (digits > 5) {
      if (decimals > 0) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals - 1, value);
        text = buf;
      } else {
        fits = false;  // 99999.7 rounds to six digits: 1.0000e+5
      }
    }
    if (fits && static_cast<int>(text.size()) <= width) return text;
  }
  std::snprintf(buf, sizeof buf, "%.4e", value);
  std::string text = buf;
  // Drop the exponent's padding ("1.2345e-05" -> "1.2345e-5") to save cells.
  const std::size_t e = text.find('e');
  if (e != std::string::npos && e + 2 < text.size() && text[e + 2] == '0') text.erase(e + 2, 1);
  if (static_cast<int>(text.size()) > width) {
    std::snprintf(buf, sizeof buf, "%.*e", std::max(0, 4 - (static_cast<int>(text.size()) - width)), value);
    text = buf;
    const std::size_t e2 = text.find('e');
    if (e2 != std::string::npos && e2 + 2 < text.size() && text[e2 + 2] == '0') text.erase(e2 + 2, 1);
  }
  return text;
}

}  // namespace engine
