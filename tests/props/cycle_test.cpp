// props cycle: the options read with their units, the two tables, the
// refusals with their statuses, and the chart file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "props/Output.h"
#include "run_props.h"

namespace props {
namespace {

// The value of a result in the CSV results table.
double csvResult(const std::string& out, const std::string& name) {
  const std::size_t at = out.find("\n" + name + ",");
  if (at == std::string::npos) return -1e300;
  const std::vector<std::string> fields = splitCsv(out.substr(at + 1, out.find('\n', at + 1) - at - 1));
  return std::stod(fields.at(1));
}

TEST(CycleCommand, TextbookRefrigeratorWithUnitsOnValues) {
  const std::vector<std::vector<std::string>> spellings{
      {"--evaporator-P", "0.14", "--condenser-P", "0.8", "--mass-flow", "0.05"},
      {"--evaporator-P", "140kPa", "--condenser-P", "8bar", "--mass-flow", "180kg/h"},
  };
  for (const std::vector<std::string>& s : spellings) {
    std::vector<std::string> args{"cycle", "vcr", "--fluid", "R-134a", "--format", "csv"};
    args.insert(args.end(), s.begin(), s.end());
    const Outcome o = props(args);
    ASSERT_EQ(o.status, Status::Ok) << o.err;
    // Four states, then the results.
    EXPECT_EQ(o.out.find("state,T [Deg C],P [MPa]"), 0u);
    EXPECT_NE(o.out.find("\n4,-18.750,0.14000,"), std::string::npos) << o.out;
    EXPECT_NEAR(csvResult(o.out, "COP_cooling"), 3.97, 0.005);
    EXPECT_NEAR(csvResult(o.out, "capacity"), 7.19, 0.01);
  }
  // English units, with a capacity in tons and the superheat in kelvins.
  const Outcome e = props({"cycle", "vcr", "--units", "English", "--evaporator-T", "0", "--condenser-T", "100",
                           "--superheat", "5K", "--capacity", "1ton", "--format", "json"});
  ASSERT_EQ(e.status, Status::Ok) << e.err;
  EXPECT_NE(e.out.find("\"unitSystem\":\"English\""), std::string::npos);
  EXPECT_NE(e.out.find("\"T\":9,"), std::string::npos) << e.out;  // 0 F and 9 R of superheat
  EXPECT_NE(e.out.find("\"mass_flow\":{\"value\":"), std::string::npos);
}

TEST(CycleCommand, TablesOfStatesAndResults) {
  const Outcome o = props({"cycle", "rankine", "--boiler-P", "3", "--turbine-inlet-T", "350", "--condenser-P",
                           "75kPa", "--format", "table"});
  ASSERT_EQ(o.status, Status::Ok) << o.err;
  EXPECT_EQ(o.out.find("Rankine cycle of Steam, SI units\n"), 0u);
  EXPECT_NE(o.out.find(" 3    | 350.00   | 3.0000 "), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("superheated vapour"), std::string::npos);
  EXPECT_NE(o.out.find(" efficiency                 0.2602"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find(" turbine_exit_x            0.88615"), std::string::npos) << o.out;
  // An ideal gas's states carry the pressure and entropy the cycle gives them.
  const Outcome g = props({"cycle", "brayton", "--inlet-T", "300", "--inlet-P", "100kPa", "--pressure-ratio", "8",
                           "--turbine-inlet-T", "1300", "--format", "csv"});
  ASSERT_EQ(g.status, Status::Ok) << g.err;
  EXPECT_EQ(g.out.find("state,T [K],h [kJ/kg],u [kJ/kg],s0 [kJ/kg-K],Pr,vr,cp [kJ/kg-K],P [MPa],s [kJ/kg-K],"), 0u)
      << g.out;
  EXPECT_NEAR(csvResult(g.out, "back_work_ratio"), 0.403, 0.0008);
}

TEST(CycleCommand, RefusalsAndUsage) {
  struct Case {
    std::vector<std::string> args;
    Status status;
    std::string said;
  };
  const std::vector<Case> cases{
      {{"vcr", "--evaporator-T", "30", "--condenser-T", "20"}, Status::Invalid,
       "props: Invalid: the evaporator: its pressure, P = 0.770075 MPa, is not below the condenser's"},
      {{"rankine", "--boiler-P", "200", "--turbine-inlet-T", "350", "--condenser-P", "75kPa"}, Status::Invalid,
       "props: Invalid: state 2, pump exit: P = 200 MPa is above the entry range"},
      {{"vcr", "--evaporator-T", "-10"}, Status::Usage, "give --condenser-T or --condenser-P"},
      {{"vcr", "--evaporator-T", "-10", "--evaporator-P", "0.2", "--condenser-T", "40"}, Status::Usage, "not both"},
      {{"vcr", "--evaporator-T", "30psi", "--condenser-T", "40"}, Status::Usage, "--evaporator-T:"},
      {{"vcr", "--evaporator-T", "-10", "--condenser-T", "40", "--superheat", "5kPa"}, Status::Usage,
       "does not fit"},
      {{"vcr", "--fluid", "Gas", "--evaporator-T", "-10", "--condenser-T", "40"}, Status::Usage, "does not condense"},
      {{"vcr", "--fluid", "Psych", "--evaporator-T", "-10", "--condenser-T", "40"}, Status::Usage, "no working fluid"},
      {{"vcr", "--fluid", "R999", "--evaporator-T", "-10", "--condenser-T", "40"}, Status::Usage, "unknown substance"},
      {{"rankine", "--boiler-P", "3", "--turbine-inlet-T", "350", "--condenser-P", "0.075", "--reheat-P", "1"},
       Status::Usage, "give --reheat-P with --reheat-T"},
      {{"brayton", "--inlet-T", "300", "--inlet-P", "0.1", "--pressure-ratio", "8"}, Status::Usage,
       "give --turbine-inlet-T"},
      {{"brayton", "--inlet-T", "300", "--inlet-P", "0.1", "--pressure-ratio", "8", "--turbine-inlet-T", "1300",
        "--chart", "gas.png"},
       Status::Usage, "the ideal gases have no chart"},
      {{"otto"}, Status::Usage, "props: "},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"cycle"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = props(args);
    EXPECT_EQ(o.status, c.status) << c.said << "\n" << o.err;
    EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
  }
}

TEST(CycleCommand, ChartFileOfTheCycle) {
  const std::filesystem::path dir(PROPS_CHART_ARTEFACTS);
  std::filesystem::create_directories(dir);
  for (const auto& [cycle, file] : {std::pair<std::string, std::string>{"vcr", "cycle-vcr.svg"},
                                    std::pair<std::string, std::string>{"rankine", "cycle-rankine.png"}}) {
    const std::filesystem::path path = dir / file;
    std::filesystem::remove(path);
    std::vector<std::string> args{"cycle", cycle, "--chart", path.string(), "--format", "csv"};
    if (cycle == "vcr") {
      args.insert(args.end(), {"--evaporator-P", "0.14", "--condenser-P", "0.8"});
    } else {
      args.insert(args.end(), {"--boiler-P", "15", "--turbine-inlet-T", "600", "--reheat-P", "4", "--reheat-T",
                               "600", "--condenser-P", "10kPa"});
    }
    const Outcome o = props(args);
    ASSERT_EQ(o.status, Status::Ok) << o.err;
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
  }
}

}  // namespace
}  // namespace props
