#!/usr/bin/env bash
# The main window's lookup box end to end on a display of its own (run under xvfb-run): a window
# manager and the real program; a reading typed into the box with the real keyboard, a digit, and
# the browser pane shows the character's page. What the views show is read from the trace.
# Usage: lookup_box_e2e.sh <program directory> [screenshot directory]
set -uo pipefail
source "$(dirname "$0")/../../ime/tests/typing_desktop.sh"
traced_desktop_start "$1" "${2:-}"

# Trace fields write a backslash doubled.
traced() { printf '%s' "${1//\\/\\\\}"; }
# A view of the main window went to an address: a trace line of its own.
main_shows() {  # main_shows <view> <address>
  grep -qxF "$(printf 'TavrinU\tnavigate\t%s\t%s' "$1" "$(traced "$2")")" "$TAVRIN_TRACE"
}
candidates_show() { grep -qF "$1" temp.htm 2>/dev/null; }

start_tavrin False "Telex->Han" "$work/tavrin.log"
main=$(window_of "$main_title")
activate "$main"
# Into the box "Mã nhập" (its hint selected away by the click).
xdotool mousemove --window "$main" 200 52 click 1
sleep 0.3

xdotool type --delay 60 vieetj
if wait_for "the candidate page" candidates_show '&#36234;' &&
  wait_for "the candidate view" main_shows WebBrowser2 "$PWD/temp.htm"; then
  echo "ok: vieetj shows the candidates of viet, 越 first"
else
  fail "vieetj: no candidate page with 越"
fi
shot lookup-box-candidates

page='its:hvtdu.chm::/html\hv36234.htm'
xdotool key 1
if wait_for "the browser pane's page" main_shows WebBrowser1 "$page"; then
  echo "ok: the digit 1 shows $page in the browser pane"
else
  fail "the digit 1: no navigation of the browser pane to $page"
fi
sleep 0.5
shot lookup-box-page

# With the input method on, the box still takes its keys, and only the box: the keyboard hook
# leaves the program's own windows their keys.
xdotool key Escape
xdotool key ctrl+alt+space
wait_for_window "$candidate_title" > /dev/null
activate "$main"
xdotool mousemove --window "$main" 200 52 click 1
sleep 0.3
xdotool type --delay 60 quoocs
if wait_for "the candidate page" candidates_show '&#22283;'; then
  echo "ok: quoocs typed into the box with the input method on shows 國"
else
  fail "quoocs with the input method on: no candidate page with 國"
fi
shot lookup-box-ime-on

exit $((failures > 0))
