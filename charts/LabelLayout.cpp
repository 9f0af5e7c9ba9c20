#include "charts/LabelLayout.h"

#include <algorithm>
#include <cmath>

namespace charts {

bool crosses(const Box& box, Point a, Point b) {
  // Liang-Barsky: the part of the segment inside the box's open interior.
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] <= 0) return false;  // parallel to and outside (or on) that edge
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 >= t1) return false;
  }
  return t1 > t0;
}

LineIndex::LineIndex(const Box& page, double cell) : page_(page), cell_(cell) {
  across_ = static_cast<std::size_t>(std::max(1.0, std::ceil((page.x1 - page.x0) / cell)));
  down_ = static_cast<std::size_t>(std::max(1.0, std::ceil((page.y1 - page.y0) / cell)));
  cells_.resize(across_ * down_);
}

void LineIndex::add(const std::vector<Point>& polyline) {
  auto column = [&](double x) {
    return static_cast<std::size_t>(std::clamp((x - page_.x0) / cell_, 0.0, static_cast<double>(across_ - 1)));
  };
  auto row = [&](double y) {
    return static_cast<std::size_t>(std::clamp((y - page_.y0) / cell_, 0.0, static_cast<double>(down_ - 1)));
  };
  for (std::size_t i = 1; i < polyline.size(); ++i) {
    const Point a = polyline[i - 1], b = polyline[i];
    if (!std::isfinite(a.x + a.y + b.x + b.y)) continue;
    // A segment wholly off the page cannot meet a label on it.
    if ((a.x < page_.x0 && b.x < page_.x0) || (a.x > page_.x1 && b.x > page_.x1) ||
        (a.y < page_.y0 && b.y < page_.y0) || (a.y > page_.y1 && b.y > page_.y1)) {
      continue;
    }
    const std::size_t index = segments_.size();
    segments_.push_back({a, b});
    for (std::size_t r = row(std::min(a.y, b.y)); r <= row(std::max(a.y, b.y)); ++r) {
      for (std::size_t c = column(std::min(a.x, b.x)); c <= column(std::max(a.x, b.x)); ++c) {
        cells_[r * across_ + c].push_back(index);
      }
    }
  }
}

bool LineIndex::crossedBy(const Box& box) const {
  auto column = [&](double x) {
    return static_cast<std::size_t>(std::clamp((x - page_.x0) / cell_, 0.0, static_cast<double>(across_ - 1)));
  };
  auto row = [&](double y) {
    return static_cast<std::size_t>(std::clamp((y - page_.y0) / cell_, 0.0, static_cast<double>(down_ - 1)));
  };
  for (std::size_t r = row(box.y0); r <= row(box.y1); ++r) {
    for (std::size_t c = column(box.x0); c <= column(box.x1); ++c) {
      for (std::size_t i : cells_[r * across_ + c]) {
        if (crosses(box, segments_[i].a, segments_[i].b)) return true;
      }
    }
  }
  return false;
}

std::vector<std::optional<Box>> placeLabels(const std::vector<LabelRequest>& labels, const LineIndex& lines,
                                            const Box& area, std::vector<Box> taken) {
  constexpr double kGap = 3;  // between a label and the point it names
  std::vector<std::optional<Box>> placed(labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const LabelRequest& l = labels[i];
    for (const Point& p : l.anchors) {
      // Above right, below right, above left, below left, then centred above
      // and below the point.
      const Box candidates[] = {
          {p.x + kGap, p.y - kGap - l.height, p.x + kGap + l.width, p.y - kGap},
          {p.x + kGap, p.y + kGap, p.x + kGap + l.width, p.y + kGap + l.height},
          {p.x - kGap - l.width, p.y - kGap - l.height, p.x - kGap, p.y - kGap},
          {p.x - kGap - l.width, p.y + kGap, p.x - kGap, p.y + kGap + l.height},
          {p.x - l.width / 2, p.y - kGap - l.height, p.x + l.width / 2, p.y - kGap},
          {p.x - l.width / 2, p.y + kGap, p.x + l.width / 2, p.y + kGap + l.height},
      };
      for (const Box& b : candidates) {
        if (!b.within(area)) continue;
        if (std::any_of(taken.begin(), taken.end(), [&](const Box& t) { return t.overlaps(b); })) continue;
        if (lines.crossedBy(b)) continue;
        placed[i] = b;
        taken.push_back(b);
        break;
      }
      if (placed[i]) break;
    }
  }
  return placed;
}

}  // namespace charts
