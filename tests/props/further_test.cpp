// --properties: the properties beyond a table's columns after its own, in
// every format and face, their names and units, and what an absent value
// prints.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "engine/FurtherProperties.h"
#include "props/Output.h"
#include "run_props.h"

namespace props {
namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t b = 0; b < text.size();) {
    const std::size_t e = text.find('\n', b);
    out.push_back(text.substr(b, e - b));
    b = e == std::string::npos ? text.size() : e + 1;
  }
  return out;
}

double number(const std::string& text) {
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  EXPECT_EQ(r.ptr, text.data() + text.size()) << text;
  return v;
}

// The number after "key": in a JSON line (the first such key).
double jsonNumber(const std::string& json, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\":");
  EXPECT_NE(at, std::string::npos) << key;
  const std::size_t b = at + key.size() + 3;
  return number(json.substr(b, json.find_first_of(",}", b) - b));
}

// A superheated state with every property: the CSV header names each with
// its unit after the table's own columns, the values read back as the
// state's (rho = 1/v, gamma = cp/cv), the transport properties and groups
// are "n/a" (R-32 has a surface tension only); JSON gives the numbers at full precision, null for the n/a
// ones and why beside them; the table names the reasons under the phase.
TEST(FurtherProperties, AStateWithAllInEveryFormat) {
  const Outcome csv = props({"R32", "T=20", "P=1", "--properties", "all", "--format", "csv"});
  ASSERT_EQ(csv.status, Status::Ok) << csv.err;
  const std::vector<std::string> l = lines(csv.out);
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[0],
            "T [Deg C],P [MPa],v [m3/kg],u [kJ/kg],h [kJ/kg],s [kJ/kg-K],x,rho [kg/m3],cv [kJ/kg-K],cp [kJ/kg-K],"
            "gamma,w [m/s],muJT [K/MPa],kappa [1/MPa],beta [1/K],mu [uPa-s],k [W/m-K],Pr,nu [mm2/s],alpha [mm2/s],"
            "sigma [mN/m],phase,reason");
  const std::vector<std::string> f = splitCsv(l[1]);
  ASSERT_EQ(f.size(), 7u + engine::kFurtherCount + 2);
  EXPECT_NEAR(number(f[7]) * number(f[2]), 1, 5e-4);
  EXPECT_NEAR(number(f[10]), number(f[9]) / number(f[8]), 2e-4 * number(f[10]));
  for (std::size_t i = 15; i < 20; ++i) EXPECT_EQ(f[i], "n/a") << i;
  EXPECT_GT(number(f[20]), 0) << "the surface tension at 20 C";
  EXPECT_EQ(f[21], "superheated vapour");

  const Outcome json = props({"R32", "T=20", "P=1", "--properties", "rho,cp,cv,mu,Pr", "--format", "json"});
  ASSERT_EQ(json.status, Status::Ok);
  EXPECT_NEAR(jsonNumber(json.out, "rho") * jsonNumber(json.out, "v"), 1, 1e-12);
  EXPECT_NE(json.out.find("\"cp\":1.157488"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"mu\":null"), std::string::npos);
  EXPECT_NE(json.out.find("\"texts\":{"), std::string::npos);
  EXPECT_NE(json.out.find("\"rho\":\"24.936\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"cp\":\"kJ/kg-K\""), std::string::npos);
  EXPECT_NE(json.out.find("\"Pr\":\"\"}"), std::string::npos) << "a group has no unit";
  EXPECT_NE(json.out.find("\"absent\":{\"mu\":\"no viscosity correlation is built for R32\",\"Pr\":\"no viscosity "
                          "correlation is built for R32\"}"),
            std::string::npos)
      << json.out;

  const Outcome table = props({"R32", "T=20", "P=1", "--properties", "rho,mu,k", "--format", "table"});
  const std::vector<std::string> t = lines(table.out);
  ASSERT_GE(t.size(), 7u);
  EXPECT_NE(t[0].find("Density,"), std::string::npos);
  EXPECT_NE(t[1].find("kg/m3"), std::string::npos);
  EXPECT_NE(t[3].find("| 24.936     | n/a        | n/a"), std::string::npos) << t[3];
  EXPECT_EQ(t[4], "    superheated vapour");
  EXPECT_EQ(t[5], "    mu: no viscosity correlation is built for R32");
  EXPECT_EQ(t[6], "    k: no thermal conductivity correlation is built for R32");
}

// A mixture has its density and nothing else: blank (not "n/a") in the
// table and CSV, null in JSON with the reason; an invalid row has blank
// further cells; the English units name theirs and convert the values.
TEST(FurtherProperties, MixturesInvalidRowsAndEnglishUnits) {
  const Outcome csv = props({"R32", "T=0", "x=0.5", "--properties", "rho,cp,w", "--format", "csv"});
  const std::vector<std::string> f = splitCsv(lines(csv.out)[1]);
  ASSERT_EQ(f.size(), 12u);
  EXPECT_NEAR(number(f[7]) * number(f[2]), 1, 5e-4);
  EXPECT_EQ(f[8], "");
  EXPECT_EQ(f[9], "");
  const Outcome json = props({"R32", "T=0", "x=0.5", "--properties", "cp", "--format", "json"});
  EXPECT_NE(json.out.find("\"cp\":null"), std::string::npos);
  EXPECT_NE(json.out.find("\"absent\":{\"cp\":\"undefined for a liquid-vapour mixture\"}"), std::string::npos)
      << json.out;

  const Outcome invalid = props({"R32", "T=900", "P=1", "--properties", "rho", "--format", "csv"});
  EXPECT_EQ(invalid.status, Status::Invalid);
  const std::vector<std::string> g = splitCsv(lines(invalid.out)[1]);
  ASSERT_EQ(g.size(), 10u);
  EXPECT_EQ(g[6], "Invalid");
  EXPECT_EQ(g[7], "");

  const Outcome si = props({"R32", "T=0", "x=1", "--properties", "rho,cp,w,kappa", "--format", "json"});
  const Outcome english =
      props({"R32", "--units", "English", "T=32", "x=1", "--properties", "rho,cp,w,kappa", "--format", "json"});
  EXPECT_NEAR(jsonNumber(english.out, "rho"), jsonNumber(si.out, "rho") / 16.018463373960138, 1e-9);
  EXPECT_NEAR(jsonNumber(english.out, "cp"), jsonNumber(si.out, "cp") / 4.1868, 1e-6);
  EXPECT_NEAR(jsonNumber(english.out, "w"), jsonNumber(si.out, "w") / 0.3048, 1e-6);
  EXPECT_NEAR(jsonNumber(english.out, "kappa"), jsonNumber(si.out, "kappa") * 0.006894757293168361, 1e-9);
  const Outcome header =
      props({"R32", "--units", "English", "T=32", "x=1", "--properties", "rho,cp,w,kappa", "--format", "csv"});
  EXPECT_NE(header.out.find(",rho [lbm/ft3],cp [Btu/lbm-R],w [ft/s],kappa [1/psi],phase"), std::string::npos)
      << header.out;
}

// An unknown or repeated name is refused with the list of names; --list
// and --help name every property with its units in both systems.
TEST(FurtherProperties, NamesAreCheckedAndListed) {
  for (const std::string list : {"rho,density", "rho,,cp", "RHO", "rho,rho"}) {
    const Outcome o = props({"R32", "T=0", "x=1", "--properties", list});
    EXPECT_EQ(o.status, Status::Usage) << list;
    EXPECT_EQ(o.out, "");
    if (list != "rho,rho") {
      EXPECT_NE(o.err.find("the properties are rho, cv, cp, gamma, w, muJT, kappa, beta, mu, k, Pr, nu, alpha, sigma, "
                           "or all"),
                std::string::npos)
          << o.err;
    }
  }
  const Outcome listed = props({"--list"});
  EXPECT_NE(listed.out.find("  rho  density; SI: kg/m3, English: lbm/ft3\n"), std::string::npos);
  EXPECT_NE(listed.out.find("  Pr  Prandtl number cp mu / k; SI: (none), English: (none)\n"), std::string::npos);
  EXPECT_NE(listed.out.find("  sigma  surface tension of the saturated liquid at T; SI: mN/m, English: lbf/ft\n"),
            std::string::npos);
  const Outcome help = props({"--help"});
  EXPECT_NE(help.out.find("--properties"), std::string::npos);
  EXPECT_NE(help.out.find("mu (uPa-s, lbm/ft-h)"), std::string::npos) << help.out;
}

// The batch and the textbook tables take --properties too: a column per
// property after the batch's own (and the output reads back as a batch),
// the saturated liquid's and vapour's of a saturation table, and those of a
// single-phase table before its phase.
TEST(FurtherProperties, BatchAndTextbookTables) {
  const Outcome batch = props({"R32", "--batch", "-", "--properties", "rho,cp"}, "T,P\n20,1\n0,0.5\n");
  ASSERT_EQ(batch.status, Status::Ok) << batch.err;
  const std::vector<std::string> b = lines(batch.out);
  ASSERT_GE(b.size(), 3u);
  EXPECT_NE(b[0].find(",x,rho [kg/m3],cp [kJ/kg-K],phase,reason"), std::string::npos);
  EXPECT_EQ(splitCsv(b[1])[7], "24.936");
  EXPECT_EQ(splitCsv(b[2])[7], "12.594");
  // props' own output reads back as a batch, the added columns passed over
  // (Psych's humidity ratio W kept apart from a sound speed w).
  EXPECT_EQ(props({"R32", "--batch", "-", "--properties", "rho,cp"}, batch.out).out, batch.out);
  const Outcome air = props({"Psych", "Tdb=25", "RH=50", "--properties", "w,rho", "--format", "csv"});
  EXPECT_EQ(props({"Psych", "--batch", "-", "--properties", "w,rho"}, air.out).out, air.out);

  const Outcome sat = props({"R32", "--table", "saturation-T", "--from", "0", "--to", "0", "--step", "1",
                             "--properties", "rho,cp", "--format", "csv"});
  ASSERT_EQ(sat.status, Status::Ok) << sat.err;
  const std::vector<std::string> s = lines(sat.out);
  EXPECT_NE(s[0].find(",sg [kJ/kg-K],rhof [kg/m3],cpf [kJ/kg-K],rhog [kg/m3],cpg [kJ/kg-K],reason"),
            std::string::npos)
      << s[0];
  const std::vector<std::string> f = splitCsv(s[1]);
  ASSERT_EQ(f.size(), 16u);
  EXPECT_NEAR(number(f[11]) * number(f[2]), 1, 5e-4);  // the liquid's
  EXPECT_NEAR(number(f[13]) * number(f[3]), 1, 5e-4);  // the vapour's

  const Outcome superheated = props({"R32", "--table", "superheated", "--at", "P=1", "--from", "20", "--to", "40",
                                     "--step", "20", "--properties", "w", "--format", "csv"});
  const std::vector<std::string> h = lines(superheated.out);
  EXPECT_NE(h[0].find(",x,w [m/s],phase,reason"), std::string::npos) << h[0];
  EXPECT_EQ(splitCsv(h[1])[7], "219.42");
}

}  // namespace
}  // namespace props
