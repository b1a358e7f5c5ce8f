# What the main program's end-to-end scripts share, sourced by them: a temporary home (settings,
# runtime directory) and working directory with the dictionaries, the processes the script
# started (those still running are ended on the way out: the script's own jobs, by their ids),
# and the checks.
# program_home <program directory> sets $bin, $work, $ini and $lock and makes $work current.
set -uo pipefail
failures=0

program_home() {
  bin=$(cd "$1" && pwd)
  work=$(mktemp -d)
  trap 'kill -9 $(jobs -p) 2> /dev/null; rm -rf "$work"' EXIT
  export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache \
    XDG_RUNTIME_DIR=$work/run
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  cd "$work" || exit 1
  local name
  for name in hvtdu nomtdu tdviet; do  # the shipped dictionaries when they are built
    cp "$bin/$name.dat" . 2> /dev/null || touch "$name.dat"
  done
  ini=$XDG_CONFIG_HOME/VietTavrinU2004.ini
  lock=$XDG_RUNTIME_DIR/VietTavrinU2004.lock
}

check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

wait_for_window() {  # wait_for_window <title> -> its id
  timeout 10 xdotool search --sync --onlyvisible --name "$1" 2> /dev/null | head -1
}

# Prints the logs when a check failed, and ends the script with the number of failed checks.
finish() {
  if [ $failures -ne 0 ]; then
    local log
    for log in "$work"/*.log "$work"/*.err "$@"; do
      [ -f "$log" ] && { echo "--- $log"; cat "$log"; }
    done
  fi
  exit $failures
}
