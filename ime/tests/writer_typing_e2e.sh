#!/usr/bin/env bash
# Typing into LibreOffice Writer in "98" as a person does, end to end on a display of its own (run
# under xvfb-run): lines ended with Return right after a full stop, whose paste is still on its
# way when Return goes down, and a Nôm character beyond U+FFFF that Writer must draw in the
# Hán-Nôm font. Writer's text is read back through its own copy (Ctrl+A, Ctrl+C).
# Usage: writer_typing_e2e.sh <program directory> <typist> [screenshot directory]
# Exits 77 (skipped) when there is no soffice.
set -uo pipefail
if ! command -v soffice > /dev/null; then
  echo "SKIPPED: no soffice (install libreoffice-writer)"
  exit 77
fi
typist=$(realpath "$2")
source "$(dirname "$0")/typing_desktop.sh"
traced_desktop_start "$1" "${3:-}"
type_keys() { "$typist" --seed 1 "$@"; }

start_tavrin True "Telex->Nom" "$work/tavrin.log"
# Writer, with a profile of its own in the test's home; it reads the fontconfig rule for
# "Lotusink U" that the program installed there at its start.
HOME=$work soffice --writer --norestore --nologo > "$work/writer.log" 2>&1 &
started_pids+=($!)
writer=$(wait_seconds=90 wait_for_window 'LibreOffice Writer$') || { fail "no Writer window"; exit 1; }
activate "$writer"
sleep 2  # the document takes its first keys once its view is up
ime_on

nom=$(./tavrin-cli lookup --dir . --mode "Telex->Nom" nguwowif | head -1 | cut -d' ' -f2)
line='Tooi ddi hocj.'
lines=12
text="nguwowif1"$'\n'
for _ in $(seq $lines); do text+="$line"$'\n'; done
type_keys --rate 10 --overlap 20-40 -- "$text"
sleep 2
shot writer-typed
ime_off

# Writer's own copy of everything it holds.
xdotool key ctrl+a
xdotool key ctrl+c
sleep 1
copied=$(xclip -o -selection clipboard -t UTF8_STRING 2> /dev/null)
expected="$nom "
for _ in $(seq $lines); do expected+=$'\n'"Tôi đi học."; done
if [ "$copied" == "$expected" ]; then
  echo "ok: $lines lines ended with a full stop and Return, and $nom, arrive in order"
else
  fail "Writer holds '$copied', expected '$expected'"
fi
rtf=$(xclip -o -selection clipboard -t text/rtf 2> /dev/null | tr -d '\0')
if grep -q 'Lotusink U' <<< "$rtf"; then
  echo "ok: Writer's copy names Lotusink U for $nom"
else
  fail "Writer's copy names no Lotusink U"
fi
shot writer-selected

exit $((failures > 0))
