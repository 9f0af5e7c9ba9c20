#pragma once
// Round numbers for axes and lines: steps of 1, 2, 2.5 or 5 times a power
// of ten, the multiples of a step in a range, decades, and the shortest text
// of a tick value.

#include <string>
#include <vector>

namespace charts {

// The smallest of 1, 1.5, 2, 2.5, 5 times a power of ten at or above span/count.
double niceStep(double span, int count);

// The multiples of step within [lo, hi].
std::vector<double> multiplesIn(double lo, double hi, double step);

// The powers of ten within [lo, hi] (lo > 0).
std::vector<double> decadesIn(double lo, double hi);

// The power of ten at or below x (x > 0).
double decadeBelow(double x);

// A tick value as a short text: "0.001", "25", "-40", "2.5".
std::string tickText(double value);

// Ticks of an axis: about count round values within [lo, hi]; on a
// logarithmic axis the decades (and their 2 and 5 multiples when the
// decades are few).
std::vector<double> ticks(double lo, double hi, bool logarithmic, int count);

struct Axis;
// The ticks of an axis: at the multiples of its own step where it has one,
// else as above.
std::vector<double> axisTicks(const Axis& axis, int count);

}  // namespace charts
