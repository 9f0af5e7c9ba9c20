#!/usr/bin/env bash
# End-to-end journey through the whole suite in an 80x25 tmux pane: the menu,
# Refrigerant-134a (credit screen, settings, table in SI and English units),
# back to the menu, Refrigerant-12 and Steam likewise, Psychrometrics (a
# pressure typed on the settings line), Ideal Gases (air and carbon dioxide,
# per mass and per mole), Fluids (the fluid and its reference state chosen
# on the settings line, a blend's mixture), and Quit.
# Usage: suite_test.sh DIR   (the folder holding driver and the programs)
set -u
source "$(dirname "$0")/harness.sh"

# The programs find each other beside themselves: run copies from a folder
# of their own.
BIN="$E2E_DIR/bin"
mkdir -p "$BIN"
cp "$1/driver" "$1/R134a" "$1/R12" "$1/Steam" "$1/Psych" "$1/Gas" "$1/Fluids" "$BIN/"

V='│'
R='──────────┼────────────┼────────────┼──────────┼──────────┼──────────┼─────────'
blank_row="          ${V}            ${V}            ${V}          ${V}          ${V}          ${V}"

expect_row() {  # WHAT ROW EXPECTED: waits for the row, then compares it
  e2e_wait_row "$2" "$3" 5 || e2e_fail "$1"
}

# Types a state: the known value, Right to the cell of the second value,
# the second value, then Enter.
type_state() {  # KNOWN RIGHTS SECOND
  local rights=()
  for ((i = 0; i < $2; i++)); do rights+=(Right); done
  e2e_send -l "$1"
  e2e_send "${rights[@]}"
  e2e_send -l "$3"
  e2e_send Enter
}

expect_table_frame() {  # WHAT UNITS-ROW
  expect_row "$1: column names" 7 "   T,     ${V}     P,     ${V}     v,     ${V}    u,    ${V}    h,    ${V}    s,    ${V}    x"
  expect_row "$1: unit labels" 8 "$2"
  expect_row "$1: rule" 9 "$R"
  expect_row "$1: help" 24 "    Cursor Keys = Select Row/Col or Enter Value; PgUp = Change Units"
  expect_row "$1: help" 25 "    Enter = Value; Del = Erase; F2 = Chart; F3 = More; F4 = Cycle; End = Quit"
}

si_units=" Deg C    ${V}    MPa     ${V}   m3/kg    ${V}  kJ/kg   ${V}  kJ/kg   ${V}  kJ/kg-K ${V}"
si_units_r12=" Deg C    ${V}    MPa     ${V}   m3/kg    ${V}  kJ/kg   ${V}  kJ/kg   ${V}  kJ/kg-K ${V}"
english_units=" Deg F    ${V}    psia    ${V}  ft3/lbm   ${V} Btu/lbm  ${V} Btu/lbm  ${V} Btu/lbm-R${V}"
settings_help="    Cursor Keys = Toggle Entry; PgDn = Enter Numbers; End = Quit"

echo "--- menu to Refrigerant-134a"
e2e_start "$BIN/driver"
e2e_wait_for "Select one of the following:"
e2e_send Down Down
e2e_wait_row 14 '                     > Refrigerant-134a      Quit'
e2e_send Enter
e2e_wait_for "Type any key to continue"
e2e_send Down   # any key, an extended one too
e2e_wait_for "Fluid: R134a"

echo "--- R134a settings line"
expect_row "settings line" 2 "    Fluid: R134a      Units: SI         Basis: mass       hf= 0 ref: -40.0 C"
expect_row "settings help" 25 "$settings_help"
e2e_expect_eq "unit system shown bright" 15 "$(e2e_colour_of 2 SI)"
e2e_expect_eq "cursor shown on the settings line" 1 "$(e2e_pane '#{cursor_flag}')"
e2e_expect_eq "cursor on the unit system" "1,29" "$(e2e_pane '#{cursor_y},#{cursor_x}')"

echo "--- R134a table, SI"
e2e_send NPage
e2e_wait_for "Enter Temperature or Pressure value first"
expect_table_frame "R134a SI" "$si_units"
expect_row "top rule" 5 '──────────┬────────────┬────────────┬──────────┬──────────┬──────────┬─────────'
expect_row "bottom rule" 23 '──────────┴────────────┴────────────┴──────────┴──────────┴──────────┴─────────'

type_state 0 6 1   # saturated vapour at 0 C
expect_row "saturated vapour at 0 C" 10 " 0.0000   ${V} 0.29269    ${V} 0.06935    ${V} 229.81   ${V} 250.11   ${V} 0.93005  ${V}1.0000"
e2e_expect_eq "result colour" 15 "$(e2e_colour_of 10 0.29269)"
expect_row "hint back for the next row" 4 "    Enter Temperature or Pressure value first"
type_state 50 1 0.5   # superheated vapour
expect_row "superheated at 50 C, 0.5 MPa" 12 " 50.000   ${V} 0.50000    ${V} 0.04850    ${V} 267.31   ${V} 291.56   ${V} 1.02921  ${V}"
type_state 20 1 5   # compressed liquid
expect_row "compressed liquid at 20 C, 5 MPa" 14 " 20.000   ${V} 5.0000     ${V} 0.0008164  ${V} 78.356   ${V} 82.438   ${V} 0.29866  ${V}CL Approx"
type_state 20 1 9   # pressure out of range
expect_row "pressure above the entry range" 16 "${blank_row}Invalid"

echo "--- R134a settings: English units"
e2e_send PPage
e2e_wait_row 25 "$settings_help"
for row in 10 12 14 16; do expect_row "row blanked on PgUp" $row "$blank_row"; done
e2e_send Up
e2e_wait_for "Units: English"
expect_row "settings line, English" 2 "    Fluid: R134a      Units: English    Basis: mass       hf= 0 ref: -40.0 F"
e2e_send NPage
e2e_wait_for "Enter Temperature or Pressure value first"
expect_table_frame "R134a English" "$english_units"
type_state 32 6 1
expect_row "saturated vapour at 32 F" 10 " 32.000   ${V} 42.451     ${V} 1.1108     ${V} 98.867   ${V} 107.60   ${V} 0.22229  ${V}1.0000"

echo "--- End back to the menu"
e2e_send End
e2e_wait_for "Select one of the following:"
e2e_wait_row 10 '                     > Steam                 Ideal Gases'

echo "--- Refrigerant-12"
e2e_send Down Enter
e2e_wait_for "Fluid: R12"
expect_row "R12 settings line" 2 "    Fluid: R12        Units: SI         Basis: mass       hf= 0 ref: -40.0 C"
e2e_send NPage
e2e_wait_for "Enter Temperature or Pressure value first"
expect_table_frame "R12 SI" "$si_units_r12"
type_state 0 6 1
expect_row "R12 saturated vapour at 0 C" 10 " 0.0000   ${V} 0.30885    ${V} 0.05571    ${V} 171.37   ${V} 188.58   ${V} 0.70034  ${V}1.0000"
e2e_send PPage
e2e_wait_row 25 "$settings_help"
e2e_send Down
e2e_wait_for "ref: -40.0 F"
e2e_send NPage
e2e_wait_for "Enter Temperature or Pressure value first"
expect_table_frame "R12 English" "$english_units"
type_state 32 6 1
expect_row "R12 saturated vapour at 32 F" 10 " 32.000   ${V} 44.796     ${V} 0.8924     ${V} 73.726   ${V} 81.128   ${V} 0.16738  ${V}1.0000"
e2e_send End
e2e_wait_for "Select one of the following:"

echo "--- Steam, the menu's first entry"
e2e_wait_row 10 '                     > Steam                 Ideal Gases'
e2e_send Enter
e2e_wait_for "Fluid: Water"
expect_row "Steam settings line" 2 "    Fluid: Water      Units: SI         Basis: mass       uf= 0 ref: 0.01 C"
e2e_send NPage
e2e_wait_for "Enter Temperature or Pressure value first"
expect_table_frame "Steam SI" "$si_units"
type_state 100 6 1
expect_row "saturated steam at 100 C" 10 " 100.00   ${V} 0.10142    ${V} 1.6719     ${V}2506.02   ${V}2675.57   ${V} 7.35408  ${V}1.0000"
type_state 25 1 0.101325
expect_row "compressed liquid at 25 C" 12 " 25.000   ${V} 0.10132    ${V} 0.0010030  ${V} 104.83   ${V} 104.93   ${V} 0.36723  ${V}Comp Liq"
e2e_send PPage
e2e_wait_row 25 "$settings_help"
e2e_send Down
e2e_wait_for "ref: 32.018 F"
e2e_send NPage
e2e_wait_for "Enter Temperature or Pressure value first"
expect_table_frame "Steam English" "$english_units"
type_state 212 6 1
expect_row "saturated steam at 212 F" 10 " 212.00   ${V} 14.709     ${V}26.781      ${V}1077.39   ${V}1150.29   ${V} 1.75649  ${V}1.0000"
e2e_send End
e2e_wait_for "Select one of the following:"

echo "--- Psychrometrics"
e2e_send Right Down
e2e_wait_for "> Psychrometrics"
e2e_send Enter
e2e_wait_for "Fluid: Moist air"
expect_row "Psych settings line" 2 "    Fluid: Moist air  Units: SI         Pressure: 101.325 kPa"
expect_row "Psych settings help" 25 "    Up/Down = Units; Digits, Enter = Pressure; PgDn = Enter Numbers; End = Quit"
e2e_send NPage
e2e_wait_for "Enter Dry bulb or Humidity ratio first"
expect_row "Psych column names" 7 "   Tdb,   ${V}    Twb,    ${V}    Tdp,    ${V}   RH,    ${V}    W,    ${V}    h,    ${V}   v,"
expect_row "Psych SI units" 8 "  Deg C   ${V}   Deg C    ${V}   Deg C    ${V}    %     ${V} kg/kg da ${V} kJ/kg da ${V}m3/kg da"
type_state 40 1 20   # the handbook's example: 40 C dry bulb, 20 C wet bulb
expect_row "40 C dry bulb, 20 C wet bulb" 10 " 40.000   ${V} 20.000     ${V} 7.4336     ${V} 13.979   ${V} 0.0064008${V} 56.725   ${V} 0.89625"
e2e_send Right   # from the dry bulb to the humidity ratio
e2e_send -l .01
e2e_send Right Left   # to h, then back past W to RH
e2e_send -l 50
e2e_send Enter
expect_row "W 0.01, RH 50 %" 12 " 25.198   ${V} 18.052     ${V} 14.045     ${V} 50.000   ${V} 0.010000 ${V} 50.828   ${V} 0.85877"
e2e_send PPage
e2e_wait_row 25 "    Up/Down = Units; Digits, Enter = Pressure; PgDn = Enter Numbers; End = Quit"
e2e_send -l 84.5
e2e_send Enter Down
e2e_wait_for "Units: English"
expect_row "Psych settings line, English at 84.5 kPa" 2 "    Fluid: Moist air  Units: English    Pressure: 12.256 psia"
e2e_send NPage
e2e_wait_for "Enter Dry bulb or Humidity ratio first"
expect_row "row blanked on PgUp" 10 "${blank_row}"
expect_row "Psych English units" 8 "  Deg F   ${V}   Deg F    ${V}   Deg F    ${V}    %     ${V} lb/lb da ${V}Btu/lb da ${V}ft3/lb da"
type_state 77 3 50
expect_row "77 F, 50 % at 12.256 psia" 10 " 77.000   ${V} 63.419     ${V} 56.955     ${V} 50.000   ${V} 0.011886 ${V} 31.497   ${V} 16.533"
e2e_send End
e2e_wait_for "Select one of the following:"

echo "--- Ideal Gases"
e2e_send Right
e2e_wait_for "> Ideal Gases"
e2e_send Enter
e2e_wait_for "Gas:   Air"
expect_row "Gas settings line" 2 "    Gas:   Air        Units: SI         Basis: mass       s0 datum:  air table"
expect_row "Gas settings help" 25 "    Left/Right = Gas; Up/Down = Units; B = Basis; PgDn = Numbers; End = Quit"
e2e_send NPage
e2e_wait_for "Enter one value: T, h, u, s0, Pr or vr"
expect_row "Gas column names" 7 "    T,    ${V}     h,     ${V}     u,     ${V}   s0,    ${V}   Pr,    ${V}   vr,    ${V}   cp,"
expect_row "Gas SI units per mass" 8 "    K     ${V}   kJ/kg    ${V}   kJ/kg    ${V} kJ/kg-K  ${V}          ${V}          ${V} kJ/kg-K"
e2e_send -l 300
e2e_send Enter
expect_row "air at 300 K" 10 " 300.00   ${V} 300.47     ${V} 214.35     ${V} 1.7020   ${V} 1.3860   ${V} 621.20   ${V} 1.0048"
e2e_send Right Right Right Right   # to Pr
e2e_send -l 621.2
e2e_send Enter
expect_row "air at Pr 621.2" 12 " 1512.3   ${V} 1650.0     ${V} 1215.9     ${V} 3.4545   ${V} 621.20   ${V} 6.9866   ${V} 1.2100"
e2e_send PPage
e2e_wait_for "s0 datum:  air table"
e2e_send Right Right Right Right Right b Down   # carbon dioxide, per mole, English
e2e_wait_for "Basis: mole"
expect_row "Gas settings line, CO2" 2 "    Gas:   CO2        Units: English    Basis: mole       s0 datum:  absolute"
e2e_send NPage
e2e_wait_for "Enter one value: T, h, u, s0, Pr or vr"
expect_row "Gas English molar names" 7 "    T,    ${V}     h,     ${V}     u,     ${V}s0 per R, ${V}   Pr,    ${V}   vr,    ${V}cp per R,"
expect_row "Gas English molar units" 8 "    R     ${V} Btu/lbmol  ${V} Btu/lbmol  ${V}Btu/lbmol ${V}          ${V}          ${V}Btu/lbmol"
e2e_send -l 500
e2e_send Enter
expect_row "carbon dioxide at 500 R" 10 " 500.00   ${V} 3705.2     ${V} 2712.3     ${V} 50.416   ${V} 0.98672  ${V} 187.70   ${V} 8.6479"
e2e_send -l 6000
e2e_send Enter
expect_row "above the range" 12 "${blank_row}Invalid"
e2e_send End
e2e_wait_for "Select one of the following:"

echo "--- Fluids, below Refrigerant-134a"
e2e_send Up
e2e_wait_row 16 '                     > Fluids'
e2e_send Enter
e2e_wait_for "Fluid: R32"
expect_row "Fluids settings help" 25 "    Left/Right = Fluid; Up/Down = Units; F5 = Ref; PgDn = Numbers; End = Quit"
e2e_wait_for "hf=200 ref: 0.0 C"
e2e_send Right
e2e_wait_for "Fluid: R410A"
e2e_send F5
e2e_wait_for "hf= 0 ref: -40.0 C"
e2e_send NPage
e2e_wait_for "Enter Temperature or Pressure value first"
type_state 0 6 0
e2e_wait_for "bubble 0.80071 MPa, dew 0.79808 MPa"
expect_row "R410A bubble liquid at 0 C, ASHRAE" 10 " 0.0000   ${V} 0.80071    ${V} 0.0008547  ${V} 57.071   ${V} 57.756   ${V} 0.22638  ${V}0.0000"
e2e_send End
e2e_wait_for "Select one of the following:"

echo "--- Quit"
e2e_send Right Down Down
e2e_wait_for "> Quit"
e2e_send Enter
e2e_expect_eq "status after Quit" 0 "$(e2e_wait_exit)"
e2e_expect_eq "nothing on standard error" "" "$(e2e_stderr)"
e2e_expect_eq "alternate screen left" 0 "$(e2e_pane '#{alternate_on}')"

e2e_finish
