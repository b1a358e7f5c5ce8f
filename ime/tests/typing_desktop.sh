# A desktop for typing tests, sourced by ime_typing_e2e.sh and scripts/ime-soak (run them under
# xvfb-run): a window manager (openbox), the real program in a program directory of its own with
# its settings in a temporary XDG home, and a GTK editor (zenity's editable text window) that
# prints its text when its OK button is clicked.
#
# desktop_start <program directory> sets up $work and starts the window manager; the caller
# keeps $work (screenshots, logs) by setting keep_work=1 before it exits.

export LANG=C.UTF-8
work=$(mktemp -d)
keep_work=0
tavrin_pid=
started_pids=()

desktop_stop() {
  local p
  for p in "${started_pids[@]}" $tavrin_pid; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  if [ "$keep_work" = 1 ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap desktop_stop EXIT

desktop_start() {  # desktop_start <program directory>
  export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache \
    XDG_RUNTIME_DIR=$work/run
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" &&
    chmod 700 "$XDG_RUNTIME_DIR"
  # The program runs in its directory and renames its help files there: a copy of its own.
  cp -r "$1" "$work/bin"
  cd "$work/bin" || exit 1
  openbox --sm-disable > "$work/openbox.log" 2>&1 &
  started_pids+=($!)
  wait_for "the window manager" xprop_has_wm
}

xprop_has_wm() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# wait_for <what> <command...>: runs the command until it succeeds, $wait_seconds (10) at most
wait_for() {
  local what=$1
  shift
  for _ in $(seq $((${wait_seconds:-10} * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  echo "timed out waiting for $what" >&2
  return 1
}

# A window's id by its title (a regular expression); xdotool's own --sync can fail on windows
# that come and go meanwhile, so it is asked again until the window is there.
window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
window_shown() { [ -n "$(window_of "$1")" ]; }
window_gone() { [ -z "$(window_of "$1")" ]; }
wait_for_window() {  # wait_for_window <title> -> its id
  wait_for "window '$1'" window_shown "$1" && window_of "$1"
}

readonly main_title='^Việt Tavrin 2004$'
readonly candidate_title='^Han Viet Thau Nhap Phap Unicode$'

start_tavrin() {  # start_tavrin <System 98: True|False> <Present IME> <log file>
  if [ -n "$tavrin_pid" ]; then
    kill "$tavrin_pid"
    wait "$tavrin_pid" 2>/dev/null
  fi
  printf '[Settings]\nSystem%%2098=%s\nPresent%%20IME=%s\nVN%%20Code=Unicode\n' "$1" "$2" \
    > "$XDG_CONFIG_HOME/VietTavrinU2004.ini"
  ./tavrin > "$3" 2>&1 &
  tavrin_pid=$!
  wait_for_window "$main_title" > /dev/null
}

tavrin_rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$tavrin_pid/status"; }

# The input method on, attached to the window that has the focus (which has it again once the
# candidate window is up); off again.
ime_on() {
  local front
  front=$(xdotool getactivewindow 2>/dev/null)
  xdotool key ctrl+alt+space
  wait_for_window "$candidate_title" > /dev/null
  [ -z "$front" ] || wait_for "the focus back on the application" focused "$front"
}
ime_off() {
  xdotool key ctrl+alt+space
  wait_for "the candidate window to close" window_gone "$candidate_title"
}

activate() {  # activate <window id>: the focus to it, through the window manager
  xdotool windowactivate --sync "$1" 2>/dev/null
  wait_for "the focus on $1" focused "$1"
}
focused() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

open_editor() {  # open_editor <title>: a GTK editor in front, its id in $editor
  zenity --text-info --editable --title="$1" --width=700 --height=300 \
    > "$work/editor.txt" 2> /dev/null &
  editor_pid=$!
  started_pids+=($editor_pid)
  editor=$(wait_for_window "^$1\$")
  activate "$editor"
}

select_in_entry() {  # select_in_entry <title> <text>: a GTK entry in front, all its text selected
  zenity --entry --title="$1" --text="Chữ:" --entry-text="$2" > /dev/null 2>&1 &
  started_pids+=($!)
  activate "$(wait_for_window "^$1\$")"
  xdotool key ctrl+a
  sleep 0.3  # the entry offers its selection as PRIMARY
}

# What the editor holds: its OK button (bottom right) is clicked, so no key of the test is needed.
editor_text() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$editor")"
  xdotool mousemove --window "$editor" $((WIDTH - 50)) $((HEIGHT - 28)) click 1
  wait_for "the editor to close" process_gone "$editor_pid"
  cat "$work/editor.txt"
}
process_gone() { ! kill -0 "$1" 2>/dev/null; }

# The program delivers a chosen text once the keys are up and, in "98", pastes it: nothing tells
# from outside when the last delivery has landed, so the tests leave it this long.
settle() { sleep 0.7; }

# Unicode of a Telex text: each word through tavrin-cli, its trailing comma or full stop kept.
telex_text() {  # telex_text <keys> -> the text
  local words cores=() tails=() composed i out=
  read -ra words <<< "$1"
  for w in "${words[@]}"; do
    cores+=("${w%%[,.]*}")
    tails+=("${w#"${w%%[,.]*}"}")
  done
  mapfile -t composed < <(./tavrin-cli telex "${cores[@]}")
  for i in "${!words[@]}"; do out+="${out:+ }${composed[$i]}${tails[$i]}"; done
  printf '%s' "$out"
}

# For tests that read what the program showed from its trace: the desktop, the trace file, and
# fail, which keeps a screenshot, the trace and the program's output; shot saves a screenshot
# into the screenshot directory when one was given.
traced_desktop_start() {  # traced_desktop_start <program directory> [screenshot directory]
  shots=${2:+$(realpath "$2")}
  desktop_start "$(cd "$1" && pwd)"
  export TAVRIN_TRACE=$work/trace.txt
  : > "$TAVRIN_TRACE"
  failures=0
}
fail() {
  echo "FAILED: $1 (screenshot $work/failed.png)"
  import -window root "$work/failed.png"
  echo "--- trace"
  cat "$TAVRIN_TRACE"
  echo "--- program output"
  cat "$work/tavrin.log"
  keep_work=1
  failures=$((failures + 1))
}
shot() { [ -z "$shots" ] || import -window root "$shots/$1.png"; }
# check <description> <command...>: says ok, or fails with the description
check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

