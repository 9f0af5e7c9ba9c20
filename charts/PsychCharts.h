#pragma once
// The psychrometric chart at a barometric pressure: dry bulb across,
// humidity ratio up; the saturation curve, relative humidity at 10 % steps,
// lines of constant wet bulb (and in a picture of constant enthalpy and
// volume), and the table's rows. Every point is a
// state of the moist-air model.

#include <array>
#include <optional>

#include "charts/Chart.h"
#include "engine/Types.h"

namespace charts {

// A row of the moist-air table: its dry bulb and humidity ratio.
struct AirPoint {
  double Tdb = 0, W = 0;
};
using AirRows = std::array<std::optional<AirPoint>, 7>;

// pressure in kPa (SI) or psia (English). A picture adds lines of constant
// enthalpy and of constant volume, and wet bulbs at every tick.
Chart psychrometricChart(engine::UnitSystem units, double pressure, const AirRows& rows,
                         ChartDetail detail = ChartDetail::Screen);

}  // namespace charts
