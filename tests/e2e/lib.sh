# Shared helpers for the end-to-end scripts: a private Xvfb display, a window
# manager, waiting for windows, screenshots. Source it; it cleans up on exit.
set -u

E2E_OUT="${TW_BINARY_DIR:-$(pwd)}/e2e-out"
mkdir -p "$E2E_OUT"
e2e_pids=()

e2e_cleanup() {
  for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${e2e_pids[@]}"; do wait "$pid" 2>/dev/null; done
}
trap e2e_cleanup EXIT

e2e_skip() { echo "SKIPPED: $*" >&2; exit 77; }
e2e_fail() { echo "FAILED: $*" >&2; exit 1; }

# Starts Xvfb on a free display number and exports DISPLAY; skips the test
# (exit 77) with a clear message when Xvfb is missing or cannot start.
e2e_start_xvfb() {
  command -v Xvfb >/dev/null || e2e_skip "Xvfb is not installed"
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$E2E_OUT/xvfb-$n.log" 2>&1 &
    local pid=$!
    for _ in $(seq 1 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$pid" 2>/dev/null; then
      e2e_pids+=("$pid")
      export DISPLAY=":$n"
      return 0
    fi
    kill "$pid" 2>/dev/null
  done
  e2e_skip "Xvfb could not start (see $E2E_OUT/xvfb-*.log)"
}

e2e_start_openbox() {
  command -v openbox >/dev/null || e2e_fail "openbox is not installed"
  openbox --sm-disable >"$E2E_OUT/openbox.log" 2>&1 &
  e2e_pids+=("$!")
  # Wait until the window manager owns the screen.
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  e2e_fail "openbox did not start"
}

# e2e_wait_window <name regex> [seconds]: prints the first matching window id.
e2e_wait_window() {
  local name=$1 limit=${2:-10} id
  for _ in $(seq 1 $((limit * 10))); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# e2e_wait_line <file> <text> [count] [seconds]: waits until the file has
# the line at least `count` times (default 1).
e2e_wait_line() {
  local file=$1 text=$2 count=${3:-1} limit=${4:-10}
  for _ in $(seq 1 $((limit * 10))); do
    [ "$(grep -cx -- "$text" "$file" 2>/dev/null)" -ge "$count" ] && return 0
    sleep 0.1
  done
  return 1
}

e2e_screenshot() { import -window root "$E2E_OUT/$1.png" 2>/dev/null; }
