#pragma once
// A property chart drawn into a picture file: a page of 900 by 600 (pixels
// for PNG, points for SVG and PDF) with the plot, its grid, tick labels and
// axis titles, the chart's curves and critical point, the states as numbered
// circles (joined as a cycle when asked) and a legend of the states. Draws
// what the chart holds and computes no property of its own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charts/Chart.h"
#include "charts/LabelLayout.h"

namespace props {

enum class PictureFormat { Png, Svg, Pdf };

// The format a file name asks for by its extension (.png, .svg, .pdf in any
// case), or none.
std::optional<PictureFormat> pictureFormatFor(std::string_view path);

// The page, in pixels or points.
inline constexpr double kPageWidth = 900, kPageHeight = 600;

struct ChartFigure {
  charts::Chart chart;              // its markers are the states drawn, each named by its number
  std::vector<std::string> legend;  // one line for every state, those not drawn too
  bool cycle = false;               // joins the markers in order and back to the first
};

// Where a value of the chart lies on the page, inside the plot when the
// value is within the axes; none for a value not finite or, on a
// logarithmic axis, at or below zero.
std::optional<charts::Point> pagePoint(const charts::Chart& chart, charts::Point value);

// Where the picture's texts go, in page points: each line's label and the
// critical point's beside their points, crossing no line and no other text
// (a label with no such place is left out); the legend of the states in a
// corner of the plot that no line crosses, or under the plot (the page then
// taller) when no corner is free.
struct FigureLayout {
  struct Label {
    std::string text;
    charts::Box box;
    bool critical = false, dome = false;
  };
  std::vector<Label> labels;
  std::optional<charts::Box> legend;
  std::vector<std::string> legendLines;
  double pageHeight = kPageHeight;
};
FigureLayout layoutFigure(const ChartFigure& figure);

// The page points of a curve, in runs broken where a point has no place on
// the page.
std::vector<std::vector<charts::Point>> pageRuns(const charts::Chart& chart, const std::vector<charts::Point>& points);

// What the picture draws, as data to plot again elsewhere: a CSV of one line
// a point with the columns series, value, x, y (the curves by what they are
// and their constant, the states by their number, the critical point), in
// the chart's units; one line a text with its box in page points (label,
// text, x0, y0, x1, y1; the legend likewise); and the window (window, x0,
// y0, x1, y1 in the chart's units).
std::string chartData(const ChartFigure& figure, const FigureLayout& layout);

struct WrittenFile {
  bool written = false;
  std::string problem;  // why not, in words; nothing is left at the path then
};

// Draws the figure with its texts where the layout puts them and writes it
// to path in the format.
WrittenFile writeChartFile(const ChartFigure& figure, const FigureLayout& layout, PictureFormat format,
                           const std::string& path);

}  // namespace props
