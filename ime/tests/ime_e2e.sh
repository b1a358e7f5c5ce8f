#!/usr/bin/env bash
# The input method end to end on a display of its own (run under xvfb-run): the real program and
# keyboard-hook library type into a GTK entry (zenity), which prints what it received.
# Usage: ime_e2e.sh <program directory>
set -uo pipefail
source_bin=$(cd "$1" && pwd)
work=$(mktemp -d)
pid=
targets=()  # the entries opened, each ended by its pid
trap 'kill $pid "${targets[@]}" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# A program directory of its own: the program runs in it and renames its help files there.
cp -r "$source_bin" "$work/bin"
cd "$work/bin"

failures=0
check() {  # check <description> <expected> <actual>
  if [ "$2" == "$3" ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1: expected '$2', got '$3'"
    failures=$((failures + 1))
  fi
}
wait_for_window() {  # wait_for_window <title> -> its id
  timeout 10 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1
}
first_candidate() {  # first_candidate <mode> <keys> -> the character
  ./tavrin-cli lookup --dir . --mode "$1" "$2" | head -1 | cut -d' ' -f2
}

start_tavrin() {  # start_tavrin <System 98> <Present IME>
  [ -n "$pid" ] && { kill $pid; wait $pid 2>/dev/null; }
  printf '[Settings]\nSystem%%2098=%s\nPresent%%20IME=%s\nVN%%20Code=Unicode\n' "$1" "$2" \
    > "$XDG_CONFIG_HOME/VietTavrinU2004.ini"
  ./tavrin > "$work/tavrin.log" 2>&1 &
  pid=$!
  wait_for_window '^Việt Tavrin 2004$' > /dev/null
}

# Opens the target application and gives it the focus.
open_target() {
  zenity --entry --title=Target --text=Type > "$work/received" 2> /dev/null &
  targets+=($!)
  target=$(wait_for_window '^Target$')
  xdotool windowfocus --sync "$target"
  sleep 0.3
}

# Ends the entry with Return (not grabbed: it reaches the entry) and prints what it received.
received() {
  sleep 0.4
  xdotool windowfocus --sync "$target" key Return
  for _ in $(seq 50); do kill -0 "${targets[-1]}" 2> /dev/null || break; sleep 0.1; done
  cat "$work/received"
}

ime_on() {
  xdotool key ctrl+alt+space
  wait_for_window '^Han Viet Thau Nhap Phap Unicode$' > /dev/null
  sleep 0.3
}

keys() {  # keys <xdotool key names...>, one after another as a typist would
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.05
  done
}

for system98 in False True; do
  delivery=$([ $system98 == True ] && echo 98 || echo 2K)

  start_tavrin $system98 "Telex->Han"
  open_target
  ime_on
  viet=$(first_candidate "Telex->Han" vieetj)
  second=$(./tavrin-cli lookup --dir . nhaats | sed -n 2p | cut -d' ' -f2)
  keys v i e e t j 1 n h a a t s 2 v i e e j t space n a m comma v i e e j t period
  check "$delivery Telex->Han: candidates, syllables and their endings" \
    "$viet $second việt nam,việt." "$(received)"

  start_tavrin $system98 "Telex->Nom"
  open_target
  ime_on
  nom=$(first_candidate "Telex->Nom" nguwowif)
  keys n g u w o w i f 1
  check "$delivery Telex->Nom: a character beyond U+FFFF" "$nom " "$(received)"

  start_tavrin $system98 "S-CangJie Han"
  open_target
  ime_on
  keys a b 1
  check "$delivery S-CangJie Han" "$(first_candidate "S-CangJie Han" ab) " "$(received)"

  start_tavrin $system98 "PinYin Han"
  open_target
  ime_on
  keys z h o n g 1 1
  check "$delivery PinYin Han: the tone digit, then the choice" \
    "$(first_candidate "PinYin Han" zhong1) " "$(received)"
done

# Switched off, typing reaches the application untouched again.
open_target
xdotool key ctrl+alt+space
sleep 0.5
keys v i e e t j 1 space comma period
check "switched off: keys pass through" "vieetj1 ,." "$(received)"

if [ $failures -ne 0 ]; then
  echo "--- program output"
  cat "$work/tavrin.log"
fi
exit $failures
