#include "charts/Scale.h"

#include "charts/Chart.h"

#include <cmath>
#include <cstdio>

namespace charts {

double niceStep(double span, int count) {
  if (!(span > 0) || count < 1) return 1;
  const double raw = span / count;
  const double decade = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 1.5, 2.0, 2.5, 5.0, 10.0}) {
    if (m * decade >= raw * (1 - 1e-12)) return m * decade;
  }
  return 10 * decade;
}

std::vector<double> multiplesIn(double lo, double hi, double step) {
  std::vector<double> out;
  if (!(step > 0) || !(hi >= lo)) return out;
  const double first = std::ceil(lo / step - 1e-9);
  for (int k = 0; k < 1000; ++k) {
    const double v = (first + k) * step;
    if (v > hi * (1 + 1e-12) + 1e-12) break;
    out.push_back(std::fabs(v) < 1e-12 * step ? 0.0 : v);
  }
  return out;
}

double decadeBelow(double x) { return std::pow(10.0, std::floor(std::log10(x) + 1e-9)); }

std::vector<double> decadesIn(double lo, double hi) {
  std::vector<double> out;
  if (!(lo > 0) || !(hi >= lo)) return out;
  for (double d = decadeBelow(lo); d <= hi * (1 + 1e-9) && out.size() < 40; d *= 10) {
    if (d >= lo * (1 - 1e-9)) out.push_back(d);
  }
  return out;
}

std::string tickText(double value) {
  if (value == 0) return "0";  // never "-0"
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  return buf;
}

std::vector<double> ticks(double lo, double hi, bool logarithmic, int count) {
  if (!logarithmic) return multiplesIn(lo, hi, niceStep(hi - lo, count));
  std::vector<double> out = decadesIn(lo, hi);
  if (out.size() <= 2) {
    std::vector<double> more;
    for (double d = decadeBelow(lo); d <= hi * (1 + 1e-9) && more.size() < 40; d *= 10) {
      for (double m : {1.0, 2.0, 5.0}) {
        if (m * d >= lo * (1 - 1e-9) && m * d <= hi * (1 + 1e-9)) more.push_back(m * d);
      }
    }
    out = more;
  }
  return out;
}

std::vector<double> axisTicks(const Axis& axis, int count) {
  if (axis.tickStep > 0 && !axis.logarithmic) return multiplesIn(axis.lo, axis.hi, axis.tickStep);
  return ticks(axis.lo, axis.hi, axis.logarithmic, count);
}

}  // namespace charts
