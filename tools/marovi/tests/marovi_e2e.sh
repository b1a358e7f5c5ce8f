#!/usr/bin/env bash
# A correction added in the reading editor changes the transliteration of a selection. Marovi on a
# display of its own (run under xvfb-run), a correction typed with the real keyboard and saved,
# then the transliteration of 中 read in the same directory, as the main program reads it.
# Usage: marovi_e2e.sh <program directory>
set -uo pipefail
bin=$1
work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
printf 'a/b\r\nghi chu\r\n' >Marovi.txt
fail() { echo "FAIL: $*"; exit 1; }
reading() { echo 中 | "$bin/tavrin-cli" transliterate --dir "$bin" | sed "s/ *$//"; }

[[ $(reading) == trung ]] || fail "中 reads '$(reading)' before the correction, not 'trung'"

"$bin/Marovi" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Marovi' | head -1)
[[ -n $window ]] || fail "no Marovi window"
xdotool windowfocus "$window"
sleep 0.5
# The fields and buttons by their mnemonics: the text to find, its replacement, add, save.
xdotool key alt+m && xdotool type --delay 40 trung
xdotool key alt+b && xdotool type --delay 40 giua
xdotool key alt+t
sleep 0.3
xdotool key alt+g
for _ in $(seq 50); do
  grep -q giua Marovi.txt 2>/dev/null && break
  sleep 0.1
done
expected=$'a/b\r\ntrung/giua\r\nghi chu\r\n'
[[ $(cat Marovi.txt; echo .) == "$expected." ]] || fail "Marovi.txt holds: $(od -c Marovi.txt)"
echo "ok: Marovi saved the correction before the line that ends the list"

[[ $(reading) == giua ]] || fail "中 reads '$(reading)' after the correction, not 'giua'"
echo "ok: the transliteration of 中 is corrected to giua"
