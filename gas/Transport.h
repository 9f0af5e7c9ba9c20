#pragma once
// The transport properties of the ideal-gas table's gases, at zero density
// (an ideal gas's viscosity and conductivity depend on its temperature
// alone): which published correlation serves which gas.
//
// | gas                | viscosity                                | conductivity              |
// |--------------------|------------------------------------------|---------------------------|
// | Air, N2, O2, Ar    | Lemmon & Jacobsen (2004), dilute gas     | the same                  |
// | H2, CO, CH4        | kinetic theory, Lennard-Jones parameters | none ("n/a")              |
// | He                 | kinetic theory                           | (15/4)(R/M) mu, monatomic |
// | CO2                | Laesecke & Muzny (2017), dilute gas      | Huber et al. (2016)       |
// | H2O                | IAPWS R12-08, dilute gas                 | IAPWS R15-11              |

#include "engine/FurtherProperties.h"
#include "gas/Model.h"

namespace gas {

// Sets Viscosity and Conductivity of out for the gas at T (K): present, blank
// with the range missed, or not available with why.
void fillTransport(engine::FurtherValues& out, Gas gas, double T);

// Every property beyond the table's columns of the gas at T (K), as the
// table's second page and the command line show them: the ideal gas's (no
// pressure: no density), its dilute-gas transport, and the groups.
engine::FurtherValues furtherAt(Gas gas, double T);

}  // namespace gas
