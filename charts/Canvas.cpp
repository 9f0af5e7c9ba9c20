#include "charts/Canvas.h"

#include <algorithm>
#include <cmath>

namespace charts {

int strength(Ink ink) {
  switch (ink) {
    case Ink::Axis: return 0;
    case Ink::Line: return 1;
    case Ink::Dome: return 2;
    case Ink::Leg: return 3;
    case Ink::Label: return 4;
    case Ink::Marker: return 5;
  }
  return 0;
}

char asciiDot(Ink ink) {
  switch (ink) {
    case Ink::Dome: return '*';
    case Ink::Axis: return '+';
    case Ink::Leg: return '#';
    default: return '.';
  }
}

Canvas::Canvas(int columns, int rows, Dots dots)
    : columns_(std::max(columns, 0)), rows_(std::max(rows, 0)), dots_(dots),
      slots_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

Canvas::Slot* Canvas::slot(int column, int row) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return nullptr;
  return &slots_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
}
const Canvas::Slot* Canvas::slot(int column, int row) const { return const_cast<Canvas*>(this)->slot(column, row); }

void Canvas::dot(int x, int y, Ink ink) {
  if (x < 0 || y < 0 || x >= dotWidth() || y >= dotHeight()) return;
  const bool braille = dots_ == Dots::Braille;
  Slot* s = slot(braille ? x / 2 : x, braille ? y / 4 : y);
  if (s == nullptr) return;
  if (braille) {
    // Braille dot numbering: 1 2 3 7 down the left column, 4 5 6 8 down the right.
    static constexpr std::uint8_t kBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
    s->bits |= kBits[x % 2][y % 4];
  } else {
    s->bits = 1;
  }
  if (!s->inked || strength(ink) > strength(s->ink)) s->ink = ink;
  s->inked = true;
}

void Canvas::line(double x0, double y0, double x1, double y1, Ink ink) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  // Clip to a margin around the grid first, so that a far point costs no
  // more steps than the grid is wide. A dot covers the half unit either
  // side of its coordinate.
  const double w = dotWidth(), h = dotHeight();
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  auto clip = [&](double p, double q) {  // Liang-Barsky: p t <= q
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  if (!(clip(-dx, x0 + 1) && clip(dx, w - x0) && clip(-dy, y0 + 1) && clip(dy, h - y0))) return;
  const double ax = x0 + t0 * dx, ay = y0 + t0 * dy, bx = x0 + t1 * dx, by = y0 + t1 * dy;
  const int steps = static_cast<int>(std::ceil(std::max(std::fabs(bx - ax), std::fabs(by - ay)))) + 1;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    dot(static_cast<int>(std::lround(ax + t * (bx - ax))), static_cast<int>(std::lround(ay + t * (by - ay))), ink);
  }
}

void Canvas::text(int column, int row, std::string_view text, Ink ink) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    Slot* s = slot(column + static_cast<int>(i), row);
    if (s == nullptr) continue;
    s->ch = text[i];
    s->ink = ink;
    s->inked = true;
  }
}

bool Canvas::textFits(int column, int row, int length) const {
  if (row < 0 || row >= rows_ || column < 0 || column + length > columns_) return false;
  for (int i = 0; i < length; ++i) {
    if (slot(column + i, row)->ch != 0) return false;
  }
  return true;
}

CanvasCell Canvas::cell(int column, int row) const {
  const Slot* s = slot(column, row);
  if (s == nullptr || !s->inked) return {};
  if (s->ch != 0) return {0, s->ch, s->ink};
  if (s->bits == 0) return {};
  if (dots_ == Dots::Braille) return {static_cast<char32_t>(0x2800 + s->bits), ' ', s->ink};
  return {0, asciiDot(s->ink), s->ink};
}

}  // namespace charts
