#pragma once
// A fluid of the T, P, v, u, h, s, x table as the command line sees it: its
// columns from the fluid's heading, its ranges and limits in words, and a
// solver that runs the table's own rows through the fluid's compiled rows.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FluidRows.h"
#include "props/Substance.h"

namespace props {

class FluidSubstance final : public Substance {
 public:
  explicit FluidSubstance(std::unique_ptr<const engine::FluidRows> rows);

  std::string_view name() const override { return facts().programName; }
  std::string_view title() const override { return facts().title; }
  std::span<const Column> columns() const override { return columns_; }
  bool singlePrecision() const override { return facts().singlePrecision; }
  std::string rangeText(UnitSystem units) const override;
  std::string referenceWords(UnitSystem units) const override;
  std::string limitsText(UnitSystem units) const override;
  std::string formatLike(std::size_t column, double value) const override;
  // A solver over this substance's rows, which every solver shares: the
  // substance outlives them.
  std::unique_ptr<Solver> makeSolver() const override;
  const engine::FluidRows* fluidRows() const override { return rows_.get(); }

  const engine::FluidRows& rows() const { return *rows_; }

 private:
  const engine::FluidFacts& facts() const { return rows_->facts(); }

  std::unique_ptr<const engine::FluidRows> rows_;
  std::vector<Column> columns_;
};

}  // namespace props
