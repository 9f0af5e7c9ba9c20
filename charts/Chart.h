#pragma once
// A property chart as data, in display units: two axes, curves (the
// saturation dome, lines of constant temperature, pressure, humidity or wet
// bulb) and markers (the table's rows, the critical point). Drawn into
// character cells by the rasteriser and into picture files by props; neither
// adds a number of its own.

#include <optional>
#include <string>
#include <vector>

namespace charts {

struct Point {
  double x = 0, y = 0;
};

// What a curve or a text is, which sets how it is drawn: a cycle's leg is
// drawn over the lines, in the markers' colour.
enum class Ink { Axis, Dome, Line, Label, Marker, Leg };

struct Curve {
  std::vector<Point> points;  // in order along the curve
  Ink ink = Ink::Line;
  std::string label;          // "40 C", written beside the labelled point
  std::size_t labelPoint = 0;  // index into points
  std::string series;         // what the curve is: "dome-liquid", "isobar", "isentrope", "cycle-leg", ...
  double value = 0;           // its constant in the chart's units (a leg: the number of the state it starts from)
  bool dashed = false;        // a leg whose path between its states is not known: straight, dashed
};

// A state shown by its name ("1" to "7" for the table's rows).
struct Marker {
  Point at;
  std::string name;
};

struct Axis {
  std::string title;  // "h, kJ/kg"
  double lo = 0, hi = 1;
  bool logarithmic = false;
  double tickStep = 0;  // ticks at the multiples of this step; 0: round values chosen for the space
};

// How much a chart shows: the character screen keeps to its main lines, a
// few of each; a picture has room for every family.
enum class ChartDetail { Screen, Picture };

struct Chart {
  std::string title;  // "R134a p-h, SI"
  Axis x, y;
  std::vector<Curve> curves;
  std::vector<Marker> markers;
  std::optional<Point> critical;
};

enum class ChartKind { PressureEnthalpy, TemperatureEntropy, EnthalpyEntropy, PressureVolume, Psychrometric };

}  // namespace charts
