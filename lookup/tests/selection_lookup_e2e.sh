#!/usr/bin/env bash
# Looking up the selection of another application, end to end on a display of its own (run under
# xvfb-run): a window manager, the real program and keyboard-hook library, a GTK entry and an
# xterm. What the popup window shows is read from the program's trace.
# Usage: selection_lookup_e2e.sh <program directory> [screenshot directory]
set -uo pipefail
source "$(dirname "$0")/../../ime/tests/typing_desktop.sh"
traced_desktop_start "$1" "${2:-}"

# The popup's view went to the page: a trace line of its own.
popup_shows() { grep -qxF "$(printf 'WPopup\tnavigate\tWebBrowser1\t%s' "$1")" "$TAVRIN_TRACE"; }
# Trace fields write a backslash doubled.
traced() { printf '%s' "${1//\\/\\\\}"; }
page_of() { printf '%s' "$1" | ./tavrin-cli lookup-selection --mode "Telex->Han"; }
popup_pages() { grep -cP '^WPopup\tnavigate\tWebBrowser1\tits:' "$TAVRIN_TRACE"; }

start_tavrin False "Telex->Han" "$work/tavrin.log"

# A Vietnamese word alone has no Hán or Nôm character: no page, although "á" and the letter after
# it would be a Big5 character if its bytes were read as Big5. The lookup of the next selection,
# which does show a page, tells that this one was done.
select_in_entry "Vietnamese test" "Hán"
xdotool key ctrl+alt+c
sleep 1

# A GTK entry with its text selected: the selection is offered as PRIMARY, Ctrl+Alt+C looks up
# its first Hán character.
select_in_entry "Selection test" "việt 越 nam"
page=$(page_of "越")
xdotool key ctrl+alt+c
if wait_for "the popup's page" popup_shows "$(traced "$page")" &&
  wait_for_window '^Viet Tavrin QuickView$' > /dev/null; then
  echo "ok: Ctrl+Alt+C on a GTK entry shows $page"
else
  fail "Ctrl+Alt+C on a GTK entry: no navigation to $page"
fi
if [ "$(popup_pages)" -eq 1 ]; then
  echo "ok: Ctrl+Alt+C on \"Hán\" shows no page"
else
  fail "Ctrl+Alt+C on \"Hán\" showed a page: $(grep -P '^WPopup\tnavigate\tWebBrowser1\tits:' "$TAVRIN_TRACE" | head -1)"
fi
shot selection-lookup-gtk

# An xterm running a program, with a line selected by the mouse: Ctrl+Alt+K looks it up and no
# Control+C reaches the terminal, so the program runs on.
xterm -T "Selection terminal" -fa "DejaVu Sans Mono" -fs 14 -geometry 40x5+300+400 \
  -e sh -c 'printf "\344\275\240 hello\n"; exec sleep 30' &
term_pid=$!
started_pids+=($term_pid)
term=$(wait_for_window '^Selection terminal$')
activate "$term"
sleep 0.5
sleeper=$(pgrep -P "$term_pid" -x sleep)
xdotool mousemove --window "$term" 20 12 click --repeat 3 --delay 80 1
sleep 0.3
page=$(page_of "你")
xdotool key ctrl+alt+k
if wait_for "the popup's page" popup_shows "$(traced "$page")"; then
  echo "ok: Ctrl+Alt+K in xterm shows $page"
else
  fail "Ctrl+Alt+K in xterm: no navigation to $page"
fi
sleep 0.5
if [ -n "$sleeper" ] && kill -0 "$sleeper" 2>/dev/null && kill -0 "$term_pid" 2>/dev/null; then
  echo "ok: the program in the terminal runs on"
else
  fail "the program in the terminal was stopped"
fi
shot selection-lookup-xterm

exit $((failures > 0))
