// Region boundaries of IAPWS R7-97(2012) and region selection from (T, p).
#pragma once

namespace steam {

enum class Region { One, Two, Three, Four, Five };

// The B23 equation (Section 4): pressure in MPa on the 2/3 boundary at T in
// K (623.15 K to 863.15 K), and its inverse.
double b23Pressure(double T);
double b23Temperature(double p);

// The single-phase region of (T in K, p in MPa) inside the range of the
// formulation; a point on the saturation line counts as region 1 (liquid).
// The caller checks the range first.
Region regionTP(double T, double p);

}  // namespace steam
