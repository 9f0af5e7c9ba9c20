#pragma once
// Small helpers the command-line tests share.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "props/Substances.h"

namespace props_test {

// A text without its leading and trailing blanks.
inline std::string trimmed(const std::string& t) {
  const auto b = t.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : t.substr(b, t.find_last_not_of(' ') - b + 1);
}

// The whole of a file, as bytes.
inline std::string contents(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream all;
  all << f.rdbuf();
  return std::move(all).str();
}

// The row of two named values, typed as texts.
inline props::Row solve(const props::Substance& s, props::UnitSystem units, std::string_view a, std::string_view aText,
                        std::string_view b, std::string_view bText) {
  return s.makeSolver()->solve(units, props::Pair{props::columnNamed(s, a), aText, props::columnNamed(s, b), bText});
}

inline const props::Substance& r134a() { return *props::findSubstance("R134a"); }

}  // namespace props_test
