#!/usr/bin/env bash
# The add-on end to end on Wayland (run under xvfb-run): weston's X11 back end, on the virtual
# display, launches the real fcitx5 daemon with our add-on as its input method (its Wayland front
# end, text-input-unstable-v1); a Wayland client of ours prints what it is committed.
# Usage: fcitx5_wayland_e2e.sh <build dir> <wayland_text_client>
set -uo pipefail
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then exec dbus-run-session -- "$0" "$@"; fi
build=$(cd "$1" && pwd)
client=$2
source "$(dirname "$0")/fcitx5_session.sh"
weston_pid=
client_pid=
stop() {
  [ -n "$client_pid" ] && kill "$client_pid" 2> /dev/null
  [ -n "$weston_pid" ] && { kill "$weston_pid" 2> /dev/null; wait "$weston_pid" 2> /dev/null; }
  # The daemon is weston's child: it is gone before its session's files are.
  if [ -s "$session/fcitx5.pid" ]; then
    local daemon
    daemon=$(cat "$session/fcitx5.pid")
    kill "$daemon" 2> /dev/null
    for _ in $(seq 50); do kill -0 "$daemon" 2> /dev/null || break; sleep 0.1; done
  fi
  fcitx5_stop
}
trap stop EXIT
fcitx5_prepare "$build" tavrin-telex-han tavrin-telex-nom || exit 1


# weston starts its input method by a path alone.
printf '#!/bin/sh\necho $$ > "%s"\nexec %s > "%s" 2>&1\n' "$session/fcitx5.pid" \
  "${fcitx5_command[*]}" "$session/fcitx5.log" > "$session/input-method"
chmod +x "$session/input-method"
printf '[core]\nbackend=x11-backend.so\n\n[input-method]\npath=%s\n\n[output]\nname=X1\nmode=640x400\n' \
  "$session/input-method" > "$session/weston.ini"
weston --config="$session/weston.ini" --socket=wayland-tavrin > "$session/weston.log" 2>&1 &
weston_pid=$!
# Ready once it owns its name on the bus (asked without starting one by D-Bus activation).
fcitx5_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 | grep -q 'boolean true'
}
wait_for fcitx5_up || { echo "fcitx5 did not start"; cat "$session/weston.log"; exit 1; }

WAYLAND_DISPLAY=wayland-tavrin "$client" > "$session/received" 2> "$session/client.log" &
client_pid=$!
wait_for grep -q ready "$session/client.log" || {
  echo "the client's text input was not activated"
  cat "$session/client.log" "$session/weston.log" "$session/fcitx5.log"
  exit 1
}
window=$(xwininfo -root -tree | grep '"Weston Compositor' | awk '{print $1}' | head -1)
xdotool windowfocus --sync "$window"
sleep 0.3

# The switch comes by D-Bus, the keys by the compositor: each waits for what is before it, the
# keys for the input method to be the one switched to, the next switch for the commit. The first
# switch waits for the daemon to have the client's input context in focus: a switch before that
# is the daemon's alone, and the context would come with its default input method.
han=$(first_candidate "Telex->Han" vieetj)
context_focused() { [ "$(fcitx5-remote)" != 0 ]; }
wait_for context_focused || echo "fcitx5 has no input context in focus"
switch_to tavrin-telex-han
for key in v i e e t j 1; do xdotool key $key; sleep 0.03; done
wait_for grep -q "$han" "$session/received"
switch_to tavrin-telex-nom
for key in n g u w o w i f 1 v i e e j t space Return; do xdotool key $key; sleep 0.03; done
for _ in $(seq 50); do kill -0 $client_pid 2> /dev/null || break; sleep 0.1; done
client_pid=
check "Wayland: Telex->Han, Telex->Nom beyond U+FFFF, a syllable and its space" \
  "$han $(first_candidate "Telex->Nom" nguwowif) việt " \
  "$(cat "$session/received")"

if [ $failures -ne 0 ]; then
  echo "--- fcitx5 output"
  cat "$session/fcitx5.log"
fi
exit $failures
