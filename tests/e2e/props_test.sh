#!/usr/bin/env bash
# The installed props command: one state in each format, an invalid state,
# usage errors, a batch with a malformed line (from a file and from standard
# input), textbook tables, and in a tmux pane what needs a terminal: the
# table format by default and the progress bar of a long batch.
# Usage: props_test.sh BUILD-DIR
set -u
source "$(dirname "$0")/harness.sh"

source "$(dirname "$0")/installed_props.sh" "$1"

header='T [Deg C],P [MPa],v [m3/kg],u [kJ/kg],h [kJ/kg],s [kJ/kg-K],x,phase,reason'

# --- One state.
e2e_expect_eq "csv status" 0 "$(run R134a T=0 x=1)"
e2e_expect_eq "csv state" "$header
0.0000,0.29269,0.06935,229.81,250.11,0.93005,1.0000,saturated vapour," "$(out)"
e2e_expect_eq "csv state stderr" "" "$(err)"
e2e_expect_eq "either order" 0 "$(run r134a x=1 t=0)"
e2e_expect_eq "either order output" "$header
0.0000,0.29269,0.06935,229.81,250.11,0.93005,1.0000,saturated vapour," "$(out)"

e2e_expect_eq "table status" 0 "$(run R12 --units English P=100 h=90 --format table)"
e2e_expect_eq "table state" "   T,     |     P,     |     v,     |    u,    |    h,    |    s,    |    x
 Deg F    |    psia    |  ft3/lbm   | Btu/lbm  | Btu/lbm  | Btu/lbm-R|
----------+------------+------------+----------+----------+----------+---------
 104.25   | 100.00     | 0.4392     | 81.868   | 90.000   | 0.17236  |
    superheated vapour" "$(out)"

e2e_expect_eq "json status" 0 "$(run R134a --format json P=5 T=20)"
# Full precision is the model's: its digits are not pinned here, its shape is.
num='-?[0-9][0-9.e+-]*'
[[ "$(out)" =~ ^\{\"substance\":\"R134a\",\"unitSystem\":\"SI\",\"reference\":\"h\ =\ 0\ and\ s\ =\ 0\ for\ the\ saturated\ liquid\ at\ -40.0\ C\",\"valid\":true,\"phase\":\"compressed\ liquid\ \(saturated-liquid\ approximation\)\",\"reason\":null,\"values\":\{\"T\":20,\"P\":5,\"v\":$num,\"u\":$num,\"h\":$num,\"s\":$num,\"x\":null\},\"texts\":\{\"T\":\"20.000\",\"P\":\"5.0000\",\"v\":\"0.0008164\",\"u\":\"78.356\",\"h\":\"82.438\",\"s\":\"0.29866\",\"x\":\"CL\ Approx\"\},\"units\":\{\"T\":\"Deg\ C\",\"P\":\"MPa\",\"v\":\"m3/kg\",\"u\":\"kJ/kg\",\"h\":\"kJ/kg\",\"s\":\"kJ/kg-K\",\"x\":\"\"\}\}$ ]] ||
  e2e_fail "json state: $(out)"

e2e_expect_eq "precise status" 0 "$(run R134a --precise P=1 h=400)"
line=$(out | sed -n 2p)
[[ "$line" == 161.49*,1,0.0335897*,366.41*,400,1.263494*,,superheated\ vapour, ]] ||
  e2e_fail "precise csv line: $line"

e2e_expect_eq "invalid status" 1 "$(run R134a T=300 x=1)"
e2e_expect_eq "invalid row" ",,,,,,Invalid,,\"T = 300 Deg C is above the entry range, up to 240 Deg C\"" \
  "$(out | sed -n 2p)"
e2e_expect_eq "invalid json" 1 "$(run R134a T=300 x=1 --format json)"
out | grep -qF '"valid":false,"phase":null,"reason":"T = 300 Deg C is above the entry range, up to 240 Deg C"' ||
  e2e_fail "invalid json: $(out)"
e2e_expect_eq "quality above 1" 1 "$(run Steam T=100 x=1.5)"
e2e_expect_eq "quality above 1 row" ",,,,,,Invalid,,the quality must be 0 to 1" "$(out | sed -n 2p)"

# --- Moist air at a barometric pressure, an ideal gas per mole.
e2e_expect_eq "psych status" 0 "$(run Psych --pressure 84.5 Tdb=30 Twb=20)"
e2e_expect_eq "psych state" "Tdb [Deg C],Twb [Deg C],Tdp [Deg C],RH [%],W [kg/kg dry air],h [kJ/kg dry air],v [m3/kg dry air],phase,reason
30.000,20.000,15.803,42.290,0.013503,64.705,1.0521,moist air," "$(out)"
e2e_expect_eq "gas status" 0 "$(run Gas --gas CO2 --basis mole h=20000)"
e2e_expect_eq "gas state" "T [K],h [kJ/kmol],u [kJ/kmol],s0 [kJ/kmol-K],Pr,vr,cp [kJ/kmol-K],phase,reason
551.45,20000.,15415.,239.21,29.079,54.425,46.097,carbon dioxide," "$(out)"

# --- Usage errors: one line, status 2.
for args in "Brine T=0 x=1" "R134a T=0 y=1" "R134a T= x=1" "R134a T=0" "R134a --bogus T=0 x=1" \
  "R134a --units" "R134a --table saturation-T --from 0" "Psych --pressure 130 Tdb=25 RH=50" "Gas --gas Xe T=300" \
  "R134a --basis mole T=0 x=1"; do
  # shellcheck disable=SC2086
  status=$(run $args)
  e2e_expect_eq "usage status: $args" 2 "$status"
  e2e_expect_eq "usage lines: $args" 1 "$(err | wc -l)"
  [[ "$(err)" == "props: "* ]] || e2e_fail "usage message of $args: $(err)"
done

# --- Help, version, list.
e2e_expect_eq "help status" 0 "$(run --help)"
out | grep -q "^Exit status:" || e2e_fail "--help documents no exit status"
out | grep -qF "props R134a --table superheated --at P=0.5" || e2e_fail "--help has no table example"
e2e_expect_eq "version" 0 "$(run --version)"
[[ "$(out)" == "props "[0-9]* ]] || e2e_fail "version: $(out)"
e2e_expect_eq "list" 0 "$(run --list)"
out | grep -qF "R12  Refrigerant-12" || e2e_fail "list: $(out)"
out | grep -qF "Psych  Moist air" || e2e_fail "list has no Psych: $(out)"
out | grep -qF "Gas  Ideal gases" || e2e_fail "list has no Gas: $(out)"

# --- A batch with a malformed line, from a file and from standard input.
printf 'T,0,x,1\nP,1,h,400\nT,0,y,1\nT,300,x,1\r\nx,0.25,T,-20\n' >"$tmp/states.csv"
expected="$header
0.0000,0.29269,0.06935,229.81,250.11,0.93005,1.0000,saturated vapour,
161.49,1.0000,0.03359,366.41,400.00,1.26349,,superheated vapour,
,,,,,,Invalid,,\"malformed line: unknown property 'y' (R134a has T, P, v, u, h, s, x)\"
,,,,,,Invalid,,\"T = 300 Deg C is above the entry range, up to 240 Deg C\"
-20.000,0.13268,0.03741,73.492,78.456,0.31381,0.2500,saturated mixture,"
e2e_expect_eq "batch status" 1 "$(run R134a --batch "$tmp/states.csv")"
e2e_expect_eq "batch output" "$expected" "$(out)"
e2e_expect_eq "batch message" "props: $tmp/states.csv:3: unknown property 'y' (R134a has T, P, v, u, h, s, x)" "$(err)"
e2e_expect_eq "batch from standard input" 1 "$("$props" R134a --batch - --jobs 3 <"$tmp/states.csv" >"$tmp/out" 2>"$tmp/err"; echo $?)"
e2e_expect_eq "batch from standard input output" "$expected" "$(out)"
e2e_expect_eq "batch from standard input message" "props: standard input:3: unknown property 'y' (R134a has T, P, v, u, h, s, x)" "$(err)"
printf 'P,h\n1,400\n0.2,234.56\n' >"$tmp/header.csv"
e2e_expect_eq "batch with a header" 0 "$(run R134a --batch "$tmp/header.csv" --format json)"
e2e_expect_eq "batch with a header rows" 2 "$(out | grep -c '"valid":true,"phase":"')"
e2e_expect_eq "batch with a header stderr" "" "$(err)"

# --- Textbook tables.
e2e_expect_eq "saturation-T status" 0 "$(run R134a --table saturation-T --from -40 --to 100 --step 5)"
e2e_expect_eq "saturation-T header" "T [Deg C],P [MPa],vf [m3/kg],vg [m3/kg],uf [kJ/kg],ug [kJ/kg],hf [kJ/kg],hfg [kJ/kg],hg [kJ/kg],sf [kJ/kg-K],sg [kJ/kg-K],reason" "$(out | head -1)"
e2e_expect_eq "saturation-T rows" 30 "$(out | wc -l)"
e2e_expect_eq "saturation-T at 0 C" "0.0000,0.29269,0.0007730,0.06935,51.201,229.81,51.427,198.68,250.11,0.20268,0.93005," \
  "$(out | grep '^0.0000,')"
e2e_expect_eq "saturation-P above critical" 0 "$(run R12 --table saturation-P --from 1 --to 5 --step 2 --format table)"
e2e_expect_eq "saturation-P ends at the critical point" 5 "$(out | wc -l)"
e2e_expect_eq "saturation-P rows left out" "props: the row at 5 MPa was left out: above the critical point there is no saturated liquid or vapour" "$(err)"
e2e_expect_eq "superheated status" 0 "$(run R134a --table superheated --at P=0.5 --from 0 --to 200 --step 10 --format json)"
e2e_expect_eq "superheated rows" 21 "$(out | wc -l)"
e2e_expect_eq "superheated vapour rows" 19 "$(out | grep -c '"phase":"superheated vapour"')"

# --- On a terminal: the table format by default, in box characters.
e2e_start "$props" R134a T=0 x=1
e2e_expect_eq "terminal status" 0 "$(e2e_wait_exit)"
e2e_expect_eq "terminal heading" "   T,     │     P,     │     v,     │    u,    │    h,    │    s,    │    x" "$(e2e_row 1)"
e2e_expect_eq "terminal row" " 0.0000   │ 0.29269    │ 0.06935    │ 229.81   │ 250.11   │ 0.93005  │1.0000" "$(e2e_row 4)"
e2e_expect_eq "terminal phase" "    saturated vapour" "$(e2e_row 5)"
# A textbook table wider than the terminal comes in blocks that fit it.
e2e_start "$props" Steam --table saturation-P --from 1 --to 2 --step 1
e2e_expect_eq "terminal blocks status" 0 "$(e2e_wait_exit)"
e2e_expect_eq "terminal blocks first" "     P,     │    T,    │    vf,     │    vg,     │   uf,    │   ug," "$(e2e_row 1)"
e2e_expect_eq "terminal blocks second" "     P,     │   hf,    │   hfg,   │   hg,    │   sf,    │   sg," "$(e2e_row 7)"

# --- The progress bar of a batch that takes more than a second: shown on a
# terminal, absent when standard error is a file. The rows are as many as
# one thread solves in three seconds or more on this machine (a first guess
# from a short run, doubled while the batch still ends within 3 s), so that
# the bar, shown after the first second, stays up for the poll to see even
# when the machine runs faster at the second run than it did at the first.
gen() { awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "T,%.2f,s,%.4f\n", -50 + (i % 150), 0.3 + (i % 97) / 100 }'; }
elapsed_ms() {  # FILE: milliseconds of a one-thread batch over FILE, output in $tmp/out and $tmp/err
  local t0 t1
  t0=$(date +%s%N)
  "$props" R134a --batch "$1" --jobs 1 >"$tmp/out" 2>"$tmp/err"
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}
gen 4000 >"$tmp/long.csv"
rows=$((4000 * 4000 / ($(elapsed_ms "$tmp/long.csv") + 1) + 1))
for _ in 1 2 3 4 5; do
  gen "$rows" >"$tmp/long.csv"
  ms=$(elapsed_ms "$tmp/long.csv")
  ((ms >= 3000)) && break
  rows=$((rows * 2))
done
e2e_expect_eq "no bar without a terminal: stderr" "" "$(err)"
e2e_expect_eq "long batch rows" $((rows + 1)) "$(out | wc -l)"
e2e_stop
e2e_tmux new-session -d -s e2e -x 100 -y 5 -- bash -c \
  "LC_ALL=C '$props' R134a --batch '$tmp/long.csv' --jobs 1 >'$tmp/bar.csv'; echo status=\$?; exec sleep 600"
e2e_wait_for "props: [" 20 && e2e_wait_for "rows" 5
e2e_wait_for "status=0" 60
e2e_screen | grep -qF "props: [" && e2e_fail "the bar is not cleared at the end: $(e2e_screen)"
cmp -s "$tmp/bar.csv" "$tmp/out" || e2e_fail "the batch on a terminal wrote other rows"

# --- A chart as a picture file: the dome of R134a on a p-h chart in SVG.
e2e_expect_eq "chart status" 0 "$(run chart R134a --type ph -o "$tmp/x.svg")"
e2e_expect_eq "chart stderr" "" "$(err)"
[[ "$(head -c 5 "$tmp/x.svg" 2>/dev/null)" == "<?xml" || "$(head -c 4 "$tmp/x.svg" 2>/dev/null)" == "<svg" ]] ||
  e2e_fail "chart file is not SVG: $(head -c 80 "$tmp/x.svg" 2>/dev/null)"

e2e_finish
