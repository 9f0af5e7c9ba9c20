#pragma once
// States the R12 model tests share, in reduced units.

namespace r12test {

inline constexpr float kTr0C = 0.7095727f;  // 0 C, 273.15 K / 384.95 K

}  // namespace r12test
