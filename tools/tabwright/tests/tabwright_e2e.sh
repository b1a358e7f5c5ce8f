#!/usr/bin/env bash
# A reading added in the table editor is typed by the input method. On a display of its own (run
# under xvfb-run) with a window manager: Tabwright adds a reading with a character beyond U+FFFF
# and one below it to the Nôm table and saves; then tavrin-cli finds both in that order, and the
# running main program types them after switching to the Nôm mode.
# Usage: tabwright_e2e.sh <program directory> [directory for the screenshot]
set -uo pipefail
source_bin=$(cd "$1" && pwd)
shots=${2:-}
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# A program directory of its own: the table is written there.
cp -r "$source_bin" "$work/bin"
cd "$work/bin" || exit 1

fail() { echo "FAIL: $*"; [[ -f $work/tavrin.log ]] && cat "$work/tavrin.log"; exit 1; }
wait_for_window() { timeout 15 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1; }
keys() { for key in "$@"; do xdotool key "$key"; sleep 0.15; done; }
found() { ./tavrin-cli lookup --dir . --mode "Telex->Nom" kbk | cut -d' ' -f2 | tr -d '\n'; }

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

[[ -z $(found) ]] || fail "the reading kbk is in the shipped table already"
before=$(./tavrin-cli lookup --dir . --count | grep telenomu)

# The main program, on the Hán table.
printf '[Settings]\nSystem%%2098=False\nPresent%%20IME=Telex->Han\nVN%%20Code=Unicode\n' \
  >"$XDG_CONFIG_HOME/VietTavrinU2004.ini"
./tavrin >"$work/tavrin.log" 2>&1 &
pids+=($!)
[[ -n $(wait_for_window '^Việt Tavrin 2004$') ]] || fail "no main window"

./Tabwright &
pids+=($!)
editor=$(wait_for_window '^Biên tập lại Thâu nhập pháp$')
[[ -n $editor ]] || fail "no Tabwright window"
xdotool windowactivate --sync "$editor"
sleep 0.5
# The list has the focus: the next table is the Nôm one, and the reading box takes the focus.
keys Down
xdotool type --delay 80 kbk
keys Return
sleep 0.3
# A new reading: the character box has the focus. 𡨸 is U+21A38.
xdotool type --delay 150 '𡨸 字'
sleep 0.3
[[ -n $shots ]] && import -window root "$shots/tabwright_e2e.png" 2>/dev/null
keys Tab space    # "Thêm chữ"
keys Return       # "Xác nhận thay đổi vừa thực hiện ?"
keys Return       # "Am nay chua co, da them am moi"
sleep 0.3
keys Tab Tab Tab space  # from the reading box round to "Ghi nhận"
keys Return       # "Xác nhận các thay đổi ?"
keys Return       # "Các thay đổi đã được ghi ra đĩa!"
for _ in $(seq 50); do
  [[ $(found) == "𡨸字" ]] && break
  sleep 0.1
done
[[ $(found) == "𡨸字" ]] || fail "tavrin-cli finds '$(found)' for kbk, not 𡨸字"
echo "ok: tavrin-cli finds the two characters in their order"
after=$(./tavrin-cli lookup --dir . --count | grep telenomu)
echo "table before: $before; after: $after"
sleep 0.5
xdotool search --name '^Biên tập lại Thâu nhập pháp$' >/dev/null 2>&1 && fail "Tabwright did not end"

# The running main program: switched to the Nôm mode, it loads the table again and types both.
zenity --entry --title=Target --text=Type >"$work/received" 2>/dev/null &
target_pid=$!
pids+=($target_pid)
target=$(wait_for_window '^Target$')
xdotool windowactivate --sync "$target"
sleep 0.3
keys ctrl+alt+n ctrl+alt+space
[[ -n $(wait_for_window '^Han Viet Thau Nhap Phap Unicode$') ]] || fail "no candidate window"
sleep 0.3
keys k b k 1 k b k 2
sleep 0.5
xdotool windowactivate --sync "$target" key Return
for _ in $(seq 50); do kill -0 "$target_pid" 2>/dev/null || break; sleep 0.1; done
received=$(tr -d ' \n' <"$work/received")
[[ $received == "𡨸字" ]] || fail "the main program typed '$received', not 𡨸字"
echo "ok: the main program types 𡨸 then 字 for kbk after the mode switch"
