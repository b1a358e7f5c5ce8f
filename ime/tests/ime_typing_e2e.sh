#!/usr/bin/env bash
# Typing as a person does, end to end on a display of its own (run under xvfb-run): a window
# manager, the real program and keyboard-hook library, and real applications (a GTK editor,
# xterm) that the typist program types into with key rollover, in both delivery modes.
# Usage: ime_typing_e2e.sh <program directory> <typist>
set -uo pipefail
typist=$(realpath "$2")
source "$(dirname "$0")/typing_desktop.sh"
desktop_start "$(cd "$1" && pwd)"

failures=0
case_name=
check() {  # check <description> <expected> <actual>
  if [ "$2" == "$3" ]; then
    echo "ok: $1"
    rm -f "$work/$case_name.png"
  else
    echo "FAILED: $1: expected '$2', got '$3' (screenshot $work/$case_name.png)"
    echo "--- program output"
    cat "$work/$case_name.log"
    failures=$((failures + 1))
  fi
}
# Each case has a program of its own, so that one case's leftovers cannot fail the next.
begin_case() {  # begin_case <name> <Present IME>
  case_name=$1-$delivery
  start_tavrin $system98 "$2" "$work/$case_name.log"
}
# An editor in front with the input method on (it types into the window in front when it is
# switched on).
begin_editor_case() {  # begin_editor_case <name> <Present IME>
  begin_case "$@"
  open_editor "$case_name"
  ime_on
}
# The screen as it is before the editor's text is taken, kept if the case fails.
case_text() {
  settle
  import -window root "$work/$case_name.png"
  editor_text
}
first_candidate() {  # first_candidate <mode> <keys> [place] -> the character
  ./tavrin-cli lookup --dir . --mode "$1" "$2" | sed -n "${3:-1}p" | cut -d' ' -f2
}
type_keys() { "$typist" --seed 1 "$@"; }

# Forty syllables, capitals with Shift held, commas and full stops.
sentence="Vieetj Nam laf mootj quoocs gia nhor nawmf owr phias ddoong bans ddaor DDoong Duwowng, \
cos bowf bieenr daif vaf nhieeuf nuis ruwngf. Nguwowif daan owr ddaay raats yeeu hoaf binhf, \
chawm chir hocj taapj vaf lao ddoongj mooix ngayf."
expected_sentence=$(telex_text "$sentence")
han=$(first_candidate "Telex->Han" vieetj)
han2=$(first_candidate "Telex->Han" nhaats 2)
nom=$(first_candidate "Telex->Nom" nguwowif)

# The rig itself: with the input method off, the typist's keys reach the editor exactly.
system98=False delivery=off
begin_case typist "Telex->Han"
open_editor "$case_name"
type_keys --rate 16 --overlap 20-40 -- "$sentence"
check "input method off: 16 keys a second with rollover arrive as typed" "$sentence" "$(case_text)"

for system98 in False True; do
  delivery=$([ $system98 == True ] && echo 98 || echo 2K)

  begin_editor_case rollover "Telex->Han"
  type_keys --rate 8 --overlap 20-40 -- "$sentence"
  check "$delivery: 40 syllables at 8 keys a second, 20-40 ms rollover" \
    "$expected_sentence" "$(case_text)"

  begin_editor_case steady "Telex->Han"
  type_keys --rate 16 --shift-up-first -- "$sentence"
  check "$delivery: 40 syllables at 16 keys a second, no rollover, Shift up first" \
    "$expected_sentence" "$(case_text)"

  # Each choice ends with a space; Nôm is a character beyond U+FFFF. What the user had on the
  # clipboard is there again afterwards ("98" gives it back once each paste is taken).
  begin_editor_case han "Telex->Han"
  printf 'kept' | xclip -selection clipboard
  type_keys --rate 8 --overlap 20-40 -- "vieetj1nhaats2"
  check "$delivery: Hán chosen with digits" "$han $han2 " "$(case_text)"
  check "$delivery: the user's clipboard is kept" kept "$(xclip -o -selection clipboard)"

  begin_editor_case nom "Telex->Nom"
  type_keys --rate 8 --overlap 20-40 -- "nguwowif1"
  check "$delivery: Nôm chosen with a digit" "$nom " "$(case_text)"

  # With nothing composed, digits, space and punctuation are the application's.
  begin_editor_case nothing-composed "Telex->Han"
  type_keys --rate 8 --overlap 20-40 -- "Nam 2024, vieetj 1 2."
  check "$delivery: digits, space and punctuation with nothing composed" \
    "Nam 2024, việt 1 2." "$(case_text)"

  # Keys the input method does not take wait behind the reading before them, and end it.
  begin_editor_case punctuation "Telex->Han"
  type_keys --rate 10 --overlap 20-40 -- "Banj ddi ddaau? Tooi ddi hocj! (chaof banj)"
  check "$delivery: ? ! ( ) after a reading, 10 keys a second with rollover" \
    "Bạn đi đâu? Tôi đi học! (chào bạn)" "$(case_text)"

  # Switching off drops a reading left unfinished.
  begin_editor_case off-on "Telex->Han"
  type_keys --rate 8 --overlap 20-40 -- "nam"
  ime_off
  ime_on
  type_keys --rate 8 --overlap 20-40 -- "vieetj "
  check "$delivery: an unfinished reading ends with the input method" "việt " "$(case_text)"

  # Escape with nothing composed closes a question (zenity answers 1 to Escape).
  begin_case escape "Telex->Han"
  zenity --question --title=Question --text="Close with Escape" > /dev/null 2>&1 &
  question_pid=$!
  started_pids+=($question_pid)
  activate "$(wait_for_window '^Question$')"
  ime_on
  type_keys -- "{Escape}"
  if ! wait_for "the question to close" process_gone "$question_pid"; then
    import -window root "$work/$case_name.png"
    kill "$question_pid"
  fi
  wait "$question_pid" 2>/dev/null
  check "$delivery: Escape with nothing composed closes a question" 1 $?

  # A terminal: the chosen character, then Return and Control+D (the application's keys) end cat.
  begin_case xterm "Telex->Han"
  xterm -T Terminal -e sh -c "cat > '$work/$case_name.txt'" 2> /dev/null &
  xterm_pid=$!
  started_pids+=($xterm_pid)
  activate "$(wait_for_window '^Terminal$')"
  ime_on
  type_keys --rate 8 --overlap 20-40 -- "vieetj1"
  settle
  type_keys -- $'\n{ctrl+d}'
  # A Control+V the terminal took for "next key literally" leaves a line open: one more ends it.
  wait_seconds=2 wait_for "the terminal to close" process_gone "$xterm_pid" 2> /dev/null ||
    type_keys -- '{ctrl+d}'
  if ! wait_for "the terminal to close" process_gone "$xterm_pid"; then
    import -window root "$work/$case_name.png"
    kill "$xterm_pid"
  fi
  # A terminal takes no paste from Control+V: "98" types into it as "2K" does.
  check "$delivery: a character chosen into xterm" "$han " "$(cat "$work/$case_name.txt" 2> /dev/null)"

  # Lines ended with Return, Latin-1 letters (xterm makes one raw byte of their Unicode keysyms).
  begin_case xterm-lines "Telex->Han"
  xterm -T Terminal -e sh -c "cat > '$work/$case_name.txt'" 2> /dev/null &
  xterm_pid=$!
  started_pids+=($xterm_pid)
  activate "$(wait_for_window '^Terminal$')"
  ime_on
  type_keys --rate 10 --overlap 20-40 -- $'Tooi laf nguwowif Vieetj Nam.\nys chis bes mais ddaauf, ddi hocj!\n'
  settle
  type_keys -- '{ctrl+d}'
  if ! wait_for "the terminal to close" process_gone "$xterm_pid"; then
    import -window root "$work/$case_name.png"
    kill "$xterm_pid"
  fi
  check "$delivery: two lines with Return and Latin-1 letters into xterm" \
    $'Tôi là người Việt Nam.\ný chí bé mái đầu, đi học!' "$(cat "$work/$case_name.txt" 2> /dev/null)"
done

[ $failures -ne 0 ] && keep_work=1
exit $failures
