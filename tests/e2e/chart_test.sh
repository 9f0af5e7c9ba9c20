#!/usr/bin/env bash
# The charts end to end in an 80x25 tmux pane: a filled R134a table, F2 (the
# p-h chart), F2 (T-s), F2 (the table back intact), F2 and Esc, F3 (the
# second page) and F3 (back), F4 (the rows read as a cycle) and the next
# key; then the
# psychrometric chart in Psych the same way; and the ASCII charts of a
# terminal that is not UTF-8.
# Usage: chart_test.sh DIR   (the folder holding the programs)
set -u
source "$(dirname "$0")/harness.sh"

BIN="$E2E_DIR/bin"
mkdir -p "$BIN"
cp "$1/driver" "$1/R134a" "$1/Psych" "$BIN/"

type_state() {  # KNOWN RIGHTS SECOND
  e2e_send -l "$1"
  for ((i = 0; i < $2; i++)); do e2e_send Right; done
  e2e_send -l "$3"
  e2e_send Enter
}

echo "--- R134a: a filled table"
e2e_start "$BIN/R134a"
e2e_wait_for "Fluid: R134a"
e2e_send NPage
e2e_wait_for "Enter Temperature or Pressure value first"
type_state 0 6 1     # saturated vapour
type_state 50 1 0.5  # superheated
type_state 20 1 5    # compressed liquid
e2e_wait_for " 20.000   "
e2e_send -l 3        # a value being typed; Home does nothing but clear the hint
e2e_send Home
e2e_wait_row 4 "" || e2e_fail "hint cleared"
table=$(e2e_screen)

echo "--- F2: the p-h chart"
e2e_send F2
e2e_wait_for "R134a p-h chart, SI" || e2e_fail "p-h chart shown"
chart=$(e2e_screen)
grep -qF "P, MPa (log)" <<<"$chart" || e2e_fail "p-h: pressure axis"
grep -qF "h, kJ/kg" <<<"$chart" || e2e_fail "p-h: enthalpy axis"
grep -qF "F2 = T-s Chart; Esc = Back to the Table" <<<"$chart" || e2e_fail "p-h: key help"
for n in 1 2 3; do
  sed -n '7,19p' <<<"$chart" | cut -c9- | grep -q "$n" || e2e_fail "p-h: row $n marked"
done

[[ "$chart" == *⣀* || "$chart" == *⡇* ]] || e2e_fail "p-h: braille dots"
e2e_expect_eq "settings line stays" "    Fluid: R134a      Units: SI         Basis: mass       hf= 0 ref: -40.0 C" "$(e2e_row 2)"

echo "--- F2: the T-s chart"
e2e_send F2
e2e_wait_for "R134a T-s chart, SI" || e2e_fail "T-s chart shown"
grep -qF "s, kJ/kg-K" <<<"$(e2e_screen)" || e2e_fail "T-s: entropy axis"
grep -qF "T, Deg C" <<<"$(e2e_screen)" || e2e_fail "T-s: temperature axis"

echo "--- F2: the table back, intact"
e2e_send F2
e2e_wait_for "Enter = Value; Del = Erase; F2 = Chart; F3 = More; F4 = Cycle; End = Quit" || e2e_fail "table help back"
e2e_expect_eq "table after F2 F2 F2" "$table" "$(e2e_screen)"

echo "--- F2, Esc"
e2e_send F2
e2e_wait_for "R134a p-h chart, SI"
e2e_send Escape
e2e_wait_for "Enter = Value; Del = Erase; F2 = Chart; F3 = More; F4 = Cycle; End = Quit" || e2e_fail "table back on Esc"
e2e_expect_eq "table after F2 Esc" "$table" "$(e2e_screen)"

echo "--- F3: the second page of the same rows, and back"
e2e_send F3
e2e_wait_for "F3 = Back to the Table" || e2e_fail "second page shown"
grep -qF " Density, " <<<"$(e2e_screen)" || e2e_fail "second page: its heading"
e2e_send F3
e2e_wait_for "F3 = More; F4 = Cycle; End = Quit" || e2e_fail "table back on F3"
e2e_expect_eq "table after F3 F3" "$table" "$(e2e_screen)"

echo "--- F4: rows that are not a cycle say why, until the next key"
e2e_send F4
e2e_wait_for "Leg 1-2 keeps no P, s or h" || e2e_fail "F4: why the rows are no cycle"
e2e_send Home
e2e_wait_row 4 "" || e2e_fail "F4: the note gone on the next key"
e2e_expect_eq "table after F4 Home" "$table" "$(e2e_screen)"
e2e_send -l 0        # typing goes on: 30 C
for ((i = 0; i < 6; i++)); do e2e_send Right; done
e2e_send -l 1
e2e_send Enter
e2e_wait_for " 30.000   " || e2e_fail "row typed across the chart"
e2e_stop

echo "--- Psych"
e2e_start "$BIN/Psych"
e2e_wait_for "Fluid: Moist air"
e2e_send NPage
e2e_wait_for "Enter Dry bulb or Humidity ratio first"
type_state 25 3 50
type_state 35 1 20
e2e_wait_for " 35.000   "
e2e_send Home
table=$(e2e_screen)
e2e_send F2
e2e_wait_for "Psychrometric chart, 101.325 kPa" || e2e_fail "psychrometric chart shown"
chart=$(e2e_screen)
grep -qF "W, kg/kg dry air" <<<"$chart" || e2e_fail "psych: humidity axis"
grep -qF "Tdb, Deg C" <<<"$chart" || e2e_fail "psych: dry-bulb axis"
grep -qF "50%" <<<"$chart" || e2e_fail "psych: relative humidity lines"
grep -qF "Twb 20" <<<"$chart" || e2e_fail "psych: wet-bulb lines"
e2e_send F2
e2e_wait_for "Enter = Enter Value; Del = Erase; F2 = Chart; F3 = More; End = Quit" || e2e_fail "psych: table back"
e2e_expect_eq "psych table after F2 F2" "$table" "$(e2e_screen)"
e2e_stop

echo "--- ASCII where the terminal is not UTF-8"
cat >"$E2E_DIR/latin" <<WRAP
#!/bin/bash
export LANG=C LC_ALL=C
exec "$BIN/R134a"
WRAP
chmod +x "$E2E_DIR/latin"
e2e_start "$E2E_DIR/latin"
e2e_wait_for "Fluid: R134a"
e2e_send NPage
e2e_wait_for "Enter Temperature or Pressure value first"
type_state 0 6 1
e2e_wait_for "1.0000"
e2e_send F2
e2e_wait_for "R134a p-h chart, SI" || e2e_fail "ASCII p-h chart shown"
chart=$(e2e_screen)
grep -qF '*' <<<"$chart" || e2e_fail "ASCII: dome marks"
[[ "$chart" != *⣀* ]] || e2e_fail "ASCII: no braille"
e2e_send Escape
e2e_wait_for "F2 = Chart" || e2e_fail "ASCII: table back"
e2e_stop

e2e_finish
