#!/usr/bin/env bash
# The browser pane with the browser engine, end to end on a display of its own (run under
# xvfb-run) with openbox: a page served on 127.0.0.1 opened through "Xem", the open panel and
# "OK"; Back to the dictionary page; a missing address; a file on disk chosen in the panel.
# Prints the time from "OK" to the first web page shown, and the program's resident memory
# before and after it.
# Usage: browser_pane_e2e.sh <program directory> [screenshot directory]
set -uo pipefail
source "$(dirname "$0")/../../ime/tests/typing_desktop.sh"
traced_desktop_start "$1" "${2:-}"
traced() { grep -qP "$1" "$TAVRIN_TRACE"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# A small site of our own.
mkdir -p "$work/site"
cat > "$work/site/page.html" <<'PAGE'
<html><head><meta charset="utf-8"><title>Trang thử nghiệm</title></head>
<body><h1>Trang thử nghiệm</h1><p>Chữ Nôm: 𡨸喃</p><a href="second.html">tiếp</a></body></html>
PAGE
printf '<html><head><title>Second page</title></head><body>second</body></html>' \
  > "$work/site/second.html"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" > "$work/http.log" 2>&1 &
started_pids+=($!)
answers() { python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1])' "$1" 2>/dev/null; }
wait_for "the web server" answers "http://127.0.0.1:$port/page.html"

printf '<html><head><meta charset="utf-8"><title>Tệp trên đĩa</title></head><body>tệp</body></html>' \
  > "$work/bin/0-trang.html"
start_tavrin False "Telex->Han" "$work/tavrin.log"
main=$(window_of "$main_title")
activate "$main"
sleep 0.5
rss_before=$(tavrin_rss_kb)
start_page=$(grep -P '^TavrinU\tnavigate\tWebBrowser1\t' "$TAVRIN_TRACE" | tail -1 | cut -f4)

open_panel() {  # "Xem", the fifth button of the main toolbar, shows the panel with "http://"
  xdotool mousemove --window "$main" 156 16 click 1
  sleep 0.3
}
click_ok() { xdotool mousemove --window "$main" 520 258 click 1; }

open_panel
xdotool type --delay 20 "127.0.0.1:$port/page.html"
clicked=$(now_ms)
click_ok
wait_seconds=30 wait_for "the web page" traced "\tshown\tWebBrowser1\thttp://127.0.0.1:$port/page.html\tTrang thử nghiệm$"
shown=$(now_ms)
check "OK opens the address typed in the panel" \
  traced "\tnavigate\tWebBrowser1\thttp://127.0.0.1:$port/page.html$"
check "the engine shows the page by its title" \
  traced "\tshown\tWebBrowser1\thttp://127.0.0.1:$port/page.html\tTrang thử nghiệm$"
sleep 1
rss_after=$(tavrin_rss_kb)
check "the main window is maximized" \
  sh -c "xprop -id $main _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT"
shot web_page
echo "first web page shown $((shown - clicked)) ms after OK"
echo "resident memory: ${rss_before} kB before the first web page, ${rss_after} kB after"
# The program's own engine: its descendants, not another program's on this machine.
descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    echo "$child"
    descendants "$child"
  done
}
engine_kb=0
for p in $(descendants "$tavrin_pid"); do
  engine_kb=$((engine_kb + $(awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup")))
done
echo "the browser engine's processes (tavrin-web and Chromium's): ${engine_kb} kB proportional"

# Back returns to the dictionary page (the browser toolbar's first button, under the main
# toolbar at the window's left).
: > "$TAVRIN_TRACE"
back_x=18 next_x=47 vanhoc_x=76 next_y=161
back_y=$next_y
xdotool mousemove --window "$main" $back_x $back_y click 1
wait_for "Back" traced "\tnavigate\tWebBrowser1\t"
check "Back returns to the dictionary page" \
  traced "^TavrinU\tnavigate\tWebBrowser1\t$(printf '%s' "$start_page" | sed 's/[\\.]/\\&/g')$"
sleep 0.5
shot back
: > "$TAVRIN_TRACE"
xdotool mousemove --window "$main" $next_x $next_y click 1
wait_for "Next" traced "\tnavigate\tWebBrowser1\t"
check "Next goes forward to the web page again" \
  traced "^TavrinU\tnavigate\tWebBrowser1\thttp://127.0.0.1:$port/page.html$"

# The dictionaries' pages now show in the engine too, through the help-file reader.
: > "$TAVRIN_TRACE"
xdotool mousemove --window "$main" $vanhoc_x $next_y click 1
wait_for "the classical texts" traced "\tshown\tWebBrowser1\tits:"
check "E-book opens the classical texts' page in the engine" \
  traced "^TavrinU\tshown\tWebBrowser1\tits:nomtdu\.chm::/vanhoc\\\\\\\\vantho\.htm\t."
sleep 0.5
shot help_page_in_engine

# An address nobody answers: the page-not-found text, written into the pane.
closed=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
: > "$TAVRIN_TRACE"
open_panel
xdotool type --delay 20 "127.0.0.1:$closed/none.html"
click_ok
wait_for "the failed navigation" traced "\twrite\tWebBrowser1\t"
check "a missing address shows the page-not-found text" \
  traced "^TavrinU\twrite\tWebBrowser1\t<HTLM><BODY bgcolor=\"#EEFFEE\">.*Data not yet"
sleep 0.5
shot page_not_found

# A file of the program directory (the panel's first directory), double-clicked in File1.
: > "$TAVRIN_TRACE"
open_panel
xdotool mousemove --window "$main" 258 267 click --repeat 2 --delay 80 1
wait_for "the local file" traced "\tshown\tWebBrowser1\t"
check "a file chosen in File1 opens" \
  traced "^TavrinU\tnavigate\tWebBrowser1\t$work/bin/0-trang\.html$"
check "the engine shows the file" traced "^TavrinU\tshown\tWebBrowser1\t$work/bin/0-trang\.html\tTệp trên đĩa$"
shot local_file

# The hot keys still reach the program with the engine's window in the pane.
xdotool key ctrl+alt+space
wait_for_window "$candidate_title" > /dev/null
check "Ctrl+Alt+Space turns the input method on" window_shown "$candidate_title"

exit $failures
