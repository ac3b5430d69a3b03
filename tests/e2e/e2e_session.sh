# Shared by the end-to-end scripts, which source it: a virtual X display
# with an isolated profile, and the calculator's window. A script sets
# E2E_TOOLS to the commands it needs beyond xvfb-run, xauth and xdotool,
# then calls e2e_enter_display "$@"; it runs again inside xvfb-run with
# --inside as its first argument. E2E_SCREEN sets the screen's size. A
# script that sets E2E_WM=openbox runs under that window manager, which
# frames, places and stacks the windows.

e2e_enter_display() {
  if [ "${1:-}" = --inside ]; then
    [ -z "${E2E_WM:-}" ] || e2e_start_wm
    return 0
  fi
  for tool in xvfb-run xauth xdotool $E2E_TOOLS ${E2E_WM:+$E2E_WM xprop}; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
  work=$(mktemp -d)
  [ -n "${E2E_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
  mkdir "$work/config" "$work/state"
  mkdir -m 700 "$work/runtime"
  XDG_CONFIG_HOME="$work/config"
  XDG_STATE_HOME="$work/state"
  XDG_RUNTIME_DIR="$work/runtime"
  SHOTS="$work"
  export XDG_CONFIG_HOME XDG_STATE_HOME XDG_RUNTIME_DIR SHOTS
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  # -noreset keeps the X resources (xrdb) when their last client ends.
  xvfb-run -a -s "-screen 0 ${E2E_SCREEN:-1024x768}x24 -noreset" "$0" --inside "$@"
  exit $?
}

# Starts $E2E_WM and waits until it manages the screen (it names its check
# window on the root window).
e2e_start_wm() {
  "$E2E_WM" >"$SHOTS/wm.log" 2>&1 &
  tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || fail "$E2E_WM did not start: $(cat "$SHOTS/wm.log")"
    sleep 0.1
  done
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts the calculator ($program, through $launcher when set) and gives its
# window ($wid) the focus; START_SECONDS (default 20) is how long the window
# may take.
start() {
  ${launcher:-} "$program" &
  pid=$!
  wid=$(timeout "${START_SECONDS:-20}" xdotool search --sync --onlyvisible --name '^Orvantis$' | head -n 1) ||
    fail "the calculator window did not appear"
  [ -n "$wid" ] || fail "the calculator window did not appear"
  xdotool windowfocus --sync "$wid"
}

# The id of the visible window with the name, once it is there (within $2
# seconds, default 20). A search fails when a window goes while it looks:
# then it looks again.
window_named() {
  looks=0
  until found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [ -n "$found" ]; do
    looks=$((looks + 1))
    [ $looks -lt $((${2:-20} * 10)) ] || return 1
    sleep 0.1
  done
  echo "$found"
}

# The client area's place on the screen: "x y w h".
client_rect() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# Waits until that many visible windows have the name; fails with the
# message.
windows_named_become() {
  tries=0
  until [ "$(xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l)" -eq "$2" ]; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || fail "$3"
    sleep 0.1
  done
}

# Waits until no visible window has the name; fails with the message.
window_goes() {
  tries=0
  while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || fail "$2"
    sleep 0.2
  done
}

# Presses the key until the window with the name appears: a button is
# enabled only once the calculator is idle after the typing.
key_until_window() {
  tries=0
  until found=$(window_named "$2" 1); do
    tries=$((tries + 1))
    [ $tries -lt 20 ] || return 1
    xdotool key "$1"
  done
  echo "$found"
}

# G plots the program in the program area; keys given are pressed in the
# Plotter Settings dialog before Enter. Sets $plot.
plot_shown_program() {
  settings=$(key_until_window alt+g '^Plotter Settings$') || fail "no Plotter Settings dialog"
  xdotool windowfocus --sync "$settings"
  [ $# -eq 0 ] || xdotool key "$@"
  xdotool key Return
  plot=$(window_named '^Orvantis Plotter$') || fail "no plot window"
}

# The selection's text once it equals the expected text, or what it held last.
selection_becomes() {
  selection=$1
  expected=$2
  tries=0
  while [ $tries -lt 50 ]; do
    text=$(xclip -o -selection "$selection" 2>/dev/null || true)
    [ "$text" = "$expected" ] && return 0
    tries=$((tries + 1))
    sleep 0.1
  done
  fail "$selection holds '$text', expected '$expected'"
}

# Waits for the program to end without an error (a sanitizer build's leak
# check included).
program_ends() {
  tries=0
  while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || fail "the calculator did not close"
    sleep 0.1
  done
  wait "$pid" || fail "the calculator ended with an error"
}

# Closes the calculator's window as the window manager would and waits for the
# program to end without an error.
stop() {
  "$close_window" "$wid"
  program_ends
}
