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

#include "charts/Canvas.h"
#include "charts/Chart.h"
#include "charts/CycleLegs.h"
#include "charts/FluidCharts.h"
#include "engine/FluidRows.h"
#include "platform/KeyCode.h"
#include "platform/TextScreen.h"
#include "screens/ValueEntry.h"

namespace screens {

inline constexpr int kChartFirstRow = 6;
inline constexpr int kChartRows = 17;
inline constexpr int kChartColumns = 79;

// Paints a canvas of kChartColumns by kChartRows cells over the table's area.
void paintCanvas(platform::TextScreen& screen, const charts::Canvas& canvas);

// Shows the charts made by make(0), make(1), ... make(count - 1) in turn,
// each with the help naming the keys, until F2 after the last or Esc; then
// puts the picture back as it was.
// The table's one-line help goes back on the 24-row terminal's help line.
void showCharts(platform::TextScreen& screen, int count, const std::function<charts::Chart(int)>& make,
                const std::function<std::string(int)>& nextName, std::string_view tableCompactHelp);

// The two charts of a fluid: p-h, then T-s, of the table's rows and the legs
// between them (those that follow a known path), from curves computed once
// per unit system and kept by the caller.
void showFluidCharts(platform::TextScreen& screen, engine::UnitSystem units, const engine::FluidRows& rows,
                     std::array<std::optional<charts::FluidCurves>, 2>& curves, const charts::TableRows& tableRows,
                     const std::array<charts::CycleState, 7>& texts, std::string_view tableCompactHelp);

}  // namespace screens
