#pragma once
// A ProgramChain for tests: records the names it was asked to start and
// starts nothing, returning the failure reason it was given.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ProgramChain.h"

namespace platform {

class RecordingProgramChain final : public ProgramChain {
 public:
  explicit RecordingProgramChain(std::string failureReason = "not started (recording only)")
      : failureReason_(std::move(failureReason)) {}

  std::string handOver(std::string_view programName) override {
    names_.emplace_back(programName);
    return failureReason_;
  }

  const std::vector<std::string>& names() const { return names_; }

 private:
  std::string failureReason_;
  std::vector<std::string> names_;
};

}  // namespace platform
