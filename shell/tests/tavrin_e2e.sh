#!/usr/bin/env bash
# The main program end to end on a display of its own (run under xvfb-run): start-up, a second
# start, a hot key, the close command, and nothing left grabbed afterwards.
# Usage: tavrin_e2e.sh <program directory> <grab_check>
set -uo pipefail
bin=$(cd "$1" && pwd)
grab_check=$2
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cd "$work"
for name in hvtdu nomtdu tdviet; do  # the shipped dictionaries when they are built
  cp "$bin/$name.dat" . 2> /dev/null || touch "$name.dat"
done

failures=0
check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
wait_for_window() {  # wait_for_window <title> -> its id
  timeout 10 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1
}

"$bin/tavrin" > "$work/first.log" 2>&1 &
pid=$!
main=$(wait_for_window '^Việt Tavrin 2004$')
check "the main window is shown" test -n "$main"
check "the help files have their working names" test -f hvtdu.chm -a -f nomtdu.chm -a -f tdviet.chm
check "the hot keys are grabbed while it runs" bash -c "! '$grab_check' > /dev/null"

# A second start shows its message and leaves the first alone.
"$bin/tavrin" > "$work/second.log" 2>&1 &
second=$!
box=$(wait_for_window '^VietTavrinU2004 Thong bao$')
check "a second start shows its message" test -n "$box"
xdotool windowfocus --sync "$box" key Return 2>/dev/null
for _ in $(seq 50); do kill -0 $second 2>/dev/null || break; sleep 0.1; done
check "the second start ends when its message is closed" bash -c "! kill -0 $second 2>/dev/null"
check "the first keeps running" kill -0 $pid

# Control+Alt+M cycles the mode: Telex->Han becomes Telex->Nom, which the close saves.
xdotool key ctrl+alt+m
sleep 0.5

# The close command: the toolbar's "Quit", answered OK.
touch temp.htm
xdotool mousemove --window "$main" 283 16 click 1
question=$(wait_for_window '^Việt Tavrin 2004 on Browser$')
check "Quit asks first" test -n "$question"
xdotool windowfocus --sync "$question" key Return 2>/dev/null
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
check "the close command ends the program" bash -c "! kill -0 $pid 2>/dev/null"
wait $pid
check "with exit status 0" test $? -eq 0
ini=$XDG_CONFIG_HOME/VietTavrinU2004.ini
check "the settings are saved" grep -q '^\[Settings\]' "$ini"
check "with the mode the hot key chose" grep -q '^Present%20IME=Telex->Nom$' "$ini"
check "and the character set" grep -q '^VN%20Code=Unicode$' "$ini"
check "temp.htm is deleted" test ! -e temp.htm
check "nothing is left grabbed" "$grab_check" candidate
# Without its keyboard-hook library the program names the file and ends.
mkdir -p "$work/alone"
cp "$bin/tavrin" "$work/alone/"
(cd "$work/alone" && LD_LIBRARY_PATH= ./tavrin > "$work/alone.log" 2>&1) &
alone=$!
box=$(wait_for_window '^Việt Tavrin thông báo$')
check "a missing hook library is reported" test -n "$box"
xdotool windowfocus --sync "$box" key Return 2>/dev/null
wait $alone
check "and the program ends with status 1" test $? -eq 1
check "showing no main window" bash -c "! xdotool search --onlyvisible --name '^Việt Tavrin 2004$' >/dev/null"

if [ $failures -ne 0 ]; then
  echo "--- settings file"; cat "$ini" 2>/dev/null
  echo "--- program output"; cat "$work/first.log"
fi
exit $failures
