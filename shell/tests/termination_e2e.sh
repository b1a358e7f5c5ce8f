#!/usr/bin/env bash
# Termination signals end the main program end to end (run under xvfb-run), within a second, in
# each state: a message box open before the main loop runs (a second copy's notice), the main
# loop running, and a message box open in it (the close question). Once started, the program
# ends as its close command ends it: settings saved, temp.htm deleted, nothing left grabbed, no
# lock left behind.
# Usage: termination_e2e.sh <program directory> <grab_check>
source "$(dirname "$0")/program_home.sh"
program_home "$1"
grab_check=$2
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# signal_and_wait <signal> <pid>: sends it, waits at most 5 s; sets $took (ms) and $status
signal_and_wait() {
  local start
  start=$(now_ms)
  kill -s "$1" "$2"
  for _ in $(seq 500); do kill -0 "$2" 2> /dev/null || break; sleep 0.01; done
  took=$(($(now_ms) - start))
  if kill -0 "$2" 2> /dev/null; then status=running; else wait "$2"; status=$?; fi
  echo "  $1: ended after $took ms with status $status"
}
start_program() {  # start_program <log> -> $pid, $main
  "$bin/tavrin" > "$1" 2>&1 &
  pid=$!
  main=$(wait_for_window '^Việt Tavrin 2004$')
}

for signal in TERM INT HUP; do
  echo "--- SIG$signal"
  rm -f "$ini"
  start_program "$work/first-$signal.log"
  check "the main window is shown" test -n "$main"

  # Before the main loop: a second copy's notice.
  "$bin/tavrin" > "$work/second-$signal.log" 2>&1 &
  second=$!
  box=$(wait_for_window '^VietTavrinU2004 Thong bao$')
  check "a second copy shows its notice" test -n "$box"
  signal_and_wait "$signal" $second
  check "the second copy with its notice open ends within a second" test "$took" -lt 1000
  check "with status 0" test "$status" = 0
  check "and the first keeps running, its lock in place" bash -c "kill -0 $pid && test -f '$lock'"

  # In the main loop (with the close question open, but for SIGHUP): the mode chosen by
  # Control+Alt+M is saved.
  xdotool key ctrl+alt+m
  sleep 0.3
  touch temp.htm
  if [ "$signal" != HUP ]; then
    xdotool mousemove --window "$main" 283 16 click 1
    check "the close question is open" test -n "$(wait_for_window '^Việt Tavrin 2004 on Browser$')"
  fi
  signal_and_wait "$signal" $pid
  check "the program ends within a second" test "$took" -lt 1000
  check "with status 0" test "$status" = 0
  check "its settings saved as the close command saves them" grep -q '^Present%20IME=Telex->Nom$' "$ini"
  check "temp.htm deleted" test ! -e temp.htm
  check "its lock gone" test ! -e "$lock"
  check "nothing left grabbed" "$grab_check" candidate
done

finish
