#!/usr/bin/env bash
# What stops the main program, end to end (run under xvfb-run), each said as what it is: a lock
# that cannot be taken (the runtime directory on a read-only file system) is no other copy, a lock
# left by a killed copy is taken over, a cut-off keyboard-hook library is named with the reason.
# Then the X server going away while the program runs (on an X server of the script's own): the
# program ends with a message and status 1, and takes its lock with it.
# Usage: start_failures_e2e.sh <program directory>
source "$(dirname "$0")/program_home.sh"
program_home "$1"

ended() {  # ended <pid>: within 5 s
  for _ in $(seq 50); do kill -0 "$1" 2> /dev/null || return 0; sleep 0.1; done
  return 1
}
export TAVRIN_TRACE=$work/trace

# The runtime directory on a read-only file system (a mount of the script's own, where it may).
if unshare -rm true 2> /dev/null; then
  unshare -rm bash -c "mount --bind -o ro '$XDG_RUNTIME_DIR' '$XDG_RUNTIME_DIR' && exec '$bin/tavrin'" \
    > "$work/readonly.log" 2>&1 &
  readonly_pid=$!
  box=$(wait_for_window '^VietTavrinU2004 Thong bao$')
  check "a lock that cannot be taken is said" test -n "$box"
  xdotool windowfocus --sync "$box" key Return 2> /dev/null
  wait $readonly_pid
  check "the program ends with status 1" test $? -eq 1
  # The trace has the notice once it is answered.
  check "naming the file and the system's reason" bash -c "grep -q 'VietTavrinU2004.lock: Read-only file system' '$work/trace'"
  check "and not another copy" bash -c "! grep -q 'dang chay' '$work/trace'"
else
  echo "skipped: no mount namespace here for a read-only runtime directory"
fi

# A copy killed while it runs leaves its lock; the next start takes it over.
"$bin/tavrin" > "$work/killed.log" 2>&1 &
killed=$!
check "a first copy starts" test -n "$(wait_for_window '^Việt Tavrin 2004$')"
kill -9 $killed
wait $killed 2> /dev/null
check "it leaves its lock when killed" test -f "$lock"
"$bin/tavrin" > "$work/after.log" 2>&1 &
after=$!
check "the next start takes the lock over" test -n "$(wait_for_window '^Việt Tavrin 2004$')"
check "without a word of another copy" bash -c "! grep -q 'dang chay' '$work/trace'"
kill -TERM $after
ended $after
check "and ends on SIGTERM" bash -c "! kill -0 $after 2> /dev/null"

# A cut-off hook library: named with the reason, never a crash (SIGBUS) in the loader.
mkdir -p "$work/cut"
cp "$bin/tavrin" "$work/cut/"
head -c 8192 "$bin/libqxdll.so" > "$work/cut/libqxdll.so"
(cd "$work/cut" && LD_LIBRARY_PATH= exec ./tavrin > "$work/cut.log" 2>&1) &
cut=$!
box=$(wait_for_window '^Việt Tavrin thông báo$')
check "a cut-off hook library is said" test -n "$box"
xdotool windowfocus --sync "$box" key Return 2> /dev/null
wait $cut
check "the program ends with status 1" test $? -eq 1
check "naming the file and what is wrong with it" bash -c "grep -q 'libqxdll.so: the file is cut off: 8192 bytes' '$work/trace'"

# The X server going away while the program runs, its hook library serving the keyboard.
display=:$((200 + RANDOM % 300))
Xvfb "$display" -screen 0 1024x768x24 -noreset > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdpyinfo -display "$display" > /dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display "$bin/tavrin" > "$work/gone.log" 2> "$work/gone.err" &
gone=$!
DISPLAY=$display timeout 10 xdotool search --sync --onlyvisible --name '^Việt Tavrin 2004$' > /dev/null 2>&1
check "the program runs on the script's own X server" test -f "$lock"
kill -9 $xvfb
wait $xvfb 2> /dev/null
ended $gone
wait $gone
status=$?
check "the X server gone, the program ends with status 1" test $status -eq 1
check "saying so on standard error" test -s "$work/gone.err"
check "with no abort in the hook library" bash -c "! grep -q 'terminate called' '$work/gone.err'"
check "and takes its lock with it" test ! -e "$lock"

finish "$work/trace"
