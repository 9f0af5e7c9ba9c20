#!/usr/bin/env bash
# A signal during a hand-over: the key that hands the terminal to the next
# program is typed, and INT, TERM or QUIT is sent at a random moment around
# the replacement of the process (in the program leaving, just after the
# exec, while the new program starts and takes the terminal). Every time the
# suite ends by that signal with the terminal given back: main screen, line
# mode, echo, cursor shown. The signal is never lost either: the program it
# reached does not carry on.
# Usage: handover_signal_test.sh DIR PROBE [ROUNDS [SEED]]
#   DIR holds driver, R134a and R12; PROBE is the screen probe program;
#   ROUNDS hand-overs are signalled (90 unless given), SEED makes the
#   moments repeatable.
set -u
source "$(dirname "$0")/harness.sh"

BIN="$E2E_DIR/bin"
mkdir -p "$BIN"
cp "$1/driver" "$1/R134a" "$1/R12" "$2" "$BIN/"
PROBE="$BIN/$(basename "$2")"
ROUNDS=${3:-90}
SEED=${4:-$$}
RANDOM=$SEED

STEAM_HIGHLIGHTED='                     > Steam                 Ideal Gases'
R12_HIGHLIGHTED='                     > Refrigerant-12        Psychrometrics'
SIGNALS=(INT TERM QUIT)

# The three hand-overs, each made ready to happen on one more key: sets
# `leaving` to the program that is leaving and `key` to the key that makes
# it leave.
ready_menu_to_r12() {
  e2e_start "$BIN/driver"
  e2e_wait_row 10 "$STEAM_HIGHLIGHTED" || return 1
  e2e_send Down
  e2e_wait_row 12 "$R12_HIGHLIGHTED" || return 1
  leaving=driver key=Enter
}
ready_credits_to_r134a() {
  e2e_start "$BIN/driver"
  e2e_wait_row 10 "$STEAM_HIGHLIGHTED" || return 1
  e2e_send Down Down Enter
  e2e_wait_for "Type any key to continue" || return 1
  leaving=driver key=x
}
ready_table_to_menu() {
  e2e_start "$BIN/R12"
  e2e_wait_for "Fluid: R12" || return 1
  leaving=R12 key=End
}
HANDOVERS=(ready_menu_to_r12 ready_credits_to_r134a ready_table_to_menu)

# Reads the program's name from /proc N times: a delay of some tens of
# microseconds a read, with no process started.
spin() {
  local comm i
  for ((i = 0; i < $2; i++)); do read -r comm <"/proc/$1/comm" 2>/dev/null; done
}

# Waits until PID no longer runs the program LEAVING (its name changes at
# the exec), reading the name over and over, or with a short sleep between
# reads (SLEEP=1): on a loaded machine the scheduler wakes a sleeper
# promptly, where a busy loop queues behind other busy work.
wait_exec() {  # PID LEAVING SLEEP
  local comm i
  for ((i = 0; i < 20000; i++)); do
    read -r comm <"/proc/$1/comm" 2>/dev/null || return
    [[ "$comm" == "$2" ]] || return
    (($3)) && read -r -t 0.0002 -u "$IDLE"
  done
}

# Types KEY and signals PID at a random moment of one of four kinds: after a
# random delay from the key (the leaving program, or the replacement under
# way); just after the exec, found by either kind of wait (the new program
# loading, before it has handlers); or a little later (while it takes the
# terminal, or once it has). Sets `moment` to say which, for the report.
fire() {  # PID LEAVING KEY SIGNAL
  local reads
  e2e_send "$3"
  case $((RANDOM % 4)) in
    0) reads=$((RANDOM % 300)) moment="$reads reads after the key"
       spin "$1" "$reads" ;;
    1) reads=$((RANDOM % 5)) moment="$reads reads after the exec"
       wait_exec "$1" "$2" 0 && spin "$1" "$reads" ;;
    2) reads=$((RANDOM % 5)) moment="$reads reads after the exec, found by a sleeping wait"
       wait_exec "$1" "$2" 1 && spin "$1" "$reads" ;;
    3) reads=$((RANDOM % 80)) moment="$reads reads after the exec"
       wait_exec "$1" "$2" 0 && spin "$1" "$reads" ;;
  esac
  kill -s "$4" "$1" 2>/dev/null
}

# Never written: reads from it time out, a short sleep with no process started.
mkfifo "$E2E_DIR/idle"
exec {IDLE}<>"$E2E_DIR/idle"

alternate_left() { [[ "$(e2e_pane '#{alternate_on}')" == 0 ]]; }

echo "--- a signal after the last poll, just before the exec, ends the program leaving"
e2e_start "$PROBE"
e2e_wait_row 1 "row 1"
e2e_send i
e2e_expect_eq "status of the probe" 130 "$(e2e_wait_exit)"
e2e_poll 5 alternate_left
e2e_expect_terminal_restored "signal just before the exec"

echo "--- a signal ignored when the suite started stays ignored across hand-overs"
e2e_start bash -c 'trap "" INT; exec "$0"' "$BIN/driver"
e2e_wait_row 10 "$STEAM_HIGHLIGHTED"
e2e_send Down
e2e_wait_row 12 "$R12_HIGHLIGHTED"
fire "$(e2e_pid)" driver Enter INT
e2e_wait_for "Fluid: R12"
kill -s INT "$(e2e_pid)"
e2e_send End
e2e_wait_row 10 "$STEAM_HIGHLIGHTED"
kill -s TERM "$(e2e_pid)"
e2e_expect_eq "status after SIGTERM" 143 "$(e2e_wait_exit)"
e2e_poll 5 alternate_left
e2e_expect_terminal_restored "ignored SIGINT, then SIGTERM"

echo "--- $ROUNDS hand-overs signalled at random moments (seed $SEED)"

declare -A sent failed
for signal in "${SIGNALS[@]}"; do sent[$signal]=0 failed[$signal]=0; done
failed_rounds=0
started=$SECONDS
for ((round = 0; round < ROUNDS; round++)); do
  signal=${SIGNALS[round % ${#SIGNALS[@]}]}
  handover=${HANDOVERS[(round / ${#SIGNALS[@]}) % ${#HANDOVERS[@]}]}
  $handover || { e2e_fail "$handover: not ready"; continue; }
  before=$E2E_FAILURES
  fire "$(e2e_pid)" "$leaving" "$key" "$signal"
  what="round $round, $handover, SIG$signal, $moment"
  status=$(e2e_wait_exit)
  if [[ "$status" == none ]]; then
    e2e_fail "$what: the signal was lost; screen:"
    e2e_screen >&2
  else
    e2e_expect_eq "$what: status" $((128 + $(kill -l "$signal"))) "$status"
    e2e_poll 5 alternate_left
    e2e_expect_terminal_restored "$what"
  fi
  sent[$signal]=$((sent[$signal] + 1))
  if ((E2E_FAILURES > before)); then
    failed[$signal]=$((failed[$signal] + 1))
    failed_rounds=$((failed_rounds + 1))
    # Each failure waits out a time-out: enough of them prove the fault.
    if ((failed_rounds >= 10)); then
      echo "stopped after round $round: 10 hand-overs failed"
      break
    fi
  fi
done
for signal in "${SIGNALS[@]}"; do
  echo "SIG$signal: ${failed[$signal]} of ${sent[$signal]} hand-overs left the terminal wrong or lost the signal"
done
echo "$((round < ROUNDS ? round + 1 : ROUNDS)) rounds in $((SECONDS - started)) s"

e2e_finish
