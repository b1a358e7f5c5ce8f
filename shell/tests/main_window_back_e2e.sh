#!/usr/bin/env bash
# The main window always comes back, end to end on a display of its own (run under xvfb-run):
# openbox alone, with no task bar and no notification area. Switching the input method on leaves
# the main window as it is there; minimized by the user, a second start of the program brings it
# back, and the second start still says that the program runs.
# Usage: main_window_back_e2e.sh <program directory> [screenshot directory]
set -uo pipefail
source "$(dirname "$0")/../../ime/tests/typing_desktop.sh"
traced_desktop_start "$1" "${2:-}"

# The window manager's view of a window: hidden (iconic) or not, and mapped or not.
hidden() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN; }
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
shown() { ! hidden "$1" && ! iconic "$1" && viewable "$1"; }
minimized() { { hidden "$1" || iconic "$1"; } && ! viewable "$1"; }

start_tavrin False "Telex->Han" "$work/tavrin.log"
main=$(window_of "$main_title")
activate "$main"
check "the main window is shown" shown "$main"

# No notification area: the input method leaves the main window where it is.
ime_on
check "the input method is on" window_shown "$candidate_title"
sleep 0.5
check "with no notification area the input method does not minimize the main window" \
  shown "$main"
# The candidate window opens by the window typed in (here the main window): at its left edge,
# by its bottom edge, not over the middle of it.
near_bottom_of() {  # near_bottom_of <window> <candidate window>
  local X Y WIDTH HEIGHT SCREEN WINDOW left bottom
  eval "$(xdotool getwindowgeometry --shell "$1")"
  left=$X bottom=$((Y + HEIGHT))
  eval "$(xdotool getwindowgeometry --shell "$2")"
  [ $((X - left)) -le 10 ] && [ $((left - X)) -le 10 ] &&
    [ "$Y" -ge $((bottom - HEIGHT - 10)) ] && [ "$Y" -le $((bottom + 40)) ]
}
check "the candidate window opens by the bottom edge of the window typed in" \
  near_bottom_of "$main" "$(window_of "$candidate_title")"
shot candidates
ime_off

# Minimized by the user: no task bar, no tray icon to bring it back.
xdotool windowminimize --sync "$main" 2>/dev/null
wait_for "the main window to be minimized" minimized "$main"
check "the main window is minimized" minimized "$main"
sleep 0.5  # the window manager's iconify animation
shot minimized

# A second start says the program runs, and the running copy comes to the front.
./tavrin > "$work/second.log" 2>&1 &
second=$!
started_pids+=($second)
box=$(wait_for_window '^VietTavrinU2004 Thong bao$')
check "a second start shows its message" test -n "$box"
wait_for "the main window to come back" shown "$main"
check "the main window is back: mapped, not iconic, not hidden" shown "$main"
shot back
xdotool windowactivate --sync "$box" key Return 2>/dev/null
wait_for "the second start to end" process_gone "$second"
check "the second start ends when its message is closed" process_gone "$second"
check "the first keeps running" kill -0 "$tavrin_pid"
check "its main window still shown" shown "$main"

exit $failures
