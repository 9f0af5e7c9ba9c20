#pragma once
// What a table program keeps while it runs: its settings, the typed values
// of the seven rows, the cursor and the pair being typed.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Types.h"
#include "platform/KeyCode.h"

namespace screens {

using engine::CellSpan;
using engine::kCells;
using engine::Property;
using engine::UnitSystem;
using platform::KeyCode;

// The unit system as the settings line shows it.
constexpr std::string_view unitSystemName(UnitSystem units) { return units == UnitSystem::English ? "English" : "SI"; }

struct TableSettings {
  std::string fluidName;
  UnitSystem unitSystem = UnitSystem::SI;
  std::string basis = "mass";
  std::string referenceLabel;  // "hf= 0 ref:", before the reference state
  std::string reference;       // the reference state at the right of the settings line
};

// The settings line's row.
namespace settings_line {
inline constexpr int kRow = 2;
}  // namespace settings_line

inline constexpr int kStateRows = 7;
inline constexpr int kFirstStateScreenRow = 10;
inline constexpr int kLastStateScreenRow = 22;

// Seven state rows by seven property columns; holds the last values typed
// (a 32-bit fluid's values, converted exactly).
struct StateTable {
  std::array<std::array<double, 7>, kStateRows> cells{};  // [row 0..6][column 0..6]
  double& at(int row, int column) { return cells[row - 1][column - 1]; }  // both 1-based
  double at(int row, int column) const { return cells[row - 1][column - 1]; }
};

struct CellCursor {
  std::int16_t row = kFirstStateScreenRow;
  std::int16_t column = 1;
  std::int16_t columnIndex = 1;
  std::int16_t fieldWidth = kCells[0].width() - 1;
};

struct PairEntry {
  std::string firstText;
  std::int16_t firstColumn = 0;  // 0 until a known value is typed; then 1 (T) or 2 (P)
  std::string secondText;
};

}  // namespace screens
