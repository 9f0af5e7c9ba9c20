// Region 3 backward equations v(T,p) of IAPWS SR5-05(2016): the boundaries
// between the subregions 3a..3t and the near-critical auxiliary subregions
// 3u..3z, the subregion selection, and the specific volume of each.
#pragma once

namespace steam::region3 {

// The boundary lines T3xy(p) between subregions: temperature in K at p in MPa.
enum class SubregionBoundary { AB, CD, EF, GH, IJ, JK, MN, OP, QU, RX, UV, WX };
double subregionBoundaryTemperature(SubregionBoundary b, double p);

// Which side of the saturation line a point below the critical point is on:
// Auto compares T with Tsat(p); Liquid and Vapour decide it outright, for
// points on the saturation line.
enum class Side { Auto, Liquid, Vapour };

// The subregion ('a'..'z') of (T in K, p in MPa) in region 3.
char subregion(double T, double p, Side side = Side::Auto);

// Specific volume in m3/kg from the equation of subregion sub at T in K and
// p in MPa.
double subregionVolume(char sub, double T, double p);

// Specific volume in m3/kg at T in K and p in MPa, from the subregion the
// point lies in; a start for the density solve on the Helmholtz equation.
double volumeTP(double T, double p, Side side = Side::Auto);

// SR5-05(2016), Table 2: pressures that delimit the subregions, MPa.
inline constexpr double kPressure3cd = 19.00881189173929;
inline constexpr double kPressureSat643 = 21.04336732;     // psat(643.15 K)
inline constexpr double kPressureSatLiquidY = 21.93161551;  // 3u/3y on the liquid side
inline constexpr double kPressureSatVapourZ = 21.90096265;  // 3x/3z on the vapour side

}  // namespace steam::region3
