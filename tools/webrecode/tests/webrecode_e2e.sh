#!/usr/bin/env bash
# Webrecode end to end on a display of its own (run under xvfb-run) with openbox, used as a person
# would: a Big5 and a GB18030 file (made with iconv from UTF-8 Chinese text) opened through the
# file dialog, converted, and the result copied out with "Chép kết quả" and read from the X
# clipboard: it must be what iconv decodes. Closing the window deletes "temp.htm".
# Usage: webrecode_e2e.sh <program directory> [screenshot directory]
set -uo pipefail
export LANG=C.UTF-8
bin=$(cd "$1" && pwd)
shots=${2:+$(realpath "$2")}
work=$(mktemp -d)
pids=()
keep=0
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  if [ "$keep" = 1 ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

failures=0
fail() {
  echo "FAILED: $1 (screenshot $work/failed.png)"
  import -window root "$work/failed.png"
  keep=1
  failures=$((failures + 1))
}
check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}
shot() { import -window root "${shots:-$work}/$1.png"; }
wait_for() {  # wait_for <seconds> <command...>
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
has_wm() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 10 has_wm || { echo "no window manager"; exit 1; }

# A copy of the program directory of our own, so that its "temp.htm" is this test's alone.
mkdir "$work/bin"
for f in Webrecode webrecodehlp.htm "$bin"/*.ttf; do cp "$bin/$(basename "$f")" "$work/bin/"; done

"$work/bin/Webrecode" >"$work/webrecode.log" 2>&1 &
pids+=($!)
title='^Doi ma BIG5/GB sang Unicode$'
wait_for 20 window_of "$title" >/dev/null
window=$(window_of "$title")
[ -n "$window" ] || { echo "FAILED: no Webrecode window"; cat "$work/webrecode.log"; exit 1; }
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
  if ! wait_for 10 window_of 'Mở tệp văn bản Big5 hay GB' >/dev/null; then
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
check "temp.htm is in the program directory while the window is open" test -f "$work/bin/temp.htm"

# Closed as a person closes it: the window manager asks the window to close.
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key alt+F4
wait_for 10 sh -c "! kill -0 ${pids[-1]} 2>/dev/null"
check "the program has ended" sh -c "! kill -0 ${pids[-1]} 2>/dev/null"
check "closing deletes temp.htm" test ! -e "$work/bin/temp.htm"

exit $failures
