#include "psych/Rows.h"

#include <utility>

#include "engine/NumberReading.h"
#include "engine/RowEngine.h"
#include "engine/RowReasons.h"
#include "psych/Reasons.h"

namespace psych {

std::string_view phaseWords(const MoistAir& a) {
  if (a.W == 0) return "dry air";
  if (a.RH >= 100) return "saturated air";
  if (!a.hasDewPoint) return "moist air, dew point below the range";
  return "moist air";
}

AirRow airRow(engine::UnitSystem units, double pressure, display::Column first, std::string_view firstText,
              display::Column second, std::string_view secondText) {
  namespace pd = display;
  AirRow row;
  row.texts[pd::kColumns.size() - 1] = std::string(engine::kInvalidText);
  pd::Column known = first, other = second;
  if (pd::leadRank(known) > 1 && pd::leadRank(other) < pd::leadRank(known)) {
    std::swap(known, other);
    std::swap(firstText, secondText);
  }
  const engine::NumberReading<double> k = engine::readNumber<double>(firstText);
  const engine::NumberReading<double> s = engine::readNumber<double>(secondText);
  if (!k.wellFormed || !s.wellFormed) {
    row.reason = std::string(engine::kNotANumberWords);
    return row;
  }
  pd::ShownRow shown = pd::shownRow(units, pressure, known, k.value, other, s.value);
  if (shown.solved.status != Status::Ok) {
    row.reason = pd::reasonFor(shown.solved.status, units, known, k.value, other, s.value);
    return row;
  }
  if (!shown.fits) {
    row.reason = std::string(engine::kTooWideWords);
    return row;
  }
  for (std::size_t i = 0; i < pd::kColumns.size(); ++i) {
    row.hasValue[i] = shown.shows(pd::kColumns[i]);
    row.values[i] = pd::valueOf(shown.solved.state, pd::kColumns[i]);
    row.texts[i] = std::move(shown.texts[i]);
  }
  row.valid = true;
  row.phase = phaseWords(shown.solved.state);
  return row;
}

}  // namespace psych
