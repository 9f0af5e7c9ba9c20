// The published verification values of the formulation and its backward
// equations, reproduced to their nine (backward: their printed) significant
// digits.
#include <gtest/gtest.h>

#include <cmath>

#include "steam/Boundaries.h"
#include "steam/Region1.h"
#include "steam/Region2.h"
#include "steam/Region3.h"
#include "steam/Region3Volume.h"
#include "steam/Region4.h"
#include "steam/Region5.h"

namespace {

using steam::Properties;

// Agreement to n significant digits: within half a unit of the last printed digit.
void expectDigits(double got, double want, int n, const char* what, double units = 0.5) {
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(want))) - (n - 1));
    EXPECT_LE(std::fabs(got - want), units * unit) << what << ": got " << got << ", want " << want;
}

// T, p and the six properties of a verification table row.
struct Row {
    double T, p;  // K, MPa (region 3: density kg/m3 in place of p)
    double v_or_p, h, u, s, cp, w;
};

void expectRow(const Properties& pr, const Row& r, bool densityForm) {
    expectDigits(densityForm ? pr.p : pr.v, r.v_or_p, 9, densityForm ? "p" : "v");
    expectDigits(pr.h, r.h, 9, "h");
    expectDigits(pr.u, r.u, 9, "u");
    expectDigits(pr.s, r.s, 9, "s");
    expectDigits(pr.cp, r.cp, 9, "cp");
    expectDigits(pr.w, r.w, 9, "w");
}

TEST(SteamRegions, Region1Table5) {
    const Row rows[] = {
        {300, 3, 0.100215168e-2, 0.115331273e3, 0.112324818e3, 0.392294792, 0.417301218e1, 0.150773921e4},
        {300, 80, 0.971180894e-3, 0.184142828e3, 0.106448356e3, 0.368563852, 0.401008987e1, 0.163469054e4},
        {500, 3, 0.120241800e-2, 0.975542239e3, 0.971934985e3, 0.258041912e1, 0.465580682e1, 0.124071337e4},
    };
    for (const Row& r : rows) expectRow(steam::region1::at(r.T, r.p), r, false);
}

TEST(SteamRegions, Region1BackwardTables7And9) {
    expectDigits(steam::region1::temperaturePH(3, 500), 0.391798509e3, 9, "T(3, 500)");
    expectDigits(steam::region1::temperaturePH(80, 500), 0.378108626e3, 9, "T(80, 500)");
    expectDigits(steam::region1::temperaturePH(80, 1500), 0.611041229e3, 9, "T(80, 1500)");
    expectDigits(steam::region1::temperaturePS(3, 0.5), 0.307842258e3, 9, "T(3, 0.5)");
    expectDigits(steam::region1::temperaturePS(80, 0.5), 0.309979785e3, 9, "T(80, 0.5)");
    expectDigits(steam::region1::temperaturePS(80, 3), 0.565899909e3, 9, "T(80, 3)");
}

TEST(SteamRegions, Region2Table15AndMetastableTable18) {
    const Row rows[] = {
        {300, 0.0035, 0.394913866e2, 0.254991145e4, 0.241169160e4, 0.852238967e1, 0.191300162e1, 0.427920172e3},
        {700, 0.0035, 0.923015898e2, 0.333568375e4, 0.301262819e4, 0.101749996e2, 0.208141274e1, 0.644289068e3},
        {700, 30, 0.542946619e-2, 0.263149474e4, 0.246861076e4, 0.517540298e1, 0.103505092e2, 0.480386523e3},
    };
    for (const Row& r : rows) expectRow(steam::region2::at(r.T, r.p), r, false);
    const Row meta[] = {
        {450, 1, 0.192516540, 0.276881115e4, 0.257629461e4, 0.656660377e1, 0.276349265e1, 0.498408101e3},
        {440, 1, 0.186212297, 0.274015123e4, 0.255393894e4, 0.650218759e1, 0.298166443e1, 0.489363295e3},
        {450, 1.5, 0.121685206, 0.272134539e4, 0.253881758e4, 0.629170440e1, 0.362795578e1, 0.481941819e3},
    };
    for (const Row& r : meta) expectRow(steam::region2::metastableAt(r.T, r.p), r, false);
}

TEST(SteamRegions, Region2BackwardTables24And29) {
    struct Case { double p, y, T; };
    const Case ph[] = {{0.001, 3000, 0.534433241e3}, {3, 3000, 0.575373370e3}, {3, 4000, 0.101077577e4},
                       {5, 3500, 0.801299102e3},     {5, 4000, 0.101531583e4}, {25, 3500, 0.875279054e3},
                       {40, 2700, 0.743056411e3},    {60, 2700, 0.791137067e3}, {60, 3200, 0.882756860e3}};
    for (const Case& c : ph) expectDigits(steam::region2::temperaturePH(c.p, c.y), c.T, 9, "T(p,h)");
    const Case ps[] = {{0.1, 7.5, 0.399517097e3}, {0.1, 8, 0.514127081e3},  {2.5, 8, 0.103984917e4},
                       {8, 6, 0.600484040e3},     {8, 7.5, 0.106495556e4}, {90, 6, 0.103801126e4},
                       {20, 5.75, 0.697992849e3}, {80, 5.25, 0.854011484e3}, {80, 5.75, 0.949017998e3}};
    for (const Case& c : ps) expectDigits(steam::region2::temperaturePS(c.p, c.y), c.T, 9, "T(p,s)");
    // the 2b/2c boundary equation, R7-97(2012) Section 6.3.1
    expectDigits(steam::region2::boundary2bcPressure(0.3516004323e4), 0.100e3, 9, "p2bc");
    expectDigits(steam::region2::boundary2bcEnthalpy(100), 0.3516004323e4, 10, "h2bc");
}

TEST(SteamRegions, B23AndSaturationLineTables35And36) {
    expectDigits(steam::b23Pressure(0.62315e3), 0.165291643e2, 9, "p23");
    expectDigits(steam::b23Temperature(0.165291643e2), 0.62315e3, 9, "T23");
    expectDigits(steam::region4::saturationPressure(300), 0.353658941e-2, 9, "psat(300)");
    expectDigits(steam::region4::saturationPressure(500), 0.263889776e1, 9, "psat(500)");
    expectDigits(steam::region4::saturationPressure(600), 0.123443146e2, 9, "psat(600)");
    expectDigits(steam::region4::saturationTemperature(0.1), 0.372755919e3, 9, "Tsat(0.1)");
    expectDigits(steam::region4::saturationTemperature(1), 0.453035632e3, 9, "Tsat(1)");
    expectDigits(steam::region4::saturationTemperature(10), 0.584149488e3, 9, "Tsat(10)");
    expectDigits(steam::region4::saturationPressure(623.15), steam::region4::kPressure13, 11, "psat(623.15)");
    expectDigits(steam::region4::saturationPressure(273.15), steam::region4::kMinPressure, 9, "psat(273.15)");
}

TEST(SteamRegions, Region3Table33) {
    const Row rows[] = {
        {650, 500, 0.255837018e2, 0.186343019e4, 0.181226279e4, 0.405427273e1, 0.138935717e2, 0.502005554e3},
        {650, 200, 0.222930643e2, 0.237512401e4, 0.226365868e4, 0.485438792e1, 0.446579342e2, 0.383444594e3},
        {750, 500, 0.783095639e2, 0.225868845e4, 0.210206932e4, 0.446971906e1, 0.634165359e1, 0.760696041e3},
    };
    for (const Row& r : rows) expectRow(steam::region3::at(r.p, r.T), r, true);
}

TEST(SteamRegions, Region3BackwardPHandPS) {
    struct Case { double p, y, T, v; };
    // IAPWS SR3-03(2014), Tables 5 and 8 (p,h), 12 and 15 (p,s)
    const Case ph[] = {{20, 1700, 0.6293083892e3, 0.1749903962e-2}, {50, 2000, 0.6905718338e3, 0.1908139035e-2},
                       {100, 2100, 0.7336163014e3, 0.1676229776e-2}, {20, 2500, 0.6418418053e3, 0.6670547043e-2},
                       {50, 2400, 0.7351848618e3, 0.2801244590e-2}, {100, 2700, 0.8420460876e3, 0.2404234998e-2}};
    for (const Case& c : ph) {
        expectDigits(steam::region3::temperaturePH(c.p, c.y), c.T, 10, "T(p,h)");
        expectDigits(steam::region3::volumePH(c.p, c.y), c.v, 10, "v(p,h)");
    }
    const Case ps[] = {{20, 3.8, 0.6282959869e3, 0.1733791463e-2}, {50, 3.6, 0.6297158726e3, 0.1469680170e-2},
                       {100, 4.0, 0.7056880237e3, 0.1555893131e-2}, {20, 5.0, 0.6401176443e3, 0.6262101987e-2},
                       {50, 4.5, 0.7163687517e3, 0.2332634294e-2}, {100, 5.0, 0.8474332825e3, 0.2449610757e-2}};
    for (const Case& c : ps) {
        expectDigits(steam::region3::temperaturePS(c.p, c.y), c.T, 10, "T(p,s)");
        expectDigits(steam::region3::volumePS(c.p, c.y), c.v, 10, "v(p,s)");
    }
    expectDigits(steam::region3::boundary3abEnthalpy(25), 0.2095936454e4, 10, "h3ab(25)");
}

TEST(SteamRegions, Region3VolumeTP) {
    using B = steam::region3::SubregionBoundary;
    struct Bound { B b; double p, T; };
    // IAPWS SR5-05(2016): the boundary equations at their check points
    const Bound bounds[] = {{B::AB, 40, 693.0341408}, {B::CD, 25, 649.3659208}, {B::EF, 40, 713.9593992},
                            {B::GH, 23, 649.8873759}, {B::IJ, 23, 651.5778091}, {B::JK, 23, 655.8338344},
                            {B::MN, 22.8, 649.6054133}, {B::OP, 22.8, 650.0106943}, {B::QU, 22, 645.6355027},
                            {B::RX, 22, 648.2622754}, {B::UV, 22.3, 647.7996121}, {B::WX, 22.3, 648.2049480}};
    for (const Bound& b : bounds)
        expectDigits(steam::region3::subregionBoundaryTemperature(b.b, b.p), b.T, 10, "T3xy");
    struct Case { double p, T, v; char sub; };
    // two check points of each subregion, 3a..3z
    const Case cases[] = {
        {50, 630, 1.470853100e-3, 'a'},    {80, 670, 1.503831359e-3, 'a'},    {50, 710, 2.204728587e-3, 'b'},
        {80, 750, 1.973692940e-3, 'b'},    {20, 630, 1.761696406e-3, 'c'},    {30, 650, 1.819560617e-3, 'c'},
        {26, 656, 2.245587720e-3, 'd'},    {30, 670, 2.506897702e-3, 'd'},    {26, 661, 2.970225962e-3, 'e'},
        {30, 675, 3.004627086e-3, 'e'},    {26, 671, 5.019029401e-3, 'f'},    {30, 690, 4.656470142e-3, 'f'},
        {23.6, 649, 2.163198378e-3, 'g'},  {24, 650, 2.166044161e-3, 'g'},   {23.6, 652, 2.651081407e-3, 'h'},
        {24, 654, 2.967802335e-3, 'h'},    {23.6, 653, 3.273916816e-3, 'i'},  {24, 655, 3.550329864e-3, 'i'},
        {23.5, 655, 4.545001142e-3, 'j'},  {24, 660, 5.100267704e-3, 'j'},   {23, 660, 6.109525997e-3, 'k'},
        {24, 670, 6.427325645e-3, 'k'},    {22.6, 646, 2.117860851e-3, 'l'},  {23, 646, 2.062374674e-3, 'l'},
        {22.6, 648.6, 2.533063780e-3, 'm'}, {22.8, 649.3, 2.572971781e-3, 'm'}, {22.6, 649.0, 2.923432711e-3, 'n'},
        {22.8, 649.7, 2.913311494e-3, 'n'}, {22.6, 649.1, 3.131208996e-3, 'o'}, {22.8, 649.9, 3.221160278e-3, 'o'},
        {22.6, 649.4, 3.715596186e-3, 'p'}, {22.8, 650.2, 3.664754790e-3, 'p'}, {21.1, 640, 1.970999272e-3, 'q'},
        {21.8, 643, 2.043919161e-3, 'q'},  {21.1, 644, 5.251009921e-3, 'r'},  {21.8, 648, 5.256844741e-3, 'r'},
        {19.1, 635, 1.932829079e-3, 's'},  {20, 638, 1.985387227e-3, 's'},   {17, 626, 8.483262001e-3, 't'},
        {20, 640, 6.227528101e-3, 't'},    {21.5, 644.6, 2.268366647e-3, 'u'}, {22, 646.1, 2.296350553e-3, 'u'},
        {22.5, 648.6, 2.832373260e-3, 'v'}, {22.3, 647.9, 2.811424405e-3, 'v'}, {22.15, 647.5, 3.694032281e-3, 'w'},
        {22.3, 648.1, 3.622226305e-3, 'w'}, {22.11, 648, 4.528072649e-3, 'x'}, {22.3, 649, 4.556905799e-3, 'x'},
        {22, 646.84, 2.698354719e-3, 'y'}, {22.064, 647.05, 2.717655648e-3, 'y'}, {22, 646.89, 3.798732962e-3, 'z'},
        {22.064, 647.15, 3.701940010e-3, 'z'},
    };
    for (const Case& c : cases) {
        const auto side = c.T > steam::region4::saturationTemperature(std::min(c.p, 22.064))
                              ? steam::region3::Side::Vapour
                              : steam::region3::Side::Liquid;
        EXPECT_EQ(steam::region3::subregion(c.T, c.p, side), c.sub) << c.p << " MPa, " << c.T << " K";
        // The 3z point at 647.15 K is printed as 3.701940010e-3; the sum
        // evaluated exactly is 3.7019400094668e-3, so the last printed digit
        // is allowed 0.55 of a unit.
        expectDigits(steam::region3::volumeTP(c.T, c.p, side), c.v, 10, "v(T,p)", 0.55);
    }
}

TEST(SteamRegions, Region5Table42) {
    const Row rows[] = {
        {1500, 0.5, 0.138455090e1, 0.521976855e4, 0.452749310e4, 0.965408875e1, 0.261609445e1, 0.917068690e3},
        {1500, 30, 0.230761299e-1, 0.516723514e4, 0.447495124e4, 0.772970133e1, 0.272724317e1, 0.928548002e3},
        {2000, 30, 0.311385219e-1, 0.657122604e4, 0.563707038e4, 0.853640523e1, 0.288569882e1, 0.106736948e4},
    };
    for (const Row& r : rows) expectRow(steam::region5::at(r.T, r.p), r, false);
}

}  // namespace
