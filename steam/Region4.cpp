#include "steam/Region4.h"

#include <cmath>

namespace steam::region4 {

namespace {
// R7-97(2012), Table 34: n1..n10 of the saturation-line equation
constexpr double n[11] = {0,
                          0.11670521452767e4,
                          -0.72421316703206e6,
                          -0.17073846940092e2,
                          0.12020824702470e5,
                          -0.32325550322333e7,
                          0.14915108613530e2,
                          -0.48232657361591e4,
                          0.40511340542057e6,
                          -0.23855557567849,
                          0.65017534844798e3};
}  // namespace

double saturationPressure(double T) {
    // theta = T + n9/(T - n10); p = (2C / (-B + sqrt(B^2 - 4AC)))^4
    const double th = T + n[9] / (T - n[10]);
    const double A = th * th + n[1] * th + n[2];
    const double B = n[3] * th * th + n[4] * th + n[5];
    const double C = n[6] * th * th + n[7] * th + n[8];
    const double x = 2.0 * C / (-B + std::sqrt(B * B - 4.0 * A * C));
    return x * x * x * x;
}

double saturationTemperature(double p) {
    // beta = p^(1/4); D = 2G / (-F - sqrt(F^2 - 4EG));
    // T = (n10 + D - sqrt((n10 + D)^2 - 4 (n9 + n10 D))) / 2
    const double b = std::sqrt(std::sqrt(p));
    const double E = b * b + n[3] * b + n[6];
    const double F = n[1] * b * b + n[4] * b + n[7];
    const double G = n[2] * b * b + n[5] * b + n[8];
    const double D = 2.0 * G / (-F - std::sqrt(F * F - 4.0 * E * G));
    const double s = n[10] + D;
    return 0.5 * (s - std::sqrt(s * s - 4.0 * (n[9] + n[10] * D)));
}

}  // namespace steam::region4
