#include "charts/Render.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "charts/Scale.h"

namespace charts {

double axisPosition(const Axis& axis, double value, int n) {
  double lo = axis.lo, hi = axis.hi, v = value;
  if (axis.logarithmic) {
    if (!(v > 0) || !(lo > 0) || !(hi > 0)) return std::numeric_limits<double>::quiet_NaN();
    lo = std::log10(lo);
    hi = std::log10(hi);
    v = std::log10(v);
  }
  if (!(hi > lo)) return 0;
  return (v - lo) / (hi - lo) * (n - 1);
}

namespace {

// The plot's place on the canvas, in dots.
struct Plot {
  int x0, y0, width, height;  // top left dot and size
  int cellX0, cellY0, cellWidth, cellHeight;
  int dw, dh;  // dots a cell
};

Point toDots(const Plot& p, const Chart& c, Point v) {
  const double x = p.x0 + axisPosition(c.x, v.x, p.width);
  const double y = p.y0 + (p.height - 1) - axisPosition(c.y, v.y, p.height);
  return {x, y};
}

bool inside(const Plot& p, Point d) {
  return d.x >= p.x0 && d.x < p.x0 + p.width && d.y >= p.y0 && d.y < p.y0 + p.height;
}

// Whether a text fits at a cell with a free cell either side of it (or the
// canvas's edge), so that two labels never run together.
bool fitsApart(const Canvas& canvas, int column, int row, int length) {
  if (!canvas.textFits(column, row, length)) return false;
  const bool leftFree = column == 0 || canvas.textFits(column - 1, row, 1);
  const bool rightFree = column + length >= canvas.columns() || canvas.textFits(column + length, row, 1);
  return leftFree && rightFree;
}

// A text at a cell if it fits there, else nearby to the left, then above or
// below; false if nowhere.
bool placeText(Canvas& canvas, int column, int row, const std::string& text, Ink ink, int minColumn) {
  const int n = static_cast<int>(text.size());
  for (int dr : {0, -1, 1}) {
    for (int c : {column, column - n - 1}) {
      if (c >= minColumn && fitsApart(canvas, c, row + dr, n)) {
        canvas.text(c, row + dr, text, ink);
        return true;
      }
    }
  }
  return false;
}

}  // namespace

Canvas render(const Chart& chart, int columns, int rows, Dots dots) {
  Canvas canvas(columns, rows, dots);
  if (columns <= kLeftMargin + 2 || rows < 5) return canvas;
  const int dw = dots == Dots::Braille ? 2 : 1, dh = dots == Dots::Braille ? 4 : 1;
  Plot p{};
  p.cellX0 = kLeftMargin;
  p.cellY0 = 1;
  p.cellWidth = columns - kLeftMargin;
  p.cellHeight = rows - 3;
  p.dw = dw;
  p.dh = dh;
  p.x0 = p.cellX0 * dw;
  p.y0 = p.cellY0 * dh;
  p.width = p.cellWidth * dw;
  p.height = p.cellHeight * dh;

  // Titles.
  canvas.text(0, 0, chart.y.title + (chart.y.logarithmic ? " (log)" : ""), Ink::Label);
  const int titleColumn = std::max(0, columns - static_cast<int>(chart.title.size()));
  canvas.text(titleColumn, 0, chart.title, Ink::Label);
  const int xTitleColumn = p.cellX0 + (p.cellWidth - static_cast<int>(chart.x.title.size())) / 2;
  canvas.text(std::max(0, xTitleColumn), rows - 1, chart.x.title, Ink::Label);

  // Axes: the left and bottom edges of the plot.
  if (dots == Dots::Braille) {
    canvas.line(p.x0, p.y0, p.x0, p.y0 + p.height - 1, Ink::Axis);
    canvas.line(p.x0, p.y0 + p.height - 1, p.x0 + p.width - 1, p.y0 + p.height - 1, Ink::Axis);
  } else {
    for (int r = p.cellY0; r < p.cellY0 + p.cellHeight - 1; ++r) canvas.text(p.cellX0, r, "|", Ink::Axis);
    std::string bottom(static_cast<std::size_t>(p.cellWidth), '-');
    bottom[0] = '+';
    canvas.text(p.cellX0, p.cellY0 + p.cellHeight - 1, bottom, Ink::Axis);
  }

  // Tick labels: the y axis's right-aligned left of the plot, the x axis's
  // centred under it, none overlapping another.
  const int yTickCount = std::max(2, p.cellHeight / 3);
  for (double t : axisTicks(chart.y, yTickCount)) {
    const double y = p.y0 + (p.height - 1) - axisPosition(chart.y, t, p.height);
    if (!std::isfinite(y)) continue;
    const int row = static_cast<int>(std::lround(y)) / dh;
    const std::string label = tickText(t);
    const int column = kLeftMargin - 1 - static_cast<int>(label.size());
    if (row >= p.cellY0 && row < p.cellY0 + p.cellHeight && column >= 0 && canvas.textFits(column, row, static_cast<int>(label.size()))) {
      canvas.text(column, row, label, Ink::Label);
      if (dots == Dots::Braille) canvas.dot(p.x0 + 1, static_cast<int>(std::lround(y)), Ink::Axis);
    }
  }
  int lastEnd = -1;
  for (double t : axisTicks(chart.x, 6)) {
    const double x = p.x0 + axisPosition(chart.x, t, p.width);
    if (!std::isfinite(x)) continue;
    const int column = static_cast<int>(std::lround(x)) / dw;
    const std::string label = tickText(t);
    const int start = std::clamp(column - static_cast<int>(label.size()) / 2, p.cellX0, columns - static_cast<int>(label.size()));
    if (start > lastEnd) {
      canvas.text(start, rows - 2, label, Ink::Label);
      lastEnd = start + static_cast<int>(label.size());
      if (dots == Dots::Braille) canvas.dot(static_cast<int>(std::lround(x)), p.y0 + p.height - 2, Ink::Axis);
    }
  }

  // Curves, clipped to the plot.
  for (const Curve& curve : chart.curves) {
    for (std::size_t i = 1; i < curve.points.size(); ++i) {
      const Point a = toDots(p, chart, curve.points[i - 1]), b = toDots(p, chart, curve.points[i]);
      if (!std::isfinite(a.x + a.y + b.x + b.y)) continue;
      // Keep the line within the plot's rectangle.
      const bool aIn = inside(p, a), bIn = inside(p, b);
      if (!aIn && !bIn) {
        const bool sameSide = (a.x < p.x0 && b.x < p.x0) || (a.y < p.y0 && b.y < p.y0) ||
                              (a.x >= p.x0 + p.width && b.x >= p.x0 + p.width) ||
                              (a.y >= p.y0 + p.height && b.y >= p.y0 + p.height);
        if (sameSide) continue;
      }
      // Clip by stepping only over the dots inside.
      const int steps = static_cast<int>(std::ceil(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)))) + 1;
      if (steps > 100000) continue;
      for (int k = 0; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        const Point d{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        const Point r{std::round(d.x), std::round(d.y)};
        if (inside(p, r)) canvas.dot(static_cast<int>(r.x), static_cast<int>(r.y), curve.ink);
      }
    }
  }

  // Labels of the curves beside their labelled points.
  for (const Curve& curve : chart.curves) {
    if (curve.label.empty() || curve.labelPoint >= curve.points.size()) continue;
    const Point d = toDots(p, chart, curve.points[curve.labelPoint]);
    if (!inside(p, d)) continue;
    placeText(canvas, static_cast<int>(std::lround(d.x)) / dw + 1, static_cast<int>(std::lround(d.y)) / dh, curve.label,
              Ink::Label, p.cellX0 + 1);
  }

  // The critical point.
  if (chart.critical) {
    const Point d = toDots(p, chart, *chart.critical);
    if (inside(p, d)) {
      placeText(canvas, static_cast<int>(std::lround(d.x)) / dw + 1, static_cast<int>(std::lround(d.y)) / dh, "CP",
                Ink::Label, p.cellX0 + 1);
    }
  }

  // Markers last, over everything; one outside the window at its edge.
  for (const Marker& m : chart.markers) {
    const Point d = toDots(p, chart, m.at);
    if (!std::isfinite(d.x) && !std::isfinite(d.y)) continue;
    const int lastColumn = p.cellX0 + p.cellWidth - 1, lastRow = p.cellY0 + p.cellHeight - 1;
    int column = std::isfinite(d.x) ? static_cast<int>(std::floor((std::round(d.x)) / dw)) : p.cellX0;
    int row = std::isfinite(d.y) ? static_cast<int>(std::floor((std::round(d.y)) / dh)) : lastRow;
    std::string text = m.name;
    if (!std::isfinite(d.y) || row > lastRow) {
      row = lastRow;
      text += "v";
    } else if (row < p.cellY0) {
      row = p.cellY0;
      text += "^";
    }
    if (column > lastColumn) {
      column = lastColumn - static_cast<int>(text.size());
      text += ">";
    } else if (column < p.cellX0 + 1) {
      column = p.cellX0 + 1;
      text.insert(text.begin(), '<');
    }
    column = std::clamp(column, p.cellX0 + 1, columns - static_cast<int>(text.size()));
    // Beside an earlier marker rather than over it.
    for (int tries = 0; tries < 8; ++tries) {
      bool free = true;
      for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        if (canvas.cell(column + i, row).ink == Ink::Marker && !canvas.cell(column + i, row).blank()) free = false;
      }
      if (free) break;
      column = std::min(column + 1, columns - static_cast<int>(text.size()));
    }
    canvas.text(column, row, text, Ink::Marker);
  }
  return canvas;
}

}  // namespace charts
