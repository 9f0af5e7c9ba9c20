#!/usr/bin/env bash
# The installed props command with values as people type them: numbers in
# exponent notation on the command line, in table options and in a batch;
# reasons that name the value whatever the order; states next to the
# critical point of water and moist air with a wet bulb on ice.
# Usage: props_input_test.sh BUILD-DIR
set -u
source "$(dirname "$0")/harness.sh"

source "$(dirname "$0")/installed_props.sh" "$1"
# The data line of a one-state CSV output.
row() { sed -n 2p "$tmp/out"; }

# --- Exponent notation reads as the number it writes.
for pair in "R134a T=25 P=1e-1|R134a T=25 P=0.1" "Psych Tdb=-30 W=9.33519e-05|Psych Tdb=-30 W=0.0000933519" \
            "Steam T=3e2 P=.5e1|Steam T=300 P=5" "R12 T=-1e1 x=5.E-1|R12 T=-10 x=0.5"; do
  with="${pair%%|*}" plain="${pair##*|}"
  # shellcheck disable=SC2086
  e2e_expect_eq "status of $with" 0 "$(run $with)"
  got=$(row)
  # shellcheck disable=SC2086
  run $plain >/dev/null
  e2e_expect_eq "$with as $plain" "$(row)" "$got"
done
e2e_expect_eq "table step" 0 "$(run Steam --table saturation-T --from 0.01 --to 100 --step 1e1)"
e2e_expect_eq "table rows" 10 "$(($(wc -l <"$tmp/out") - 1))"
e2e_expect_eq "pressure option" 0 "$(run Psych --pressure 1.01325e2 Tdb=25 RH=50)"
e2e_expect_eq "pressure option row" "25.000,17.889,13.864,50.000,0.0098810,50.322,0.85804,moist air," "$(row)"
printf 'T,P\n2.5e1,1e-1\n' >"$tmp/batch.csv"
e2e_expect_eq "batch status" 0 "$(run R134a --batch "$tmp/batch.csv")"
e2e_expect_eq "batch row" "25.000,0.10000,0.2380,252.22,276.03,1.10455,,superheated vapour," "$(row)"
# A text that stops inside its exponent is not a number.
e2e_expect_eq "unfinished exponent" 1 "$(run R134a T=25 P=1e)"

# --- Reasons that do not depend on the order of typing; a quality outside 0..1.
reason() { sed -n 2p "$tmp/out" | sed 's/.*,Invalid,,//'; }
for pair in "T=300 P=-1|P = -1 MPa is below the entry range, above 0" \
            "T=300 P=200|P = 200 MPa is above the entry range, up to 100 MPa" \
            "T=3000 P=1|T = 3000 Deg C is above the entry range, up to 2000 Deg C"; do
  values="${pair%%|*}" expected="${pair##*|}"
  # shellcheck disable=SC2086
  e2e_expect_eq "status of Steam $values" 1 "$(run Steam $values)"
  e2e_expect_eq "reason of Steam $values" "\"$expected\"" "$(reason)"
  reversed="${values#* } ${values%% *}"
  # shellcheck disable=SC2086
  run Steam $reversed >/dev/null
  e2e_expect_eq "reason of Steam $reversed" "\"$expected\"" "$(reason)"
done
e2e_expect_eq "quality above 1" 1 "$(run Steam T=100 x=1.5)"
e2e_expect_eq "quality above 1 reason" "the quality must be 0 to 1" "$(reason)"

# --- Steam next to the critical point, and moist air with a wet bulb on ice.
e2e_expect_eq "critical band by P" 0 "$(run Steam P=22.063999 h=1800)"
e2e_expect_eq "critical band by P row" "367.35,22.064,0.0019193,1757.65,1800.00,3.96665,Comp Liq,compressed liquid," "$(row)"
e2e_expect_eq "critical band by T" 0 "$(run Steam T=373.94599 v=0.002)"
e2e_expect_eq "critical band by T pressure" "24.174" "$(row | cut -d, -f2)"
e2e_expect_eq "end of the saturation line" 0 "$(run Steam T=373.946 x=0)"
e2e_expect_eq "ice wet bulb" 0 "$(run Psych Tdb=3 Twb=-0.1)"
e2e_expect_eq "ice wet bulb humidity" "0.0026356" "$(row | cut -d, -f5)"

[ "$E2E_FAILURES" -eq 0 ] || exit 1
echo "props input: all passed"
