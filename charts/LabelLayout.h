#pragma once
// Where the labels of a picture go: each beside a point of its own line, in
// a box that crosses no drawn line and no other label, inside the plot. A
// label that finds no such place is left out rather than drawn over a line.
// Page coordinates, in points, y down.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "charts/Chart.h"

namespace charts {

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // left, top, right, bottom
  bool overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
  bool within(const Box& b) const { return x0 >= b.x0 && x1 <= b.x1 && y0 >= b.y0 && y1 <= b.y1; }
};

// Whether the segment from a to b passes through the box (touching its
// inside, not only its edge).
bool crosses(const Box& box, Point a, Point b);

// A label to place: its size, and the points of its line it may stand
// beside, the best first.
struct LabelRequest {
  double width = 0, height = 0;
  std::vector<Point> anchors;
};

// The drawn lines, as page polylines, with a grid over the page so that a
// box is tested against only the segments near it.
class LineIndex {
 public:
  explicit LineIndex(const Box& page, double cell = 24);
  void add(const std::vector<Point>& polyline);
  bool crossedBy(const Box& box) const;

 private:
  struct Segment {
    Point a, b;
  };
  Box page_;
  double cell_;
  std::size_t across_ = 1, down_ = 1;
  std::vector<Segment> segments_;
  std::vector<std::vector<std::size_t>> cells_;
};

// Places the labels in order, the first ones first: a label's box goes
// beside the first of its anchors where it stays inside area and clear of
// the lines, of the boxes already taken and of every label placed before it.
// The result holds a box for each request, or none where it was left out.
std::vector<std::optional<Box>> placeLabels(const std::vector<LabelRequest>& labels, const LineIndex& lines,
                                            const Box& area, std::vector<Box> taken);

}  // namespace charts
