#!/usr/bin/env bash
# End-to-end checks of the terminal layer with the real programs: terminals
# that are refused, the size taken from the terminal itself (24 rows, LINES
# and COLUMNS), waiting on the "too small" notice, the signals that end a
# program, and the alternate screen kept across hand-overs.
# Usage: terminal_test.sh DIR PROBE
#   DIR holds driver, R134a and R12; PROBE is the screen probe program.
set -u
source "$(dirname "$0")/harness.sh"

BIN="$E2E_DIR/bin"
mkdir -p "$BIN"
cp "$1/driver" "$1/R134a" "$1/R12" "$2" "$BIN/"
DRIVER="$BIN/driver"
PROBE="$BIN/$(basename "$2")"

TITLE='                             VELKARION'
STEAM_HIGHLIGHTED='                     > Steam                 Ideal Gases'
MENU_HELP='         Cursor Keys = Change Option; Enter = Select Highlighted Option'

# The title screen of the menu on a terminal of ROWS rows (24 or 25).
expected_title_screen() {
  printf '\n%s\n' "$TITLE"
  printf '                                   Version 2.0\n'
  printf '\n\n\n'
  printf '                           Select one of the following:\n'
  printf '\n\n'
  printf '%s\n' "$STEAM_HIGHLIGHTED"
  printf '\n'
  printf '                       Refrigerant-12        Psychrometrics\n'
  printf '\n'
  printf '                       Refrigerant-134a      Quit\n'
  printf '\n'
  printf '                       Fluids\n'
  printf '\n\n\n\n\n\n\n'
  (($1 == 25)) && printf '\n'
  printf '%s\n' "$MENU_HELP"
}

echo "--- terminals that cannot show the picture are refused, nothing drawn"
expect_refused() {  # WHAT STDERR COMMAND...
  local what=$1 message=$2
  shift 2
  e2e_start "$@"
  e2e_expect_eq "$what: status" 2 "$(e2e_wait_exit)"
  e2e_expect_eq "$what: the reason" "$message" "$(e2e_stderr)"
  e2e_expect_eq "$what: nothing drawn" "" "$(e2e_screen | tr -d ' \n')"
  e2e_expect_eq "$what: main screen" 0 "$(e2e_pane '#{alternate_on}')"
}
expect_refused "TERM=dumb" \
  'driver: cannot use the terminal: terminal type "dumb" cannot place the cursor at a given row and column' \
  env TERM=dumb "$DRIVER"
expect_refused "TERM=dumb, a fluid program" \
  'R12: cannot use the terminal: terminal type "dumb" cannot place the cursor at a given row and column' \
  env TERM=dumb "$BIN/R12"
expect_refused "TERM unset" 'driver: cannot use the terminal: TERM is not set' env -u TERM "$DRIVER"
expect_refused "TERM empty" 'driver: cannot use the terminal: TERM is not set' env TERM= "$DRIVER"
expect_refused "unknown type" 'driver: cannot use the terminal: unknown terminal type "no-such-terminal"' \
  env TERM=no-such-terminal "$DRIVER"
expect_refused "out of file descriptors" \
  "driver: cannot use the terminal: cannot read the description of terminal type \"$E2E_TERM\": Too many open files" \
  bash -c 'ulimit -n 5 && exec "$0"' "$DRIVER"

echo "--- the size is the terminal's own, not LINES and COLUMNS"
e2e_start env LINES=10 COLUMNS=40 "$DRIVER"
e2e_wait_row 2 "$TITLE" || e2e_screen >&2
e2e_expect_eq "LINES=10 COLUMNS=40 in 80x25" "$(expected_title_screen 25)" "$(e2e_screen)"
E2E_WIDTH=40 E2E_HEIGHT=10 e2e_start env LINES=25 COLUMNS=80 "$DRIVER"
e2e_wait_for "Please make the terminal"
e2e_expect_eq "LINES=25 COLUMNS=80 in 40x10: the notice alone" "Please make the terminal at least 80 col" \
  "$(e2e_screen | tr -s '\n')"

echo "--- 80x24: rows 1 to 23 and the key help on row 24"
E2E_HEIGHT=24 e2e_start "$DRIVER"
e2e_wait_row 24 "$MENU_HELP"
e2e_expect_eq "title screen at 24 rows" "$(expected_title_screen 24)" "$(e2e_screen)"
e2e_expect_eq "help colour at 24 rows" 7 "$(e2e_colour_of 24 'Cursor Keys')"
e2e_send Down
e2e_wait_row 12 '                     > Refrigerant-12        Psychrometrics'
e2e_tmux resize-window -t e2e -x 80 -y 25
e2e_wait_row 25 "$MENU_HELP"
e2e_expect_eq "row 24 blank again at 25 rows" "" "$(e2e_row 24)"
e2e_tmux resize-window -t e2e -x 80 -y 24
e2e_wait_row 24 "$MENU_HELP"
e2e_tmux resize-window -t e2e -x 80 -y 23
e2e_wait_for "at least 80 columns by 24 rows"
e2e_send C-c
e2e_expect_eq "status after Ctrl-C" 130 "$(e2e_wait_exit)"

E2E_HEIGHT=24 e2e_start "$BIN/R12"
e2e_wait_for "Fluid: R12"
e2e_expect_eq "fluid program at 24 rows: settings line" \
  "    Fluid: R12        Units: SI         Basis: mass       hf= 0 ref: -40.0 C" "$(e2e_row 2)"
e2e_expect_eq "fluid program at 24 rows: bottom rule" \
  '──────────┴────────────┴────────────┴──────────┴──────────┴──────────┴─────────' "$(e2e_row 23)"
[[ "$(e2e_row 24)" == *"PgDn"* ]] || e2e_fail "fluid program at 24 rows: no key help on row 24: [$(e2e_row 24)]"
e2e_expect_eq "fluid program at 24 rows: cursor on the unit system" "1,29" "$(e2e_pane '#{cursor_y},#{cursor_x}')"
# The table's two help lines share row 24, every key named.
e2e_send PageDown
e2e_wait_row 24 "Cursors, Enter, Del = Edit; PgUp = Units; F2 Chart; F3 More; F4 Cycle; End Quit" ||
  e2e_fail "fluid program at 24 rows: the table's key help"
e2e_send C-c
e2e_wait_exit >/dev/null

echo "--- 80x24: the one-line key help of a program"
COMPACT="one-line help of rows 24 and 25$(printf '.%.0s' {1..45})cut"
E2E_HEIGHT=24 e2e_start "$PROBE"
e2e_wait_row 24 "$COMPACT"
e2e_expect_eq "rows 1 to 23 unmoved" "$(printf 'row %d\n' {1..23})" "$(e2e_screen | head -23)"
e2e_expect_eq "one-line help in the base colour" 7 "$(e2e_colour_of 24 one-line)"
e2e_tmux resize-window -t e2e -x 80 -y 25
e2e_wait_row 25 "help of row 25"
e2e_expect_eq "row 24 at 25 rows" "help of row 24" "$(e2e_row 24)"
e2e_expect_eq "help colour at 25 rows" 15 "$(e2e_colour_of 24 help)"
e2e_tmux resize-window -t e2e -x 80 -y 24
e2e_wait_row 24 "$COMPACT"
e2e_send h   # no one-line help: row 24 as drawn
e2e_wait_row 24 "help of row 24"
e2e_send b   # row 24 blank: row 25 takes its place
e2e_wait_row 24 "help of row 25"
e2e_expect_eq "row 25 shown in its own colour" 15 "$(e2e_colour_of 24 help)"
e2e_send q
e2e_expect_eq "probe status" 0 "$(e2e_wait_exit)"

echo "--- waiting on the notice with an escape sequence begun never busy-loops"
for start in "1b" "1b 5b"; do
  e2e_start "$DRIVER"
  e2e_wait_row 10 "$STEAM_HIGHLIGHTED"
  # The key and the shrink arrive together, so the decoder still holds the
  # start of a sequence when the notice goes up.
  # shellcheck disable=SC2086
  e2e_tmux send-keys -t e2e -H $start \; resize-window -t e2e -x 60 -y 20
  e2e_wait_for "Please make the terminal at least 80 columns"
  cpu=$(e2e_cpu_percent 2)
  echo "CPU on the notice after $start: ${cpu} %"
  ((cpu < 20)) || e2e_fail "busy-waits on the notice after $start: ${cpu} % of a processor"
  e2e_tmux resize-window -t e2e -x 80 -y 25
  e2e_wait_row 2 "$TITLE"
  e2e_send Down
  e2e_wait_row 12 '                     > Refrigerant-12        Psychrometrics'
done

echo "--- every signal that ends the program gives the terminal back"
for signal in USR1 USR2 ALRM PIPE VTALRM PROF IO PWR STKFLT RTMIN RTMAX XCPU XFSZ SYS TRAP; do
  e2e_start "$DRIVER"
  e2e_wait_row 10 "$STEAM_HIGHLIGHTED"
  kill -s "$signal" "$(e2e_pid)"
  e2e_expect_eq "status after SIG$signal" $((128 + $(kill -l "$signal"))) "$(e2e_wait_exit)"
  e2e_expect_terminal_restored "SIG$signal"
done

echo "--- the alternate screen is kept across hand-overs, left when the suite ends"
LEAVE=$(tput -T "$E2E_TERM" rmcup | head -c 8)   # ESC [ ? 1 0 4 9 l
leaves() { grep -aoF -- "$LEAVE" "$E2E_DIR/output" 2>/dev/null | wc -l; }
left_once() { (($(leaves) >= 1)); }
e2e_start "$DRIVER"
e2e_wait_row 10 "$STEAM_HIGHLIGHTED"
e2e_record_output "$E2E_DIR/output"
e2e_send Down Enter
e2e_wait_for "Fluid: R12"
e2e_expect_eq "alternate screen in R12" 1 "$(e2e_pane '#{alternate_on}')"
e2e_send NPage
e2e_wait_for "Enter Temperature or Pressure value first"
e2e_send End
e2e_wait_row 10 "$STEAM_HIGHLIGHTED"
e2e_send Down Down Enter
e2e_wait_for "Type any key to continue"
e2e_send x
e2e_wait_for "Fluid: R134a"
e2e_send NPage
e2e_wait_for "Enter Temperature or Pressure value first"
e2e_send End
e2e_wait_row 10 "$STEAM_HIGHLIGHTED"
e2e_expect_eq "main screen never shown during four hand-overs" 0 "$(leaves)"
e2e_send Right Up Enter
e2e_expect_eq "status after Quit" 0 "$(e2e_wait_exit)"
e2e_poll 5 left_once
e2e_expect_eq "main screen back once, when the suite ends" 1 "$(leaves)"
e2e_expect_terminal_restored "end of the suite"

echo "--- a hand-over that fails after the terminal was handed over still ends sanely"
printf 'not a program\n' >"$BIN/Steam"
chmod +x "$BIN/Steam"
e2e_start "$DRIVER"
e2e_wait_row 10 "$STEAM_HIGHLIGHTED"
e2e_send Enter
e2e_expect_eq "status after a failed exec" 1 "$(e2e_wait_exit)"
[[ "$(e2e_stderr)" == "driver: cannot start Steam: "*"/Steam: Exec format error" ]] ||
  e2e_fail "reason not given: [$(e2e_stderr)]"
e2e_expect_eq "one line on standard error" 1 "$(e2e_stderr | wc -l)"
e2e_expect_eq "screen after the failed exec" "" "$(e2e_screen | tr -d ' \n')"
e2e_expect_terminal_restored "failed exec"
rm -f "$BIN/Steam"

e2e_finish
