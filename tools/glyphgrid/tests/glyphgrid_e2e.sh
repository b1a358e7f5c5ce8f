#!/usr/bin/env bash
# Glyphgrid end to end on a display of its own (run under xvfb-run) with openbox: start codes
# typed into the box with the real keyboard, the table selected in the view and copied with
# Control+C, and what another application pastes read back from the X clipboard: the characters
# with their codes, and as HTML with their font.
# Usage: glyphgrid_e2e.sh <program directory> [screenshot directory]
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
cd "$work" || exit 1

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
wait_for() {  # wait_for <command...>: up to 10 s
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
has_wm() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for has_wm || { echo "no window manager"; exit 1; }

"$bin/Glyphgrid" >"$work/glyphgrid.log" 2>&1 &
pids+=($!)
wait_for window_of '^Unicode Char Map$' >/dev/null
window=$(window_of '^Unicode Char Map$')
[ -n "$window" ] || { echo "FAILED: no Glyphgrid window"; cat "$work/glyphgrid.log"; exit 1; }
xdotool windowactivate --sync "$window" 2>/dev/null
sleep 0.5
shot glyphgrid-ascii

# show <typed start>: typed into the start-code box, then Enter
show() {
  xdotool mousemove --window "$window" 547 19 click --repeat 3 1
  xdotool key ctrl+a
  xdotool type --delay 50 "$1"
  xdotool key Return
  sleep 0.5
}
# copy: the whole table selected in the view and copied
copy() {
  xclip -selection clipboard -i /dev/null
  xdotool mousemove --window "$window" 270 200 click 1
  xdotool key ctrl+a ctrl+c
  sleep 0.5
}
pasted() { xclip -selection clipboard -t "$1" -o 2>/dev/null; }

show '&H4E00'
shot glyphgrid-cjk
copy
check "the copied text starts at 19968 with 一" sh -c "xclip -selection clipboard -o | grep -v '^$' | head -2 | tr '\n' ' ' | grep -q '^19968 一 '"
check "the copied HTML names the font" sh -c "xclip -selection clipboard -t text/html -o | grep -q Lotusbrush"
check "the copied HTML holds 一 to 丟" sh -c "xclip -selection clipboard -t text/html -o | grep -q '丟'"

show '&H2029B'
shot glyphgrid-extension-b
copy
check "beyond U+FFFF the whole character 𠊛 is copied with its code" \
  sh -c "xclip -selection clipboard -o | grep -v '^$' | head -2 | tr '\n' ' ' | grep -q '^131739 𠊛 '"

exit $failures
