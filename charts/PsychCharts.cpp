#include "charts/PsychCharts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "charts/Scale.h"
#include "psych/Display.h"
#include "psych/Model.h"

namespace charts {

Chart psychrometricChart(engine::UnitSystem units, double pressure, const AirRows& rows, ChartDetail detail) {
  namespace pd = psych::display;
  using psych::Quantity;
  const psych::Units u = pd::modelUnits(units);
  const bool english = units == engine::UnitSystem::English;
  Chart chart;
  chart.title = "Psychrometric chart, " + pd::numberText(std::round(pressure * 1000) / 1000) + " " +
                std::string(pd::pressureUnit(units));
  chart.x.title = english ? "Tdb, Deg F" : "Tdb, Deg C";
  chart.y.title = english ? "W, lb/lb dry air" : "W, kg/kg dry air";
  const bool picture = detail == ChartDetail::Picture;
  // Round dry bulbs: every 10 F from 10 to 120 F, every 5 C from -10 to 50 C.
  chart.x.lo = english ? 10 : -10;
  chart.x.hi = english ? 120 : 50;
  chart.x.tickStep = english ? 10 : 5;
  // Humid enough for the top of the chart at its pressure: 0.03 at the
  // standard atmosphere, more where the pressure is lower.
  const double standard = psych::standardPressure(u);
  const double top = std::min(0.1, 0.03 * standard / pressure);
  chart.y.lo = 0;
  chart.y.hi = std::ceil(top / 0.005 - 1e-9) * 0.005;

  constexpr int kSteps = 60;
  auto dryBulb = [&](int i) { return chart.x.lo + (chart.x.hi - chart.x.lo) * i / kSteps; };

  // Saturation and relative humidity, dry bulb by dry bulb.
  for (int rh = 100; rh >= 10; rh -= 10) {
    Curve curve{{}, rh == 100 ? Ink::Dome : Ink::Line, rh == 100 ? "" : std::to_string(rh) + "%", 0,
                rh == 100 ? "saturation" : "relative-humidity", static_cast<double>(rh)};
    for (int i = 0; i <= kSteps; ++i) {
      const psych::Solved s = psych::stateFrom(u, pressure, Quantity::DryBulb, dryBulb(i), Quantity::RelativeHumidity, rh);
      if (s.status != psych::Status::Ok) continue;
      curve.points.push_back({s.state.Tdb, s.state.W});
      if (s.state.W <= chart.y.hi) curve.labelPoint = curve.points.size() - 1;
    }
    if (curve.points.size() >= 2) chart.curves.push_back(std::move(curve));
  }

  // Wet bulb: from saturation at Tdb = Twb down to dry air; every 10 F or
  // 5 C in a picture, every 20 F or 10 C on the screen.
  const double step = (english ? 20 : 10) / (picture ? 2 : 1);
  const double firstWetBulb = english ? chart.x.lo + step : chart.x.lo + 5;
  for (double twb : multiplesIn(firstWetBulb, chart.x.hi - step / 2, step)) {
    Curve curve{{}, Ink::Line, (english ? "Twb " : "Twb ") + tickText(twb), 0, "wet-bulb", twb};
    for (int i = 0; i <= kSteps; ++i) {
      const double tdb = twb + (chart.x.hi - twb) * i / kSteps;
      const psych::Solved s = psych::stateFrom(u, pressure, Quantity::DryBulb, tdb, Quantity::WetBulb, twb);
      if (s.status != psych::Status::Ok) break;
      curve.points.push_back({s.state.Tdb, s.state.W});
    }
    if (curve.points.size() >= 2) chart.curves.push_back(std::move(curve));
  }

  // Lines of constant enthalpy and of constant volume, from saturation to
  // dry air, humidity ratio by humidity ratio.
  if (picture) {
    struct Family {
      Quantity quantity;
      double lo, hi, step;
      std::string_view series, prefix;
    };
    const Family families[] = {
        {Quantity::Enthalpy, english ? 0.0 : -10.0, english ? 60.0 : 140.0, english ? 5.0 : 10.0, "enthalpy", "h "},
        {Quantity::Volume, english ? 12.0 : 0.74, english ? 15.5 : 0.98, english ? 0.5 : 0.02, "volume", "v "},
    };
    for (const Family& f : families) {
      for (double value : multiplesIn(f.lo, f.hi, f.step)) {
        Curve curve{{}, Ink::Line, std::string(f.prefix) + tickText(value), 0, std::string(f.series), value};
        for (int i = 0; i <= kSteps; ++i) {
          const double W = chart.y.hi * i / kSteps;
          const psych::Solved s = psych::stateFrom(u, pressure, Quantity::HumidityRatio, W, f.quantity, value);
          if (s.status != psych::Status::Ok) break;
          if (s.state.Tdb < chart.x.lo - 5 || s.state.Tdb > chart.x.hi + 5) continue;
          curve.points.push_back({s.state.Tdb, s.state.W});
        }
        curve.labelPoint = curve.points.size() / 3;
        if (curve.points.size() >= 2) chart.curves.push_back(std::move(curve));
      }
    }
  }

  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i]) chart.markers.push_back({{rows[i]->Tdb, rows[i]->W}, std::to_string(i + 1)});
  }
  return chart;
}

}  // namespace charts
