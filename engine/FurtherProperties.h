#pragma once
// The properties of a state beyond the seven columns of the table: density,
// the heat capacities and their ratio, speed of sound, the Joule-Thomson
// coefficient, isothermal compressibility, volume expansivity, and the
// transport properties with the groups made of them. A fluid's rows give
// them for a row they have solved; the faces (the second page of the table,
// the command line's --properties, the Python module) show them.
//
// Values travel in SI on a mass basis, in the units of kFurther below; each
// face converts to its unit system through englishPerSi. A value the state
// does not have (cp in a liquid-vapour mixture, a viscosity no correlation
// is built for, a state outside a correlation's range) is absent, with the
// reason in words; nothing is estimated in its place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

enum class Further : std::uint8_t {
  Density,             // rho, kg/m3
  Cv,                  // kJ/kg-K
  Cp,                  // kJ/kg-K
  HeatCapacityRatio,   // cp/cv
  SoundSpeed,          // m/s
  JouleThomson,        // (dT/dP) at constant h, K/MPa
  Compressibility,     // isothermal, -(1/v)(dv/dP) at constant T, 1/MPa
  Expansivity,         // volume expansivity, (1/v)(dv/dT) at constant P, 1/K
  Viscosity,           // dynamic, uPa-s
  Conductivity,        // thermal, W/m-K
  Prandtl,             // cp mu / k
  KinematicViscosity,  // mu / rho, mm2/s
  ThermalDiffusivity,  // k / (rho cp), mm2/s
  SurfaceTension,      // of the saturated liquid-vapour interface at T, mN/m
};
inline constexpr std::size_t kFurtherCount = 14;

inline constexpr std::size_t indexOf(Further f) { return static_cast<std::size_t>(f); }

// One property's name as typed after --properties and as a CSV/JSON key,
// its heading on the table's second page, and its units in each system.
struct FurtherInfo {
  Further property;
  std::string_view name;     // "rho"
  std::string_view heading;  // "Density"
  std::string_view unitSi, unitEnglish;
  double englishPerSi;       // English value = SI value * englishPerSi
};

// The properties in their order on the command line and in the module.
extern const std::array<FurtherInfo, kFurtherCount> kFurther;

inline const FurtherInfo& infoOf(Further f) { return kFurther[indexOf(f)]; }
// The property typed by name (case-sensitive, as listed), if any.
std::optional<Further> furtherNamed(std::string_view name);

// Why a value is absent, as the faces show it: a blank for a value the
// state has not (cp of a mixture, a state outside a correlation's range),
// "n/a" for a property no correlation is built for in this fluid.
enum class Absence : std::uint8_t { Blank, NotAvailable };
inline constexpr std::string_view kNotAvailableText = "n/a";

// One value: present with its SI number, or absent with why.
struct FurtherValue {
  bool present = false;
  double si = 0;
  std::string reason;  // when absent
  Absence absence = Absence::Blank;
};

struct FurtherValues {
  std::array<FurtherValue, kFurtherCount> values{};

  const FurtherValue& operator[](Further f) const { return values[indexOf(f)]; }
  FurtherValue& operator[](Further f) { return values[indexOf(f)]; }
  void set(Further f, double si) { values[indexOf(f)] = FurtherValue{true, si, {}}; }
  void absent(Further f, std::string reason) {
    values[indexOf(f)] = FurtherValue{false, 0, std::move(reason), Absence::Blank};
  }
  void notAvailable(Further f, std::string reason) {
    values[indexOf(f)] = FurtherValue{false, 0, std::move(reason), Absence::NotAvailable};
  }
  // Every property absent for one reason (an invalid row; a fluid whose
  // rows give none, as not available).
  static FurtherValues allAbsent(std::string_view reason, Absence absence = Absence::Blank);
};

// The thermodynamic properties of a single-phase state from the derivatives
// every equation of state gives, in SI on a mass basis: T in K, rho in
// kg/m3, cv and cp in J/kg-K, w in m/s, (dP/dT) at constant rho in Pa/K and
// (dP/drho) at constant T in Pa m3/kg. Fills Density .. Expansivity in the
// units of kFurther; a non-finite or non-positive result is left absent
// with the reason given.
struct SinglePhaseDerivatives {
  double T = 0, rho = 0, cv = 0, cp = 0, w = 0, dPdT = 0, dPdrho = 0;
};
void setThermodynamic(FurtherValues& out, const SinglePhaseDerivatives& d);

// The groups made of the others (Prandtl number, kinematic viscosity,
// thermal diffusivity), set where the properties they are made of are
// present and absent as the first missing one is (its reason and kind)
// otherwise.
void setGroups(FurtherValues& out);

// The words for a fluid whose rows give none of these properties.
inline constexpr std::string_view kFurtherNotBuilt = "not built for this fluid";
// The words for a property a liquid-vapour mixture does not have.
inline constexpr std::string_view kUndefinedInMixture = "undefined for a liquid-vapour mixture";

// A value's text in the SI or English unit: five significant digits, in
// fixed notation where that fits in width characters, else in exponent form.
std::string formatFurther(double value, int width);

}  // namespace engine
