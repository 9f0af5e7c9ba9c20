// The three formats of a row: the table format prints the heading and the
// row as the table screen shows them, CSV and JSON carry the same texts, and
// --precise the full-precision values.

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "props/Output.h"
#include "props/Tables.h"
#include "props/Substances.h"

namespace props {
namespace {

using props_test::r134a;
const Substance& r12() { return *findSubstance("R12"); }

using props_test::solve;

std::string render(const Substance& s, const Style& style, const std::vector<Row>& rows) {
  const Sheet sheet = stateSheet(s, style.units);
  std::string out = sheetHeader(sheet, style);
  for (std::size_t i = 0; i < rows.size(); ++i) appendRow(out, sheet, style, rows[i], i == 0);
  return out;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "output ends without a line end";
  return lines;
}

// The heading and the filled rows of the table as the R134a program shows
// them for 0 C, x = 1 and 20 C, 5 MPa, a rule between rows, the phase or the
// reason under each.
TEST(Output, TableFormatIsTheScreenHeadingAndRow) {
  Style style;
  style.format = Format::Table;
  const std::string out = render(r134a(), style,
                                 {solve(r134a(), UnitSystem::SI, "T", "0", "x", "1"),
                                  solve(r134a(), UnitSystem::SI, "P", "5", "T", "20"),
                                  solve(r134a(), UnitSystem::SI, "T", "300", "x", "1")});
  const std::string rule = "----------+------------+------------+----------+----------+----------+---------";
  const std::vector<std::string> expected{
      "   T,     |     P,     |     v,     |    u,    |    h,    |    s,    |    x",
      " Deg C    |    MPa     |   m3/kg    |  kJ/kg   |  kJ/kg   |  kJ/kg-K |",
      rule,
      " 0.0000   | 0.29269    | 0.06935    | 229.81   | 250.11   | 0.93005  |1.0000",
      "    saturated vapour",
      rule,
      " 20.000   | 5.0000     | 0.0008164  | 78.356   | 82.438   | 0.29866  |CL Approx",
      "    compressed liquid (saturated-liquid approximation)",
      rule,
      "          |            |            |          |          |          |Invalid",
      "    Invalid: T = 300 Deg C is above the entry range, up to 240 Deg C",
  };
  EXPECT_EQ(linesOf(out), expected) << out;

  style.glyphs = kBoxGlyphs;
  EXPECT_EQ(linesOf(render(r134a(), style, {}))[0],
            "   T,     \u2502     P,     \u2502     v,     \u2502    u,    \u2502    h,    \u2502    s,    "
            "\u2502    x");
}

TEST(Output, CsvAndJsonCarryTheTableTexts) {
  const std::vector<Row> rows{solve(r12(), UnitSystem::English, "P", "100", "h", "90"),
                              solve(r12(), UnitSystem::English, "h", "90", "P", "100"),
                              solve(r12(), UnitSystem::English, "T", "abc", "x", "1")};
  ASSERT_TRUE(rows[0].valid);
  EXPECT_EQ(rows[0].texts, rows[1].texts) << "either order gives one state";

  Style style;
  style.units = UnitSystem::English;
  const std::vector<std::string> csv = linesOf(render(r12(), style, rows));
  ASSERT_EQ(csv.size(), 4u);
  EXPECT_EQ(csv[0], "T [Deg F],P [psia],v [ft3/lbm],u [Btu/lbm],h [Btu/lbm],s [Btu/lbm-R],x,phase,reason");
  const std::vector<std::string> fields = splitCsv(csv[1]);
  ASSERT_EQ(fields.size(), 9u);
  EXPECT_EQ(fields[1], "100.00");
  EXPECT_EQ(fields[4], "90.000");
  EXPECT_EQ(fields[6], "") << "no quality for a superheated vapour";
  EXPECT_EQ(fields[7], "superheated vapour");
  EXPECT_EQ(csv[3], ",,,,,,Invalid,,a value is not a number the table can read");

  style.format = Format::Json;
  const std::vector<std::string> json = linesOf(render(r12(), style, rows));
  ASSERT_EQ(json.size(), 3u) << "one object per state, no header";
  EXPECT_NE(json[0].find("\"valid\":true,\"phase\":\"superheated vapour\",\"reason\":null,\"values\":{\"T\":"),
            std::string::npos)
      << json[0];
  EXPECT_NE(json[0].find("\"x\":null},\"texts\":{\"T\":\"" + splitCsv(csv[1])[0] + "\""), std::string::npos)
      << json[0];
  EXPECT_NE(json[0].find("\"h\":90,"), std::string::npos) << "values in the number type's shortest text";
  EXPECT_EQ(json[2],
            "{\"substance\":\"R12\",\"unitSystem\":\"English\",\"reference\":\"h = 0 and s = 0 for the saturated "
            "liquid at -40.0 F\",\"valid\":false,\"phase\":null,\"reason\":\"a value is not a number the table can read\",\"values\":{"
            "\"T\":null,\"P\":null,\"v\":null,\"u\":null,\"h\":null,\"s\":null,\"x\":null},\"texts\":{\"T\":\"\","
            "\"P\":\"\",\"v\":\"\",\"u\":\"\",\"h\":\"\",\"s\":\"\",\"x\":\"Invalid\"},\"units\":{\"T\":\"Deg F\","
            "\"P\":\"psia\",\"v\":\"ft3/lbm\",\"u\":\"Btu/lbm\",\"h\":\"Btu/lbm\",\"s\":\"Btu/lbm-R\",\"x\":\"\"}}");
}

// Full precision reads back as the very values of the row, in the
// substance's number type; the table's texts stay where there is no number.
TEST(Output, PreciseNumbersReadBackExactly) {
  struct Case {
    const Substance* substance;
    const char *a, *aText, *b, *bText;
  };
  const Case cases[] = {{&r134a(), "T", "-20", "x", "0.25"}, {&r134a(), "P", "6", "h", "150"},
                        {&r12(), "P", "0.2", "s", "0.8"}, {&r12(), "T", "20", "x", "0.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.substance->name()) + " " + c.a + "=" + c.aText + " " + c.b + "=" + c.bText);
    const Row row = solve(*c.substance, UnitSystem::SI, c.a, c.aText, c.b, c.bText);
    ASSERT_TRUE(row.valid);
    Style style;
    style.precise = true;
    const std::vector<std::string> fields = splitCsv(linesOf(render(*c.substance, style, {row}))[1]);
    for (std::size_t i = 0; i < 7; ++i) {
      if (!row.hasValue[i]) {
        EXPECT_EQ(fields[i], row.texts[i] == "CL Approx" ? "CL Approx" : "");
        continue;
      }
      if (c.substance->singlePrecision()) {
        float v = 0;
        std::from_chars(fields[i].data(), fields[i].data() + fields[i].size(), v);
        EXPECT_EQ(v, static_cast<float>(row.values[i])) << fields[i];
      } else {
        double v = 0;
        std::from_chars(fields[i].data(), fields[i].data() + fields[i].size(), v);
        EXPECT_EQ(v, row.values[i]) << fields[i];
      }
    }
  }
  EXPECT_EQ(preciseText(-0.0, false), "0");
}

// A typed temperature or pressure outside the entry range is named with its
// unit and the range it missed, the same in either order of typing; the
// temperature is named first when both miss.
TEST(Output, RangeReasonsNameTheValueInEitherOrder) {
  struct Case {
    const char* substance;
    UnitSystem units;
    const char *T, *P, *reason;
  };
  const Case cases[] = {
      {"Steam", UnitSystem::SI, "300", "-1", "P = -1 MPa is below the entry range, above 0"},
      {"Steam", UnitSystem::SI, "300", "200", "P = 200 MPa is above the entry range, up to 100 MPa"},
      {"Steam", UnitSystem::SI, "3000", "1", "T = 3000 Deg C is above the entry range, up to 2000 Deg C"},
      {"Steam", UnitSystem::SI, "3000", "200", "T = 3000 Deg C is above the entry range, up to 2000 Deg C"},
      {"Steam", UnitSystem::SI, "900", "60", "P = 60 MPa is above the entry range, up to 50 MPa above 800 Deg C"},
      {"Steam", UnitSystem::SI, "900", "200", "P = 200 MPa is above the entry range, up to 50 MPa above 800 Deg C"},
      {"Steam", UnitSystem::English, "1500", "7300",
       "P = 7300 psia is above the entry range, up to 7251.89 psia above 1472 Deg F"},
      {"R134a", UnitSystem::English, "-150", "10", "T = -150 Deg F is below the entry range, from -148 Deg F"},
      {"R12", UnitSystem::SI, "20", "9", "P = 9 MPa is above the entry range, up to 8 MPa"},
  };
  for (const Case& c : cases) {
    const Substance& s = *findSubstance(c.substance);
    SCOPED_TRACE(std::string(c.substance) + " T=" + c.T + " P=" + c.P);
    const Row tFirst = solve(s, c.units, "T", c.T, "P", c.P);
    const Row pFirst = solve(s, c.units, "P", c.P, "T", c.T);
    EXPECT_FALSE(tFirst.valid);
    EXPECT_EQ(tFirst.reason, c.reason);
    EXPECT_EQ(pFirst.reason, c.reason);
  }
  // Just inside the cap, and a known temperature with another property, are
  // left to the resolution.
  EXPECT_TRUE(solve(*findSubstance("Steam"), UnitSystem::SI, "P", "50", "T", "900").valid);
  EXPECT_EQ(solve(r134a(), UnitSystem::SI, "T", "-101", "h", "200").reason,
            "T = -101 Deg C is below the entry range, from -100 Deg C");
}

// The table clamps a typed quality into its cell; the command line refuses
// one outside 0..1, once the other value is a number within its range.
TEST(Output, QualityOutsideZeroToOneIsRefused) {
  struct Case {
    const char *substance, *a, *aText, *b, *bText, *reason;
  };
  const Case cases[] = {
      {"Steam", "T", "100", "x", "1.5", "the quality must be 0 to 1"},
      {"R134a", "P", "0.2", "x", "7", "the quality must be 0 to 1"},
      {"R12", "x", "-0.01", "T", "0", "the quality must be 0 to 1"},
      {"R12", "T", "0", "x", "1.0001", "the quality must be 0 to 1"},
      {"Steam", "T", "3000", "x", "1.5", "T = 3000 Deg C is above the entry range, up to 2000 Deg C"},
      {"R134a", "T", "0", "x", "1.5.", "a value is not a number the table can read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.substance) + " " + c.a + "=" + c.aText + " " + c.b + "=" + c.bText);
    const Row row = solve(*findSubstance(c.substance), UnitSystem::SI, c.a, c.aText, c.b, c.bText);
    EXPECT_FALSE(row.valid);
    EXPECT_EQ(row.reason, c.reason);
    EXPECT_EQ(row.texts[6], "Invalid");
  }
  for (const char* x : {"0", "1", "0.0", "1.000"}) {
    EXPECT_TRUE(solve(r134a(), UnitSystem::SI, "T", "0", "x", x).valid) << x;
  }
}

// A valid state whose texts are too wide for the table's cells: "Invalid"
// where cells are printed, the state in full where numbers are.
TEST(Output, AStateTooWideForItsCellsIsPrintedWhereNumbersAre) {
  const Substance& steam = *findSubstance("Steam");
  const Row row = solve(steam, UnitSystem::SI, "T", "300", "P", "0.000000001");
  ASSERT_TRUE(row.widthOnly);
  Style style;
  EXPECT_FALSE(showsState(row, style));
  EXPECT_EQ(linesOf(render(steam, style, {row}))[1], ",,,,,,Invalid,,a value needs more places than its cell has");
  style.format = Format::Table;
  EXPECT_EQ(linesOf(render(steam, style, {row}))[4], "    Invalid: a value needs more places than its cell has");

  style.format = Format::Csv;
  style.precise = true;
  EXPECT_TRUE(showsState(row, style));
  const std::vector<std::string> fields = splitCsv(linesOf(render(steam, style, {row}))[1]);
  ASSERT_EQ(fields.size(), 9u);
  EXPECT_EQ(fields[0], "300");
  EXPECT_EQ(fields[1], "1e-09");
  EXPECT_GT(std::stod(fields[2]), 1e8) << "the volume no cell can hold";
  EXPECT_EQ(fields[7], "superheated vapour");
  EXPECT_EQ(fields[8], "");

  style.precise = false;
  style.format = Format::Json;
  EXPECT_TRUE(showsState(row, style));
  const std::string json = render(steam, style, {row});
  EXPECT_NE(json.find("\"valid\":true,\"phase\":\"superheated vapour\",\"reason\":null"), std::string::npos) << json;
  EXPECT_NE(json.find("\"P\":1e-09,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"texts\":{\"T\":\"300.00\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"v\":\"\""), std::string::npos) << "a text too wide for its cell is left empty: " << json;
}

// Each JSON object names its substance, unit system, reference state and the
// unit of every column; a saturated state at x = 0 or 1 is named as such.
TEST(Output, JsonCarriesUnitsAndPhaseWords) {
  Style style;
  style.format = Format::Json;
  const Substance& steam = *findSubstance("Steam");
  const std::string json = render(steam, style, {solve(steam, UnitSystem::SI, "T", "100", "x", "0")});
  EXPECT_EQ(json.rfind("{\"substance\":\"Steam\",\"unitSystem\":\"SI\",\"reference\":\"u = 0 and s = 0 for the "
                       "saturated liquid at 0.01 C\",\"valid\":true,\"phase\":\"saturated liquid\"",
                       0),
            0u)
      << json;
  EXPECT_NE(json.find(",\"units\":{\"T\":\"Deg C\",\"P\":\"MPa\",\"v\":\"m3/kg\",\"u\":\"kJ/kg\",\"h\":\"kJ/kg\","
                      "\"s\":\"kJ/kg-K\",\"x\":\"\"}}\n"),
            std::string::npos)
      << json;
  struct Case {
    const char* x;
    std::string_view phase;
  };
  for (const Case& c : {Case{"0", "saturated liquid"}, Case{"1", "saturated vapour"}, Case{"0.5", "saturated mixture"},
                        Case{"0.999", "saturated mixture"}}) {
    EXPECT_EQ(solve(r134a(), UnitSystem::SI, "T", "0", "x", c.x).phase, c.phase) << c.x;
    EXPECT_EQ(solve(r12(), UnitSystem::English, "x", c.x, "P", "30").phase, c.phase) << c.x;
  }
}

// --precise prints the typed values as typed, not as the resolution gave
// them back through its conversions (500 F came back as 500.00000000000006).
TEST(Output, PreciseEchoesTypedValues) {
  Style style;
  style.precise = true;
  style.units = UnitSystem::English;
  const Substance& steam = *findSubstance("Steam");
  const std::vector<std::string> fields =
      splitCsv(linesOf(render(steam, style, {solve(steam, UnitSystem::English, "P", "25", "T", "500")}))[1]);
  EXPECT_EQ(fields[0], "500");
  EXPECT_EQ(fields[1], "25");
}

std::vector<std::string> renderedLines(const Sheet& sheet, const Style& style, const std::vector<Row>& rows) {
  return linesOf(renderSheet(sheet, style, rows));
}

// A table wider than the terminal is printed in blocks of columns, each
// repeating the first column; every line fits, every column shows once.
TEST(Output, WideTablesArePrintedInBlocks) {
  const Substance& steam = *findSubstance("Steam");
  Style style;
  style.format = Format::Table;
  TableRequest request;
  request.kind = TableKind::SaturationP;
  request.from = "1";
  request.to = "3";
  request.step = "1";
  const Table table = buildTable(steam, UnitSystem::SI, request);
  ASSERT_EQ(table.rows.size(), 3u);
  const std::vector<std::string> whole = renderedLines(table.sheet, style, table.rows);
  ASSERT_EQ(whole.size(), 6u) << "without a width the table is printed whole";

  style.width = 80;
  const std::vector<std::string> blocks = renderedLines(table.sheet, style, table.rows);
  std::string names;
  std::size_t blockCount = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_LE(blocks[i].size(), 80u) << blocks[i];
    if (i == 0 || blocks[i - 1].empty()) {
      ++blockCount;
      EXPECT_EQ(blocks[i].rfind("     P,     |", 0), 0u) << "each block starts with the first column: " << blocks[i];
      names += blocks[i].substr(13);
      for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(blocks[i + 3 + r].substr(0, 12), whole[3 + r].substr(0, 12));
    }
  }
  EXPECT_EQ(blockCount, 2u);
  for (const char* n : {"T,", "vf,", "vg,", "uf,", "ug,", "hf,", "hfg,", "hg,", "sf,", "sg,"}) {
    EXPECT_NE(names.find(n), std::string::npos) << n;
  }

  // A superheated table's phase column and a precise state's phase line
  // come with the last block.
  request = TableRequest{TableKind::Superheated, "100", "300", "100", "P=1"};
  const Table superheated = buildTable(steam, UnitSystem::SI, request);
  const std::vector<std::string> s = renderedLines(superheated.sheet, style, superheated.rows);
  for (const std::string& line : s) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_NE(s.back().find("| superheated vapour"), std::string::npos) << s.back();
  style.precise = true;
  const std::vector<std::string> p =
      renderedLines(stateSheet(steam, UnitSystem::SI), style, {solve(steam, UnitSystem::SI, "T", "25", "P", "1")});
  for (const std::string& line : p) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_EQ(p.back(), "    compressed liquid");
  // Rows written one at a time, as a batch streams them, come each in its
  // own blocks, headed.
  const std::vector<std::string> streamed =
      linesOf(render(steam, style, {solve(steam, UnitSystem::SI, "T", "25", "P", "1"),
                                    solve(steam, UnitSystem::SI, "T", "25", "P", "2")}));
  EXPECT_EQ(std::vector<std::string>(streamed.begin(), streamed.begin() + static_cast<long>(p.size())), p);
  EXPECT_EQ(streamed.size(), 2 * p.size() + 1);
  for (const std::string& line : streamed) EXPECT_LE(line.size(), 80u) << line;
}

// What --list says of the lowest states is what the rows do: R12's
// saturated vapour is shown from 2.21 kPa, not below; every R134a state
// from 0.562 kPa. Steam names its cap above 800 C.
TEST(Output, ListedLowestStatesAreTheRowsOwn) {
  const std::string r12Limits = r12().limitsText(UnitSystem::SI);
  EXPECT_NE(r12Limits.find("the saturated vapour (x = 1) from P 0.00221 MPa (below it its entropy lies above the "
                           "trusted 0.84 kJ/kg-K)"),
            std::string::npos)
      << r12Limits;
  EXPECT_TRUE(solve(r12(), UnitSystem::SI, "P", "0.00222", "x", "1").valid);
  EXPECT_FALSE(solve(r12(), UnitSystem::SI, "P", "0.0022", "x", "1").valid);
  EXPECT_TRUE(solve(r12(), UnitSystem::SI, "P", "0.0012", "T", "20").valid) << "a superheated vapour goes lower";

  const std::string r134aLimits = r134a().limitsText(UnitSystem::SI);
  EXPECT_EQ(r134aLimits.rfind("every state from P 0.000562 MPa (the saturation pressure at -100 Deg C; ", 0), 0u)
      << r134aLimits;
  EXPECT_TRUE(solve(r134a(), UnitSystem::SI, "P", "0.000562", "T", "20").valid);
  EXPECT_FALSE(solve(r134a(), UnitSystem::SI, "P", "0.000561", "T", "20").valid);

  const Substance& steam = *findSubstance("Steam");
  EXPECT_NE(steam.rangeText(UnitSystem::SI).find("P above 0 up to 100 MPa (above 800 Deg C up to 50 MPa)"),
            std::string::npos);
  EXPECT_NE(steam.rangeText(UnitSystem::English).find("(above 1472 Deg F up to 7251.89 psia)"), std::string::npos);
}

TEST(Output, CsvFieldsWithCommasAndQuotesAreQuoted) {
  Row row;
  row.texts[6] = "Invalid";
  row.reason = "malformed line: unknown property 'q' (R134a has T, P, \"v\")";
  std::string out;
  appendRow(out, stateSheet(r134a(), UnitSystem::SI), Style{}, row, true);
  const std::vector<std::string> fields = splitCsv(out.substr(0, out.size() - 1));
  ASSERT_EQ(fields.size(), 9u) << out;
  EXPECT_EQ(fields[8], row.reason);
}

}  // namespace
}  // namespace props
