// Where a picture's texts go: no label over a drawn line or over another
// text, the legend in a corner no line crosses or under the plot.

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "charts/LabelLayout.h"
#include "props/ChartCommand.h"
#include "props/ChartFile.h"
#include "props/Output.h"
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

namespace {

namespace fs = std::filesystem;

struct Run {
  props::Status status;
  std::string err;
};
Run chart(std::vector<std::string> args, const std::string& input) {
  args.insert(args.begin(), {"props", "chart"});
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::istringstream in(input);
  std::ostringstream out, err;
  props::Io io{in, out, err};
  return {props::runCommand(static_cast<int>(argv.size()), argv.data(), io), err.str()};
}

// The rows of a data file by their first field.
std::vector<std::vector<std::string>> rowsOf(const fs::path& path, std::string_view series) {
  std::ifstream f(path);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(f, line);) {
    const std::vector<std::string> fields = props::splitCsv(line);
    if (!fields.empty() && fields[0] == series) rows.push_back(fields);
  }
  return rows;
}

// props chart --data: what the picture draws, as data; the window holds
// every state, a window by hand replaces it, and the legs follow their paths.
TEST(ChartData, TheFileHoldsWhatThePictureDraws) {
  const fs::path dir = fs::temp_directory_path() / ("chart-data-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string cycle = "T,-10,x,1\nP,1,s,0.93635\nP,1,x,0\nT,-10,h,106.87\nT,230,P,0.1\n";
  const fs::path png = dir / "c.png", data = dir / "c.csv";
  ASSERT_EQ(chart({"R134a", "--states", "-", "--cycle", "-o", png.string(), "--data", data.string()}, cycle).status,
            props::Status::Ok);
  const auto window = rowsOf(data, "window");
  ASSERT_EQ(window.size(), 1u);
  const double x1 = std::stod(window[0][7]), y0 = std::stod(window[0][6]);
  const auto states = rowsOf(data, "state");
  ASSERT_EQ(states.size(), 5u);
  for (const auto& st : states) {
    EXPECT_LE(std::stod(st[2]), x1) << st[1];  // the vapour at 230 C widens the window
    EXPECT_GE(std::stod(st[3]), y0) << st[1];
  }
  // Five legs, numbered by the state they start from; the condenser's at 1 MPa.
  const auto legs = rowsOf(data, "cycle-leg");
  std::set<std::string> numbers;
  for (const auto& l : legs) numbers.insert(l[1]);
  EXPECT_EQ(numbers, (std::set<std::string>{"1", "2", "3", "4", "5"}));
  for (const auto& l : legs) {
    if (l[1] == "2") {
      EXPECT_NEAR(std::stod(l[3]), 1.0, 1e-6);
    }
  }
  for (const char* series : {"dome-liquid", "dome-vapour", "isotherm", "isentrope", "quality", "critical", "label"}) {
    EXPECT_FALSE(rowsOf(data, series).empty()) << series;
  }

  // By hand.
  ASSERT_EQ(chart({"R134a", "--xlim", "100,300", "--ylim", "0.1,2", "-o", png.string(), "--data", data.string()}, "")
                .status,
            props::Status::Ok);
  const auto byHand = rowsOf(data, "window");
  ASSERT_EQ(byHand.size(), 1u);
  EXPECT_EQ(byHand[0][5], "100");
  EXPECT_EQ(byHand[0][6], "0.1");
  EXPECT_EQ(byHand[0][7], "300");
  EXPECT_EQ(byHand[0][8], "2");
  for (const char* bad : {"300,100", "1", "a,b", "1,2,3"}) {
    EXPECT_EQ(chart({"R134a", "--xlim", bad, "-o", png.string()}, "").status, props::Status::Usage) << bad;
  }
  fs::remove_all(dir);
}

}  // namespace
