#!/usr/bin/env bash
# Transliterating a selection and reading it aloud, end to end on a display of its own (run under
# xvfb-run): a window manager, the real program, a GTK entry. The popup's text is read from the
# program's trace; what was heard from SDL's disk audio driver, whose file holds every sample the
# program played.
# Usage: read_aloud_e2e.sh <program directory> [screenshot directory]
set -uo pipefail
source "$(dirname "$0")/../../ime/tests/typing_desktop.sh"
traced_desktop_start "$1" "${2:-}"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/heard.raw

readings="nam quốc sơn hà"
popup_text_is() { grep -qxF "$(printf 'WPopup\ttext\tText1\t%s' "$1")" "$TAVRIN_TRACE"; }
sounds_played() { [ "$(grep -c "$(printf '^tavrin\tsound\t')" "$TAVRIN_TRACE")" -ge "$1" ]; }

start_tavrin False "Telex->Han" "$work/tavrin.log"

# A GTK entry with its text selected, offered as PRIMARY: Ctrl+Alt+R shows its readings.
select_in_entry "Transliteration test" "南國山河"
xdotool key ctrl+alt+r
if wait_for "the popup's text" popup_text_is "$readings"; then
  echo "ok: Ctrl+Alt+R on a GTK entry shows \"$readings\""
else
  fail "Ctrl+Alt+R on a GTK entry: the popup's text is not \"$readings\""
fi
popup=$(wait_for_window '^Viet Tavrin QuickView$')
shot read-aloud-text

# The button at the popup's bottom right corner reads the text aloud.
eval "$(xdotool getwindowgeometry --shell "$popup")"
xdotool mousemove --window "$popup" $((WIDTH - 35)) $((HEIGHT - 20)) click 1
if wait_for "four sounds" sounds_played 4; then
  echo "ok: the button played four sounds"
else
  fail "the button did not play the four syllables"
fi
shot read-aloud-reading
sleep 3  # the audio device is given back once the reading is over, and its file written whole

# What was heard: each syllable's record in turn, with only silence between them, as the records
# tavrin-cli speak finds for the same words.
for word in $readings; do ./tavrin-cli speak --out "$work/$word.wav" "$word" || fail "speak $word"; done
if python3 - "$work/heard.raw" $(for word in $readings; do echo "$work/$word.wav"; done) <<'PY'
import sys
heard = open(sys.argv[1], "rb").read()
def sound_of(wav):
    at = 12
    while at + 8 <= len(wav):
        size = int.from_bytes(wav[at + 4:at + 8], "little")
        if wav[at:at + 4] == b"data":
            return wav[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)
    sys.exit(f"no sound data")
at = 0
for name in sys.argv[2:]:
    sound = sound_of(open(name, "rb").read())
    found = heard.find(sound, at)
    if found < 0 or heard[at:found].strip(b"\x80"):
        sys.exit(f"{name}: not heard next (at byte {at} of {len(heard)})")
    at = found + len(sound)
print(f"heard {at} bytes of syllables and silence, in order")
PY
then
  echo "ok: the audio holds the four syllables' records in order"
else
  fail "the audio written is not the four syllables' records"
fi

exit $((failures > 0))
