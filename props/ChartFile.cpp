#include "props/ChartFile.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <numbers>

#include "charts/Scale.h"
#include "props/FileStreams.h"

namespace props {

namespace {

struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  bool holds(charts::Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// The plot, inside margins for the title above and the tick labels and axis
// titles to the left and below.
constexpr Rect kPlot{84, 46, 878, 532};

struct Colour {
  double r, g, b;
};
constexpr Colour kBlack{0, 0, 0}, kWhite{1, 1, 1}, kText{0.1, 0.1, 0.1}, kGrid{0.82, 0.82, 0.82},
    kMinorGrid{0.92, 0.92, 0.92}, kDome{0.05, 0.14, 0.40}, kLine{0.45, 0.57, 0.69}, kLineLabel{0.22, 0.34, 0.46},
    kState{0.80, 0.11, 0.08}, kLegendFrame{0.55, 0.55, 0.55};

void use(cairo_t* cr, Colour c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void font(cairo_t* cr, double size, bool bold = false) {
  cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// The toy text API takes UTF-8 only and fails the whole drawing on a bad
// byte; a text typed into a batch file may hold anything, so everything but
// printable ASCII shows as '?'.
std::string printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c < 0x20 || c > 0x7e) c = '?';
  }
  return out;
}

double advance(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

// Writes a text with its baseline at y; anchor is the part of its width that
// lies left of x (0 left-aligned, 0.5 centred, 1 right-aligned).
void write(cairo_t* cr, const std::string& text, double x, double y, double anchor) {
  const std::string shown = printable(text);
  cairo_move_to(cr, x - anchor * advance(cr, shown), y);
  cairo_show_text(cr, shown.c_str());
}

// A text in a colour on a white halo, readable over the lines it crosses.
void writeHaloed(cairo_t* cr, const std::string& text, double x, double y, double anchor, Colour colour) {
  const std::string shown = printable(text);
  cairo_move_to(cr, x - anchor * advance(cr, shown), y);
  cairo_text_path(cr, shown.c_str());
  use(cr, kWhite);
  cairo_set_line_width(cr, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  use(cr, colour);
  cairo_fill(cr);
}

// How far along an axis a value lies, 0 at lo and 1 at hi; far outside it
// is held at fifty lengths, which keeps the page coordinates in the range
// the drawing takes.
std::optional<double> fraction(const charts::Axis& a, double v) {
  if (!std::isfinite(v) || !std::isfinite(a.lo) || !std::isfinite(a.hi) || !(a.hi > a.lo)) return std::nullopt;
  double f = 0;
  if (a.logarithmic) {
    if (!(v > 0) || !(a.lo > 0)) return std::nullopt;
    f = std::log(v / a.lo) / std::log(a.hi / a.lo);
  } else {
    f = (v - a.lo) / (a.hi - a.lo);
  }
  return std::clamp(f, -50.0, 50.0);
}

std::optional<double> pageX(const charts::Chart& chart, double x) {
  const std::optional<double> f = fraction(chart.x, x);
  if (!f) return std::nullopt;
  return kPlot.left + *f * kPlot.width();
}
std::optional<double> pageY(const charts::Chart& chart, double y) {
  const std::optional<double> f = fraction(chart.y, y);
  if (!f) return std::nullopt;
  return kPlot.bottom - *f * kPlot.height();
}

bool withinAxis(const charts::Axis& a, double v) {
  const double slack = 1e-9 * (std::fabs(a.hi) + std::fabs(a.lo));
  return v >= a.lo - slack && v <= a.hi + slack;
}

// Minor lines between the decades of a logarithmic axis, 2 to 9 times each.
std::vector<double> minorValues(const charts::Axis& a) {
  std::vector<double> out;
  if (!a.logarithmic || !(a.lo > 0) || !(a.hi > a.lo)) return out;
  for (double d = charts::decadeBelow(a.lo); d <= a.hi && out.size() < 400; d *= 10) {
    for (int m = 2; m <= 9; ++m) {
      if (withinAxis(a, m * d)) out.push_back(m * d);
    }
  }
  return out;
}

constexpr int kTicksX = 10, kTicksY = 8;

void drawGrid(cairo_t* cr, const charts::Chart& chart) {
  cairo_set_line_width(cr, 1);
  auto vertical = [&](double x) {
    if (const auto px = pageX(chart, x)) {
      const double at = std::round(*px) + 0.5;
      cairo_move_to(cr, at, kPlot.top);
      cairo_line_to(cr, at, kPlot.bottom);
    }
  };
  auto horizontal = [&](double y) {
    if (const auto py = pageY(chart, y)) {
      const double at = std::round(*py) + 0.5;
      cairo_move_to(cr, kPlot.left, at);
      cairo_line_to(cr, kPlot.right, at);
    }
  };
  for (double x : minorValues(chart.x)) vertical(x);
  for (double y : minorValues(chart.y)) horizontal(y);
  use(cr, kMinorGrid);
  cairo_stroke(cr);
  for (double x : charts::ticks(chart.x.lo, chart.x.hi, chart.x.logarithmic, kTicksX)) vertical(x);
  for (double y : charts::ticks(chart.y.lo, chart.y.hi, chart.y.logarithmic, kTicksY)) horizontal(y);
  use(cr, kGrid);
  cairo_stroke(cr);
}

void drawAxes(cairo_t* cr, const charts::Chart& chart) {
  use(cr, kBlack);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, kPlot.left + 0.5, kPlot.top + 0.5, kPlot.width() - 1, kPlot.height() - 1);
  cairo_stroke(cr);

  use(cr, kText);
  font(cr, 11);
  for (double x : charts::ticks(chart.x.lo, chart.x.hi, chart.x.logarithmic, kTicksX)) {
    if (const auto px = pageX(chart, x)) {
      cairo_move_to(cr, std::round(*px) + 0.5, kPlot.bottom);
      cairo_line_to(cr, std::round(*px) + 0.5, kPlot.bottom + 4);
      cairo_stroke(cr);
      write(cr, charts::tickText(x), *px, kPlot.bottom + 17, 0.5);
    }
  }
  for (double y : charts::ticks(chart.y.lo, chart.y.hi, chart.y.logarithmic, kTicksY)) {
    if (const auto py = pageY(chart, y)) {
      cairo_move_to(cr, kPlot.left - 4, std::round(*py) + 0.5);
      cairo_line_to(cr, kPlot.left, std::round(*py) + 0.5);
      cairo_stroke(cr);
      write(cr, charts::tickText(y), kPlot.left - 7, *py + 4, 1);
    }
  }
  font(cr, 12);
  write(cr, chart.x.title, kPlot.left + kPlot.width() / 2, kPlot.bottom + 40, 0.5);
  cairo_save(cr);
  cairo_translate(cr, 20, kPlot.top + kPlot.height() / 2);
  cairo_rotate(cr, -std::numbers::pi / 2);
  write(cr, chart.y.title, 0, 0, 0.5);
  cairo_restore(cr);

  font(cr, 15, true);
  write(cr, chart.title, kPageWidth / 2, 30, 0.5);
}

// A curve as a path, broken where a point has no place on the page.
void tracePath(cairo_t* cr, const charts::Chart& chart, const std::vector<charts::Point>& points) {
  bool down = false;
  for (const charts::Point& p : points) {
    const std::optional<charts::Point> q = pagePoint(chart, p);
    if (!q) {
      down = false;
      continue;
    }
    if (down) {
      cairo_line_to(cr, q->x, q->y);
    } else {
      cairo_move_to(cr, q->x, q->y);
    }
    down = true;
  }
}

void drawCurves(cairo_t* cr, const charts::Chart& chart) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The thin lines first, the dome over them.
  for (const charts::Ink ink : {charts::Ink::Line, charts::Ink::Dome}) {
    for (const charts::Curve& c : chart.curves) {
      if (c.ink != ink) continue;
      tracePath(cr, chart, c.points);
      use(cr, ink == charts::Ink::Dome ? kDome : kLine);
      cairo_set_line_width(cr, ink == charts::Ink::Dome ? 2.2 : 0.9);
      cairo_stroke(cr);
    }
  }
}

void drawCurveLabels(cairo_t* cr, const charts::Chart& chart) {
  font(cr, 9);
  for (const charts::Curve& c : chart.curves) {
    if (c.label.empty() || c.labelPoint >= c.points.size()) continue;
    const std::optional<charts::Point> q = pagePoint(chart, c.points[c.labelPoint]);
    if (!q || !kPlot.holds(*q)) continue;
    // Beside the point, turned back inwards at the right and top edges.
    const double width = advance(cr, printable(c.label));
    const bool left = q->x + 3 + width > kPlot.right - 2;
    const bool below = q->y - 12 < kPlot.top;
    writeHaloed(cr, c.label, left ? q->x - 3 : q->x + 3, below ? q->y + 12 : q->y - 3, left ? 1 : 0,
                c.ink == charts::Ink::Dome ? kDome : kLineLabel);
  }
}

void drawCritical(cairo_t* cr, const charts::Chart& chart) {
  if (!chart.critical) return;
  const std::optional<charts::Point> q = pagePoint(chart, *chart.critical);
  if (!q) return;
  cairo_arc(cr, q->x, q->y, 3.5, 0, 2 * std::numbers::pi);
  use(cr, kBlack);
  cairo_fill(cr);
  font(cr, 9);
  const std::string text = "critical point";
  const bool left = q->x + 7 + advance(cr, text) > kPlot.right - 2;
  writeHaloed(cr, text, left ? q->x - 7 : q->x + 7, q->y < kPlot.top + 14 ? q->y + 13 : q->y - 5, left ? 1 : 0,
              kBlack);
}

// The states in order and back to the first, an arrow half way along each
// leg to show the way round.
void drawCycle(cairo_t* cr, const charts::Chart& chart) {
  std::vector<charts::Point> at;
  for (const charts::Marker& m : chart.markers) {
    if (const auto q = pagePoint(chart, m.at)) at.push_back(*q);
  }
  if (at.size() < 2) return;
  use(cr, kState);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, at[0].x, at[0].y);
  for (std::size_t i = 1; i < at.size(); ++i) cairo_line_to(cr, at[i].x, at[i].y);
  cairo_close_path(cr);
  cairo_stroke(cr);
  const std::size_t legs = at.size() == 2 ? 1 : at.size();
  for (std::size_t i = 0; i < legs; ++i) {
    const charts::Point a = at[i], b = at[(i + 1) % at.size()];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length < 30) continue;
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    cairo_move_to(cr, mx + 5 * ux, my + 5 * uy);
    cairo_line_to(cr, mx - 5 * ux - 4 * uy, my - 5 * uy + 4 * ux);
    cairo_line_to(cr, mx - 5 * ux + 4 * uy, my - 5 * uy - 4 * ux);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

void drawMarkers(cairo_t* cr, const charts::Chart& chart) {
  font(cr, 10, true);
  for (const charts::Marker& m : chart.markers) {
    const std::optional<charts::Point> q = pagePoint(chart, m.at);
    if (!q) continue;
    const std::string name = printable(m.name);
    const double radius = std::max(8.0, advance(cr, name) / 2 + 3);
    cairo_arc(cr, q->x, q->y, radius, 0, 2 * std::numbers::pi);
    use(cr, kState);
    cairo_fill_preserve(cr);
    use(cr, kWhite);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    write(cr, name, q->x, q->y + 3.6, 0.5);
  }
}

// The legend in the corner of the plot that covers least of the chart: the
// states first, then the dome, then the thin lines.
void drawLegend(cairo_t* cr, const charts::Chart& chart, const std::vector<std::string>& legend) {
  if (legend.empty()) return;
  constexpr double kSize = 10.5, kLine = 14, kPad = 6, kInset = 8;
  font(cr, kSize);
  const double widest = kPlot.width() - 2 * kInset - 2 * kPad;
  const std::size_t room = static_cast<std::size_t>((kPlot.height() * 0.6 - 2 * kPad) / kLine);
  std::vector<std::string> lines;
  for (const std::string& l : legend) {
    if (lines.size() + 1 == room && legend.size() > room) {
      lines.push_back("and " + std::to_string(legend.size() - lines.size()) + " more states");
      break;
    }
    std::string shown = printable(l);
    if (advance(cr, shown) > widest) {
      while (!shown.empty() && advance(cr, shown + "...") > widest) shown.pop_back();
      shown += "...";
    }
    lines.push_back(std::move(shown));
  }
  double width = 0;
  for (const std::string& l : lines) width = std::max(width, advance(cr, l));
  const double w = width + 2 * kPad, h = static_cast<double>(lines.size()) * kLine + 2 * kPad - 2;

  const std::array<Rect, 4> corners{{
      {kPlot.left + kInset, kPlot.top + kInset, kPlot.left + kInset + w, kPlot.top + kInset + h},
      {kPlot.right - kInset - w, kPlot.top + kInset, kPlot.right - kInset, kPlot.top + kInset + h},
      {kPlot.right - kInset - w, kPlot.bottom - kInset - h, kPlot.right - kInset, kPlot.bottom - kInset},
      {kPlot.left + kInset, kPlot.bottom - kInset - h, kPlot.left + kInset + w, kPlot.bottom - kInset},
  }};
  auto covered = [&](const Rect& box) {
    double score = 0;
    for (const charts::Curve& c : chart.curves) {
      for (const charts::Point& p : c.points) {
        const auto q = pagePoint(chart, p);
        if (q && box.holds(*q)) score += c.ink == charts::Ink::Dome ? 4 : 1;
      }
    }
    for (const charts::Marker& m : chart.markers) {
      const auto q = pagePoint(chart, m.at);
      if (q && box.holds(*q)) score += 1000;
    }
    if (chart.critical) {
      const auto q = pagePoint(chart, *chart.critical);
      if (q && box.holds(*q)) score += 100;
    }
    return score;
  };
  const Rect* best = &corners[0];
  double least = covered(corners[0]);
  for (const Rect& r : corners) {
    const double score = covered(r);
    if (score < least) least = score, best = &r;
  }

  cairo_rectangle(cr, std::round(best->left) + 0.5, std::round(best->top) + 0.5, std::round(w), std::round(h));
  use(cr, kWhite, 0.92);
  cairo_fill_preserve(cr);
  use(cr, kLegendFrame);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  use(cr, kText);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    write(cr, lines[i], best->left + kPad, best->top + kPad + kSize + static_cast<double>(i) * kLine - 1, 0);
  }
}

void draw(cairo_t* cr, const ChartFigure& figure) {
  const charts::Chart& chart = figure.chart;
  use(cr, kWhite);
  cairo_paint(cr);
  cairo_save(cr);
  cairo_rectangle(cr, kPlot.left, kPlot.top, kPlot.width(), kPlot.height());
  cairo_clip(cr);
  drawGrid(cr, chart);
  drawCurves(cr, chart);
  drawCritical(cr, chart);
  if (figure.cycle) drawCycle(cr, chart);
  drawMarkers(cr, chart);
  drawCurveLabels(cr, chart);
  cairo_restore(cr);
  drawAxes(cr, chart);
  drawLegend(cr, chart, figure.legend);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// The picture as the bytes of its file, drawn in memory so that a file is
// only written whole.
struct Picture {
  std::string bytes;
  std::string problem;
};
Picture drawPicture(const ChartFigure& figure, PictureFormat format) {
  Picture p;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface;
  switch (format) {
    case PictureFormat::Png:
      surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kPageWidth),
                                               static_cast<int>(kPageHeight)));
      break;
    case PictureFormat::Svg:
      surface.reset(cairo_svg_surface_create_for_stream(appendBytes, &p.bytes, kPageWidth, kPageHeight));
      break;
    case PictureFormat::Pdf:
      surface.reset(cairo_pdf_surface_create_for_stream(appendBytes, &p.bytes, kPageWidth, kPageHeight));
      cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, printable(figure.chart.title).c_str());
      cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "props chart");
      break;
  }
  {
    const std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    draw(cr.get(), figure);
    if (const cairo_status_t s = cairo_status(cr.get()); s != CAIRO_STATUS_SUCCESS) {
      p.problem = std::string("cannot draw the chart: ") + cairo_status_to_string(s);
      return p;
    }
  }
  cairo_status_t s = CAIRO_STATUS_SUCCESS;
  if (format == PictureFormat::Png) {
    s = cairo_surface_write_to_png_stream(surface.get(), appendBytes, &p.bytes);
  } else {
    cairo_surface_finish(surface.get());
    s = cairo_surface_status(surface.get());
  }
  if (s != CAIRO_STATUS_SUCCESS) p.problem = std::string("cannot draw the chart: ") + cairo_status_to_string(s);
  return p;
}

}  // namespace

std::optional<PictureFormat> pictureFormatFor(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.find_last_of('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::nullopt;
  std::string ext(path.substr(dot + 1));
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (ext == "png") return PictureFormat::Png;
  if (ext == "svg") return PictureFormat::Svg;
  if (ext == "pdf") return PictureFormat::Pdf;
  return std::nullopt;
}

std::optional<charts::Point> pagePoint(const charts::Chart& chart, charts::Point value) {
  const std::optional<double> x = pageX(chart, value.x), y = pageY(chart, value.y);
  if (!x || !y) return std::nullopt;
  return charts::Point{*x, *y};
}

WrittenFile writeChartFile(const ChartFigure& figure, PictureFormat format, const std::string& path) {
  WrittenFile w;
  const Picture picture = drawPicture(figure, format);
  if (!picture.problem.empty()) {
    w.problem = picture.problem;
    return w;
  }
  // Under a temporary name until complete, so that a failed write leaves no
  // half a picture under the name asked for.
  ReplacingFile file(path);
  if (!file.problem().empty()) {
    w.problem = file.problem();
    return w;
  }
  file.stream().write(picture.bytes.data(), static_cast<std::streamsize>(picture.bytes.size()));
  w.problem = file.commit();
  if (!w.problem.empty()) return w;
  w.written = true;
  return w;
}

}  // namespace props
