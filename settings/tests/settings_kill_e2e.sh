#!/usr/bin/env bash
# Kills at random moments of the close command (run under xvfb-run): the settings file holds the
# values from before the save or those of the save, never some of each, and no save leaves a lock
# file. Each round starts the program on the "new" values, puts the "old" file in place while it
# runs, and sends SIGTERM (which runs the close command, and its save) and then SIGKILL.
# Usage: settings_kill_e2e.sh <program directory> [rounds (50)]
source "$(dirname "$0")/../../shell/tests/program_home.sh"
program_home "$1"
rounds=${2:-50}

# Values the program loads and saves back as they are (a character set it does not know keeps
# the Vietnamese font; a mode with no switch stays).
new='Present%20IME=VNI->Nom
VN%20Code=xyz
Nom%20Font%20Name=New Nom
Nom%20Font%20Size=20.5
VN%20Font%20Name=New VN
VN%20Font%20Size=14
System%2098=False'
old='Present%20IME=Telex->Han
VN%20Code=abc
Nom%20Font%20Name=Old Nom
Nom%20Font%20Size=16
VN%20Font%20Name=Old VN
VN%20Font%20Size=12
System%2098=True'
write_settings() { printf '[Other]\nkept=1\n\n[Settings]\n%s\n' "$1" > "$ini.new" && mv "$ini.new" "$ini"; }
# The seven keys as the file holds them, in their order above.
stored() {
  local key
  for key in Present%20IME VN%20Code Nom%20Font%20Name Nom%20Font%20Size VN%20Font%20Name \
    VN%20Font%20Size System%2098; do
    sed -n '/^\[Settings\]/,/^\[/p' "$ini" | grep "^$key=" | head -1
  done
}
now_us() { echo $(($(date +%s%N) / 1000)); }

fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# run_round <kill after (µs), or "none"> -> $outcome: old, new or torn; $took: SIGTERM to the end
run_round() {
  write_settings "$new"
  "$bin/tavrin" > "$work/round.log" 2>&1 &
  pid=$!
  if ! timeout 10 xdotool search --sync --onlyvisible --name '^Việt Tavrin 2004$' > /dev/null 2>&1; then
    fail "the program started"
    cat "$work/round.log"
    kill -9 $pid
    return
  fi
  write_settings "$old"
  local start
  start=$(now_us)
  kill -TERM $pid
  if [ "$1" != none ]; then
    while [ $(($(now_us) - start)) -lt "$1" ]; do :; done
    kill -9 $pid 2> /dev/null
  fi
  wait $pid 2> /dev/null
  took=$(($(now_us) - start))
  local found
  found=$(stored)
  if [ "$found" = "$old" ]; then
    outcome=old
  elif [ "$found" = "$new" ]; then
    outcome=new
  else
    outcome=torn
    fail "the settings hold some new values beside old ones:"
    cat "$ini"
  fi
  grep -q '^kept=1$' "$ini" || fail "the rest of the file is kept"
}

# A close that runs to its end saves the new values: how long it takes sets where kills land.
run_round none
[ "$outcome" = new ] || fail "a whole close saves every value (found: $outcome)"
[ -e "$ini.lock" ] && fail "a whole close leaves no lock file"
# The save comes early in the close command, the windows' unloading after it.
window=$((took / 2))
echo "the close command, SIGTERM to its end: $took µs; kills within its first $window µs"

olds=0 news=0 lefts=0
for round in $(seq "$rounds"); do
  run_round $(((RANDOM * 32768 + RANDOM) % (window + 1)))
  [ -e "$ini.lock" ] && fail "round $round left a lock file"
  ls -d "$ini".saving-* > /dev/null 2>&1 && lefts=$((lefts + 1))
  case $outcome in old) olds=$((olds + 1)) ;; new) news=$((news + 1)) ;; esac
done
echo "$rounds kills: $olds wholly old, $news wholly new, $((rounds - olds - news)) torn;" \
  "$lefts left an unfinished copy (removed by the next save)"
run_round none
ls -d "$ini".saving-* > /dev/null 2>&1 && fail "the next save removes what a killed one left"
finish
