#!/usr/bin/env bash
# Webrecode end to end on a display of its own (run under xvfb-run) with openbox, used as a person
# would: a Big5 and a GB18030 file (made with iconv from UTF-8 Chinese text) opened through the
# file dialog, converted, and the result copied out with "Chép kết quả" and read from the X
# clipboard: it must be what iconv decodes. Closing the window deletes "temp.htm".
# Usage: webrecode_e2e.sh <program directory> [screenshot directory]
set -uo pipefail
source "$(dirname "$0")/../../../ime/tests/typing_desktop.sh"
traced_desktop_start "$1" "${2:-}"

# Its own copy of the program directory: "temp.htm" there is this test's alone.
./Webrecode >"$work/tavrin.log" 2>&1 &
webrecode=$!
started_pids+=($webrecode)
window=$(wait_seconds=20 wait_for_window '^Doi ma BIG5/GB sang Unicode$')
[ -n "$window" ] || { fail "the Webrecode window opens"; exit 1; }
xdotool windowactivate --sync "$window" 2>/dev/null
sleep 3  # the engine shows the help page
shot webrecode-help

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
clipboard_is() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }

# convert <name> <encoding> <button x> <UTF-8 text>
convert() {
  local name=$1 encoding=$2 x=$3 utf8=$4
  printf '%s' "$utf8" | iconv -f UTF-8 -t "$encoding" >"$work/$name.txt"
  local expected
  expected=$(iconv -f "$encoding" -t UTF-8 "$work/$name.txt")
  click 412 9  # "Mở tệp…"
  if [ -z "$(wait_for_window '^Mở tệp văn bản Big5 hay GB$')" ]; then
    fail "$name: the file dialog opens"
    return
  fi
  sleep 0.5
  xdotool type --delay 20 "$work/$name.txt"
  xdotool key Return
  sleep 1
  xclip -selection clipboard -i /dev/null
  click "$x" 387
  sleep 1
  # "Chép kết quả", again until the engine has shown the page
  local copied=0
  for _ in $(seq 20); do
    click 56 112
    sleep 0.5
    if clipboard_is "$expected"; then copied=1; break; fi
  done
  check "$name: the copied result is what iconv decodes" test "$copied" = 1
  [ "$copied" = 1 ] || xclip -selection clipboard -o 2>&1 | head -3
  shot "webrecode-$name"
}

convert big5 BIG5 72 $'中華民國憲法\n為鞏固國權，保障民權，奠定社會安寧，增進人民福利。'
convert gb18030 GB18030 392 $'中华人民共和国宪法\n中国是世界上历史最悠久的国家之一。'
check "temp.htm is in the program directory while the window is open" test -f temp.htm

# Closed as a person closes it: the window manager asks the window to close.
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key alt+F4
wait_for "Webrecode to end" process_gone "$webrecode"
check "the program has ended" process_gone "$webrecode"
check "closing deletes temp.htm" test ! -e temp.htm

exit $failures
