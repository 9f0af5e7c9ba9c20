#include "screens/ChartScreen.h"

#include <utility>
#include <vector>

#include "charts/Render.h"

namespace screens {

namespace {

int colourOf(charts::Ink ink) {
  return ink == charts::Ink::Dome || ink == charts::Ink::Marker || ink == charts::Ink::Leg ? platform::BrightWhite
                                                                                          : platform::LightGrey;
}

// The legs between the table's valid rows taken in order, round to the
// first, that follow a known path (an isobar, isentrope or isenthalp, by the
// rows' shown P, s and h); rows that share none of these are not joined.
std::vector<charts::CycleLeg> rowLegs(const engine::FluidRows& fluid, engine::UnitSystem units,
                                      const charts::TableRows& rows, const std::array<charts::CycleState, 7>& texts) {
  std::vector<charts::CycleState> states;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i]) continue;
    charts::CycleState s = texts[i];
    s.state = *rows[i];
    states.push_back(std::move(s));
  }
  std::vector<charts::CycleLeg> legs = charts::cycleLegs(fluid, units, states);
  std::erase_if(legs, [](const charts::CycleLeg& l) { return l.path == charts::LegPath::Straight; });
  return legs;
}

}  // namespace

// Paints a canvas of kChartColumns by kChartRows cells over the table's area.
void paintCanvas(platform::TextScreen& screen, const charts::Canvas& canvas) {
  for (int r = 0; r < canvas.rows(); ++r) {
    screen.placeCursor(kChartFirstRow + r, 1, platform::CursorShape::Hidden);
    for (int c = 0; c < canvas.columns(); ++c) {
      const charts::CanvasCell cell = canvas.cell(c, r);
      screen.setColour(cell.blank() ? platform::LightGrey : colourOf(cell.ink), platform::Blue);
      if (cell.glyph != 0) {
        screen.writeGlyph(cell.glyph);
      } else {
        screen.write(std::string_view(&cell.ch, 1));
      }
    }
  }
}

// Shows the charts made by make(0), make(1), ... make(count - 1) in turn,
// each with the help naming the keys, until F2 after the last or Esc; then
// puts the picture back as it was.
// The table's one-line help goes back on the 24-row terminal's help line.
void showCharts(platform::TextScreen& screen, int count, const std::function<charts::Chart(int)>& make,
                const std::function<std::string(int)>& nextName, std::string_view tableCompactHelp) {
  namespace keys = platform::keys;
  const platform::Picture saved = screen.picture();
  const charts::Dots dots = screen.showsGlyphs() ? charts::Dots::Braille : charts::Dots::Ascii;
  for (int i = 0; i < count; ++i) {
    screen.setColour(platform::LightGrey, platform::Blue);
    writeAt(screen, kMessageRow, 1, blanks(platform::kColumns));
    const std::string rule(79, platform::cp437::Horizontal);
    writeAt(screen, 5, 1, rule);
    writeAt(screen, 23, 1, rule);
    paintCanvas(screen, charts::render(make(i), kChartColumns, kChartRows, dots));
    screen.setColour(platform::LightGrey, platform::Blue);
    const std::string next = i + 1 < count ? nextName(i + 1) : std::string("the Table");
    writeAt(screen, 24, 5, padded("F2 = " + next + "; Esc = Back to the Table", 75));
    writeAt(screen, 25, 5, blanks(75));
    screen.setCompactHelp("    F2 = " + next + "; Esc = Back to the Table");
    screen.placeCursor(24, 5, platform::CursorShape::Hidden);
    KeyCode key;
    while (key != keys::F2 && key != keys::Esc) key = screen.pollKey();
    if (key == keys::Esc) break;
  }
  screen.showPicture(saved);
  screen.setCompactHelp(tableCompactHelp);
}

// The two charts of a fluid: p-h, then T-s, of the table's rows and the legs
// between them, from curves computed once per unit system and kept by the
// caller.
void showFluidCharts(platform::TextScreen& screen, engine::UnitSystem units, const engine::FluidRows& fluid,
                     std::array<std::optional<charts::FluidCurves>, 2>& curves, const charts::TableRows& rows,
                     const std::array<charts::CycleState, 7>& texts, std::string_view tableCompactHelp) {
  std::optional<charts::FluidCurves>& c = curves[units == engine::UnitSystem::English ? 1 : 0];
  if (!c) c = charts::fluidCurves(fluid, units);
  const std::vector<charts::CycleLeg> legs = rowLegs(fluid, units, rows, texts);
  showCharts(
      screen, 2,
      [&](int i) {
        charts::Chart chart = i == 0 ? charts::pressureEnthalpyChart(*c, fluid.facts().name, rows)
                                     : charts::temperatureEntropyChart(*c, fluid.facts().name, rows);
        const charts::FluidChartKind kind =
            i == 0 ? charts::FluidChartKind::PressureEnthalpy : charts::FluidChartKind::TemperatureEntropy;
        for (charts::Curve& leg : charts::legCurves(legs, kind)) chart.curves.push_back(std::move(leg));
        return chart;
      },
      [](int i) { return std::string(i == 1 ? "T-s Chart" : "p-h Chart"); }, tableCompactHelp);
}

}  // namespace screens
