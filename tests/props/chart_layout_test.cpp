// Where a picture's texts go: no label over a drawn line or over another
// text, the legend in a corner no line crosses or under the plot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/LabelLayout.h"
#include "props/ChartCommand.h"
#include "props/ChartFile.h"
#include "props/Substances.h"

namespace {

using charts::Box;
using charts::Point;

// The layout's boxes against one another and against every drawn line.
void checkLayout(const props::ChartFigure& figure, const props::FigureLayout& layout) {
  std::vector<Box> boxes;
  for (const props::FigureLayout::Label& l : layout.labels) boxes.push_back(l.box);
  if (layout.legend) boxes.push_back(*layout.legend);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << i << " " << j;
  }
  for (const charts::Curve& c : figure.chart.curves) {
    for (const std::vector<Point>& run : props::pageRuns(figure.chart, c.points)) {
      for (std::size_t k = 1; k < run.size(); ++k) {
        for (std::size_t b = 0; b < boxes.size(); ++b) {
          EXPECT_FALSE(charts::crosses(boxes[b], run[k - 1], run[k]))
              << c.series << " " << c.value << " crosses box " << b
              << (b < layout.labels.size() ? " " + layout.labels[b].text : std::string(" (legend)"));
        }
      }
    }
  }
}

TEST(ChartLayout, NoLabelCrossesALineOrAnotherText) {
  for (const char* name : {"R134a", "R12", "Steam", "Psych"}) {
    const props::Substance* s = props::findSubstance(name);
    ASSERT_NE(s, nullptr);
    for (const charts::ChartKind kind : props::chartKindsOf(*s)) {
      for (const engine::UnitSystem units : {engine::UnitSystem::SI, engine::UnitSystem::English}) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(static_cast<int>(kind)) +
                     (units == engine::UnitSystem::SI ? " SI" : " English"));
        const std::optional<charts::Chart> chart = props::substanceChart(*s, kind, units, units == engine::UnitSystem::SI ? 101.325 : 14.696);
        ASSERT_TRUE(chart);
        props::ChartFigure figure{*chart, {"1  a state", "2  another state"}, false};
        const props::FigureLayout layout = props::layoutFigure(figure);
        EXPECT_GE(layout.labels.size(), 4u);
        ASSERT_TRUE(layout.legend);
        checkLayout(figure, layout);
      }
    }
  }
}

// A label that finds no place clear of the lines is left out, and a legend
// with no free corner goes under the plot on a taller page.
TEST(ChartLayout, CrowdedPlotsLeaveLabelsOutAndPutTheLegendUnder) {
  charts::Chart chart;
  chart.x = {"x", 0, 1, false};
  chart.y = {"y", 0, 1, false};
  // A fine hatching over the whole plot.
  for (int i = 0; i <= 200; ++i) {
    charts::Curve c;
    c.points = {{i / 200.0, 0}, {i / 200.0, 1}};
    c.label = "line " + std::to_string(i);
    chart.curves.push_back(c);
  }
  props::ChartFigure figure{chart, {"1  a state"}, false};
  const props::FigureLayout layout = props::layoutFigure(figure);
  EXPECT_TRUE(layout.labels.empty());
  ASSERT_TRUE(layout.legend);
  EXPECT_GT(layout.legend->y0, 532);
  EXPECT_GT(layout.pageHeight, props::kPageHeight);
}

}  // namespace
