#include "r12/Coefficients.h"

#include "r12/Model.h"

namespace r12 {

CoefficientTables loadCoefficientTables() {
  CoefficientTables t;
  t.A = {0.0f,
         2.3373709f, -6.4124064f, 4.8301854f, -1.9655191f,  // rhor: 1, 1/Tr, 1/Tr^2, 1/Tr^3
         -3.00798f, 6.836348f, -3.379592f,                  // rhor^2: 1, 1/Tr, 1/Tr^2
         3.1259673f, -7.177261f, 4.1369824f,                // rhor^3: 1, 1/Tr, 1/Tr^2
         0.0047045383f, -0.015736677f,                      // rhor^4: 1, 1/Tr
         0.13984479f, -0.18631037f,                         // rhor^6: 1, 1/Tr
         0.012213801f};                                     // rhor^8
  // Powers of theta = 1 - Tr: 1, 1.5, 3, 4, 5.
  t.B = {0.0f, -6.967066f, 1.6788237f, -4.079537f, 4.482102f, -5.0646596f};
  // Powers of T in K: -1, 0, 1, 2, 3, 4.
  t.C = {0.0f, 8.5309f, -0.058573f, 0.0036561f, -7.1739e-06f, 7.7377e-09f, -3.5804e-12f};
  // Powers of theta: 1/3, 2/3, 1, 4/3, 5/3, 2.
  t.D = {0.0f, 3.036359f, -11.56439f, 43.47273f, -72.85118f, 58.58101f, -17.94327f};
  // Powers of thetav = 1 - T/Tv: -5/3, 0, 2/3, 11/3, 4, 13/3.
  t.E[6] = 7.889048e-06f;
  t.E[11] = -0.1900331f;
  t.E[13] = -5.9478135f;
  t.E[22] = -512.6536f;
  t.E[23] = 1142.9949f;
  t.E[24] = -690.57513f;
  return t;
}

Constants loadConstants() {
  Constants c{};
  c.rhoV = 4.616f;   // mol/L, scale of the saturated-vapour density estimate
  c.Tv = 385.2f;     // K, temperature of that estimate
  c.Pc = 4.125f;     // MPa, critical pressure
  c.Vc = 0.216692f;  // L/mol, critical molar volume
  c.Tc = 384.95f;    // K, critical temperature
  c.M = 120.914f;    // g/mol, molar mass
  c.R = 8.31442f;    // J/(mol K), universal gas constant
  c.T0 = 273.15f;    // K, ice point, lower limit of the ideal-gas integrals
  c.uref = 339.11f;  // J/mol, ideal-gas internal energy at T0 and rhor = 1
  c.sref = -1.33018f;  // J/(mol K), ideal-gas entropy at T0 and rhor = 1

  c.s0 = c.sref / c.R;
  const float RTc = c.R * c.Tc;
  c.u0 = c.uref / RTc;
  // 1000 turns MPa L/mol into J/mol.
  const float PcVc = c.Pc * c.Vc * 1000.0f;
  c.Zc = PcVc / RTc;
  c.Tr0 = c.T0 / c.Tc;
  return c;
}

}  // namespace r12
