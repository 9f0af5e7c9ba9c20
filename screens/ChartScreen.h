#pragma once
// Charts over the table: F2 shows the first chart in the table's area (rows
// 6 to 22; the settings line and the frame's outer rules stay), F2 again the
// next, and after the last the table comes back as it was, rows, cursor and
// anything being typed; Esc brings it back at once. Braille dots on a
// terminal that shows them, ASCII marks elsewhere.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charts/Canvas.h"
#include "charts/Chart.h"
#include "charts/CycleLegs.h"
#include "charts/FluidCharts.h"
#include "charts/Render.h"
#include "engine/Profile.h"
#include "platform/KeyCode.h"
#include "platform/TextScreen.h"
#include "screens/ValueEntry.h"

namespace screens {

inline constexpr int kChartFirstRow = 6;
inline constexpr int kChartRows = 17;
inline constexpr int kChartColumns = 79;

inline int colourOf(charts::Ink ink) {
  return ink == charts::Ink::Dome || ink == charts::Ink::Marker || ink == charts::Ink::Leg ? platform::BrightWhite
                                                                                          : platform::LightGrey;
}

// Paints a canvas of kChartColumns by kChartRows cells over the table's area.
inline void paintCanvas(platform::TextScreen& screen, const charts::Canvas& canvas) {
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
inline void showCharts(platform::TextScreen& screen, int count,
                       const std::function<charts::Chart(int)>& make,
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

// The legs between the table's valid rows taken in order, round to the
// first, that follow a known path (an isobar, isentrope or isenthalp, by the
// rows' shown P, s and h); rows that share none of these are not joined.
template <engine::SubstanceProfile Profile, class Resolver>
std::vector<charts::CycleLeg> rowLegs(Resolver& resolver, engine::UnitSystem units, const charts::TableRows& rows,
                                      const std::array<charts::CycleState, 7>& texts) {
  std::vector<charts::CycleState> states;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i]) continue;
    charts::CycleState s = texts[i];
    s.state = *rows[i];
    states.push_back(std::move(s));
  }
  std::vector<charts::CycleLeg> legs = charts::cycleLegs<Profile>(resolver, units, states);
  std::erase_if(legs, [](const charts::CycleLeg& l) { return l.path == charts::LegPath::Straight; });
  return legs;
}

// The two charts of a fluid: p-h, then T-s, of the table's rows and the legs
// between them, from curves computed once per unit system and kept by the
// caller.
template <engine::SubstanceProfile Profile, class Resolver>
void showFluidCharts(platform::TextScreen& screen, engine::UnitSystem units, Resolver& resolver,
                     std::array<std::optional<charts::FluidCurves>, 2>& curves, const charts::TableRows& rows,
                     const std::array<charts::CycleState, 7>& texts, std::string_view tableCompactHelp) {
  std::optional<charts::FluidCurves>& c = curves[units == engine::UnitSystem::English ? 1 : 0];
  if (!c) c = charts::fluidCurves<Profile>(resolver, units);
  const std::vector<charts::CycleLeg> legs = rowLegs<Profile>(resolver, units, rows, texts);
  showCharts(
      screen, 2,
      [&](int i) {
        charts::Chart chart = i == 0 ? charts::pressureEnthalpyChart(*c, Profile::name, rows)
                                     : charts::temperatureEntropyChart(*c, Profile::name, rows);
        const charts::FluidChartKind kind =
            i == 0 ? charts::FluidChartKind::PressureEnthalpy : charts::FluidChartKind::TemperatureEntropy;
        for (charts::Curve& leg : charts::legCurves(legs, kind)) chart.curves.push_back(std::move(leg));
        return chart;
      },
      [](int i) { return std::string(i == 1 ? "T-s Chart" : "p-h Chart"); }, tableCompactHelp);
}

}  // namespace screens
