#pragma once
// The units the tables convert between, each written once.
//
// The exact definitions are those of NIST Special Publication 811 (2008),
// "Guide for the Use of the International System of Units", section 4 and
// appendix B: the Celsius and Fahrenheit scales, the international foot and
// avoirdupois pound (1959), standard gravity, the standard atmosphere, the
// International Table Btu per pound (2.326 kJ/kg exactly). Where a value
// follows from others it is computed from them; where the nearest double of
// the computation is not the nearest double of the exact value (the cubic
// foot) the exact value is written out.
//
// Apart from those, and named as what they are, the rounded factors the
// refrigerant tables were built with: the thermochemical Btu to nine digits,
// psi and lbm/ft3 to eight, and the single-precision (float) values that the
// 32-bit R12 model and the refrigerant unit conversions compute with. These
// are not the exact units and must not be replaced by them: every shown
// refrigerant digit depends on them as they are.

namespace units {

// Temperature. T/K = t/C + 273.15; T/R = 1.8 T/K; t/F = T/R - 459.67.
inline constexpr double kKelvinAtZeroCelsius = 273.15;
inline constexpr double kRankineAtZeroFahrenheit = 459.67;
inline constexpr double kRankinePerKelvin = 1.8;
inline constexpr double kFahrenheitAtZeroCelsius = 32.0;

// Length and mass: the international foot, inch and avoirdupois pound.
inline constexpr double kMetrePerFoot = 0.3048;
inline constexpr double kMetrePerInch = 0.0254;
inline constexpr double kKilogramPerPound = 0.45359237;
// 0.3048^3 m3 exactly; the product in doubles rounds one unit higher.
inline constexpr double kCubicMetrePerCubicFoot = 0.028316846592;
inline constexpr double kSquareInchPerSquareFoot = 144.0;  // (12 in)^2

// Pressure. A pound-force is a pound-mass under standard gravity; psi is
// a pound-force per square inch, 6894.757293168361 Pa.
inline constexpr double kStandardGravity = 9.80665;  // m/s2
inline constexpr double kPascalPerPsi = kKilogramPerPound * kStandardGravity / (kMetrePerInch * kMetrePerInch);
inline constexpr double kKilopascalPerPsi = kPascalPerPsi / 1e3;
inline constexpr double kMegapascalPerPsi = kPascalPerPsi / 1e6;
inline constexpr double kPascalPerAtmosphere = 101325.0;  // the standard atmosphere
inline constexpr double kKilopascalPerAtmosphere = 101.325;
inline constexpr double kKilopascalPerBar = 100.0;

// Specific volume: ft3/lbm in m3/kg.
inline constexpr double kCubicMetrePerKgPerCubicFootPerLbm = kCubicMetrePerCubicFoot / kKilogramPerPound;

// Energy per mass with the International Table Btu, the Btu of steam and
// air tables: 1 Btu/lbm = 2.326 kJ/kg and 1 Btu/(lbm R) = 4.1868 kJ/(kg K)
// exactly (the same factors per mole: a pound-mole is 0.45359237 kmol).
inline constexpr double kKilojoulePerKgPerBtuPerLbm = 2.326;
inline constexpr double kJoulePerKgPerBtuPerLbm = kKilojoulePerKgPerBtuPerLbm * 1e3;
inline constexpr double kKilojoulePerKgKelvinPerBtuPerLbmRankine = kKilojoulePerKgPerBtuPerLbm * kRankinePerKelvin;

// The refrigerant tables' thermochemical Btu, 1.05435026 kJ to nine digits,
// per pound: 2.3244444345 kJ/kg per Btu/lbm. By definition 1 Btu/(lbm R)
// is 4.184 kJ/(kg K) with this Btu, so 1 Btu/lbm is 4.184/1.8 kJ/kg and
// 1 Btu is 1.0543502645 kJ; the nine digits are 4e-9 (relative) below.
inline constexpr double kKilojoulePerBtuThermochemical = 1.05435026;
inline constexpr double kKilojoulePerKgPerBtuPerLbmThermochemical = kKilojoulePerBtuThermochemical / kKilogramPerPound;

// The refrigerant tables' psi and lbm/ft3 to eight significant digits.
inline constexpr double kKilopascalPerPsiTo8Digits = 6.8947572;
inline constexpr double kKilogramPerCubicMetrePerLbmPerCubicFootTo8Digits = 16.018463;

// Single-precision values, as the refrigerant programs compute with them.
namespace single {
inline constexpr float kKelvinAtZeroCelsius = 273.15f;
inline constexpr float kRankineAtZeroFahrenheit = 459.67f;
inline constexpr float kRankinePerKelvin = 1.8f;
inline constexpr float kKilogramPerPound = 0.45359237f;
inline constexpr float kPascalPerPsi = 6894.7572f;
inline constexpr float kPascalPerMegapascal = 1.0e6f;
// psi in kPa to five digits, R134a's English entry of a pressure.
inline constexpr float kKilopascalPerPsiTo5Digits = 6.8948f;
inline constexpr float kKilogramPerCubicMetrePerLbmPerCubicFoot = 16.018463f;
// The thermochemical Btu in kJ as R12 reads an entered English energy and
// as it writes a shown one; the two literals are the same float.
inline constexpr float kKilojoulePerBtuThermochemicalIn = 1.05435026f;
inline constexpr float kKilojoulePerBtuThermochemicalOut = 1.054350264f;
}  // namespace single

// The computed factors are the doubles the tables have always used.
static_assert(kKilopascalPerPsi == 6.894757293168361);
static_assert(kMegapascalPerPsi == 0.006894757293168361);
static_assert(kJoulePerKgPerBtuPerLbm == 2326.0);
static_assert(kKilojoulePerKgKelvinPerBtuPerLbmRankine == 4.1868);
static_assert(kKilojoulePerKgPerBtuPerLbmThermochemical == 2.3244444345481385);
static_assert(single::kKilojoulePerBtuThermochemicalIn == single::kKilojoulePerBtuThermochemicalOut);

}  // namespace units
