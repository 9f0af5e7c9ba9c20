#pragma once
// A chart drawn into a canvas of character cells: the y axis's title and the
// chart's title on the top row, tick labels left of the plot and under it,
// the x axis's title on the bottom row, the curves as dots, their labels,
// the critical point and the markers. A marker outside the plotted window
// stands at the edge it lies beyond, with an arrow pointing out.

#include "charts/Canvas.h"
#include "charts/Chart.h"

namespace charts {

// Where a value lands across an axis of n dots: 0 at lo, n - 1 at hi (and
// beyond them outside); a logarithmic axis takes log10. NaN for a value a
// logarithmic axis cannot show (zero or below).
double axisPosition(const Axis& axis, double value, int n);

Canvas render(const Chart& chart, int columns, int rows, Dots dots);

// The columns left of the plot, for the y axis's tick labels.
inline constexpr int kLeftMargin = 8;

}  // namespace charts
