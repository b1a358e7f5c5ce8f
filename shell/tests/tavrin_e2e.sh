#!/usr/bin/env bash
# The main program end to end on a display of its own (run under xvfb-run): start-up, a second
# start, a hot key, the close command, and nothing left grabbed afterwards.
# Usage: tavrin_e2e.sh <program directory> <grab_check>
source "$(dirname "$0")/program_home.sh"
program_home "$1"
grab_check=$2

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

finish "$ini"
