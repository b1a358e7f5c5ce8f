#!/usr/bin/env bash
# The guide from the main window, end to end on a display of its own (run under xvfb-run) with
# openbox: the toolbar's "?" starts hh from the program directory, whose window shows the
# guide's contents and its first page.
# Usage: help_e2e.sh <program directory> [screenshot directory]
set -uo pipefail
source "$(dirname "$0")/../../../ime/tests/typing_desktop.sh"
traced_desktop_start "$1" "${2:-}"
readonly guide_title='^Việt Tavrin 2004 - Trợ giúp$'

start_tavrin False "Telex->Han" "$work/tavrin.log"
main=$(window_of "$main_title")
activate "$main"
# "?" is the seventh of the toolbar's nine buttons.
xdotool mousemove --window "$main" 216 16 click 1
guide=$(wait_for_window "$guide_title")
check "the toolbar's ? opens the guide in hh" test -n "$guide"
grep -P '\tstart\t' "$TAVRIN_TRACE"
check "the trace names the command line started" \
  grep -qP '\tstart\thh\.exe tvhelp\.chm$' "$TAVRIN_TRACE"
check "hh runs from the program directory" pgrep -f "^$work/bin/hh tvhelp\.chm$" > /dev/null
sleep 1  # the first page's layout
shot guide
[ -n "$guide" ] && xdotool windowclose "$guide" 2>/dev/null
wait_for "hh to end" window_gone "$guide_title"
check "closing its window ends hh" window_gone "$guide_title"

# A missing file is named in a message, and hh ends.
./hh missing.chm > "$work/hh.log" 2>&1 &
missing=$!
started_pids+=($missing)
box=$(wait_for_window '^hh$')
check "a missing file is named in a message" test -n "$box"
shot missing
xdotool windowactivate --sync "$box" key Return 2>/dev/null
wait_for "hh to end" process_gone "$missing"
check "hh ends once the message is closed" process_gone "$missing"

exit $failures
