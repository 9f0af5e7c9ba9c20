#include "gas/Rows.h"

#include "engine/RowEngine.h"
#include "gas/Reasons.h"

namespace gas {

GasRow gasRow(Gas g, engine::UnitSystem units, display::Basis basis, display::Column c, std::string_view text) {
  namespace gd = display;
  GasRow row;
  row.texts[gd::kColumns.size() - 1] = std::string(engine::kInvalidText);
  const gd::TypedRow typed = gd::typedRow(g, units, basis, c, text);
  if (!typed.reason.empty()) {
    row.reason = typed.reason;
    if (!typed.widthOnly) return row;
    row.widthOnly = true;
  }
  const gd::ShownRow& shown = typed.shown;
  for (std::size_t i = 0; i < gd::kColumns.size(); ++i) {
    row.values[i] = quantityOf(shown.shown, gd::quantityOf(gd::kColumns[i]));
    row.hasValue[i] = true;
    // A text wider than its cell is left out; the number stands.
    row.texts[i] = row.widthOnly && static_cast<int>(shown.texts[i].size()) > engine::kCells[i].width()
                       ? std::string()
                       : shown.texts[i];
  }
  row.valid = !row.widthOnly;
  row.phase = info(g).name;
  return row;
}

}  // namespace gas
