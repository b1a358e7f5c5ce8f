#!/usr/bin/env bash
# The Debian package, tried on this machine as a user meets it (run as root, under xvfb-run):
# build it with cpack, install it with apt-get, start /usr/bin/tavrin from another directory,
# type a character into a GTK editor with the input method, remove the package; nothing of it is
# left but the user's own files.
# Usage: xvfb-run -a -s "-screen 0 1024x768x24 -noreset" packaging/tests/package_test.sh <build>
set -uo pipefail
build=$(cd "$1" && pwd)
(cd "$build" && cpack -G DEB > /dev/null) || exit 1
deb=$(ls "$build"/tavrin_*_amd64.deb)
echo "package: $(basename "$deb"), $(($(stat -c %s "$deb") / 1024)) kB"
apt-get install -y "$deb" > /dev/null 2>&1 || { echo "FAILED: apt-get install"; exit 1; }
source "$(dirname "$0")/../../ime/tests/typing_desktop.sh"
desktop_start /usr/lib/tavrin
export TAVRIN_TRACE=$work/trace.txt
failures=0
cd /tmp
printf '[Settings]\nSystem%%2098=False\nPresent%%20IME=Telex->Han\nVN%%20Code=Unicode\n' \
  > "$XDG_CONFIG_HOME/VietTavrinU2004.ini"
/usr/bin/tavrin > "$work/tavrin.log" 2>&1 &
tavrin_pid=$!
wait_for_window "$main_title" > /dev/null
check "the installed program starts from /tmp" window_shown "$main_title"
expected=$(/usr/lib/tavrin/tavrin-cli lookup --dir /usr/lib/tavrin --mode "Telex->Han" nam |
  sed -n 1p | cut -d' ' -f2)
open_editor package
ime_on
xdotool type --delay 120 "nam1"
settle
typed=$(editor_text)
echo "typed: '$typed', expected '$expected'"
check "a character typed with the input method lands in the GTK editor" \
  test "${typed%% *}" = "$expected"
kill $tavrin_pid
wait $tavrin_pid 2>/dev/null
tavrin_pid=
apt-get remove -y tavrin > /dev/null 2>&1
check "nothing of the package is left" sh -c '[ ! -e /usr/lib/tavrin ] && [ ! -e /usr/bin/tavrin ] &&
  [ ! -e /usr/share/applications/tavrin.desktop ] && [ ! -e /usr/share/doc/tavrin ]'
exit $failures
