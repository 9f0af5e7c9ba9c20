// The golden rows: the texts props prints for a few hundred rows of every
// substance and unit system (every pair type and phase, the edges of the
// ranges, the band around the critical point), committed as the build that
// made them printed them (tests/golden/make_golden.py). A changed digit of
// any of them fails here, with the row that changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "run_props.h"

namespace props {
namespace {

namespace fs = std::filesystem;

using props_test::contents;

std::vector<std::string> fileLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(GoldenRows, EveryRowShowsItsCommittedTexts) {
  std::vector<fs::path> sets;
  for (const fs::directory_entry& e : fs::directory_iterator(GOLDEN_ROWS)) {
    if (e.path().extension() == ".in") sets.push_back(e.path());
  }
  std::sort(sets.begin(), sets.end());
  ASSERT_GE(sets.size(), 10u);
  std::size_t rows = 0;
  for (const fs::path& in : sets) {
    SCOPED_TRACE(in.filename().string());
    const std::string input = contents(in);
    // The first line names the command: "# props R134a --units SI --batch".
    std::istringstream head(input.substr(0, input.find('\n')));
    std::vector<std::string> args;
    for (std::string word; head >> word;) {
      if (word != "#" && word != "props" && word != "--batch") args.push_back(word);
    }
    args.insert(args.end(), {"--batch", "-", "--jobs", "2"});
    const Outcome r = props(args, input);
    const std::vector<std::string> typed = fileLines(input);
    const std::vector<std::string> want = fileLines(contents(fs::path(in).replace_extension(".out")));
    const std::vector<std::string> got = fileLines(r.out);
    ASSERT_EQ(got.size(), want.size()) << r.err;
    int changed = 0;
    for (std::size_t i = 1; i < want.size(); ++i) {
      if (got[i] == want[i]) continue;
      if (++changed <= 5) {
        ADD_FAILURE() << "typed " << (i < typed.size() ? typed[i] : std::string("?")) << "\n  shows " << got[i]
                      << "\n  was   " << want[i];
      }
    }
    EXPECT_EQ(changed, 0) << "rows that changed";
    rows += want.size() - 1;
  }
  EXPECT_GE(rows, 5000u);
}

}  // namespace
}  // namespace props
