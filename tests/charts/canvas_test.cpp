// The rasteriser: lines into dots into cells, in braille and in ASCII, and
// a chart's frame, ticks and markers laid out in cells (small golden
// pictures).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "charts/Canvas.h"
#include "charts/Render.h"
#include "platform/MemoryScreen.h"

namespace {

using charts::Canvas;
using charts::Dots;
using charts::Ink;

std::vector<std::string> picture(const Canvas& c) {
  std::vector<std::string> rows;
  for (int r = 0; r < c.rows(); ++r) {
    std::string line;
    for (int k = 0; k < c.columns(); ++k) {
      const charts::CanvasCell cell = c.cell(k, r);
      line += cell.glyph != 0 ? platform::utf8Of(cell.glyph) : std::string(1, cell.ch);
    }
    rows.push_back(line);
  }
  return rows;
}

// y = 1 - x^2 over the canvas, in twenty straight pieces.
void parabola(Canvas& c) {
  const double w = c.dotWidth() - 1, h = c.dotHeight() - 1;
  for (int i = 1; i <= 20; ++i) {
    const double a = (i - 1) / 20.0, b = i / 20.0;
    c.line(a * w, (1 - a * a) * h, b * w, (1 - b * b) * h, Ink::Dome);
  }
}

TEST(Canvas, LinesIntoDots) {
  Canvas diagonal(4, 2, Dots::Braille);
  diagonal.line(0, 0, diagonal.dotWidth() - 1, diagonal.dotHeight() - 1, Ink::Line);
  EXPECT_EQ(picture(diagonal), (std::vector<std::string>{"⠑⢄  ", "  ⠑⢄"}));

  Canvas curve(10, 3, Dots::Braille);
  parabola(curve);
  EXPECT_EQ(picture(curve), (std::vector<std::string>{"        ⣠⠊", "     ⢀⡤⠊⠁ ", "⣀⣀⡤⠴⠒⠁    "}));

  Canvas ascii(10, 3, Dots::Ascii);
  parabola(ascii);
  EXPECT_EQ(picture(ascii), (std::vector<std::string>{"        **", "     **** ", "******    "}));

  // A line from far outside costs no more than the grid and draws only
  // what lies inside; non-finite ends draw nothing.
  Canvas far(3, 1, Dots::Braille);
  far.line(-1e12, 1, 1e12, 1, Ink::Line);
  far.line(0, 0, std::numeric_limits<double>::quiet_NaN(), 3, Ink::Line);
  EXPECT_EQ(picture(far), (std::vector<std::string>{"⠒⠒⠒"}));
}

TEST(Canvas, StrongerInkAndTextWin) {
  Canvas c(2, 1, Dots::Braille);
  c.dot(0, 0, Ink::Dome);
  c.dot(1, 1, Ink::Line);  // same cell: the dome's colour stays
  EXPECT_EQ(c.cell(0, 0).ink, Ink::Dome);
  EXPECT_EQ(c.cell(0, 0).glyph, U'\u2811');
  c.text(1, 0, "7", Ink::Marker);
  c.dot(2, 0, Ink::Line);  // under the text
  EXPECT_EQ(c.cell(1, 0).ch, '7');
  EXPECT_EQ(c.cell(1, 0).glyph, 0u);
  EXPECT_FALSE(c.textFits(1, 0, 1));
  EXPECT_TRUE(c.cell(5, 5).blank());  // outside
}

// Axes, ticks and titles; a marker inside, and one beyond each edge named
// there with an arrow.
TEST(Render, MarkersAtTheirStatesAndAtTheEdges) {
  charts::Chart chart;
  chart.title = "t";
  chart.x = {"x", 0, 10, false};
  chart.y = {"y", 0, 10, false};
  chart.markers = {{{5, 5}, "1"}, {{20, 5}, "2"}, {{5, -3}, "3"}, {{-1, 20}, "4"}};
  EXPECT_EQ(picture(charts::render(chart, 24, 8, Dots::Braille)), (std::vector<std::string>{
                                                                      "y                      t",
                                                                      "     10 ⡏<4^            ",
                                                                      "        ⡇               ",
                                                                      "      5 ⡧       1     2>",
                                                                      "        ⡇               ",
                                                                      "      0 ⣇⣀⣀⣄⣀⣀⣄⣀3v⣀⣀⣠⣀⣀⣠",
                                                                      "        0  2  4  6  8 10",
                                                                      "               x        ",
                                                                  }));
  EXPECT_EQ(picture(charts::render(chart, 24, 8, Dots::Ascii)), (std::vector<std::string>{
                                                                    "y                      t",
                                                                    "     10 |<4^            ",
                                                                    "        |               ",
                                                                    "      5 |       1     2>",
                                                                    "        |               ",
                                                                    "      0 +-------3v------",
                                                                    "        0  2  4  6  8 10",
                                                                    "               x        ",
                                                                }));
}

// A logarithmic axis: decades as ticks, nothing drawn for values at or
// below zero.
TEST(Render, LogarithmicAxis) {
  charts::Chart chart;
  chart.x = {"h", 0, 1, false};
  chart.y = {"P", 0.01, 10, true};
  charts::Curve curve;
  curve.points = {{0, 0}, {0.5, -1}, {1, 0}};
  chart.curves.push_back(curve);
  const std::vector<std::string> rows = picture(charts::render(chart, 30, 9, Dots::Ascii));
  EXPECT_EQ(rows[0].substr(0, 7), "P (log)");
  EXPECT_EQ(rows[1].substr(0, 8), "     10 ");
  EXPECT_EQ(rows[6].substr(0, 8), "   0.01 ");
  for (int r = 1; r < 6; ++r) EXPECT_EQ(rows[r].substr(9), std::string(21, ' ')) << r;
  EXPECT_TRUE(std::isnan(charts::axisPosition(chart.y, 0, 10)));
  EXPECT_DOUBLE_EQ(charts::axisPosition(chart.y, 1, 10), 6);
}

}  // namespace

namespace {

// Labels whose points lie side by side never run together: a free cell
// stands between any two texts on a row.
TEST(Render, LabelsStandApart) {
  charts::Chart chart;
  chart.x = {"s", 0, 10, false};
  chart.y = {"T", 0, 10, false};
  for (int i = 0; i < 4; ++i) {
    charts::Curve c;
    c.points = {{2.0 + 6.0 / 5.1 * i, 5}, {2.0 + 6.0 / 5.1 * i, 9}};
    c.label = std::to_string(1500 + 500 * i) + " C";
    chart.curves.push_back(c);
  }
  const std::vector<std::string> rows = picture(charts::render(chart, 60, 12, Dots::Ascii));
  int labels = 0;
  for (const std::string& r : rows) {
    for (std::size_t i = 1; i < r.size(); ++i) {
      EXPECT_FALSE(r[i - 1] == 'C' && r[i] >= '0' && r[i] <= '9') << r;
    }
    for (std::size_t at = r.find(" C"); at != std::string::npos; at = r.find(" C", at + 1)) ++labels;
  }
  EXPECT_GE(labels, 2);
}

}  // namespace
