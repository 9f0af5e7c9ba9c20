#pragma once
// A cycle read from a fluid table's rows: the rows from the first down to
// the first blank one, taken in order and joined from the last back to the
// first. Each leg is named from the rows' shown values, as the charts draw
// them: at one entropy a compression (the pressure rises) or an expansion
// (it falls), at one pressure heat in (the enthalpy rises) or heat out (it
// falls), at one enthalpy a throttle. The work and heat of the legs, per
// unit mass, come from the rows' enthalpies: an adiabatic leg's work is its
// fall in enthalpy, an isobaric leg's heat its rise. A cycle giving work is
// a power cycle, with its thermal efficiency; one taking work a
// refrigerator or heat pump, with its coefficients of performance.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charts/CycleLegs.h"
#include "screens/TableState.h"
#include "screens/ValueEntry.h"

namespace screens {

// One row of the table as a cycle reads it: whether it shows anything, and
// for a row with a state, where it lies (in the table's units) with its
// shown P, h and s. A row that shows "Invalid" has no state.
struct CycleRow {
  bool shown = false;
  std::optional<charts::CycleState> state;
};
using CycleRows = std::array<CycleRow, kStateRows>;

enum class LegKind { Compression, Expansion, HeatIn, HeatOut, Throttle };

struct CycleLegOfRows {
  std::size_t from = 0, to = 0;  // row numbers, 1..7
  LegKind kind = LegKind::Throttle;
};

enum class CycleKind { None, Power, Refrigerator };

// What the rows came to: the legs and the cycle's numbers per unit mass in
// the table's energy unit, or (kind None) why the rows are not a cycle.
struct TableCycle {
  CycleKind kind = CycleKind::None;
  std::string problem;  // why not, in words, when kind is None
  std::vector<CycleLegOfRows> legs;
  double wNet = 0;  // work given out less work taken in
  double qIn = 0, qOut = 0;
  double efficiency = 0;                // a power cycle's w_net / q_in
  double copCooling = 0, copHeating = 0;  // a refrigerator's q_in / |w_net| and q_out / |w_net|
};

// Reads the table's rows as a cycle.
TableCycle readTableCycle(const CycleRows& rows);

// The legs in words for the message line ("1-2 compression, 2-3 heat out,
// ..."), in short words where the full ones would not fit; or why the rows
// are not a cycle.
std::string cycleMessage(const TableCycle& cycle);

// The cycle's numbers with the energy unit ("w net -33.49 kJ/kg  q in
// 137.3 kJ/kg  COP 4.10 (heating 5.10)"); empty when the rows are not a
// cycle.
std::string cycleSummary(const TableCycle& cycle, std::string_view energyUnit);

// Both, for the table's message line and the line above it.
inline TableNote cycleNote(const CycleRows& rows, std::string_view energyUnit) {
  const TableCycle cycle = readTableCycle(rows);
  return {cycleMessage(cycle), cycleSummary(cycle, energyUnit)};
}

}  // namespace screens
